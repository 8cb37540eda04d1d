#pragma once

#include "game/common/SpecialData.hpp"
#include "game/rewards/kit/Reward.hpp"

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {
class AnimatorControllerLibrary;
class Animator;
class Button;
class Image;
class SceneObject;
class TextBox;
} // namespace engine
class DailyRewardItem;
class SceneValues;

// The pieces the reward panels and buttons share, in the warm look of the game's panels.
namespace RewardViewKit {

std::string IconOf(SpecialData::CurrencyName currency);

struct PanelParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* card = nullptr;
    engine::Animator* animator = nullptr;
};

// A modal card over a veil that takes the pointer, hidden until its "IsShow" opens it.
PanelParts ModalCard(engine::SceneObject& canvas, const char* name, engine::Vec2 cardSize, const std::string& title,
                     const engine::AnimatorControllerLibrary* animations);
engine::SceneObject& Fill(engine::SceneObject& parent, const char* name);
// A rounded plate that lets the pointer through.
engine::Image& Plate(engine::SceneObject& object, float radius, engine::Color top, engine::Color bottom);
// One calendar day: its glow, plate, name, gifts and marks; keys under its id until told otherwise.
DailyRewardItem& DayItem(engine::SceneObject& card, int id, const RewardList& rewards, engine::Vec2 position, engine::Vec2 size,
                         const SceneValues& v, const engine::AnimatorControllerLibrary* animations);

struct StoryButton {
    engine::SceneObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::TextBox* text = nullptr; // the line under the icon
    engine::SceneObject* badge = nullptr;
};

// A round button of the story half's reward column, with an icon, a line of text under it
// and a badge; its place is "<place>" among the main scene's "rewardButtons".
StoryButton MakeStoryButton(engine::SceneObject& storyCanvas, const SceneValues& v, const char* name, const std::string& place,
                            const char* icon, const std::string& caption);

} // namespace RewardViewKit
