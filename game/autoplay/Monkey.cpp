/*
 * Plays the game with random input drawn from one seeded generator until a set span of game time
 * has passed, and stops early when the game looks stuck. Tick is the frame entry: the watchdog
 * compares a text snapshot of the game with the previous one, then either the input script under
 * way advances or, once a random pause is over, one roll picks the next action. Presses, drags and
 * traced words go through Run, which holds a single script at a time, while the back key and trips
 * to the background act directly. A short history of actions goes into the stall report, which the
 * JSON summary carries.
 */
#include "game/autoplay/Monkey.hpp"

#include "game/adverts/AdOverlay.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/EndLevelPanel.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/shell/BackKey.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/RepairItemUIManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/SettingsPanel.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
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

constexpr int kLoadingSceneIndex = 0;
// How many actions the stall report lists; beyond this the oldest entry is dropped.
constexpr std::size_t kRecentActions = 8;

// Takes null, so the result of a lookup can be passed straight in.
bool Shown(const engine::SceneObject* object)
{
    return object && object->ActiveInHierarchy();
}

const char* StatusName(GameStatus status)
{
    switch (status) {
    case GameStatus::Idle: return "Idle";
    case GameStatus::Story: return "Story";
    case GameStatus::GamePlay: return "GamePlay";
    }
    // Reached when the value is none of the three above. With no default case, a compiler can
    // still warn when a status is added to the enum.
    return "?";
}

} // namespace

// The seed is kept beside the generator it starts because the stall report and the summary both
// print it, so a session can be tried again.
Monkey::Monkey(engine::World& world, double seconds, std::uint64_t seed)
    : _world(world), _seconds(seconds), _seed(seed), _random(seed)
{
}

// Defined here, where ScriptRunner is a complete type, as deleting the owned runner requires.
Monkey::~Monkey() = default;

// A number from 0 up to but not including 1. Each call moves on the generator that the other
// random choices share, so adding or dropping one draw changes what follows for the same seed.
double Monkey::Chance()
{
    return std::uniform_real_distribution<double>(0, 1)(_random);
}

void Monkey::Tick()
{
    if (_done) return;
    // The start-up waits on the network in wall time: the monkey's time starts in the house.
    if (_world.ActiveSceneIndex() == kLoadingSceneIndex || !GameManager::Instance()) return;
    const double now = _world.GetClock().TimeSeconds();
    // A negative start means the session has not begun. The watchdog's two clocks start at the
    // same moment, so time spent loading does not count as stillness, and the first action is due
    // at once.
    if (_startedAt < 0) {
        _startedAt = _stateSince = _eventSince = _nextActionAt = now;
        _lastState = State();
    }
    _gameSeconds = now - _startedAt;
    // The end of a trip to the background. The pause is lifted before focus returns, the reverse
    // of the order in which Act took them away.
    if (_resumeAt >= 0 && now >= _resumeAt) {
        _resumeAt = -1;
        _world.SendPause(false);
        _world.SendFocus(true);
    }
    // Comes before the script and the pause between actions, so a game that stops moving is
    // noticed in the middle of a long script too.
    Watch();
    if (_done) return;
    if (_gameSeconds >= _seconds) {
        // A session whose time runs out in the background lifts the pause before it ends.
        if (_resumeAt >= 0) _world.SendPause(false);
        _done = true;
        return;
    }
    // A script lasts several frames, and no new action is chosen until it has finished; a second
    // one would replace it halfway.
    if (_runner && !_runner->Finished()) {
        _runner->Tick();
        return;
    }
    _runner.reset();
    // While the game is in the background the monkey waits, even if its next action is due.
    if (now < _nextActionAt || _resumeAt >= 0) return;
    Act();
    // Counts attempts: a roll that found nothing to press is counted too.
    ++_actions;
    // The pause is 0.05 to 0.95 s and runs from the choice of the action, not from the end of its
    // script. A script that outlasts it is followed by the next action without a gap.
    _nextActionAt = now + 0.05 + Chance() * 0.9;
    // A script made by Act gets its first step in this same frame.
    if (_runner) _runner->Tick();
}

