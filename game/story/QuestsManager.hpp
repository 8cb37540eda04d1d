#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/story/StoryEvents.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine
class QuestUiItem;

// The jobs of the current Quest event that are not done yet: their pieces carry a pointer
// and the quest panel lists them. A job the player can afford closes the panel and flies
// the camera to its piece; confirming the repair or the look there charges its money and
// marks it done in one step, and when no job is left the story goes on.
class QuestsManager : public ZelvoTool::Helper::Singleton<QuestsManager>, public IEventManager {
public:
    static constexpr float kFlightSpeed = 20;
    static constexpr float kFlightZoomSpeed = 30;

    // Set by the scene.
    engine::Animator* panel = nullptr; // "IsShow"
    engine::SceneObject* entriesParent = nullptr;
    // Makes a new panel entry under the parent.
    std::function<QuestUiItem&(engine::SceneObject& parent)> entryTemplate;
    engine::SceneObject* alertBadge = nullptr; // on the quests button while a job is affordable
    // A job was started (its camera flies), finished (charged and done) or left (nothing
    // charged, open again). The scenes wire the tutorial here.
    std::vector<std::function<void(const Quest&)>> onQuestStarted;
    std::vector<std::function<void(const Quest&)>> onQuestEnded;
    std::vector<std::function<void()>> onQuestCancelled;
    // The box the quests button opens once the story's last job is done.
    std::string endTitle = "وظایفمون تموم شد";
    std::string endText = "لطفا منتظر بروز رسانی های بعدی باشید.";
    std::string endButton = "بازگشت";

    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    // The event's jobs not done yet, in authored order; their pointers shown, the others hidden.
    void ManageActiveQuests();
    const std::vector<const Quest*>& ActiveQuests() const { return _activeQuests; }
    const Quest* ProcessingQuest() const { return _processingQuest; }

    // The quest panel, or the end box once the story is over.
    void ShowUI();
    void HideUI();
    bool IsShown() const;
    // Starts the job when its money is there, else offers the puzzle to earn it.
    void DoQuest(const Quest& quest);
    // Finishes the job in progress when it is the one for this piece: charges its money,
    // marks it done and, when it was the event's last, lets the story go on.
    void EndOfQuest(SpecialData::HouseItemName confirmedPiece);
    // The player left the job's panel: nothing was charged and the job is open again.
    void CancelQuest();
    // The entry at index; null when the panel never had that many.
    QuestUiItem* GetQuestUiItem(int index) const;
    // The badge shows exactly when some open job is affordable.
    void UpdateAlert();

    static bool IsDone(const Quest& quest);
    static bool IsAffordable(const Quest& quest);

    void Start() override;
    void OnEnable() override;

protected:
    void OnDestroyed() override;

private:
    void StartCameraMovementEvent(const Quest& quest);
    static bool IsTutorialRunning();

    const QuestEvent* _questEvent = nullptr;
    std::function<void()> _startNextEvent;
    std::vector<const Quest*> _activeQuests;
    const Quest* _processingQuest = nullptr;
    std::vector<QuestUiItem*> _questsUiItemList;
    int _moneyListener = 0;
};
