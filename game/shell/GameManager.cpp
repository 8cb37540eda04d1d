/*
 * Drives the switch between the story half and the puzzle half, and routes currency payments. A
 * switch sets gameStatus, drops the curtain, waits kChangeSceneSeconds, then swaps the two object
 * lists and tells the listeners; the handle in _changeScene keeps a second switch from starting
 * meanwhile. An animated payment is put in HeldRewards before its icons fly, while a plain one
 * goes straight to the currency store and is reported here. Start depends on its order: held
 * rewards are paid in before the star balance is turned into money.
 */
#include "game/shell/GameManager.hpp"

#include "game/adverts/AdController.hpp"
#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/CurrencyReports.hpp"
#include "game/shell/HeaderBar.hpp"
#include "game/shell/HeldRewards.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using ZelvoTool::Client::Sound::AudioManager;
using ZelvoTool::Currency::CurrencyManager;

namespace {

constexpr int kStoryMusic = 0;
constexpr int kPuzzleMusic = 1;
constexpr engine::Color kHeldStartButton{170, 170, 170, 190};

// The cast wraps a negative amount, so -5 would become 4294967291. IncreaseCurrency and
// DecreaseCurrency both turn negatives away before they call this.
CurrencyManager::CurrencyNeeded Needed(SpecialData::CurrencyName currency, int amount)
{
    return {currency, static_cast<std::uint32_t>(amount)};
}

void PlayClick()
{
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

// Listeners are added while the scene is built, never while they run.
void Notify(const std::vector<std::function<void()>>& listeners)
{
    // Adding to the vector inside this loop could reallocate it and leave the iterators dangling.
    // Empty functions are skipped because calling one throws std::bad_function_call.
    for (const auto& listener : listeners)
        if (listener) listener();
}

} // namespace

void GameManager::Start()
{
    gameStatus = GameStatus::Idle;
    SaveLoadHandler::SetEnterNumber(SaveLoadHandler::GetEnterNumber() + 1);
    canClickButtons = true;
    // Stars still held from an earlier run must reach the store now, so that ConvertStartToMoney
    // at the end of Start counts them too.
    HeldRewards::PayAll();
    ChangeStartGamePlayText();
    Notify(onSceneStart);
    // False because nobody is coming back from a level: the daily reward may open, but endAction
    // then skips the rating prompt and the advert.
    ShowPanels(false);
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->EnterGame();
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance()) server->SetEvent("EnterGame");
    PlayMusic(kStoryMusic);
    ConvertStartToMoney();
}

// While the story holds the screen the start button takes no press; it says so by its look.
void GameManager::Update()
{
    auto* image = startGamePlayButton ? startGamePlayButton->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->color = gameStatus == GameStatus::Story ? kHeldStartButton : engine::Color::White();
}

void GameManager::FixedUpdate()
{
    Notify(onFixedStep);
}

void GameManager::OnApplicationQuit()
{
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->ExitGame();
}

// ---- switching halves

engine::Routine GameManager::LoadGamePlay()
{
    // Leaving Idle before the wait makes CanLoadGamePlay refuse and lets Update drop the story
    // look while the curtain is still falling.
    gameStatus = GameStatus::GamePlay;
    PlayChangeSceneAnimation();
    // The swap must wait for the curtain, or the player would see the objects change.
    co_await engine::WaitSeconds(kChangeSceneSeconds);
    if (header) header->SetAnimating(false);
    ShowHalf(puzzleObjects, storyObjects);
    PlayMusic(kPuzzleMusic);
    Notify(onPuzzleShown);
}

// The function is taken by value so that the coroutine keeps its own copy across the wait, after
// the caller's has gone.
engine::Routine GameManager::LoadStory(std::function<void()> afterLoadAction)
{
    gameStatus = GameStatus::Idle;
    // Left in the middle of a story event (or a job's flight), the story gets the screen back.
    if (isStoryEventPlaying && isStoryEventPlaying()) gameStatus = GameStatus::Story;
    PlayChangeSceneAnimation();
    co_await engine::WaitSeconds(kChangeSceneSeconds);
    // Runs behind the curtain and before the story objects are switched on, so what it changes is
    // in place when they appear.
    if (afterLoadAction) afterLoadAction();
    if (header) header->SetAnimating(true);
    ShowHalf(storyObjects, puzzleObjects);
    ChangeStartGamePlayText();
    PlayMusic(kStoryMusic);
    Notify(onStoryShown);
}

bool GameManager::CanLoadGamePlay() const
{
    // Both tests are needed: on the way back to the story gameStatus is already Idle while the
    // curtain is still at work.
    if (IsChangingScene() || gameStatus != GameStatus::Idle) return false;
    return !(isStoryEventPlaying && isStoryEventPlaying());
}

void GameManager::LoadGamePlayButton()
{
    PlayClick();
    if (!CanLoadGamePlay()) return;
    if (!SaveLoadHandler::IsTutorialEnded())
        if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Tutorial("01_Level_Started");
    _changeScene = StartRoutine(LoadGamePlay());
    // Told as soon as the switch is started; onPuzzleShown follows from LoadGamePlay once the
    // halves are swapped.
    Notify(onPuzzleTaken);
}

void GameManager::LoadStoryButton()
{
    PlayClick();
    if (IsChangingScene()) return;
    StartLoadStory(nullptr);
    ShowPanels(true);
}

// A request made during a switch is dropped together with its afterLoadAction, which then does not
// run.
void GameManager::StartLoadStory(std::function<void()> afterLoadAction)
{
    if (IsChangingScene()) return;
    _changeScene = StartRoutine(LoadStory(std::move(afterLoadAction)));
}

