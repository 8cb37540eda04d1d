#pragma once

#include "engine/net/HttpRequest.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Ordered name/value pairs: form fields go out in this order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpLimits {
    double connectTimeoutSeconds = 10;
    // Used when a request names no time-out: nothing may hang for ever.
    double defaultTimeoutSeconds = 60;
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

// HTTP over libcurl's multi interface, driven by Poll() once a frame on the main thread.
// No worker threads: a request only moves forward inside Poll().
class HttpClient {
public:
    // An empty base address means offline: every request fails on the next Poll().
    explicit HttpClient(std::string baseAddress, HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST of a URL-encoded form to base address + path. A header with an empty value
    // is sent empty, not dropped. timeoutSeconds <= 0 takes the default time-out.
    std::shared_ptr<HttpRequest> PostForm(std::string_view path, const HttpFields& form, const HttpFields& headers,
                                          double timeoutSeconds = 0);
    // POST of bytes as they are (the caller names their type and encoding in the headers).
    std::shared_ptr<HttpRequest> PostBody(std::string_view path, std::string body, const HttpFields& headers,
                                          double timeoutSeconds = 0);
    // GET of a full http/https address (banners live on other hosts than the backend).
    std::shared_ptr<HttpRequest> Get(std::string_view url, double timeoutSeconds = 0);

    // Advances every transfer and completes the finished ones. Cheap when idle.
    void Poll();
    // Aborts every pending transfer; their requests fail with HttpFailure::Aborted.
    void Shutdown();

    bool IsOffline() const { return _baseAddress.empty(); }
    const std::string& BaseAddress() const { return _baseAddress; }
    std::size_t PendingCount() const;

    // The client the running game uses; an offline client until the app sets one.
    static HttpClient& Current();
    static void SetCurrent(HttpClient* client);

private:
    struct Transfer;
    struct Impl;

    std::shared_ptr<HttpRequest> Start(std::string_view method, std::string url, std::string path,
                                       std::optional<std::string> postBody, const HttpFields& headers, double timeoutSeconds);
    void FailEarlyRequests();
    void Finish(Transfer& transfer, int curlCode);
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* transfer);

    std::string _baseAddress;
    HttpLimits _limits;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
