/*
 * Picks the level that follows the current one and writes its section and index to the save.
 * Section 0 is played in order; after it, levels are drawn at random from sections that belong to
 * one of two types, without repeats until the type is used up. The indexes already drawn are kept
 * in preferences, one list per type and section. _chosenLevelIndexs holds only the list loaded
 * last, so each draw must follow FindSectionWithLevelsLeft, which leaves the list of the section
 * it returns in place.
 */
#include "game/puzzle/LevelChoice.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kSectionStep = 2;

GameplayType OtherType(GameplayType type)
{
    return type == GameplayType::Tarsel ? GameplayType::Kavrin : GameplayType::Tarsel;
}

// Tarsel: 1, 3, 5 ...; Kavrin: 2, 4, 6 ...
std::vector<int> SectionsOfType(const std::vector<Section>& sections, GameplayType type)
{
    std::vector<int> out;
    // Section 0 belongs to neither type. With 5 sections loaded, Tarsel gets 1 and 3 and Kavrin 2
    // and 4; with only 2 loaded, Kavrin gets none.
    for (int s = static_cast<int>(type) + 1; s < static_cast<int>(sections.size()); s += kSectionStep) out.push_back(s);
    return out;
}

int LevelCount(const Section& section)
{
    return section.LevelCount();
}

// Where the type's levels were looked for, for the error line.
std::string Searched(const std::vector<Section>& sections, GameplayType type)
{
    const std::vector<int> ofType = SectionsOfType(sections, type);
    if (ofType.empty()) return " (" + std::to_string(sections.size()) + " sections loaded, at least 3 are needed)";
    std::string out = " in sections";
    for (const int s : ofType) out += (s == ofType.front() ? " " : ", ") + std::to_string(s);
    return out;
}

} // namespace

std::optional<GameplayType> LevelChoice::ChooseNextLevelIndexs(const std::vector<Section>& sections)
{
    if (SaveLoadHandler::GetSectionIndex() == 0) {
        const int count = sections.empty() ? 0 : LevelCount(sections.front());
        // With 10 levels in section 0, index 8 leads to 9, and index 9 gives 10, which moves the
        // save to section 1, level 0. Both ways return no type, and drawing starts with the next
        // call.
        const int next = SaveLoadHandler::GetLevelIndex() + 1;
        // At or past the end (the section may have shrunk since) the random sections begin.
        if (next >= count) {
            SaveLoadHandler::SetLevelIndex(0);
            SaveLoadHandler::SetSectionIndex(1);
        } else {
            SaveLoadHandler::SetLevelIndex(next);
        }
        return std::nullopt;
    }

    // One level in four is Kavrin: numbers 3, 7, 11 and so on.
    GameplayType type = SaveLoadHandler::GetLevelNumber() % 4 == 3 ? GameplayType::Kavrin : GameplayType::Tarsel;
    // A type without any level falls back to the other type; if that fails too, the save goes to
    // the first level that exists, and the type first wanted is still returned.
    if (!DrawLevel(sections, type)) {
        const GameplayType other = OtherType(type);
        engine::Log::Error("Level choice: no " + std::string(GameplayTypeName(type)) + " level" + Searched(sections, type) +
                           "; drawing a " + std::string(GameplayTypeName(other)) + " level instead");
        if (DrawLevel(sections, other)) {
            type = other;
        } else {
            const LevelPlace place = FirstPlayablePlace(sections).value_or(LevelPlace{});
            engine::Log::Error("Level choice: no level to draw in any section; back to section " +
                               std::to_string(place.sectionIndex) + " level " + std::to_string(place.levelIndex));
            SaveLoadHandler::SetSectionIndex(place.sectionIndex);
            SaveLoadHandler::SetLevelIndex(place.levelIndex);
        }
    }
    engine::Log::Info("LevelType = " + std::string(GameplayTypeName(type)) +
                      " | GameManager.Instance.SectionIndex = " + std::to_string(SaveLoadHandler::GetSectionIndex()) +
                      " | LevelIndex = " + std::to_string(SaveLoadHandler::GetLevelIndex()));
    return type;
}