// Showing comes before hiding, so an object listed in both halves ends up hidden.
void GameManager::ShowHalf(const std::vector<engine::SceneObject*>& shown, const std::vector<engine::SceneObject*>& hidden)
{
    for (auto* object : shown)
        if (object) object->SetActive(true);
    for (auto* object : hidden)
        if (object) object->SetActive(false);
}

void GameManager::PlayChangeSceneAnimation()
{
    if (changeSceneController) changeSceneController->SetTrigger("Play");
}

// ---- header, start button, return panels

void GameManager::ChangeStartGamePlayText()
{
    if (!startGamePlayText) return;
    const std::string text = std::to_string(SaveLoadHandler::GetLevelNumber());
    startGamePlayText->text = text;
    // The size follows the number of characters: level 42 has two and gets 110. Going from 999 to
    // 1000 matches no case, so the text stays at 75.
    switch (text.size()) {
    case 1: startGamePlayText->style.pixelSize = 130; break;
    case 2: startGamePlayText->style.pixelSize = 110; break;
    case 3: startGamePlayText->style.pixelSize = 75; break;
    default: break; // longer numbers keep the size they have
    }
}

void GameManager::UIHeaderController(const std::string& triggerName)
{
    if (header) header->SendTrigger(triggerName);
}

void GameManager::ShowPanels(bool isBackToMainMenu)
{
    const int levelNumber = SaveLoadHandler::GetLevelNumber();
    // Captures the level number and the flag by value, because the daily reward panel may run this
    // long after ShowPanels has returned.
    auto endAction = [this, isBackToMainMenu, levelNumber] {
        if (isBackToMainMenu && showRate) showRate(levelNumber);
        // A house advert only when the player is back from a level and nothing else opened.
        if (auto* ads = ZelvoTool::Server::AdController::Instance();
            ads && isBackToMainMenu && canClickButtons && !isInTutorial) {
            // The advert code gets a way to close and reopen input without knowing this class.
            ads->setCanClickButtons = [this](bool can) { canClickButtons = can; };
            ads->ShowAdsOncePerDay();
        }
    };
    // With no daily reward handler the end action runs directly, so the later panels do not depend
    // on that feature being present.
    if (manageDailyReward)
        manageDailyReward(levelNumber, endAction);
    else
        endAction();
}

// ---- currencies

void GameManager::IncreaseCurrency(SpecialData::CurrencyName currencyName, int amount, bool isHaveAnimation,
                                   engine::Vec2 startPosition, std::function<void()> afterEndAction, bool canClickInAnimation)
{
    auto* store = CurrencyManager::Instance();
    // Tested before anything is held or flown, so a payment without a store leaves no trace but
    // the log line.
    if (!store) {
        engine::Log::Error("[GameManager] no currency store for a payment of " + std::to_string(amount));
        return;
    }
    if (isHaveAnimation) {
        // Hold comes before Fly: the amount is saved and reported before the icons leave, and a
        // game closed in mid-flight pays it at the next start. Reporting it here as well would
        // count the gain twice.
        HeldRewards::Hold(currencyName, amount);
        flights.Fly(currencyName, amount, startPosition, afterEndAction, canClickInAnimation);
    } else if (amount >= 0) {
        store->AddCurrency(Needed(currencyName, amount));
        CurrencyReports::Gain(currencyName, amount);
    } else {
        engine::Log::Warning("[GameManager] a negative payment is not added: " + std::to_string(amount));
    }
}

void GameManager::DecreaseCurrency(SpecialData::CurrencyName currencyName, int amount)
{
    if (amount < 0) {
        engine::Log::Warning("[GameManager] a negative cost is not taken: " + std::to_string(amount));
        return;
    }
    auto* store = CurrencyManager::Instance();
    if (!store) return;
    store->UseCurrency(Needed(currencyName, amount));
    CurrencyReports::Spend(currencyName, amount);
}

// Three stars become 3 * 70 = 210 money. The exchange goes to the store without CurrencyReports,
// so it shows up there as neither a gain nor a cost.
void GameManager::ConvertStartToMoney()
{
    auto* store = CurrencyManager::Instance();
    if (!store) return;
    const std::uint32_t stars = store->CountCurrency(CurrencyManager::CurrencyName(SpecialData::CurrencyName::Star));
    if (stars == 0) return;
    store->UseCurrency(CurrencyManager::CurrencyNeeded{SpecialData::CurrencyName::Star, stars});
    store->AddCurrency(CurrencyManager::CurrencyNeeded{SpecialData::CurrencyName::Money, stars * kMoneyPerStar});
}

// Amounts kept by HeldRewards live in the preferences, so they are wiped too and the next start
// has nothing to pay.
void GameManager::DeleteData()
{
    ZelvoTool::Data::DataManager::DeleteAll();
    engine::Preferences::DeleteAll();
}

// ---- helpers

void GameManager::PlayMusic(int index)
{
    if (auto* audio = AudioManager::Instance()) audio->PlayMusics(index);
}

// Without a main camera the result is the raw screen position, in screen units instead of world
// units.
engine::Vec2 GameManager::MousePosition()
{
    const auto* camera = engine::Camera::Main();
    const engine::Vec2 screen = engine::Input::MousePosition();
    return camera ? camera->ScreenToWorld(screen) : screen;
}

bool GameManager::IsOverlapWithUI()
{
    return engine::UiRaycast::IsPointerOverUi();
}
