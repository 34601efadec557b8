#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

// What the HTTP module (voltaro_http, loaded at run time) and the program that loads it
// agree on. Both are built from this tree by the same compiler, so C++ types may cross.
namespace voltaro {

// Limits of one load; a server can make it neither longer, larger nor go elsewhere.
struct HttpLimits {
    // For the whole load: name lookup, connecting, redirects and the body.
    std::chrono::milliseconds timeLimit{15000};
    // The transfer is cut off as soon as the body grows past this.
    std::size_t maximumBodyBytes = 1024 * 1024;
    // Redirects followed, each only to an http or https address.
    long maximumRedirects = 3;
};

// Why a load gave nothing.
enum class HttpFailure {
    None,
    ModuleMissing,    // the HTTP module was not found or is not ours
    Busy,             // another load is still running
    Unreachable,      // no such host, or no connection
    TimedOut,         // the time limit passed
    TooLarge,         // the body is longer than the limit
    SchemeRefused,    // an address, or a redirect, that is not http or https
    TooManyRedirects, // more redirects than the limit
    ErrorStatus,      // the final answer's status is not 2xx
    Cancelled,        // the program stopped waiting (it is quitting)
    NotADictionary,   // not a property list, or its root is not a dictionary
    Other,
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::Other;
    // The body of a successful load; empty after a failure.
    std::string body;
};

// The module's one entry point: a blocking GET of `url` within `limits`. It returns soon
// (about a second at most) after `cancelled` becomes true.
using HttpFetchFunction = void(const char* url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
                               HttpResponse& response);
inline constexpr char kHttpFetchSymbol[] = "voltaroHttpFetch";

} // namespace voltaro
