#pragma once

#include "game/common/Singleton.hpp"
#include "game/common/SpecialData.hpp"
#include "game/story/StoryEvents.hpp"

#include <set>

// Holds a Click event until the piece or button it names is clicked, then lets the story
// go on. An event that names nothing the scene can click continues at once, so no Click
// event can hang the story.
class ClickManager : public ZelvoTool::Helper::Singleton<ClickManager>, public IEventManager {
public:
    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;

    // Scene controls that can end a Click event report their clicks here.
    void RegisterButton(SpecialData::ButtonName buttonName) { _buttons.insert(buttonName); }
    void ButtonClicked(SpecialData::ButtonName buttonName);
    void ItemClicked(SpecialData::HouseItemName itemName);
    bool IsWaiting() const { return static_cast<bool>(_startNextEvent); }

    // World taps on the named piece while the event waits.
    void Update() override;

private:
    void Finish();

    ClickEvent _clickEvent;
    std::function<void()> _startNextEvent;
    std::set<SpecialData::ButtonName> _buttons;
};
