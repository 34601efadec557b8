#pragma once

#include "support/ConsoleLog.h"
#include "linux/CurlHttpFetch.h"
#include "webupdate/PropertyListLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace voltaro {

// Loads a property list over http or https with the HTTP module, within HttpLimits. The
// call returns after the load, as its callers expect, but the transfer runs on a thread of
// its own while this one waits in an event loop: windows keep painting and timers keep
// firing meanwhile. The module (and with it libcurl and its TLS libraries) is loaded on the
// first call, not before.
class QtHttpPropertyListLoader final : public PropertyListLoader {
public:
    // `modulePaths` are the places to look for the module, in order; `console` hears when
    // none of them holds it.
    explicit QtHttpPropertyListLoader(ConsoleLog& console, HttpLimits limits = {},
                                    std::vector<std::string> modulePaths = defaultModulePaths());
    ~QtHttpPropertyListLoader() override;

    // None also when a load is still running (a call from inside the wait): one transfer
    // at a time.
    std::optional<PlistDictionary> dictionaryWithContentsOfURL(const ParsedURL& url) override;

    // Why the last load gave nothing (HttpFailure::None after a success).
    HttpFailure lastFailure() const { return m_lastFailure; }

    // Where modulePaths (ModuleLookup.h) looks for the HTTP module.
    static std::vector<std::string> defaultModulePaths();

private:
    struct Transfer;

    std::optional<PlistDictionary> fail(HttpFailure failure);

    ConsoleLog& m_console;
    HttpLimits m_limits;
    std::vector<std::string> m_modulePaths;
    // The module's entry point, once a transfer has loaded it.
    HttpFetchFunction* m_fetch = nullptr;
    // The last transfer; a transfer given up on may still be ending on its thread.
    std::shared_ptr<Transfer> m_transfer;
    HttpFailure m_lastFailure = HttpFailure::None;
};

} // namespace voltaro
