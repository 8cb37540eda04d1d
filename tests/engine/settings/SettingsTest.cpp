/*
 * The tests write small JSON files into a temporary folder, load them into engine::Settings and
 * read the values back through the typed getters. LoadFile gives no value on success and an error
 * text on failure, so a successful load compares equal to std::nullopt. Loading also applies the
 * environment variables, which win over the file. Those variables, the log's list of secrets and
 * the mounted package belong to the whole process, so each must be undone before the next test
 * runs.
 */
#include "engine/settings/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using engine::Log;
namespace fs = std::filesystem;

// The suite is named for the subsystem; the class under test is engine::Settings.
class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/zolan-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _folder = pattern;
    }
    void TearDown() override
    {
        // A variable left set would override the file in later tests of the same process. A test
        // that sets a new variable must add it to this list.
        for (const char* variable : {"ZOLAN_BACKEND_ADDRESS", "ZOLAN_GAME_TOKEN", "ZOLAN_COUNT"}) unsetenv(variable);
        // Secrets registered by one test would otherwise go on masking text in the log lines of
        // later ones.
        Log::ClearSecrets();
        fs::remove_all(_folder);
    }

    fs::path Write(const std::string& text)
    {
        const fs::path file = _folder / "settings.json";
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before the caller loads it. Each call replaces the previous text.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path _folder;
};

