#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <vector>

// The phone's back key (Escape on the desktop) closes what is on top: an open message box
// that offers a way back, the code field, the settings panel, else the panel the player
// opened last (the scenes list them: quests, look, spinner, free hints, daily and Nowruz
// calendars, the jar, the story so far, the rating prompt); with none open it leaves the
// puzzle while the player may act, as the back button on screen does.
class BackKey : public engine::Component {
public:
    struct Panel {
        std::string name; // for the monkey's report
        std::function<bool()> isOpen;
        std::function<void()> close; // what the panel's own close control does
    };
    std::vector<Panel> panels;

    void Update() override;
    // The listed panels open now, the one on top last.
    std::vector<std::string> OpenPanels() const;

private:
    // Indices into panels, in the order they opened; the last is on top.
    std::vector<std::size_t> _openOrder;
    void FollowPanels();
};
