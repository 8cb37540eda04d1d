/*
 * Loads the authored seasons of the puzzle backdrop and applies them to a level.
 * LoadSeasonHandlers parses the file and resolves object paths into direct pointers, dropping what
 * it can't find, and SwitchSeasons later uses those pointers without null checks. The pointers
 * belong to the backdrop's scene, so the handlers must not be used after those objects are gone.
 */
#include "game/puzzle/EnvironmentController.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/scene/SceneObject.hpp"

namespace {

// The authored form: scene objects by their path under the backdrop, tints as "#RRGGBB".
struct AuthoredLook {
    // Path of the object that carries the drawer; Resolve turns it into a pointer.
    std::string spriteRenderer;
    std::string material = "#FFFFFF";
    std::string sprite;
};

struct AuthoredSeason {
    std::string name;
    int seasonIndex = 0;
    int minLevel = 0;
    int maxLevel = 0;
    int sectionReward = 0;
    std::vector<std::string> EnableItems;
    std::vector<AuthoredLook> seasonItems;
};

struct AuthoredSeasons {
    std::vector<AuthoredSeason> seasons;
};

ZOLAN_JSON_RECORD(AuthoredLook, spriteRenderer, material, sprite)
ZOLAN_JSON_RECORD(AuthoredSeason, name, seasonIndex, minLevel, maxLevel, sectionReward, EnableItems, seasonItems)
ZOLAN_JSON_RECORD(AuthoredSeasons, seasons)

void SwitchOn(SeasonHandler& season)
{
    season.seasonIsActive = true;
    // The stored index only rises: with 3 stored, switching on season 2 leaves it at 3, so
    // replaying an early level loses no progress.
    if (SaveLoadHandler::GetActiveSeason() < season.seasonIndex) SaveLoadHandler::SetActiveSeason(season.seasonIndex);
    for (engine::SceneObject* item : season.EnableItems) item->SetActive(true);
    for (const SeasonItems& look : season.seasonItems) {
        if (!look.sprite.empty()) {
            // The drawer's current sprite is cleared along with the name change, so it doesn't
            // keep pointing at the previous picture.
            look.spriteRenderer->sprite = nullptr;
            look.spriteRenderer->spriteName = look.sprite;
        }
        // The tint applies even when the look names no sprite.
        look.spriteRenderer->color = look.material;
    }
}

void SwitchOff(SeasonHandler& season)
{
    season.seasonIsActive = false;
    for (engine::SceneObject* item : season.EnableItems) item->SetActive(false);
}

engine::SceneObject* FindUnder(engine::SceneObject& backdrop, const std::string& path, const std::string& season)
{
    engine::SceneObject* found = backdrop.Find(path);
    if (!found) engine::Log::Warning("Season " + season + ": no backdrop object " + path);
    return found;
}

SeasonHandler Resolve(const AuthoredSeason& authored, engine::SceneObject& backdrop)
{
    // The false is seasonIsActive: a loaded season counts as off until SwitchSeasons runs, though
    // its items keep their present visibility until then.
    SeasonHandler season{
        authored.name, authored.seasonIndex, authored.minLevel, authored.maxLevel, false, authored.sectionReward, {}, {}};
    for (const std::string& path : authored.EnableItems)
        if (engine::SceneObject* item = FindUnder(backdrop, path, authored.name)) season.EnableItems.push_back(item);
    for (const AuthoredLook& look : authored.seasonItems) {
        engine::SceneObject* object = FindUnder(backdrop, look.spriteRenderer, authored.name);
        auto* drawer = object ? object->GetComponent<engine::SpriteDrawer>() : nullptr;
        // An object that exists but has no SpriteDrawer is skipped without a log line; only a
        // missing path is logged.
        if (!drawer) continue;
        const auto tint = engine::Color::FromHex(look.material);
        if (!tint) engine::Log::Warning("Season " + authored.name + ": bad colour " + look.material);
        // A bad colour costs only the tint: the look is kept in white with its sprite.
        season.seasonItems.push_back({drawer, tint.value_or(engine::Color::White()), look.sprite});
    }
    return season;
}

} // namespace

void SwitchSeasons(std::vector<SeasonHandler>& seasonHandlers, int level)
{
    // Seasons are applied in list order, so an item named by two seasons ends up as the later one
    // leaves it.
    for (SeasonHandler& season : seasonHandlers) {
        // The upper bound is exclusive, so neighbours can share a number: with ranges 0 to 10 and
        // 10 to 20, level 10 belongs to the second alone.
        if (level >= season.minLevel && level < season.maxLevel)
            SwitchOn(season);
        else
            SwitchOff(season);
    }
}

std::vector<SeasonHandler> LoadSeasonHandlers(const engine::Path& file, engine::SceneObject& backdrop)
{
    const auto text = engine::Assets::Read(file);
    // A file that can't be read and one that can't be parsed both end as nullopt and share the
    // error below.
    const auto authored = text ? engine::ReadJson<AuthoredSeasons>(*text) : std::nullopt;
    if (!authored) {
        engine::Log::Error("Season sets unreadable: " + file.string());
        return {};
    }
    std::vector<SeasonHandler> seasons;
    for (const AuthoredSeason& season : authored->seasons) seasons.push_back(Resolve(season, backdrop));
    return seasons;
}
