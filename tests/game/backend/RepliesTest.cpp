/*
 * Feeds handwritten replies to the readers of backend responses, collector answers and user
 * bundles, without a process or a network. Input that cannot be used as a whole must give no
 * result, while in the collector's answer a single field of the wrong type falls back to its
 * default. One more case checks how a long body is shortened for the log.
 */
#include "game/analytics/CollectorEvents.hpp"
#include "game/backend/BackendResponse.hpp"
#include "game/backend/UserBundle.hpp"
#include "game/persistence/StringCompressor.hpp"

#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

using ZelvoTool::Server::ReadResponse;

// Replies are outside input: a number is taken only as the number it is, and a field of the
// wrong type never ends the game (found by fuzzing).
TEST(Replies, AStateBeyondAnIntIsNoState)
{
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1, the same as the valid first case. The
    // lowest 64-bit integer would shrink to 0 in the same way. The last two bodies are refused for
    // their type, although the value 1 would fit.
    struct Case {
        const char* body;
        std::optional<int> state;
    } const cases[] = {
        {R"({"state": 1, "value": "ok"})", 1},
        {R"({"state": -2})", -2},
        {R"({"state": 4294967297, "value": "ok"})", std::nullopt}, // would read as 1
        {R"({"state": -9223372036854775808})", std::nullopt},
        {R"({"state": "1"})", std::nullopt},
        {R"({"state": 1.0})", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto reply = ReadResponse(c.body);
        EXPECT_EQ(reply ? std::optional(reply->state) : std::nullopt, c.state) << c.body;
    }
}

TEST(Replies, TheCollectorsInitAnswerKeepsDefaultsForFieldsOfTheWrongType)
{
    EXPECT_FALSE(CollectorEvents::ReadInitAnswer("[1]"));
    const auto wrong = CollectorEvents::ReadInitAnswer(R"({"enabled": "no", "server_ts": "soon"})");
    ASSERT_TRUE(wrong);
    EXPECT_TRUE(wrong->enabled);
    EXPECT_FALSE(wrong->serverTs);
    const auto right = CollectorEvents::ReadInitAnswer(R"({"enabled": false, "server_ts": 1774000000})");
    ASSERT_TRUE(right);
    EXPECT_FALSE(right->enabled);
    EXPECT_EQ(right->serverTs, 1774000000);
    // A clock that would overflow the offset is no clock.
    EXPECT_FALSE(CollectorEvents::ReadInitAnswer(R"({"server_ts": -9223372036854775807})")->serverTs);
}

TEST(Replies, ALongBodyIsCutBeforeALetterForTheLog)
{
    std::string body;
    while (body.size() < 3001) body += "ب"; // two bytes each
    // Letters now start at the odd offsets: the one at 1999 ends with byte 2000, so a cut between
    // letters keeps at most 1999 bytes.
    body = "x" + body;                      // so the cut at 2000 falls inside a letter
    const std::string logged = ZelvoTool::Server::LoggedBody(body);
    // Without the dots find returns npos and the whole 3003 bytes are kept, which the size check
    // below catches.
    const std::string kept = logged.substr(0, logged.find("..."));
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(kept)), kept) << "whole letters only";
    EXPECT_LE(kept.size(), 2000u);
}

TEST(Replies, ABundlePreferenceTheStoreCannotHoldIsRefused)
{
    using ZelvoTool::Compress::String::StringCompressor;
    // The preferences are JSON inside a JSON string, which is why the quotes in the arguments
    // carry a backslash. The text is compressed because Read expects a bundle in that form.
    const auto bundle = [](const std::string& preferences) {
        return StringCompressor::CompressString(
            R"([{"Key":"Int","Value":"[]"},{"Key":"Float","Value":"[]"},{"Key":"String","Value":"[]"},)"
            R"({"Key":"Bool","Value":"[]"},{"Key":"Preferences","Value":")" +
            preferences + R"("}])");
    };
    const auto fine = UserBundle::Read(bundle(R"({\"LevelNumber\":41})"));
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->summary.levelNumber, 41);
    // 4294967337 is 2^32 + 41. One such number refuses the whole bundle; it is not just left out.
    EXPECT_FALSE(UserBundle::Read(bundle(R"({\"LevelNumber\":4294967337})"))) << "it would read as 41";
    // 1e300 fits a double but neither an int nor a float.
    EXPECT_FALSE(UserBundle::Read(bundle(R"({\"StoreReward\":1e300})")));
}
