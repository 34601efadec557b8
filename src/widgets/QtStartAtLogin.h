#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace voltaro {

// The "Start at Login" menu items over the XDG autostart entry <applicationId>.desktop. The
// file is the only record of the choice: each item's check mark is read back from it every
// time its menu is about to show, and choosing the item writes or removes it. Only an entry
// Voltaro wrote itself is replaced or removed. A refusal or a failure is told in an alert,
// and the check mark then shows what the file says.
class QtStartAtLogin final : public QObject {
    Q_OBJECT

public:
    using Alert = std::function<void(const QString& title, const QString& message)>;

    QtStartAtLogin(QString autostartFolder, QString applicationId, QString programPath, Alert alert);

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or not absolute.
    static QString defaultAutostartFolder();

    // Whether the entry file starts Voltaro at login (whoever wrote it).
    bool isOn() const;
    // Writes our entry (creating the folder) or removes it.
    void setOn(bool on);
    // Makes `action` checkable, checks it as the file says whenever `menu` is about to show,
    // and turns the choice on or off when it is chosen.
    void attach(QAction* action, QMenu* menu);

private:
    // The file's bytes; none when there is no file, empty when it cannot be read.
    std::optional<std::string> entryContents() const;
    bool writeEntry(QString* error) const;

    QString m_folder;
    QString m_entryPath;
    std::string m_entryText;
    Alert m_alert;
};

} // namespace voltaro
