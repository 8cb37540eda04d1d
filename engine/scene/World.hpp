#pragma once

#include "engine/core/Clock.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/scene/SceneObject.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Progress of an asynchronous scene load.
struct SceneLoad {
    int buildIndex = -1;
    float progress = 0; // 0..0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Everything that lives in the running game: scene objects, their components,
// the clock and the routines. One frame is one call to Step.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return _current; }

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Removes the object (and its children) at the end of the frame.
    void Destroy(SceneObject& object);
    // Removes only the component, at the end of the frame.
    void Destroy(Component& component);
    // The object survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    const std::vector<SceneObject*>& Roots() const { return _roots; }
    // First active object with this name (depth first over the roots); "a/b" paths work too.
    SceneObject* FindObject(std::string_view name) const;

    template <typename T>
    T* FindComponent(bool includeInactive = false) const
    {
        for (SceneObject* root : _roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (SceneObject* root : _roots) root->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Scenes by build index.
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    void LoadScene(int buildIndex);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    int ActiveSceneIndex() const { return _activeScene; }
    std::string ActiveSceneName() const;

    // One frame: input is sampled by the caller before. draw may be empty (no renderer).
    void Step(Clock::Ticks realDelta, const std::function<void()>& draw = {});

    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    void SendQuit();

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void TellDestroyed(SceneObject& object);
    void Release(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void AdvanceSceneLoad();
    void UnloadSceneObjects();
    template <typename F>
    void ForEachLive(F&& f);

    Clock _clock;
    RoutineScheduler _routines{_clock};
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _persistent;
    std::vector<Component*> _components;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::uint64_t _nextSequence = 1;
    std::map<int, std::pair<std::string, SceneBuilder>> _scenes;
    int _activeScene = -1;
    std::shared_ptr<SceneLoad> _pendingLoad;
    static inline World* _current = nullptr;
};

} // namespace engine
