/*
 * Checks the flow around the puzzle: which header triggers get through, what a scene start does to
 * the saved currencies, the size of the start button's text, and the swap between the story and
 * puzzle halves. The tests call the game's methods directly, run frames to let animations and the
 * curtain advance, and put recording lambdas in the place of the daily reward and rating panels.
 * Level and currencies come from the save, so they are set before the call that reads them.
 */
#include "tests/game/shell/ShellFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/HeaderBar.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/TextBox.hpp"

#include <string>
#include <vector>

using CurrencyName = SpecialData::CurrencyName;

namespace {

// A header whose every trigger enters its state, even the one it is in.
constexpr const char* kHeader = R"({
  "name": "Header",
  "parameters": [{"name": "ShowAll", "type": "trigger"}, {"name": "HideAll", "type": "trigger"},
                 {"name": "HideExceptCoin", "type": "trigger"}, {"name": "HideCoin", "type": "trigger"}],
  "defaultState": "Start",
  "states": [{"name": "Start"}, {"name": "ShowAll"}, {"name": "HideAll"}, {"name": "HideExceptCoin"}, {"name": "HideCoin"}],
  "transitions": [
    {"from": "any", "to": "ShowAll", "conditions": [{"param": "ShowAll"}], "canTransitionToSelf": true},
    {"from": "any", "to": "HideAll", "conditions": [{"param": "HideAll"}], "canTransitionToSelf": true},
    {"from": "any", "to": "HideExceptCoin", "conditions": [{"param": "HideExceptCoin"}], "canTransitionToSelf": true},
    {"from": "any", "to": "HideCoin", "conditions": [{"param": "HideCoin"}], "canTransitionToSelf": true}
  ]
})";

struct HeaderCase {
    std::vector<std::string> sent;
    std::string shown;   // the state the header ends in
    std::size_t entries; // states entered, one per trigger that got through
};

class GameFlow : public ShellFixture {};

} // namespace

TEST_F(GameFlow, HeaderFilterDropsRepeatsAndHidingTheCoinAfterShowAllOrHideCoin)
{
    // HideAll is dropped after HideCoin but passes after ShowAll, while HideCoin passes after
    // HideAll but not after ShowAll, so the filter depends on the last trigger let through and not
    // just on repeats.
    const std::vector<HeaderCase> cases = {
        {{"HideCoin", "HideAll"}, "HideCoin", 1},
        {{"ShowAll", "HideCoin"}, "ShowAll", 1},
        {{"HideAll", "HideCoin"}, "HideCoin", 2},
        {{"ShowAll", "ShowAll"}, "ShowAll", 1},
        {{"HideExceptCoin", "ShowAll", "HideAll"}, "HideAll", 3},
    };
    for (const auto& c : cases) {
        // Each case is a scene of its own: nothing sent to the header yet.
        world = std::make_unique<engine::World>();
        StartGame();
        auto& bar = world->CreateObject("Header");
        // This controller lets a state re-enter itself, so a repeated trigger that slipped past
        // the filter would show up as one more entry.
        auto& header = bar.AddComponent<engine::Animator>(engine::ParseAnimatorController(kHeader, "test"));
        game->header = &bar.AddComponent<HeaderBar>();
        game->header->controller = &header;
        std::vector<std::string> entered;
        header.OnStateEnter([&](const std::string& state) { entered.push_back(state); });
        Frame();
        entered.clear();
        for (const auto& trigger : c.sent) {
            game->UIHeaderController(trigger);
            // Each trigger gets a frame to itself, so it is used up before the next one arrives.
            Frame();
        }
        const std::string label = c.sent.front() + " then " + c.sent.back();
        EXPECT_EQ(header.CurrentStateName(), c.shown) << label;
        EXPECT_EQ(entered.size(), c.entries) << label;
        EXPECT_EQ(game->header->LastTriggerName(), c.shown) << label;
    }
}

TEST_F(GameFlow, SceneStartConvertsEveryStarIntoSeventyMoney)
{
    // Three stars at 70 give 210, and with the 10 money already saved that makes 220. The store
    // has to be in place before StartGame, which does the converting.
    AddStore(Currencies({3, 150, 3, 2, 1, 10}));
    StartGame();
    EXPECT_EQ(Count(CurrencyName::Star), 0u);
    EXPECT_EQ(Count(CurrencyName::Money), 220u);
    EXPECT_EQ(SaveLoadHandler::GetEnterNumber(), 1);
    EXPECT_EQ(game->gameStatus, GameStatus::Idle);
    EXPECT_TRUE(game->canClickButtons);
}

TEST_F(GameFlow, StartButtonTextSizeFollowsTheDigitsAndFourDigitsKeepTheSize)
{
    auto& text = world->CreateObject("Text").AddComponent<engine::TextBox>();
    StartGame();
    game->startGamePlayText = &text;
    // 1000 stands right after 123 so that a size left alone reads 75; after 42 it would still be
    // 110.
    const std::vector<std::tuple<int, std::string, int>> cases = {
        {1, "1", 130}, {42, "42", 110}, {123, "123", 75}, {1000, "1000", 75}};
    for (const auto& [level, shown, size] : cases) {
        SaveLoadHandler::SetLevelNumber(level);
        game->ChangeStartGamePlayText();
        EXPECT_EQ(text.text, shown);
        EXPECT_EQ(text.style.pixelSize, size) << level;
    }
}

TEST_F(GameFlow, HalvesSwapBehindTheCurtainAndTheBackButtonOffersThePanels)
{
    StartGame();
    std::vector<std::string> calls;
    std::function<void()> dailyRewardClosed;
    game->manageDailyReward = [&](int level, std::function<void()> endAction) {
        calls.push_back("daily " + std::to_string(level));
        // The end action is kept instead of run, so the test decides when the panel closes.
        dailyRewardClosed = std::move(endAction);
    };
    game->showRate = [&](int level) { calls.push_back("rate " + std::to_string(level)); };

    game->LoadGamePlayButton();
    EXPECT_EQ(game->gameStatus, GameStatus::GamePlay);
    Frame(44); // just under 0.75 s
    EXPECT_TRUE(story->ActiveSelf());
    EXPECT_FALSE(puzzle->ActiveSelf());
    game->LoadGamePlayButton(); // a second press while the curtain runs is not a second switch
    // 44 + 2 = 46 frames are about 0.77 s, past the swap at 0.75 s; a second press that restarted
    // the curtain would delay the swap and fail here.
    Frame(2);
    EXPECT_FALSE(story->ActiveSelf());
    EXPECT_TRUE(puzzle->ActiveSelf());

    SaveLoadHandler::SetLevelNumber(6);
    game->LoadStoryButton();
    EXPECT_EQ(game->gameStatus, GameStatus::Idle);
    ASSERT_EQ(calls, std::vector<std::string>{"daily 6"});
    dailyRewardClosed();
    EXPECT_EQ(calls, (std::vector<std::string>{"daily 6", "rate 6"}));
    Frame(46);
    EXPECT_TRUE(story->ActiveSelf());
    EXPECT_FALSE(puzzle->ActiveSelf());

    // At scene start only the daily reward is offered.
    calls.clear();
    game->ShowPanels(false);
    // This runs the new end action handed over by ShowPanels(false), which must not lead on to the
    // rating.
    dailyRewardClosed();
    EXPECT_EQ(calls, std::vector<std::string>{"daily 6"});
}
