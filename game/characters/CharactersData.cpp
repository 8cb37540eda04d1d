/*
 * Turns the authored character list into checked records and keeps the installed set for the
 * running game. Parse and Load both hand a parsed document to ReadCharacters, which reads each
 * entry through a ContentReader, so problems gather in the fault list of the result while reading
 * carries on with defaults. Shipped caches what Load gives for the current content folder and logs
 * its faults, and OnAwake copies that cache into the component. Lookups compare names as text, in
 * the spelling SpecialData gives them.
 */
#include "game/characters/CharactersData.hpp"

#include "game/common/ContentReader.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"

#include <map>

namespace {

using engine::Json;

engine::Color ReadColour(ContentReader& reader, const Json& look, const std::string& where, const char* field,
                         engine::Color fallback)
{
    const std::string text = reader.Text(look, where, field);
    // A missing field and an empty string look the same here, and both keep the fallback without a
    // colour fault.
    if (text.empty()) return fallback;
    if (auto colour = engine::Color::FromHex(text)) return *colour;
    reader.Fault(where, field, "must be a colour \"#RRGGBB\"");
    return fallback;
}

engine::CharacterLook ReadLook(ContentReader& reader, const Json& entry, const std::string& where)
{
    engine::CharacterLook out;
    const auto found = entry.find("look");
    // Unlike the fields inside it, the look itself is required. Without it the character still
    // loads, wearing the default look.
    if (found == entry.end() || !found->is_object()) {
        reader.Fault(where, "look", "must be an object");
        return out;
    }
    const Json& look = *found;
    const std::string at = where + ": look";
    out.skin = ReadColour(reader, look, at, "skin", out.skin);
    out.hair = ReadColour(reader, look, at, "hair", out.hair);
    out.shirt = ReadColour(reader, look, at, "shirt", out.shirt);
    out.trousers = ReadColour(reader, look, at, "trousers", out.trousers);
    out.shoes = ReadColour(reader, look, at, "shoes", out.shoes);
    out.outline = ReadColour(reader, look, at, "outline", out.outline);
    static const std::map<std::string, engine::CharacterHair, std::less<>> styles{
        {"Short", engine::CharacterHair::Short}, {"Long", engine::CharacterHair::Long}, {"Bun", engine::CharacterHair::Bun}};
    // The default is itself a key of the map, so a missing style never raises the fault below.
    const std::string style = reader.Text(look, at, "hairStyle", "Short");
    if (const auto s = styles.find(style); s != styles.end())
        out.hairStyle = s->second;
    else
        reader.Fault(at, "hairStyle", "must be Short, Long or Bun");
    out.skirt = reader.Flag(look, at, "skirt", false);
    const float stature = reader.Number(look, at, "stature", 1.0f);
    // Both ends are allowed: 1.5 passes, while 1.6 is a fault and leaves the default stature in
    // place.
    if (stature >= 0.5f && stature <= 1.5f)
        out.stature = stature;
    else
        reader.Fault(at, "stature", "must be from 0.5 to 1.5");
    return out;
}

void ReadCharacters(ContentReader& reader, const std::optional<Json>& json, CharactersData::Loaded& out)
{
    using CharacterData = CharactersData::CharacterData;
    // The reader has already recorded why there is no document.
    if (!json) return;
    if (!json->is_object()) {
        reader.Fault("", "", "must be an object with a \"characters\" list");
        return;
    }
    int index = 0;
    for (const Json& entry : reader.List(*json, "", "characters")) {
        // Rejected entries are counted too, so the number is the place in the list from zero: the
        // third entry is "character 2" even when the first was skipped.
        std::string where = "character " + std::to_string(index++);
        if (!entry.is_object()) {
            reader.Fault(where, "", "must be an object");
            continue;
        }
        CharacterData character;
        const auto name = reader.Name(entry, where, "characterName", SpecialData::CharacterName::None);
        if (name == SpecialData::CharacterName::None) {
            // Name has already faulted an unknown name, so only blank text is reported here.
            if (reader.Text(entry, where, "characterName").empty()) reader.Fault(where, "characterName", "is missing");
            continue;
        }
        character.characterName = std::string(SpecialData::Name(name));
        where += " (" + character.characterName + ")";
        // A repeat is reported but still appended. Find returns the first match, so the earlier
        // entry wins.
        if (CharactersData::Find(out.characters, character.characterName))
            reader.Fault(where, "characterName", "is listed twice");
        character.look = ReadLook(reader, entry, where);
        character.boardY = reader.Number(entry, where, "boardY", 0);
        out.characters.push_back(std::move(character));
    }
    // Starting at 1 skips None. With CharacterCount at 5 this checks values 1 to 4, so an empty
    // list gives four faults.
    for (int value = 1; value < static_cast<int>(SpecialData::CharacterCount); ++value) {
        const auto name = SpecialData::Name(static_cast<SpecialData::CharacterName>(value));
        if (!CharactersData::Find(out.characters, name)) reader.Fault("", "characters", "has no entry for " + std::string(name));
    }
}

} // namespace

CharactersData::Loaded CharactersData::Parse(std::string_view text, std::string fileName)
{
    // Declared before the reader, which holds a reference to its fault list.
    Loaded out;
    ContentReader reader(std::move(fileName), out.faults);
    ReadCharacters(reader, reader.ParseText(text), out);
    return out;
}

CharactersData::Loaded CharactersData::Load(const engine::Path& contentFolder)
{
    Loaded out;
    ContentReader reader(kFile, out.faults);
    ReadCharacters(reader, reader.ReadFile(contentFolder / kFile), out);
    return out;
}

const std::vector<CharactersData::CharacterData>& CharactersData::Shipped()
{
    static engine::Path loadedFrom;
    static std::vector<CharacterData> characters;
    const auto& folder = engine::App::StreamingAssetsPath();
    // An empty list counts as not loaded, so a load that yields no characters is repeated, and its
    // faults logged again, on the next call. A changed folder replaces the contents, which
    // invalidates pointers into the earlier list.
    if (folder != loadedFrom || characters.empty()) {
        loadedFrom = folder;
        Loaded loaded = Load(folder);
        for (const ContentFault& fault : loaded.faults) engine::Log::Error("[CharactersData] " + fault.Line());
        characters = std::move(loaded.characters);
    }
    return characters;
}

const CharactersData::CharacterData* CharactersData::Find(SpecialData::CharacterName characterName) const
{
    return Find(_characters, SpecialData::Name(characterName));
}

const CharactersData::CharacterData* CharactersData::Find(const std::vector<CharacterData>& characters,
                                                          std::string_view characterName)
{
    // The result points into the given vector and lasts only until that vector changes.
    for (const CharacterData& character : characters)
        if (character.characterName == characterName) return &character;
    return nullptr;
}

std::string CharactersData::GetAnimationNameByCharacterMode(CharacterMode characterMode)
{
    switch (characterMode) {
    case CharacterMode::Normal: return "normal-idle";
    case CharacterMode::Happy: return "happy-idle";
    case CharacterMode::Surprised: return "surprise-idle";
    case CharacterMode::Angry: return "angry-idle";
    case CharacterMode::Sad: return "sad-idle";
    }
    return {};
}

void CharactersData::OnAwake()
{
    // A list filled before waking is kept. Otherwise this takes a copy, so later edits leave the
    // shared cache alone.
    if (_characters.empty()) _characters = Shipped();
}
