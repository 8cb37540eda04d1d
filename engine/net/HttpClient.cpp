/*
 * Runs HTTP requests in the background of a frame loop on one curl multi handle. Start builds a
 * Transfer and hands it to curl, or files an early failure; either way the caller gets the request
 * back before any result. Poll then drives curl, and Finish reports each completed transfer to its
 * HttpRequest and destroys it. Nothing advances between calls to Poll, so it has to be called
 * regularly. Shutdown, which the destructor also calls, fails whatever is still waiting.
 */
#include "engine/net/HttpClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Not owned. The destructor clears it when the current client goes away.
HttpClient* g_current = nullptr;

void InitCurlOnce()
{
    // The static's initialiser runs once per process, on the first client, before any curl handle
    // is made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Only text is lowered, so prefix has to be given in lower case.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool IsHttpAddress(std::string_view url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Only the path reaches the log: hosts are harmless, queries may carry keys.
std::string PathOf(std::string_view url)
{
    const auto scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    // With "host/a/b?x=1" left after the scheme, the result is "/a/b".
    const auto slash = url.find('/');
    if (slash == std::string_view::npos) return "/";
    url.remove_prefix(slash);
    return std::string(url.substr(0, url.find_first_of("?#")));
}

// A line break in a header would let a value smuggle in headers of its own.
bool IsCleanHeader(const std::pair<std::string, std::string>& header)
{
    const auto& [name, value] = header;
    // Colons and semicolons are barred from names because Start uses them to mark where the name
    // ends.
    return !name.empty() && name.find_first_of(":;\r\n") == std::string::npos && value.find_first_of("\r\n") == std::string::npos;
}

std::string Escape(const std::string& text)
{
    // Since curl 7.82 the handle argument is unused; none is needed.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    // curl returns null when it fails, which becomes an empty string here.
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

std::string FormBody(const HttpFields& form)
{
    std::string body;
    for (const auto& [name, value] : form) {
        // Every pair adds at least '=', so a non-empty body means a pair came before. The fields a
        // = "1 2" and b = "x&y" give "a=1%202&b=x%26y".
        if (!body.empty()) body += '&';
        body += Escape(name) + '=' + Escape(value);
    }
    return body;
}

long Milliseconds(double seconds)
{
    // Adding a half rounds to the nearest millisecond: 0.0126 s gives 13.1, cut to 13.
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

} // namespace

// Everything curl points into while a request runs. It lives behind a unique_ptr and cannot be
// copied, so its address stays fixed even when the running list grows.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    std::string method;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr; // must outlive the transfer
    std::string postBody;
    std::string body;
    std::size_t maxBody = 0;
    // Tells an abort by WriteBody apart from other write errors, since curl reports both with the
    // same code.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

struct HttpClient::Impl {
    struct EarlyFailure {
        std::shared_ptr<HttpRequest> request;
        std::string method;
        HttpFailure failure;
        std::string error;
    };

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> running;
    // Refused before they reached curl; completed on the next Poll like any other result.
    std::vector<EarlyFailure> early;
};

std::size_t HttpClient::WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never exceeds the limit: with a limit of 100 and 90 held,
    // 10 more bytes fit and 11 abort. This also covers replies that do not announce their length.
    if (transfer.body.size() + bytes > transfer.maxBody) {
        transfer.tooLarge = true;
        return 0; // anything short of `bytes` aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

void HttpClient::FailEarlyRequests()
{
    // Taking the list out first means that a request refused while Fail runs lands in the emptied
    // list for a later pass, instead of growing the vector being walked.
    auto early = std::move(_impl->early);
    _impl->early.clear();
    for (auto& entry : early) {
        Log::Warning("http " + entry.method + " " + entry.request->Path() + " failed: " + entry.error);
        entry.request->Fail(entry.failure, std::move(entry.error));
    }
}

// Trailing slashes are cut because PostForm and PostBody join base and path with nothing between
// them; the path must bring its own leading slash.
HttpClient::HttpClient(std::string baseAddress, HttpLimits limits)
    : _baseAddress(std::move(baseAddress)), _limits(limits), _impl(std::make_unique<Impl>())
{
    while (!_baseAddress.empty() && _baseAddress.back() == '/') _baseAddress.pop_back();
    InitCurlOnce();
    _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    // Transfers must leave the multi handle before it is cleaned up.
    Shutdown();
    curl_multi_cleanup(_impl->multi);
    if (g_current == this) g_current = nullptr;
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string_view path, const HttpFields& form, const HttpFields& headers,
                                                  double timeoutSeconds)
{
    return Start("POST", _baseAddress + std::string(path), std::string(path), FormBody(form), headers, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpClient::PostBody(std::string_view path, std::string body, const HttpFields& headers,
                                                  double timeoutSeconds)
{
    return Start("POST", _baseAddress + std::string(path), std::string(path), std::move(body), headers, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string_view url, double timeoutSeconds)
{
    // Takes a whole address and ignores the base address. The missing body is what selects the GET
    // branch in Start.
    return Start("GET", std::string(url), PathOf(url), std::nullopt, {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::string_view method, std::string url, std::string path,
                                               std::optional<std::string> postBody, const HttpFields& headers,
                                               double timeoutSeconds)
{
    // method is just a label for the log; whether postBody has a value decides between POST and
    // GET, so an empty body is still posted.
    auto request = std::make_shared<HttpRequest>(std::move(path));
    // Failures found in Start wait in the early list until Poll or Shutdown, so the caller holds
    // the request before it fails.
    auto failLater = [&](HttpFailure failure, std::string error) {
        _impl->early.push_back({request, std::string(method), failure, std::move(error)});
        return request;
    };
    if (IsOffline()) return failLater(HttpFailure::Offline, "offline");
    if (!IsHttpAddress(url)) return failLater(HttpFailure::Refused, "only http and https addresses are allowed");
    if (!std::all_of(headers.begin(), headers.end(), IsCleanHeader)) return failLater(HttpFailure::Refused, "malformed header");

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->method = method;
    transfer->maxBody = _limits.maxBodyBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return failLater(HttpFailure::Network, "curl_easy_init failed");
    CURL* easy = transfer->easy;

    // Zero or a negative timeout selects the default.
    const double timeout = timeoutSeconds > 0 ? timeoutSeconds : _limits.defaultTimeoutSeconds;
    // curl copies string options such as this one and the user agent, so the locals may go out of
    // scope. The error buffer and post data are not copied and therefore live in the Transfer.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Poll find the Transfer again from curl's handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeout));
    // Connecting never gets longer than the whole request: a timeout of 5 with a connect limit of
    // 10 gives 5.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(std::min(timeout, _limits.connectTimeoutSeconds)));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops a reply early when its announced length is over the limit; WriteBody counts the bytes
    // that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    const std::string userAgent = "zolan/" + App::Version();
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());

    if (postBody) {
        transfer->postBody = std::move(*postBody);
        // An explicit size lets the body contain zero bytes, which would otherwise end it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        // Redirects stay off: custom headers carry tokens and would follow to any host.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Without this curl waits for "100 Continue" on larger forms.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // An https address must not be redirected down to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithNoCase(url, "https://") ? "https" : "http,https");
    }
    for (const auto& [name, value] : headers) {
        // "name:" would make curl drop the header; "name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl_slist_append copies the line, so the temporary may go.
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // The transfer joins the running list only once curl has accepted it. On failure the
    // unique_ptr frees the handle and headers on return.
    if (curl_multi_add_handle(_impl->multi, easy) != CURLM_OK)
        return failLater(HttpFailure::Network, "curl_multi_add_handle failed");
    _impl->running.push_back(std::move(transfer));
    return request;
}

void HttpClient::Poll()
{
    if (_impl->early.empty() && _impl->running.empty()) return;

    // Comes before the check on running, so early failures are delivered even when no transfer is
    // active.
    FailEarlyRequests();
    if (_impl->running.empty()) return;

    int stillRunning = 0;
    // Does what can be done without waiting and returns; timeouts are noticed here too.
    curl_multi_perform(_impl->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is passed by value because the message is no longer valid once Finish removes
        // the handle.
        Finish(*transfer, message->data.result);
    }
}

void HttpClient::Finish(Transfer& transfer, int curlCode)
{
    curl_multi_remove_handle(_impl->multi, transfer.easy);
    HttpRequest& request = *transfer.request;
    const std::string what = "http " + transfer.method + " " + request.Path();
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);

    const auto code = static_cast<CURLcode>(curlCode);
    // Only 2xx counts as success. A redirect answering a POST is not followed, so it ends as an
    // Http failure with its 3xx status.
    if (code == CURLE_OK && status >= 200 && status < 300) {
        Log::Info(what + " -> " + std::to_string(status));
        request.Succeed(status, std::move(transfer.body));
    } else if (code == CURLE_OK) {
        Log::Warning(what + " -> " + std::to_string(status));
        // The body goes along, so the caller can read the server's own error message.
        request.Fail(HttpFailure::Http, "HTTP " + std::to_string(status), status, std::move(transfer.body));
    } else {
        HttpFailure failure = HttpFailure::Network;
        // The buffer holds curl's detailed text when there is one; the generic text for the code
        // is the fallback.
        std::string error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) {
            failure = HttpFailure::Timeout;
        } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            failure = HttpFailure::TooLarge;
            error = "body larger than " + std::to_string(_limits.maxBodyBytes) + " bytes";
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
            failure = HttpFailure::Refused;
        }
        Log::Warning(what + " failed: " + error);
        // status can be non-zero here when the reply began before the transfer broke off.
        request.Fail(failure, std::move(error), status);
    }

    auto& running = _impl->running;
    // Searched only now because a request started during Succeed or Fail may have moved the list's
    // entries. The erase destroys transfer, so it must come last.
    running.erase(std::find_if(running.begin(), running.end(), [&](const auto& entry) { return entry.get() == &transfer; }));
}

void HttpClient::Shutdown()
{
    // Early failures keep their own reason; transfers still in progress are reported as Aborted.
    FailEarlyRequests();
    for (auto& transfer : _impl->running) {
        curl_multi_remove_handle(_impl->multi, transfer->easy);
        Log::Warning("http " + transfer->method + " " + transfer->request->Path() + " aborted");
        transfer->request->Fail(HttpFailure::Aborted, "aborted");
    }
    _impl->running.clear();
}

std::size_t HttpClient::PendingCount() const
{
    // Refused requests count until their failure has been delivered.
    return _impl->running.size() + _impl->early.size();
}

HttpClient& HttpClient::Current()
{
    if (g_current) return *g_current;
    // With no base address, a post to a path like "/login" has no http scheme and fails as
    // Refused, or as Offline when the app is offline.
    static HttpClient offline{""};
    return offline;
}

void HttpClient::SetCurrent(HttpClient* client)
{
    // The caller keeps ownership; null brings back the fallback client in Current.
    g_current = client;
}

} // namespace engine
