/*
 * Keeps one Utility as the shared instance: a lookup or the first Awake fills the slot, and only
 * the stored object's own destruction empties it.
 */
#include "game/services/Utility.hpp"

#include "engine/scene/World.hpp"

Utility* Utility::Instance()
{
    if (!_instance)
        if (auto* world = engine::World::Current()) _instance = world->FindComponent<Utility>(true);
    return _instance;
}

void Utility::Awake()
{
    if (!_instance) _instance = this;
}

void Utility::OnDestroy()
{
    if (_instance == this) _instance = nullptr;
}

engine::Routine Utility::RunWithDelay(float delay, std::function<void()> action)
{
    co_await engine::WaitSeconds(delay);
    if (action) action();
}
