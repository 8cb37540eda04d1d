/*
 * Fills one entry of the quest panel from a Quest, sets its button's action and places it in the
 * stack by index.
 */
#include "game/story/QuestUiItem.hpp"

#include "game/story/StoryRecords.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

void QuestUiItem::Prepare(const Quest& quest, int index, std::function<void()> doQuest)
{
    if (_questImage) _questImage->spriteName = quest.sprite;
    if (_countOfRequiredStarsText) _countOfRequiredStarsText->text = std::to_string(quest.countOfRequiredMoney);
    if (_descriptionText) _descriptionText->text = quest.description;
    if (_doQuestButton) {
        // Entries are reused between showings; without this, a tap would also run the action of
        // the job shown here earlier.
        _doQuestButton->RemoveAllListeners();
        _doQuestButton->AddListener(std::move(doQuest));
    }
    if (auto* rect = Object().GetComponent<engine::UiRect>()) {
        // Taken at the first showing: an entry made under the hidden panel has not woken yet.
        if (_rectHeight == 0) _rectHeight = rect->sizeDelta.y;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->pivot = {0.5f, 1};
        const float i = static_cast<float>(index);
        // With a start of -10, height 100 and distance 20, entry 2 sits at -10 - 200 - 40 = -250.
        rect->anchoredPosition = {0, _itemsStartPosition - _rectHeight * i - _itemsDistance * i};
    }
    GetTransform().localScale = {1, 1, 1};
    Object().SetActive(true);
}
