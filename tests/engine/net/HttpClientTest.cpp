/*
 * Exercises the HTTP client over real loopback sockets, covering what goes out on the wire, how
 * replies and failures are reported, and which requests are refused. A call such as PostForm or
 * Get hands back a request in the Pending state, and polling the client moves it on to Succeeded
 * or Failed. LocalServer answers from its own thread and records requests under a mutex, while
 * RawPeer keeps the unparsed bytes of one request. Tests therefore poll until the request is done
 * and then look at both the request and the peer.
 */
#include "engine/net/HttpClient.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace engine;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// A real HTTP peer on 127.0.0.1, served from its own thread, that remembers the last request.
class LocalServer {
public:
    LocalServer()
    {
        // Each connection is closed after one reply, so no server worker sits waiting for a second
        // request on it.
        _server.set_keep_alive_max_count(1);
        _server.Post("/api/game/version/chek", [this](const httplib::Request& request, httplib::Response& reply) {
            Record(request);
            reply.set_content(R"({"state":1,"value":"ok"})", "application/json");
        });
        _server.Post("/api/fail", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 500;
            reply.set_content("server says no", "text/plain");
        });
        _server.Get("/banner.png",
                    [](const httplib::Request&, httplib::Response& reply) { reply.set_content(Bytes(300), "image/png"); });
        // set_content knows the size, so the reply announces its length up front and a client can
        // refuse it before the body arrives.
        _server.Get("/sized", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(Bytes(std::stoul(request.get_param_value("bytes"))), "application/octet-stream");
        });
        _server.Get("/chunked", [](const httplib::Request& request, httplib::Response& reply) {
            const auto total = std::stoul(request.get_param_value("bytes"));
            // Without a known length the body goes out in chunks. The provider is called again
            // with the offset reached so far until it calls done: 1024 bytes take four chunks of
            // 256.
            reply.set_chunked_content_provider("application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // Bytes starts from zero for each chunk, but its pattern repeats after 256, so the
                // joined chunks equal Bytes(total).
                const std::string chunk = Bytes(std::min<std::size_t>(256, total - offset));
                return sink.write(chunk.data(), chunk.size());
            });
        });
        _server.Get("/moved", [](const httplib::Request&, httplib::Response& reply) { reply.set_redirect("/banner.png"); });
        _server.Get("/moved-to-ftp",
                    [](const httplib::Request&, httplib::Response& reply) { reply.set_redirect("ftp://127.0.0.1/banner.png"); });
        // The redirect uses the library's default status, 302. Both a GET and a POST handler exist
        // for "/target", so a followed redirect would be recorded whichever method the client
        // chose.
        _server.Post("/moved-post", [](const httplib::Request&, httplib::Response& reply) { reply.set_redirect("/target"); });
        _server.Get("/target", [this](const httplib::Request& request, httplib::Response&) { Record(request); });
        _server.Post("/target", [this](const httplib::Request& request, httplib::Response&) { Record(request); });
        _server.Post("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            std::unique_lock lock(_mutex);
            // Waiting gives up the mutex, so other handlers and the getters can go on meanwhile.
            // The predicate covers a Release that came before the wait, and the ten seconds bound
            // a test that never releases.
            _released.wait_for(lock, 10s, [this] { return _release; });
            reply.set_content("late", "text/plain");
        });

        // The system picks a free port, so runs side by side do not collide. Binding happens
        // before the thread starts, which makes the port known to the constructor.
        _port = _server.bind_to_any_port("127.0.0.1");
        // Listening blocks until stop is called and so needs its own thread. The loop below waits
        // until the server runs, so that neither a request nor the destructor's stop can come too
        // early.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }

    ~LocalServer()
    {
        // The order matters: a "/slow" handler still waiting must be let go first, or the join
        // would last until its ten seconds are over.
        Release();
        _server.stop();
        _thread.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int Port() const { return _port; }

    // Lets the held-back replies of "/slow" go.
    void Release()
    {
        {
            // Setting the flag under the lock keeps a handler from testing it, missing the
            // notification and then going to sleep.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

    // The getters lock and return copies because the server thread may be recording another
    // request at the same time.
    int RequestCount()
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::string LastBody()
    {
        std::lock_guard lock(_mutex);
        return _lastBody;
    }
    httplib::Headers LastHeaders()
    {
        std::lock_guard lock(_mutex);
        return _lastHeaders;
    }

    static std::string Bytes(std::size_t count)
    {
        std::string bytes(count, '\0');
        // Bytes count from 0 to 255 and start over, so 300 of them hold one full round and 44
        // more. That includes zeros and values above 127, which text handling tends to spoil.
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i % 256);
        return bytes;
    }

private:
    // Runs on a server thread. Handlers that do not call it, such as "/fail" and the redirects,
    // leave the request count alone.
    void Record(const httplib::Request& request)
    {
        std::lock_guard lock(_mutex);
        ++_requests;
        _lastBody = request.body;
        _lastHeaders = request.headers;
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    // Guards the release flag and the recorded request below, and is the mutex that the condition
    // variable waits with.
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    int _requests = 0;
    std::string _lastBody;
    httplib::Headers _lastHeaders;
};

// Takes one request off a raw socket and keeps its bytes: cpp-httplib drops empty
// headers when it parses, so the wire itself has to be read.
class RawPeer {
public:
    RawPeer()
    {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the kernel for a free one, and getsockname reads back which one it
        // chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(_listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(_listener, 1);
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // The socket already listens at this point, so a client may connect before the thread
        // reaches accept.
        _thread = std::thread([this] { Serve(); });
    }
    ~RawPeer()
    {
        // Serve blocks in accept until someone connects, so a test that creates a peer has to send
        // it a request. The listener is closed after the join because the thread uses it until
        // then.
        _thread.join();
        close(_listener);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Valid once the client has its reply.
    const std::string& Received() const { return _received; }

private:
    void Serve()
    {
        const int connection = accept(_listener, nullptr, nullptr);
        char buffer[4096];
        // A request may arrive in several pieces, so the search for the blank line that ends the
        // headers runs over the bytes gathered so far. Body bytes after it may stay unread.
        while (_received.find("\r\n\r\n") == std::string::npos) {
            const auto got = recv(connection, buffer, sizeof buffer, 0);
            // Zero means the client closed the connection, a negative value that reading failed;
            // neither will bring more bytes.
            if (got <= 0) break;
            _received.append(buffer, static_cast<std::size_t>(got));
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a send to a client that has gone into an error return, where SIGPIPE
        // would end the test process.
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    // Needs no lock: Serve appends to it before it sends the reply and leaves it alone afterwards.
    std::string _received;
};

// The limit makes a request that never finishes show up as a failed state check instead of a
// hanging run. It lies above the longest timeout set in these tests, ten seconds.
void PollUntilDone(HttpClient& client, const HttpRequest& request)
{
    const auto giveUp = SteadyClock::now() + 20s;
    while (!request.IsDone() && SteadyClock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
}

std::string HeaderOf(const httplib::Headers& headers, const std::string& name)
{
    const auto found = headers.find(name);
    // The marker tells an absent header from one that is present but empty.
    return found == headers.end() ? "<missing>" : found->second;
}

TEST(HttpClient, PostSendsTheFormInOrderWithItsHeadersAndLogsOnlyThePath)
{
    LocalServer server;
    // The base ends in a slash and the path starts with one; the route matches only if they are
    // joined with a single slash.
    HttpClient client(server.Address() + "/");
    Log::Capture log;

    const auto request =
        client.PostForm("/api/game/version/chek", {{"Version", "1.0.0"}, {"email", "a b&c=d/\xD8\xB3"}, {"empety", ""}},
                        {{"authorizationgame", "eyJhbGc.payload.signature"}, {"authorizationuser", ""}}, 5);
    // Nothing is decided inside the call itself; the state can change once the client is polled.
    EXPECT_EQ(request->State(), HttpState::Pending);
    PollUntilDone(client, *request);

    ASSERT_EQ(request->State(), HttpState::Succeeded) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), R"({"state":1,"value":"ok"})");
    // A space becomes %20 rather than a plus, the separators & and = inside a value are escaped,
    // and a two-byte UTF-8 letter becomes two escapes. The empty value keeps its key and equals
    // sign.
    EXPECT_EQ(server.LastBody(), "Version=1.0.0&email=a%20b%26c%3Dd%2F%D8%B3&empety=");
    const auto headers = server.LastHeaders();
    EXPECT_EQ(HeaderOf(headers, "authorizationgame"), "eyJhbGc.payload.signature");
    EXPECT_EQ(HeaderOf(headers, "Content-Type"), "application/x-www-form-urlencoded");

    EXPECT_TRUE(log.Contains("/api/game/version/chek"));
    // Neither the token from the headers nor a value from the form may reach the log, whatever
    // line it would be in.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("eyJhbGc"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("1.0.0"), std::string::npos) << line.text;
    }
}

TEST(HttpClient, PostBodySendsTheBytesAsTheyAreWithTheCallersType)
{
    LocalServer server;
    HttpClient client(server.Address());
    const std::string bytes = LocalServer::Bytes(1000); // zeros and every byte value

    // The bytes at 0, 256, 512 and 768 are zero, so a body handled as a C string would arrive cut
    // short.
    const auto request = client.PostBody("/target", bytes, {{"Content-Type", "application/octet-stream"}}, 5);
    PollUntilDone(client, *request);

    ASSERT_EQ(request->State(), HttpState::Succeeded) << request->Error();
    EXPECT_EQ(server.LastBody(), bytes);
    EXPECT_EQ(HeaderOf(server.LastHeaders(), "Content-Type"), "application/octet-stream");
}

TEST(HttpClient, AHeaderWithAnEmptyValueIsSentEmpty)
{
    RawPeer peer;
    HttpClient client(peer.Address());
    const auto request =
        client.PostForm("/api/user/register", {{"a", "1"}}, {{"authorizationgame", "token"}, {"authorizationuser", ""}}, 5);
    PollUntilDone(client, *request);

    ASSERT_TRUE(request->Succeeded()) << request->Error();
    // The line breaks on both sides make this match a whole header line. For the empty header they
    // also show that nothing, not even a space, follows the colon.
    EXPECT_NE(peer.Received().find("\r\nauthorizationgame: token\r\n"), std::string::npos) << peer.Received();
    EXPECT_NE(peer.Received().find("\r\nauthorizationuser:\r\n"), std::string::npos) << peer.Received();
}

TEST(HttpClient, GetReturnsTheBodyBytes)
{
    LocalServer server;
    HttpClient client(server.Address());
    // Get takes a complete address, unlike the POST calls, whose path is joined to the client's
    // base.
    const auto request = client.Get(server.Address() + "/banner.png");
    PollUntilDone(client, *request);

    ASSERT_TRUE(request->Succeeded()) << request->Error();
    const auto expected = LocalServer::Bytes(300);
    ASSERT_EQ(request->Bytes().size(), expected.size());
    // The sizes were asserted equal first, since std::equal takes the second length on trust. The
    // cast matters where char is signed: byte 200 would be -56 there and differ from the unsigned
    // 200.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), request->Bytes().begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
}

TEST(HttpClient, AnHttpErrorFailsButKeepsStatusAndBody)
{
    LocalServer server;
    HttpClient client(server.Address());
    const auto request = client.PostForm("/api/fail", {}, {});
    PollUntilDone(client, *request);

    EXPECT_EQ(request->State(), HttpState::Failed);
    // Http means that a complete reply came with a failing status, so its code and body stay
    // readable, unlike a failure to connect.
    EXPECT_EQ(request->Failure(), HttpFailure::Http);
    EXPECT_EQ(request->StatusCode(), 500);
    EXPECT_EQ(request->Text(), "server says no");
}

TEST(HttpClient, ATimeOutFailsTheRequestNearTheSetTime)
{
    LocalServer server;
    HttpClient client(server.Address());
    const auto started = SteadyClock::now();
    const auto request = client.PostForm("/slow", {{"a", "1"}}, {}, 1);
    PollUntilDone(client, *request);
    const auto elapsed = SteadyClock::now() - started;

    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Failure(), HttpFailure::Timeout);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // The lower bound leaves some room for timer rounding below one second. The upper one stays
    // well under the ten seconds that "/slow" holds its reply, so a late answer cannot pass for a
    // timeout.
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 5s);
}

TEST(HttpClient, BodiesOverTheLimitAreRefused)
{
    LocalServer server;
    // The limit is inclusive: 1024 bytes pass with or without an announced length, and 4096 fail
    // both ways.
    HttpClient client(server.Address(), HttpLimits{.maxBodyBytes = 1024});
    const struct {
        std::string path;
        HttpState expected;
    } cases[] = {
        {"/sized?bytes=1024", HttpState::Succeeded},
        {"/sized?bytes=4096", HttpState::Failed}, // announced length
        {"/chunked?bytes=1024", HttpState::Succeeded},
        {"/chunked?bytes=4096", HttpState::Failed}, // no length: cut off while it streams
    };
    for (const auto& c : cases) {
        const auto request = client.Get(server.Address() + c.path);
        PollUntilDone(client, *request);
        EXPECT_EQ(request->State(), c.expected) << c.path << ": " << request->Error();
        if (c.expected == HttpState::Failed)
            EXPECT_EQ(request->Failure(), HttpFailure::TooLarge) << c.path;
        else
            EXPECT_EQ(request->Text().size(), 1024u) << c.path;
    }
}

TEST(HttpClient, OnlyHttpAndHttpsAddressesAreFetched)
{
    LocalServer server;
    HttpClient client(server.Address());
    const std::string port = std::to_string(server.Port());
    // The last two have no scheme at all, and that is refused just like a foreign one.
    for (const std::string& url : {"ftp://127.0.0.1:" + port + "/banner.png", std::string("file:///etc/hostname"),
                                   "127.0.0.1:" + port + "/banner.png", std::string("")}) {
        const auto request = client.Get(url);
        // A single poll settles a refused request, as there is no transfer to wait for.
        client.Poll();
        EXPECT_EQ(request->State(), HttpState::Failed) << url;
        EXPECT_EQ(request->Failure(), HttpFailure::Refused) << url;
    }

    const auto redirected = client.Get(server.Address() + "/moved");
    PollUntilDone(client, *redirected);
    EXPECT_TRUE(redirected->Succeeded()) << "a GET follows http redirects: " << redirected->Error();

    // The first address is plain http and passes; the scheme is checked again for the address the
    // redirect leads to.
    const auto toFtp = client.Get(server.Address() + "/moved-to-ftp");
    PollUntilDone(client, *toFtp);
    EXPECT_EQ(toFtp->State(), HttpState::Failed);
    EXPECT_EQ(toFtp->Failure(), HttpFailure::Refused) << toFtp->Error();
}

TEST(HttpClient, APostIsNotRedirectedSoItsHeadersStayWithTheBackend)
{
    LocalServer server;
    HttpClient client(server.Address());
    const auto request = client.PostForm("/moved-post", {{"a", "1"}}, {{"authorizationgame", "token"}});
    PollUntilDone(client, *request);

    EXPECT_EQ(request->Failure(), HttpFailure::Http);
    // The redirect is handed back as the final answer and counts as a failure.
    EXPECT_EQ(request->StatusCode(), 302);
    // "/target" records GET and POST alike, so zero shows that the token was not sent on by either
    // method.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(HttpClient, AHeaderWithALineBreakIsRefusedUnsent)
{
    LocalServer server;
    HttpClient client(server.Address());
    // Written out as it stands, the line break would end this header and start a second one,
    // X-Injected, from what was meant as a value.
    const auto request = client.PostForm("/api/game/version/chek", {}, {{"authorizationuser", "key\r\nX-Injected: 1"}});
    client.Poll();
    EXPECT_EQ(request->Failure(), HttpFailure::Refused);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST(HttpClient, OfflineRequestsFailOnTheNextPoll)
{
    // An empty base address puts the client offline, and that also holds for a Get with a complete
    // address of its own.
    HttpClient client("");
    Log::Capture log;
    const auto post = client.PostForm("/api/data/game/get", {{"empety", ""}}, {});
    const auto get = client.Get("http://127.0.0.1:1/banner.png");
    EXPECT_TRUE(client.IsOffline());
    // The failure waits for the next poll, so callers see a request pending first, just as they do
    // online.
    EXPECT_EQ(post->State(), HttpState::Pending);
    EXPECT_EQ(client.PendingCount(), 2u);

    client.Poll();
    for (const auto& request : {post, get}) {
        EXPECT_EQ(request->State(), HttpState::Failed);
        EXPECT_EQ(request->Failure(), HttpFailure::Offline);
        EXPECT_EQ(request->Error(), "offline");
    }
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("/api/data/game/get failed: offline"));
}

TEST(HttpClient, NobodyListeningIsANetworkFailure)
{
    int closedPort = 0;
    {
        LocalServer gone;
        // The server's destructor frees the port at the end of this scope, which leaves a number
        // that was valid a moment ago and has no listener now.
        closedPort = gone.Port();
    }
    HttpClient client("http://127.0.0.1:" + std::to_string(closedPort));
    const auto request = client.PostForm("/api/game/version/chek", {}, {}, 5);
    PollUntilDone(client, *request);
    EXPECT_EQ(request->Failure(), HttpFailure::Network) << request->Error();
    EXPECT_FALSE(request->Error().empty());
}

TEST(HttpClient, ShutdownAbortsPendingTransfers)
{
    LocalServer server;
    HttpClient client(server.Address());
    const auto request = client.PostForm("/slow", {}, {}, 10);
    // One poll gets the transfer going, and the server holds its reply, so the request is sure to
    // be under way at the shutdown.
    client.Poll();
    ASSERT_EQ(request->State(), HttpState::Pending);

    client.Shutdown();
    // Shutdown settles the request by itself; no further poll is needed to see the result.
    EXPECT_EQ(request->State(), HttpState::Failed);
    EXPECT_EQ(request->Failure(), HttpFailure::Aborted);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(HttpClient, CurrentIsAnOfflineClientUntilTheAppSetsOne)
{
    EXPECT_TRUE(HttpClient::Current().IsOffline());
    {
        HttpClient client("http://127.0.0.1:9");
        // The address of a local client is registered here, so its destructor has to withdraw it
        // or Current would refer to a dead object.
        HttpClient::SetCurrent(&client);
        EXPECT_EQ(&HttpClient::Current(), &client);
    }
    EXPECT_TRUE(HttpClient::Current().IsOffline()) << "a destroyed client is no longer current";
}

} // namespace
