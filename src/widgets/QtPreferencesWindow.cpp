/*
 * Runs the Preferences dialog. The dialog is loaded from the bundle's .ui file on the first show,
 * its widgets are looked up by name, and it is kept for later shows. Each show fills the widgets
 * from the stored WarningSettings, lists the stored critical action at once, and rebuilds that
 * list when PowerActions answers with the possible actions. OK reads the widgets back through
 * shownSettings, writes them, reads the stored values back and passes those to the applied
 * callback; Cancel only rejects the dialog.
 */
#include "QtPreferencesWindow.h"

#include "system/Console.h"
#include "QtUiFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QSpinBox>

namespace voltaro {

namespace {

// What the action list says, in one place, with the texts of PreferencesWindow.ui.
QString actionTitle(CriticalAction action) {
    // None and any value not listed here fall through to the "Do nothing" title.
    switch (action) {
    case CriticalAction::None:
        break;
    case CriticalAction::Suspend:
        return QCoreApplication::translate("PreferencesWindow", "Suspend");
    case CriticalAction::Hibernate:
        return QCoreApplication::translate("PreferencesWindow", "Hibernate");
    case CriticalAction::HybridSleep:
        return QCoreApplication::translate("PreferencesWindow", "Hybrid sleep");
    case CriticalAction::PowerOff:
        return QCoreApplication::translate("PreferencesWindow", "Power off");
    }
    return QCoreApplication::translate("PreferencesWindow", "Do nothing");
}

// Each list item carries its action's key as item data, which is how the chosen entry is turned
// back into an action.
QString keyOf(CriticalAction action) {
    const std::string_view key = criticalActionKey(action);
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

// Returns null when no child has both that object name and that type.
template <typename Widget> Widget* child(QDialog& dialog, const char* name) {
    return dialog.findChild<Widget*>(QLatin1String(name));
}

} // namespace

// Pointers into the dialog's children; the dialog owns these widgets.
struct QtPreferencesWindow::Widgets {
    QSpinBox* warningLevel;
    QSpinBox* criticalLevel;
    QComboBox* criticalAction;
    QCheckBox* chargeReminder;
    QSpinBox* chargeReminderLevel;
    QCheckBox* peripheralWarnings;
    QDialogButtonBox* buttonBox;
    QCheckBox* sleepDrainWarning;
};

QtPreferencesWindow::QtPreferencesWindow(QtBundle bundle, Preferences& preferences, PowerActions& actions,
                                         std::function<void(const WarningSettings&)> applied)
    : m_bundle(std::move(bundle)), m_preferences(preferences), m_actions(actions), m_applied(std::move(applied)) {}

QtPreferencesWindow::~QtPreferencesWindow() = default;

QDialog* QtPreferencesWindow::dialog() const {
    return m_dialog.get();
}

bool QtPreferencesWindow::load(QString* error) {
    const QString path = m_bundle.pathForResource(QStringLiteral("PreferencesWindow.ui"));
    // The built widget stays owned here until every check passes, so any failure deletes it; when
    // nothing was built, this method writes no error of its own.
    std::unique_ptr<QWidget> built(loadUiFile(path, nullptr, error));
    auto* dialog = qobject_cast<QDialog*>(built.get());
    if (!dialog) {
        if (built)
            *error = QStringLiteral("%1 holds no dialog").arg(path);
        return false;
    }
    // The lambdas below copy this struct of pointers, so they do not depend on m_widgets.
    const Widgets widgets{child<QSpinBox>(*dialog, "warningLevel"),      child<QSpinBox>(*dialog, "criticalLevel"),
                          child<QComboBox>(*dialog, "criticalAction"),   child<QCheckBox>(*dialog, "chargeReminder"),
                          child<QSpinBox>(*dialog, "chargeReminderLevel"), child<QCheckBox>(*dialog, "peripheralWarnings"),
                          child<QDialogButtonBox>(*dialog, "buttonBox"), child<QCheckBox>(*dialog, "sleepDrainWarning")};
    if (!widgets.warningLevel || !widgets.criticalLevel || !widgets.criticalAction || !widgets.chargeReminder ||
        !widgets.chargeReminderLevel || !widgets.peripheralWarnings || !widgets.buttonBox ||
        !widgets.sleepDrainWarning) {
        *error = QStringLiteral("%1 lacks one of the preferences' widgets").arg(path);
        return false;
    }
    m_dialog.reset(static_cast<QDialog*>(built.release()));
    m_widgets = std::make_unique<Widgets>(widgets);

    // The ranges are the settings' own, whatever the file says.
    widgets.warningLevel->setRange(WarningSettings::kMinimumWarningLevel, WarningSettings::kMaximumWarningLevel);
    widgets.criticalLevel->setRange(WarningSettings::kMinimumCriticalLevel, WarningSettings::kMaximumCriticalLevel);
    widgets.chargeReminderLevel->setRange(WarningSettings::kMinimumReminderLevel,
                                          WarningSettings::kMaximumReminderLevel);
    // Whichever level moves pushes the other, so the critical level stays below the warning.
    connect(widgets.warningLevel, &QSpinBox::valueChanged, this, [widgets](int warning) {
        if (widgets.criticalLevel->value() >= warning)
            widgets.criticalLevel->setValue(warning - 1);
    });
    // Example: setting critical to 30 while warning is 25 pushes warning to 31.
    connect(widgets.criticalLevel, &QSpinBox::valueChanged, this, [widgets](int critical) {
        if (widgets.warningLevel->value() <= critical)
            widgets.warningLevel->setValue(critical + 1);
    });
    connect(widgets.chargeReminder, &QCheckBox::toggled, widgets.chargeReminderLevel, &QWidget::setEnabled);
    // OK goes through accept so the settings are stored; Cancel only rejects the dialog.
    connect(widgets.buttonBox, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(widgets.buttonBox, &QDialogButtonBox::rejected, m_dialog.get(), &QDialog::reject);
    return true;
}

void QtPreferencesWindow::show() {
    // A failed load leaves the dialog null, so the next show tries again.
    if (!m_dialog) {
        QString error;
        if (!load(&error)) {
            writeConsoleLine("Cannot load the Preferences window: " + error.toStdString());
            return;
        }
    }
    const WarningSettings settings = WarningSettings::read(m_preferences);
    fill(settings);
    // Until the system answers, the list holds the stored action; the answer then lists only
    // the possible ones.
    offerActions(settings.criticalAction == CriticalAction::None ? std::vector<CriticalAction>{}
                                                                 : std::vector<CriticalAction>{settings.criticalAction},
                 settings.criticalAction);
    // Example: two quick openings make the counter 2, and the first opening's late answer carries
    // 1 and is dropped; the QPointer drops an answer that arrives after the dialog is gone.
    const int opening = ++m_opening;
    QPointer<QDialog> dialog = m_dialog.get();
    m_actions.possibleActions([this, opening, dialog](std::vector<CriticalAction> possible) {
        if (!dialog || opening != m_opening)
            return;
        // The current choice is kept across the rebuild; if it is not among the possible actions,
        // offerActions falls back to "Do nothing".
        const QVariant current = m_widgets->criticalAction->currentData();
        offerActions(possible, criticalActionFromKey(current.toString().toStdString()).value_or(CriticalAction::None));
    });
    m_dialog->show();
    // Raising and activating bring a window that is already open to the front.
    m_dialog->raise();
    m_dialog->activateWindow();
    m_widgets->warningLevel->setFocus();
}

void QtPreferencesWindow::fill(const WarningSettings& settings) {
    // The warning first: the critical level it may push is set right after.
    m_widgets->warningLevel->setValue(settings.warningLevel);
    m_widgets->criticalLevel->setValue(settings.criticalLevel);
    // The warning is set again because setting the critical level may push it to critical + 1. If
    // the stored values break the order, e.g. warning 20 and critical 25, this leaves warning at
    // 20 and pushes critical down to 19.
    m_widgets->warningLevel->setValue(settings.warningLevel);
    m_widgets->chargeReminder->setChecked(settings.chargeReminder);
    m_widgets->chargeReminderLevel->setValue(settings.chargeReminderLevel);
    // Set directly because toggled fires only on a change, so an unchanged check would not update
    // it.
    m_widgets->chargeReminderLevel->setEnabled(settings.chargeReminder);
    m_widgets->peripheralWarnings->setChecked(settings.peripheralWarnings);
    m_widgets->sleepDrainWarning->setChecked(settings.sleepDrainWarning);
}

// Example: possible {Suspend, PowerOff} with Hibernate selected lists Do nothing, Suspend and
// Power off; findData then returns -1, so index 0 is chosen.
void QtPreferencesWindow::offerActions(const std::vector<CriticalAction>& possible, CriticalAction selected) {
    QComboBox& list = *m_widgets->criticalAction;
    list.clear();
    const auto add = [&list](CriticalAction action) {
        list.addItem(actionTitle(action), keyOf(action));
    };
    add(CriticalAction::None);
    // None is always listed first, so a None among the possible actions is skipped rather than
    // listed twice.
    for (const CriticalAction action : possible)
        if (action != CriticalAction::None)
            add(action);
    const int index = list.findData(keyOf(selected));
    list.setCurrentIndex(index < 0 ? 0 : index);
}

WarningSettings QtPreferencesWindow::shownSettings() const {
    WarningSettings settings;
    // Before the window is built, the stored settings are what it would show.
    if (!m_widgets)
        return WarningSettings::read(m_preferences);
    settings.warningLevel = m_widgets->warningLevel->value();
    settings.criticalLevel = m_widgets->criticalLevel->value();
    // A key that names no action reads as None.
    settings.criticalAction =
        criticalActionFromKey(m_widgets->criticalAction->currentData().toString().toStdString())
            .value_or(CriticalAction::None);
    settings.chargeReminder = m_widgets->chargeReminder->isChecked();
    settings.chargeReminderLevel = m_widgets->chargeReminderLevel->value();
    settings.peripheralWarnings = m_widgets->peripheralWarnings->isChecked();
    settings.sleepDrainWarning = m_widgets->sleepDrainWarning->isChecked();
    return settings;
}

void QtPreferencesWindow::accept() {
    const WarningSettings settings = shownSettings();
    settings.write(m_preferences);
    // Read back as every later start will: what is applied is what is stored.
    const WarningSettings stored = WarningSettings::read(m_preferences);
    // The dialog closes before the callback runs.
    m_dialog->accept();
    if (m_applied)
        m_applied(stored);
}

} // namespace voltaro
