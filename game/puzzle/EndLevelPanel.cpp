/*
 * Runs the end of a level from its reward panel to the payment in the story. HoldLevelReward
 * stores the base reward, and ShowEndLevelUI resets the amounts and the advert flag before either
 * collect button is used. Both buttons lead to LeaveWithReward, which reports the level's end,
 * requests a backup, hides the panel and starts the story load with GiveEndLevelReward as its
 * callback. The advert flag ties these steps together: it decides the reported gift count and the
 * number of coins that fly.
 */
#include "game/puzzle/EndLevelPanel.hpp"

#include "game/adverts/AdvertiseManager.hpp"
#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/backend/BackupManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/HeldRewards.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using ZelvoTool::Client::Sound::AudioManager;

namespace {

constexpr float kRewardSpread = 30; // canvas units either side of the middle
constexpr const char* kAdvertisePlace = "End_Of_Gameplay";

void PlayClick()
{
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

std::string Formatted(const std::string& format, int value)
{
    // Replaces only the first "{0}", three characters long; a format without it comes back
    // unchanged.
    std::string text = format;
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

} // namespace

// --- The panel ---------------------------------------------------------------------------

void EndLevelPanel::ShowEndLevelUI()
{
    _endLevelReward = 6;
    // Must be cleared for each level, since the flag stays set after an advert and would otherwise
    // add the extra coins to the next payment and block the next advert's reward.
    _isSeenAdvertise = false;
    _advertiseReward = 12;
    if (_endRewardCoinText) _endRewardCoinText->text = std::to_string(_endLevelReward);
    if (_endRewardMoneyText) _endRewardMoneyText->text = std::to_string(kMoneyReward);
    if (_endRewardAdvertiseCoinText) _endRewardAdvertiseCoinText->text = Formatted(advertiseCoinFormat, _advertiseReward);
    // The buttons governed by this callback stay off while the panel is up; HideEndLevelUI turns
    // them on again.
    if (setCanClickButtons) setCanClickButtons(false);
    if (panel) MessageViewKit::ShowPanel(*panel, true);
}

void EndLevelPanel::HideEndLevelUI()
{
    if (setCanClickButtons) setCanClickButtons(true);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
}

void EndLevelPanel::ShowEndLevelParticles()
{
    for (engine::ParticleBurst* burst : _endLevelParticles)
        if (burst) burst->Play();
}

bool EndLevelPanel::IsShown() const
{
    // Both conditions are needed: the object can be active while "IsShow" is already false.
    return panel && panel->Object().ActiveSelf() && panel->GetBool("IsShow");
}

// --- Leaving the level -------------------------------------------------------------------

void EndLevelPanel::NormalLoadStoryScene()
{
    LeaveWithReward();
    PlayClick();
}

void EndLevelPanel::AdvertiseLoadStoryScene()
{
    auto* adverts = AdvertiseManager::Instance();
    if (adverts && adverts->CanSeenAdvertise()) {
        const bool shown = adverts->ShowRewardedAdvertise([this] {
            // A repeated callback ends here, so the extra coins are held and the level is left
            // only once per showing of the panel.
            if (_isSeenAdvertise) return;
            // Set before LeaveWithReward, which reads it for the gift count.
            _isSeenAdvertise = true;
            // Only the extra 12 coins are held here; the base 6 are held separately by
            // HoldLevelReward, which makes the 18 that fly later.
            HeldRewards::Hold(SpecialData::CurrencyName::Coin, _advertiseReward);
            LeaveWithReward();
            if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Advertise(kAdvertisePlace, "Complete");
        });
        PlayClick();
        // With no video to show the player is told so, and nothing is reported.
        if (shown)
            if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Advertise(kAdvertisePlace, "Start");
        return;
    }
    if (auto* box = MessageBoxManager::Instance())
        box->ShowMessageBox("", "حداکثر تعداد تبلیغ برای امروز دیده شده.", false, "بازگشت", [box] { box->HideMessageBox(); });
}

void EndLevelPanel::LeaveWithReward()
{
    // Play is switched off first, before the reports and the story load begin.
    if (gamePlay) gamePlay->SetIsPlayGame(false);
    // The gift count is the advert's extra reward: 1 when it was watched.
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance()) server->EndLevel(_isSeenAdvertise ? 1 : 0);
    if (auto* backup = ZelvoTool::Server::BackupManager::Instance()) backup->RequestBackup();
    HideEndLevelUI();
    // The callback captures this panel, so the component has to outlive the load until the
    // callback has run.
    if (auto* game = GameManager::Instance()) game->StartLoadStory([this] { GiveEndLevelReward(); });
}

void EndLevelPanel::HoldLevelReward()
{
    // The batch lives until the end of the function, so both holds happen inside it. Declare it
    // before them.
    engine::Preferences::Batch step;
    HeldRewards::Hold(SpecialData::CurrencyName::Money, kMoneyReward);
    HeldRewards::Hold(SpecialData::CurrencyName::Coin, _endLevelReward);
}

void EndLevelPanel::BackToStorySceneButton()
{
    // The level end runs to its panel; the panel's buttons are the way out.
    if (gamePlay && gamePlay->IsLevelEnd()) return;
    if (auto* game = GameManager::Instance()) game->LoadStoryButton();
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->PauseGamePlay();
}

void EndLevelPanel::GiveEndLevelReward()
{
    auto* game = GameManager::Instance();
    if (!game) return;
    // Both amounts were held for the player when they were earned.
    game->flights.Fly(
        SpecialData::CurrencyName::Money, kMoneyReward, MiddleScreenPoint(-kRewardSpread), [game] { game->ShowPanels(true); },
        true);
    // Without an advert 6 coins fly, with one 6 + 12 = 18.
    const int coins = _isSeenAdvertise ? _endLevelReward + _advertiseReward : _endLevelReward;
    game->flights.Fly(SpecialData::CurrencyName::Coin, coins, MiddleScreenPoint(kRewardSpread), nullptr, true);
}

engine::Vec2 EndLevelPanel::MiddleScreenPoint(float canvasUnitsRight) const
{
    if (!_middleScreenRect) return {};
    // The offset goes through the rectangle's own frame, so canvas units turn into screen units
    // together with its position.
    return _middleScreenRect->Layout().frame.Apply({canvasUnitsRight, 0});
}
