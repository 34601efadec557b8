/*
 * Checks that NoticeFallback::show hands a notice to the balloon callback and writes one console
 * line instead when no balloon is given or the balloon reports that the tray did not show it.
 */
#include "warnings/NoticeFallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltaro {
namespace {

TEST(NoticeFallbackTest, ABalloonWhereATrayShowsItElseOneConsoleLine) {
    Notice notice;
    notice.title = "Battery critically low";
    notice.body = "Charge: 4%\nSuspending in 60 s — plug in the charger to cancel";
    struct Case {
        const char* name;
        bool hasBalloon;
        bool trayShowsIt;
        std::vector<std::string> balloons;
        std::vector<std::string> lines;
    };
    // The console line joins title and body with ": " and turns the body's newline into a space.
    const Case cases[] = {
        {"a tray", true, true, {"Battery critically low"}, {}},
        {"a tray that cannot show one", true, false, {"Battery critically low"},
         {"Battery critically low: Charge: 4% Suspending in 60 s — plug in the charger to cancel"}},
        {"no tray at all", false, false, {},
         {"Battery critically low: Charge: 4% Suspending in 60 s — plug in the charger to cancel"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> balloons;
        std::vector<std::string> lines;
        // Left empty when hasBalloon is false, which stands for a desktop with no tray.
        NoticeFallback::Balloon balloon;
        if (c.hasBalloon)
            balloon = [&](const Notice& shown) {
                balloons.push_back(shown.title);
                // Returning false says the tray could not show the balloon, so the console line is
                // expected as well.
                return c.trayShowsIt;
            };
        const NoticeFallback fallback(balloon, [&](const std::string& line) { lines.push_back(line); });
        fallback.show(notice);
        EXPECT_EQ(balloons, c.balloons) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

} // namespace
} // namespace voltaro
