#include "StatusCommand.h"

#include "QtStatusFollower.h"
#include "StandardError.h"
#include "support/Translation.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace voltaro {

namespace {

//: "voltaro status --follow" on standard error.
constexpr TranslatableText kNoSessionBus =
    VOLTARO_TRANSLATABLE("StatusLine", "voltaro status: no session bus to follow Voltaro on");

//: "voltaro status --follow" on standard error, when the session bus ends.
constexpr TranslatableText kBusLost = VOLTARO_TRANSLATABLE("StatusLine", "voltaro status: the session bus has gone");

} // namespace

int runStatusCommand(int argc, char* argv[]) {
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    const StatusOptionsResult parsed = parseStatusOptions(arguments);
    if (!parsed.options) {
        sayOnStandardError("voltaro status: " + parsed.error);
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(statusHelp().c_str(), stdout);
        return 0;
    }
    // A bar that closes its pipe ends the run through a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    int applicationArgc = 1;
    QCoreApplication application(applicationArgc, argv);
    // Where the preferences are: the warnings' levels of a reading straight from the kernel.
    QCoreApplication::setOrganizationName(QStringLiteral("Vesk"));
    QCoreApplication::setApplicationName(QStringLiteral("Voltaro"));

    const QDBusConnection bus = QDBusConnection::sessionBus();
    QtStatusFollower follower(bus, *parsed.options);
    if (!follower.start() || !parsed.options->follow)
        return 0;
    if (!bus.isConnected()) {
        sayOnStandardError(translatedText(kNoSessionBus));
        return 1;
    }
    QObject::connect(&follower, &QtStatusFollower::outputClosed, &application, [] { QCoreApplication::exit(0); });
    QObject::connect(&follower, &QtStatusFollower::busLost, &application, [] {
        sayOnStandardError(translatedText(kBusLost));
        QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}

} // namespace voltaro
