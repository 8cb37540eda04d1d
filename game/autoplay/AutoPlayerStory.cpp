#include "game/autoplay/AutoPlayer.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestUiItem.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/RepairItemUIManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"

// A job under way is finished first: the repair, or the free first look (pressed before its
// confirm, which does nothing until a look is chosen).
bool AutoPlayer::DecideJobPanels()
{
    if (const auto* repair = RepairItemUIManager::Instance(); repair && repair->IsOpen()) {
        TapButton(repair->_confirmRepairButton);
        return true;
    }
    const auto* looks = SelectItemSpriteUIManager::Instance();
    if (!looks || !looks->IsOpen()) return false;
    const engine::Button* confirm = looks->_confirmButton;
    if (confirm && confirm->Object().ActiveInHierarchy() && confirm->interactable)
        TapButton(confirm);
    else
        TapObject("LookButton1");
    return true;
}

// At rest in the house: the quest panel is opened when its badge says a job is affordable,
// and the first affordable job in it is started; with none left the panel is closed.
bool AutoPlayer::DecideQuests()
{
    QuestsManager* quests = QuestsManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!quests || !game || game->gameStatus != GameStatus::Idle) return false;
    if (quests->IsShown()) {
        const auto& open = quests->ActiveQuests();
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (!QuestsManager::IsAffordable(*open[i])) continue;
            // An entry still opening with the panel is waited for.
            const QuestUiItem* entry = quests->GetQuestUiItem(static_cast<int>(i));
            if (entry && entry->Object().ActiveInHierarchy()) TapButton(entry->GetDoQuestButton());
            return true;
        }
        TapObject("QuestsCloseButton");
        return true;
    }
    if (game->canClickButtons && quests->alertBadge && quests->alertBadge->ActiveInHierarchy()) {
        TapObject("QuestsButton");
        return true;
    }
    return false;
}

std::string AutoPlayer::Where() const
{
    std::string where = "level " + std::to_string(SaveLoadHandler::GetLevelNumber()) + ", narrative " +
                        std::to_string(EventsManager::NarrativeIndex()) + " event " + std::to_string(EventsManager::EventIndex());
    if (const auto* events = EventsManager::Instance()) where += " (" + std::string(EventsTypeName(events->eventType)) + ")";
    if (const auto* game = GameManager::Instance()) {
        static constexpr const char* kStatus[] = {"Idle", "Story", "GamePlay"};
        where += ", status " + std::string(kStatus[static_cast<int>(game->gameStatus)]);
        if (!game->canClickButtons) where += ", buttons blocked";
    }
    if (const auto* quests = QuestsManager::Instance(); quests && quests->ProcessingQuest())
        where += ", job " + quests->ProcessingQuest()->questName + " under way";
    where += ", tutorial step " + std::to_string(static_cast<int>(TutorialManager::CurrentTutorialName()));
    if (const auto* game = GameManager::Instance(); game && game->isInTutorial) where += " (holding the buttons)";
    return where;
}
