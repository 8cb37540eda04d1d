/*
 * Takes the jobs of one quest event from list to payment. ApplyEvent keeps the event and the
 * callback that resumes the story, and ManageActiveQuests works out from the save which jobs
 * remain. ShowUI lists them, DoQuest picks one and sends the camera off, and the job stays in
 * _processingQuest until EndOfQuest charges it or CancelQuest drops it. The list and
 * _processingQuest point into the event's own quests, so the event must stay alive and unchanged
 * while it is current.
 */
#include "game/story/QuestsManager.hpp"

#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/backend/BackupManager.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestUiItem.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"

using ZelvoTool::Currency::CurrencyManager;

using ZelvoTool::Client::Sound::AudioManager;

namespace {

constexpr int kTutorialFinished = 4;

void PlayClick()
{
    if (auto* audio = AudioManager::Instance()) audio->Play(SpecialData::ClipName::ClickButton);
}

void TutorialStep(const char* name)
{
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Tutorial(name);
}

// Null when there is no house or the house lacks the piece, so callers test the result first.
HouseItem* PieceOf(const Quest& quest)
{
    const HouseData* house = HouseData::Instance();
    return house ? house->GetHouseItem(quest.houseItemName) : nullptr;
}

// Without a currency store the balance counts as 0, so a job with a price above 0 is not
// affordable.
std::uint32_t Money()
{
    auto* store = CurrencyManager::Instance();
    return store ? store->CountCurrency(SpecialData::CurrencyName::Money) : 0;
}

} // namespace

bool QuestsManager::IsDone(const Quest& quest)
{
    return SaveLoadHandler::GetIsQuestDone(quest.questName);
}

// A negative price (refused by the content check) counts as affordable.
bool QuestsManager::IsAffordable(const Quest& quest)
{
    // A price of 0 passes without asking for the balance. The unsigned balance is widened to 64
    // bits so that a large one, say 3000000000, stays positive beside a signed price.
    return quest.countOfRequiredMoney <= 0 || static_cast<std::int64_t>(Money()) >= quest.countOfRequiredMoney;
}

// Any saved value other than 4 counts as running, a larger one too.
bool QuestsManager::IsTutorialRunning()
{
    return SaveLoadHandler::GetCurrentTutorialName() != kTutorialFinished;
}

void QuestsManager::Start()
{
    auto* store = CurrencyManager::Instance();
    if (auto* money = store ? store->GetCurrency(SpecialData::CurrencyName::Money) : nullptr)
        _moneyListener = money->changeValueEvents.AddListener([this](std::uint32_t) { UpdateAlert(); });
}

// Back from the puzzle with the money it paid.
void QuestsManager::OnEnable()
{
    UpdateAlert();
}

void QuestsManager::OnDestroyed()
{
    // The listener captures this, so it must be removed before the object goes. An id of 0 means
    // none was added.
    auto* store = CurrencyManager::Instance();
    if (auto* money = store && _moneyListener ? store->GetCurrency(SpecialData::CurrencyName::Money) : nullptr)
        money->changeValueEvents.RemoveListener(_moneyListener);
}

// baseEvent must really be a QuestEvent, since the cast does not check it. A job still in progress
// is dropped without a charge and without telling the cancel listeners.
void QuestsManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    _questEvent = &static_cast<const QuestEvent&>(baseEvent);
    _startNextEvent = std::move(startNextEvent);
    _processingQuest = nullptr;
    ManageActiveQuests();
    if (_activeQuests.empty()) {
        // An event with nothing left to do hands on at once. The member is emptied before the
        // call, because the call may lead back into ApplyEvent and store a new callback that must
        // not be wiped.
        auto next = std::move(_startNextEvent);
        _startNextEvent = nullptr;
        if (next) next();
        return;
    }
    UpdateAlert();
}

// Rebuilds the list from the saved done flags. With job A done, B open and C on a piece the house
// lacks, the list is just B. A pointer hidden when a job started comes back here if that job is
// still open.
void QuestsManager::ManageActiveQuests()
{
    _activeQuests.clear();
    if (!_questEvent) return;
    for (const Quest& quest : _questEvent->quests) {
        HouseItem* piece = PieceOf(quest);
        if (IsDone(quest)) {
            if (piece) piece->HidePointer();
            continue;
        }
        // A job on a piece the house lacks could never be done: it is passed over.
        if (!piece) {
            engine::Log::Error("Null");
            engine::Log::Error("[QuestsManager] quest " + quest.questName + " names the piece " +
                               std::string(SpecialData::Name(quest.houseItemName)) + ", which the house lacks; skipped");
            continue;
        }
        piece->ShowPointer();
        _activeQuests.push_back(&quest);
    }
}

