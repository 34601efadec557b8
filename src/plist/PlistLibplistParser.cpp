#include "PlistLibplistParser.h"

#include "PlistLimits.h"
#include "support/TextDecoding.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>

namespace voltaro {

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistTree = std::unique_ptr<void, PlistFree>;

// The exact date of a node, from the binary form that libplist writes for it alone: the
// header, then the date object's marker and its eight-byte big-endian double.
std::optional<double> exactDateSeconds(plist_t node) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    std::unique_ptr<char, void (*)(char*)> owned(bytes, plist_to_bin_free);
    constexpr std::size_t kDateAt = 8;
    if (!bytes || length < kDateAt + 9 || static_cast<unsigned char>(bytes[kDateAt]) != 0x33)
        return std::nullopt;
    std::uint64_t bits = 0;
    for (std::size_t i = 1; i <= 8; ++i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[kDateAt + i]);
    double seconds = 0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    return seconds;
}

// The date of a node that libplist read from the XML form. libplist hands dates out as whole
// seconds (truncated toward zero, 32 bits) and the fraction's magnitude in microseconds,
// which loses part of a binary date's fraction but nothing of an XML one: libplist reads those
// to the whole second. Only when the seconds are 0 (the fraction's sign is lost) or a 32-bit
// limit (the date lies outside 1933-2069 and the seconds did not fit) does it take the slower
// exact path.
std::optional<double> xmlDateSeconds(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    if (seconds == 0 || seconds == std::numeric_limits<std::int32_t>::min() ||
        seconds == std::numeric_limits<std::int32_t>::max() || microseconds < 0 || microseconds >= 1000000)
        return exactDateSeconds(node);
    const double fraction = microseconds / 1e6;
    return seconds < 0 ? seconds - fraction : seconds + fraction;
}

// Whether a date that the binary check read agrees with the node libplist made of it: the
// same whole seconds, where they fit the 32 bits libplist hands out.
bool sameWholeSeconds(double exact, plist_t node) {
    if (!(std::fabs(exact) < 2147483647.0))
        return true;
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return seconds == static_cast<std::int32_t>(std::trunc(exact));
}

// The answer when the converted tree disagrees with what the checks before parsing
// established: it passes a limit they should have kept it within, or its dates are not the
// binary check's. Fuzzing builds stop there, so that a gap in those checks is found.
std::nullopt_t disagreesWithTheCheck() {
#ifdef VOLTARO_FUZZING
    __builtin_trap();
#endif
    return std::nullopt;
}

// Turns libplist's tree into a PlistValue. The structure was bounded before parsing; the
// depth and count are checked again here so that no path through libplist can get past them.
// The dates of a binary document come from `exactDates`, in the order the walk meets them.
class TreeConverter {
public:
    explicit TreeConverter(std::optional<std::span<const double>> exactDates) : m_exactDates(exactDates) {}

