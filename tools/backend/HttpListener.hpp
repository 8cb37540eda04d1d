#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace backend {

struct ListenerLimits {
    double headerSeconds = 10; // a request's first line and headers, from its first byte
    double bodySeconds = 60;   // its body, from the end of the headers
    double idleSeconds = 5;    // a kept-alive connection waiting for its next request
    double writeSeconds = 30;  // one answer on its way out
    int maxConnections = 512;  // beyond, new connections are told 503 and closed
};

// cpp-httplib's request handling over our own accept loop: a thread for every connection
// up to a cap (so a few slow clients never hold the others up), deadlines for a request's
// headers and body however slowly its bytes trickle in, and TCP_NODELAY, since an answer
// waiting for an acknowledgement costs a kept-alive client 40 ms a request.
class HttpListener : public httplib::Server {
public:
    explicit HttpListener(ListenerLimits limits);
    ~HttpListener() override;

    // host: a numeric IPv4 or IPv6 address; port 0 takes a free one. The port, or -1 with
    // the reason in `error`.
    int Bind(const std::string& host, int port, std::string& error);
    // Serves until Stop(). False when not bound.
    bool Serve();
    // Stops accepting, ends every connection and waits for their threads.
    void Stop();
    int OpenConnections();

private:
    void Connection(int fd);

    ListenerLimits _limits;
    int _listen = -1;
    std::atomic<bool> _stopping{false};
    std::mutex _lock;
    std::condition_variable _closed;
    std::set<int> _open;
};

} // namespace backend