void QuestsManager::UpdateAlert()
{
    if (!alertBadge) return;
    bool affordable = false;
    // While a job is in progress the badge stays off whatever the balance. Otherwise the first
    // affordable job settles it: with 200 in hand and prices 500, 150 and 300, the loop stops at
    // 150.
    if (!_processingQuest)
        for (const Quest* quest : _activeQuests)
            if ((affordable = IsAffordable(*quest))) break;
    alertBadge->SetActive(affordable);
}

// Without a panel this is false, and DoQuest then starts nothing.
bool QuestsManager::IsShown() const
{
    return panel && panel->GetBool("IsShow");
}

void QuestsManager::ShowUI()
{
    GameManager* game = GameManager::Instance();
    EventsManager* events = EventsManager::Instance();
    if (!game) return;
    // Tested before the idle check, so the end box opens whatever the game status is.
    if (events && events->IsNarrativeEventsEnded()) {
        game->canClickButtons = false;
        if (auto* box = MessageBoxManager::Instance())
            box->ShowMessageBox(endTitle, endText, false, endButton, [box] { box->HideMessageBox(); });
        return;
    }
    // Jobs start only while the player has the house, never during a story event or a job.
    if (game->gameStatus != GameStatus::Idle || _processingQuest) return;
    game->canClickButtons = false;
    if (alertBadge) alertBadge->SetActive(false);
    ManageActiveQuests();
    for (std::size_t i = 0; i < _activeQuests.size(); ++i) {
        // Entries are kept and reused; a new one is made only when the jobs outnumber them. If
        // none can be made, the remaining jobs go unlisted.
        if (i == _questsUiItemList.size()) {
            if (!entryTemplate || !entriesParent) break;
            _questsUiItemList.push_back(&entryTemplate(*entriesParent));
        }
        const Quest* quest = _activeQuests[i];
        // The action holds the job itself, not its index, so a later rebuild of _activeQuests
        // cannot make this button start another job.
        _questsUiItemList[i]->Prepare(*quest, static_cast<int>(i), [this, quest] {
            if (IsTutorialRunning()) TutorialStep("04_Quest_Clicked(Started)");
            DoQuest(*quest);
        });
    }
    // If three jobs were listed before and one is left, entries 1 and 2 are switched off here.
    for (std::size_t i = _activeQuests.size(); i < _questsUiItemList.size(); ++i) _questsUiItemList[i]->Object().SetActive(false);
    if (IsTutorialRunning()) TutorialStep("03_Quest_Panel_Opened");
    if (panel) MessageViewKit::ShowPanel(*panel, true);
    PlayClick();
}

void QuestsManager::HideUI()
{
    if (auto* game = GameManager::Instance()) game->canClickButtons = true;
    for (QuestUiItem* entry : _questsUiItemList) entry->Object().SetActive(false);
    if (panel) MessageViewKit::ShowPanel(*panel, false);
    PlayClick();
}

void QuestsManager::DoQuest(const Quest& quest)
{
    // One start per job: a second tap while the panel closes finds the job under way.
    if (_processingQuest || !IsShown()) return;
    // The price is only compared here. EndOfQuest takes the money once the piece is confirmed.
    if (IsAffordable(quest)) {
        HideUI();
        // Set before the camera starts, because EndOfQuest and CancelQuest do nothing without a
        // job in progress.
        _processingQuest = &quest;
        StartCameraMovementEvent(quest);
        for (const auto& listener : onQuestStarted)
            if (listener) listener(quest);
        return;
    }
    if (auto* box = MessageBoxManager::Instance())
        box->ShowMessageBox("مقدار پول کافی نیست", "برای بدست آوردن پول بیشتر بازی را شروع کنید", true, "شروع", [this, box] {
            HideUI();
            if (auto* game = GameManager::Instance()) game->LoadGamePlayButton();
            box->HideMessageBox();
        });
}

