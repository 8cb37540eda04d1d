/*
 * Plays the game unattended by sending taps and word traces through short scripts. Tick either
 * advances the running script or, when none is left, lets Decide choose the next act, which Run
 * turns into a new script. Outside a level, Decide works through dialogs, rewards, story, tutorial
 * and jobs before it starts another level; inside one, DecideInPuzzle picks hints, extra words,
 * wrong words and answers. The run ends through _done, after the levels asked for or when progress
 * stalls, and Result and SummaryJson report what was counted on the way.
 */
#include "game/autoplay/AutoPlayer.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/EndLevelPanel.hpp"
#include "game/puzzle/ExtraWordsJar.hpp"
#include "game/puzzle/ExtraWordsPanel.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/puzzle/WordJudge.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/StoryContent.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

using Json = nlohmann::ordered_json;
using ZelvoTool::Currency::CurrencyManager;

namespace {

constexpr double kAfterStep = 0.5;     // seconds to let a judgement or a tap play out
constexpr double kSettleInStory = 1.5; // the last reward's icons land meanwhile
// Game seconds without a finished level or a step in the story before the run counts as stalled.
constexpr double kSecondsPerLevelAtMost = 180;
constexpr int kExtrasPerLevel = 3;

bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Null counts as not shown, so the result of a name lookup can be passed straight in.
bool Shown(const engine::SceneObject* object)
{
    return object && object->ActiveInHierarchy();
}

} // namespace

AutoPlayer::AutoPlayer(engine::World& world, int levels) : _world(world), _levels(levels) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Tick()
{
    if (_done) return;
    ++_frames;
    // The start-up waits on the network in wall time, which headless frames outrun: the
    // bot's patience starts once the loading scene is over, and is judged level by level so
    // a fast start never buys a stuck level minutes of slack.
    if (_world.ActiveSceneIndex() == kLoadingSceneIndex) return;
    const double now = _world.GetClock().TimeSeconds();
    // A whole chapter's events may play between two levels: the story moving on counts too.
    const std::pair<int, int> story{EventsManager::NarrativeIndex(), EventsManager::EventIndex()};
    // Any progress restarts the patience clock, and so does the first look, when no time has been
    // noted yet.
    if (_levelsPlayed != _levelsAtLastLook || story != _storyAtLastLook || _lastLevelEndedAt < 0) {
        _levelsAtLastLook = _levelsPlayed;
        _storyAtLastLook = story;
        _lastLevelEndedAt = now;
    }
    // The level before the current one is the starting point for the waits in Result: a run that
    // begins at level 5 notes 4.
    if (_firstLevel < 0) _firstLevel = SaveLoadHandler::GetLevelNumber() - 1;
    // Called before the branches below, so a job that starts or ends while a script is running is
    // noticed too.
    NoteJobs();
    if (now - _lastLevelEndedAt > kSecondsPerLevelAtMost) {
        engine::Log::Warning("[AutoPlayer] the game stopped moving at " + Where() + "; " + std::to_string(_levelsPlayed) +
                             " levels played");
        _stalled = true;
        _done = true;
        return;
    }
    // A script is played to its end, including its closing wait, before anything new is decided.
    if (_runner && !_runner->Finished()) {
        _runner->Tick();
        return;
    }
    _runner.reset();
    // Read before Decide, which may start another trace and set the pending flag again.
    NoteLastTrace();
    Decide();
    // A script made by Decide gets its first step in the same frame.
    if (_runner) _runner->Tick();
}

// --- What to do next ---------------------------------------------------------------------

