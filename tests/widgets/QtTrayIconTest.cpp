/*
 * Drives QtTrayIcon through its menu as a person would see it. The constructor takes the show and
 * quit commands, a readings provider and an optional About command. The readings are asked for
 * each time the menu is shown, or pushed directly with showReadings, and they sit above the
 * commands. Start at Login, Preferences and the power section are placed among the commands.
 * menuTexts flattens a menu into strings, and popUp reads those strings while the menu is open.
 */
#include "widgets/QtTrayIcon.h"

#include "QtTestSupport.h"
#include "widgets/QtPowerModeMenu.h"

#include <QAction>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// The menu as a person reads it: one text per item, "---" for a separator, "(off)" after an
// item that cannot be chosen; hidden items are not seen.
std::vector<std::string> menuTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        // Hidden entries are skipped. Entries kept for reuse but not in use are hidden rather than
        // removed, so this is the only way they drop out of the list.
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            texts.emplace_back("---");
        else
            texts.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
    }
    return texts;
}

// Pops the menu up as the tray would, so it is built the way a right click builds it.
std::vector<std::string> popUp(QMenu& menu) {
    menu.popup(QPoint(10, 10));
    // The texts are read only once the menu is visible, so whatever the tray does on showing has
    // already run.
    EXPECT_TRUE(processEventsUntil([&] { return menu.isVisible(); }));
    std::vector<std::string> texts = menuTexts(menu);
    // Hidden again so that the next popUp opens a closed menu and goes through the showing path
    // once more.
    menu.hide();
    return texts;
}

// The four cases run in order on one tray, so each showing must replace the last: five lines, then
// one, then none, then three. A {"", true} line shows as "---". With no readings (nullopt), the
// separator before "Show Voltaro" goes too.
TEST(QtTrayIconTest, MenuHoldsTheFreshReadingsThenShowAndQuit) {
    struct Case {
        const char* name;
        std::optional<std::vector<TrayLine>> readings;
        std::vector<std::string> menu;
    };
    const Case cases[] = {
        {"on battery",
         std::vector<TrayLine>{{"Running on Battery since 1H:02mn"},
                                   {"", true},
                                   {"Charge: 28%"},
                                   {"Voltage: 12.00V"},
                                   {"Amperage: -900mA"}},
         {"Running on Battery since 1H:02mn", "---", "Charge: 28%", "Voltage: 12.00V", "Amperage: -900mA",
          "---", "Show Voltaro", "Quit"}},
        {"no battery",
         std::vector<TrayLine>{{"No Battery Installed!"}},
         {"No Battery Installed!", "---", "Show Voltaro", "Quit"}},
        {"no battery information", std::nullopt, {"Show Voltaro", "Quit"}},
        {"on battery again",
         std::vector<TrayLine>{{"Charge: 100%"}, {"Voltage: 0.00V"}, {"Amperage: 0mA"}},
         {"Charge: 100%", "Voltage: 0.00V", "Amperage: 0mA", "---", "Show Voltaro", "Quit"}},
    };
    // The provider lambda returns whatever 'current' holds at the moment it is called. 'asked'
    // counts its calls.
    std::optional<std::vector<TrayLine>> current;
    int asked = 0;
    QtTrayIcon tray([] {}, [] {},
                  [&] {
                      ++asked;
                      return current;
                  });
    // The tray's context menu is the same object as menu(), so popping up menu() shows exactly
    // what a right click shows.
    EXPECT_EQ(tray.systemTrayIcon()->contextMenu(), tray.menu());
    for (const Case& c : cases) {
        current = c.readings;
        const int before = asked;
        EXPECT_EQ(popUp(*tray.menu()), c.menu) << c.name;
        // Exactly one more call per showing. The readings are neither cached across showings nor
        // fetched twice.
        EXPECT_EQ(asked, before + 1) << c.name << ": the readings are asked for at every showing";
    }
}