void QuestsManager::StartCameraMovementEvent(const Quest& quest)
{
    // The piece is in full view while it is worked on.
    if (HouseItem* piece = PieceOf(quest)) piece->HidePointer();
    GameManager* game = GameManager::Instance();
    // ShowUI lists jobs only in Idle, so this status keeps the panel shut until EndOfQuest or
    // CancelQuest restores it.
    if (game) game->gameStatus = GameStatus::Story;
    if (auto* events = EventsManager::Instance()) events->eventType = EventsType::Camera;
    // No character walks into the room while the job is on.
    if (auto* environment = EnvironmentManager::Instance(); environment && HouseData::Instance())
        environment->RemoveActiveRoom(HouseData::Instance()->GetRoomsNameByHouseItemName(quest.houseItemName));
    CameraEvent flight;
    flight.mustWaitToComplete = true;
    flight.isHaveMovement = true;
    flight.targetPosition = quest.cameraPosition;
    flight.movementSpeed = kFlightSpeed;
    flight.isHaveZoom = true;
    flight.targetZoom = quest.cameraZoom;
    flight.zoomSpeed = kFlightZoomSpeed;
    flight.isShowSelectPanel = true;
    flight.houseItemName = quest.houseItemName;
    flight.houseItemType = quest.houseItemType;
    // The callback is empty because the end of the flight does not move the story on; EndOfQuest
    // does that after the last job.
    if (auto* camera = CameraManager::Instance()) camera->ApplyEvent(flight, [] {});
    if (game) game->UIHeaderController(quest.houseItemType == HouseItemType::Replace ? "HideExceptCoin" : "HideAll");
}

void QuestsManager::EndOfQuest(SpecialData::HouseItemName confirmedPiece)
{
    // A confirm for another piece, or with no job in progress, changes nothing.
    if (_activeQuests.empty() || !_processingQuest || _processingQuest->houseItemName != confirmedPiece) return;
    GameManager* game = GameManager::Instance();
    if (game) game->gameStatus = GameStatus::Idle;
    if (auto* events = EventsManager::Instance()) events->eventType = EventsType::None;
    // Refers to the event's own quest, so it stays valid after _processingQuest is cleared and the
    // list is rebuilt below.
    const Quest& quest = *_processingQuest;
    {
        // Charged and done together, or neither, whenever the game is killed.
        engine::Preferences::Batch batch;
        if (game && quest.countOfRequiredMoney > 0)
            game->DecreaseCurrency(SpecialData::CurrencyName::Money, quest.countOfRequiredMoney);
        SaveLoadHandler::SetIsQuestDone(quest.questName, true);
        _processingQuest = nullptr;
    }
    for (const auto& listener : onQuestEnded)
        if (listener) listener(quest);
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance()) server->SetEvent("QuestDone_" + quest.questName);
    if (auto* backup = ZelvoTool::Server::BackupManager::Instance()) backup->RequestBackup();
    // Must follow SetIsQuestDone, or the finished job would be listed again.
    ManageActiveQuests();
    UpdateAlert();
    if (!_activeQuests.empty()) {
        if (game) game->UIHeaderController("ShowAll");
        return;
    }
    // As in ApplyEvent, the callback leaves the member before it runs, since it may bring in the
    // next quest event.
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    if (next) next();
}

// _startNextEvent is kept, so the story can still go on once the open jobs are done. The rooms are
// loaded again because starting the job took one out.
void QuestsManager::CancelQuest()
{
    if (!_processingQuest) return;
    _processingQuest = nullptr;
    if (auto* game = GameManager::Instance()) game->gameStatus = GameStatus::Idle;
    if (auto* events = EventsManager::Instance()) events->eventType = EventsType::None;
    if (auto* environment = EnvironmentManager::Instance()) environment->LoadActiveRooms();
    ManageActiveQuests();
    UpdateAlert();
    for (const auto& listener : onQuestCancelled)
        if (listener) listener();
}

QuestUiItem* QuestsManager::GetQuestUiItem(int index) const
{
    // Entries beyond the current jobs still count, so the result can be one that is switched off.
    if (index < 0 || index >= static_cast<int>(_questsUiItemList.size())) return nullptr;
    return _questsUiItemList[static_cast<std::size_t>(index)];
}
