#include "Translation.h"

#include "FixedDecimal.h"

#include <string_view>

namespace voltaro {

namespace {

// The language is the process's, like its locale: one translator for every text. It is set
// before the first text is made and only read after that, on the main thread.
const TextTranslator* g_translator = nullptr;

std::string withCount(std::string text, std::string_view count) {
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + count.size()))
        text.replace(at, 2, count);
    return text;
}

} // namespace

const TextTranslator* useTextTranslator(const TextTranslator* translator) {
    const TextTranslator* previous = g_translator;
    g_translator = translator;
    return previous;
}

const TextTranslator* textTranslator() {
    return g_translator;
}

std::string translatedText(const TranslatableText& text) {
    if (g_translator != nullptr)
        if (std::optional<std::string> translation = g_translator->lookUp(text.context, text.text, -1))
            return std::move(*translation);
    return text.text;
}

std::string translatedCount(const TranslatableText& text, const char* englishOne, std::int64_t count) {
    if (g_translator != nullptr) {
        // Plural forms are chosen by an int: a count beyond its range (never a real one) is
        // held to it.
        const int form = count < 0 ? 0 : count > 0x7fffffff ? 0x7fffffff : static_cast<int>(count);
        if (std::optional<std::string> translation = g_translator->lookUp(text.context, text.text, form))
            return withCount(std::move(*translation), g_translator->number(count));
    }
    return withCount(count == 1 ? englishOne : text.text, std::to_string(count));
}

std::string localizedNumber(std::int64_t value) {
    return g_translator != nullptr ? g_translator->number(value) : std::to_string(value);
}

std::string localizedDecimal(double value, int decimals) {
    if (g_translator != nullptr)
        return g_translator->decimal(value, decimals);
    return fixedDecimal(value, decimals);
}

} // namespace voltaro
