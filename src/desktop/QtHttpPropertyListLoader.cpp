#include "QtHttpPropertyListLoader.h"

#include "system/FileDescriptor.h"
#include "system/ModuleLookup.h"
#include "plist/PlistReader.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace voltaro {

namespace {

// How long past the time limit the wait goes on before the transfer is given up on (the
// module keeps the limit itself; this only guards against a transfer that does not end).
constexpr std::chrono::milliseconds kGrace{2000};

// The module's entry point from the first of `paths` that holds it (it stays loaded for the
// rest of the run: a transfer given up on may still be running its code).
HttpFetchFunction* loadModule(const std::vector<std::string>& paths) {
    return reinterpret_cast<HttpFetchFunction*>(loadModuleSymbol(paths, kHttpFetchSymbol));
}

} // namespace

// One transfer, shared by the waiting thread and the transfer's own thread, so that either
// may be the last to let go of it.
struct QtHttpPropertyListLoader::Transfer {
    Transfer() : wakeDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    // Written by the transfer's thread before `finished` is set: the module's entry point
    // (none when there is no module) and the response.
    HttpFetchFunction* fetch = nullptr;
    HttpResponse response;
    // Readable once the transfer has finished.
    FileDescriptor wakeDescriptor;
};

QtHttpPropertyListLoader::QtHttpPropertyListLoader(ConsoleLog& console, HttpLimits limits,
                                               std::vector<std::string> modulePaths)
    : m_console(console), m_limits(limits), m_modulePaths(std::move(modulePaths)) {}

QtHttpPropertyListLoader::~QtHttpPropertyListLoader() = default;

std::vector<std::string> QtHttpPropertyListLoader::defaultModulePaths() {
    return modulePaths(VOLTARO_HTTP_MODULE_NAME);
}

std::optional<PlistDictionary> QtHttpPropertyListLoader::fail(HttpFailure failure) {
    m_lastFailure = failure;
    return std::nullopt;
}

std::optional<PlistDictionary> QtHttpPropertyListLoader::dictionaryWithContentsOfURL(const ParsedURL& url) {
    if (m_transfer && !m_transfer->finished.load())
        return fail(HttpFailure::Busy);
    auto transfer = std::make_shared<Transfer>();
    if (!transfer->wakeDescriptor.isValid())
        return fail(HttpFailure::Other);
    m_transfer = transfer;

    // The first transfer also loads the module: libcurl and the libraries it needs take tens
    // of milliseconds to load, which would otherwise hold up this thread.
    std::thread worker(
        [transfer, fetch = m_fetch, paths = m_modulePaths, address = url.text(), limits = m_limits] {
            transfer->fetch = fetch ? fetch : loadModule(paths);
            if (transfer->fetch)
                transfer->fetch(address.c_str(), limits, transfer->cancelled, transfer->response);
            transfer->finished.store(true);
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(transfer->wakeDescriptor.get(), &one, sizeof one);
        });

    QEventLoop loop;
    QSocketNotifier finished(static_cast<qintptr>(transfer->wakeDescriptor.get()), QSocketNotifier::Read);
    QObject::connect(&finished, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(m_limits.timeLimit + kGrace);
    if (!transfer->finished.load())
        loop.exec();

    if (!transfer->finished.load()) {
        // The deadline passed, or the program is quitting (which ends every event loop):
        // stop waiting and let the transfer end on its own thread.
        transfer->cancelled.store(true);
        worker.detach();
        return fail(deadline.isActive() ? HttpFailure::Cancelled : HttpFailure::TimedOut);
    }
    worker.join();
    m_transfer.reset();
    if (!transfer->fetch) {
        m_console.log("Web update: the HTTP module is not in " + joinedPaths(m_modulePaths));
        return fail(HttpFailure::ModuleMissing);
    }
    m_fetch = transfer->fetch;
    if (transfer->response.failure != HttpFailure::None)
        return fail(transfer->response.failure);
    std::optional<PlistDictionary> document = dictionaryFromPropertyList(transfer->response.body);
    if (!document)
        return fail(HttpFailure::NotADictionary);
    m_lastFailure = HttpFailure::None;
    return document;
}

} // namespace voltaro
