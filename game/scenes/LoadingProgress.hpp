#pragma once

#include "engine/scene/Component.hpp"

#include <memory>

namespace engine {
class Image;
struct SceneLoad;
} // namespace engine

// Loads a scene in the background and shows how far it has come on a bar.
class LoadingProgress : public engine::Component {
public:
    int sceneIndex = 1;
    engine::Image* bar = nullptr;  // its fill follows the load

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::SceneLoad> _load;
};
