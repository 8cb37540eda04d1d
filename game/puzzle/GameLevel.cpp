#include "game/puzzle/GameLevel.hpp"

#include "engine/platform/Preferences.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

using Json = nlohmann::ordered_json;

std::string_view GameplayTypeName(GameplayType type)
{
    return type == GameplayType::Tarsel ? "Tarsel" : "Kavrin";
}

std::string GameLevel::ToJson() const
{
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

template <typename T>
void Take(const Json& json, const char* key, T& field)
{
    if (const auto it = json.find(key); it != json.end()) field = it->get<T>();
}

} // namespace

std::optional<GameLevel> GameLevel::FromJson(std::string_view text)
{
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    GameLevel out;
    try {
        Take(json, "level", out.level);
        Take(json, "sectionIndex", out.sectionIndex);
        Take(json, "levelIndex", out.levelIndex);
        Take(json, "gameTypeIndex", out.gameTypeIndex);
        Take(json, "X", out.X);
        Take(json, "Y", out.Y);
        Take(json, "Word", out.Word);
        Take(json, "ValidWords", out.ValidWords);
        Take(json, "canUseInSpeedChallenge", out.canUseInSpeedChallenge);
        Take(json, "Map", out.Map);
        Take(json, "ExtraWords", out.ExtraWords);
        Take(json, "Stars", out.Stars);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    return out;
}

void GameLevel::SetState(int value) const
{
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
    return engine::Preferences::GetInt("GR_" + std::to_string(level), 1) == 1;
}
