#include "game/scenes/GameScenes.hpp"

#include "game/scenes/DemoScene.hpp"

#include "engine/scene/World.hpp"

namespace GameScenes {

void Install(engine::World& world, const Options& options)
{
    const auto* animations = options.animations;
    world.RegisterScene(0, "Demo", [animations](engine::World& w) { DemoScene::Build(w, animations); });
    world.LoadScene(0);
}

} // namespace GameScenes
