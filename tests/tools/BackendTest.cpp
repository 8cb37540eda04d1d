/*
 * Runs zolan-backend as a child process and plays the game's part over HTTP on the loopback
 * address, judging replies by their "state" and "value". A test calls Start before its first Post,
 * and Register yields the user key that later posts send. The fixture keeps the database in a
 * folder made afresh for each of its tests, so a second Start finds what the first one stored. The
 * transfer code's own check is tested without a server.
 */
#include "tests/support/Processes.hpp"

#include "game/backend/TransferCode.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using Json = nlohmann::json;

// zolan-backend as the game meets it: a child process on a free port.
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
        // The process object goes before the folder that holds its database. The error_code
        // overload does not throw, so a failed cleanup fails no test.
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BackendProcess& Start(std::vector<std::string> arguments = {})
    {
        // Assigning alone would build the new process while the old one still had the same
        // database file. The unchanged path is what makes a second call a restart.
        server.reset();
        arguments.insert(arguments.end(), {"--game-token", "tok", "--registration-code", "RC123"});
        server = std::make_unique<BackendProcess>(folder / "backend.s3db", std::move(arguments));
        EXPECT_TRUE(server->Started());
        return *server;
    }
    // The reply's {"state", "value"}, or a null JSON when it is not one.
    Json Post(const std::string& path, const httplib::Params& form, const std::string& key = "", const std::string& game = "tok")
    {
        httplib::Client client("127.0.0.1", server->Port());
        client.set_read_timeout(5, 0);
        const auto reply = client.Post(path, {{"authorizationgame", game}, {"authorizationuser", key}}, form);
        // Without a reply the result is null too, and last keeps the earlier response.
        if (!reply) return nullptr;
        // Stored before parsing, so the status can be read even when the body is not JSON.
        last = *reply;
        const Json json = Json::parse(reply->body, nullptr, false);
        return json.is_discarded() ? Json(nullptr) : json;
    }
    // The registration code travels in the header that otherwise carries the user key, which a new
    // device does not have yet.
    std::string Register(const std::string& email)
    {
        const Json reply =
            Post("/api/user/register",
                 {{"email", email}, {"username", ""}, {"password", ""}, {"device", "pc"}, {"deviceModel", "Linux PC"}}, "RC123");
        EXPECT_EQ(reply.value("state", 0), 1) << reply.dump();
        return reply.value("value", "");
    }

    std::filesystem::path folder;
    std::unique_ptr<BackendProcess> server;
    httplib::Response last;
};

TEST_F(Backend, KeysWorkAcrossRestartsAndNeverReachTheLog)
{
    Start();
    const std::string key = Register("device-1");
    // Stops on an empty key: find("") gives 0, so the log search below would fail for the wrong
    // reason.
    ASSERT_EQ(key.size(), 48u);
    EXPECT_EQ(Post("/api/data/user/set", {{"data", "bundle-text"}}, key)["state"], 1);
    Start(); // the same file: the key and the bundle are still there
    const Json bundle = Post("/api/data/user/get", {{"empett", ""}}, key);
    EXPECT_EQ(bundle["state"], 1);
    EXPECT_EQ(bundle["value"], "bundle-text");
    for (const auto& line : server->Requests()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("tok"), std::string::npos) << line;
    }
    EXPECT_NE(server->Requests().front().find(R"("authorizationuser":"***")"), std::string::npos);
}

TEST_F(Backend, WrongCredentialsAreRefused)
{
    Start();
    EXPECT_EQ(Post("/api/game/version/chek", {{"Version", "1.0.0"}}, "", "other")["state"], -2);
    EXPECT_EQ(Post("/api/user/register", {{"email", "x"}}, "WRONG")["state"], -2);
    EXPECT_EQ(Post("/api/data/user/get", {{"empett", ""}}, "no-such-key")["state"], -2);
    EXPECT_EQ(Post("/api/gameanalytic/multi", {{"Event", "[]"}}, "")["state"], -2);
}

TEST_F(Backend, VersionStatesFollowTheConfiguredVersions)
{
    Start({"--latest", "1.2.0", "--minimum", "1.0.5"});
    // 1.0.0 is under the minimum and 1.1.9 lies between the two. 1.10.0 counts as newer than 1.2.0
    // only when compared number by number; as text it would sort below.
    EXPECT_EQ(Post("/api/game/version/chek", {{"Version", "1.0.0"}})["state"], 2);
    EXPECT_EQ(Post("/api/game/version/chek", {{"Version", "1.1.9"}})["state"], 3);
    EXPECT_EQ(Post("/api/game/version/chek", {{"Version", "1.10.0"}})["state"], 1);
}

