/*
 * Reads the character list from JSON and answers lookups by name. Load reads the file, Parse turns
 * its text into records plus a list of faults, and Shipped logs those faults and keeps the records
 * for later calls. A bad field costs only that field, which keeps its default, while an entry
 * without a name is dropped. The component copies the shipped list when it awakes, unless it
 * already has characters.
 */
#include "game/story/CharactersData.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"

#include <fstream>
#include <map>
#include <sstream>

namespace {

using engine::Json;

// Collects faults for one entry. It refers to the source name and the fault list rather than
// owning them, so it must not outlive the Parse call that made it.
struct Reader {
    const std::string& source;
    std::string item;
    std::vector<std::string>& faults;

    void Fault(const std::string& field, const std::string& what) const
    {
        // Gives messages such as "characters.json: characters[2]: characterName: missing".
        faults.push_back(source + ": " + item + ": " + field + ": " + what);
    }
    void ReadColour(const Json& look, const char* field, engine::Color& out) const
    {
        // An absent colour is no fault: the default in out stays. A present but unreadable one
        // keeps the default too, but is reported.
        if (!look.contains(field)) return;
        const auto& value = look[field];
        const auto colour = value.is_string() ? engine::Color::FromHex(value.get<std::string>()) : std::nullopt;
        if (colour) out = *colour;
        else Fault(std::string("look.") + field, "not a colour \"#RRGGBB\"");
    }
};

engine::CharacterLook ReadLook(const Json& look, const Reader& reader)
{
    engine::CharacterLook out;
    if (!look.is_object()) {
        reader.Fault("look", "missing");
        return out;
    }
    reader.ReadColour(look, "skin", out.skin);
    reader.ReadColour(look, "hair", out.hair);
    reader.ReadColour(look, "shirt", out.shirt);
    reader.ReadColour(look, "trousers", out.trousers);
    reader.ReadColour(look, "shoes", out.shoes);
    reader.ReadColour(look, "outline", out.outline);
    static const std::map<std::string, engine::CharacterHair> styles{
        {"Short", engine::CharacterHair::Short}, {"Long", engine::CharacterHair::Long}, {"Bun", engine::CharacterHair::Bun}};
    if (look.contains("hairStyle")) {
        const auto& value = look["hairStyle"];
        // A value that is not a string is sent to end(), so it takes the same fault path as an
        // unknown style.
        const auto found = value.is_string() ? styles.find(value.get<std::string>()) : styles.end();
        if (found != styles.end()) out.hairStyle = found->second;
        else reader.Fault("look.hairStyle", "not one of Short, Long, Bun");
    }
    if (look.contains("skirt")) {
        if (look["skirt"].is_boolean()) out.skirt = look["skirt"].get<bool>();
        else reader.Fault("look.skirt", "not true or false");
    }
    if (look.contains("stature")) {
        const auto& value = look["stature"];
        // The type check comes first, so get is reached only for a number. Both limits are
        // accepted.
        if (value.is_number() && value.get<float>() >= 0.5f && value.get<float>() <= 1.5f) out.stature = value.get<float>();
        else reader.Fault("look.stature", "not a number from 0.5 to 1.5");
    }
    return out;
}

} // namespace

CharactersData::Loaded CharactersData::Parse(std::string_view text, const std::string& source)
{
    Loaded out;
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object() || !json->contains("characters") || !(*json)["characters"].is_array()) {
        out.faults.push_back(source + ": characters: not a JSON object with a \"characters\" list");
        return out;
    }
    int index = 0;
    for (const Json& entry : (*json)["characters"]) {
        // The index advances for dropped entries too, so the number in a fault matches the entry's
        // place in the list, counted from 0.
        Reader reader{source, "characters[" + std::to_string(index++) + "]", out.faults};
        if (!entry.is_object() || !entry.contains("characterName") || !entry["characterName"].is_string()) {
            reader.Fault("characterName", "missing");
            continue;
        }
        CharacterData character;
        character.characterName = entry["characterName"].get<std::string>();
        // From here on faults carry the character's name instead of its index.
        reader.item = character.characterName;
        // A duplicate is reported but still added. Find returns the first match, so a lookup by
        // name gives the earlier entry.
        if (Find(out.characters, character.characterName)) reader.Fault("characterName", "listed twice");
        // A missing look becomes a null value, which ReadLook reports before returning the default
        // look.
        character.look = ReadLook(entry.value("look", Json()), reader);
        if (entry.contains("boardY")) {
            if (entry["boardY"].is_number()) character.boardY = entry["boardY"].get<float>();
            else reader.Fault("boardY", "not a number");
        }
        out.characters.push_back(std::move(character));
    }
    return out;
}

CharactersData::Loaded CharactersData::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return Loaded{{}, {file.string() + ": cannot be read"}};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

// Reads the file again only when the assets path has changed. The result is a static list whose
// contents are replaced on such a change, so pointers into it must not be kept across one.
const std::vector<CharactersData::CharacterData>& CharactersData::Shipped()
{
    static std::filesystem::path loadedFrom;
    static std::vector<CharacterData> characters;
    const auto file = engine::App::StreamingAssetsPath() / "characters" / "characters.json";
    if (file != loadedFrom) {
        // Remembered before loading, so a file that fails to load is not read and logged again at
        // every call.
        loadedFrom = file;
        Loaded loaded = Load(file);
        for (const std::string& fault : loaded.faults) engine::Log::Error("[CharactersData] " + fault);
        characters = std::move(loaded.characters);
    }
    return characters;
}

const CharactersData::CharacterData* CharactersData::Find(std::string_view characterName) const
{
    return Find(_characters, characterName);
}

// Compares names exactly and returns a pointer into the given list, or null; the pointer lasts
// only while that list is unchanged.
const CharactersData::CharacterData* CharactersData::Find(const std::vector<CharacterData>& characters,
                                                          std::string_view characterName)
{
    for (const CharacterData& character : characters)
        if (character.characterName == characterName) return &character;
    return nullptr;
}

void CharactersData::OnAwake()
{
    if (_characters.empty()) _characters = Shipped();
}
