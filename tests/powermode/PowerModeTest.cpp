/*
 * Checks how PowerModeMenu::of turns the daemon's profile list, active profile and
 * performance-limiting reason, plus an optional last error, into checked items and notes. It also
 * checks how PowerMode drives that menu from a scripted daemon. Each menu is flattened by `shown`
 * into plain strings, so expected results read as lists of titles and notes. The fixture builds
 * PowerMode only in start(), after the daemon's initial state is set, because construction already
 * hands one menu to the callback.
 */
#include "powermode/PowerMode.h"

#include "testing/FixedTextTranslator.h"
#include "testing/ScriptedPowerProfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltaro {
namespace {

// The usual three profile names, shared by many cases.
const std::vector<std::string> kThree{"power-saver", "balanced", "performance"};

// "Title*" for a checked item, then the notes after a bar.
std::vector<std::string> shown(const std::optional<PowerModeMenu>& menu) {
    std::vector<std::string> lines;
    // A null menu gives an empty list, which is what the cases expect whenever no submenu is
    // shown.
    if (!menu)
        return lines;
    for (const PowerModeMenu::Item& item : menu->items)
        lines.push_back(item.title + (item.checked ? "*" : ""));
    for (const std::string& note : menu->notes)
        lines.push_back("| " + note);
    return lines;
}

TEST(PowerModeMenuTest, ShowsTheDaemonsProfilesTheActiveOneAndWhyPerformanceIsLimited) {
    struct Case {
        const char* name;
        std::optional<PowerProfilesState> state;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no daemon", std::nullopt, {}},
        {"three, balanced", PowerProfilesState{kThree, "balanced", ""}, {"Power Saver", "Balanced*", "Performance"}},
        {"two, as the placeholder driver offers", PowerProfilesState{{"power-saver", "balanced"}, "power-saver", ""},
         {"Power Saver*", "Balanced"}},
        {"on a lap", PowerProfilesState{kThree, "performance", "lap-detected"},
         {"Power Saver", "Balanced", "Performance*", "| Performance limited: lap detected"}},
        {"too hot", PowerProfilesState{kThree, "performance", "high-operating-temperature"},
         {"Power Saver", "Balanced", "Performance*", "| Performance limited: too hot"}},
        {"a reason Voltaro does not know", PowerProfilesState{kThree, "balanced", "cosmic-rays"},
         {"Power Saver", "Balanced*", "Performance", "| Performance limited"}},
        {"an unknown profile shows its own name; an unknown active one checks nothing",
         PowerProfilesState{{"balanced", "turbo"}, "silent", ""}, {"Balanced", "turbo"}},
        {"empty and repeated names are passed over", PowerProfilesState{{"", "balanced", "balanced"}, "balanced", ""},
         {"Balanced*"}},
        {"no profiles: no submenu", PowerProfilesState{{}, "balanced", "lap-detected"}, {}},
        {"only empty names: no submenu", PowerProfilesState{{"", ""}, "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No last error is passed, so the only notes that can appear come from the
        // performance-limiting reason.
        EXPECT_EQ(shown(PowerModeMenu::of(c.state, std::nullopt)), c.lines);
    }
    // A hundred profiles from a hostile daemon: the first few.
    PowerProfilesState many{{}, "p0", ""};
    // 100 profiles named p0 to p99; the menu must keep only kMostProfiles of them.
    for (int index = 0; index < 100; ++index)
        many.profiles.push_back("p" + std::to_string(index));
    EXPECT_EQ(PowerModeMenu::of(many, std::nullopt)->items.size(), PowerModeMenu::kMostProfiles);
}

TEST(PowerModeMenuTest, TheTextsTranslate) {
    FixedTextTranslator translation;
    translation.add("PowerMode", "Power Saver", "Energiesparen");
    translation.add("PowerMode", "Performance limited: too hot", "Leistung begrenzt: zu heiß");
    // The error note is a template whose %1 is filled with the daemon's refusal text after
    // translation, as the last expected line shows.
    translation.add("PowerMode", "Power mode not changed: %1", "Energiemodus nicht geändert: %1");
    EXPECT_EQ(shown(PowerModeMenu::of(PowerProfilesState{{"power-saver"}, "power-saver", "high-operating-temperature"},
                                      std::string("Nicht berechtigt"))),
              (std::vector<std::string>{"Energiesparen*", "| Leistung begrenzt: zu heiß",
                                        "| Energiemodus nicht geändert: Nicht berechtigt"}));
}

class PowerModeTest : public ::testing::Test {
protected:
    ScriptedPowerProfiles daemon;
    std::vector<std::vector<std::string>> displayed;
    std::unique_ptr<PowerMode> powerMode;

    // PowerMode is built here rather than in the fixture's constructor so each test can set
    // daemon.state first; every menu the callback receives is stored flattened.
    void start() {
        powerMode = std::make_unique<PowerMode>(
            daemon, [this](const std::optional<PowerModeMenu>& menu) { displayed.push_back(shown(menu)); });
    }
};

TEST_F(PowerModeTest, TheCheckMovesOnlyWhenTheDaemonSaysAndARefusalIsShownUntilTheNextChoice) {
    daemon.state = PowerProfilesState{kThree, "balanced", ""};
    start();
    ASSERT_EQ(displayed.size(), 1u);

    powerMode->choose("performance");
    EXPECT_EQ(daemon.chosen, std::vector<std::string>{"performance"});
    EXPECT_EQ(displayed.size(), 1u) << "nothing changes before the daemon says so";
    // A null answer means no error; the check moves only once tell reports the new active profile.
    daemon.answer(std::nullopt);
    daemon.tell(PowerProfilesState{kThree, "performance", ""});
    EXPECT_EQ(displayed.back(), (std::vector<std::string>{"Power Saver", "Balanced", "Performance*"}));

    powerMode->choose("power-saver");
    // A refusal keeps the check on Performance and adds the error note under the items.
    daemon.answer(std::string("Not authorized"));
    EXPECT_EQ(displayed.back(), (std::vector<std::string>{"Power Saver", "Balanced", "Performance*",
                                                          "| Power mode not changed: Not authorized"}));
    // A profile changed elsewhere clears it; so does the next choice.
    daemon.tell(PowerProfilesState{kThree, "balanced", ""});
    EXPECT_EQ(displayed.back(), (std::vector<std::string>{"Power Saver", "Balanced*", "Performance"}));
    // After a Timeout refusal, choosing again must remove the error note at once, before any
    // answer arrives.
    powerMode->choose("power-saver");
    daemon.answer(std::string("Timeout"));
    powerMode->choose("power-saver");
    EXPECT_EQ(displayed.back(), (std::vector<std::string>{"Power Saver", "Balanced*", "Performance"}));

    // The daemon goes, and comes back.
    const std::size_t before = displayed.size();
    // Losing the daemon yields an empty display.
    daemon.tell(std::nullopt);
    EXPECT_EQ(displayed.back(), std::vector<std::string>{});
    daemon.tell(std::nullopt);
    EXPECT_EQ(displayed.size(), before + 1) << "an unchanged submenu is not shown again";
    daemon.tell(PowerProfilesState{kThree, "balanced", ""});
    EXPECT_EQ(displayed.back(), (std::vector<std::string>{"Power Saver", "Balanced*", "Performance"}));
}

TEST_F(PowerModeTest, AnAnswerAfterTheMenuIsGoneIsDropped) {
    daemon.state = PowerProfilesState{kThree, "balanced", ""};
    start();
    powerMode->choose("performance");
    // Copies the pending completion before PowerMode is destroyed, then calls it; the display
    // count must stay the same.
    const PowerProfiles::Done late = *daemon.waiting;
    powerMode.reset();
    const std::size_t before = displayed.size();
    late(std::string("refused"));
    EXPECT_EQ(displayed.size(), before);
}

} // namespace
} // namespace voltaro
