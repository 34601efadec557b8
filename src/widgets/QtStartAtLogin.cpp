/*
 * Keeps the XDG autostart entry file in step with a checkable "Start at Login" action. The
 * constructor fixes the entry's path and the text to write. isOn and setOn read the file each time
 * and leave the decision to autostartEntryState and autostartChange; setOn then writes, removes or
 * refuses, reporting any failure through the Alert callback. attach wires the action so its check
 * is refreshed before the menu shows and after each choice.
 */
#include "QtStartAtLogin.h"

#include "linux/XdgAutostartEntry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

namespace voltaro {

namespace {

QString alertTitle() {
    return QCoreApplication::translate("StartAtLogin", "Start at Login");
}

} // namespace

// The path and text are built once, so every write puts the same bytes.
QtStartAtLogin::QtStartAtLogin(QString autostartFolder, QString applicationId, QString programPath, Alert alert)
    : m_folder(std::move(autostartFolder)),
      m_entryPath(m_folder + QLatin1Char('/') + applicationId + QStringLiteral(".desktop")),
      m_entryText(autostartEntryText(programPath.toStdString(), applicationId.toStdString())),
      m_alert(std::move(alert)) {}

QString QtStartAtLogin::defaultAutostartFolder() {
    // XDG base directories: a relative $XDG_CONFIG_HOME is invalid and ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

std::optional<std::string> QtStartAtLogin::entryContents() const {
    // A missing file and an unreadable one are told apart: nullopt when there is no file, an empty
    // string when it cannot be opened.
    if (!QFileInfo::exists(m_entryPath))
        return std::nullopt;
    QFile file(m_entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

bool QtStartAtLogin::isOn() const {
    return autostartEntryState(entryContents()).isEnabled;
}

bool QtStartAtLogin::writeEntry(QString* error) const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_folder)) {
        //: Completes "its autostart entry ... could not be written (%2)". %1: the folder.
        *error = QCoreApplication::translate("StartAtLogin", "the folder %1 cannot be created").arg(m_folder);
        return false;
    }
    // A new file beside the old one, renamed over it: never half an entry.
    QSaveFile file(m_entryPath);
    // A short write or a failed commit leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(m_entryText.data(), static_cast<qint64>(m_entryText.size())) !=
            static_cast<qint64>(m_entryText.size()) ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void QtStartAtLogin::setOn(bool on) {
    QString error;
    // autostartChange picks the step from the file's current bytes and the wanted state; None does
    // nothing.
    switch (autostartChange(entryContents(), on)) {
    case AutostartChange::None:
        return;
    case AutostartChange::Write:
        if (!writeEntry(&error))
            m_alert(alertTitle(),
                    //: %1: the entry's file, %2: why it could not be written.
                    QCoreApplication::translate(
                        "StartAtLogin",
                        "Voltaro cannot start at login: its autostart entry %1 could not be written (%2).")
                        .arg(m_entryPath, error));
        return;
    case AutostartChange::Remove:
        // The QFile is declared in the condition so its error string is at hand for the message.
        if (QFile file(m_entryPath); !file.remove())
            m_alert(alertTitle(),
                    //: %1: the entry's file, %2: why it could not be removed.
                    QCoreApplication::translate(
                        "StartAtLogin",
                        "Voltaro still starts at login: its autostart entry %1 could not be removed (%2).")
                        .arg(m_entryPath, file.errorString()));
        return;
    case AutostartChange::RefuseForeign:
        m_alert(alertTitle(),
                //: %1: the entry's file.
                QCoreApplication::translate(
                    "StartAtLogin", "The autostart entry %1 was not written by Voltaro, so Voltaro leaves "
                                    "it as it is. Your desktop's startup settings can change or remove it.")
                    .arg(m_entryPath));
        return;
    }
}

void QtStartAtLogin::attach(QAction* action, QMenu* menu) {
    // A null action is ignored; with a null menu, the check is not refreshed before the menu
    // shows.
    if (action == nullptr)
        return;
    action->setCheckable(true);
    if (menu != nullptr)
        connect(menu, &QMenu::aboutToShow, action, [this, action] { action->setChecked(isOn()); });
    // Choosing the item has already flipped its check mark; the file then says what it shows.
    connect(action, &QAction::triggered, this, [this, action](bool checked) {
        setOn(checked);
        // Read back so that, after a refusal or a failure, the check shows what the file says
        // rather than the click.
        action->setChecked(isOn());
    });
}

} // namespace voltaro