bool LevelChoice::DrawLevel(const std::vector<Section>& sections, GameplayType gameplayType)
{
    int section = FindSectionWithLevelsLeft(sections, gameplayType);
    if (section < 0) {
        const std::vector<int> ofType = SectionsOfType(sections, gameplayType);
        // Tells a type that is used up from one with no levels at all. Without this check,
        // clearing the lists would not help and the second search would fail as well.
        const bool anyLevel = std::any_of(ofType.begin(), ofType.end(), [&](int s) { return LevelCount(sections[s]) > 0; });
        if (!anyLevel) return false;
        // Every level of the type has been handed out: start over.
        for (const int s : ofType) ResetChosenLevelIndexs(gameplayType, s);
        // Cannot fail now: the lists are empty and at least one section has a level. It also
        // reloads the member list, which still held old entries.
        section = FindSectionWithLevelsLeft(sections, gameplayType);
    }
    const int count = LevelCount(sections[section]);
    int index = 0;
    // The list is shorter than the section, so a free index always exists.
    do {
        // Draws again until the index is new: with 5 levels and "0|3|" stored, only 1, 2 or 4 ends
        // the loop.
        index = engine::Random::Range(0, count);
    } while (std::find(_chosenLevelIndexs.begin(), _chosenLevelIndexs.end(), index) != _chosenLevelIndexs.end());
    SaveLoadHandler::SetSectionIndex(section);
    SaveLoadHandler::SetLevelIndex(index);
    SaveChosenLevelIndexs(gameplayType, section, index);
    return true;
}

int LevelChoice::FindSectionWithLevelsLeft(const std::vector<Section>& sections, GameplayType gameplayType)
{
    // Goes in ascending order, so a section is used up before the next one is touched.
    for (const int s : SectionsOfType(sections, gameplayType)) {
        LoadChosenLevelIndexs(gameplayType, s);
        if (static_cast<int>(_chosenLevelIndexs.size()) < LevelCount(sections[s])) return s;
    }
    return -1;
}

void LevelChoice::LoadChosenLevelIndexs(GameplayType gameplayType, int sectionIndex)
{
    _chosenLevelIndexs =
        ParseChosenLevelIndexs(engine::Preferences::GetString(ChosenLevelIndexsKey(gameplayType, sectionIndex), "|"));
}

void LevelChoice::SaveChosenLevelIndexs(GameplayType gameplayType, int sectionIndex, int chosenLevelIndex)
{
    // Appends to the list in memory and writes it whole, so that list must be the one loaded for
    // this same type and section.
    _chosenLevelIndexs.push_back(chosenLevelIndex);
    engine::Preferences::SetString(ChosenLevelIndexsKey(gameplayType, sectionIndex), FormatChosenLevelIndexs(_chosenLevelIndexs));
}

void LevelChoice::ResetChosenLevelIndexs(GameplayType gameplayType, int sectionIndex)
{
    // Clears only the stored text; the list in memory stays until the next load.
    engine::Preferences::SetString(ChosenLevelIndexsKey(gameplayType, sectionIndex), "|");
}

std::string LevelChoice::ChosenLevelIndexsKey(GameplayType gameplayType, int sectionIndex)
{
    // Part of the players' saved data: a changed key would make their lists start empty.
    return "ChosenLevelIndexs_" + std::string(GameplayTypeName(gameplayType)) + "_" + std::to_string(sectionIndex);
}

std::string LevelChoice::FormatChosenLevelIndexs(const std::vector<int>& indexes)
{
    if (indexes.empty()) return "|";
    std::string text;
    // Each number is followed by a bar, so 0 and 4 become "0|4|".
    for (const int index : indexes) text += std::to_string(index) + "|";
    return text;
}

std::vector<int> LevelChoice::ParseChosenLevelIndexs(std::string_view text)
{
    std::vector<int> indexes;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        const std::string_view piece = text.substr(0, bar);
        text = bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1);
        // Lets the empty marker "|" parse to an empty list.
        if (piece.empty()) continue;
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece must be a number: from_chars alone would accept "4x" as 4. Numbers too
        // large for int fail too, and a bad piece is logged and skipped while the rest is kept.
        if (error == std::errc{} && end == piece.data() + piece.size())
            indexes.push_back(value);
        else
            engine::Log::Warning("Chosen level index is not a number: " + std::string(piece));
    }
    return indexes;
}

std::optional<LevelPlace> LevelChoice::FirstPlayablePlace(const std::vector<Section>& sections)
{
    // Skips empty sections, so the place returned always holds a level.
    for (int s = 0; s < static_cast<int>(sections.size()); ++s)
        if (LevelCount(sections[s]) > 0) return LevelPlace{s, 0};
    return std::nullopt;
}

bool LevelChoice::HoldsLevel(const std::vector<Section>& sections, LevelPlace place)
{
    // The section is checked before it is used as an index, so the order of these tests matters.
    return place.sectionIndex >= 0 && place.sectionIndex < static_cast<int>(sections.size()) && place.levelIndex >= 0 &&
           place.levelIndex < LevelCount(sections[place.sectionIndex]);
}
