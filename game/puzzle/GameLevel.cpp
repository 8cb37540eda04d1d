/*
 * Turns level records into JSON and back, and keeps two small values per level in the preferences.
 * Reading parses the text, takes each known field into a default-built level, then checks the
 * board size; a failure on the way is logged and gives no level. The preference keys are built
 * from the level number, so that number must be set before state or reward is used, and levels
 * sharing a number share both values.
 */
#include "game/puzzle/GameLevel.hpp"

#include "engine/platform/Preferences.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>

using engine::Json;

std::string_view GameplayTypeName(GameplayType type)
{
    return type == GameplayType::Tarsel ? "Tarsel" : "Kavrin";
}

std::string GameLevel::ToJson() const
{
    // The keys must match those in FromJson letter for letter: a key spelled differently there
    // would count as missing and silently leave the default.
    Json json;
    json["level"] = level;
    json["sectionIndex"] = sectionIndex;
    json["levelIndex"] = levelIndex;
    json["gameTypeIndex"] = gameTypeIndex;
    json["X"] = X;
    json["Y"] = Y;
    json["Word"] = Word;
    json["ValidWords"] = ValidWords;
    json["canUseInSpeedChallenge"] = canUseInSpeedChallenge;
    json["Map"] = Map;
    json["ExtraWords"] = ExtraWords;
    json["Stars"] = Stars;
    return json.dump();
}

namespace {

// False when the key holds a value that does not fit the field.
template <typename T>
bool Take(const Json& json, const char* key, T& field)
{
    const auto it = json.find(key);
    // A missing key counts as success and leaves the field alone: a text without "X" gives a board
    // 3 columns wide.
    if (it == json.end()) return true;
    // Checked before the conversion, so a number too large for the field is refused here instead
    // of being left to get.
    if (!engine::FitsJson<T>(*it)) return false;
    try {
        field = it->get<T>();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

std::optional<GameLevel> Refuse(const std::string& why)
{
    engine::Log::Warning("GameLevel: " + why);
    return std::nullopt;
}

} // namespace

std::optional<GameLevel> GameLevel::FromJson(std::string_view text)
{
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) return Refuse("not a JSON object");
    GameLevel out;
    // Every field is tried while this table is built, before any result is looked at. With several
    // bad fields, the log names the first one in this order, and the half-filled level is dropped.
    const struct {
        const char* key;
        bool taken;
    } fields[] = {
        {"level", Take(*json, "level", out.level)},
        {"sectionIndex", Take(*json, "sectionIndex", out.sectionIndex)},
        {"levelIndex", Take(*json, "levelIndex", out.levelIndex)},
        {"gameTypeIndex", Take(*json, "gameTypeIndex", out.gameTypeIndex)},
        {"X", Take(*json, "X", out.X)},
        {"Y", Take(*json, "Y", out.Y)},
        {"Word", Take(*json, "Word", out.Word)},
        {"ValidWords", Take(*json, "ValidWords", out.ValidWords)},
        {"canUseInSpeedChallenge", Take(*json, "canUseInSpeedChallenge", out.canUseInSpeedChallenge)},
        {"Map", Take(*json, "Map", out.Map)},
        {"ExtraWords", Take(*json, "ExtraWords", out.ExtraWords)},
        {"Stars", Take(*json, "Stars", out.Stars)},
    };
    for (const auto& field : fields)
        if (!field.taken) return Refuse(std::string(field.key) + " has the wrong type or is out of range");
    // The board is laid out cell by cell: a row asking for more than the screen can show
    // would take gigabytes before anyone saw it.
    if (out.X < 1 || out.Y < 1 || out.X > MaxBoardSide || out.Y > MaxBoardSide)
        return Refuse("level " + std::to_string(out.level) + " asks for a " + std::to_string(out.X) + " x " +
                      std::to_string(out.Y) + " board; 1 to " + std::to_string(MaxBoardSide) + " each way fits");
    return out;
}

void GameLevel::SetState(int value) const
{
    // Only the upper side is limited: 5 is stored as 1, while 0 and -1 are stored as they are.
    // GetState also returns -1 for a level with nothing stored.
    engine::Preferences::SetInt("StateLVL_" + std::to_string(level), std::min(value, 1));
}

int GameLevel::GetState() const
{
    return engine::Preferences::GetInt("StateLVL_" + std::to_string(level), -1);
}

void GameLevel::SetReward(bool status) const
{
    engine::Preferences::SetInt("GR_" + std::to_string(level), status ? 1 : 0);
}

bool GameLevel::GetReward() const
{
    // A level with nothing stored reads as true; it turns false only after SetReward(false).
    return engine::Preferences::GetInt("GR_" + std::to_string(level), 1) == 1;
}
