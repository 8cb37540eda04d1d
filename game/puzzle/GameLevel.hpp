#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Crossword boards (words across and down) and row boards (words across only).
enum class GameplayType { Tarsel = 0, Kavrin = 1 };

// The enumerator's name; preference keys carry the name, never the number.
std::string_view GameplayTypeName(GameplayType type);

// One puzzle level as authored in the level store. The public fields, in this order, are
// the keys of its JSON form.
class GameLevel {
public:
    // The most columns or rows a board may have; a row asking for more is refused at load.
    static constexpr std::int32_t MaxBoardSide = 24;

    std::int32_t level = 0;
    std::int32_t sectionIndex = 0;
    std::int32_t levelIndex = 0;
    std::int32_t gameTypeIndex = 0;
    std::int32_t X = 3;
    std::int32_t Y = 3;
    std::string Word;
    std::string ValidWords;
    bool canUseInSpeedChallenge = false;
    std::vector<std::string> Map;
    std::vector<std::string> ExtraWords;
    std::vector<bool> Stars;

    GameplayType Gameplay() const { return gameTypeIndex == 0 ? GameplayType::Tarsel : GameplayType::Kavrin; }

    std::string ToJson() const;
    // Keys are matched by name, unknown keys ignored, missing ones keep their defaults.
    // None, with a log line, when the text is not a JSON object, a known key holds the
    // wrong kind of value or a number out of range, or the board is not 1..MaxBoardSide
    // cells each way.
    static std::optional<GameLevel> FromJson(std::string_view text);

    // Per-level progress in the preferences store.
    void SetState(int value) const;
    int GetState() const;
    void SetReward(bool status) const;
    bool GetReward() const;

    bool operator==(const GameLevel&) const = default;
};
