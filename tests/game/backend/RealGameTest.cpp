/*
 * Runs the built game as a child process, in most cases against a backend child process, and
 * judges it from outside: exit code, printed output, log file, preferences database and the
 * requests the backend recorded. Each test has its own temporary folder with the backend's
 * database and the game's data folders, so several runs within one test share state through it. A
 * test starts the backend first, hands its address to the game through the environment, and reads
 * the results after the game has exited. Both programs are given the same game token and
 * registration code.
 */
#include "tests/support/Processes.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

// The real game program, headless, against the real backend program.
class RealGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folder.
        std::random_device device;
        folder = std::filesystem::temp_directory_path() / ("zolan-realgame-" + std::to_string(device()));
        std::filesystem::create_directories(folder);
        script = folder / "script.json";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before a game process opens it.
        std::ofstream(script) << R"([{"wait_scene": "main", "timeout": 15}, {"frames": 30}])";
    }
    void TearDown() override
    {
        // With an error_code a failed removal is reported instead of thrown, so a leftover file
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Without arguments this is a fresh run on folder/data, driven by the script. A caller that
    // passes its own arguments gets only --headless and --dump-prefs added and must name the data
    // folder itself. An empty code leaves ZOLAN_TRANSFER_CODE out of the environment.
    ProcessResult Play(const std::string& address, std::vector<std::string> arguments = {}, const std::string& code = {})
    {
        if (arguments.empty()) arguments = {"--data-dir", (folder / "data").string(), "--fresh", "--script", script.string()};
        arguments.insert(arguments.begin(), "--headless");
        arguments.push_back("--dump-prefs");
        std::map<std::string, std::string> environment{
            {"ZOLAN_BACKEND_ADDRESS", address}, {"ZOLAN_GAME_TOKEN", "real-token"}, {"ZOLAN_REGISTRATION_CODE", "RC123"}};
        if (!code.empty()) environment["ZOLAN_TRANSFER_CODE"] = code;
        return RunProcess(BuiltProgram("zolan"), arguments, environment, 60);
    }
    // The --dump-prefs line of a run.
    static nlohmann::json Prefs(const ProcessResult& run)
    {
        // The output can hold lines that are not JSON, so parsing runs without exceptions and such
        // a line yields a discarded value, which is not an object. An object with levels_played is
        // a different report and is passed over. If no line fits, the empty object makes value()
        // return its defaults.
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && !json.contains("levels_played")) return json;
        }
        return nlohmann::json::object();
    }
    // The backend key as the data folder keeps it (--dump-prefs masks it).
    static std::string StoredKey(const std::filesystem::path& data)
    {
        // Stays empty if the database cannot be opened, the query fails or the row is missing.
        // Opening read-only also means that a missing database is an error and not a new empty
        // file.
        std::string key;
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open_v2((data / "Preferences.s3db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'ldknawoin_159'", -1, &select, nullptr) == SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW)
            key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The column text belongs to the statement, so it has to be copied into key before this
        // call. The statement must be finalized before the close, or SQLite refuses to close the
        // connection; both calls accept null, which covers the early failures.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return key;
    }
    // Repeated calls in one test would use the same database file. The check is an EXPECT because
    // ASSERT needs a function returning void, so a backend that did not start is still returned.
    std::unique_ptr<BackendProcess> Backend(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.end(), {"--game-token", "real-token", "--registration-code", "RC123"});
        auto backend = std::make_unique<BackendProcess>(folder / "backend.s3db", std::move(arguments));
        EXPECT_TRUE(backend->Started());
        return backend;
    }
    // Reads the log of the default data folder only; a run with another --data-dir leaves nothing
    // here, and the result is then empty.
    std::string Log()
    {
        std::ifstream in(folder / "data" / "zolan.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path script;
};

TEST_F(RealGame, FreshStartRegistersAndKeepsTheKeyOutOfTheLog)
{
    auto backend = Backend();
    const ProcessResult run = Play(backend->Address());
    ASSERT_EQ(run.exitCode, 0) << Log();
    const auto paths = backend->Paths();
    // Has to stop the test on failure, because begin() + 3 below is undefined for a shorter list.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3),
              (std::vector<std::string>{"/api/game/version/chek", "/api/data/game/get", "/api/user/register"}));
    for (const char* later : {"/api/gameanalytic/activity", "/api/data/user/set"}) // the notice; the backup at quit
        EXPECT_NE(std::find(paths.begin(), paths.end(), later), paths.end()) << later;
    const std::string key = StoredKey(folder / "data");
    // An empty key would be found at position 0 of any text and fail the searches below for the
    // wrong reason; 16 characters also make a chance match unlikely.
    ASSERT_GE(key.size(), 16u);
    const std::string log = Log();
    // Shows that the log was really read: an empty log would pass the next check without testing
    // anything.
    EXPECT_NE(log.find("Step_04"), std::string::npos);
    EXPECT_EQ(log.find(key), std::string::npos);
    // --dump-prefs shows the key as the log does.
    EXPECT_EQ(Prefs(run).value("ldknawoin_159", ""), "***") << run.output;
    EXPECT_EQ(run.output.find(key), std::string::npos);
}

