/*
 * Checks that bytes form a well-formed binary property list within the limits of PlistLimits.h,
 * and returns every date it holds. checkStructure reads the trailer and bounds the offset table
 * and object count, then visit walks the object graph depth-first from the top object, keeping one
 * summary per object in m_summaries and refusing cycles, malformed objects and trees past the
 * depth, value or byte limits. Only after that walk succeeds does collectDates follow the same
 * references again, relying on what visit proved. A shared object is summarised once but counted
 * at each use.
 */
#include "PlistBinaryCheck.h"

#include "PlistLimits.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace voltaro {

namespace {

constexpr std::string_view kMagic = "bplist00";
// The trailer ends the file: its bytes 6 and 7 hold the offset and reference sizes, then three
// 8-byte big-endian numbers give the object count, the top object and the offset table's position.
constexpr std::size_t kTrailerBytes = 32;

// What a walk has learnt about one object. Counts saturate just past their limits.
struct ObjectSummary {
    enum class State : std::uint8_t { Unvisited, OnPath, Done };
    // visit marks an object OnPath while its children are walked, which exposes cycles, and Done
    // once its summary is kept.
    State state = State::Unvisited;
    std::uint16_t height = 0;        // containers from this object down, itself included
    std::uint32_t values = 0;        // values in the tree below it, itself included
    std::uint32_t expandedBytes = 0; // bytes of string and data payload in that tree
    std::uint32_t dates = 0;         // dates in that tree
};

// Each cap is one past its limit, so a count equal to the limit passes while any larger count
// saturates at the cap and fails visit's >= test.
constexpr std::uint32_t kValueCountCap = std::uint32_t{kMaximumPropertyListValues} + 1;
constexpr std::uint32_t kExpandedBytesCap = std::uint32_t{kMaximumPropertyListExpandedBytes} + 1;

// Adding in 64 bits and clamping keeps repeated uses of a shared subtree from wrapping; with a at
// cap - 1, adding 5 gives cap.
std::uint32_t saturatingAdd(std::uint32_t a, std::uint64_t b, std::uint32_t cap) {
    const std::uint64_t sum = std::uint64_t{a} + b;
    return sum >= cap ? cap : static_cast<std::uint32_t>(sum);
}

class BinaryChecker {
public:
    explicit BinaryChecker(std::string_view bytes) : m_bytes(bytes) {}

    std::optional<BinaryPlistDates> check() {
        if (!checkStructure())
            return std::nullopt;
        BinaryPlistDates dates;
        // The top summary's count is exactly how many dates collectDates appends, since both
        // follow every use of a shared object.
        dates.reserve(m_summaries[m_topObject].dates);
        collectDates(m_topObject, dates);
        return dates;
    }

private:
    bool checkStructure() {
        // The smallest file holds the magic, at least one object byte and the trailer.
        if (m_bytes.size() < kMagic.size() + 1 + kTrailerBytes || !m_bytes.starts_with(kMagic))
            return false;
        const std::size_t trailer = m_bytes.size() - kTrailerBytes;
        m_offsetSize = static_cast<unsigned char>(m_bytes[trailer + 6]);
        m_referenceSize = static_cast<unsigned char>(m_bytes[trailer + 7]);
        const std::uint64_t objectCount = bigEndian(trailer + 8, 8);
        const std::uint64_t topObject = bigEndian(trailer + 16, 8);
        m_offsetTable = bigEndian(trailer + 24, 8);
        if (!isWordSize(m_offsetSize) || !isWordSize(m_referenceSize))
            return false;
        // Objects lie between the header and the offset table, the table before the trailer.
        if (m_offsetTable <= kMagic.size() || m_offsetTable > trailer)
            return false;
        // Each object takes at least one byte of the object area.
        if (objectCount == 0 || objectCount > (trailer - m_offsetTable) / m_offsetSize ||
            objectCount > m_offsetTable - kMagic.size() || topObject >= objectCount)
            return false;
        m_objectCount = objectCount;
        m_topObject = topObject;
        // Every summary starts Unvisited, and visit indexes this vector by object number.
        m_summaries.assign(objectCount, ObjectSummary{});
        const std::optional<ObjectSummary> top = visit(topObject, 0);
        // A scalar top object skips the container loop's limit tests, so its totals are tested
        // here as well.
        return top && top->height <= kMaximumPropertyListDepth && top->values <= kMaximumPropertyListValues &&
               top->expandedBytes <= kMaximumPropertyListExpandedBytes;
    }