TEST_F(Backend, AnalyticsBatchesNeedFourArrays)
{
    Start();
    const std::string key = Register("device-2");
    EXPECT_EQ(
        Post("/api/gameanalytic/multi", {{"Event", "[]"}, {"Level", "[]"}, {"purchuse", "[]"}, {"Currency", "[]"}}, key)["state"],
        1);
    // The same key as above, so only the unfinished JSON in Event can be the cause: -1, where a
    // refused key gives -2.
    EXPECT_EQ(
        Post("/api/gameanalytic/multi", {{"Event", "{"}, {"Level", "[]"}, {"purchuse", "[]"}, {"Currency", "[]"}}, key)["state"],
        -1);
}

TEST_F(Backend, TransferCodeGivesAKeyOfTheSameUser)
{
    Start();
    const std::string key = Register("device-3");
    Post("/api/data/user/set", {{"data", "progress"}}, key);
    const Json code = Post("/api/user/transfer", {{"code", ""}}, key);
    ASSERT_EQ(code["state"], 1);
    EXPECT_TRUE(TransferCode::IsValid(code["value"].get<std::string>()));
    EXPECT_EQ(Post("/api/user/transfer", {{"code", ""}}, key)["value"], code["value"]); // one code a user

    // An empty code asked for one; a filled code redeems it, without a user key, and returns a
    // second key to the same data.
    const Json redeemed = Post("/api/user/transfer", {{"code", code["value"].get<std::string>()}});
    ASSERT_EQ(redeemed["state"], 1);
    EXPECT_NE(redeemed["value"], key);
    EXPECT_EQ(Post("/api/data/user/get", {{"empett", ""}}, redeemed["value"])["value"], "progress");
    EXPECT_EQ(Post("/api/user/transfer", {{"code", "ACDEFHJ"}})["state"], -1);
    // The code alone is enough to get a key, so it must stay out of the log as keys do.
    for (const auto& line : server->Requests()) EXPECT_EQ(line.find(code["value"].get<std::string>()), std::string::npos) << line;
}

TEST_F(Backend, FaultsAnswerInPlaceOfTheEndpoint)
{
    Start({"--fault", "/api/game/version/chek=state:3", "--fault", "/api/data/game/get=error", "--fault",
           "/api/user/register=malformed", "--fault", "/api/game/ads/get=late:0.3"});
    EXPECT_EQ(Post("/api/game/version/chek", {{"Version", "9"}})["state"], 3);
    EXPECT_TRUE(Post("/api/data/game/get", {{"empety", ""}}).is_null());
    EXPECT_EQ(last.status, 500);
    EXPECT_TRUE(Post("/api/user/register", {{"email", "x"}}, "RC123").is_null());
    // late:0.3 holds back an otherwise normal reply for at least 300 ms, well inside the five
    // seconds Post waits.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Post("/api/game/ads/get", {{"Category", "Category_3_6"}})["state"], 1);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
}

TEST_F(Backend, BadArgumentsExitWithTwo)
{
    // No database, an unknown fault kind, an unknown option. The first row names its type because
    // none can be deduced from bare nested braces.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--port", "0"},
                                                      {"--port", "0", "--db", "x.db", "--fault", "/a=sometimes"},
                                                      {"--port", "0", "--db", "x.db", "--wat", "1"}}) {
        EXPECT_EQ(RunProcess(BuiltProgram("zolan-backend"), arguments, {}, 10).exitCode, 2);
    }
}

// A plain sum of the characters would notice one wrong character but not two swapped ones, so a
// character's place must count in the check.
TEST(TransferCodes, CatchOneWrongCharacterAndSwappedNeighbours)
{
    const std::string code = TransferCode::Make(123456789);
    ASSERT_TRUE(TransferCode::IsValid(code));
    EXPECT_TRUE(TransferCode::IsValid(TransferCode::Normalise(" " + code.substr(0, 3) + "-" + code.substr(3) + " ")));
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char c : TransferCode::kAlphabet) {
            if (c == code[i]) continue;
            std::string wrong = code;
            wrong[i] = c;
            EXPECT_FALSE(TransferCode::IsValid(wrong)) << wrong;
        }
        // Swapping two equal characters gives the same, valid code, and the last one has no
        // right-hand neighbour.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(TransferCode::IsValid(swapped)) << swapped;
        }
    }
    EXPECT_FALSE(TransferCode::IsValid("0O1ILBS"));
}
