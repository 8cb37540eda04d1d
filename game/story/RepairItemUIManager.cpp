/*
 * Opens the repair panel for one piece and carries out the repair when the player confirms.
 * _houseItem links the steps: Initialize sets it, ConfirmRepair works on it and Hide clears it, so
 * null means there is nothing to confirm. The job itself belongs to QuestsManager, which is told
 * of the outcome through EndOfQuest or CancelQuest.
 */
#include "game/story/RepairItemUIManager.hpp"

#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/ClickManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/ui/Button.hpp"

using ZelvoTool::Client::Sound::AudioManager;

void RepairItemUIManager::Initialize(SpecialData::HouseItemName houseItemName)
{
    HouseItem* item = HouseData::Instance() ? HouseData::Instance()->GetHouseItem(houseItemName) : nullptr;
    if (!item) {
        engine::Log::Error("[RepairItemUIManager] no piece " + std::string(SpecialData::Name(houseItemName)));
        // Without a piece the panel cannot open and no confirm would come, so the job is cancelled
        // to bring the game back to Idle.
        if (auto* quests = QuestsManager::Instance()) quests->CancelQuest();
        return;
    }
    _houseItem = item;
    // Each opening replaces the action, so a second repair job confirms only its own piece.
    if (_confirmRepairButton) {
        _confirmRepairButton->RemoveAllListeners();
        _confirmRepairButton->AddListener([this] { ConfirmRepair(); });
    }
    if (auto* game = GameManager::Instance()) game->canClickButtons = false;
    if (panel) MessageViewKit::ShowPanel(*panel, true);
}

void RepairItemUIManager::ConfirmRepair()
{
    // One press: the first one closes the panel.
    HouseItem* item = _houseItem;
    if (!item) return;
    // Kept in a local because the name is still needed after Hide has cleared _houseItem.
    const SpecialData::HouseItemName name = item->houseItemName();
    auto* analytics = GameAnalyticsManager::Instance();
    if (name == SpecialData::HouseItemName::DownstairsDoor && analytics) analytics->Tutorial("05_Quest_Completed");
    {
        // The repair, the money and the done flag reach the store together.
        engine::Preferences::Batch batch;
        item->Repair();
        // Hide and the room reload come before EndOfQuest, which may start the next story event.
        // Done later, Hide would turn clicks back on over whatever that event had set.
        Hide();
        if (auto* environment = EnvironmentManager::Instance()) environment->LoadActiveRooms();
        if (auto* quests = QuestsManager::Instance()) quests->EndOfQuest(name);
    }
    // A Click event may be waiting for this confirm.
    if (auto* clicks = ClickManager::Instance()) clicks->ButtonClicked(SpecialData::ButtonName::ConfirmItemSprite);
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
    if (analytics) analytics->CompletedItems("Repair", SpecialData::Name(name));
}

// Closes the panel only. The job stays in progress until EndOfQuest or CancelQuest is called.
void RepairItemUIManager::Hide()
{
    _houseItem = nullptr;
    if (auto* game = GameManager::Instance()) game->canClickButtons = true;
    if (panel) MessageViewKit::ShowPanel(*panel, false);
}
