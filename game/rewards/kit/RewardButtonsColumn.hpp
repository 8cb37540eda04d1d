#pragma once

#include "engine/scene/Component.hpp"

namespace engine {
class SceneObject;
} // namespace engine

// The story half's reward buttons (spinner, free hints, new year) stand in one column that is
// hidden while a story event or a job holds the screen, as the header is, and while the
// first-run tutorial holds the buttons: a dialogue, a walk, a camera move or the tutorial's
// hand is never covered by a reward panel. Lives on the column's parent, so
// it keeps watching while the column is hidden.
class RewardButtonsColumn : public engine::Component {
public:
    engine::SceneObject* column = nullptr;

    void Update() override;
};
