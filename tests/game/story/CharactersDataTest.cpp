/*
 * Checks the loading of the character list, once with the shipped file and once with small broken
 * texts. Load reads a path and Parse takes text plus the file name to use in messages; both return
 * the characters together with a list of faults, so a bad entry is reported as text the tests can
 * compare.
 */
#include "game/story/CharactersData.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharactersData, ShippedFileNamesTheThreeCharactersInOrderWithoutFaults)
{
    const auto loaded = CharactersData::Load(std::string(ZOLAN_SOURCE_DIR) + "/content/characters/characters.json");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(loaded.faults.empty()) << loaded.faults.front();
    ASSERT_EQ(loaded.characters.size(), 3u);
    EXPECT_EQ(loaded.characters[0].characterName, "Tarneh");
    EXPECT_EQ(loaded.characters[1].characterName, "Kavush");
    EXPECT_EQ(loaded.characters[2].characterName, "Zarineh");
    // Each one is told apart by more than a colour.
    EXPECT_NE(loaded.characters[0].look.hairStyle, loaded.characters[1].look.hairStyle);
    EXPECT_NE(loaded.characters[1].look.hairStyle, loaded.characters[2].look.hairStyle);
    EXPECT_TRUE(loaded.characters[2].look.skirt);
}

TEST(CharactersData, FaultsNameTheFileTheCharacterAndTheField)
{
    // The fault is just the beginning of the expected message, which leaves the rest, such as a
    // list of allowed values, free to change. An entry without a name is reported by its index.
    struct Case {
        const char* text;
        const char* fault;
    };
    for (const Case& c : {
             Case{"[]", "c.json: characters: not a JSON object"},
             Case{R"({"characters": [{"look": {}}]})", "c.json: characters[0]: characterName: missing"},
             Case{R"({"characters": [{"characterName": "Kavush", "look": {"shirt": "green"}}]})",
                  "c.json: Kavush: look.shirt: not a colour"},
             Case{R"({"characters": [{"characterName": "Kavush", "look": {"hairStyle": "Curly"}}]})",
                  "c.json: Kavush: look.hairStyle: not one of"},
             Case{R"({"characters": [{"characterName": "Kavush", "look": {"stature": 4}}]})",
                  "c.json: Kavush: look.stature: not a number"},
             Case{R"({"characters": [{"characterName": "Kavush"}]})", "c.json: Kavush: look: missing"},
             Case{R"({"characters": [{"characterName": "Kavush", "look": {}}, {"characterName": "Kavush", "look": {}}]})",
                  "c.json: Kavush: characterName: listed twice"},
         }) {
        const auto loaded = CharactersData::Parse(c.text, "c.json");
        // Stops the test here, since faults[0] below needs an element. Exactly one is expected, so
        // a fault must not cause further ones.
        ASSERT_EQ(loaded.faults.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(loaded.faults[0].rfind(c.fault, 0), 0u) << loaded.faults[0];
    }
}

} // namespace