// --- What the monkey does ----------------------------------------------------------------

void Monkey::Act()
{
    const auto* game = GameManager::Instance();
    const bool inPuzzle = game && game->gameStatus == GameStatus::GamePlay;
    const engine::Vec2 screen{static_cast<float>(engine::Camera::ScreenWidth()),
                              static_cast<float>(engine::Camera::ScreenHeight())};
    // The limits below are cumulative, so each branch's share is its limit less the one before: a
    // random point has 0.46 - 0.34, or 12 in 100. Moving one limit changes the shares on both
    // sides of it.
    const double roll = Chance();
    std::string what;
    if (roll < 0.34) {
        what = TapSomeButton(false) ? _tapped : "";
    } else if (roll < 0.46) {
        TapPoint(static_cast<float>(Chance() * screen.x), static_cast<float>(Chance() * screen.y));
        what = "a point";
    } else if (roll < 0.53) {
        engine::Input::QueueBack();
        what = "back";
    } else if (roll < 0.59) {
        // The way between the halves, whatever holds the screen.
        const char* name = inPuzzle ? "BackButton" : "StartGamePlayButton";
        // Unlike TapTheWayOn, this does not ask whether the button is shown or interactable: the
        // tap goes to its place even when something blocks it.
        if (const auto* object = _world.FindObject(name); object && object->GetComponent<engine::UiRect>()) {
            const engine::Vec2 at = object->GetComponent<engine::UiRect>()->ScreenRect().Center();
            TapPoint(at.x, at.y);
            what = name;
        }
    } else if (roll < 0.65) {
        what = TapSomeButton(true) ? _tapped : "";
    } else if (roll < 0.70) {
        const engine::Vec2 at{static_cast<float>(Chance() * screen.x), static_cast<float>(Chance() * screen.y)};
        // The third number, the length of the press, lies between 1.5 and 3.
        Run(Json::array({Json{{"long_press", {at.x, at.y, 1.5 + Chance() * 1.5}}}}).dump());
        what = "a long press";
    } else if (roll < 0.75) {
        const engine::Vec2 from{static_cast<float>(Chance() * screen.x), static_cast<float>(Chance() * screen.y)};
        const engine::Vec2 to{static_cast<float>(Chance() * screen.x), static_cast<float>(Chance() * screen.y)};
        Run(Json::array({Json{{"drag", {from.x, from.y, to.x, to.y, 0.1 + Chance() * 0.6}}}}).dump());
        what = "a drag";
    } else if (roll < 0.77) {
        // To the background and back a moment later.
        _world.SendFocus(false);
        _world.SendPause(true);
        // Back after 0.2 to 3.2 s of game time; Tick watches for this moment, and a value of zero
        // or more marks the trip as under way.
        _resumeAt = _world.GetClock().TimeSeconds() + 0.2 + Chance() * 3;
        what = "the background";
    } else if (roll < 0.80) {
        // An advert closed before its end, if one plays.
        if (auto* overlay = _world.FindComponent<ZelvoTool::Money::ADS::AdOverlay>(); overlay && overlay->IsPlaying()) {
            // With no advert playing or no close button shown, the name stays empty and the turn
            // passes without a press.
            if (auto* close = overlay->Object().Find("CloseButton"); Shown(close) && close->GetComponent<engine::UiRect>()) {
                const engine::Vec2 at = close->GetComponent<engine::UiRect>()->ScreenRect().Center();
                TapPoint(at.x, at.y);
                what = "an advert's close";
            }
        }
    } else if (roll < 0.86) {
        what = TapTheWayOn();
    } else if (inPuzzle) {
        // Rolls from 0.86 to 0.97 trace an answer and those above trace shuffled letters, about 11
        // to 3. Outside the puzzle the same share goes to a random button.
        what = TraceAWord(roll < 0.97) ? "a word" : "";
    } else {
        what = TapSomeButton(false) ? _tapped : "";
    }
    // An empty name means nothing was done, so the history keeps room for actions that may explain
    // a stall.
    if (what.empty()) return;
    _recent.push_back(what + " at " + std::to_string(static_cast<int>(_gameSeconds)) + " s");
    if (_recent.size() > kRecentActions) _recent.erase(_recent.begin());
}

