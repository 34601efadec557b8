#include "PlistReader.h"

#include "PlistLibplistReader.h"
#include "PlistOldStyleReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {

namespace {

enum class Form { Binary, Xml, OldStyle };

// The form of a document by its first bytes: "bplist" is binary; "<?xml", "<plist" or "<!"
// (a DOCTYPE or a comment) after an optional UTF-8 byte-order mark and white space is XML;
// anything else is old-style text, whose reader also takes UTF-16.
Form formOf(std::string_view bytes) {
    if (bytes.starts_with("bplist"))
        return Form::Binary;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos) {
        const std::string_view rest = bytes.substr(start);
        if (rest.starts_with("<?xml") || rest.starts_with("<plist") || rest.starts_with("<!"))
            return Form::Xml;
    }
    return Form::OldStyle;
}

// The whole content of the open file when it is a regular file of at most
// kMaximumPropertyListBytes. Reads at most one byte past the limit, so that a file that grew
// after the size check is refused too.
std::optional<std::string> readSmallRegularFile(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::size_t>(status.st_size) > kMaximumPropertyListBytes)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (content.size() > kMaximumPropertyListBytes)
                return std::nullopt;
            content.resize(std::min(content.size() * 2, kMaximumPropertyListBytes + 1));
        }
        const ssize_t count = ::read(descriptor, content.data() + filled, content.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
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
    if (path.empty())
        return std::nullopt;
    // Opened without blocking, so that a FIFO in the file's place is turned away by the
    // regular-file check instead of waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    const std::optional<std::string> content = readSmallRegularFile(descriptor);
    ::close(descriptor);
    if (!content)
        return std::nullopt;
    return dictionaryFromPropertyList(*content);
}

} // namespace voltaro
