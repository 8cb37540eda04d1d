/*
 * Turns a finished word into an outcome and decides when the level is over. CheckTrueWord() sets
 * findColor, ShowOutcome() turns it into a colour, a sound and a character reaction, and a
 * level-end check follows. CheckShowWord() does the bookkeeping for words that were filled without
 * being judged. Both move words from data.answers to data.findedAnswers, which is how a later try
 * is known as a repeat. ChekEndGame() is a routine guarded by _isRuning; requests made meanwhile
 * leave their wish in _checkAgain and _skipAgain. At a level end, progress is stored first, then
 * effects and panel follow.
 */
#include "game/puzzle/WordJudge.hpp"

#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/common/Yielding.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/EndLevelPanel.hpp"
#include "game/puzzle/ExtraWordsJar.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/services/AudioManager.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>

using ZelvoTool::Client::Sound::AudioManager;
using Clip = SpecialData::ClipName;

namespace {

// Also how long an undecided check stays open, so a tile filled just after the look can still ask
// for another one.
constexpr float kCheckGap = 0.01f;
constexpr float kEffectsAfter = 1.0f;
// Counted from the particles, so the panel opens 1.0 + 1.5 = 2.5 after the level end was stored.
constexpr float kPanelAfter = 1.5f;

void Play(Clip clip)
{
    if (auto* audio = AudioManager::Instance()) audio->Play(clip);
}

void Toast(const std::string& text)
{
    if (auto* toasts = ShowMessagesManager::Instance()) toasts->ShowMessage(text, -1, true, 2, false, false);
}

// Counts decoded characters, not bytes: a two-letter Persian word takes four bytes in UTF-8, so
// text.size() would let it pass the "more than 2" test in CheckTrueWord().
std::size_t Characters(const std::string& text)
{
    return engine::DecodeUtf8(text).size();
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

// --- Judging a released word -------------------------------------------------------------

void WordJudge::CheckTrueWord(const std::string& text)
{
    if (!gamePlay || !wheel) return;
    if (text.empty() && wheel->SelectedText().empty()) return;
    if (!text.empty()) wheel->SetSelectedText(text);
    const std::string word = wheel->SelectedText();
    Data& data = gamePlay->data;

    // Provisional, the tests below may replace it. A word of one or two characters starts as
    // kTooShort and can still match an answer, but it skips the repeat and extra-word tests, which
    // need kWrong.
    findColor = Characters(word) > 2 ? kWrong : kTooShort;
    // Goes from the back so that erasing an entry leaves the indices still to visit unchanged:
    // with equal answers at 1 and 3, removing 3 leaves 1 in place.
    for (std::size_t i = data.answers.size(); i-- > 0;) {
        if (data.answers[i] != word) continue;
        data.findedAnswers.push_back(word);
        if (board) board->ShowGroupPlace(word);
        data.answers.erase(data.answers.begin() + static_cast<std::ptrdiff_t>(i));
        findColor = kNewAnswer;
    }
    if (findColor == kWrong && Contains(data.findedAnswers, word)) {
        engine::Log::Info("findedAnswers");
        findColor = kRepeat;
        if (board) board->ShowGroupPlaceAgain(word);
    }
    if (findColor == kWrong && Contains(data.extraWordsFounded, word)) {
        engine::Log::Info("extraWordsFounded");
        if (jar) jar->FoundExtraWordAgain();
        findColor = kRepeat;
    }
    if (findColor == kWrong && jar) {
        for (std::size_t i = data.extraWords.size(); i-- > 0;) {
            if (data.extraWords[i] != word) continue;
            // A full jar takes no word: the entry stays in extraWords, so it can still be found
            // once there is room.
            if (jar->IsFull()) {
                jar->NoCapacity();
                Toast("قندون پره!!");
                continue;
            }
            if (jar->IsEnteredExtraWords(word)) {
                findColor = kRepeat;
                Toast("این کلمه تکراری است");
                break;
            }
            engine::Log::Info("extraWords");
            data.extraWordsFounded.push_back(word);
            jar->StartRoutine(jar->FoundExtraWord());
            data.extraWords.erase(data.extraWords.begin() + static_cast<std::ptrdiff_t>(i));
            jar->SaveEnteredExtraWords(word);
            findColor = kNewExtra;
        }
    }
    // Saved at once: a crash or a kill must not take back a word the player found.
    if (findColor == kNewAnswer || findColor == kNewExtra) gamePlay->Save();
    ShowOutcome(word);
    StartEndGameCheck(false);
}

// Reads findColor, so the judging must be finished, and relies on the caller having tested
// gamePlay. A repeat gets a colour but neither sound nor reaction; a too short word sounds wrong
// but leaves the character still.
void WordJudge::ShowOutcome(const std::string& text)
{
    ColorType colour = ColorType::False;
    std::string reaction;
    switch (findColor) {
    case kNewAnswer:
        colour = ColorType::True;
        reaction = "happy-idle";
        Play(Clip::CorrectInput);
        // With a TextLength() of 5, the first new answer of five characters is congratulated. The
        // flag is static, so later levels of the same launch stay without it.
        if (!_sayCongrate && Characters(text) == static_cast<std::size_t>(gamePlay->TextLength())) {
            _sayCongrate = true;
            Play(Clip::Congratulation);
        }
        break;
    case kNewExtra:
        colour = ColorType::Extra;
        reaction = "surprise-idle";
        Play(Clip::ExtraInput);
        break;
    case kRepeat: colour = ColorType::Repetitive; break;
    case kWrong:
        reaction = "sad-idle";
        Play(Clip::WrongInput);
        break;
    default: Play(Clip::WrongInput); break;
    }
    if (line) line->SetColor(colour);
    if (selectedText) selectedText->SetColor(colour);
    if (!reaction.empty() && showCharacterAnimation) showCharacterAnimation(reaction);
}

// --- Board words filled by any reveal ----------------------------------------------------

void WordJudge::CheckShowWord()
{
    if (!board || !gamePlay) return;
    Data& data = gamePlay->data;
    const auto& groups = board->Groups();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        GroupPlace& group = **it;
        if (group.show) continue;
        // all_of is true for an empty list, so a group without tiles counts as filled.
        const bool filled =
            std::all_of(group.places.begin(), group.places.end(), [](const PlaceManager* tile) { return tile->IsShow(); });
        if (!filled) continue;
        // Set before the check below is started, because AllGroupsShown() reads this flag and not
        // the tiles. It also keeps the next call from adding the word to findedAnswers again.
        group.show = true;
        board->ShowGroupPlaceAgain(group.text);
        // Fills the wheel's text only when it is empty, so a word the player is tracing is not
        // overwritten.
        if (wheel && wheel->SelectedText().empty()) wheel->SetSelectedText(group.text);
        std::erase(data.answers, group.text);
        data.findedAnswers.push_back(group.text);
        gamePlay->Save();
        StartEndGameCheck(false);
    }
}

// --- The level end -----------------------------------------------------------------------

void WordJudge::StartEndGameCheck(bool isForSkip)
{
    StartRoutine(ChekEndGame(isForSkip));
}

bool WordJudge::AllGroupsShown() const
{
    if (!board) return false;
    const auto& groups = board->Groups();
    // A board with no word was never built: finding nothing on it is not a win.
    return !groups.empty() && std::all_of(groups.begin(), groups.end(), [](const auto& group) { return group->show; });
}

// The finished level, the next one, the level number and the reward are stored as one
// step: a game closed at any moment afterwards resumes on the next level, paid.
void WordJudge::StoreLevelEnd()
{
    engine::Preferences::Batch step;
    SaveLoadHandler::SetBool("IsLevelEnded", true);
    SaveLoadHandler::SetBool("CanUpdateDate", true);
    if (gamePlay) gamePlay->ChooseNextLevelIndexs();
    SaveLoadHandler::SetLevelNumber(SaveLoadHandler::GetLevelNumber() + 1);
    // Must come after the analytics event in ChekEndGame(), which reports this count for the level
    // just played.
    SaveLoadHandler::SetCountOfHintUsage(0);
    if (endPanel) endPanel->HoldLevelReward();
}

void WordJudge::OnDisable()
{
    // Hiding the puzzle stops a check half way; the next level must still be able to end.
    _isRuning = false;
    // A _skipAgain left over from a stopped check would end the next level at its first look,
    // whatever its board shows.
    _checkAgain = false;
    _skipAgain = false;
}

engine::Routine WordJudge::ChekEndGame(bool isForSkip)
{
    if (_isRuning) {
        // A board word may fill while an earlier check is waiting; that check looks again.
        _checkAgain = true;
        _skipAgain = _skipAgain || isForSkip;
        co_return;
    }
    _isRuning = true;
    bool ended = false;
    do {
        // Cleared before the look, so a request made during the wait is kept. With 4 of 5 groups
        // shown the first pass waits; if the fifth fills meanwhile, _checkAgain is set and the
        // second pass ends the level.
        _checkAgain = false;
        ended = isForSkip || _skipAgain || AllGroupsShown();
        if (gamePlay) gamePlay->SetIsLevelEnd(ended);
        if (!ended) co_await Yielding::Get(kCheckGap);
    } while (!ended && _checkAgain);
    _skipAgain = false;
    if (!ended) {
        _isRuning = false;
        co_return;
    }

    // Reported before the level number moves on, so the event names the level played.
    if (auto* analytics = GameAnalyticsManager::Instance(); analytics && gamePlay)
        analytics->EndGamePlay(GameplayTypeName(gamePlay->CurrentLevel().Gameplay()), SaveLoadHandler::GetDate("StartLevelDate"),
                               SaveLoadHandler::GetCountOfHintUsage());
    StoreLevelEnd();
    // Clicks are still locked when this routine finishes; nothing in this class unlocks them.
    if (setCanClickButtons) setCanClickButtons(false);
    co_await Yielding::Get(kEffectsAfter);

    if (endPanel) endPanel->ShowEndLevelParticles();
    Play(Clip::Applaud);
    Play(Clip::WinGamePlay);
    co_await Yielding::Get(kPanelAfter);

    if (endPanel) endPanel->ShowEndLevelUI();
    if (auto* analytics = GameAnalyticsManager::Instance(); analytics && !SaveLoadHandler::IsTutorialEnded())
        analytics->Tutorial("02_Level_Completed");
    Play(Clip::ShowEndPanel);
    co_await Yielding::Get(kCheckGap);
    // Held through all the waits above, so a check asked for during the effects returns early and
    // cannot raise the level number a second time.
    _isRuning = false;
}
