/*
 * Drives ChargeLimitSwitch from a scripted charge-threshold daemon and records each item it hands
 * to its display callback. It checks the title and check mark for each state the daemon reports,
 * and that a click only sends a request. The switch reports once on construction, before the
 * daemon has said anything. Every later report is added to `shown` as a new entry, so the test
 * reads the newest one with back().
 */
#include "powermode/ChargeLimitSwitch.h"

#include "testing/ScriptedChargeThreshold.h"

#include <gtest/gtest.h>

#include <vector>

namespace voltaro {
namespace {

using Item = ChargeLimitSwitch::Item;

TEST(ChargeLimitSwitchTest, ShowsTheDaemonsStateAndAClickMovesTheCheckOnlyThroughTheDaemon) {
    ScriptedChargeThreshold daemon;
    std::vector<std::optional<Item>> shown;
    ChargeLimitSwitch limit(daemon, [&](const std::optional<Item>& item) { shown.push_back(item); });
    ASSERT_EQ(shown, std::vector<std::optional<Item>>{std::nullopt}) << "no switch: no item";

    struct Step {
        const char* name;
        std::optional<ChargeThresholdState> state;
        std::optional<Item> item;
    };
    const Step steps[] = {
        {"off at 80", ChargeThresholdState{false, 80}, Item{"Limit Charge to 80%", false}},
        {"on at 60", ChargeThresholdState{true, 60}, Item{"Limit Charge to 60%", true}},
        {"an end of 0 or 100 says 80", ChargeThresholdState{true, 0}, Item{"Limit Charge to 80%", true}},
        {"gone", std::nullopt, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        daemon.tell(step.state);
        EXPECT_EQ(shown.back(), step.item);
    }

    // A click asks; the item shows the daemon's state again at once (a checkable item has
    // already flipped its own check) and moves when the daemon says.
    daemon.tell(ChargeThresholdState{false, 80});
    const std::size_t before = shown.size();
    daemon.refusal = "Not authorized";
    limit.choose(true);
    EXPECT_EQ(daemon.requested, std::vector<bool>{true});
    // Exactly one new report follows the click even though the daemon refuses, and it still
    // carries the old check.
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back(), (Item{"Limit Charge to 80%", false}));
    daemon.tell(ChargeThresholdState{true, 80});
    EXPECT_EQ(shown.back(), (Item{"Limit Charge to 80%", true}));

    // Opening the menu asks the daemon to refresh its state once.
    limit.menuAboutToShow();
    EXPECT_EQ(daemon.refreshes, 1);
}

} // namespace
} // namespace voltaro
