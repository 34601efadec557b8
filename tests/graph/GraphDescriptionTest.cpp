#include "graph/GraphDescription.h"

#include "testing/FixedTextTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace voltaro {
namespace {

enum Power { Battery, Charging, Full };

// One record: seconds after the first, the charge fraction and what the charger did.
struct Record {
    std::uint32_t seconds;
    float charge;
    Power power = Battery;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A charge whose percentage is `percent` however the float rounds: halfway to the next one.
constexpr float pct(int percent) {
    return (float(percent) + 0.5f) / 100.0f;
}

Date at(double secondsSinceReferenceDate) {
    const auto sinceEpoch =
        std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + secondsSinceReferenceDate);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

void add(SampleHistory& history, const Record& record) {
    // A day after the reference date, so that times set back stay above it.
    history.addSampleWithTime(at(86400.0 + record.seconds), record.charge, 12000, -900,
                              record.power != Battery ? 1 : 0, record.power == Charging ? 1 : 0);
}

std::string described(const std::vector<Record>& records) {
    SampleHistory history;
    for (const Record& record : records)
        add(history, record);
    return describeHistory(history);
}

// Every 10 minutes for three hours: on battery from 85% down to 40% at 1:10, charging until
// 1:40, then on battery again down to 42%. The graph shows blue from 1:10 to 1:40.
std::vector<Record> threeHours() {
    const int percents[] = {85, 80, 75, 70, 65, 55, 48, 40, 50, 60, 70, 66, 62, 58, 54, 50, 47, 45, 42};
    std::vector<Record> records;
    for (std::uint32_t i = 0; i < std::size(percents); ++i) {
        const bool charging = i >= 7 && i < 10;
        records.push_back({i * 600, pct(percents[i]), charging ? Charging : Battery});
    }
    return records;
}

TEST(GraphDescriptionTest, SaysSpanStartNowHighestLowestAndChargingPeriods) {
    struct Case {
        const char* what;
        std::vector<Record> records;
        std::string description;
    };
    const Case cases[] = {
        {"no records", {}, "No charge recorded yet."},
        {"the first record", {{0, pct(85)}}, "Now 85%."},
        {"the first record while charging", {{0, pct(60), Charging}}, "Now 60%, charging."},
        {"three hours with one charge", threeHours(),
         "Last 3 hours: from 85% to 42%, highest 85%, lowest 40%, charging from 1:10 to 1:40."},
        {"charging up to now",
         {{0, pct(50)}, {600, pct(45), Charging}, {1200, pct(55), Charging}},
         "Last 20 minutes: from 50% to 55%, highest 55%, lowest 45%, charging since 0:10."},
        {"two periods",
         {{0, pct(50), Charging},
          {600, pct(60)},
          {1200, pct(55)},
          {1800, pct(50), Charging},
          {2400, pct(60)}},
         "Last 40 minutes: from 50% to 60%, highest 60%, lowest 50%, charging from 0:00 to 0:10 and from "
         "0:30 to "
         "0:40."},
        {"three periods, the last to now",
         {{0, pct(50), Charging},
          {60, pct(50)},
          {120, pct(50), Charging},
          {180, pct(50)},
          {240, pct(50), Charging}},
         "Last 4 minutes: from 50% to 50%, highest 50%, lowest 50%, charging from 0:00 to 0:01, from 0:02 to "
         "0:03 "
         "and since 0:04."},
        {"more periods than are listed",
         {{0, pct(50), Charging},
          {60, pct(50)},
          {120, pct(50), Charging},
          {180, pct(50)},
          {240, pct(50), Charging},
          {300, pct(50)},
          {3900, pct(50), Charging},
          {4500, pct(50)}},
         "Last 1 hour 15 minutes: from 50% to 50%, highest 50%, lowest 50%, charging 4 times, last from 1:05 "
         "to "
         "1:15."},
        // Green (plugged in, full) is not charging.
        {"full on the charger",
         {{0, 1.0f, Full}, {3600, 1.0f, Full}},
         "Last 1 hour: from 100% to 100%, highest 100%, lowest 100%."},
        // Cut toward zero as the log says it: 0.57 as a float is a little under.
        {"percentages as the log writes them",
         {{0, 0.57f}, {30, 0.999f}},
         "Last 30 seconds: from 56% to 99%, highest 99%, lowest 56%."},
        {"a charge above full",
         {{0, pct(105)}, {60, pct(90)}},
         "Last 1 minute: from 105% to 90%, highest 105%, lowest 90%."},
        // The graph leaves unreadable charges out; the times still count.
        {"unreadable charges",
         {{0, kNaN}, {60, pct(70)}, {120, kNaN, Charging}, {180, pct(60)}},
         "Last 3 minutes: from 70% to 60%, highest 70%, lowest 60%, charging from 0:02 to 0:03."},
        {"only unreadable charges", {{0, kNaN}, {7200, kNaN}}, "Last 2 hours: no charge readings."},
        {"an unreadable first record", {{0, kNaN}}, "No charge recorded yet."},
        {"one second",
         {{0, pct(50)}, {1, pct(50)}},
         "Last 1 second: from 50% to 50%, highest 50%, lowest 50%."},
        {"a span rounded to the minute",
         {{0, pct(50)}, {3629, pct(50)}},
         "Last 1 hour: from 50% to 50%, highest 50%, lowest 50%."},
        {"hours and one minute",
         {{0, pct(50)}, {7290, pct(50)}},
         "Last 2 hours 2 minutes: from 50% to 50%, highest 50%, lowest 50%."},
        {"times to the nearest minute",
         {{0, pct(50)}, {29, pct(50), Charging}, {90, pct(50)}},
         "Last 2 minutes: from 50% to 50%, highest 50%, lowest 50%, charging from 0:00 to 0:02."},
        // Hours go on past a day, as on the graph's time axis.
        {"a day and more",
         {{0, pct(90)}, {26 * 3600, pct(30), Charging}, {27 * 3600, pct(40)}},
         "Last 27 hours: from 90% to 40%, highest 90%, lowest 30%, charging from 26:00 to 27:00."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(c.records), c.description) << c.what;
}

TEST(GraphDescriptionTest, FollowsTheRingFromItsOldestRecordAndASetBackClock) {
    // A full ring of four that took six records: the first two are gone.
    SampleHistory ring;
    ring.setMaxSampleCount(4);
    const Record records[] = {{0, pct(10)},   {60, pct(20)}, {120, pct(80)}, {180, pct(70), Charging},
                              {240, pct(60)}, {300, pct(50)}};
    for (const Record& record : records)
        add(ring, record);
    EXPECT_EQ(describeHistory(ring),
              "Last 3 minutes: from 80% to 50%, highest 80%, lowest 50%, charging from 0:01 to 0:02.");

    // The clock set back by an hour: times count from the earliest record, as the graph's
    // axis does, and no difference wraps around.
    SampleHistory setBack;
    add(setBack, {3600, pct(90)});
    add(setBack, {3660, pct(80), Charging});
    add(setBack, {0, pct(85)});
    add(setBack, {60, pct(84)});
    EXPECT_EQ(describeHistory(setBack),
              "Last 1 hour 1 minute: from 90% to 84%, highest 90%, lowest 80%, charging from 1:01 to 0:00.");
}

TEST(GraphDescriptionTest, TakesItsWordsFromOnePlace) {
    GraphDescriptionWords german;
    german.summary = "%1: von %2 auf %3, höchstens %4, mindestens %5";
    german.span = "Letzte %1";
    german.hours = [](std::int64_t n) { return std::to_string(n) + (n == 1 ? " Stunde" : " Stunden"); };
    german.minutes = [](std::int64_t n) { return std::to_string(n) + (n == 1 ? " Minute" : " Minuten"); };
    german.percent = "%1 %";
    german.charging = ", geladen %1";
    german.period = "von %1 bis %2";
    german.periodToNow = "seit %1";
    german.lastListSeparator = " und ";
    SampleHistory history;
    for (const Record& record : threeHours())
        add(history, record);
    EXPECT_EQ(
        describeHistory(history, german),
        "Letzte 3 Stunden: von 85 % auf 42 %, höchstens 85 %, mindestens 40 %, geladen von 1:10 bis 1:40.");

    // A value is put in once, as it is: a "%2" inside it is not filled again, and a
    // placeholder past the values stays.
    GraphDescriptionWords odd;
    odd.oneSample = "%1 %2 %9";
    odd.percent = "%1%2";
    SampleHistory one;
    add(one, {0, pct(50)});
    EXPECT_EQ(describeHistory(one, odd), "50%2 %2 %9");
}

TEST(GraphDescriptionTest, InTheUsersLanguageEveryWordComesFromTheTranslation) {
    SampleHistory history;
    for (const Record& record : threeHours())
        add(history, record);
    const std::string english = describeHistory(history);
    EXPECT_EQ(describeHistory(history, GraphDescriptionWords::inUserLanguage()), english);

    // A translation that marks every word it is asked for: each of them is asked for once, by
    // its English text, and shows; the values are put in as before.
    struct MarkingTranslator final : TextTranslator {
        std::optional<std::string> lookUp(const char* context, const char* text, int count) const override {
            asked.push_back(std::string(context) + "|" + text + "|" + std::to_string(count));
            return "<" + std::string(text) + ">";
        }
        std::string number(std::int64_t value) const override { return std::to_string(value); }
        std::string decimal(double, int) const override { return {}; }
        mutable std::vector<std::string> asked;
    } marking;
    const TextTranslator* previous = useTextTranslator(&marking);
    const GraphDescriptionWords words = GraphDescriptionWords::inUserLanguage();
    useTextTranslator(previous);
    const GraphDescriptionWords defaults;
    // The words are the struct's only members: one question for each of them, none forgotten;
    // the counted ones are asked with their count when they are used.
    constexpr std::size_t kCountedWords = 4;
    EXPECT_EQ(marking.asked.size(),
              (sizeof(GraphDescriptionWords) - kCountedWords * sizeof(GraphDescriptionWords::CountedWords)) /
                  sizeof(std::string));
    for (const std::string& asked : marking.asked)
        EXPECT_TRUE(asked.starts_with("GraphDescription|") && asked.ends_with("|-1")) << asked;
    EXPECT_EQ(words.noSamples, "<" + defaults.noSamples + ">");
    EXPECT_EQ(words.end, "<.>");
    marking.asked.clear();
    previous = useTextTranslator(&marking);
    EXPECT_EQ(
        describeHistory(history, words),
        "<<Last <3 hours>>: from <85%> to <42%>, highest <85%>, lowest <40%>><, charging <from <1:10> to "
        "<1:40>>><.>");
    EXPECT_EQ(words.minutes(1), "<1 minutes>");
    EXPECT_EQ(words.chargingManyTimes(4), "<, charging 4 times, last %1>");
    useTextTranslator(previous);
    EXPECT_EQ(marking.asked,
              (std::vector<std::string>{"GraphDescription|%n hours|3", "GraphDescription|%n minutes|1",
                                        "GraphDescription|, charging %n times, last %1|4"}));

    FixedTextTranslator german;
    german.add("GraphDescription", "%1: from %2 to %3, highest %4, lowest %5",
               "%1: von %2 auf %3, höchstens %4, mindestens %5");
    german.add("GraphDescription", "Last %1", "Letzte %1");
    german.addCounted("GraphDescription", "%n hours", "%n Stunde", "%n Stunden");
    german.add("GraphDescription", "%1%", "%1 %");
    EXPECT_EQ(
        describeHistory(history, GraphDescriptionWords::inUserLanguage()),
        "Letzte 3 Stunden: von 85 % auf 42 %, höchstens 85 %, mindestens 40 %, charging from 1:10 to 1:40.");
}

} // namespace
} // namespace voltaro
