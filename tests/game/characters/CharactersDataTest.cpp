/*
 * Checks how the character list is read from JSON. The shipped content must load without faults,
 * in a fixed order and with looks that differ, while broken texts must yield faults that begin
 * with the file, the character and the field. Load reads from the content folder and Parse takes
 * the text directly, so the fault cases need no files on disk.
 */
#include "game/characters/CharactersData.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two valid entries for places 0 and 1, which makes the entry under test character 2 in the fault
// texts. They have no brackets of their own because WithKavush joins them into its array.
constexpr const char* kRest = R"({"characterName": "Tarneh", "look": {}}, {"characterName": "Zarineh", "look": {}})";

std::string WithKavush(const std::string& kavush)
{
    return std::string(R"({"characters": [)") + kRest + ", " + kavush + "]}";
}

TEST(CharactersData, ShippedFileNamesTheFourCharactersInOrderWithoutFaults)
{
    const auto loaded = CharactersData::Load(std::string(ZOLAN_SOURCE_DIR) + "/content");
    // The message is evaluated only when the check fails, that is when there is a fault, so
    // front() is valid there.
    EXPECT_TRUE(loaded.faults.empty()) << loaded.faults.front().Line();
    // Stops the test here if the count is wrong, since the lines below index up to 3.
    ASSERT_EQ(loaded.characters.size(), 4u);
    EXPECT_EQ(loaded.characters[0].characterName, "Tarneh");
    EXPECT_EQ(loaded.characters[1].characterName, "Kavush");
    EXPECT_EQ(loaded.characters[2].characterName, "Zarineh");
    EXPECT_EQ(loaded.characters[3].characterName, "Madarjoon");
    // Each one is told apart by more than a colour: hair, a skirt or not.
    for (std::size_t a = 0; a < loaded.characters.size(); ++a)
        for (std::size_t b = a + 1; b < loaded.characters.size(); ++b) {
            // Because b starts after a, each of the six pairs is compared once. Two characters may
            // share a hair style if only one of them wears a skirt.
            const auto& one = loaded.characters[a].look;
            const auto& other = loaded.characters[b].look;
            EXPECT_TRUE(one.hairStyle != other.hairStyle || one.skirt != other.skirt)
                << loaded.characters[a].characterName << " and " << loaded.characters[b].characterName;
        }
    EXPECT_TRUE(loaded.characters[2].look.skirt);
}

TEST(CharactersData, FaultsNameTheFileTheCharacterAndTheField)
{
    struct Case {
        std::string text;
        const char* fault;
    };
    // The list lives as long as the loop, so the references stay valid. A name appears in brackets
    // in the fault only if it is a known one: a missing or unknown name gives just character 2, a
    // known one character 2 (Kavush).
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
        // The match must be at position 0, so the expected text is a beginning and may stop early,
        // as must be from does. Only the first fault is compared; others may follow it.
        EXPECT_EQ(loaded.faults[0].Line().rfind(c.fault, 0), 0u) << loaded.faults[0].Line();
    }
}

TEST(CharactersData, EveryMoodHasItsIdleAnimation)
{
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Normal), "normal-idle");
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Surprised), "surprise-idle");
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(CharacterMode::Sad), "sad-idle");
    // A mode without an animation gives an empty name and not a fallback such as normal-idle.
    EXPECT_EQ(CharactersData::GetAnimationNameByCharacterMode(static_cast<CharacterMode>(9)), "");
}

} // namespace
