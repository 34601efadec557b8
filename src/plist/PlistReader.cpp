#include "PlistReader.h"

#include "system/FileReading.h"
#include "PlistLibplistReader.h"
#include "PlistOldStyleReader.h"
#include "support/TextDecoding.h"


namespace voltaro {

namespace {

enum class Form { Binary, Xml, OldStyle };

// The form of a document by its first bytes: "bplist" is binary; "<?xml", "<plist" or "<!"
// (a DOCTYPE or a comment) after an optional UTF-8 byte-order mark and white space is XML;
// anything else is old-style text, whose reader also takes UTF-16.
Form formOf(std::string_view bytes) {
    if (bytes.starts_with("bplist"))
        return Form::Binary;
    bytes = withoutUtf8ByteOrderMark(bytes);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos) {
        const std::string_view rest = bytes.substr(start);
        if (rest.starts_with("<?xml") || rest.starts_with("<plist") || rest.starts_with("<!"))
            return Form::Xml;
    }
    return Form::OldStyle;
}

} // namespace

std::optional<PlistValue> readPropertyList(std::string_view bytes) {
    if (bytes.size() > kMaximumPropertyListBytes)
        return std::nullopt;
    switch (formOf(bytes)) {
    case Form::Binary:
        return readBinaryPropertyList(bytes);
    case Form::Xml:
        return readXmlPropertyList(bytes);
    case Form::OldStyle:
        return readOldStylePropertyList(bytes);
    }
    return std::nullopt;
}

std::optional<PlistDictionary> dictionaryFromPropertyList(std::string_view bytes) {
    std::optional<PlistValue> value = readPropertyList(bytes);
    if (!value || !value->asDictionary())
        return std::nullopt;
    return *value->asDictionary();
}

std::optional<PlistDictionary> dictionaryWithContentsOfFile(const std::string& path) {
    const std::optional<std::string> content = readRegularFile(path, kMaximumPropertyListBytes);
    if (!content)
        return std::nullopt;
    return dictionaryFromPropertyList(*content);
}

} // namespace voltaro
