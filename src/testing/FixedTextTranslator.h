#pragma once

#include "support/Translation.h"

#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace voltaro {

// A translation held in memory, in use for as long as it lives: texts by context and source,
// counted texts with a singular and a plural form (a count of 1 takes the first), and numbers
// written with a decimal comma and a full stop between thousands, so a test tells a localized
// number from an English one. Records every lookup.
class FixedTextTranslator final : public TextTranslator {
public:
    struct Lookup {
        std::string context;
        std::string text;
        int count;
        friend bool operator==(const Lookup&, const Lookup&) = default;
    };

    FixedTextTranslator() : m_previous(useTextTranslator(this)) {}
    ~FixedTextTranslator() override { useTextTranslator(m_previous); }
    FixedTextTranslator(const FixedTextTranslator&) = delete;
    FixedTextTranslator& operator=(const FixedTextTranslator&) = delete;

    void add(std::string context, std::string text, std::string translation) {
        m_texts[{std::move(context), std::move(text)}] = {std::move(translation)};
    }
    void addCounted(std::string context, std::string text, std::string one, std::string other) {
        m_texts[{std::move(context), std::move(text)}] = {std::move(one), std::move(other)};
    }

    std::optional<std::string> lookUp(const char* context, const char* text, int count) const override {
        m_lookups.push_back({context, text, count});
        const auto found = m_texts.find({context, text});
        if (found == m_texts.end())
            return std::nullopt;
        const std::vector<std::string>& forms = found->second;
        return count == 1 || forms.size() == 1 ? forms.front() : forms.back();
    }

    std::string number(std::int64_t value) const override {
        // Built forwards: inserting into the string trips a false -Wrestrict of GCC 12 at -O2.
        // The magnitude is unsigned, so the smallest int64 has one too.
        const std::uint64_t magnitude =
            value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const std::string digits = std::to_string(magnitude);
        std::string grouped = value < 0 ? "-" : "";
        for (std::size_t at = 0; at < digits.size(); ++at) {
            if (at > 0 && (digits.size() - at) % 3 == 0)
                grouped += '.';
            grouped += digits[at];
        }
        return grouped;
    }

    std::string decimal(double value, int decimals) const override {
        char text[64];
        const std::to_chars_result result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        std::string written(text, result.ec == std::errc() ? result.ptr : text);
        if (const std::size_t point = written.find('.'); point != std::string::npos)
            written[point] = ',';
        return written;
    }

    const std::vector<Lookup>& lookups() const { return m_lookups; }

private:
    const TextTranslator* m_previous;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> m_texts;
    mutable std::vector<Lookup> m_lookups;
};

} // namespace voltaro
