#pragma once

#include "engine/scene/Component.hpp"

#include <functional>

namespace engine {
class Button;
class Image;
class TextBox;
} // namespace engine
struct Quest;

// One job in the quest panel: its picture, price, text and the button that starts it.
// Entries stack down from _itemsStartPosition, one entry height plus _itemsDistance apart.
class QuestUiItem : public engine::Component {
public:
    engine::Image* _questImage = nullptr;
    engine::TextBox* _countOfRequiredStarsText = nullptr;
    engine::TextBox* _descriptionText = nullptr;
    engine::Button* _doQuestButton = nullptr;
    float _itemsStartPosition = 0;
    float _itemsDistance = 0;

    engine::Button* GetDoQuestButton() const { return _doQuestButton; }
    // Shows quest as entry index; the button's only action becomes doQuest.
    void Prepare(const Quest& quest, int index, std::function<void()> doQuest);

private:
    float _rectHeight = 0;
};
