/*
 * Turns a word into a ring of letters, and a drag across them into a spelled word.
 * ManageInputCharacters fills and lays out the ring, Update follows the pointer, and Select adds
 * letters to the trace or takes them off. The selected letters, linePositions and _selectedText
 * describe the same trace, so they have to change together. On release the word is judged first,
 * and Clear then drops the letters and the line.
 */
#include "game/puzzle/WheelController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/touch/TouchArea.hpp"
#include "engine/touch/TouchAreas.hpp"
#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTouchRadius = 0.25f;

// Gives one string per code point, so a letter of several UTF-8 bytes stays whole.
std::vector<std::string> Characters(const std::string& text)
{
    std::vector<std::string> out;
    for (const char32_t c : engine::DecodeUtf8(text)) out.push_back(engine::EncodeUtf8(std::u32string(1, c)));
    return out;
}

} // namespace

// Letters are reused from word to word. With six already made and a word of four, the first four
// are born again and the last two are switched off. makeLetter must be set before a word needs
// more letters than exist.
void WheelController::ManageInputCharacters(const std::string& word)
{
    const auto characters = Characters(word);
    // Set before RefreshSortCharacter runs, since that places just this many letters.
    _letterCount = static_cast<int>(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (i == _characterController.size()) {
            LetterManager& made = makeLetter(_characterControllerParent ? *_characterControllerParent : Object());
            made.wheel = this;
            _characterController.push_back(&made);
        }
        const std::string& c = characters[i];
        _characterController[i]->Born(c, "c_" + c, "s_" + c, "se_" + c);
    }
    // Touches stay off for a new word until ManageInputButtons(true) gives the letters their
    // radius.
    ManageInputButtons(false);
    RefreshSortCharacter(false);
    for (std::size_t i = characters.size(); i < _characterController.size(); ++i)
        _characterController[i]->Object().SetActive(false);
}

void WheelController::ManageInputButtons(bool isInputButtonsActive)
{
    for (LetterManager* letter : _characterController) letter->SetTouchRadius(isInputButtonsActive ? kTouchRadius : 0.0f);
}

void WheelController::RefreshSortCharacter(bool isCalledFromButton)
{
    const int n = _letterCount;
    if (n <= 0) return;
    std::vector<float> angles;
    float angle = 0;
    // Spreads n angles evenly over the circle: four letters get 0, 90, 180 and 270 degrees, in
    // radians.
    for (int i = 0; i < n; ++i, angle += 2 * std::numbers::pi_v<float> / static_cast<float>(n)) angles.push_back(angle);
    for (int i = 0; i < n; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(angles.size()));
        const float theta = angles[static_cast<std::size_t>(pick)];
        // Removing the drawn angle keeps two letters from sharing a slot.
        angles.erase(angles.begin() + pick);
        // Sine gives x and cosine gives y, so angle 0 is straight up from the centre and 90
        // degrees lies towards positive x.
        _characterController[static_cast<std::size_t>(i)]->MoveToSlot(
            {_radiosOfCircle * std::sin(theta), _radiosOfCircle * std::cos(theta), -5});
    }
    if (isCalledFromButton && playShuffle) playShuffle();
}

void WheelController::Update()
{
    // An unset isPlaying counts as not playing.
    if (!isPlaying || !isPlaying() || !CanClick()) return;
    if (engine::Input::GetMouseButtonDown()) {
        _counter = 0;
        SetSelectedText("");
        if (line) line->SetColor(ColorType::Normal);
        if (selectedTextView) selectedTextView->SetColor(ColorType::Normal);
        // A press that cancels a waiting hint ends the frame here, before it can pick a letter.
        if (cancelWaitingHint && cancelWaitingHint()) return;
    }
    if (engine::Input::GetMouseButtonUp()) {
        // Forgetting the hovered letter lets the next press click that same letter again.
        _hovered = nullptr;
        if (checkTrueWord) checkTrueWord();
        Clear();
    }
    if (engine::Input::GetMouseButton()) {
        engine::TouchArea* hit = engine::TouchAreas::FirstHitAt(GetWorld(), MousePosition());
        LetterManager* letter = hit && hit->Object().Tag() == "Caracter" ? hit->Object().GetComponent<LetterManager>() : nullptr;
        // A letter reacts when the pointer comes onto it, not on every frame it stays there:
        // toggling each frame made going back to an earlier letter work only every other time.
        if (letter && letter != _hovered) letter->Click();
        // A letter still moving is tried again on the next frame.
        _hovered = letter && letter->Move() == LetterManager::kAtRest ? letter : nullptr;
    }
}

