/*
 * Tests for the preferences dialog, which is built only when first shown and filled from the
 * stored WarningSettings. OK stores the settings and passes them to an apply callback; Escape and
 * Cancel discard them. The fixture wires an in-memory store, Preferences over it, scripted power
 * actions, and a callback that records each applied value in m_applied. widget<T>() finds a named
 * child of the dialog, and showActive() shows the dialog and waits until it is active so that
 * keyboard input reaches it. Further tests cover how the warning and critical levels push each
 * other, the critical-action list pruned by a late answer, mnemonics and tab order, and falling
 * back to defaults when stored values are garbage.
 */
#include "widgets/QtPreferencesWindow.h"

#include "testing/MemoryPreferenceStore.h"
#include "QtTestSupport.h"
#include "testing/ScriptedPowerActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace voltaro {
namespace {

// A power manager whose answer about the possible actions comes when the test says.
class LateAnsweringActions final : public PowerActions {
public:
    // perform reports completion at once with no value. possibleActions only keeps each answer
    // callback, so the test can call them later and in any order.
    void perform(CriticalAction, Done done) override { done(std::nullopt); }
    void possibleActions(Answer answer) override { answers.push_back(std::move(answer)); }
    std::vector<Answer> answers;
};

class QtPreferencesWindowTest : public ::testing::Test {
public:
    // When the widget is absent this records a failure and returns null.
    template <typename Widget> Widget* widget(const char* name) {
        Widget* found = m_window.dialog()->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void showActive() {
        m_window.show();
        ASSERT_NE(m_window.dialog(), nullptr);
        m_window.dialog()->activateWindow();
        // Keyboard tests need the dialog really active, so this waits until the windowing system
        // reports it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.dialog()));
    }

    // Declaration order matters: m_preferences is built over m_store, and m_window is built from
    // m_preferences and m_actions, both of which must already be initialised.
    MemoryPreferenceStore m_store;
    Preferences m_preferences{m_store};
    ScriptedPowerActions m_actions;
    std::vector<WarningSettings> m_applied;
    // The callback records every applied settings value, in order, so a test can check it ran
    // exactly once with the right value.
    QtPreferencesWindow m_window{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR)), m_preferences, m_actions,
                                 [this](const WarningSettings& settings) { m_applied.push_back(settings); }};
};

TEST_F(QtPreferencesWindowTest, ShowsTheStoredSettingsAndStoresWhatOkAccepts) {
    // dialog() is null until the first show().
    EXPECT_EQ(m_window.dialog(), nullptr) << "built before it was asked for";
    // The first five fields are given here and the rest keep their defaults; under those defaults
    // the sleep-drain box shows checked.
    WarningSettings{20, 8, CriticalAction::Hibernate, true, 90}.write(m_preferences);
    showActive();
    EXPECT_EQ(widget<QSpinBox>("warningLevel")->value(), 20);
    EXPECT_EQ(widget<QSpinBox>("criticalLevel")->value(), 8);
    EXPECT_EQ(widget<QComboBox>("criticalAction")->currentText(), QStringLiteral("Hibernate"));
    EXPECT_TRUE(widget<QCheckBox>("chargeReminder")->isChecked());
    EXPECT_EQ(widget<QSpinBox>("chargeReminderLevel")->value(), 90);
    EXPECT_TRUE(widget<QCheckBox>("sleepDrainWarning")->isChecked());
    EXPECT_EQ(m_window.shownSettings(), (WarningSettings{20, 8, CriticalAction::Hibernate, true, 90}));

    // From the keyboard: the warning level is where the window starts.
    ASSERT_EQ(QApplication::focusWidget(), widget<QSpinBox>("warningLevel"));
    // Ctrl+A selects the spin box's whole text, so typing "15" replaces 20 instead of adding to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
    widget<QComboBox>("criticalAction")->setCurrentIndex(widget<QComboBox>("criticalAction")->findText(QStringLiteral("Power off")));
    widget<QCheckBox>("chargeReminder")->setChecked(false);
    // Unchecking the reminder disables its level field, although its value (90) is still stored
    // below.
    EXPECT_FALSE(widget<QSpinBox>("chargeReminderLevel")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>("peripheralWarnings")->isChecked()) << "the devices' warnings are on by default";
    widget<QCheckBox>("peripheralWarnings")->setChecked(false);
    widget<QCheckBox>("sleepDrainWarning")->setChecked(false);
    // Return triggers the dialog's default button, which is OK.
    QTest::keyClick(m_window.dialog(), Qt::Key_Return);

    EXPECT_FALSE(m_window.dialog()->isVisible());
    // The critical level stays 8 and the reminder level stays 90. The last two false fields match
    // the two boxes unchecked above.
    const WarningSettings expected{15, 8, CriticalAction::PowerOff, false, 90, false, false};
    EXPECT_EQ(m_applied, std::vector<WarningSettings>{expected});
    EXPECT_EQ(WarningSettings::read(m_preferences), expected);
    // The store keeps the action as a lower-case key ("poweroff"), not as the shown title.
    EXPECT_EQ(m_store.integers().at("warningLevel"), 15);
    EXPECT_EQ(m_store.strings().at("criticalAction"), "poweroff");
    EXPECT_EQ(m_store.values().at("chargeReminder"), false);
    EXPECT_EQ(m_store.values().at("peripheralWarnings"), false);
    EXPECT_EQ(m_store.values().at("sleepDrainWarning"), false);
}