// However the backend fails, the story screen comes within the script's 15 s.
class RealGameFailure : public RealGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(RealGameFailure, StillReachesTheStory)
{
    // Declared outside the if so that the child process lives until the game has finished; it
    // stays null in the refused case.
    std::unique_ptr<BackendProcess> backend;
    std::string address = "http://127.0.0.1:1"; // refused: nothing listens there
    if (GetParam() != "refused") {
        std::vector<std::string> faults;
        for (const char* path : {"/api/game/version/chek", "/api/data/game/get", "/api/user/register"})
            faults.insert(faults.end(), {"--fault", std::string(path) + "=" + GetParam()});
        backend = Backend(faults);
        address = backend->Address();
    }
    const ProcessResult run = Play(address);
    EXPECT_EQ(run.exitCode, 0) << Log();
    // The script allows 15 s, which leaves 5 s for starting the process, the 30 frames and the
    // shutdown.
    EXPECT_LT(run.seconds, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Backend, RealGameFailure, ::testing::Values("refused", "never", "error", "malformed", "state:7", "huge"),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so state:7 becomes state_7. The cast matters because isalnum
                             // is undefined for negative char values.
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Play, back up at quit, then on a new data folder restore by the code and play on.
TEST_F(RealGame, ABotSessionMovesToANewDeviceByItsTransferCode)
{
    auto backend = Backend();
    const ProcessResult first = Play(backend->Address(), {"--data-dir", (folder / "old").string(), "--fresh", "--autoplay", "3"});
    ASSERT_EQ(first.exitCode, 0);
    const auto before = Prefs(first);
    const int levelBefore = before.value("LevelNumber", 0);
    // A missing LevelNumber reads as 0 and fails here. The value is also the base of the last
    // check, where two more levels must give levelBefore + 2.
    ASSERT_GT(levelBefore, 3);
    // The test asks for the transfer code itself, in the place of the first device. It needs the
    // key from the database for that, since the printed preferences show only a mask.
    httplib::Client client("127.0.0.1", backend->Port());
    const auto reply =
        client.Post("/api/user/transfer", {{"authorizationgame", "real-token"}, {"authorizationuser", StoredKey(folder / "old")}},
                    httplib::Params{{"code", ""}});
    // The result is false when no answer came, and reading reply->body would then be undefined.
    ASSERT_TRUE(reply);
    const std::string code = nlohmann::json::parse(reply->body).value("value", "");

    // The second data folder plays the new device. This run follows the script and plays no
    // levels, so its preferences can be compared with those of the first run.
    const ProcessResult restored =
        Play(backend->Address(), {"--data-dir", (folder / "new").string(), "--fresh", "--script", script.string()}, code);
    ASSERT_EQ(restored.exitCode, 0);
    const auto after = Prefs(restored);
    // Every key matches but the device's own (its key, its backup's revision, its transfer
    // code), the counters of this start and the place in the story, which a start rounds back
    // to its narrative's checkpoint rule.
    const std::set<std::string> skipped{"ldknawoin_159",
                                        "EnterNumber",
                                        "GameAnalytics_EnterGameNumber",
                                        "Event",
                                        "Level",
                                        "purchuse",
                                        "EventIndexIndex",
                                        "BackupRevision",
                                        "TransferCodeText",
                                        "TransferCodeExpires",
                                        "RegisterRequestId"};
    // First direction: every value of the old device must have arrived. A missing key compares as
    // null, and the message names it.
    for (const auto& [key, value] : before.items()) {
        // With position 0 rfind can match only at the start of the key, so this is a prefix test.
        if (skipped.contains(key) || key.rfind("Date_", 0) == 0) continue;
        EXPECT_EQ(after.value(key, nlohmann::json()), value) << key;
    }
    // Second direction: the new device must not hold a key that the old one lacked.
    for (const auto& [key, value] : after.items()) {
        if (skipped.contains(key) || key.rfind("Date_", 0) == 0) continue;
        EXPECT_TRUE(before.contains(key)) << key;
    }

    // Neither --fresh nor a code is passed, so this run has to go on from what the restore left in
    // the data folder.
    const ProcessResult onwards = Play(backend->Address(), {"--data-dir", (folder / "new").string(), "--autoplay", "2"});
    ASSERT_EQ(onwards.exitCode, 0);
    EXPECT_EQ(Prefs(onwards).value("LevelNumber", 0), levelBefore + 2);
}
