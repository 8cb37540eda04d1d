#include "game/shell/GameManager.hpp"

#include "game/adverts/AdController.hpp"
#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/FlightShares.hpp"
#include "game/shell/HeldRewards.hpp"
#include "game/shell/ItemMovementManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using ZelvoTool::Client::Sound::AudioManager;
using ZelvoTool::Currency::CurrencyManager;

namespace {

constexpr int kStoryMusic = 0;
constexpr int kPuzzleMusic = 1;
constexpr float kCoinVolume = 0.25f;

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
    for (const auto& listener : listeners)
        if (listener) listener();
}

} // namespace

void GameManager::Start()
{
    gameStatus = GameStatus::Idle;
    SetEnterNumber(EnterNumber() + 1);
    canClickButtons = true;
    HeldRewards::PayAll();
    ChangeStartGamePlayText();
    Notify(onSceneStart);
    ShowPanels(false);
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->EnterGame();
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance()) server->SetEvent("EnterGame");
    PlayMusic(kStoryMusic);
    ConvertStartToMoney();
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
    gameStatus = GameStatus::GamePlay;
    PlayChangeSceneAnimation();
    co_await engine::WaitSeconds(kChangeSceneSeconds);
    if (headerController) headerController->SetEnabled(false);
    ShowHalf(puzzleObjects, storyObjects);
    PlayMusic(kPuzzleMusic);
    Notify(onPuzzleShown);
}

engine::Routine GameManager::LoadStory(std::function<void()> afterLoadAction)
{
    gameStatus = GameStatus::Idle;
    // Left in the middle of a story event (or a job's flight), the story gets the screen back.
    if (isStoryEventPlaying && isStoryEventPlaying()) gameStatus = GameStatus::Story;
    PlayChangeSceneAnimation();
    co_await engine::WaitSeconds(kChangeSceneSeconds);
    if (afterLoadAction) afterLoadAction();
    if (headerController) headerController->SetEnabled(true);
    ShowHalf(storyObjects, puzzleObjects);
    ChangeStartGamePlayText();
    PlayMusic(kStoryMusic);
    Notify(onStoryShown);
}

void GameManager::LoadGamePlayButton()
{
    PlayClick();
    if (IsChangingScene()) return;
    _changeScene = StartRoutine(LoadGamePlay());
}

void GameManager::LoadStoryButton()
{
    PlayClick();
    if (IsChangingScene()) return;
    StartLoadStory(nullptr);
    ShowPanels(true);
}

void GameManager::StartLoadStory(std::function<void()> afterLoadAction)
{
    if (IsChangingScene()) return;
    _changeScene = StartRoutine(LoadStory(std::move(afterLoadAction)));
}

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
    const std::string text = std::to_string(LevelNumber());
    startGamePlayText->text = text;
    switch (text.size()) {
    case 1: startGamePlayText->style.pixelSize = 130; break;
    case 2: startGamePlayText->style.pixelSize = 110; break;
    case 3: startGamePlayText->style.pixelSize = 75; break;
    default: break; // longer numbers keep the size they have
    }
}

void GameManager::UIHeaderController(const std::string& triggerName)
{
    if (triggerName == _lastTriggerName) return;
    if (_lastTriggerName == "HideCoin" && triggerName == "HideAll") return;
    if (_lastTriggerName == "ShowAll" && triggerName == "HideCoin") return;
    if (headerController && !_lastTriggerName.empty()) headerController->ResetTrigger(_lastTriggerName);
    _lastTriggerName = triggerName;
    if (headerController) headerController->SetTrigger(triggerName);
}

void GameManager::ShowPanels(bool isBackToMainMenu)
{
    const int levelNumber = LevelNumber();
    auto endAction = [this, isBackToMainMenu, levelNumber] {
        if (isBackToMainMenu && showRate) showRate(levelNumber);
        // A house advert only when the player is back from a level and nothing else opened.
        if (auto* ads = ZelvoTool::Server::AdController::Instance();
            ads && isBackToMainMenu && canClickButtons && !isInTutorial) {
            ads->setCanClickButtons = [this](bool can) { canClickButtons = can; };
            ads->ShowAdsOncePerDay();
        }
    };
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
    if (!store) {
        engine::Log::Error("[GameManager] no currency store for a payment of " + std::to_string(amount));
        return;
    }
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance())
        server->SetCurrency(std::string(SpecialData::Name(currencyName)), "Increase", amount);
    if (isHaveAnimation) {
        HeldRewards::Hold(currencyName, amount);
        PayHeldWithFlights(currencyName, amount, startPosition, afterEndAction, canClickInAnimation);
    } else if (amount >= 0) {
        store->AddCurrency(Needed(currencyName, amount));
        if (auto* analytics = GameAnalyticsManager::Instance())
            analytics->Currency(currencyName, static_cast<float>(amount), "Increase");
    } else {
        engine::Log::Warning("[GameManager] a negative payment is not added: " + std::to_string(amount));
    }
}

