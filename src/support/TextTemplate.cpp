/*
 * Copies the format byte by byte, expanding "%%" and any "%1" to "%9" that has a value. With
 * {"a","b"}, "%2 of %1" gives "b of a", "%3" stays "%3", and a final "%" stays. "%10" reads as
 * "%1" then "0".
 */
#include "TextTemplate.h"

namespace voltaro {

std::string fillTemplate(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            text += c;
            continue;
        }
        const char next = format[i + 1];
        if (next == '%') {
            text += '%';
            ++i;
        } else if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < values.size()) {
            text += *(values.begin() + (next - '1'));
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace voltaro