TEST_F(QtPreferencesWindowTest, EscapeAndCancelStoreNothing) {
    // Both ways of dismissing run against the same fixture, so the second pass also checks that
    // nothing leaked from the first.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        showActive();
        widget<QSpinBox>("warningLevel")->setValue(40);
        if (escape)
            QTest::keyClick(m_window.dialog(), Qt::Key_Escape);
        else
            widget<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        EXPECT_FALSE(m_window.dialog()->isVisible());
        EXPECT_TRUE(m_applied.empty());
        // Not even the untouched levels are written.
        EXPECT_TRUE(m_store.integers().empty());
        // Opened again, it shows what is stored, not what was left in it.
        showActive();
        // 10 is the default warning level, since nothing has been stored.
        EXPECT_EQ(widget<QSpinBox>("warningLevel")->value(), 10);
        // Closing here lets the next pass open the dialog afresh.
        m_window.dialog()->reject();
    }
}

TEST_F(QtPreferencesWindowTest, TheCriticalLevelStaysBelowTheWarningLevel) {
    const struct {
        const char* name;
        const char* moved;
        int value;
        int warning;
        int critical;
    } cases[] = {
        {"warning lowered onto critical", "warningLevel", 5, 5, 4},
        {"warning lowered below critical", "warningLevel", 3, 3, 2},
        {"warning at its lowest", "warningLevel", 1, 2, 1},
        {"critical raised onto warning", "criticalLevel", 10, 11, 10},
        {"critical raised far", "criticalLevel", 45, 46, 45},
        {"critical at its highest", "criticalLevel", 50, 50, 49},
        {"apart as they were", "criticalLevel", 3, 10, 3},
    };
    // The moved box takes the value and the other box is pushed so that critical stays strictly
    // below warning. Lowering warning to 5 pulls critical to 4. Asking for warning 1 is clamped to
    // its minimum of 2 with critical at 1. Raising critical to 10 pushes warning to 11. Critical
    // 50 is held at 49 under warning's maximum of 50. Critical 3 under the default warning of 10
    // moves nothing.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        m_window.show();
        widget<QSpinBox>(testCase.moved)->setValue(testCase.value);
        EXPECT_EQ(widget<QSpinBox>("warningLevel")->value(), testCase.warning);
        EXPECT_EQ(widget<QSpinBox>("criticalLevel")->value(), testCase.critical);
        // Rejecting lets each case start from the stored defaults again.
        m_window.dialog()->reject();
    }
    // The ranges are the settings' own.
    EXPECT_EQ(widget<QSpinBox>("warningLevel")->minimum(), 2);
    EXPECT_EQ(widget<QSpinBox>("warningLevel")->maximum(), 50);
    EXPECT_EQ(widget<QSpinBox>("criticalLevel")->minimum(), 1);
    EXPECT_EQ(widget<QSpinBox>("chargeReminderLevel")->minimum(), 50);
    EXPECT_EQ(widget<QSpinBox>("chargeReminderLevel")->maximum(), 100);
}

