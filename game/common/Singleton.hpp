#pragma once

#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace ZelvoTool::Helper {

// Base of the game's managers: one live component per type, reached through Instance().
// A second one removes itself (only the component) and logs an error.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return _instance; }
    static bool IsInitialized() { return _instance != nullptr; }

    void Awake() final
    {
        if (_instance) {
            engine::Log::Error("[Singleton] trying to instantiate a second instance of singleton class.");
            GetWorld().Destroy(*this);
            return;
        }
        _instance = static_cast<T*>(this);
        OnAwake();
    }

    void OnDestroy() final
    {
        OnDestroyed();
        if (_instance == this) _instance = nullptr;
    }

protected:
    // Runs right after registration, for the first instance only.
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    static inline T* _instance = nullptr;
};

} // namespace ZelvoTool::Helper