void AutoPlayer::Decide()
{
    GameManager* game = GameManager::Instance();
    if (!game || game->IsChangingScene()) return;
    // A message box is answered before the other acts: the green button if it is active, otherwise
    // the back button.
    if (auto* box = MessageBoxManager::Instance(); box && box->IsShown()) {
        TapButton(box->GreenButton().Object().ActiveSelf() ? &box->GreenButton() : &box->BackButton());
        return;
    }
    if (game->gameStatus != GameStatus::GamePlay && DecideJobPanels()) return;
    // The level counts once the game has left GamePlay after the tap on the collect button, not at
    // the tap itself. Clearing _collecting makes it count once.
    if (game->gameStatus != GameStatus::GamePlay && _collecting) {
        _collecting = false;
        ++_levelsPlayed;
        _hintsUsed += _hintsThisLevel;
        _hintsThisLevel = 0;
        // A negative value restarts the settling time for the story after this level.
        _storySince = -1;
    }
    // While the story plays an event, the bot skips its dialogues and waits for the rest.
    // (No event yet: the story has not begun. A job finished leaves the kind None with the
    // quest event still current: the house is the player's again.)
    const auto* events = EventsManager::Instance();
    const bool storyPlaying =
        events && !events->IsNarrativeEventsEnded() && (!events->currentEvent || events->IsStoryEventPlaying());
    if (game->gameStatus != GameStatus::GamePlay && (game->gameStatus == GameStatus::Story || storyPlaying)) {
        // With no dialogue running the bot just waits, as the return below applies either way.
        if (const auto* dialogues = DialoguesManager::Instance(); dialogues && dialogues->IsRunning())
            TapObject("DialogueSkipButton");
        return;
    }
    // The level's money lands before a job is looked at: the quest panel reads what is there.
    if (game->gameStatus != GameStatus::GamePlay && !game->flights.MovingCurrencies().empty()) return;
    // In the story, the tutorial's hand comes before everything else: nothing else answers.
    // A hand on the start button once the levels asked for are played is not followed.
    if (const auto* tutorial = TutorialManager::Instance();
        tutorial && game->isInTutorial && game->gameStatus != GameStatus::GamePlay) {
        // A hand on any other visible button is followed even when enough levels are played, so
        // the tutorial can finish.
        const engine::Button* pointed = tutorial->PointedButton();
        const bool toAnotherLevel = pointed && pointed == tutorial->_gamePlayButton && _levelsPlayed >= _levels;
        if (!toAnotherLevel && pointed && Shown(&pointed->Object())) {
            TapButton(pointed);
            return;
        }
    }
    // When DecideRewards returns true, DecideQuests is not asked, which keeps it to one act per
    // turn.
    if (DecideRewards() || DecideQuests()) return;
    if (game->gameStatus != GameStatus::GamePlay) {
        if (_levelsPlayed < _levels) {
            TapObject("StartGamePlayButton");
            return;
        }
        const double now = _world.GetClock().TimeSeconds();
        // The wait starts at the first turn that finds nothing left to do; the run is over after
        // 1.5 seconds, provided no currency icon is still moving.
        if (_storySince < 0) _storySince = now;
        if (now - _storySince >= kSettleInStory && game->flights.MovingCurrencies().empty()) _done = true;
        return;
    }
    DecideInPuzzle();
}

void AutoPlayer::DecideInPuzzle()
{
    const JudgementScene parts = JudgementScene::Find(_world);
    GamePlayManager* gamePlay = GamePlayManager::Instance();
    WheelController* wheel = _world.FindComponent<WheelController>();
    // While the puzzle's parts are not in the scene there is nothing to act on; the next Tick
    // looks again.
    if (!parts.judge || !gamePlay || !wheel) return;
    // Keeps the highest count seen in the level, so a lower reading later does not lose hints
    // already used.
    _hintsThisLevel = std::max(_hintsThisLevel, SaveLoadHandler::GetCountOfHintUsage());

    if (parts.endPanel->IsShown()) {
        TapObject("CollectButton");
        // Tells Decide to count the level once the puzzle has been left.
        _collecting = true;
        return;
    }
    if (parts.jarPanel->IsShown()) {
        TapObject(Shown(&parts.jarPanel->_resiveRewardActive->Object()) ? "ClaimButton" : "CloseButton");
        return;
    }
    // Input is held back until the game accepts it and the wheel is still, so a trace does not
    // begin in the middle of a movement.
    if (gamePlay->IsLevelEnd() || !gamePlay->IsPlayGame() || !GameManager::Instance()->canClickButtons || !wheel->AtRest())
        return;
    if (parts.jar->IsFull() && Shown(parts.jar->jarButton)) {
        TapObject("ExtraWordsJar");
        return;
    }
    // The plan is made once per level number, so extras and hints already tried do not come back
    // on later turns.
    if (SaveLoadHandler::GetLevelNumber() != _plannedLevel) PlanLevel();

    if (_hintToTry) {
        // Cleared before the button is looked for, so the hint is tried once even if the button is
        // hidden.
        _hintToTry = false;
        if (Shown(_world.FindObject("Hint01Button"))) {
            TapObject("Hint01Button");
            return;
        }
    }
    // Words are taken from the back, and one that has left data.extraWords is passed over without
    // using up the turn.
    while (!_extrasToTry.empty()) {
        const std::string word = _extrasToTry.back();
        _extrasToTry.pop_back();
        if (Contains(gamePlay->data.extraWords, word)) {
            TraceWord(word);
            return;
        }
    }
    if (_wrongToTry) {
        _wrongToTry = false;
        if (const std::string word = WrongWord(); !word.empty()) {
            TraceWord(word);
            return;
        }
    }
    // The last open answer is traced; it is chosen again on later turns for as long as it stays in
    // the list.
    if (!gamePlay->data.answers.empty()) TraceWord(gamePlay->data.answers.back());
}

