#pragma once

#include "plist/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// A bundle: the program's information dictionary and its resource folder, with resources
// looked up through the localization folders in the order of the user's languages.
class ApplicationBundle {
public:
    virtual ~ApplicationBundle() = default;

    // The information dictionary (Info.plist at the bundle's root), or none.
    virtual std::optional<PlistDictionary> infoDictionary() const = 0;
    // The full path of the resource file `name` with the extension `type` (no extension when
    // `type` is empty), looked up in the resource folder and its localization folders; none
    // when there is no such file.
    virtual std::optional<std::string> pathForResource(std::string_view name,
                                                       std::string_view type) const = 0;
    // The path of the resource folder.
    virtual std::string resourcePath() const = 0;
};

} // namespace voltaro