// What a player who wants to go on would press now: a job's panel, the quests, the level's
// end, the start button. Empty when none of them is on screen.
std::string Monkey::TapTheWayOn()
{
    // The order is the priority: confirming an open job comes before opening another panel, and
    // leaving for the puzzle comes last. The look's confirm stands before the first look because
    // it is skipped until it is interactable; then the look itself is pressed.
    for (const char* name : {"RepairConfirmButton", "LookConfirmButton", "LookButton1", "DoQuestButton0", "CollectButton",
                             "QuestsButton", "StartGamePlayButton"}) {
        const engine::SceneObject* object = _world.FindObject(name);
        const auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        const auto* rect = object ? object->GetComponent<engine::UiRect>() : nullptr;
        if (!Shown(object) || !button || !button->interactable || !rect) continue;
        const engine::Vec2 at = rect->ScreenRect().Center();
        TapPoint(at.x, at.y);
        return name;
    }
    return {};
}

// A random control on screen that takes a press now; with closingOnly, one that closes.
bool Monkey::TapSomeButton(bool closingOnly)
{
    std::vector<engine::Button*> all;
    for (engine::SceneObject* root : _world.Roots()) root->GetComponentsInChildren(all, false);
    const engine::Vec2 screen{static_cast<float>(engine::Camera::ScreenWidth()),
                              static_cast<float>(engine::Camera::ScreenHeight())};
    std::vector<std::pair<engine::Vec2, std::string>> targets;
    for (const engine::Button* button : all) {
        if (!button->interactable || !button->IsActiveAndEnabled()) continue;
        const auto* rect = button->Object().GetComponent<engine::UiRect>();
        if (!rect) continue;
        const std::string& name = button->Object().Name();
        // Closing controls are known by their object names, case included, so a new one is found
        // here when its name holds "Close" or "Cancel".
        if (closingOnly && name.find("Close") == std::string::npos && name.find("Cancel") == std::string::npos) continue;
        const engine::Vec2 at = rect->ScreenRect().Center();
        // The centre is what gets tapped, so a button partly off screen still counts while its
        // centre is on it.
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        targets.emplace_back(at, name);
    }
    if (targets.empty()) return false;
    // The range is inclusive, hence the minus one; on an empty list that would wrap around, which
    // the return above prevents.
    const auto& [at, name] = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(_random)];
    TapPoint(at.x, at.y);
    // A copy, since the list goes away on return. Act reads it when the result is true.
    _tapped = name;
    return true;
}

void Monkey::TapPoint(float x, float y)
{
    // A script is a JSON list of steps; this one holds a single step.
    Run(Json::array({Json{{"tap", {x, y}}}}).dump());
}

// A word the level wants (or three of its letters in any order) traced on the wheel.
bool Monkey::TraceAWord(bool right)
{
    auto* wheel = _world.FindComponent<WheelController>();
    const GamePlayManager* gamePlay = GamePlayManager::Instance();
    if (!wheel || !gamePlay || !wheel->AtRest()) return false;
    std::string word;
    // The pick does not look at which answers are already found, so a word may be traced again. A
    // level without answers falls through to the shuffled letters.
    if (right && !gamePlay->data.answers.empty()) {
        const auto& answers = gamePlay->data.answers;
        word = answers[std::uniform_int_distribution<std::size_t>(0, answers.size() - 1)(_random)];
    } else {
        // Shuffled as whole characters: mixing the UTF-8 bytes would break letters that take more
        // than one.
        const std::u32string letters = engine::DecodeUtf8(gamePlay->Word());
        if (letters.size() < 2) return false;
        std::u32string picked = letters;
        std::shuffle(picked.begin(), picked.end(), _random);
        // Two to four letters, capped by what the wheel has: a draw of 7 gives 2 + 7 % 3 = 3
        // letters. They may happen to spell a real word.
        picked.resize(std::min<std::size_t>(picked.size(), 2 + _random() % 3));
        word = engine::EncodeUtf8(picked);
    }
    std::vector<engine::Vec2> points;
    // A trial run: a result that tests true means the word cannot be traced, and no script is
    // started. The points are not used here, as the script step is given the word itself.
    if (TraceAction::PlanTrace(*wheel, word, points)) return false;
    Run(Json::array({Json{{"trace", word}}}).dump());
    return true;
}