TEST_F(Settings, ReadsTypedValuesWithFallbacks)
{
    engine::Settings settings;
    ASSERT_EQ(settings.LoadFile(Write(R"({"address":"http://x","count":7,"ratio":0.25,"enabled":true,"off":false,"none":null})")),
              std::nullopt);

    EXPECT_EQ(settings.GetString("address"), "http://x");
    EXPECT_EQ(settings.GetString("count"), "7");
    EXPECT_EQ(settings.GetInt("count", -1), 7);
    EXPECT_DOUBLE_EQ(settings.GetDouble("ratio", -1), 0.25);
    EXPECT_DOUBLE_EQ(settings.GetDouble("count", -1), 7.0);
    // The fallback is the opposite of the stored value here and on the next line, so a getter that
    // merely returned its fallback would fail.
    EXPECT_TRUE(settings.GetBool("enabled", false));
    EXPECT_FALSE(settings.GetBool("off", true));
    // Missing, null or not of the asked kind: the fallback.
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(settings.Has("none"));
    EXPECT_EQ(settings.GetInt("address", -1), -1);
    // 0.25 is not cut down to 0: a fraction is not an integer, so the fallback comes back. In the
    // same way 7 does not count as a boolean.
    EXPECT_EQ(settings.GetInt("ratio", -1), -1);
    EXPECT_TRUE(settings.GetBool("count", true));
}

TEST_F(Settings, AFractionIsReadWithAPointAndOnlyWhenTheWholeTextIsANumber)
{
    engine::Settings settings;
    ASSERT_EQ(settings.LoadFile(
                  Write(R"({"small":1e-3,"big":2.5e+30,"text":"-0.75","comma":"0,5","tail":"1.5x","plus":"+1","space":" 1",)"
                        R"("word":"abc","empty":"","nan":"nan","inf":"inf","huge":"1e999"})")),
              std::nullopt);

    EXPECT_DOUBLE_EQ(settings.GetDouble("small", -1), 0.001);
    EXPECT_DOUBLE_EQ(settings.GetDouble("big", -1), 2.5e30);
    EXPECT_DOUBLE_EQ(settings.GetDouble("text", -1), -0.75);
    // A parser that stops at the first bad character would give 0 for "0,5" and 1.5 for "1.5x".
    // Getting -1 shows that the whole text must match, and that non-finite and overflowing values
    // are refused too.
    for (const char* key : {"comma", "tail", "plus", "space", "word", "empty", "nan", "inf", "huge"})
        EXPECT_EQ(settings.GetDouble(key, -1), -1) << key;
}

TEST_F(Settings, TheEnvironmentOverridesTheFile)
{
    EXPECT_EQ(engine::Settings::EnvironmentName("backend_address"), "ZOLAN_BACKEND_ADDRESS");
    // Letters are only raised to upper case: no underscore is put in before the T, so "gameToken"
    // and "game_token" map to different variables.
    EXPECT_EQ(engine::Settings::EnvironmentName("gameToken"), "ZOLAN_GAMETOKEN");

    // Set before LoadFile, which reads the environment itself; nothing else in this part of the
    // test asks for it.
    setenv("ZOLAN_BACKEND_ADDRESS", "http://127.0.0.1:8080", 1);
    setenv("ZOLAN_COUNT", "12", 1);
    engine::Settings settings;
    ASSERT_EQ(settings.LoadFile(Write(R"({"backend_address":"https://file","count":3,"other":"kept"})")), std::nullopt);
    EXPECT_EQ(settings.GetString("backend_address"), "http://127.0.0.1:8080");
    // The variable holds the text "12", so GetInt has to convert text as well as JSON numbers.
    EXPECT_EQ(settings.GetInt("count"), 12);
    EXPECT_EQ(settings.GetString("other"), "kept");

    // An empty variable still overrides: it is how a run is forced offline.
    setenv("ZOLAN_BACKEND_ADDRESS", "", 1);
    // Picks up the changed variable without loading the file again.
    settings.ReadEnvironment();
    EXPECT_TRUE(settings.Has("backend_address"));
    EXPECT_EQ(settings.GetString("backend_address", "unset"), "");
}

TEST_F(Settings, SecretValuesNeverReachTheLog)
{
    setenv("ZOLAN_GAME_TOKEN", "eyJfrom.the.environment", 1);
    // The constructor takes the keys whose values are secret. They must be known before the load,
    // since that is when the values are registered with the log.
    engine::Settings settings({"game_token", "registration_code"});
    ASSERT_EQ(settings.LoadFile(Write(R"({"game_token":"eyJfrom.the.file","registration_code":"k7Q2x"})")), std::nullopt);

    Log::Capture log;
    Log::Info("token eyJfrom.the.environment, file eyJfrom.the.file, code k7Q2x");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The file's token is masked although the environment's value replaced it: a secret that lost
    // to an override is still a secret.
    EXPECT_EQ(log.Lines()[0].text, "token ***, file ***, code ***");
    EXPECT_EQ(settings.GetString("game_token"), "eyJfrom.the.environment") << "masking changes only the log";
}

TEST_F(Settings, ABrokenFileGivesAClearErrorAndKeepsEarlierValues)
{
    engine::Settings settings;
    ASSERT_EQ(settings.LoadFile(Write(R"({"backend_address":"http://good"})")), std::nullopt);

    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"backend_address": )", "is not valid JSON"},
        {"", "is not valid JSON"},
        {R"(["backend_address"])", "must hold one JSON object"},
        {R"({"backend_address":"http://bad","ads":{"id":1}})", "\"ads\" must be text, a number or a boolean"},
        {R"({"backend_address":"http://bad","game_token":8888888888E888888888})", "holds a number out of range"},
    };
    for (const auto& c : cases) {
        const auto error = settings.LoadFile(Write(c.text));
        ASSERT_TRUE(error) << c.text;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_NE(error->find("settings.json"), std::string::npos) << *error;
        EXPECT_EQ(settings.GetString("backend_address"), "http://good") << c.text;
    }
    // A parse error says where, never what: the text it stopped at may be a secret.
    const auto error = settings.LoadFile(Write("{\n  \"game_token\": \"eyJ-secret-token\",\n  \"backend_address\": eyJ-bare\n}"));
    ASSERT_TRUE(error);
    // Lines and columns count from 1. On the third line two spaces, the quoted key of 17
    // characters, the colon and a space fill columns 1 to 21, so the bare word starts at column
    // 22.
    EXPECT_NE(error->find("at line 3, column 22"), std::string::npos) << *error;
    EXPECT_EQ(error->find("eyJ"), std::string::npos) << *error;
    // Found by fuzzing: a number too large for a double is refused too, without quoting it.
    const auto huge = settings.LoadFile(Write(R"({"game_token": "eyJ-secret", "count": 7e7777})"));
    ASSERT_TRUE(huge);
    EXPECT_NE(huge->find("holds a number out of range"), std::string::npos) << *huge;
    EXPECT_EQ(huge->find("7e7777"), std::string::npos) << *huge;

    const auto missing = settings.LoadFile(_folder / "absent.json");
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find("absent.json does not exist"), std::string::npos) << *missing;
}

TEST_F(Settings, TheShippedFileIsReadFromThePackageLikeOtherContent)
{
    const std::string pack = engine::Assets::Pack({{"settings.json", R"({"count": 4})"}});
    // The "content" folder is never created on disk, so the value can come only from the mounted
    // package. Names in the package are relative to the folder it is mounted on.
    ASSERT_EQ(engine::Assets::Mount(_folder / "content", pack), std::nullopt);
    engine::Settings settings;
    const auto loaded = settings.LoadFile(engine::Settings::DefaultFile(_folder / "content"));
    // Unmounted before the assertion, because a failed ASSERT leaves the function at once and
    // would leave the package mounted for later tests.
    engine::Assets::Unmount();
    ASSERT_EQ(loaded, std::nullopt) << *loaded;
    EXPECT_EQ(settings.GetInt("count", 0), 4);
}

TEST_F(Settings, TheShippedFileStartsOfflineWithTheStorePages)
{
    engine::Settings settings;
    ASSERT_EQ(settings.LoadFile(engine::Settings::DefaultFile(fs::path(ZOLAN_SOURCE_DIR) / "content")), std::nullopt);
    EXPECT_TRUE(settings.Has("backend_address"));
    // The fallback differs from the expected value, so a key missing from the shipped file cannot
    // pass as an empty one.
    EXPECT_EQ(settings.GetString("backend_address", "unset"), "");
    EXPECT_EQ(settings.GetString("store_app_page"), "bazaar://details?id=");
    EXPECT_EQ(settings.GetString("store_web_page"), "https://cafebazaar.ir/app/");
}

} // namespace
