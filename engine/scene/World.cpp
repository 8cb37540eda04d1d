/*
 * Owns the scene objects, runs each frame in Step and switches scenes. Step calls the components'
 * hooks and the scheduler's phases in a fixed order, then removes what was destroyed, then moves a
 * pending scene load on. Destroy only marks and queues; hooks for the end and the freeing of
 * memory come in FlushDestroyed, which also runs when a scene is unloaded.
 */
#include "engine/scene/World.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

World::World()
{
    _current = this;
    RoutineScheduler::SetCurrent(&_routines);
}

World::~World()
{
    // Objects go in reverse creation order so children see their parents alive.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) {
        for (auto& c : (*it)->_components) {
            if (c->_destroyed) continue;
            _routines.StopOwnedBy(c.get());
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            c->_destroyed = true;
        }
    }
    // Freed only after the loop above, so hooks can still reach other objects.
    _objects.clear();
    // A world made later may have taken this place, and then it must stay.
    if (_current == this) _current = nullptr;
    if (RoutineScheduler::Current() == &_routines) RoutineScheduler::SetCurrent(nullptr);
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent)
{
    _objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *_objects.back();
    if (parent) {
        object._parent = parent;
        parent->_children.push_back(&object);
        // The new object has no components yet, so the state is copied straight from the parent
        // without calling hooks.
        object._activeInHierarchy = parent->_activeInHierarchy;
    } else {
        _roots.push_back(&object);
    }
    return object;
}

void World::Register(Component& component)
{
    component._sequence = _nextSequence++;
    _components.push_back(&component);
}

