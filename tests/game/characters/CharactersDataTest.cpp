#include "game/characters/CharactersData.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kRest = R"({"characterName": "Tarneh", "look": {}}, {"characterName": "Zarineh", "look": {}})";

std::string WithKavush(const std::string& kavush)
{
    return std::string(R"({"characters": [)") + kRest + ", " + kavush + "]}";
}

TEST(CharactersData, ShippedFileNamesTheThreeCharactersInOrderWithoutFaults)
{
    const auto loaded = CharactersData::Load(std::string(ZOLAN_SOURCE_DIR) + "/content");
    EXPECT_TRUE(loaded.faults.empty()) << loaded.faults.front().Line();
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
    struct Case {
        std::string text;
        const char* fault;
    };
    for (const Case& c : {
             Case{"[]", "c.json: must be an object"},
             Case{WithKavush(R"({"look": {}})"), "c.json: character 2: characterName: is missing"},
             Case{WithKavush(R"({"characterName": "Kaveh", "look": {}})"), "c.json: character 2: characterName: unknown name"},
             Case{WithKavush(R"({"characterName": "Kavush", "look": {"shirt": "green"}})"),
                  "c.json: character 2 (Kavush): look: shirt: must be a colour"},
             Case{WithKavush(R"({"characterName": "Kavush", "look": {"hairStyle": "Curly"}})"),
                  "c.json: character 2 (Kavush): look: hairStyle: must be Short"},
             Case{WithKavush(R"({"characterName": "Kavush", "look": {"stature": 4}})"),
                  "c.json: character 2 (Kavush): look: stature: must be from"},
             Case{WithKavush(R"({"characterName": "Kavush"})"), "c.json: character 2 (Kavush): look: must be an object"},
             Case{WithKavush(R"({"characterName": "Tarneh", "look": {}})"),
                  "c.json: character 2 (Tarneh): characterName: is listed twice"},
         }) {
        const auto loaded = CharactersData::Parse(c.text, "c.json");
        ASSERT_GE(loaded.faults.size(), 1u) << c.text;
        EXPECT_EQ(loaded.faults[0].Line().rfind(c.fault, 0), 0u) << loaded.faults[0].Line();
    }
}

TEST(CharactersData, EveryMoodHasItsIdleAnimation)
{
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Normal), "normal-idle");
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Surprised), "surprise-idle");
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Sad), "sad-idle");
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(static_cast<CharacterMode>(9)), "");
}

} // namespace
