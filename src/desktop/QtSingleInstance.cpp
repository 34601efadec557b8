#include "QtSingleInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace voltaro {

namespace {

constexpr char kShowRequest[] = "show";
constexpr char kLockName[] = "voltaro.lock";
constexpr char kSocketName[] = "voltaro.socket";

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The socket's address, reached through the open folder rather than by its path: the folder
// checked is the folder used, whatever happens to the path meanwhile, and the address stays
// short however deep the folder lies.
sockaddr_un socketAddress(int folderFd) {
    sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(folderFd) + '/' + kSocketName;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// Sends the request to show the window; the running instance may be gone, which is fine.
void sendShowRequest(int folderFd) {
    const sockaddr_un address = socketAddress(folderFd);
    FileDescriptor socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.isValid())
        return;
    ::sendto(socket.get(), kShowRequest, sizeof kShowRequest - 1, MSG_NOSIGNAL,
             reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// Opens `folder` (creating it, private, when missing) and checks that no other user can
// change what is in it; an invalid descriptor with `problem` set otherwise.
FileDescriptor openPrivateFolder(const QString& folder, QString* problem) {
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *problem = QStringLiteral("cannot be created: ") + errnoText(errno);
        return {};
    }
    // O_NOFOLLOW: a symbolic link in the folder's place is refused, not followed.
    FileDescriptor fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (!fd.isValid()) {
        // Only to say why: a link is refused with ENOTDIR or ELOOP, depending on the kernel.
        const int error = errno;
        if (::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode))
            *problem = QStringLiteral("is a symbolic link");
        else if (error == ENOTDIR)
            *problem = QStringLiteral("is not a folder");
        else
            *problem = QStringLiteral("cannot be opened: ") + errnoText(error);
        return {};
    }
    if (::fstat(fd.get(), &status) != 0) {
        *problem = QStringLiteral("cannot be examined: ") + errnoText(errno);
        return {};
    }
    if (status.st_uid != ::geteuid()) {
        *problem = QStringLiteral("belongs to another user (uid %1)").arg(status.st_uid);
        return {};
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *problem = QStringLiteral("is open to other users (mode %1)")
                       .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return {};
    }
    return fd;
}

} // namespace

QtSingleInstance::QtSingleInstance(QStringList folders) : m_folders(std::move(folders)) {}

QtSingleInstance::~QtSingleInstance() = default;

QStringList QtSingleInstance::defaultFolders() {
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders << runtime;
    // Any user can make this name first; openPrivateFolder then refuses it.
    folders << QDir::tempPath() + QStringLiteral("/voltaro-") + QString::number(::geteuid());
    return folders;
}

QtSingleInstance::Role QtSingleInstance::claim() {
    QStringList problems;
    for (const QString& folder : m_folders) {
        Role role = Role::Unavailable;
        QString problem;
        if (claimIn(folder, &role, &problem)) {
            m_unavailableReason.clear();
            return role;
        }
        problems << folder + QLatin1Char(' ') + problem;
    }
    m_unavailableReason = problems.isEmpty() ? QStringLiteral("no folder to hold it") : problems.join(u"; ");
    return Role::Unavailable;
}

bool QtSingleInstance::claimIn(const QString& folder, Role* role, QString* problem) {
    const FileDescriptor folderFd = openPrivateFolder(folder, problem);
    if (!folderFd.isValid())
        return false;

    FileDescriptor lock(::openat(folderFd.get(), kLockName,
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!lock.isValid()) {
        *problem = errno == ELOOP ? QStringLiteral("holds a symbolic link as %1").arg(kLockName)
                                  : QStringLiteral("cannot open %1: %2").arg(kLockName, errnoText(errno));
        return false;
    }
    struct stat status;
    if (::fstat(lock.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *problem = QStringLiteral("holds something other than a file as %1").arg(kLockName);
        return false;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            *problem = QStringLiteral("cannot lock %1: %2").arg(kLockName, errnoText(errno));
            return false;
        }
        sendShowRequest(folderFd.get());
        *role = Role::Secondary;
        return true;
    }
    m_lockFd = std::move(lock);
    listen(folderFd.get());
    *role = Role::Primary;
    return true;
}

void QtSingleInstance::listen(int folderFd) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.isValid())
        return; // the lock still holds; only a second launch's request goes unheard
    // We hold the lock: whatever sits at the socket's name is left from a run that ended
    // without cleaning up. unlinkat removes a link itself, never what it points to.
    ::unlinkat(folderFd, kSocketName, 0);
    const sockaddr_un address = socketAddress(folderFd);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return;
    m_socketFd = std::move(socket);
    m_notifier = std::make_unique<QSocketNotifier>(m_socketFd.get(), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QtSingleInstance::readRequests);
}

void QtSingleInstance::readRequests() {
    // Several launches in a row send several requests; one window raise answers them all.
    bool show = false;
    char buffer[64];
    for (;;) {
        const ssize_t count = ::recv(m_socketFd.get(), buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break; // EAGAIN: all read
        if (std::size_t(count) == sizeof kShowRequest - 1 &&
            std::memcmp(buffer, kShowRequest, sizeof kShowRequest - 1) == 0)
            show = true;
    }
    if (show)
        emit activationRequested();
}

} // namespace voltaro
