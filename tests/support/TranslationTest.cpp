/*
 * Checks the translation helpers first with no translator installed and then with a
 * FixedTextTranslator. The translator is textTranslator() only while it is in scope and records
 * every lookup in call order. Without one, texts and counted forms are English and numbers have no
 * grouping and a full stop. With one, texts, plural forms, grouping and the decimal separator all
 * follow the translator. Both tests rely on the global translator being null when they begin.
 */
#include "support/Translation.h"

#include "testing/FixedTextTranslator.h"

#include <gtest/gtest.h>

#include <clocale>

namespace voltaro {
namespace {

constexpr TranslatableText kLow = VOLTARO_TRANSLATABLE("Test", "Battery low");
constexpr TranslatableText kCycles = VOLTARO_TRANSLATABLE_COUNT("Test", "%n cycles, %n in all");

TEST(TranslationTest, WithoutATranslatorEveryTextAndNumberIsTheEnglishOne) {
    ASSERT_EQ(textTranslator(), nullptr);
    EXPECT_EQ(translatedText(kLow), "Battery low");
    struct Case {
        std::int64_t count;
        const char* text;
    };
    // With no translator, only a count of exactly 1 takes the singular "%n cycle". The counts 0,
    // 2, -1 and 12345 take the plural, with every "%n" replaced.
    for (const Case& c : {Case{1, "1 cycle"}, Case{0, "0 cycles, 0 in all"}, Case{2, "2 cycles, 2 in all"},
                          Case{-1, "-1 cycles, -1 in all"}, Case{12345, "12345 cycles, 12345 in all"}})
        EXPECT_EQ(translatedCount(kCycles, "%n cycle", c.count), c.text) << c.count;
    EXPECT_EQ(localizedNumber(-1234567), "-1234567");

    // A full stop whatever the process locale says, in a German one too.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // 12.345 to one decimal gives "12.3" and 0.04 gives "0.0", both with a full stop even if the
    // German locale was set.
    EXPECT_EQ(localizedDecimal(12.345, 1), "12.3");
    EXPECT_EQ(localizedDecimal(0.04, 1), "0.0");
    EXPECT_EQ(localizedDecimal(12, 2), "12.00");
    std::setlocale(LC_ALL, previous.c_str());
    // The skip comes after the checks and the restore, so the checks still ran, only under the
    // previous locale.
    if (!german)
        GTEST_SKIP() << "no de_DE locale (scripts/setup-debian test makes one)";
}

TEST(TranslationTest, ATranslatorGivesTheTextsTheirFormsAndTheNumbersTheirFormat) {
    {
        FixedTextTranslator german;
        german.add("Test", "Battery low", "Akku schwach");
        german.addCounted("Test", "%n cycles, %n in all", "%n Zyklus", "%n Zyklen, %n insgesamt");
        EXPECT_EQ(textTranslator(), &german);

        EXPECT_EQ(translatedText(kLow), "Akku schwach");
        // A text the translation lacks stays English, and the context is part of the key.
        EXPECT_EQ(translatedText(VOLTARO_TRANSLATABLE("Test", "Battery charged")), "Battery charged");
        EXPECT_EQ(translatedText(VOLTARO_TRANSLATABLE("Other", "Battery low")), "Battery low");
        // The translation picks the form by the count; every "%n" gets the count in its format.
        EXPECT_EQ(translatedCount(kCycles, "%n cycle", 1), "1 Zyklus");
        EXPECT_EQ(translatedCount(kCycles, "%n cycle", 1500), "1.500 Zyklen, 1.500 insgesamt");
        // A counted text the translator lacks falls back to the English singular for a count of 1.
        EXPECT_EQ(translatedCount(VOLTARO_TRANSLATABLE_COUNT("Test", "%n minutes"), "%n minute", 1),
                  "1 minute");
        // Grouping of -1234567 into "-1.234.567" comes from the translator, not from the process
        // locale.
        EXPECT_EQ(localizedNumber(-1234567), "-1.234.567");
        EXPECT_EQ(localizedDecimal(12.345, 1), "12,3");

        // A plain text lookup is recorded with -1 as its count, and a counted lookup with the
        // count it was given.
        const std::vector<FixedTextTranslator::Lookup> expected{{"Test", "Battery low", -1},
                                                                {"Test", "Battery charged", -1},
                                                                {"Other", "Battery low", -1},
                                                                {"Test", "%n cycles, %n in all", 1},
                                                                {"Test", "%n cycles, %n in all", 1500},
                                                                {"Test", "%n minutes", 1}};
        EXPECT_EQ(german.lookups(), expected);
    }
    // Gone with its owner: English again.
    EXPECT_EQ(textTranslator(), nullptr);
    EXPECT_EQ(translatedText(kLow), "Battery low");
}

} // namespace
} // namespace voltaro
