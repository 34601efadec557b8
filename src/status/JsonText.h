#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// Writes one flat JSON object, member by member: `{"a":1,"b":"x"}`. Strings are taken as
// UTF-8 and escaped as JSON requires (quotes, backslashes, control characters); numbers are
// written in the C locale's form whatever the process locale.
class JsonObjectWriter {
public:
    JsonObjectWriter& string(std::string_view key, std::string_view value);
    JsonObjectWriter& number(std::string_view key, long long value);
    JsonObjectWriter& number(std::string_view key, double value);
    JsonObjectWriter& boolean(std::string_view key, bool value);
    JsonObjectWriter& null(std::string_view key);
    // An array of strings.
    JsonObjectWriter& strings(std::string_view key, const std::vector<std::string_view>& values);

    // An array of objects, each as written by its own writer.
    JsonObjectWriter& objects(std::string_view key, const std::vector<JsonObjectWriter>& values);

    std::string text() const { return m_text + '}'; }

private:
    void key(std::string_view name);

    std::string m_text = "{";
};

// `value` as a JSON string literal, quotes included.
std::string jsonString(std::string_view value);

} // namespace voltaro
