/*
 * Holds a scene node's state and the typed lookups over its components. AddComponent builds a
 * component and hands it to Attach, which takes ownership and makes it known to the World; the
 * lookups then walk the component list and the child tree with dynamic_cast, skipping destroyed
 * components. Components belong to the node, while parent and children are plain pointers that own
 * nothing.
 */
#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// A node of the scene tree: name, tag, active flag, transform and components.
// Create through World::CreateObject; destroy through World::Destroy (end of frame).
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    // Components, children and the parent hold this object's address, so it can be neither copied
    // nor moved.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    World& GetWorld() const { return _world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active only if it and every parent are active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    SceneObject* Parent() const { return _parent; }
    // Keeps the local transform values, as a freshly parented object would.
    void SetParent(SceneObject* parent);
    const std::vector<SceneObject*>& Children() const { return _children; }
    // First descendant (depth first) with this name; also matches "a/b" paths.
    SceneObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    // Moves it after its siblings: screen-space drawers draw it over them.
    void SetAsLastSibling();

    // The reference stays good as the list grows, since the component lives on the heap. On an
    // active object the component is handed to the World for activation before this returns.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // First match in the order added; T may be a base class, and disabled components count too.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Looks at this object before its descendants.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (includeInactive || _activeInHierarchy)
            if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Appends to out without clearing it, this object's matches first.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        // Nothing below an inactive object is active, so the whole branch can be skipped.
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* child : _children) child->GetComponentsInChildren(out, includeInactive);
    }

    // Unfiltered: it can still hold components marked destroyed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed);
    void RemoveChild(SceneObject* child);

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform;
    bool _activeSelf = true;
    // Cached result of _activeSelf and the parent's state; CollectActiveChanges keeps it up to
    // date.
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