void Monkey::Run(const std::string& steps)
{
    _runner = std::make_unique<engine::ScriptRunner>(_world, engine::ScriptRunner::Hooks{});
    // The trace step is registered before the text that may name it is loaded. The wheel is looked
    // up when the step asks for it, not now.
    TraceAction::Register(*_runner, [this] { return _world.FindComponent<WheelController>(); });
    if (!_runner->LoadText(steps)) engine::Log::Warning("[Monkey] " + _runner->Error());
}

// --- The watchdog ------------------------------------------------------------------------

std::string Monkey::State() const
{
    // This text defines what counts as progress: two equal snapshots mean nothing moved. A value
    // that changes by itself, such as a clock, would keep the watchdog from firing, and a change
    // left out would pass for stillness.
    std::string state = std::to_string(_world.ActiveSceneIndex());
    if (const auto* game = GameManager::Instance())
        state += std::string("|") + StatusName(game->gameStatus) + (game->canClickButtons ? "|free" : "|held") +
                 (game->isInTutorial ? "|tutorial" : "") + (game->IsChangingScene() ? "|curtain" : "");
    state += "|" + std::to_string(EventsManager::NarrativeIndex()) + "." + std::to_string(EventsManager::EventIndex());
    if (const auto* events = EventsManager::Instance()) state += std::string(EventsTypeName(events->eventType));
    state += "|t" + std::to_string(static_cast<int>(TutorialManager::CurrentTutorialName()));
    state += "|L" + std::to_string(SaveLoadHandler::GetLevelNumber());
    if (const auto* gamePlay = GamePlayManager::Instance())
        state += "|w" + std::to_string(gamePlay->data.findedAnswers.size()) + "." +
                 std::to_string(gamePlay->data.extraWordsFounded.size());
    if (auto* store = CurrencyManager::Instance())
        for (const auto currency :
             {SpecialData::CurrencyName::Coin, SpecialData::CurrencyName::Money, SpecialData::CurrencyName::Hint01,
              SpecialData::CurrencyName::Hint02, SpecialData::CurrencyName::Hint03})
            state += "|" + std::to_string(store->CountCurrency(currency));
    if (const auto* quests = QuestsManager::Instance(); quests && quests->ProcessingQuest())
        state += "|job " + quests->ProcessingQuest()->questName;
    // Takes just the list of open panels from Where, since opening or closing one is progress too.
    // The fallback to 0 keeps substr from being called with npos, which would throw.
    state += "|" + Where().substr(Where().find("open: ") == std::string::npos ? 0 : Where().find("open: "));
    return state;
}

