/*
 * Accepts TCP connections and runs cpp-httplib's request handling on each one in its own thread,
 * with time limits kept here. Bind has to succeed before Serve, which then accepts until Stop is
 * called. A connection's thread waits for a request, starts its deadline and passes a buffered
 * stream to process_request, again and again until the client, an error, a timeout or Stop ends
 * it. The set of open descriptors, guarded by one lock, enforces the connection cap, lets Stop
 * wake blocked threads and shows it when the last one has finished.
 */
#include "tools/backend/HttpListener.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Milliseconds left until the deadline, for poll.
int Left(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The cap keeps the value within poll's int; a longer wait just takes several rounds in Wait.
    // With 90 seconds left, the first poll gets 60,000 ms and the next about 30,000.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

// True means that the next recv or send has something to report, which may be an error or a
// hang-up, since poll counts those as ready too. A signal or an early poll timeout only repeats
// the loop, and the fixed deadline keeps the repeats from extending the wait.
bool Wait(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = poll(&p, 1, Left(deadline));
        if (ready > 0) return true;
        if (ready == 0 && Clock::now() >= deadline) return false;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// "::ffff:1.2.3.4" as "1.2.3.4", so a dual-stack socket names IPv4 clients as they are.
void Address(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
    // Requiring a dot leaves alone an address that has this prefix but is not written in dotted
    // form.
    if (ip.rfind("::ffff:", 0) == 0 && ip.find('.') != std::string::npos) ip.erase(0, 7);
}

// One connection's bytes, buffered so that what a client sent ahead stays for its next
// request, with the deadline of the request in progress.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int fd, const ListenerLimits& limits) : _fd(fd), _limits(limits) {}

    // Waits for the first byte of the next request.
    bool WaitForRequest(double seconds)
    {
        // Bytes left from the previous read may already hold the next request, and poll would not
        // report them because they have left the socket.
        if (_at < _end) return true;
        return Wait(_fd, POLLIN, After(seconds));
    }
    void StartRequest()
    {
        // Set once per request and not renewed by arriving bytes, so a client sending one byte at
        // a time gains no extra time.
        _deadline = After(_limits.headerSeconds);
        _inBody = false;
        _matched = 0;
    }
    bool TimedOut() const { return _timedOut; }

    bool is_readable() const override { return _at < _end || Wait(_fd, POLLIN, _deadline); }
    bool is_writable() const override { return Wait(_fd, POLLOUT, After(_limits.writeSeconds)); }

    ssize_t read(char* ptr, size_t size) override
    {
        // Refilling only when the buffer is drained keeps unread bytes from being overwritten. End
        // of stream, a socket error and a timeout all give -1; TimedOut tells the last one apart.
        if (_at == _end && !Fill()) return -1;
        const std::size_t n = std::min(size, _end - _at);
        std::memcpy(ptr, _buffer + _at, n);
        _at += n;
        if (!_inBody) SeeHeaderBytes(ptr, n);
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        const auto deadline = After(_limits.writeSeconds);
        std::size_t sent = 0;
        while (sent < size) {
            if (!Wait(_fd, POLLOUT, deadline)) return -1;
            // send may take only part of the data, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a vanished client into an error here; otherwise SIGPIPE would by
            // default end the process.
            const ssize_t n = ::send(_fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return -1;
            }
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
    }
    socket_t socket() const override { return _fd; }

private:
    bool Fill()
    {
        for (;;) {
            if (!Wait(_fd, POLLIN, _deadline)) {
                _timedOut = true;
                return false;
            }
            const ssize_t n = ::recv(_fd, _buffer, sizeof _buffer, 0);
            if (n > 0) {
                _at = 0;
                _end = static_cast<std::size_t>(n);
                return true;
            }
            if (n == 0 || (errno != EINTR && errno != EAGAIN)) return false;
        }
    }
    // The blank line after the headers starts the body's own, longer deadline.
    void SeeHeaderBytes(const char* bytes, std::size_t n)
    {
        static constexpr char kEnd[] = "\r\n\r\n";
        for (std::size_t i = 0; i < n && !_inBody; ++i) {
            // The count carries over between reads, so the mark is found even when split. After a
            // mismatch only a carriage return can begin a new match: "\r\n\r\r" falls from 3 back
            // to 1, not to 0.
            _matched = bytes[i] == kEnd[_matched] ? _matched + 1 : (bytes[i] == '\r' ? 1 : 0);
            if (_matched == 4) {
                _inBody = true;
                _deadline = After(_limits.bodySeconds);
            }
        }
    }

    int _fd;
    // A reference into the listener, which therefore has to outlive the stream; Stop ensures this
    // by waiting for the connections.
    const ListenerLimits& _limits;
    char _buffer[16384];
    std::size_t _at = 0, _end = 0;
    Clock::time_point _deadline = After(0);
    bool _inBody = false;
    int _matched = 0;
    bool _timedOut = false;
};

constexpr const char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nRetry-After: 1\r\nConnection: close\r\n\r\n";

} // namespace

HttpListener::HttpListener(ListenerLimits limits) : _limits(limits)
{
    // The cast drops fractions, so 2.5 seconds becomes 2 here, while Connection waits the full
    // idleSeconds.
    keep_alive_timeout_sec_ = static_cast<time_t>(_limits.idleSeconds);
    keep_alive_max_count_ = 100000;
}

HttpListener::~HttpListener()
{
    Stop();
    if (_listen >= 0) ::close(_listen);
}

int HttpListener::Bind(const std::string& host, int port, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The numeric flags make getaddrinfo refuse host names instead of looking them up.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0) {
        error = std::string("not a numeric address: ") + gai_strerror(code);
        return -1;
    }
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1024) == 0;
    freeaddrinfo(found);
    if (!bound) {
        error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // Asks the socket for its port, because with port 0 the system chose one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    std::string ip;
    int actual = -1;
    Address(address, ip, actual);
    _listen = fd;
    return actual;
}

