#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace voltaro {

// `format` with "%1" to "%9" replaced by the values in that order and "%%" by "%"; a
// placeholder without its value, or a "%" before anything else, stays as it is. One format
// string a sentence, whose placeholders a translation may put in another order.
std::string fillTemplate(std::string_view format, std::initializer_list<std::string_view> values);

} // namespace voltaro