// A separate window over LateAnsweringActions, with no apply callback.
TEST_F(QtPreferencesWindowTest, OnlyPossibleActionsAreListed) {
    LateAnsweringActions actions;
    QtPreferencesWindow window(QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR)), m_preferences, actions, {});
    // Each showing asks for the possible actions again and returns the action combo box.
    const auto list = [&] {
        window.show();
        return window.dialog()->findChild<QComboBox*>(QStringLiteral("criticalAction"));
    };
    const auto items = [](QComboBox* combo) {
        std::vector<std::string> texts;
        for (int index = 0; index < combo->count(); ++index)
            texts.push_back(combo->itemText(index).toStdString());
        return texts;
    };

    // The stored action stays in the list until the system has answered.
    m_preferences.setString("criticalAction", "suspend");
    QComboBox* combo = list();
    // Exactly one question per showing.
    ASSERT_EQ(actions.answers.size(), 1u);
    // Until the answer arrives, the list holds "Do nothing" plus the stored action.
    EXPECT_EQ(items(combo), (std::vector<std::string>{"Do nothing", "Suspend"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Suspend"));
    // The answer replaces the list. The stored Suspend is not in it, so the choice falls back to
    // "Do nothing".
    actions.answers[0]({CriticalAction::Hibernate, CriticalAction::PowerOff});
    EXPECT_EQ(items(combo), (std::vector<std::string>{"Do nothing", "Hibernate", "Power off"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Do nothing")) << "an impossible action stayed chosen";

    // A person's choice made before the answer stands when it is possible.
    window.dialog()->reject();
    m_preferences.setString("criticalAction", "hibernate");
    combo = list();
    ASSERT_EQ(actions.answers.size(), 2u);
    // Hibernate was stored before this showing and is in the answer, so it stays chosen.
    actions.answers[1]({CriticalAction::Suspend, CriticalAction::Hibernate, CriticalAction::HybridSleep,
                        CriticalAction::PowerOff});
    EXPECT_EQ(items(combo),
              (std::vector<std::string>{"Do nothing", "Suspend", "Hibernate", "Hybrid sleep", "Power off"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Hibernate"));
    // A late answer to an earlier opening changes nothing.
    actions.answers[0]({});
    EXPECT_EQ(combo->count(), 5);
    // Nothing possible: only "Do nothing".
    window.dialog()->reject();
    // The returned pointer is ignored: combo from earlier is reused, so the box must be the same
    // object across showings.
    list();
    actions.answers[2]({});
    EXPECT_EQ(items(combo), std::vector<std::string>{"Do nothing"});
}

TEST_F(QtPreferencesWindowTest, EveryFieldHasItsOwnKeyAndTheTabOrderFollowsTheWindow) {
    showActive();
    QDialog* dialog = m_window.dialog();
    const struct {
        Qt::Key key;
        const char* field;
    } keys[] = {
        {Qt::Key_W, "warningLevel"},
        {Qt::Key_L, "criticalLevel"}, // Alt+C is Cancel's on desktops that give it one
        {Qt::Key_A, "criticalAction"},
    };
    // Each Alt+key must move focus to its field; focus may arrive after some event processing, so
    // the check polls with a limit of 2000.
    for (const auto& key : keys) {
        SCOPED_TRACE(key.field);
        QTest::keyClick(dialog, key.key, Qt::AltModifier);
        EXPECT_TRUE(processEventsUntil([&] { return QApplication::focusWidget() == widget<QWidget>(key.field); }, 2000));
    }
    // A mnemonic clicks its check box as a click does, shown pressed for a moment first.
    QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);
    // The checkbox changes only after the brief pressed state, so this polls as well.
    EXPECT_TRUE(processEventsUntil([&] { return widget<QCheckBox>("chargeReminder")->isChecked(); }, 2000))
        << "Alt+R did not turn the reminder on";

    widget<QSpinBox>("warningLevel")->setFocus();
    std::vector<std::string> order;
    // Seven Tabs from the warning level visit the six named fields in window order, then an
    // unnamed button.
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"criticalLevel", "criticalAction", "chargeReminder",
                                               "chargeReminderLevel", "peripheralWarnings", "sleepDrainWarning", ""}));
    EXPECT_NE(qobject_cast<QPushButton*>(QApplication::focusWidget()), nullptr) << "the buttons come last";
}

// Every stored value is out of range or unknown, and all of them fall back to a
// default-constructed WarningSettings.
TEST_F(QtPreferencesWindowTest, GarbageStoredShowsTheDefaults) {
    m_store.writeInteger("warningLevel", 900);
    m_store.writeInteger("criticalLevel", -3);
    m_store.writeString("criticalAction", "reboot");
    m_store.writeInteger("chargeReminderLevel", 7);
    m_window.show();
    EXPECT_EQ(m_window.shownSettings(), WarningSettings{});
}

} // namespace
} // namespace voltaro
