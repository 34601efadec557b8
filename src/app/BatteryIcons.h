#pragma once

#include "DockIcon.h"
#include "battery/BatteryReading.h"

#include <array>
#include <optional>

namespace voltaro {

// The application icon's pictures: nine levels on battery, nine charging, plugged in and full
// (or not charging), and no battery; loaded once at launch, in that order of names.
class BatteryIcons {
public:
    static constexpr std::size_t kPictures = BatteryReading::kLevels + 1;

    // Loads the twenty pictures; one that cannot be loaded stays empty.
    void load(DockIcon& icon);
    // The picture a reading calls for; the standard icon without battery information.
    IconHandle iconFor(const std::optional<BatteryReading>& reading, DockIcon& icon) const;

    const std::array<IconHandle, kPictures>& images() const { return m_images; }
    const std::array<IconHandle, kPictures>& chargingImages() const { return m_chargingImages; }
    const IconHandle& noBatteryImage() const { return m_noBatteryImage; }
    const IconHandle& pluggedImage() const { return m_pluggedImage; }

private:
    std::array<IconHandle, kPictures> m_images;
    std::array<IconHandle, kPictures> m_chargingImages;
    IconHandle m_noBatteryImage;
    IconHandle m_pluggedImage;
};

} // namespace voltaro