bool HttpListener::Serve()
{
    if (_listen < 0) return false;
    while (!_stopping) {
        pollfd p{_listen, POLLIN, 0};
        // The 100 ms limit makes the loop look at _stopping regularly even if nothing wakes the
        // poll.
        if (poll(&p, 1, 100) <= 0) continue;
        const int fd = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::unique_lock lock(_lock);
        // The check and the insert share one lock with Stop, which sets _stopping before taking
        // it. So either Stop finds this descriptor in _open and shuts it down, or the flag is seen
        // here and the connection is refused.
        if (static_cast<int>(_open.size()) >= _limits.maxConnections || _stopping) {
            lock.unlock();
            // MSG_DONTWAIT keeps a refused client from stalling the accept loop, and the - 1
            // leaves out the string's terminating zero.
            [[maybe_unused]] const auto sent = ::send(fd, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        _open.insert(fd);
        lock.unlock();
        std::thread([this, fd] { Connection(fd); }).detach();
    }
    std::lock_guard guard(_lock);
    ::close(_listen);
    _listen = -1;
    return true;
}

void HttpListener::Connection(int fd)
{
    {
        DeadlineStream stream(fd, _limits);
        for (bool first = true; !_stopping; first = false) {
            if (!stream.WaitForRequest(first ? _limits.headerSeconds : _limits.idleSeconds)) break;
            stream.StartRequest();
            bool closed = false;
            const bool served = process_request(stream, _stopping.load(), closed, nullptr);
            if (!served || closed || stream.TimedOut()) break;
        }
    }
    // Closing and erasing under one lock matters because the system may reuse the number at once:
    // Stop cannot shut down a stranger's descriptor, and Serve cannot insert the reused number
    // before the old entry is gone.
    std::lock_guard guard(_lock);
    ::close(fd);
    _open.erase(fd);
    _closed.notify_all();
}

// Shutting the sockets down wakes threads blocked in poll, but each thread closes its own
// descriptor. Calling this from a request handler would wait forever, since that handler's
// connection stays in _open until it returns.
void HttpListener::Stop()
{
    _stopping = true;
    std::unique_lock lock(_lock);
    // Wakes the accept loop, which closes it.
    if (_listen >= 0) ::shutdown(_listen, SHUT_RDWR);
    for (const int fd : _open) ::shutdown(fd, SHUT_RDWR);
    _closed.wait(lock, [this] { return _open.empty(); });
}

int HttpListener::OpenConnections()
{
    std::lock_guard guard(_lock);
    return static_cast<int>(_open.size());
}

} // namespace backend
