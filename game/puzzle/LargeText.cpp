/*
 * Stores the larger-text choice and applies it to the wheel; Set only saves, so the sizes change
 * when Apply next runs.
 */
#include "game/puzzle/LargeText.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"
#include "game/puzzle/WheelController.hpp"

#include "engine/draw/WorldText.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"

namespace LargeText {
namespace {

constexpr const char* kKey = "Btn_LargeText";
// The discs grow less than the word above the wheel: eight of them still keep apart.
constexpr float kLetterScale = 1.15f;
// About 1.19 times the normal 0.42, against 1.15 for the discs.
constexpr float kLargeWordFont = 0.5f;

} // namespace

bool IsOn()
{
    return SaveLoadHandler::GetBool(kKey, false);
}
void Set(bool on)
{
    SaveLoadHandler::SetBool(kKey, on);
}

void Apply(WheelController& wheel)
{
    const bool large = IsOn();
    // An absolute scale, not a factor on the current one, so applying it repeatedly never adds up
    // and switching off restores 1. Letters without a "Shake/Body" object are skipped.
    const float scale = large ? kLetterScale : 1.0f;
    for (LetterManager* letter : wheel.Letters())
        if (engine::SceneObject* body = letter->Object().Find("Shake/Body")) body->GetTransform().localScale = {scale, scale, 1};
    if (wheel.selectedTextView && wheel.selectedTextView->_showSelectedText)
        wheel.selectedTextView->_showSelectedText->fontSize = large ? kLargeWordFont : kWordFont;
}

} // namespace LargeText
