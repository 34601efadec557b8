#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace voltaro {

class PlistValue;
class PlistDictionary;
using PlistArray = std::vector<PlistValue>;

// A point in time as property lists store it: seconds since 2001-01-01 00:00:00 UTC.
struct PlistDate {
    double secondsSinceReferenceDate = 0.0;
    friend bool operator==(const PlistDate&, const PlistDate&) = default;
};

// Raw bytes (a <data> element, a binary plist's data object, an old-style <hex> value).
struct PlistData {
    std::string bytes;
    friend bool operator==(const PlistData&, const PlistData&) = default;
};

// One property-list value: a dictionary, an array, a string (UTF-8), an integer (64-bit),
// a real, a boolean, a date or data. Values are immutable once built; copies share nested
// arrays and dictionaries, so handing them around is cheap. A missing or mistyped entry is
// an ordinary answer of the typed getters (nullptr or none), never an error.
class PlistValue {
public:
    PlistValue(std::string string) : m_value(std::move(string)) {}
    PlistValue(const char* string) : m_value(std::string(string)) {}
    PlistValue(std::int64_t integer) : m_value(integer) {}
    PlistValue(int integer) : m_value(std::int64_t{integer}) {}
    PlistValue(double real) : m_value(real) {}
    PlistValue(bool boolean) : m_value(boolean) {}
    PlistValue(PlistDate date) : m_value(date) {}
    PlistValue(PlistData data) : m_value(std::move(data)) {}
    PlistValue(PlistArray array);
    PlistValue(PlistDictionary dictionary);

    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dictionary };
    Type type() const;

    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<bool> asBoolean() const;
    std::optional<PlistDate> asDate() const;
    const PlistData* asData() const { return std::get_if<PlistData>(&m_value); }
    const PlistArray* asArray() const;
    const PlistDictionary* asDictionary() const;

    // The value as a 32-bit signed integer, the way the bundle's build number is read:
    // - an integer: its low 32 bits (two's complement), as a 64-bit number converts to int;
    // - a real: truncated toward zero, saturating at the 32-bit limits; not-a-number gives 0;
    // - a boolean: 1 or 0;
    // - a string: the decimal integer at its start, after leading white space, with an
    //   optional sign, saturating at the 32-bit limits; 0 when it does not start with one;
    // - anything else: 0.
    std::int32_t intValue() const;

    friend bool operator==(const PlistValue& a, const PlistValue& b);

private:
    std::variant<std::string, std::int64_t, double, bool, PlistDate, PlistData,
                 std::shared_ptr<const PlistArray>, std::shared_ptr<const PlistDictionary>>
        m_value;
};

// String keys (UTF-8) in byte order, each with one value.
class PlistDictionary {
public:
    using Entries = std::map<std::string, PlistValue, std::less<>>;

    PlistDictionary() = default;
    PlistDictionary(std::initializer_list<Entries::value_type> entries) : m_entries(entries) {}

    // Adds the entry, or replaces the value under a key that is already there.
    void set(std::string key, PlistValue value);

    const PlistValue* find(std::string_view key) const;
    const std::string* findString(std::string_view key) const;
    const PlistArray* findArray(std::string_view key) const;
    const PlistDictionary* findDictionary(std::string_view key) const;

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const PlistDictionary&, const PlistDictionary&) = default;

private:
    Entries m_entries;
};

// The text form of a value: what a "%@" placeholder shows, the same everywhere.
// - string: unchanged;
// - integer: decimal, with a minus sign when negative;
// - real: the shortest decimal that reads back as the same double ("1.5", "2", "1e+100");
//   "nan", "inf" or "-inf" for the values that have no decimal;
// - boolean: "1" or "0";
// - date: "YYYY-MM-DD hh:mm:ss +hhmm" in the local time zone (whole seconds, rounded down;
//   dates before 0001-01-02 or after 9999-12-30 UTC show as those limits, so that the year
//   always has four digits);
// - data: the bytes in lower-case hex between angle brackets, a space after every fourth
//   byte: "<0fbd7774 11>";
// - array: "(" then one element per line, indented by four spaces and separated by commas,
//   then ")"; an empty array is "()";
// - dictionary: "{" then one "key = value;" per line, indented by four spaces, in key order,
//   then "}"; an empty one is "{}".
// Inside arrays and dictionaries, strings (keys included) that are empty or hold anything
// but ASCII letters, digits and "_$./:-" are quoted, with backslash escapes for the quote,
// the backslash and control characters; nested containers are indented one level further.
std::string textForm(const PlistValue& value);

// A date's text form alone; used for dates that are not held in a PlistValue.
std::string textForm(PlistDate date);

} // namespace voltaro
