/*
 * Counts the extra words a player finds, sends their letters flying to the jar and remembers which
 * words were already entered. The count and the word list are saved separately: the count drives
 * the label and the full alert, while the words sit in one string split by "|", mirrored in a list
 * in memory. FoundExtraWord raises the count but doesn't record the word, which is the job of
 * SaveEnteredExtraWords.
 */
#include "game/puzzle/ExtraWordsJar.hpp"

#include "game/common/Yielding.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/WheelController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

namespace {
constexpr float kLetterGap = 0.2f;
}

int ExtraWordsJar::CountFoundExtraWord()
{
    return SaveLoadHandler::GetCountFoundExtraWord();
}

// --- Becoming active ---------------------------------------------------------------------

void ExtraWordsJar::OnEnable()
{
    LoadEnteredExtraWords();
    RefreshAlert();
}

void ExtraWordsJar::Update()
{
    // The saved flag is read only while the button is hidden. Nothing here hides the button again.
    if (jarButton && !jarButton->ActiveSelf() && SaveLoadHandler::GetBool("CanShowExtraWords", false)) jarButton->SetActive(true);
}

// --- The jar -----------------------------------------------------------------------------

engine::Routine ExtraWordsJar::FoundExtraWord()
{
    // The word is copied before the first wait, so a selection that changes while the letters fly
    // doesn't affect it. Decoding to code points makes each step one character instead of one
    // UTF-8 byte.
    const std::u32string word = wheel ? engine::DecodeUtf8(wheel->SelectedText()) : std::u32string{};
    if (animator) animator->Play("Shake2");
    // Saved before the first letter leaves, so the count stands even if the routine is never
    // resumed.
    SaveLoadHandler::SetCountFoundExtraWord(CountFoundExtraWord() + 1);
    RefreshAlert();

    engine::Vec3 target{};
    if (jarRect && camera) {
        const engine::Vec2 point = camera->ScreenToWorld(jarRect->ScreenRect().Center());
        target = {point.x, point.y, 0};
    }
    engine::Vec3 scale{1, 1, 0};
    // Letters take the size of the board's first placed character, or the default scale when there
    // is none.
    if (board && !board->PlaceCharacters().empty()) scale = board->PlaceCharacters().front()->GetTransform().LossyScale();
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string character = engine::EncodeUtf8(std::u32string(1, word[i]));
        if (board) {
            BoardBuilder::Flight flight;
            flight.item = static_cast<int>(i);
            flight.start = wheel ? wheel->PosCharacter(character) : engine::Vec3{};
            flight.target = target;
            flight.scale = scale;
            flight.spriteName = "c_" + character;
            board->Fly(std::move(flight));
        }
        // The wait also follows the last letter, so a four-letter word holds the routine for four
        // gaps, 0.8 in all.
        co_await Yielding::Get(kLetterGap);
    }
}

void ExtraWordsJar::FoundExtraWordAgain()
{
    if (animator) animator->Play("Show");
}

void ExtraWordsJar::NoCapacity()
{
    if (animator) animator->SetTrigger("NoCapacity");
}

void ExtraWordsJar::RefreshAlert()
{
    if (_extraWordAlert) _extraWordAlert->SetActive(IsFull());
    if (!countText) return;
    std::string text = countFormat;
    // Each placeholder is replaced once: "{0}/{1}" with 3 words and a capacity of 10 reads "3/10".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(CountFoundExtraWord()));
    if (const auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, std::to_string(_capecityFoundExtra));
    countText->text = text;
}

void ExtraWordsJar::Empty()
{
    // Only the count is reset; the entered words stay, so an old word is still recognised after
    // the jar is emptied.
    SaveLoadHandler::SetCountFoundExtraWord(0);
    RefreshAlert();
}

// --- Words ever counted ------------------------------------------------------------------

bool ExtraWordsJar::IsEnteredExtraWords(const std::string& word)
{
    if (_enterdExtraWordsList.empty()) LoadEnteredExtraWords();
    return std::find(_enterdExtraWordsList.begin(), _enterdExtraWordsList.end(), word) != _enterdExtraWordsList.end();
}

void ExtraWordsJar::SaveEnteredExtraWords(const std::string& word)
{
    // Loading must come before the push. A list holding just the new word would no longer look
    // unloaded, and the saved words would be missed.
    if (_enterdExtraWordsList.empty()) LoadEnteredExtraWords();
    _enterdExtraWordsList.push_back(word);
    // Duplicates are not checked here, and a word containing "|" would be split on the next load.
    SaveLoadHandler::SetEnterdExtraWords(SaveLoadHandler::GetEnterdExtraWords() + "|" + word);
}

void ExtraWordsJar::LoadEnteredExtraWords()
{
    _enterdExtraWordsList.clear();
    const std::string text = SaveLoadHandler::GetEnterdExtraWords();
    std::size_t from = 0;
    for (std::size_t bar = text.find('|');; bar = text.find('|', from)) {
        // At least one piece is added even for an empty text, so an empty list always means not
        // loaded yet. Saving "ab" and then "cd" onto an empty text stores "|ab|cd", which loads as
        // an empty entry, "ab" and "cd".
        _enterdExtraWordsList.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
}