void World::ActivateComponent(Component& c)
{
    if (!c._awoken) {
        // Set before the call, so an activation that happens inside Awake does not run it again.
        // Awake also runs for a disabled component; only OnEnable depends on that flag.
        c._awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off, and then OnEnable
        // must not follow.
        if (c._destroyed || !c._object->ActiveInHierarchy()) return;
    }
    if (c._enabled && !c._enableCalled) {
        c._enableCalled = true;
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c)
{
    if (c._enableCalled) {
        // Cleared first, so a hook that disables its own component does not get a second
        // OnDisable.
        c._enableCalled = false;
        c.OnDisable();
    }
}

void World::Destroy(SceneObject& object)
{
    if (object._destroyed) return;
    object._destroyed = true;
    _destroyQueue.push_back(&object);
}

void World::Destroy(Component& component)
{
    if (component._destroyed) return;
    // The mark takes effect at once, since IsActiveAndEnabled turns false and later passes skip
    // the component, while its memory stays until the queue is flushed.
    component._destroyed = true;
    _componentDestroyQueue.push_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object)
{
    // UnloadSceneObjects compares roots only, so keeping an object means keeping the whole tree it
    // belongs to.
    SceneObject* root = &object;
    while (root->_parent) root = root->_parent;
    if (std::find(_persistent.begin(), _persistent.end(), root) == _persistent.end()) _persistent.push_back(root);
}

SceneObject* World::FindObject(std::string_view name) const
{
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (SceneObject* root : _roots) {
        if (root->_destroyed || !root->ActiveInHierarchy()) continue;
        if (root->_name == head) {
            if (slash == std::string_view::npos) return root;
            if (SceneObject* found = root->Find(name.substr(slash + 1))) return found;
        }
    }
    // A path must begin at a root; only a single name is also searched for below the roots.
    if (slash != std::string_view::npos) return nullptr;
    for (SceneObject* root : _roots) {
        if (root->_destroyed || !root->ActiveInHierarchy()) continue;
        if (SceneObject* found = root->Find(name); found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
}

// The loop goes by index because a hook may add components and so move the vector's storage.
// Destroyed entries are set to null rather than erased, which keeps the positions of the others,
// and FlushDestroyed clears them out.
template <typename F>
void World::ForEachLive(F&& f)
{
    // Components added during the pass wait for the next one.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->IsActiveAndEnabled()) f(*c);
    }
}

void World::Step(Clock::Ticks realDelta, const std::function<void()>& draw)
{
    _clock.BeginFrame(realDelta);

    // Start gets its own pass ahead of the updates. A component that becomes active later in the
    // frame has not started, so the checks below hold back its updates until it has been through
    // this pass in a later frame.
    ForEachLive([](Component& c) {
        if (!c._started) {
            c._started = true;
            c.Start();
        }
    });
    // May run no times or several times in a frame; routines waiting for a fixed step go on after
    // the components of that step.
    while (_clock.TakeFixedStep()) {
        ForEachLive([](Component& c) {
            if (c._started) c.FixedUpdate();
        });
        _routines.AfterFixedStep();
    }
    ForEachLive([](Component& c) {
        if (c._started) c.Update();
    });
    // Routines run between Update and LateUpdate, so LateUpdate sees what they changed.
    _routines.AfterUpdate();
    ForEachLive([](Component& c) {
        if (c._started) c.LateUpdate();
    });
    if (draw) draw();
    _routines.AfterDraw();

    // Destroyed things go only after the passes and the drawing, so pointers used earlier in the
    // frame stay valid. The scene load comes last because it may replace most of the objects.
    FlushDestroyed();
    AdvanceSceneLoad();
}

void World::DestroyComponentNow(Component& c)
{
    // Routines stop first, so the destructors of their locals run before OnDisable and OnDestroy.
    _routines.StopOwnedBy(&c);
    if (c._enableCalled) {
        c._enableCalled = false;
        c.OnDisable();
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c._awoken) c.OnDestroy();
    std::replace(_components.begin(), _components.end(), &c, static_cast<Component*>(nullptr));
}

void World::DestroyNow(SceneObject& object)
{
    // Every component under the object is told before any object is freed, as when the world
    // ends: a component may still look at its children while it hears that it goes.
    TellDestroyed(object);
    Release(object);
}

void World::TellDestroyed(SceneObject& object)
{
    // A copy, because hooks may change the list of children. Children hear of the end before the
    // components of their parent.
    const auto children = object._children;
    for (SceneObject* child : children) {
        child->_destroyed = true;
        TellDestroyed(*child);
    }
    for (auto& c : object._components) {
        c->_destroyed = true;
        DestroyComponentNow(*c);
    }
}

void World::Release(SceneObject& object)
{
    // Each released child takes itself out of object._children, so the loop needs a copy.
    const auto children = object._children;
    for (SceneObject* child : children) Release(*child);
    if (object._parent) {
        object._parent->RemoveChild(&object);
    } else {
        std::erase(_roots, &object);
        std::erase(_persistent, &object);
    }
    // This frees the object and its components; the reference must not be used afterwards.
    std::erase_if(_objects, [&](const auto& o) { return o.get() == &object; });
}

void World::FlushDestroyed()
{
    // Hooks may destroy more things while the queues are worked off. Moving each queue into a
    // local list lets them add to the member safely, and the loop repeats until both are empty.
    while (!_componentDestroyQueue.empty() || !_destroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        // Queued components go before queued objects, since c->_object is still needed to free the
        // component.
        for (Component* c : components) {
            DestroyComponentNow(*c);
            auto& list = c->_object->_components;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (SceneObject* o : objects) {
            // Skip objects already removed with a destroyed parent.
            const bool alive = std::any_of(_objects.begin(), _objects.end(), [&](const auto& p) { return p.get() == o; });
            if (alive) DestroyNow(*o);
        }
    }
    std::erase(_components, nullptr);
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder)
{
    _scenes[buildIndex] = {std::move(name), std::move(builder)};
}

std::string World::ActiveSceneName() const
{
    const auto it = _scenes.find(_activeScene);
    return it == _scenes.end() ? std::string() : it->second.first;
}

void World::UnloadSceneObjects()
{
    const auto roots = _roots;
    for (SceneObject* root : roots)
        if (std::find(_persistent.begin(), _persistent.end(), root) == _persistent.end()) Destroy(*root);
    // Flushed here and not at the end of the frame, so the old scene is gone before the new one's
    // builder runs.
    FlushDestroyed();
}

void World::LoadScene(int buildIndex)
{
    const auto it = _scenes.find(buildIndex);
    if (it == _scenes.end()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        // An unknown index leaves the current scene as it is.
        return;
    }
    UnloadSceneObjects();
    _activeScene = buildIndex;
    it->second.second(*this);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int buildIndex)
{
    // A new request replaces one still pending, and the earlier SceneLoad is then not advanced any
    // more.
    _pendingLoad = std::make_shared<SceneLoad>();
    _pendingLoad->buildIndex = buildIndex;
    return _pendingLoad;
}

void World::AdvanceSceneLoad()
{
    if (!_pendingLoad) return;
    // A scene is built in one go when it activates. The frame the load was asked in ends
    // with the bar full; the next one builds the scene, with no frames spent waiting.
    auto load = _pendingLoad;
    if (load->progress < 0.9f) {
        load->progress = 0.9f;
        return;
    }
    // The load stays pending, asked again each frame, until activation is allowed.
    if (!load->allowSceneActivation) return;
    // Cleared before the scene is built, so a builder that asks for another load does not have its
    // request wiped.
    _pendingLoad.reset();
    LoadScene(load->buildIndex);
    load->progress = 1.0f;
    load->isDone = true;
}

void World::SendFocus(bool hasFocus)
{
    // Only active and enabled components hear of this, as with the two calls below.
    ForEachLive([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SendPause(bool paused)
{
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendQuit()
{
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

} // namespace engine