// Returns false when the trace is left untouched. With select false, everything after the given
// letter is dropped, or the whole trace when the letter is not in it.
bool WheelController::Select(LetterManager& letter, bool select)
{
    if (!isPlaying || !isPlaying()) return false;
    auto& selected = _selectedCharacterController;
    const auto found = std::find(selected.begin(), selected.end(), &letter);
    const int place = found == selected.end() ? -1 : static_cast<int>(found - selected.begin());

    if (!select) {
        // Runs from the end so that erasing an entry does not shift those still to be visited.
        for (int i = static_cast<int>(selected.size()) - 1; i > place; --i) {
            if (i < static_cast<int>(linePositions.size())) linePositions.erase(linePositions.begin() + i);
            selected[static_cast<std::size_t>(i)]->SetClick(false);
            selected.erase(selected.begin() + i);
        }
        const auto characters = Characters(_selectedText);
        std::string cut;
        // Cuts by characters, not bytes: place 1 in "CATS" leaves "CA", and place -1 leaves
        // nothing.
        for (int i = 0; i <= place && i < static_cast<int>(characters.size()); ++i)
            cut += characters[static_cast<std::size_t>(i)];
        SetSelectedText(cut);
        return true;
    }

    if (place >= 0) {
        // Only the letter before the last undoes a step. With C, A, T selected, A (place 1)
        // removes T, while C and T themselves are refused.
        if (place != static_cast<int>(selected.size()) - 2) return false;
        // Back one step: the last letter leaves the word, the line and the text.
        --_counter;
        selected.back()->SetClick(false);
        selected.pop_back();
        if (!linePositions.empty()) linePositions.pop_back();
        // The line's end moves onto the letter returned to: points p, q, q for two letters become
        // p, q and then p, p.
        if (!linePositions.empty()) linePositions.back() = letter.GetTransform().Position();
        std::string text;
        for (const LetterManager* l : selected) text += l->letter;
        SetSelectedText(text);
        PlayLetterSelect();
        return true;
    }

    ++_counter;
    selected.push_back(&letter);
    letter.SetClick(true);
    const Vec3 position = letter.GetTransform().Position();
    // The first letter adds its point twice, so the line has one point more than there are
    // letters.
    if (linePositions.empty()) linePositions.push_back(position);
    linePositions.push_back(position);
    // The former end is fixed on the new letter, and the point just added becomes the new end: p,
    // p plus q gives p, q, q.
    linePositions[linePositions.size() - 2] = position;
    SetSelectedText(_selectedText + letter.letter);
    PlayLetterSelect();
    if (onLetterAdded) onLetterAdded();
    return true;
}

void WheelController::Clear()
{
    auto& selected = _selectedCharacterController;
    // A lone letter goes back through its own "BackToIdle" animation; longer traces are released
    // from the last letter to the first. The selected text is not touched here.
    if (selected.size() == 1) {
        if (LetterManager* only = selected.front(); only->_animator) {
            only->_animator->Play("BackToIdle");
            only->_animator->SetBool("Click", false);
        }
    } else {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) (*it)->SetClick(false);
    }
    selected.clear();
    linePositions.clear();
}

// Searches from the end, so for a repeated character the last letter wins, while
// GetPositionOfInputButton returns the first. Either gives a default position when nothing
// matches.
Vec3 WheelController::PosCharacter(const std::string& character) const
{
    for (auto it = _characterController.rbegin(); it != _characterController.rend(); ++it)
        if ((*it)->letter == character) return (*it)->GetTransform().Position();
    return {};
}

Vec2 WheelController::GetPositionOfInputButton(const std::string& character) const
{
    for (const LetterManager* letter : _characterController)
        if (letter->letter == character) return letter->GetTransform().Position().XY();
    return {};
}

Vec2 WheelController::MousePosition() const
{
    const engine::Camera* view = camera ? camera : engine::Camera::Main();
    return view ? view->ScreenToWorld(engine::Input::MousePosition()) : Vec2{};
}

void WheelController::SetSelectedText(std::string text)
{
    _selectedText = std::move(text);
    if (selectedTextView) selectedTextView->SetParam(_selectedText);
}

bool WheelController::AtRest() const
{
    // Looks only at the current word's letters, so spare ones cannot hold the wheel back; with no
    // letters it is at rest.
    for (int i = 0; i < _letterCount; ++i)
        if (_characterController[static_cast<std::size_t>(i)]->Move() != LetterManager::kAtRest) return false;
    return true;
}

void WheelController::PlayLetterSelect() const
{
    // The counter restarts at each press and drops on a step back, so the third letter passes 3
    // and undoing it passes 2.
    if (playLetterSelect) playLetterSelect(_counter);
}
