#pragma once

#include "engine/scene/Routine.hpp"

#include <cstdint>

namespace engine {

class SceneObject;
class World;
class Transform;

// Behaviour attached to a scene object. Hooks run in this order over its life:
// Awake -> OnEnable -> Start (before its first Update) -> Update / LateUpdate /
// FixedUpdate each frame -> OnDisable -> OnDestroy.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    // Disabling stops updates but not the component's routines.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }
    // Its Start has run.
    bool HasStarted() const { return _started; }

    // Runs the routine at once up to its first wait; it lives until it ends,
    // the owner's object becomes inactive or is destroyed, or it is stopped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Called once, when the component first exists in an active object.
    virtual void Awake() {}
    // Called each time it becomes active and enabled.
    virtual void OnEnable() {}
    // Called once, before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    // Called after every component's Update this frame.
    virtual void LateUpdate() {}
    // Called once per fixed step (default 0.02 s of game time).
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    // Called when the component or its object is destroyed (end of frame).
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not
    bool _destroyed = false;
    std::uint64_t _sequence = 0;
};

} // namespace engine
