/*
 * Exercises QtSingleInstance, which claims a lock in the first usable folder of a list. The winner
 * becomes Primary and has a socket, voltaro.socket, beside the lock. A later claim that finds it
 * becomes Secondary and makes the first emit activationRequested. A claim with no usable folder
 * becomes Unavailable, with a reason naming each refused folder. Second launches run in forked
 * children, so the lock is contended across processes, and the folder checks plant links, foreign
 * owners and loose modes, then verify that nothing outside the folder changed.
 */
#include "desktop/QtSingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace voltaro {
namespace {

// Owner given to a planted folder in the "another user" case. chown to it needs root, which is why
// a plant may fail.
constexpr uid_t kOtherUser = 65534;

// A second launch from another process, as a real one would be: true when it found the
// first run and went away.
bool secondLaunchDefers(const QStringList& folders) {
    // A forked child is a separate process, so its claim contends the way a real second launch
    // does, not from inside this one.
    const pid_t child = ::fork();
    if (child == 0) {
        // In the child, exit code 0 means Secondary. _exit skips the atexit handlers and static
        // destructors copied from the parent.
        QtSingleInstance second(folders);
        ::_exit(second.claim() == QtSingleInstance::Role::Secondary ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t modeOf(const QString& path) {
    struct stat status;
    // lstat reports a link itself rather than its target, so planted links are seen. A missing
    // path gives 0, which matches no file-type test.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

bool makeFolder(const QString& path, mode_t mode) {
    // mkdir uses 0700 and chmod then sets the asked mode, since the umask could otherwise strip
    // bits such as the world-writable ones.
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool makeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The folder's names, hidden ones included.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(QtSingleInstanceTest, SecondClaimAsksTheFirstToShowItself) {
    QTemporaryDir runtime;
    // However deep the folder, the socket's address stays short: it goes through the open folder.
    const QString deep = runtime.path() + QStringLiteral("/") + QString(120, QLatin1Char('d'));
    for (const QString& folder : {runtime.path(), deep}) {
        SCOPED_TRACE(folder.toStdString());
        QtSingleInstance first({folder});
        ASSERT_EQ(first.claim(), QtSingleInstance::Role::Primary);
        int activations = 0;
        QObject::connect(&first, &QtSingleInstance::activationRequested, [&] { ++activations; });
        EXPECT_TRUE(secondLaunchDefers({folder}));
        // The request arrives through the event loop, so events are pumped until it has been
        // counted once.
        EXPECT_TRUE(processEventsUntil([&] { return activations == 1; }));
    }
}

TEST(QtSingleInstanceTest, ALockLeftByAKilledRunDoesNotBlock) {
    QTemporaryDir runtime;
    const pid_t child = ::fork();
    if (child == 0) {
        QtSingleInstance crashed({runtime.path()});
        crashed.claim();
        ::kill(::getpid(), SIGKILL); // no clean-up: lock file and socket file stay behind
    }
    ::waitpid(child, nullptr, 0);
    // The stale lock file is still there, so the next claim must tell a dead holder from a live
    // one rather than go by the file's presence.
    ASSERT_TRUE(QFile::exists(runtime.path() + QStringLiteral("/voltaro.lock")));
    QtSingleInstance next({runtime.path()});
    EXPECT_EQ(next.claim(), QtSingleInstance::Role::Primary);
}

// What another user (or a mistake) may leave where the lock folder should be. Nothing outside
// the folder may be created, changed or removed through it, and a folder that others could
// write to is never used at all, so nobody can hold the lock to keep Voltaro from starting.
TEST(QtSingleInstanceTest, TrustsOnlyAPrivateFolderOfItsOwnAndFollowsNoLinks) {
    struct Case {
        const char* name;
        // Plants the case at `folder`; `outside` is a private folder of ours holding "victim".
        // False when this machine cannot set it up (not root).
        std::function<bool(const QString& folder, const QString& outside)> plant;
        QtSingleInstance::Role role;
        const char* reason; // part of unavailableReason(), when Unavailable
    };
    // Each case plants one thing where the lock folder goes. Only a missing folder, and a link in
    // the socket's place, may still yield Primary.
    const Case cases[] = {
        {"missing: made private", [](const QString&, const QString&) { return true; },
         QtSingleInstance::Role::Primary, ""},
        {"owned by another user",
         [](const QString& folder, const QString&) {
             return makeFolder(folder, 0700) &&
                    ::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser) == 0;
         },
         QtSingleInstance::Role::Unavailable, "belongs to another user (uid 65534)"},
        {"open to everybody", [](const QString& folder, const QString&) { return makeFolder(folder, 0777); },
         QtSingleInstance::Role::Unavailable, "is open to other users (mode 0777)"},
        {"readable by its group",
         [](const QString& folder, const QString&) { return makeFolder(folder, 0750); },
         QtSingleInstance::Role::Unavailable, "is open to other users (mode 0750)"},
        {"a symbolic link to a private folder",
         [](const QString& folder, const QString& outside) { return makeLink(outside, folder); },
         QtSingleInstance::Role::Unavailable, "is a symbolic link"},
        {"a file",
         [](const QString& folder, const QString&) {
             QFile file(folder);
             return file.open(QIODevice::WriteOnly);
         },
         QtSingleInstance::Role::Unavailable, "is not a folder"},
        {"a symbolic link as the lock file",
         [](const QString& folder, const QString& outside) {
             return makeFolder(folder, 0700) &&
                    makeLink(outside + QStringLiteral("/planted"), folder + QStringLiteral("/voltaro.lock"));
         },
         QtSingleInstance::Role::Unavailable, "holds a symbolic link as voltaro.lock"},
        {"a symbolic link to a file as the lock file",
         [](const QString& folder, const QString& outside) {
             return makeFolder(folder, 0700) &&
                    makeLink(outside + QStringLiteral("/victim"), folder + QStringLiteral("/voltaro.lock"));
         },
         QtSingleInstance::Role::Unavailable, "holds a symbolic link as voltaro.lock"},
        {"a symbolic link as the socket: replaced, its target left alone",
         [](const QString& folder, const QString& outside) {
             return makeFolder(folder, 0700) &&
                    makeLink(outside + QStringLiteral("/victim"), folder + QStringLiteral("/voltaro.socket"));
         },
         QtSingleInstance::Role::Primary, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir base;
        const QString folder = base.path() + QStringLiteral("/lock");
        const QString outside = base.path() + QStringLiteral("/outside");
        const QString victim = outside + QStringLiteral("/victim");
        // Each case starts in a fresh base with a private outside folder holding one file, victim,
        // with known contents and mode 0644, so any change made through a link would show.
        ASSERT_TRUE(makeFolder(outside, 0700));
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
        // A plant may fail only when not running as root. As root, every case must be set up.
        if (!c.plant(folder, outside)) {
            ASSERT_NE(::geteuid(), 0u) << "could not set the case up";
            std::cout << "[ SKIPPED  ] " << c.name << ": needs root\n";
            continue;
        }

        QtSingleInstance instance({folder});
        const QtSingleInstance::Role role = instance.claim();
        EXPECT_EQ(role, c.role);
        // Reasons are matched as substrings, and the empty reason of a Primary case matches any
        // text.
        EXPECT_TRUE(instance.unavailableReason().contains(QString::fromUtf8(c.reason)))
            << instance.unavailableReason().toStdString();
        if (role == QtSingleInstance::Role::Primary) {
            // Whether found or made, a Primary folder ends with mode 0700 and a socket in it, and
            // a second launch through it defers.
            EXPECT_EQ(modeOf(folder) & 07777, 0700u);
            EXPECT_TRUE(S_ISSOCK(modeOf(folder + QStringLiteral("/voltaro.socket"))));
            EXPECT_TRUE(secondLaunchDefers({folder}));
        } else if (S_ISDIR(modeOf(folder)) && !S_ISLNK(modeOf(folder))) {
            // Refused before anything was made in it (links planted in it stay as they were).
            for (const QString& entry : entriesOf(folder))
                EXPECT_TRUE(S_ISLNK(modeOf(folder + QLatin1Char('/') + entry))) << entry.toStdString();
        }
        // Checked in every case: outside still holds only victim, with its mode and "keep"
        // contents unchanged.
        EXPECT_EQ(entriesOf(outside), QStringList{QStringLiteral("victim")});
        EXPECT_EQ(modeOf(victim) & 07777, 0644u);
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "keep");
    }
}

TEST(QtSingleInstanceTest, ARefusedFolderHandsTheLockToTheNextOne) {
    QTemporaryDir base;
    const QString open = base.path() + QStringLiteral("/open");
    const QString safe = base.path() + QStringLiteral("/safe");
    // open is world-writable and so refused. The claim moves on to safe, which does not exist yet
    // and is made.
    ASSERT_TRUE(makeFolder(open, 0777));
    QtSingleInstance first({open, safe});
    EXPECT_EQ(first.claim(), QtSingleInstance::Role::Primary);
    EXPECT_TRUE(QFile::exists(safe + QStringLiteral("/voltaro.lock")));
    EXPECT_TRUE(entriesOf(open).isEmpty());
    // The second launch gets the same list, skips open the same way and finds the first through
    // safe.
    EXPECT_TRUE(secondLaunchDefers({open, safe}));
}

TEST(QtSingleInstanceTest, NoUsableFolderIsReportedWithEveryReason) {
    QTemporaryDir base;
    const QString open = base.path() + QStringLiteral("/open");
    ASSERT_TRUE(makeFolder(open, 0777));
    // A path under /proc cannot be created, so each of the two folders fails for its own reason
    // and both reasons must be reported.
    QtSingleInstance nowhere({QStringLiteral("/proc/voltaro-cannot-be-here"), open});
    EXPECT_EQ(nowhere.claim(), QtSingleInstance::Role::Unavailable);
    const std::string reason = nowhere.unavailableReason().toStdString();
    EXPECT_NE(reason.find("/proc/voltaro-cannot-be-here cannot be created"), std::string::npos) << reason;
    EXPECT_NE(reason.find(open.toStdString() + " is open to other users (mode 0777)"), std::string::npos)
        << reason;
}

TEST(QtSingleInstanceTest, DefaultFoldersAreTheRuntimeFolderThenOneInTheTemporaryFolder) {
    // Both the value and whether it was set are saved, so the end of the test can restore the
    // variable as it was.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    // The fallback is named after the effective user id, so users sharing the temporary folder get
    // separate lock folders.
    const QString fallback = QDir::tempPath() + QStringLiteral("/voltaro-") + QString::number(::geteuid());

    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(QtSingleInstance::defaultFolders(), (QStringList{QStringLiteral("/run/user/1000"), fallback}));
    // An empty value counts as unset: only the fallback is returned.
    qputenv("XDG_RUNTIME_DIR", "");
    EXPECT_EQ(QtSingleInstance::defaultFolders(), QStringList{fallback});
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QtSingleInstance::defaultFolders(), QStringList{fallback});

    // Restored only when it was set. Otherwise it stays unset from the qunsetenv above.
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
} // namespace voltaro
