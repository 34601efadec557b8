#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace voltaro {

// One scripted answer of the test server.
struct HttpReply {
    // Status line and headers, each ended by CRLF, without the empty line that ends them.
    std::string head;
    std::string body;
    // Nothing is sent until this has passed; a client that hangs up meanwhile gets nothing.
    std::chrono::milliseconds stall{0};
    // Whether a Content-Length header is added; without it the body ends when the
    // connection closes.
    bool declareLength = true;
};

HttpReply okReply(std::string body);
HttpReply statusReply(int status, std::string reason);
HttpReply redirectReply(std::string location);

// An HTTP server for tests on 127.0.0.1 at a free port, answering GET requests by path from
// a fixed table (404 for other paths), one connection at a time, each closed after its
// answer. It stops, and its thread ends, when it is destroyed.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::map<std::string, HttpReply> replies);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string origin() const;
    // The paths asked for so far, in order.
    std::vector<std::string> requestedPaths() const;

private:
    void serve();
    void answer(int connection);
    // Waits up to `duration`; true when the server stopped or the client hung up first.
    bool stallUntilHangUp(int connection, std::chrono::milliseconds duration) const;

    std::map<std::string, HttpReply> m_replies;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requestedPaths;
    std::thread m_thread;
};

} // namespace voltaro
