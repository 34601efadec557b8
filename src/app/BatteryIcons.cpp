/*
 * Holds the battery images loaded by file name, including a no-battery image and a plugged image,
 * and picks one per reading. load must run before iconFor, which returns the stored handles.
 */
#include "BatteryIcons.h"

#include <string>

namespace voltaro {

void BatteryIcons::load(DockIcon& icon) {
    m_noBatteryImage = icon.loadImage("Single_NoBattery.tif");
    m_pluggedImage = icon.loadImage("Single_Plugged.tif");
    // The names run from Single_0.tif to Single_<kPictures - 1>.tif.
    for (std::size_t level = 0; level < kPictures; ++level)
        m_images[level] = icon.loadImage("Single_" + std::to_string(level) + ".tif");
    for (std::size_t level = 0; level < kPictures; ++level)
        m_chargingImages[level] = icon.loadImage("Single_Charge_" + std::to_string(level) + ".tif");
}

IconHandle BatteryIcons::iconFor(const std::optional<BatteryReading>& reading, DockIcon& icon) const {
    if (!reading)
        return icon.standardIcon();
    if (!reading->installed())
        return m_noBatteryImage;
    // The level indexes both arrays, so it must be below kPictures.
    const auto level = static_cast<std::size_t>(reading->level);
    // With no charger, the plain level image is used. With a charger, the charging image shows
    // while it charges, otherwise the plugged image.
    if (!reading->chargerConnected)
        return m_images[level];
    if (reading->charging())
        return m_chargingImages[level];
    return m_pluggedImage;
}

} // namespace voltaro
