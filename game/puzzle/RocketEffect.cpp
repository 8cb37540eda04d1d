/*
 * Restarts the flight on each enable and ends it from the animator's event.
 */
#include "game/puzzle/RocketEffect.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"

void RocketEffect::Awake()
{
    if (animator) animator->OnStateEvent("End", [this] { End(); });
}

void RocketEffect::OnEnable()
{
    if (!animator) return;
    animator->Rebind();
    animator->Play("Fly");
}

void RocketEffect::End()
{
    // Switched off before the calls, so one that switches the rocket on again isn't undone.
    Object().SetActive(false);
    for (const auto& call : showRandomCharacter)
        if (call) call();
}
