/*
 * A signal handler writes the signal number as one byte into a socketpair; a QSocketNotifier on
 * the other end, in the event loop, reads every waiting byte and emits quitRequested with the
 * last. The sockets are process-wide globals, so only the first instance installs anything, and
 * its destructor restores default handling before closing them.
 */
#include "QtQuitSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace voltaro {

namespace {

int g_signalSockets[2] = {-1, -1};
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onQuitSignal(int signalNumber) {
    // write() may change errno under the interrupted code, so it is saved and restored.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The socket is non-blocking: with its buffer full, the write fails and the byte is dropped
    // instead of blocking inside the handler.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

QtQuitSignals::QtQuitSignals() {
    if (g_signalSockets[0] >= 0)
        return; // one instance per process
    // On failure no notifier exists, no handler is installed and isInstalled() is false.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_signalSockets[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QtQuitSignals::drain);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls the signal interrupted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kQuitSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

QtQuitSignals::~QtQuitSignals() {
    if (!m_notifier)
        return;
    // Handlers go back to default before the sockets close, so a late signal ends the process
    // instead of writing to a closed descriptor.
    for (const int signalNumber : kQuitSignals)
        ::signal(signalNumber, SIG_DFL);
    m_notifier.reset();
    ::close(g_signalSockets[0]);
    ::close(g_signalSockets[1]);
    g_signalSockets[0] = g_signalSockets[1] = -1;
}

void QtQuitSignals::drain() {
    unsigned char byte = 0;
    int last = 0;
    // Reads until the non-blocking socket is empty: SIGINT then SIGTERM give one signal, with
    // SIGTERM's number.
    while (::read(g_signalSockets[1], &byte, 1) == 1)
        last = byte;
    // No signal number is 0, so 0 means nothing was read.
    if (last != 0)
        emit quitRequested(last);
}

} // namespace voltaro