    std::optional<PlistValue> convertRoot(plist_t root) {
        std::optional<PlistValue> value = convert(root, 0);
        if (value && m_exactDates && !m_exactDates->empty())
            return disagreesWithTheCheck();
        return value;
    }

private:
    std::optional<PlistValue> convert(plist_t node, int depth) {
        if (!node)
            return std::nullopt;
        if (++m_valueCount > kMaximumPropertyListValues)
            return disagreesWithTheCheck();
        const plist_type type = plist_get_node_type(node);
        if ((type == PLIST_DICT || type == PLIST_ARRAY) && depth >= kMaximumPropertyListDepth)
            return disagreesWithTheCheck();
        switch (type) {
        case PLIST_DICT:
            return convertDictionary(node, depth + 1);
        case PLIST_ARRAY:
            return convertArray(node, depth + 1);
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            if (!text)
                return std::nullopt;
            std::string string(text, length);
            if (!isValidUtf8(string) || string.find('\0') != std::string::npos)
                return std::nullopt;
            return PlistValue(std::move(string));
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // Negative integers arrive in two's complement.
            return PlistValue(static_cast<std::int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PlistValue(value);
        }
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PlistValue(value != 0);
        }
        case PLIST_DATE: {
            if (m_exactDates) {
                if (m_exactDates->empty() || !sameWholeSeconds(m_exactDates->front(), node))
                    return disagreesWithTheCheck();
                const double seconds = m_exactDates->front();
                *m_exactDates = m_exactDates->subspan(1);
                return PlistValue(PlistDate{seconds});
            }
            const std::optional<double> seconds = xmlDateSeconds(node);
            if (!seconds)
                return std::nullopt;
            return PlistValue(PlistDate{*seconds});
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return PlistValue(PlistData{std::string(bytes ? bytes : "", bytes ? length : 0)});
        }
        default:
            // UIDs (archived object graphs) and anything newer: not property-list values of
            // ours, so the whole document is refused.
            return std::nullopt;
        }
    }

    std::optional<PlistValue> convertArray(plist_t node, int depth) {
        PlistArray array;
        array.reserve(plist_array_get_size(node));
        plist_array_iter iterator = nullptr;
        plist_array_new_iter(node, &iterator);
        std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
        while (true) {
            plist_t item = nullptr;
            plist_array_next_item(node, iterator, &item);
            if (!item)
                return PlistValue(std::move(array));
            std::optional<PlistValue> value = convert(item, depth);
            if (!value)
                return std::nullopt;
            array.push_back(std::move(*value));
        }
    }

    std::optional<PlistValue> convertDictionary(plist_t node, int depth) {
        PlistDictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
        while (true) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            std::unique_ptr<char, decltype(&std::free)> ownedKey(key, &std::free);
            if (!item)
                return PlistValue(std::move(dictionary));
            if (!key || !isValidUtf8(key))
                return std::nullopt;
            std::optional<PlistValue> value = convert(item, depth);
            if (!value)
                return std::nullopt;
            dictionary.set(key, std::move(*value));
        }
    }

    std::optional<std::span<const double>> m_exactDates;
    std::size_t m_valueCount = 0;
};

// libplist reads the text of a <real> with strtod, which follows the locale's decimal
// separator: under a German locale, which the toolkit sets from the environment, "2.5" would
// read as 2. While one of these lives, its thread runs under the "C" locale.
class ClassicLocaleOnThisThread {
public:
    ClassicLocaleOnThisThread() : m_previous(::uselocale(classicLocale())) {}
    ~ClassicLocaleOnThisThread() { ::uselocale(m_previous); }
    ClassicLocaleOnThisThread(const ClassicLocaleOnThisThread&) = delete;
    ClassicLocaleOnThisThread& operator=(const ClassicLocaleOnThisThread&) = delete;

private:
    // Made once and kept: a null one (should it fail) leaves uselocale a question only.
    static locale_t classicLocale() {
        static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
        return locale;
    }

    locale_t m_previous;
};

// The tree libplist's `parse` makes of the bytes, converted.
std::optional<PlistValue> parseWith(void (*parse)(const char*, std::uint32_t, plist_t*),
                                    std::string_view bytes,
                                    std::optional<std::span<const double>> exactDates) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    plist_t root = nullptr;
    parse(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    PlistTree owned(root);
    if (!root)
        return std::nullopt;
    return TreeConverter(exactDates).convertRoot(root);
}

} // namespace

std::optional<PlistValue> parseXmlWithLibplist(std::string_view checkedBytes) {
    const ClassicLocaleOnThisThread classicLocale;
    return parseWith(&plist_from_xml, checkedBytes, std::nullopt);
}

std::optional<PlistValue> parseBinaryWithLibplist(std::string_view checkedBytes,
                                                  std::span<const double> exactDates) {
    return parseWith(&plist_from_bin, checkedBytes, exactDates);
}

} // namespace voltaro
