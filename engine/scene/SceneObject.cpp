/*
 * Keeps the tree of scene objects and the active state that flows down it. An object owns its
 * components, while parent, child and root links are plain pointers to objects that the World
 * owns. _activeInHierarchy stores the combined state of the object and its parents; SetActive and
 * SetParent renew it through RefreshActive, which then has the World call the components' hooks.
 */
#include "engine/scene/SceneObject.hpp"

#include "engine/scene/World.hpp"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    // Set before Register and ActivateComponent, because Awake and OnEnable may run inside this
    // call and use the object.
    c._object = this;
    _components.push_back(std::move(component));
    _world.Register(c);
    if (_activeInHierarchy) _world.ActivateComponent(c);
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent.
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void SceneObject::RefreshActive(bool parentActive)
{
    // The whole subtree takes its new state first, so a component woken by the change
    // already sees its children active (or inactive); then the components hear of it.
    std::vector<SceneObject*> changed;
    CollectActiveChanges(parentActive, changed);
    for (SceneObject* object : changed) {
        const bool now = object->_activeInHierarchy;
        // Hooks may attach components to this object, so the loop goes by index and reads the size
        // anew each time. A component met twice is harmless, as ActivateComponent checks its
        // flags.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& c = *object->_components[i];
            if (c.IsDestroyed()) continue;
            // A component an earlier one switched back meanwhile gets no stale message.
            if (object->_activeInHierarchy != now) break;
            if (now) {
                _world.ActivateComponent(c);
            } else {
                _world.DeactivateComponent(c);
                // Disabling a component leaves its routines running; an inactive object ends them.
                _world.Routines().StopOwnedBy(&c);
            }
        }
    }
}

void SceneObject::CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed)
{
    const bool now = parentActive && _activeSelf;
    // The walk stops where nothing changes. If a child is switched off itself, turning its parent
    // on leaves the child's state false, and its whole subtree is passed over.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (SceneObject* child : _children) child->CollectActiveChanges(now, changed);
}

void SceneObject::SetParent(SceneObject* parent)
{
    if (parent == _parent || parent == this) return;
    if (_parent) {
        _parent->RemoveChild(this);
    } else {
        std::erase(_world._roots, this);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        _world._roots.push_back(this);
    }
    // The local position, rotation and scale stay as they are, so the object may move in the world
    // under its new parent.
    RefreshActive(parent ? parent->_activeInHierarchy : true);
}

void SceneObject::RemoveChild(SceneObject* child)
{
    std::erase(_children, child);
}

// For "a/b/c" the head is "a" and the rest, "b/c", is looked up under each child of that name
// until one has it. A name without a slash is tried on the direct children first and then deeper,
// one child's subtree after another.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* child : _children) {
        if (child->_destroyed) continue;
        if (child->_name == head) {
            if (slash == std::string_view::npos) return child;
            if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    if (slash == std::string_view::npos)
        for (SceneObject* child : _children)
            if (SceneObject* found = child->Find(path)) return found;
    return nullptr;
}

void SceneObject::SetAsLastSibling()
{
    auto& list = _parent ? _parent->_children : _world._roots;
    std::erase(list, this);
    list.push_back(this);
}

int SceneObject::SiblingIndex() const
{
    const auto& list = _parent ? _parent->_children : _world.Roots();
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace engine
