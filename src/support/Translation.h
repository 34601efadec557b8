#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Marks a text the user reads for Qt's translation tools, and holds it with its context:
// `scripts/update-translations` runs lupdate with these two as aliases of QT_TRANSLATE_NOOP
// and QT_TRANSLATE_N_NOOP, so the text lands in translations/*.ts under `context`, and the code
// hands the pair to translatedText() or translatedCount() where it shows the text. A "//:"
// comment right before the marker reaches the translator.
#define VOLTARO_TRANSLATABLE(context, text) (::voltaro::TranslatableText{context, text})
// A text with a count in it, written "%n", whose translations have one form per plural form
// of their language.
#define VOLTARO_TRANSLATABLE_COUNT(context, text) (::voltaro::TranslatableText{context, text})

namespace voltaro {

// A text as written in the code (English) and the context its translations are found under.
struct TranslatableText {
    const char* context;
    const char* text;
};

// The user's language, when it is not English: the texts of the loaded translation and the
// number format of the user's locale. Set once at start by the program (QtTranslations).
class TextTranslator {
public:
    virtual ~TextTranslator() = default;
    // The translation of `text` in `context`, nothing when the translation lacks it. `count`
    // chooses the plural form of a text marked VOLTARO_TRANSLATABLE_COUNT (its "%n" is left
    // for the caller) and is -1 for every other text.
    virtual std::optional<std::string> lookUp(const char* context, const char* text, int count) const = 0;
    // A whole number as the user's locale writes it ("1.000" in German).
    virtual std::string number(std::int64_t value) const = 0;
    // A number with `decimals` places as the user's locale writes it ("12,3" in German).
    virtual std::string decimal(double value, int decimals) const = 0;
};

// The translator every text goes through from now on, or none (English, the texts as written).
// Not owned; whoever sets it keeps it alive until it is replaced. Answers the previous one.
const TextTranslator* useTextTranslator(const TextTranslator* translator);
// The translator in use; none in an English or C locale.
const TextTranslator* textTranslator();

// The text in the user's language; as written without a translator or a translation of it.
std::string translatedText(const TranslatableText& text);
// A text with a count, "%n" replaced by it. Without a translation: `englishOne` for a count of
// 1, else the text as written, the count written as std::to_string does.
std::string translatedCount(const TranslatableText& text, const char* englishOne, std::int64_t count);
// A whole number in the user's format; in English as std::to_string writes it.
std::string localizedNumber(std::int64_t value);
// A number with `decimals` places in the user's format; in English with a full stop, whatever
// the process locale.
std::string localizedDecimal(double value, int decimals);

} // namespace voltaro