TEST(QtTrayIconTest, ShowQuitAndAClickReachTheirCommands) {
    int shows = 0;
    int quits = 0;
    QtTrayIcon tray([&] { ++shows; }, [&] { ++quits; },
                  [] { return std::vector<TrayLine>{{"Charge: 50%"}}; });
    popUp(*tray.menu());
    const QList<QAction*> actions = tray.menu()->actions();
    // With one reading the menu is: reading, separator, Show, Quit. Asserting the count keeps the
    // indexes below in range.
    ASSERT_EQ(actions.size(), 4);
    // Only indexes 2 and 3 are commands. Triggering the reading at index 0 must call neither
    // callback.
    actions[0]->trigger(); // a reading: nothing happens
    EXPECT_EQ(shows + quits, 0);
    actions[2]->trigger();
    EXPECT_EQ(shows, 1);
    actions[3]->trigger();
    EXPECT_EQ(quits, 1);

    struct Click {
        QSystemTrayIcon::ActivationReason reason;
        int shows;
    };
    // A single click and a double click both show the window. A middle click and the context
    // request do nothing, since the context menu covers the latter.
    const Click clicks[] = {{QSystemTrayIcon::Trigger, 1},
                            {QSystemTrayIcon::DoubleClick, 1},
                            {QSystemTrayIcon::MiddleClick, 0},
                            {QSystemTrayIcon::Context, 0}};
    for (const Click& click : clicks) {
        // Reset for each reason, so each expected count holds for that one activation alone.
        shows = 0;
        Q_EMIT tray.systemTrayIcon()->activated(click.reason);
        EXPECT_EQ(shows, click.shows) << "reason " << click.reason;
    }
}

// The fourth constructor argument adds "About Voltaro" after Show. The Start at Login action
// handed in is placed after About, and two showings check that the rebuild keeps it there.
TEST(QtTrayIconTest, AboutAndStartAtLoginSitBetweenShowAndQuitAndOutliveRebuilds) {
    int abouts = 0;
    QtTrayIcon tray([] {}, [] {}, [] { return std::vector<TrayLine>{{"Charge: 50%"}}; }, [&] { ++abouts; });
    // The test owns this action on its stack. The tray only receives its address and must keep it
    // in place across showings.
    QAction item(QStringLiteral("Start at Login"));
    tray.setStartAtLoginAction(&item);
    for (int showing = 0; showing < 2; ++showing)
        EXPECT_EQ(popUp(*tray.menu()), (std::vector<std::string>{"Charge: 50%", "---", "Show Voltaro",
                                                                 "About Voltaro", "Start at Login", "Quit"}));
    // Index 3 is About: reading, separator, Show, About.
    tray.menu()->actions()[3]->trigger();
    EXPECT_EQ(abouts, 1);
}

// The power section between the readings and Show Voltaro; the Power Mode submenu hidden
// without profiles, and a click in it leaves the check where the daemon put it.
TEST(QtTrayIconTest, ThePowerSectionSitsAfterTheReadingsAndAClickDoesNotMoveTheProfilesCheck) {
    // The power section is placed between the readings and Show, closed off by its own separator.
    QtTrayIcon tray([] {}, [] {}, [] { return std::vector<TrayLine>{{"Charge: 50%"}}; });
    QMenu* powerMode = tray.addPowerModeMenu();
    QAction* keepAwake = tray.addKeepAwakeItem();
    QAction* chargeLimit = tray.addChargeLimitItem();
    EXPECT_TRUE(keepAwake->isCheckable());
    EXPECT_TRUE(chargeLimit->isCheckable());
    std::vector<std::string> chosen;
    QtPowerModeMenu modes(*powerMode, *powerMode->menuAction(),
                          [&](const std::string& profile) { chosen.push_back(profile); });
    // At first only Keep Awake shows. The Power Mode submenu has no profiles yet, and the charge
    // limit item starts hidden.
    EXPECT_EQ(popUp(*tray.menu()), (std::vector<std::string>{"Charge: 50%", "---", "Keep Awake", "---", "Show Voltaro", "Quit"}));
    tray.menu()->hide();

    // Two profiles with Balanced active, plus a notice line. Showing them makes the submenu's
    // entry visible.
    modes.show(PowerModeMenu{{{"power-saver", "Power Saver", false}, {"balanced", "Balanced", true}},
                             {"Performance limited: too hot"}});
    chargeLimit->setText(QStringLiteral("Limit Charge to 80%"));
    // The charge limit item appears only once it is made visible. Its text is whatever the caller
    // sets.
    chargeLimit->setVisible(true);
    EXPECT_EQ(popUp(*tray.menu()), (std::vector<std::string>{"Charge: 50%", "---", "Power Mode", "Keep Awake",
                                                             "Limit Charge to 80%", "---", "Show Voltaro", "Quit"}));
    tray.menu()->hide();
    EXPECT_EQ(menuTexts(*powerMode),
              (std::vector<std::string>{"Power Saver", "Balanced", "---", "Performance limited: too hot"}));
    // Choosing Power Saver passes its id to the callback, but the check stays on Balanced until a
    // later show() moves it.
    powerMode->actions()[0]->trigger();
    EXPECT_EQ(chosen, std::vector<std::string>{"power-saver"});
    EXPECT_FALSE(powerMode->actions()[0]->isChecked());
    EXPECT_TRUE(powerMode->actions()[1]->isChecked());

    // With no profile information the whole submenu entry is hidden again.
    modes.show(std::nullopt);
    EXPECT_FALSE(powerMode->menuAction()->isVisible());
}

