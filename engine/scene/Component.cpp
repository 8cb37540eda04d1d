/*
 * Passes a component's requests on to its object and, through that, to the world and its routine
 * scheduler, so _object must be set before they are used. The enabled flag is the component's own;
 * whether it counts also depends on the object being active and the component not being destroyed.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

Transform& Component::GetTransform() const
{
    return _object->GetTransform();
}
World& Component::GetWorld() const
{
    return _object->GetWorld();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // While the object is inactive only the flag changes; World::ActivateComponent reads it when
    // the object becomes active.
    if (!_object->ActiveInHierarchy() || _destroyed) return;
    if (enabled) {
        GetWorld().ActivateComponent(*this);
    } else {
        GetWorld().DeactivateComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!_object->ActiveInHierarchy() || _destroyed) {
        // An inactive object cannot run routines; the routine is dropped unstarted.
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    // A handle to another component's routine is ignored.
    if (handle && handle.State()->owner == this) GetWorld().Routines().Stop(handle.State());
}

void Component::StopAllRoutines()
{
    GetWorld().Routines().StopOwnedBy(this);
}

} // namespace engine
