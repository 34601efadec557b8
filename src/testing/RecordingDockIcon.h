#pragma once

#include "app/DockIcon.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace voltaro {

// A picture that is only its file name.
class NamedImage final : public IconImage {
public:
    explicit NamedImage(std::string name) : name(std::move(name)) {}
    std::string name;
};

// An application icon that notes which pictures were loaded and shown, by name; the standard
// icon is "NSApplicationIcon", an empty handle "(empty)".
class RecordingDockIcon final : public DockIcon {
public:
    IconHandle loadImage(std::string_view fileName) override {
        loaded.emplace_back(fileName);
        if (unloadable.count(std::string(fileName)))
            return nullptr;
        return std::make_shared<NamedImage>(std::string(fileName));
    }
    IconHandle standardIcon() override { return m_standard; }
    void setApplicationIconImage(const IconHandle& image) override {
        shown.push_back(image ? static_cast<const NamedImage&>(*image).name : "(empty)");
    }
    // The picture on show.
    std::string current() const { return shown.empty() ? "" : shown.back(); }

    std::vector<std::string> loaded;
    std::vector<std::string> shown;
    // File names whose pictures cannot be loaded.
    std::set<std::string> unloadable;

private:
    IconHandle m_standard = std::make_shared<NamedImage>("NSApplicationIcon");
};

} // namespace voltaro
