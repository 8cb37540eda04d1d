#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class HttpState { Pending, Succeeded, Failed };

// Why a request failed; None while pending or after success.
enum class HttpFailure {
    None,
    Offline, // no backend address is configured
    Refused, // not an http/https address, or a malformed header
    Timeout,
    TooLarge, // the body grew past the client's limit
    Network,  // connection, TLS or transfer error
    Http,     // the peer answered with a status of 400 or more
    Aborted,  // the client shut down first
};

// One transfer's outcome. The client fills it in from Poll(); routines wait on IsDone().
class HttpRequest {
public:
    explicit HttpRequest(std::string path) : _path(std::move(path)) {}

    HttpState State() const { return _state; }
    bool IsDone() const { return _state != HttpState::Pending; }
    bool Succeeded() const { return _state == HttpState::Succeeded; }
    HttpFailure Failure() const { return _failure; }
    // 0 when no reply arrived.
    long StatusCode() const { return _statusCode; }
    // The reply body; kept for HTTP errors too, since servers explain themselves there.
    const std::string& Text() const { return _body; }
    std::span<const unsigned char> Bytes() const { return {reinterpret_cast<const unsigned char*>(_body.data()), _body.size()}; }
    const std::string& Error() const { return _error; }
    // The address's path, the only part of a request that is logged.
    const std::string& Path() const { return _path; }

private:
    friend class HttpClient;

    void Succeed(long statusCode, std::string body)
    {
        _state = HttpState::Succeeded;
        _statusCode = statusCode;
        _body = std::move(body);
    }
    void Fail(HttpFailure failure, std::string error, long statusCode = 0, std::string body = {})
    {
        _state = HttpState::Failed;
        _failure = failure;
        _error = std::move(error);
        _statusCode = statusCode;
        _body = std::move(body);
    }

    std::string _path;
    HttpState _state = HttpState::Pending;
    HttpFailure _failure = HttpFailure::None;
    long _statusCode = 0;
    std::string _body;
    std::string _error;
};

} // namespace engine
