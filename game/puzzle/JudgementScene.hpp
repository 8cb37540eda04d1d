#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class EndLevelPanel;
class ExtraWordsJar;
class ExtraWordsPanel;
class WordJudge;

// The word judgement's part of the main scene: the judge beside the puzzle controller,
// the extra-word jar with its panel, the end-of-level panel, and the links from the
// wheel, the board, the back button, the hints and the reacting character to them.
// Layout and texts: content/scenes/judgement.json.
struct JudgementScene {
    WordJudge* judge = nullptr;
    ExtraWordsJar* jar = nullptr;
    ExtraWordsPanel* jarPanel = nullptr;
    EndLevelPanel* endPanel = nullptr;

    // Adds them to a world holding the main scene's puzzle half; a world that has them
    // already gets nothing new and the ones it has are returned.
    static JudgementScene Install(engine::World& world, const engine::AnimatorControllerLibrary* animations);
    // The pieces of a world where Install has run; empty ones otherwise.
    static JudgementScene Find(const engine::World& world);
};
