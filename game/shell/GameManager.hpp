#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/shell/CurrencyFlights.hpp"
#include "game/shell/GameStatus.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleBurst;
class SceneObject;
class TextBox;
class UiRect;
} // namespace engine
class HeaderBar;
class ItemMovementManager;

// The game flow: which half is shown and whether the player may act, the scene start,
// the curtain between the halves, the header bar's counters, the start-puzzle button's
// level number, and every currency payment with its flying icons.
class GameManager : public ZelvoTool::Helper::Singleton<GameManager> {
public:
    static constexpr float kChangeSceneSeconds = 0.75f; // the curtain covers the screen by then
    static constexpr int kMoneyPerStar = 70;

    GameStatus gameStatus = GameStatus::Idle;
    std::vector<engine::SceneObject*> storyObjects;  // shown only in the story half
    std::vector<engine::SceneObject*> puzzleObjects; // shown only in the puzzle half
    engine::TextBox* startGamePlayText = nullptr;
    engine::SceneObject* startGamePlayButton = nullptr; // dimmed while the story holds the screen
    engine::Animator* changeSceneController = nullptr;  // trigger "Play"
    bool canClickButtons = false;                       // false while any panel is open
    bool isInTutorial = false;
    HeaderBar* header = nullptr;
    CurrencyFlights flights;

    // The return panels: the daily reward offer (it runs endAction when its panel closes,
    // or at once) and the rating prompt. Either may be missing; ShowPanels skips it.
    std::function<void(int levelNumber, std::function<void()> endAction)> manageDailyReward;
    std::function<void(int levelNumber)> showRate;

    // What the features do as the game flow moves. The scenes that build each feature add
    // its listeners, so the flow knows no feature; listeners run in the order added.
    std::vector<std::function<void()>> onSceneStart;  // the scene start, once the start button shows the level
    std::vector<std::function<void()>> onPuzzleShown; // the puzzle half is on screen
    std::vector<std::function<void()>> onPuzzleTaken; // the start button's press was taken: the curtain falls
    std::vector<std::function<void()>> onStoryShown;  // the story half is on screen again
    std::vector<std::function<void()>> onFixedStep;   // every fixed step, in either half
    // A story event (or a job's flight) holds the story: back from the puzzle it gets the screen.
    std::function<bool()> isStoryEventPlaying;

    // Switches to the puzzle half behind the curtain.
    engine::Routine LoadGamePlay();
    // Switches to the story half behind the curtain, running afterLoadAction once it is made.
    engine::Routine LoadStory(std::function<void()> afterLoadAction);
    // Start button of the puzzle. A switch already under way is not started again, nor one
    // while a story event or a job holds the screen: the halves swap only while the player
    // has the house.
    void LoadGamePlayButton();
    bool CanLoadGamePlay() const;
    // Back button of the puzzle: the story again, then the return panels.
    void LoadStoryButton();
    // Starts a switch to the story half unless one is under way.
    void StartLoadStory(std::function<void()> afterLoadAction);
    bool IsChangingScene() const { return _changeScene.IsRunning(); }

    // LevelNumber on the start-puzzle button: 130 for one digit, 110 for two, 75 for three.
    void ChangeStartGamePlayText();
    void PlayChangeSceneAnimation();
    // Sends a trigger to the header bar (HeaderBar filters it).
    void UIHeaderController(const std::string& triggerName);
    // The daily reward, then (back from the puzzle) the rating prompt.
    void ShowPanels(bool isBackToMainMenu);

    // Pays amount, with flying icons or at once. Icons keep input open when asked.
    void IncreaseCurrency(SpecialData::CurrencyName currencyName, int amount, bool isHaveAnimation, engine::Vec2 startPosition,
                          std::function<void()> afterEndAction, bool canClickInAnimation);
    // Spends amount; callers check the balance first.
    void DecreaseCurrency(SpecialData::CurrencyName currencyName, int amount);
    // A flight from the pool, else a new one from the template.
    ItemMovementManager& GetFreeCurrency() { return flights.GetFreeCurrency(); }
    void CurrencyArrivedToTarget(ItemMovementManager& flight) { flights.CurrencyArrivedToTarget(flight); }

    // Every star held becomes 70 money, in one spend and one add.
    static void ConvertStartToMoney();
    // Empties the local user database, then the whole preferences store.
    static void DeleteData();

    // The pointer in world coordinates of the main camera.
    static engine::Vec2 MousePosition();
    static bool IsOverlapWithUI();

    // The scene start.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    void ShowHalf(const std::vector<engine::SceneObject*>& shown, const std::vector<engine::SceneObject*>& hidden);
    static void PlayMusic(int index);

    engine::RoutineHandle _changeScene;
};
