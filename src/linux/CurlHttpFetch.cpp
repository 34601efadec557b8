// The HTTP module: libcurl behind one function. It is a library of its own, loaded on the
// first update check, so that libcurl and its TLS libraries cost nothing before.
#include "CurlHttpFetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <type_traits>

namespace voltaro {

namespace {

// State both callbacks share through their context pointer: the body being filled, its byte limit,
// the cancel flag, and whether the limit cut the transfer.
struct Download {
    std::string& body;
    std::size_t limit;
    const std::atomic<bool>& cancelled;
    bool tooLarge = false;
};

std::size_t appendToBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& download = *static_cast<Download*>(context);
    const std::size_t length = size * count;
    // The room left is compared instead of size plus length, which cannot wrap; body.size() never
    // passes limit, since only chunks that fit are appended.
    if (length > download.limit - download.body.size()) {
        download.tooLarge = true;
        return 0; // anything but `length` ends the transfer
    }
    download.body.append(data, length);
    return length;
}

// libcurl calls this during the transfer; a nonzero return aborts it with
// CURLE_ABORTED_BY_CALLBACK, which failureOf maps to Cancelled.
int abortWhenCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Download*>(context)->cancelled.load() ? 1 : 0;
}

HttpFailure failureOf(CURLcode code, const Download& download) {
    switch (code) {
    case CURLE_OK:
        return HttpFailure::None;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    // When appendToBody returns 0 this is also a write error; tooLarge tells that case apart from
    // other write failures.
    case CURLE_WRITE_ERROR:
        return download.tooLarge ? HttpFailure::TooLarge : HttpFailure::Other;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpFailure::SchemeRefused;
    case CURLE_TOO_MANY_REDIRECTS:
        return HttpFailure::TooManyRedirects;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpFailure::Cancelled;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Unreachable;
    default:
        return HttpFailure::Other;
    }
}

void fetch(const char* url, const HttpLimits& limits, const std::atomic<bool>& cancelled,
           HttpResponse& response) {
    // call_once makes concurrent first fetches initialize libcurl exactly once per process.
    static std::once_flag initialized;
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // Reset first, so a failed handle creation leaves failure at Other and the body empty.
    response = HttpResponse{};
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return;
    Download download{response.body, limits.maximumBodyBytes, cancelled};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url);
    // Restricting protocols for the first address and for redirects turns any other scheme into
    // CURLE_UNSUPPORTED_PROTOCOL, which becomes SchemeRefused.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, limits.maximumRedirects);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeLimit.count()));
    // Signals belong to the program (it quits on some); time limits work without them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A declared length past the limit is refused before any of the body arrives; an
    // undeclared one is cut off in appendToBody.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maximumBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
    // The transfer callback holds the cancel check and runs only when progress is turned on.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &abortWhenCancelled);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &download);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Voltaro");

    // The status is checked only after the transfer succeeds: a 404 arrives with CURLE_OK and
    // becomes ErrorStatus here.
    response.failure = failureOf(curl_easy_perform(handle), download);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (response.failure == HttpFailure::None && (status < 200 || status > 299))
        response.failure = HttpFailure::ErrorStatus;
    // Swapping with an empty string frees the buffer as well, so a partial or error body is never
    // returned.
    if (response.failure != HttpFailure::None)
        std::string().swap(response.body);
}

} // namespace

} // namespace voltaro

// C linkage and default visibility let the loader find this by kHttpFetchSymbol, without name
// mangling.
extern "C" __attribute__((visibility("default"))) void voltaroHttpFetch(const char* url,
                                                                        const voltaro::HttpLimits& limits,
                                                                        const std::atomic<bool>& cancelled,
                                                                        voltaro::HttpResponse& response) {
    voltaro::fetch(url, limits, cancelled, response);
}

// Fails the build if the exported signature drifts from the one the loading program uses.
static_assert(std::is_same_v<decltype(voltaroHttpFetch), voltaro::HttpFetchFunction>);