std::string Monkey::Where() const
{
    std::string where = _world.ActiveSceneIndex() == kLoadingSceneIndex ? "scene loading" : "scene main";
    where += ", level " + std::to_string(SaveLoadHandler::GetLevelNumber()) + ", narrative " +
             std::to_string(EventsManager::NarrativeIndex()) + " event " + std::to_string(EventsManager::EventIndex());
    if (const auto* events = EventsManager::Instance()) where += " (" + std::string(EventsTypeName(events->eventType)) + ")";
    if (const auto* game = GameManager::Instance()) {
        where += ", status " + std::string(StatusName(game->gameStatus));
        if (!game->canClickButtons) where += ", buttons blocked";
    }
    where += ", tutorial step " + std::to_string(static_cast<int>(TutorialManager::CurrentTutorialName()));
    if (const auto* game = GameManager::Instance(); game && game->isInTutorial) where += " (holding the buttons)";
    if (const auto* quests = QuestsManager::Instance(); quests && quests->ProcessingQuest())
        where += ", job " + quests->ProcessingQuest()->questName + " under way";
    std::vector<std::string> open;
    // Assigned as a whole, so it has to come before the panels added one by one below.
    if (const auto* back = _world.FindComponent<BackKey>()) open = back->OpenPanels();
    if (const auto* repair = RepairItemUIManager::Instance(); repair && repair->IsOpen()) open.push_back("repair");
    if (const JudgementScene parts = JudgementScene::Find(_world); parts.endPanel && parts.endPanel->IsShown())
        open.push_back("level end");
    if (const auto* settings = SettingsPanel::Instance(); settings && settings->IsShown()) open.push_back("settings");
    if (const auto* entry = CodeEntryPanel::Instance(); entry && entry->IsShown()) open.push_back("code field");
    if (const auto* box = MessageBoxManager::Instance(); box && box->IsShown()) open.push_back("message box");
    if (const auto* overlay = _world.FindComponent<ZelvoTool::Money::ADS::AdOverlay>(); overlay && overlay->IsPlaying())
        open.push_back("advert");
    where += ", open: ";
    // State cuts the text at "open: ", so that label and the panel list after it must stay
    // together at the end.
    if (open.empty()) where += "none";
    for (std::size_t i = 0; i < open.size(); ++i) where += (i ? ", " : "") + open[i];
    return where;
}

void Monkey::Watch()
{
    const double now = _world.GetClock().TimeSeconds();
    const std::string state = State();
    // Any difference restarts the stillness clock, even a change back to an earlier state.
    if (state != _lastState) {
        _lastState = state;
        _stateSince = now;
    }
    std::string event;
    if (const auto* events = EventsManager::Instance(); events && events->IsStoryEventPlaying())
        event = std::to_string(EventsManager::NarrativeIndex()) + "." + std::to_string(EventsManager::EventIndex()) +
                std::string(EventsTypeName(events->eventType));
    // The text is empty while no event plays, so a pause between two runs of the same event
    // restarts its clock.
    if (event != _lastEvent) {
        _lastEvent = event;
        _eventSince = now;
    }
    const bool still = now - _stateSince >= kStillSeconds;
    // Catches what the first test misses: an event that stays on screen while something else, such
    // as a currency count, keeps changing the snapshot. One begun at 100 s trips this at 100 +
    // kEventHeldSeconds, however recent the last change.
    const bool eventHeld = !event.empty() && now - _eventSince >= kEventHeldSeconds;
    if (!still && !eventHeld) return;
    _stalled = true;
    _done = true;
    // When both limits are passed at once, the report names the stillness. It is put together
    // here, while the game still stands where it stopped.
    _stallReport =
        std::string(still ? "nothing moved for " + std::to_string(static_cast<int>(kStillSeconds)) + " s"
                          : "a story event held the screen for " + std::to_string(static_cast<int>(kEventHeldSeconds)) + " s") +
        " after " + std::to_string(static_cast<int>(_gameSeconds)) + " s of play (seed " + std::to_string(_seed) +
        "): " + Where() + "; last actions:";
    for (const std::string& action : _recent) _stallReport += " " + action + ";";
}

std::string Monkey::SummaryJson() const
{
    // The keys keep this order because the JSON type is the ordered one. The seconds are cut to
    // whole ones, so 59.9 is written as 59.
    Json line{{"monkey_seconds", static_cast<long long>(_gameSeconds)},
              {"seed", _seed},
              {"actions", _actions},
              {"level_number", SaveLoadHandler::GetLevelNumber()},
              {"narrative", EventsManager::NarrativeIndex()},
              {"event", EventsManager::EventIndex()},
              {"tutorial", static_cast<int>(TutorialManager::CurrentTutorialName())}};
    // The key is present just for a stalled session and holds the report text, not a flag.
    if (_stalled) line["stalled"] = _stallReport;
    return line.dump();
}
