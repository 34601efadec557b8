#pragma once

#include "warnings/PowerActions.h"
#include "support/Preferences.h"
#include "desktop/QtBundle.h"
#include "warnings/WarningSettings.h"

#include <QObject>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QSpinBox;

namespace voltaro {

// The Preferences window, built from PreferencesWindow.ui in the bundle the first time it is
// shown: the warning and critical levels (the window keeps the critical level below the
// warning level whichever one changes), the action at the critical level (only those the
// system says it can take, asked each time the window opens), and the charge reminder with
// its level. OK stores the settings and hands them to `applied`; Cancel and Escape leave
// everything as it was.
class QtPreferencesWindow final : public QObject {
    Q_OBJECT

public:
    // `preferences` and `actions` must outlive the window.
    QtPreferencesWindow(QtBundle bundle, Preferences& preferences, PowerActions& actions,
                        std::function<void(const WarningSettings&)> applied);
    ~QtPreferencesWindow() override;

    // Builds the window if need be (a failure goes to the console), fills it from the stored
    // settings and shows it in front.
    void show();
    // The window, null until built.
    QDialog* dialog() const;
    // What the window shows now, as it would be stored.
    WarningSettings shownSettings() const;

private:
    struct Widgets;

    bool load(QString* error);
    void fill(const WarningSettings& settings);
    void offerActions(const std::vector<CriticalAction>& possible, CriticalAction selected);
    void accept();

    QtBundle m_bundle;
    Preferences& m_preferences;
    PowerActions& m_actions;
    std::function<void(const WarningSettings&)> m_applied;
    std::unique_ptr<QDialog> m_dialog;
    std::unique_ptr<Widgets> m_widgets;
    // Answers to an earlier opening's question are dropped.
    int m_opening = 0;
};

} // namespace voltaro
