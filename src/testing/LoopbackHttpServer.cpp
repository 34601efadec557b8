/*
 * Runs a scripted HTTP server on one background thread. The constructor binds a listening socket
 * on the loopback address at a port the kernel picks. serve() then accepts connections one by one
 * and hands each to answer(), which reads the request head, records its path and writes the
 * matching reply or a 404. A pipe is the stop signal: closing its write end wakes both serve()'s
 * poll and any stall, so the thread can be joined. The recorded paths are the only state shared
 * across threads and are guarded by the mutex.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace voltaro {

HttpReply okReply(std::string body) {
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n", std::move(body)};
}

// The reason phrase is also the plain-text body, so statusReply(404, "Not Found") answers with the
// body "Not Found".
HttpReply statusReply(int status, std::string reason) {
    return {"HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/plain\r\n", reason};
}

// The body is empty; with declareLength left true the client is told Content-Length: 0.
HttpReply redirectReply(std::string location) {
    return {"HTTP/1.1 302 Found\r\nLocation: " + location + "\r\n", {}};
}

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, HttpReply> replies)
    : m_replies(std::move(replies)) {
    // A proxy named in the environment must not stand between the tests and this server.
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start the loopback HTTP server");
    // sin_port is in network byte order, hence ntohs.
    m_port = ntohs(address.sin_port);
    // The thread starts only after every descriptor it polls is open.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    ::close(m_stopPipe[1]);
    // Closing the write end first is what wakes the thread; the read end and listener stay open
    // until the join, since serve() may still be polling them.
    m_thread.join();
    ::close(m_stopPipe[0]);
    ::close(m_listener);
}

std::string LoopbackHttpServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<std::string> LoopbackHttpServer::requestedPaths() const {
    std::lock_guard lock(m_mutex);
    return m_requestedPaths;
}

bool LoopbackHttpServer::stallUntilHangUp(int connection, std::chrono::milliseconds duration) const {
    pollfd descriptors[] = {{m_stopPipe[0], POLLIN, 0}, {connection, POLLRDHUP, 0}};
    // poll returns 0 only on timeout, so a stop signal, a client hang-up (POLLRDHUP) or a poll
    // error all return true.
    return ::poll(descriptors, 2, static_cast<int>(duration.count())) != 0;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd descriptors[] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        // Any event on the stop pipe, including the hang-up from its closed write end, ends the
        // thread; only a readable listener leads on to accept.
        if (::poll(descriptors, 2, -1) < 0 || descriptors[1].revents != 0)
            return;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Connections are answered strictly one after another, so a stalled reply holds up every
        // later client.
        answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::answer(int connection) {
    // The request head, up to the empty line; a client that sends nothing for 5 s is dropped.
    std::string request;
    char buffer[4096];
    // Reading stops at the empty line ending the head or past 64 KiB; a request body is never
    // read.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 5000) <= 0)
            return;
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(received));
    }
    // In "GET /feed.xml HTTP/1.1" the path lies between the first two spaces: pathStart is 4 and
    // the path is "/feed.xml".
    const std::size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
        std::lock_guard lock(m_mutex);
        m_requestedPaths.push_back(path);
    }
    const auto found = m_replies.find(path);
    const HttpReply reply = found != m_replies.end() ? found->second : statusReply(404, "Not Found");
    // A stalled reply is dropped entirely if the client hangs up or the server stops during the
    // wait.
    if (reply.stall.count() > 0 && stallUntilHangUp(connection, reply.stall))
        return;
    std::string message = reply.head;
    if (reply.declareLength)
        message += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    // Every reply closes the connection, matching serve() closing it after answer() returns.
    message += "Connection: close\r\n\r\n";
    message += reply.body;
    // The client may hang up early (a body past its limit): MSG_NOSIGNAL keeps SIGPIPE away.
    for (std::size_t sent = 0; sent < message.size();) {
        const ssize_t written =
            ::send(connection, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        // On an error or a zero return, the rest of the reply is abandoned.
        if (written <= 0)
            return;
        sent += static_cast<std::size_t>(written);
    }
}

} // namespace voltaro