    // Offsets and references take one to eight bytes (libplist writes three-byte offsets
    // for files past 64 KB).
    static bool isWordSize(unsigned size) { return size >= 1 && size <= 8; }

    // Callers bound `at` first; a size of at most 8 always fits 64 bits.
    std::uint64_t bigEndian(std::size_t at, unsigned size) const {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < size; ++i)
            value = value << 8 | static_cast<unsigned char>(m_bytes[at + i]);
        return value;
    }

    // The byte range [begin, begin + count * unitSize) lies inside the object area.
    bool fits(std::uint64_t begin, std::uint64_t count, std::uint64_t unitSize) const {
        // Written as a division so begin + count * unitSize cannot overflow; with the table at
        // 100, begin 90 and 2-byte units, up to 5 units fit.
        return begin <= m_offsetTable && count <= (m_offsetTable - begin) / unitSize;
    }

    // The element count of a string, data, array or dictionary object at `at`: the low
    // nibble of its marker, or the integer object after the marker when the nibble is 15.
    // Sets `payload` to where its contents begin.
    std::optional<std::uint64_t> count(std::uint64_t at, std::uint64_t& payload) const {
        const unsigned nibble = static_cast<unsigned char>(m_bytes[at]) & 0x0F;
        payload = at + 1;
        if (nibble != 0x0F)
            return nibble;
        if (!fits(payload, 1, 1))
            return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(m_bytes[payload]);
        // The extended count must be an integer object of 1, 2, 4 or 8 bytes, exponents 0 to 3.
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            return std::nullopt;
        const unsigned size = 1u << (marker & 0x0F);
        if (!fits(payload + 1, size, 1))
            return std::nullopt;
        const std::uint64_t value = bigEndian(payload + 1, size);
        // With a one-byte count integer, payload ends at at + 3: marker, integer marker, one byte.
        payload += 1 + size;
        return value;
    }

    std::optional<std::uint64_t> reference(std::uint64_t at) const {
        const std::uint64_t index = bigEndian(at, m_referenceSize);
        if (index >= m_objectCount)
            return std::nullopt;
        return index;
    }

    std::optional<std::uint64_t> objectOffset(std::uint64_t index) const {
        // The index is below m_objectCount and the table was sized for that many entries, so this
        // read stays inside it; the offset itself must point into the object area.
        const std::uint64_t offset = bigEndian(m_offsetTable + index * m_offsetSize, m_offsetSize);
        if (offset < kMagic.size() || offset >= m_offsetTable)
            return std::nullopt;
        return offset;
    }

    bool isStringObject(std::uint64_t index) const {
        const std::optional<std::uint64_t> offset = objectOffset(index);
        if (!offset)
            return false;
        // Only types 5 and 6 count as strings, which dictionary keys must be.
        const unsigned type = static_cast<unsigned char>(m_bytes[*offset]) >> 4;
        return type == 0x5 || type == 0x6;
    }

    bool asciiStringIsClean(std::uint64_t at, std::uint64_t length) const {
        for (std::uint64_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(m_bytes[at + i]);
            // NUL and bytes above 0x7F are refused in an ASCII string.
            if (byte == 0 || byte > 0x7F)
                return false;
        }
        return true;
    }

