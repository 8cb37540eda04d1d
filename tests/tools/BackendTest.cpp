#include "tests/support/PersistenceFixture.hpp"
#include "tests/support/Processes.hpp"
#include "tests/tools/PostgresServer.hpp"

#include "tests/tools/LongPlayedBundle.hpp"

#include "game/backend/UserBundle.hpp"

#include "tools/backend/Secrets.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kGame = "tok";
constexpr const char* kCode = "RC123";
constexpr const char* kOperator = "operator-secret";

// The reply's {"state", "value", ...}, or a null JSON when it is not one; `status` gets
// the HTTP status.
Json Post(int port, const std::string& path, const httplib::Params& form, const std::string& key = "",
          const std::string& game = kGame, int* status = nullptr, httplib::Headers extra = {})
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    httplib::Headers headers{{"authorizationgame", game}, {"authorizationuser", key}};
    headers.insert(extra.begin(), extra.end());
    const auto reply = client.Post(path.c_str(), headers, form);
    if (status) *status = reply ? reply->status : 0;
    if (!reply) return nullptr;
    const Json json = Json::parse(reply->body, nullptr, false);
    return json.is_discarded() ? Json(nullptr) : json;
}

// A raw connection, for clients that misbehave.
class Raw {
public:
    explicit Raw(int port)
    {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        _connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Raw() { close(_fd); }
    bool Send(const std::string& bytes)
    {
        return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What came back within the time; "" on a close with nothing.
    std::string Read(int waitMs)
    {
        std::string got;
        pollfd p{_fd, POLLIN, 0};
        while (poll(&p, 1, waitMs) > 0) {
            char buffer[4096];
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                _closed = true;
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
            waitMs = 50;
        }
        return got;
    }
    bool Connected() const { return _connected; }
    bool Closed() const { return _closed; }

private:
    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
};

} // namespace

// zolan-backend as the game meets it: a child process on a free port, on SQLite.
class Backend : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        folder = std::filesystem::temp_directory_path() / ("zolan-backend-" + std::to_string(device()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BackendProcess& Start(std::vector<std::string> arguments = {})
    {
        server.reset();
        arguments.insert(arguments.end(), {"--game-token", kGame, "--registration-code", kCode, "--operator-token", kOperator});
        server = std::make_unique<BackendProcess>(folder / "backend.s3db", std::move(arguments));
        EXPECT_TRUE(server->Started());
        return *server;
    }
    Json Call(const std::string& path, const httplib::Params& form, const std::string& key = "", const std::string& game = kGame)
    {
        return Post(server->Port(), path, form, key, game, &status);
    }
    std::string Register(const std::string& email, const std::string& requestId = "")
    {
        httplib::Params form{{"email", email}, {"username", ""}, {"password", ""}, {"device", "pc"}, {"deviceModel", "Linux PC"}};
        if (!requestId.empty()) form.emplace("requestId", requestId);
        const Json reply = Call("/api/user/register", form, kCode);
        EXPECT_EQ(reply.value("state", 0), 1) << reply.dump();
        return reply.value("value", "");
    }
    std::string Bundle(const std::string& key) { return Call("/api/data/user/get", {{"empett", ""}}, key).value("value", ""); }
    std::string CodeOf(const std::string& key)
    {
        const Json reply = Call("/api/user/transfer", {{"code", ""}}, key);
        EXPECT_EQ(reply.value("state", 0), 1) << reply.dump();
        return reply.value("value", "");
    }

    std::filesystem::path folder;
    std::unique_ptr<BackendProcess> server;
    int status = 0;
};

TEST_F(Backend, KeysWorkAcrossRestartsAndTheLogNamesNoPlayer)
{
    Start();
    const std::string key = Register("device-1234");
    ASSERT_EQ(key.size(), 48u);
    EXPECT_EQ(Call("/api/data/user/set", {{"data", "bundle-text"}}, key)["state"], 1);
    const auto lines = server->Requests();
    Start(); // the same file: the key and the bundle are still there
    EXPECT_EQ(Bundle(key), "bundle-text");
    for (const auto& line : lines) {
        for (const std::string& secret : {key, std::string(kGame), std::string("device-1234"), std::string("bundle-text")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("authorizationuser":"***")"), std::string::npos);
    EXPECT_NE(lines[0].find(R"("email":"<11 bytes>")"), std::string::npos) << lines[0];
}

// Every endpoint that takes a credential, against every credential that is not its own.
TEST_F(Backend, EachEndpointTakesOnlyItsOwnCredential)
{
    Start();
    const std::string mine = Register("mine"), theirs = Register("theirs");
    ASSERT_EQ(Call("/api/data/user/set", {{"data", "my game"}}, mine)["state"], 1);
    ASSERT_EQ(Call("/api/data/user/set", {{"data", "their game"}}, theirs)["state"], 1);
    const std::string multi = "[]";
    struct Row {
        std::string path;
        httplib::Params form;
        int none, wrong, player, operatorToken; // states for no key, a made-up key, a player's key, the operator's
    };
    const std::vector<Row> rows = {
        {"/api/data/user/get", {{"empett", ""}}, -2, -2, 1, -2},
        {"/api/data/user/set", {{"data", "written"}}, -2, -2, 1, -2},
        {"/api/data/game/set", {{"category", "Default"}, {"data", R"([{"Key":"Currency","Value":"{}"}])"}}, -2, -2, -2, 1},
        {"/api/user/transfer", {{"code", ""}}, -2, -2, 1, -2},
        {"/api/gameanalytic/activity", {}, -2, -2, 1, -2},
        {"/api/gameanalytic/multi",
         {{"Event", multi}, {"Level", multi}, {"purchuse", multi}, {"Currency", multi}},
         -2,
         -2,
         1,
         -2},
        {"/api/game/ads/setData", {{"Name", "none"}, {"View", "1"}}, -2, -2, -1, -2},
        {"/api/user/register", {{"email", "someone"}}, -2, -2, -2, -2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Call(row.path, row.form, "")["state"], row.none) << row.path << " with no key";
        EXPECT_EQ(Call(row.path, row.form, std::string(48, 'a'))["state"], row.wrong) << row.path << " with a made-up key";
        EXPECT_EQ(Call(row.path, row.form, theirs)["state"], row.player) << row.path << " with a player's key";
        EXPECT_EQ(Call(row.path, row.form, kOperator)["state"], row.operatorToken) << row.path << " with the operator's";
        EXPECT_EQ(Call(row.path, row.form, mine, "other game")["state"], -2) << row.path << " with a wrong game token";
    }
    // Another player's key reaches that player's game only.
    EXPECT_EQ(Bundle(mine), "my game");
    EXPECT_EQ(Bundle(theirs), "written");
    for (const char* open : {"/api/game/version/chek", "/api/data/game/get", "/api/game/ads/get"})
        EXPECT_EQ(Call(open, {{"Version", "1.0.0"}}, "", "other game")["state"], -2) << open;
}

TEST_F(Backend, RegisteringAgainNeverReachesTheSavedGame)
{
    Start();
    const std::string first = Register("device-1");
    ASSERT_EQ(Call("/api/data/user/set", {{"data", "saved game"}}, first)["state"], 1);
    const std::string again = Register("device-1");
    EXPECT_NE(again, first);
    EXPECT_EQ(Call("/api/data/user/get", {{"empett", ""}}, again)["state"], -1);
    EXPECT_EQ(Call("/api/data/user/set", {{"data", "fresh game"}}, again)["state"], 1);
    EXPECT_EQ(Bundle(first), "saved game");
}

TEST_F(Backend, ARegistrationRetriedWithItsRequestIdReachesTheSameAccount)
{
    Start();
    const std::string lost = Register("device-1", "request-7f3a");
    const std::string retried = Register("device-1", "request-7f3a");
    EXPECT_EQ(Call("/api/data/user/get", {{"empett", ""}}, lost)["state"], -2) << "replaced by the retry's";
    ASSERT_EQ(Call("/api/data/user/set", {{"data", "progress"}}, retried)["state"], 1);
    // Once its key is in use, the request id opens nothing.
    EXPECT_EQ(Call("/api/data/user/get", {{"empett", ""}}, Register("device-1", "request-7f3a"))["state"], -1);
    EXPECT_EQ(Bundle(retried), "progress");
}

TEST_F(Backend, ATransferCodeWorksOnceAndSignsTheOldDeviceOut)
{
    Start();
    const std::string old = Register("old-phone");
    Call("/api/data/user/set", {{"data", "progress"}}, old);
    const std::string stale = CodeOf(old);
    const std::string code = CodeOf(old);
    EXPECT_NE(code, stale);
    EXPECT_TRUE(backend::Secrets::IsTransferCode(backend::Secrets::NormalisedCode(code))) << code;
    EXPECT_EQ(Call("/api/user/transfer", {{"code", stale}})["state"], -1) << "a newer code replaced it";

    const Json redeemed = Call("/api/user/transfer", {{"code", backend::Secrets::NormalisedCode(code)}});
    ASSERT_EQ(redeemed["state"], 1);
    EXPECT_EQ(Bundle(redeemed["value"]), "progress");
    EXPECT_EQ(Call("/api/data/user/get", {{"empett", ""}}, old)["state"], -2) << "the old phone is signed out";
    EXPECT_EQ(Call("/api/user/transfer", {{"code", code}})["state"], -1) << "a replayed code";
    for (const auto& line : server->Requests()) {
        EXPECT_EQ(line.find(code.substr(0, 5)), std::string::npos) << line;
        EXPECT_EQ(line.find(redeemed["value"].get<std::string>()), std::string::npos) << line;
    }
}

TEST_F(Backend, ATransferCodeExpires)
{
    Start({"--code-lifetime", "1"});
    const std::string key = Register("old-phone");
    const Json reply = Call("/api/user/transfer", {{"code", ""}}, key);
    EXPECT_EQ(reply["expires"], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(Call("/api/user/transfer", {{"code", reply["value"]}})["state"], -1);
    EXPECT_EQ(Call("/api/data/user/get", {{"empett", ""}}, key)["state"], -1) << "the old key still works";
}

TEST_F(Backend, GuessingCodesIsSlowedPerAddressAndPerAccount)
{
    Start({"--code-tries", "3", "--trusted-proxy", "127.0.0.1"});
    const std::string key = Register("guesser");
    const std::string code = CodeOf(Register("victim"));
    auto guess = [&](const std::string& from, const std::string& typed, const std::string& with = "") {
        httplib::Headers forwarded{{"X-Forwarded-For", "10.9.9.9, " + from}};
        return Post(server->Port(), "/api/user/transfer", {{"code", typed}}, with, kGame, &status, forwarded);
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(guess("203.0.113.5", "ABCDEFHJKMNPRST")["state"], -1);
    const Json refused = guess("203.0.113.5", code);
    EXPECT_EQ(status, 429) << "even the right code, once over the limit";
    EXPECT_EQ(refused["state"], -1);
    httplib::Client client("127.0.0.1", server->Port());
    const auto raw = client.Post("/api/user/transfer", {{"authorizationgame", kGame}, {"X-Forwarded-For", "203.0.113.5"}},
                                 httplib::Params{{"code", code}});
    ASSERT_TRUE(raw);
    const int wait = std::atoi(raw->get_header_value("Retry-After").c_str());
    EXPECT_TRUE(wait >= 1 && wait <= 60) << raw->get_header_value("Retry-After");

    // A key's tries add up from whatever address; an untrusted peer cannot pick its address.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(guess("198.51.100." + std::to_string(i), "ABCDEFHJKMNPRST", key)["state"], -1);
    guess("198.51.100.9", "ABCDEFHJKMNPRST", key);
    EXPECT_EQ(status, 429) << "the guesser's account";
    EXPECT_EQ(guess("192.0.2.1", code)["state"], 1) << "another address still gets in";
}

TEST_F(Backend, AnUploadFromAnOlderRevisionIsRefusedWithTheServersCopy)
{
    Start();
    const std::string key = Register("device");
    Json reply = Call("/api/data/user/set", {{"data", "phone A"}, {"revision", "0"}}, key);
    EXPECT_EQ(reply["state"], 1);
    EXPECT_EQ(reply["revision"], 1);
    reply = Call("/api/data/user/set", {{"data", "phone B"}, {"revision", "0"}}, key);
    EXPECT_EQ(reply["state"], -3);
    EXPECT_EQ(reply["value"], "phone A");
    EXPECT_EQ(reply["revision"], 1);
    EXPECT_EQ(Call("/api/data/user/set", {{"data", "phone B"}, {"revision", "1"}}, key)["revision"], 2) << "after the choice";
    reply = Call("/api/data/user/get", {{"empett", ""}}, key);
    EXPECT_EQ(reply["value"], "phone B");
    EXPECT_EQ(reply["revision"], 2);
    EXPECT_EQ(Call("/api/data/user/set", {{"data", "x"}, {"revision", "-1"}}, key)["state"], -1);
}

TEST_F(Backend, RepliesAreJsonWhateverTheSavedTextHolds)
{
    Start();
    const std::string key = Register("device");
    ASSERT_EQ(Call("/api/data/user/set", {{"data", "a\"b\\c\x01 سلام \xff\xc0\x80 end"}}, key)["state"], 1);
    const Json reply = Call("/api/data/user/get", {{"empett", ""}}, key);
    ASSERT_FALSE(reply.is_null()) << "the reply must parse";
    EXPECT_EQ(reply["value"], "a\"b\\c\x01 سلام \uFFFD\uFFFD\uFFFD end");
}

TEST_F(Backend, BannersAreServedFromTheFolderAndNothingElse)
{
    const auto banners = folder / "banners";
    std::filesystem::create_directories(banners);
    std::ofstream(banners / "a.png") << "PNG-A";
    std::ofstream(folder / "secret.txt") << "SECRET";
    std::filesystem::create_symlink(folder / "secret.txt", banners / "link.png");
    Start({"--files", banners.string()});
    httplib::Client client("127.0.0.1", server->Port());
    const auto served = client.Get("/files/a.png");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, "PNG-A");
    for (const char* path :
         {"/files/a.png%00.txt", "/files/link.png", "/files/..%2Fsecret.txt", "/files/.hidden", "/files/none"}) {
        const auto refused = client.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("SECRET"), std::string::npos) << path;
    }
}

TEST_F(Backend, AdvertLinksAndTheHealthCheckFollowTheSettings)
{
    const auto adverts = folder / "ads.json";
    std::ofstream(adverts) << R"([{"Name":"Shop","Package":"ir.shop","LinkPhoto":"{base}/files/a.png","Category":"C"}])";
    Start({"--listen", "127.0.0.1:0", "--public-url", "https://play.example.com/", "--ads", adverts.string()});
    const Json listed = Json::parse(Call("/api/game/ads/get", {{"Category", "C"}}).value("value", "[]"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["LinkPhoto"], "https://play.example.com/files/a.png");

    // A report counts once a player and day.
    const std::string key = Register("player");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("/api/game/ads/setData", {{"Name", "Shop"}, {"View", "1"}}, key)["state"], 1);
    Call("/api/game/ads/setData", {{"Name", "Shop"}, {"View", "1"}}, Register("another"));
    EXPECT_EQ(Json::parse(Call("/api/game/ads/get", {{"Category", "C"}}).value("value", "[]"))[0]["View"], 2);

    httplib::Client client("127.0.0.1", server->Port());
    const auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(health->body, "ok\n");
}

TEST_F(Backend, SlowClientsHoldNoOneUpAndAreCutOff)
{
    Start({"--header-timeout", "1", "--max-connections", "64"});
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 30; ++i) {
        slow.push_back(std::make_unique<Raw>(server->Port()));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("POST /api/game/version/chek HTTP/1.1\r\nHost: x\r\n");
    }
    // Each sends a little, often enough for any read time-out, never the end of its headers.
    const auto until = Clock::now() + std::chrono::milliseconds(1800);
    bool answered = false;
    while (Clock::now() < until) {
        for (auto& s : slow) s->Send("X");
        if (!answered) {
            answered = Call("/api/game/version/chek", {{"Version", "1.0.0"}})["state"] == 1;
            EXPECT_TRUE(answered) << "a player's request among 30 slow ones";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (auto& s : slow) {
        s->Read(500);
        EXPECT_TRUE(s->Closed()) << "cut off at the header deadline";
    }
}

TEST_F(Backend, ConnectionsBeyondTheCapAreToldToComeBack)
{
    Start({"--max-connections", "3"});
    std::vector<std::unique_ptr<Raw>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<Raw>(server->Port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Raw extra(server->Port());
    EXPECT_EQ(extra.Read(2000).rfind("HTTP/1.1 503", 0), 0u);
    held.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Call("/api/game/version/chek", {{"Version", "1.0.0"}})["state"], 1);
}

TEST_F(Backend, ManyRequestsShareOneConnection)
{
    Start();
    httplib::Client client("127.0.0.1", server->Port());
    client.set_keep_alive(true);
    int answered = 0;
    for (int i = 0; i < 50; ++i) {
        const auto reply =
            client.Post("/api/game/version/chek", {{"authorizationgame", kGame}}, httplib::Params{{"Version", "1"}});
        answered += reply && reply->status == 200;
    }
    EXPECT_EQ(answered, 50);
    Raw raw(server->Port());
    std::string two;
    for (int i = 0; i < 2; ++i)
        two += "POST /api/game/version/chek HTTP/1.1\r\nHost: x\r\nauthorizationgame: tok\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n\r\nVersion=1";
    raw.Send(two); // sent ahead: the second waits in the buffer for its turn
    const std::string replies = raw.Read(2000);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), '{'), 2) << replies;
}

TEST_F(Backend, FaultsAnswerInPlaceOfTheEndpoint)
{
    Start({"--fault", "/api/game/version/chek=state:3", "--fault", "/api/data/game/get=error", "--fault",
           "/api/user/register=malformed", "--fault", "/api/game/ads/get=late:0.3"});
    EXPECT_EQ(Call("/api/game/version/chek", {{"Version", "9"}})["state"], 3);
    EXPECT_TRUE(Call("/api/data/game/get", {{"empety", ""}}).is_null());
    EXPECT_EQ(status, 500);
    EXPECT_TRUE(Call("/api/user/register", {{"email", "x"}}, kCode).is_null());
    const auto before = Clock::now();
    EXPECT_EQ(Call("/api/game/ads/get", {{"Category", "Category_3_6"}})["state"], 1);
    EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(300));
}

TEST_F(Backend, VersionStatesFollowTheConfiguredVersions)
{
    Start({"--latest", "1.2.0", "--minimum", "1.0.5"});
    EXPECT_EQ(Call("/api/game/version/chek", {{"Version", "1.0.0"}})["state"], 2);
    EXPECT_EQ(Call("/api/game/version/chek", {{"Version", "1.1.9"}})["state"], 3);
    EXPECT_EQ(Call("/api/game/version/chek", {{"Version", "1.10.0"}})["state"], 1);
}

TEST_F(Backend, AnalyticsBatchesNeedFourArrays)
{
    Start();
    const std::string key = Register("device-2");
    EXPECT_EQ(
        Call("/api/gameanalytic/multi", {{"Event", "[]"}, {"Level", "[]"}, {"purchuse", "[]"}, {"Currency", "[]"}}, key)["state"],
        1);
    EXPECT_EQ(
        Call("/api/gameanalytic/multi", {{"Event", "{"}, {"Level", "[]"}, {"purchuse", "[]"}, {"Currency", "[]"}}, key)["state"],
        -1);
}

TEST(BackendCommandLine, BadValuesExitWithTwo)
{
    const std::vector<std::vector<std::string>> refused = {
        {"--port", "0"},
        {"--db", "x.db"},
        {"--db", "x.db", "--port", "abc"},
        {"--db", "x.db", "--port", "70000"},
        {"--db", "x.db", "--port", "-1"},
        {"--db", "x.db", "--listen", "localhost"},
        {"--db", "x.db", "--listen", "1.2.3.4"},
        {"--db", "x.db", "--listen", "[::1]8080"},
        {"--db", "x.db", "--port", "0", "--db-pool", "0"},
        {"--db", "x.db", "--port", "0", "--public-url", "ftp://x"},
        {"--db", "x.db", "--port", "0", "--code-lifetime", "soon"},
        {"--db", "x.db", "--port", "0", "--header-timeout", "0"},
        {"--db", "x.db", "--port", "0", "--fault", "/a=sometimes"},
        {"--db", "x.db", "--port", "0", "--wat", "1"},
        {"--db", "x.db", "--port"},
    };
    for (const auto& arguments : refused) {
        std::string shown;
        for (const auto& a : arguments) shown += a + " ";
        EXPECT_EQ(RunProcess(BuiltProgram("zolan-backend"), arguments, {}, 10).exitCode, 2) << shown;
    }
    const auto version = RunProcess(BuiltProgram("zolan-backend"), {"--version"}, {}, 10);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("zolan-backend ", 0), 0u) << version.output;
    EXPECT_EQ(RunProcess(BuiltProgram("zolan-backend"), {"--help"}, {}, 10).exitCode, 0);
}

// A player 2,020 levels in: the bundle is far past the 8,192 bytes a form could hold before.
using LongPlayedBackup = PersistenceFixture;

TEST_F(LongPlayedBackup, GoesUpAndComesBackWhole)
{
    const std::string bundle = LongPlayedBundle(2020);
    ASSERT_GT(bundle.size(), 8192u);
    ASSERT_TRUE(UserBundle::Read(bundle));
    EXPECT_EQ(UserBundle::Read(bundle)->summary.levelNumber, 2021);

    BackendProcess server(root / "backend.s3db", {"--game-token", kGame, "--registration-code", kCode});
    ASSERT_TRUE(server.Started());
    const std::string key = Post(server.Port(), "/api/user/register", {{"email", "player"}}, kCode).value("value", "");
    EXPECT_EQ(Post(server.Port(), "/api/data/user/set", {{"data", bundle}, {"revision", "0"}}, key)["state"], 1);
    EXPECT_EQ(Post(server.Port(), "/api/data/user/get", {{"empett", ""}}, key)["value"], bundle);

    int status = 0;
    const std::string tooLarge(4 * 1024 * 1024 + 1, 'A');
    EXPECT_EQ(Post(server.Port(), "/api/data/user/set", {{"data", tooLarge}}, key, kGame, &status)["state"], -1);
    EXPECT_EQ(status, 200);
    Post(server.Port(), "/api/data/user/set", {{"data", std::string(6 * 1024 * 1024, 'A')}}, key, kGame, &status);
    EXPECT_EQ(status, 413);
    EXPECT_EQ(Post(server.Port(), "/api/data/user/get", {{"empett", ""}}, key)["value"], bundle);
}

// Several backends on one database, as behind a load balancer.
class TwoBackends : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("zolan-two-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        std::string db = (folder / "shared.s3db").string();
        if (GetParam() == "postgresql") {
            auto& postgres = SharedPostgres();
            if (!postgres.Installed()) GTEST_SKIP() << postgres.Problem();
            ASSERT_TRUE(postgres.Started()) << postgres.Problem();
            db = postgres.NewDatabase();
        }
        const std::vector<std::string> arguments{"--game-token", kGame, "--registration-code", kCode};
        one = std::make_unique<BackendProcess>(db, arguments);
        two = std::make_unique<BackendProcess>(db, arguments);
        ASSERT_TRUE(one->Started() && two->Started());
    }
    void TearDown() override
    {
        one.reset();
        two.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<BackendProcess> one, two;
};

INSTANTIATE_TEST_SUITE_P(Engines, TwoBackends, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST_P(TwoBackends, AGameSavedOnOneComesBackOnTheOtherAndRacingUploadsTakeTurns)
{
    const std::string key = Post(one->Port(), "/api/user/register", {{"email", "phone"}}, kCode).value("value", "");
    ASSERT_EQ(Post(one->Port(), "/api/data/user/set", {{"data", "saved"}, {"revision", "0"}}, key)["state"], 1);
    const std::string code = Post(one->Port(), "/api/user/transfer", {{"code", ""}}, key).value("value", "");
    const std::string moved = Post(two->Port(), "/api/user/transfer", {{"code", code}}).value("value", "");
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(Post(two->Port(), "/api/data/user/get", {{"empett", ""}}, moved)["value"], "saved");
    EXPECT_EQ(Post(one->Port(), "/api/data/user/get", {{"empett", ""}}, key)["state"], -2);

    // Both made from revision 1, sent at once through different backends.
    std::vector<int> states(16);
    std::vector<std::thread> senders;
    for (std::size_t i = 0; i < states.size(); ++i) {
        senders.emplace_back([&, i] {
            const int port = i % 2 ? one->Port() : two->Port();
            states[i] = Post(port, "/api/data/user/set", {{"data", "device " + std::to_string(i)}, {"revision", "1"}}, moved)
                            .value("state", 0);
        });
    }
    for (auto& sender : senders) sender.join();
    EXPECT_EQ(std::count(states.begin(), states.end(), 1), 1);
    EXPECT_EQ(std::count(states.begin(), states.end(), -3), static_cast<long>(states.size()) - 1);
    EXPECT_EQ(Post(one->Port(), "/api/data/user/get", {{"empett", ""}}, moved)["revision"], 2);
}
