/*
 * Starts the built game as a separate process and judges it from outside, by exit code, printed
 * preferences, log file and the requests a backend process received. Each test has its own
 * temporary folder for the game's data, the script and the backend's database. A backend must be
 * started before Play, which needs its address, and kept alive until the run ends. The second
 * suite repeats the run once for each way the backend can fail.
 */
#include "tests/support/Processes.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

// The real game program, headless, against the real backend program.
class RealGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device device;
        // A random number in the folder name keeps runs at the same time from sharing data.
        folder = std::filesystem::temp_directory_path() / ("zolan-realgame-" + std::to_string(device()));
        std::filesystem::create_directories(folder);
        script = folder / "script.json";
        std::ofstream(script) << R"([{"wait_scene": "main", "timeout": 15}, {"frames": 30}])";
    }
    void TearDown() override
    {
        // With an error code given, a failed removal throws nothing, so clean-up can't turn a
        // finished test into a failure.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The token and registration code here must equal those in Backend(), or the two programs
    // would not agree.
    ProcessResult Play(const std::string& address)
    {
        return RunProcess(BuiltProgram("zolan"),
                          {"--headless", "--data-dir", (folder / "data").string(), "--fresh", "--script", script.string(),
                           "--dump-prefs"},
                          {{"ZOLAN_BACKEND_ADDRESS", address}, {"ZOLAN_GAME_TOKEN", "real-token"},
                           {"ZOLAN_REGISTRATION_CODE", "RC123"}},
                          30);
    }
    std::unique_ptr<BackendProcess> Backend(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.end(), {"--game-token", "real-token", "--registration-code", "RC123"});
        auto backend = std::make_unique<BackendProcess>(folder / "backend.s3db", std::move(arguments));
        // EXPECT is used because ASSERT returns without a value, which a function that returns a
        // pointer can't do.
        EXPECT_TRUE(backend->Started());
        return backend;
    }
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
    EXPECT_EQ(backend->Paths(), (std::vector<std::string>{"/api/game/version/chek", "/api/data/game/get",
                                                          "/api/user/register", "/api/gameanalytic/activity"}));
    const std::string mark = "\"ldknawoin_159\":\"";
    const auto at = run.output.find(mark);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Takes the text between the mark and the next quote. With the mark at 10 and 17 characters
    // long, the key starts at 27; a closing quote at 59 gives 59 - 10 - 17 = 32 characters.
    const std::string key = run.output.substr(at + mark.size(), run.output.find('"', at + mark.size()) - at - mark.size());
    ASSERT_GE(key.size(), 16u);
    const std::string log = Log();
    // A step known to be logged proves that the log was written and read; without it, an empty log
    // would pass the search for the key below.
    EXPECT_NE(log.find("Step_04"), std::string::npos);
    EXPECT_EQ(log.find(key), std::string::npos);
}

// However the backend fails, the story screen comes within the script's 15 s.
class RealGameFailure : public RealGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(RealGameFailure, StillReachesTheStory)
{
    // Declared outside the branch so that the process lives through Play. In the "refused" case it
    // stays empty.
    std::unique_ptr<BackendProcess> backend;
    std::string address = "http://127.0.0.1:1";  // refused: nothing listens there
    if (GetParam() != "refused") {
        std::vector<std::string> faults;
        // The same fault is set on three paths at once, so the waits for them add up within one
        // start.
        for (const char* path : {"/api/game/version/chek", "/api/data/game/get", "/api/user/register"})
            faults.insert(faults.end(), {"--fault", std::string(path) + "=" + GetParam()});
        backend = Backend(faults);
        address = backend->Address();
    }
    const ProcessResult run = Play(address);
    EXPECT_EQ(run.exitCode, 0) << Log();
    EXPECT_LT(run.seconds, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Backend, RealGameFailure,
                         ::testing::Values("refused", "never", "error", "malformed", "state:7", "huge"),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so
                             // "state:7" becomes "state_7". The cast matters because isalnum is
                             // undefined for negative values.
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
