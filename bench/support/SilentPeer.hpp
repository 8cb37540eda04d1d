#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace bench {

// A peer that never answers: the kernel completes connections into its backlog and the
// transfers stay pending for as long as the benchmark runs.
class SilentPeer {
public:
    SilentPeer()
    {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), length);
        listen(_socket, 128);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _address = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentPeer() { close(_socket); }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    const std::string& Address() const { return _address; }

private:
    int _socket = -1;
    std::string _address;
};

} // namespace bench
