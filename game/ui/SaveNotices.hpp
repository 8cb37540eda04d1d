#pragma once

#include "engine/scene/Component.hpp"

#include <string>

// Tells the player, once each time it happens, that progress cannot be saved (the game
// goes on from memory) or that a damaged save was put aside and a new one started. While
// saves are waiting it tries them again every few seconds, so freeing space is enough.
class SaveNotices : public engine::Component {
public:
    std::string cannotSaveText;
    std::string startedAfreshText;
    float retrySeconds = 5;

    void Update() override;

private:
    float _sinceRetry = 0;
};