// Preferences goes between About and Start at Login. Index 4 in the seven-entry menu is that
// action, and it still fires after two rebuilds.
TEST(QtTrayIconTest, PreferencesSitsBeforeStartAtLoginAndOutlivesRebuilds) {
    QtTrayIcon tray([] {}, [] {}, [] { return std::vector<TrayLine>{{"Charge: 50%"}}; }, [] {});
    QAction startAtLogin(QStringLiteral("Start at Login"));
    QAction preferences(QStringLiteral("Preferences…"));
    int chosen = 0;
    QObject::connect(&preferences, &QAction::triggered, [&] { ++chosen; });
    tray.setStartAtLoginAction(&startAtLogin);
    tray.setPreferencesAction(&preferences);
    for (int showing = 0; showing < 2; ++showing)
        EXPECT_EQ(popUp(*tray.menu()),
                  (std::vector<std::string>{"Charge: 50%", "---", "Show Voltaro", "About Voltaro", "Preferences…",
                                            "Start at Login", "Quit"}));
    tray.menu()->actions()[4]->trigger();
    EXPECT_EQ(chosen, 1);
}

TEST(QtTrayIconTest, ReadingsChangeTheEntriesInPlaceSoTheyKeepTheirIdentity) {
    // With an empty readings provider the menu is built in the constructor. Readings come only
    // through showReadings here.
    QtTrayIcon tray([] {}, [] {}, {}, [] {});
    // Built at once, before any showing: the commands are there, with no readings yet.
    EXPECT_EQ(menuTexts(*tray.menu()), (std::vector<std::string>{"Show Voltaro", "About Voltaro", "Quit"}));

    const std::vector<TrayLine> onBattery = {
        {"Running on Battery since 0H:05mn"}, {"", true}, {"Charge: 80%"}, {"Voltage: 12.00V"}, {"Amperage: -900mA"}};
    tray.showReadings(onBattery);
    EXPECT_EQ(menuTexts(*tray.menu()),
              (std::vector<std::string>{"Running on Battery since 0H:05mn", "---", "Charge: 80%", "Voltage: 12.00V",
                                        "Amperage: -900mA", "---", "Show Voltaro", "About Voltaro", "Quit"}));
    // The pointers taken here are compared later to show that the entries are reused rather than
    // recreated.
    const QList<QAction*> entries = tray.menu()->actions();

    // Texts that did not change are not set again: no change signal, so nothing is sent on.
    int changes = 0;
    for (QAction* action : entries)
        QObject::connect(action, &QAction::changed, [&] { ++changes; });
    // The same readings a second time set no text, so no entry emits changed.
    tray.showReadings(onBattery);
    EXPECT_EQ(changes, 0);

    // Plugged in: fewer lines, a separator turned text; the entries are the same objects.
    tray.showReadings(std::vector<TrayLine>{{"Charge: 81%"}, {"Voltage: 12.10V"}, {"Amperage: 500mA"}});
    // The same nine entries hold three readings now. The old separator at index 1 now carries
    // "Voltage: 12.10V", and the unused entries are hidden.
    EXPECT_EQ(menuTexts(*tray.menu()), (std::vector<std::string>{"Charge: 81%", "Voltage: 12.10V", "Amperage: 500mA",
                                                                 "---", "Show Voltaro", "About Voltaro", "Quit"}));
    EXPECT_EQ(tray.menu()->actions(), entries);
    tray.showReadings(std::nullopt);
    EXPECT_EQ(menuTexts(*tray.menu()), (std::vector<std::string>{"Show Voltaro", "About Voltaro", "Quit"}));
    // Even with no readings every entry stays in the menu, hidden, so it keeps its identity for
    // the next readings.
    EXPECT_EQ(tray.menu()->actions(), entries);
}

} // namespace
} // namespace voltaro
