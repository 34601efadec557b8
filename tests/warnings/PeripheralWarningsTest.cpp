/*
 * Feeds PeripheralWarnings battery readings and checks the notices a recording notifier sees. A
 * device is warned once per discharge, and again only after a charge or a rise of three points
 * above the level. Each device gets a title chosen by its kind. No notice is shown while warnings
 * are off, and the text is translated.
 */
#include "warnings/PeripheralWarnings.h"

#include "testing/FixedTextTranslator.h"
#include "testing/RecordingWarningNotifier.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Every reading shares one id and name, so a sequence of calls follows a single mouse.
PeripheralBattery mouseAt(std::int32_t percent, bool charging = false) {
    return {"serial:MX Master 3/1", SupplyKind::Mouse, "MX Master 3", percent, charging};
}

class PeripheralWarningsTest : public ::testing::Test {
protected:
    // The charges one after the other; the titles and bodies shown.
    std::vector<std::string> follow(std::initializer_list<PeripheralBattery> steps) {
        for (const PeripheralBattery& step : steps)
            warnings.peripheralsChanged({step});
        std::vector<std::string> shown;
        for (const RecordingWarningNotifier::Event& event : notifier.events)
            if (event.kind == RecordingWarningNotifier::Event::Show)
                shown.push_back(event.notice.title + " — " + event.notice.body);
        return shown;
    }

    RecordingWarningNotifier notifier;
    PeripheralWarnings warnings{notifier, WarningSettings{}};
};

TEST_F(PeripheralWarningsTest, WarnsOncePerDischargeAndAgainAfterAChargeOrARiseOfThreePoints) {
    const std::string low = "Mouse battery low — MX Master 3 has 10% left";
    // With default settings 11% passes and 10% warns; 9, 12 and 5 stay quiet because 12 is below
    // the three-point rise needed to re-arm.
    EXPECT_EQ(follow({mouseAt(40), mouseAt(11), mouseAt(10), mouseAt(9), mouseAt(12), mouseAt(5)}),
              std::vector<std::string>{low});
    EXPECT_EQ(notifier.events.front().slot, NoticeSlot::Peripheral);
    EXPECT_EQ(notifier.events.front().notice.category, "device.warning");
    EXPECT_EQ(notifier.events.front().notice.soundName, "");

    // Three points above the level arms it again; so does a charge, even at the level.
    notifier.events.clear();
    // 13% re-arms and 9% warns; the charging 9% re-arms without a notice, and the next 9% warns
    // again.
    EXPECT_EQ(follow({mouseAt(13), mouseAt(9), mouseAt(9, true), mouseAt(9)}),
              (std::vector<std::string>{"Mouse battery low — MX Master 3 has 9% left",
                                        "Mouse battery low — MX Master 3 has 9% left"}));
}

TEST_F(PeripheralWarningsTest, EachDeviceIsWarnedAboutOnceUnderItsKindsTitle) {
    const PeripheralList devices{{"a", SupplyKind::Keyboard, "K380", 8, false},
                                 {"b", SupplyKind::Headset, "WH-1000XM4", 3, false},
                                 {"c", SupplyKind::Other, "Pen", 0, false},
                                 {"d", SupplyKind::Mouse, "Charging", 2, true}};
    // Fed twice, the list yields three notices: the charging mouse is skipped, the Other kind gets
    // a generic title, 0% still counts, and the repeat adds nothing.
    warnings.peripheralsChanged(devices);
    warnings.peripheralsChanged(devices);
    std::vector<std::string> titles;
    for (const RecordingWarningNotifier::Event& event : notifier.events)
        titles.push_back(event.notice.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Keyboard battery low", "Headset battery low", "Device battery low"}));
}

TEST_F(PeripheralWarningsTest, TurnedOffTheyCloseTheNoticeAndDoNotBringUpAnOldDischargeWhenTurnedOn) {
    follow({mouseAt(10)});
    WarningSettings off;
    off.peripheralWarnings = false;
    warnings.setSettings(off);
    EXPECT_TRUE(notifier.onScreen.empty());
    notifier.events.clear();
    EXPECT_TRUE(follow({mouseAt(20), mouseAt(8)}).empty());
    warnings.setSettings(WarningSettings{});
    // The 8% seen while off is not replayed: 7% after turning back on stays silent until a rise to
    // 50 re-arms the warning.
    EXPECT_TRUE(follow({mouseAt(7)}).empty());
    EXPECT_EQ(follow({mouseAt(50), mouseAt(6)}).size(), 1u);
}

TEST_F(PeripheralWarningsTest, TheNoticeIsTranslated) {
    FixedTextTranslator translation;
    translation.add("PeripheralWarnings", "Mouse battery low", "Mausakku schwach");
    translation.add("PeripheralWarnings", "%1 has %2%% left", "%1 hat noch %2 %%");
    // The translator is never passed to warnings, yet its texts appear, and the %% in the pattern
    // ends up as a single percent sign.
    EXPECT_EQ(follow({mouseAt(9)}), std::vector<std::string>{"Mausakku schwach — MX Master 3 hat noch 9 %"});
}

} // namespace
} // namespace voltaro
