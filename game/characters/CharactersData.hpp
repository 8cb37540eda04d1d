#pragma once

#include "game/characters/CharacterMode.hpp"
#include "game/common/ContentFault.hpp"
#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"

#include "engine/draw/CharacterFigure.hpp"
#include "engine/platform/Files.hpp"

#include <string>
#include <string_view>
#include <vector>

// The story characters as authored in content/characters/characters.json: how each one
// looks (the figure drawn in the house, in dialogues and beside the board) and where it
// stands beside the board.
class CharactersData : public ZelvoTool::Helper::Singleton<CharactersData> {
public:
    static constexpr const char* kFile = "characters/characters.json";

    struct CharacterData {
        std::string characterName; // the enumerator's name: "Tarneh", "Kavush", "Zarineh"
        engine::CharacterLook look;
        float boardY = 0; // canvas units, from the stand beside the wheel
    };
    struct Loaded {
        std::vector<CharacterData> characters;
        ContentFaults faults;
    };

    std::vector<CharacterData> _characters;

    static Loaded Parse(std::string_view text, std::string fileName = kFile);
    static Loaded Load(const engine::Path& contentFolder);
    // The installed content's characters, read once; faults are logged.
    static const std::vector<CharacterData>& Shipped();

    // The first character of that name; nullptr when there is none.
    const CharacterData* Find(SpecialData::CharacterName characterName) const;
    static const CharacterData* Find(const std::vector<CharacterData>& characters, std::string_view characterName);

    // The idle animation of a dialogue mood; empty for a value outside CharacterMode.
    static std::string GetAnimationNameByCharacterMode(CharacterMode characterMode);

protected:
    void OnAwake() override;
};