void GameManager::PayHeldWithFlights(SpecialData::CurrencyName currencyName, int amount, engine::Vec2 startPosition,
                                     const std::function<void()>& afterEndAction, bool canClickInAnimation)
{
    if (_noClick) _noClick->SetActive(!canClickInAnimation);
    const FlightShares shares = FlightShares::For(amount, _muximumCountOfCurrencies);
    if (shares.icons == 0) {
        // Nothing to carry: the flow that paid goes on as if the icons had been launched.
        engine::Log::Warning("[GameManager] no icons fly for a payment of " + std::to_string(amount));
        HeldRewards::Release(currencyName, amount);
    } else {
        const bool toMoney = currencyName == SpecialData::CurrencyName::Money;
        const engine::UiRect* targetRect = toMoney ? _moniesTargetRect : _coinsTargetRect;
        const engine::Vec2 target = targetRect ? FlightPoint(targetRect->ScreenRect().Center()) : engine::Vec2{};
        const engine::Vec2 start = FlightPoint(startPosition);
        HeldRewards::Release(currencyName, shares.rest);
        auto arrival = [this, currencyName, toMoney, share = shares.share] {
            engine::Animator* counter = toMoney ? moneyCounterController : coinCounterController;
            engine::ParticleBurst* puff = toMoney ? _moniesParticle : _coinsParticle;
            if (counter) counter->Play("HitCurrency");
            if (puff) puff->Play();
            HeldRewards::Release(currencyName, share);
            if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::Coin, kCoinVolume);
        };
        for (int i = 0; i < shares.icons; ++i) {
            _tempCurrency = &GetFreeCurrency();
            _tempCurrency->Born(currencyName, start, target, {0.5f, 0.5f}, {0, 0}, 3, 6, 0.7f + 0.2f * i, arrival, false);
        }
    }
    if (afterEndAction) afterEndAction();
    if (_noClick) _noClick->SetActive(false);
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
    if (auto* analytics = GameAnalyticsManager::Instance())
        analytics->Currency(currencyName, static_cast<float>(amount), "Decrease");
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance())
        server->SetCurrency(std::string(SpecialData::Name(currencyName)), "Decrease", amount);
}

// Flights are pooled: one that lands goes back to the free list and is born again later.
ItemMovementManager& GameManager::GetFreeCurrency()
{
    ItemMovementManager* flight = nullptr;
    if (!_freeCurrencies.empty()) {
        flight = _freeCurrencies.front();
        _freeCurrencies.erase(_freeCurrencies.begin());
    } else {
        flight = &flightTemplate(*flightParent);
    }
    _movingCurrencies.push_back(flight);
    return *flight;
}

void GameManager::CurrencyArrivedToTarget(ItemMovementManager& flight)
{
    if (std::find(_freeCurrencies.begin(), _freeCurrencies.end(), &flight) == _freeCurrencies.end())
        _freeCurrencies.push_back(&flight);
    std::erase(_movingCurrencies, &flight);
}

engine::Vec2 GameManager::FlightPoint(engine::Vec2 screen) const
{
    if (!flightParent) return screen;
    return engine::UiRect::LayoutOf(*flightParent).frame.Inverse(screen);
}

void GameManager::ConvertStartToMoney()
{
    auto* store = CurrencyManager::Instance();
    if (!store) return;
    const std::uint32_t stars = store->CountCurrency(CurrencyManager::CurrencyName(SpecialData::CurrencyName::Star));
    if (stars == 0) return;
    store->UseCurrency(CurrencyManager::CurrencyNeeded{SpecialData::CurrencyName::Star, stars});
    store->AddCurrency(CurrencyManager::CurrencyNeeded{SpecialData::CurrencyName::Money, stars * kMoneyPerStar});
}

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

int GameManager::EnterNumber()
{
    return SaveLoadHandler::GetEnterNumber();
}
void GameManager::SetEnterNumber(int count)
{
    SaveLoadHandler::SetEnterNumber(count);
}
int GameManager::SectionIndex()
{
    return SaveLoadHandler::GetSectionIndex();
}
void GameManager::SetSectionIndex(int index)
{
    SaveLoadHandler::SetSectionIndex(index);
}
int GameManager::LevelIndex()
{
    return SaveLoadHandler::GetLevelIndex();
}
void GameManager::SetLevelIndex(int index)
{
    SaveLoadHandler::SetLevelIndex(index);
}
int GameManager::LevelNumber()
{
    return SaveLoadHandler::GetLevelNumber();
}
void GameManager::SetLevelNumber(int number)
{
    SaveLoadHandler::SetLevelNumber(number);
}
int GameManager::CharacterWithLastDialogue()
{
    return engine::Preferences::GetInt("CharacterWithLastDialogue", 0);
}
void GameManager::SetCharacterWithLastDialogue(int character)
{
    engine::Preferences::SetInt("CharacterWithLastDialogue", character);
}
bool GameManager::IsShowIntro()
{
    return SaveLoadHandler::GetBool("IsShowIntro", false);
}
void GameManager::SetIsShowIntro(bool shown)
{
    SaveLoadHandler::SetBool("IsShowIntro", shown);
}