// Even levels try a few extra words, every third a wrong word, and levels 2, 6, 10 ... a hint.
void AutoPlayer::PlanLevel()
{
    const GamePlayManager& gamePlay = *GamePlayManager::Instance();
    _plannedLevel = SaveLoadHandler::GetLevelNumber();
    _extrasToTry.clear();
    if (_plannedLevel % 2 == 0) {
        const auto& extras = gamePlay.data.extraWords;
        // A level with fewer extra words than the limit gives what it has: 2 extras are both
        // taken, 8 give the first 3.
        const std::size_t count = std::min<std::size_t>(extras.size(), kExtrasPerLevel);
        _extrasToTry.assign(extras.begin(), extras.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // Level 6 gets all three kinds, since 6 % 2 and 6 % 3 are 0 and 6 % 4 is 2; level 3 gets just
    // the wrong word and level 4 just the extras.
    _wrongToTry = _plannedLevel % 3 == 0;
    _hintToTry = _plannedLevel % 4 == 2;
}

// Three wheel letters in an order that spells none of the level's words.
std::string AutoPlayer::WrongWord() const
{
    const GamePlayManager& gamePlay = *GamePlayManager::Instance();
    // Decoded to code points, so that picking by index takes whole letters and not single bytes of
    // a UTF-8 sequence.
    const std::u32string letters = engine::DecodeUtf8(gamePlay.Word());
    if (letters.size() < 3) return {};
    const Data& data = gamePlay.data;
    for (std::size_t start = 0; start < letters.size(); ++start) {
        std::u32string picked;
        // Walks backwards round the wheel: for "abcde", start 0 takes indexes 0, 4 and 3 and gives
        // "aed". Adding the size keeps the unsigned subtraction from wrapping below zero.
        for (std::size_t i = 0; i < 3; ++i) picked += letters[(start + letters.size() - i) % letters.size()];
        const std::string word = engine::EncodeUtf8(picked);
        // Found words are checked as well as open ones, so a repeat of an earlier word is not
        // taken for a wrong one.
        if (!Contains(data.answers, word) && !Contains(data.findedAnswers, word) && !Contains(data.extraWords, word) &&
            !Contains(data.extraWordsFounded, word))
            return word;
    }
    // Each starting letter gave a word of the level; the caller then goes on to a real answer.
    return {};
}

// --- Acting through the input queue ------------------------------------------------------

void AutoPlayer::TraceWord(const std::string& word)
{
    WheelController* wheel = _world.FindComponent<WheelController>();
    std::vector<engine::Vec2> points;
    // A trial plan whose points are not used further: it shows whether the word can be traced
    // before a script is made for it.
    if (const auto error = TraceAction::PlanTrace(*wheel, word, points)) {
        engine::Log::Warning("[AutoPlayer] cannot trace " + word + ": " + *error);
        return;
    }
    Run(Json::array({Json{{"trace", word}}, Json{{"wait", kAfterStep}}}).dump());
    // NoteLastTrace looks at the judgement once this script, with its half second of waiting, is
    // over.
    _tracePending = true;
}

void AutoPlayer::Tap(engine::Vec2 screen)
{
    Run(Json::array({Json{{"tap", {screen.x, screen.y}}}, Json{{"wait", kAfterStep}}}).dump());
}

void AutoPlayer::TapButton(const engine::Button* button)
{
    // A null button or one without a UiRect gives no script, and the next Tick decides afresh.
    if (const auto* rect = button ? button->Object().GetComponent<engine::UiRect>() : nullptr) Tap(rect->ScreenRect().Center());
}

void AutoPlayer::TapObject(const std::string& name)
{
    const engine::SceneObject* object = _world.FindObject(name);
    if (!object) return;
    // A UI element is tapped at the centre of its screen rectangle; an object of the world has
    // none and is projected through a camera below.
    if (const auto* rect = object->GetComponent<engine::UiRect>()) {
        Tap(rect->ScreenRect().Center());
        return;
    }
    const WheelController* wheel = _world.FindComponent<WheelController>();
    // The wheel's own camera is preferred, with the main camera as the fallback.
    const engine::Camera* camera = wheel && wheel->camera ? wheel->camera : engine::Camera::Main();
    if (camera) Tap(camera->WorldToScreen(object->GetTransform().Position().XY()));
}

void AutoPlayer::Run(const std::string& steps)
{
    _runner = std::make_unique<engine::ScriptRunner>(_world, engine::ScriptRunner::Hooks{});
    // The trace step is made known before the text that may use it is loaded. The wheel is looked
    // up through a callback instead of being held as a pointer.
    TraceAction::Register(*_runner, [this] { return _world.FindComponent<WheelController>(); });
    _runner->LoadText(steps);
}

void AutoPlayer::NoteLastTrace()
{
    if (!_tracePending) return;
    _tracePending = false;
    // Only a word judged as a new extra raises the count; answers, wrong words and repeats leave
    // it alone.
    if (const JudgementScene parts = JudgementScene::Find(_world); parts.judge && parts.judge->findColor == WordJudge::kNewExtra)
        ++_extraWords;
}

void AutoPlayer::NoteJobs()
{
    const auto* quests = QuestsManager::Instance();
    if (!quests) return;
    // Remembers the job in progress; when none is in progress any more, the remembered one is
    // recorded if it is done and dropped otherwise.
    if (const Quest* under = quests->ProcessingQuest()) {
        _jobUnderWay = under;
        return;
    }
    if (!_jobUnderWay) return;
    if (QuestsManager::IsDone(*_jobUnderWay))
        _jobsDone.push_back({_jobUnderWay->questName, SaveLoadHandler::GetLevelNumber() - 1});
    _jobUnderWay = nullptr;
}

// --- The summary -------------------------------------------------------------------------

AutoPlayer::Summary AutoPlayer::Result() const
{
    Summary summary;
    summary.levelsPlayed = _levelsPlayed;
    summary.levelNumber = SaveLoadHandler::GetLevelNumber();
    // Without a currency store the coins and money keep the defaults of Summary.
    if (auto* store = CurrencyManager::Instance()) {
        summary.coins = store->CountCurrency(SpecialData::CurrencyName::Coin);
        summary.money = store->CountCurrency(SpecialData::CurrencyName::Money);
    }
    summary.extraWords = _extraWords;
    summary.hintsUsed = _hintsUsed;
    summary.frames = _frames;
    summary.stalled = _stalled;
    summary.narrativeIndex = EventsManager::NarrativeIndex();
    summary.eventIndex = EventsManager::EventIndex();
    // Counts every finished job of the story, also those done before this run, whereas _jobsDone
    // holds what this run saw finish. The eventType test has to precede the cast to QuestEvent.
    if (const auto* events = EventsManager::Instance())
        for (const NarrativeEvent& narrative : events->narrativeEvents)
            for (const auto& event : narrative.events)
                if (event->eventType == EventsType::Quest)
                    for (const Quest& quest : static_cast<const QuestEvent&>(*event).quests)
                        summary.jobsDone += QuestsManager::IsDone(quest) ? 1 : 0;
    int previous = _firstLevel;
    for (const JobDone& job : _jobsDone) {
        // Measures levels between one finished job and the next: from a first level of 4, jobs at
        // 6, 7 and 11 give waits of 2, 1 and 4, so 4 is kept. Levels after the last job do not
        // count.
        summary.longestWait = std::max(summary.longestWait, job.level - previous);
        previous = job.level;
    }
    if (const auto* events = EventsManager::Instance()) {
        const auto& narratives = events->narrativeEvents;
        // There is at least one slot even without chapters, and a 0 that remains means this run
        // finished no job in that chapter.
        summary.chapterLastJobLevels.assign(std::max<std::size_t>(1, events->chapters.size()), 0);
        for (const JobDone& job : _jobsDone)
            for (std::size_t n = 0; n < narratives.size(); ++n)
                for (const auto& event : narratives[n].events)
                    if (event->eventType == EventsType::Quest)
                        for (const Quest& quest : static_cast<const QuestEvent&>(*event).quests)
                            if (quest.questName == job.questName) {
                                const int chapter = StoryContent::ChapterOf(events->chapters, narratives, static_cast<int>(n));
                                // Jobs are visited in the order they were finished, so a later one
                                // overwrites an earlier one and the last level stays.
                                summary.chapterLastJobLevels[chapter] = job.level;
                            }
    }
    return summary;
}

std::string AutoPlayer::SummaryJson() const
{
    const Summary s = Result();
    // The ordered JSON type keeps the fields in the order written here.
    Json line{
        {"levels_played", s.levelsPlayed}, {"level_number", s.levelNumber}, {"coins", s.coins},   {"money", s.money},
        {"extra_words", s.extraWords},     {"hints_used", s.hintsUsed},     {"frames", s.frames}, {"narrative", s.narrativeIndex},
        {"event", s.eventIndex},           {"jobs_done", s.jobsDone}};
    // The list is empty when there was no EventsManager; both chapter fields are then left out.
    if (!s.chapterLastJobLevels.empty()) {
        line["chapters_last_job_level"] = s.chapterLastJobLevels;
        line["longest_wait"] = s.longestWait;
    }
    // Present only for a stalled run, so a reader has to take its absence as false.
    if (s.stalled) line["stalled"] = true;
    return line.dump();
}
