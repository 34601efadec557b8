#pragma once

#include "system/FileDescriptor.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <memory>

namespace voltaro {

// One Voltaro per user. The first run holds a lock in a private folder of the user and listens
// on a local datagram socket beside it; a later run finds the lock taken, sends the first one
// a request to bring its window forward, and leaves. The lock dies with its process, so a
// crashed run leaves nothing that blocks the next. Plain POSIX sockets: a networking library
// would cost an always-running monitor more memory than the rest of this class.
//
// Nothing in a folder is trusted until the folder itself is: it must be a real directory (not
// a symbolic link), owned by this user, and closed to everybody else (mode 0700). Otherwise
// another user could hold the lock to keep Voltaro from starting, or plant links that make it
// create or change files elsewhere. Files in it are opened without following links.
class QtSingleInstance final : public QObject {
    Q_OBJECT

public:
    // The folders to try, in order; the first one that is safe holds the lock. A missing
    // folder is created, private.
    explicit QtSingleInstance(QStringList folders = defaultFolders());
    ~QtSingleInstance() override;

    enum class Role { Primary, Secondary, Unavailable };
    // Takes the lock, or, when another run holds it, sends it the request to show itself.
    // Unavailable when no folder is safe: the caller runs without the one-instance guarantee.
    Role claim();

    // Why the last claim was Unavailable: each folder and what was wrong with it.
    QString unavailableReason() const { return m_unavailableReason; }

    // $XDG_RUNTIME_DIR when set, then voltaro-<uid> in $TMPDIR or /tmp (for sessions without a
    // runtime folder).
    static QStringList defaultFolders();

signals:
    void activationRequested();

private:
    // The claim in one folder; false with `problem` set when the folder cannot be trusted.
    bool claimIn(const QString& folder, Role* role, QString* problem);
    void listen(int folderFd);
    void readRequests();

    QStringList m_folders;
    QString m_unavailableReason;
    FileDescriptor m_lockFd;
    FileDescriptor m_socketFd;
    std::unique_ptr<QSocketNotifier> m_notifier; // before the socket it watches is closed
};

} // namespace voltaro