    bool utf16StringIsClean(std::uint64_t at, std::uint64_t units) const {
        for (std::uint64_t i = 0; i < units; ++i) {
            const std::uint64_t unit = bigEndian(at + 2 * i, 2);
            // NUL and a low surrogate on its own are refused; a high surrogate needs a low one
            // next, and ++i then skips that low half.
            if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
                return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                if (i + 1 == units)
                    return false;
                const std::uint64_t low = bigEndian(at + 2 * (i + 1), 2);
                if (low < 0xDC00 || low > 0xDFFF)
                    return false;
                ++i;
            }
        }
        return true;
    }

    // Integers of 16 bytes are only taken when their value fits 64 bits.
    bool integerFits(std::uint64_t at, unsigned size) const {
        // One- to eight-byte integers always pass; a 16-byte one passes only when its upper 8
        // bytes are the sign extension of the lower 8, all zero or all ones.
        if (size < 16)
            return true;
        const std::uint64_t high = bigEndian(at, 8);
        const bool negative = (bigEndian(at + 8, 8) >> 63) != 0;
        return high == (negative ? ~std::uint64_t{0} : 0);
    }

    // The summary of a scalar object, or none when it is malformed or of a refused kind.
    std::optional<ObjectSummary> scalar(std::uint64_t at) const {
        const unsigned marker = static_cast<unsigned char>(m_bytes[at]);
        // A scalar is Done at once, with height 0 and one value.
        ObjectSummary summary{ObjectSummary::State::Done, 0, 1, 0, 0};
        std::uint64_t payload = at + 1;
        switch (marker >> 4) {
        case 0x0:
            // Only markers 0x08 and 0x09 are taken in this group.
            if (marker == 0x08 || marker == 0x09)
                return summary;
            return std::nullopt;
        case 0x1: {
            const unsigned sizeExponent = marker & 0x0F;
            // The integer's size is 1 << exponent bytes, so exponents 0 to 4 give 1 to 16 bytes.
            if (sizeExponent > 4 || !fits(payload, 1u << sizeExponent, 1) ||
                !integerFits(payload, 1u << sizeExponent))
                return std::nullopt;
            return summary;
        }
        case 0x2:
            // Marker 0x22 needs 4 payload bytes and 0x23 needs 8; any other size is refused.
            if ((marker == 0x22 && fits(payload, 4, 1)) || (marker == 0x23 && fits(payload, 8, 1)))
                return summary;
            return std::nullopt;
        case 0x3:
            // Only marker 0x33 with 8 bytes counts as a date, the same marker collectDates tests.
            if (marker != 0x33 || !fits(payload, 8, 1))
                return std::nullopt;
            summary.dates = 1;
            return summary;
        case 0x4:
        case 0x5:
        case 0x6: {
            const std::optional<std::uint64_t> length = count(at, payload);
            // A UTF-16 length counts 2-byte units.
            const unsigned unitSize = (marker >> 4) == 0x6 ? 2 : 1;
            if (!length || !fits(payload, *length, unitSize))
                return std::nullopt;
            if ((marker >> 4) == 0x5 && !asciiStringIsClean(payload, *length))
                return std::nullopt;
            if ((marker >> 4) == 0x6 && !utf16StringIsClean(payload, *length))
                return std::nullopt;
            // A UTF-16 unit becomes at most three bytes of UTF-8.
            summary.expandedBytes = saturatingAdd(0, *length * (unitSize == 2 ? 3 : 1), kExpandedBytesCap);
            return summary;
        }
        default:
            return std::nullopt;
        }
    }

    // `depth` counts the containers above the object.
    std::optional<ObjectSummary> visit(std::uint64_t index, int depth) {
        ObjectSummary& known = m_summaries[index];
        // An object that is OnPath has been reached again through its own descendants.
        if (known.state == ObjectSummary::State::OnPath)
            return std::nullopt; // a cycle
        // A shared object reuses its summary, and the parent adds it again for each use.
        if (known.state == ObjectSummary::State::Done)
            return known;
        const std::optional<std::uint64_t> at = objectOffset(index);
        if (!at)
            return std::nullopt;
        const unsigned type = static_cast<unsigned char>(m_bytes[*at]) >> 4;
        // Anything other than types 0xA and 0xD goes to scalar, which refuses unknown types.
        if (type != 0xA && type != 0xD) {
            const std::optional<ObjectSummary> summary = scalar(*at);
            if (summary)
                m_summaries[index] = *summary;
            return summary;
        }
        // A container at this depth would push the height past the limit, so it is refused before
        // its children are read.
        if (depth >= kMaximumPropertyListDepth)
            return std::nullopt;
        std::uint64_t payload = 0;
        const std::optional<std::uint64_t> elements = count(*at, payload);
        // A dictionary holds its key references then its value references: 3 entries give 6, keys
        // 0 to 2 and values 3 to 5.
        const std::uint64_t references = type == 0xD && elements ? *elements * 2 : elements.value_or(0);
        // Once all the references fit, every reference read below stays inside the object area.
        if (!elements || !fits(payload, references, m_referenceSize))
            return std::nullopt;

        // Marked before the children so a cycle back to it is found; any failure below ends the
        // whole check, so a mark left behind is never read.
        m_summaries[index].state = ObjectSummary::State::OnPath;
        // The container itself counts as one value and one level of height.
        ObjectSummary summary{ObjectSummary::State::Done, 1, 1, 0, 0};
        for (std::uint64_t i = 0; i < references; ++i) {
            const std::optional<std::uint64_t> child = reference(payload + i * m_referenceSize);
            if (!child)
                return std::nullopt;
            // The first `elements` references of a dictionary are its keys.
            const bool isKey = type == 0xD && i < *elements;
            if (isKey && !isStringObject(*child))
                return std::nullopt;
            const std::optional<ObjectSummary> below = visit(*child, depth + 1);
            if (!below)
                return std::nullopt;
            // Height is one more than the tallest child.
            if (below->height + 1 > summary.height)
                summary.height = static_cast<std::uint16_t>(below->height + 1);
            summary.values = saturatingAdd(summary.values, below->values, kValueCountCap);
            summary.expandedBytes =
                saturatingAdd(summary.expandedBytes, below->expandedBytes, kExpandedBytesCap);
            // Dates are values, so their count stays below the values' limit.
            summary.dates = saturatingAdd(summary.dates, below->dates, kValueCountCap);
            // Testing after each child stops an oversized tree early instead of after the full
            // walk.
            if (summary.height > kMaximumPropertyListDepth || summary.values >= kValueCountCap ||
                summary.expandedBytes >= kExpandedBytesCap)
                return std::nullopt;
        }
        // Stored as Done so later uses of this object reuse the summary.
        m_summaries[index] = summary;
        return summary;
    }

    // Appends the dates below a checked object, each use of a shared one again, passing over
    // the objects that hold none.
    void collectDates(std::uint64_t index, BinaryPlistDates& dates) const {
        // Subtrees with no dates are skipped entirely.
        if (m_summaries[index].dates == 0)
            return;
        // Every object reached here passed visit, so its offset, count and references are known to
        // be present.
        const std::uint64_t at = *objectOffset(index);
        if (static_cast<unsigned char>(m_bytes[at]) == 0x33) {
            dates.push_back(std::bit_cast<double>(bigEndian(at + 1, 8)));
            return;
        }
        // An array, or a dictionary, whose values follow its keys.
        std::uint64_t payload = 0;
        const std::uint64_t elements = *count(at, payload);
        // In a dictionary the walk starts at the value references, since keys are strings and hold
        // no dates.
        const std::uint64_t first = static_cast<unsigned char>(m_bytes[at]) >> 4 == 0xD ? elements : 0;
        for (std::uint64_t i = first; i < first + elements; ++i)
            collectDates(*reference(payload + i * m_referenceSize), dates);
    }

    std::string_view m_bytes;
    unsigned m_offsetSize = 0;
    unsigned m_referenceSize = 0;
    std::uint64_t m_offsetTable = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_topObject = 0;
    std::vector<ObjectSummary> m_summaries;
};

} // namespace

std::optional<BinaryPlistDates> checkBinaryPropertyList(std::string_view bytes) {
    // Each call builds a fresh checker, so no summaries carry over between inputs.
    return BinaryChecker(bytes).check();
}

} // namespace voltaro
