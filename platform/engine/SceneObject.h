#pragma once
// Scene objects, their transforms and components, and the weak handles that
// callbacks keep to them.
//
// Lifetimes: the engine owns every scene object through its scene (or its
// parent); an object owns its children and components. Nothing else should
// keep them alive for long: callbacks, tweens and replies hold a Handle, which
// reads as empty once the object is destroyed, even when some shared pointer
// still holds the memory. Memory of destroyed objects is released at the end
// of the frame, never inside a hook, so `this` stays valid while a hook that
// destroyed its own object returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"
#include "platform/engine/Math.h"

namespace Platform {

inline constexpr const char* TessilNamespace = "Platform";

class Engine;
class SceneObject;
class Component;

// What scene objects and components share: a serial number unique in the
// process (also their creation order) and liveness.
class EngineObject : public Tessil::Object {
    TESSIL_CLASS(EngineObject, Tessil::Object)
    EngineObject();
    EngineObject(const EngineObject&);
    EngineObject& operator=(const EngineObject&) = delete;

    uint64_t Serial() const noexcept { return _serial; }
    // False once destroyed (from the moment destruction runs its hooks).
    bool IsAlive() const noexcept { return _alive; }
    // Destroyed, or queued for destruction: what timed things check before
    // they touch it.
    bool IsGoingAway() const noexcept { return _goingAway || !_alive; }

protected:
    void MarkDead() noexcept { _alive = false; }

private:
    friend class Engine;
    // A copy made ahead takes its place in the creation order when it is
    // placed, as if it were made then.
    void Renumber() noexcept;
    uint64_t _serial;
    bool _alive = true;
    bool _goingAway = false;
};

// A weak reference that is checked on every use: empty when never set, when
// the object's memory is gone, or when the object has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Handle(const std::shared_ptr<T>& p) : _ptr(p), _serial(p ? p->Serial() : 0) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _ptr(other.Weak()), _serial(other.SerialNumber()) {}  // NOLINT

    // The object while it is alive, else null.
    std::shared_ptr<T> Lock() const {
        std::shared_ptr<T> p = _ptr.lock();
        if (!p || !p->IsAlive() || p->Serial() != _serial) return nullptr;
        return p;
    }
    bool IsAlive() const { return Lock() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    void Reset() {
        _ptr.reset();
        _serial = 0;
    }
    // Whether both name the same object (alive or not).
    bool SameAs(const Handle& o) const { return _serial == o._serial && !_ptr.owner_before(o._ptr) && !o._ptr.owner_before(_ptr); }

    const std::weak_ptr<T>& Weak() const { return _ptr; }
    uint64_t SerialNumber() const { return _serial; }

private:
    std::weak_ptr<T> _ptr;
    uint64_t _serial = 0;
};

// Which per-frame hooks a component class overrides, worked out at compile
// time so the frame loop visits only components that do something.
enum ComponentHooks : uint32_t {
    HookUpdate = 1u << 0,
    HookLateUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookAllFrames = HookUpdate | HookLateUpdate | HookFixedUpdate,
};

// Old-to-new mapping of one instantiation, for components that refer to other
// objects of the copied tree. Kept as a list sorted on first look-up: a copy
// of a large tree maps thousands of objects, and a list is made, searched and
// let go without an allocation for each.
class CopyMap {
public:
    void Add(const EngineObject* from, std::shared_ptr<EngineObject> to) {
        EngineObject* raw = to.get();
        _pairs.push_back(Pair{from, raw, std::move(to)});
        _sorted = false;
    }
    // The copy of `original` when it was part of the copied tree, else `original` itself.
    template <class T>
    Handle<T> Map(const Handle<T>& original) const {
        auto p = original.Lock();
        if (!p) return original;
        const Pair* found = Lookup(p.get());
        if (!found) return original;
        return Handle<T>(Cast<T>(*found));
    }
    template <class T>
    std::shared_ptr<T> Map(const std::shared_ptr<T>& original) const {
        if (!original) return original;
        const Pair* found = Lookup(original.get());
        if (!found) return original;
        return Cast<T>(*found);
    }

private:
    friend class Engine;
    struct Pair {
        const EngineObject* From;
        EngineObject* To;
        // Held only for a copy added from outside the engine; the engine's
        // copies are held by the copied tree while the map is in use.
        std::shared_ptr<EngineObject> Held;
        // What the engine's copy is, known when it is made: a reference
        // mapped takes its pointer without a look at the copy's type.
        SceneObject* Object = nullptr;
        Component* Part = nullptr;
    };
    // The engine's own entries: the copy is part of the tree being made.
    void AddCopy(const EngineObject* from, SceneObject* to);
    void AddCopy(const EngineObject* from, Component* to);
    template <class T>
    static std::shared_ptr<T> Cast(const Pair& pair);
    void Reserve(size_t n) { _pairs.reserve(n); }
    // Sorts by original (the last entry of an original stands), then searches.
    void Sort() const;
    const Pair* Lookup(const EngineObject* from) const;
    static std::shared_ptr<EngineObject> SharedOf(const Pair& pair);
    static std::shared_ptr<Component> SharedPart(const Pair& pair);
    static std::shared_ptr<SceneObject> SharedObject(const Pair& pair);
    mutable std::vector<Pair> _pairs;
    mutable bool _sorted = true;
};

// Components start on a cache line of their own: the frame loop reads the
// flags below and then the component's own fields, and a small component
// with its flags fits one line.
class alignas(64) Component : public EngineObject {
    TESSIL_CLASS(Component, EngineObject)
    Component() = default;
    // A copy belongs to no object yet and has run no hook; it keeps the
    // enabled state, update order and messages of the original.
    Component(const Component& other);

    // The owning object; null only after destruction has detached it.
    SceneObject* Owner() const noexcept { return _owner; }
    std::shared_ptr<SceneObject> OwnerShared() const;
    Engine& GetEngine() const;

    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const noexcept { return _enabledCalled; }

    // Position in the per-frame lists: lower first, equal orders by creation.
    int32_t UpdateOrder() const noexcept { return _updateOrder; }
    void SetUpdateOrder(int32_t order);

    Tessil::String GetName() const override;
    void SetName(const Tessil::String& name) override;

    // A shared pointer to this component (valid from the creation hook on).
    template <class T = Component>
    std::shared_ptr<T> Self() const {
        return std::dynamic_pointer_cast<T>(_cold->Self.lock());
    }

    // Named messages (SceneObject::SendMessage) this component answers.
    void OnMessage(std::string name, std::function<void(const Tessil::Value&)> handler);

    // Convenience forwards to the owner.
    template <class T>
    std::shared_ptr<T> GetComponent() const;

    // Every engine hook, in lifecycle order. Defaults do nothing.
    // Right after the component is made and attached, before Awake, even on
    // an inactive object (and on each copy made by instantiation).
    virtual void OnCreated(const std::shared_ptr<Component>& /*self*/) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Once, when the component is destroyed, whether or not it ever woke
    // (after OnDestroy when it did): the counterpart of OnCreated, for what
    // was set up there.
    virtual void OnRemoved() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // After instantiation copied this component: re-point references to
    // objects of the copied tree at their copies.
    virtual void OnCopied(const CopyMap& /*map*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class CopyMap;
    using Copier = std::shared_ptr<Component> (*)(const Component&);

    using Messages = std::vector<std::pair<std::string, std::function<void(const Tessil::Value&)>>>;

    // What the frame loop never reads, kept apart so that the component's
    // own fields follow its flags closely.
    struct Cold {
        std::weak_ptr<Component> Self;
        Copier CopyFn = nullptr;
        std::unique_ptr<Messages> Handlers;  // rare: most components answer none
    };

    // The flags the frame loop reads come first, next to the object's header,
    // so that checking a component touches as little memory as possible.
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroyQueued = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _dying = false;       // destruction hooks are running or have run
    bool _registered = false;  // known to the engine's per-frame lists
    uint8_t _hooks = HookAllFrames;
    int32_t _updateOrder = 0;
    SceneObject* _owner = nullptr;
    std::unique_ptr<Cold> _cold = std::make_unique<Cold>();
};

static_assert(sizeof(Component) <= 64, "a component's header and flags fill at most one cache line");

template <class T>
constexpr uint32_t HooksOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
    return m;
}

class SceneObject final : public EngineObject, public std::enable_shared_from_this<SceneObject> {
    TESSIL_CLASS(SceneObject, EngineObject)
    // Made by the engine (Engine::CreateObject, instantiation, templates).
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const noexcept { return *_engine; }
    Tessil::String GetName() const override { return Tessil::String(_name); }
    void SetName(const Tessil::String& name) override;
    const std::string& NameText() const noexcept { return _name; }
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int32_t Layer() const noexcept { return _layer; }
    void SetLayer(int32_t layer) noexcept { _layer = layer; }

    // ---- activity and lifetime
    bool ActiveSelf() const noexcept { return _activeSelf; }
    // Active itself, all parents active, part of a scene (not a template) and alive.
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);
    // Destruction has been asked for (at the end of the frame or later).
    bool IsDestroyQueued() const noexcept { return _destroyQueued; }
    // Part of a scene, as opposed to a template or a copy not yet placed.
    bool InScene() const noexcept { return _inScene; }
    // The name of the scene this object's root belongs to.
    std::string SceneName() const;

    // ---- hierarchy
    SceneObject* Parent() const noexcept { return _parent; }
    std::shared_ptr<SceneObject> ParentShared() const { return _parent ? _parent->shared_from_this() : nullptr; }
    SceneObject& Root();
    // With `worldPositionStays` the world placement is kept and the local one
    // recomputed; otherwise the local placement is kept (for a rectangle, its
    // anchored position in the new parent's rectangle). Null makes it a root
    // of the active scene (or a free root when it is a template's).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int32_t ChildCount() const noexcept { return static_cast<int32_t>(_children.size()); }
    // Null when out of range.
    std::shared_ptr<SceneObject> GetChild(int32_t index) const;
    const std::vector<std::shared_ptr<SceneObject>>& Children() const noexcept { return _children; }
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // The first direct child of that name, active or not; null when none.
    std::shared_ptr<SceneObject> FindChild(std::string_view name) const;
    // A descendant by a path of child names separated by "/"; null when any step is missing.
    std::shared_ptr<SceneObject> Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // ---- transform
    Vector3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vector3 p) noexcept { _localPosition = p; }
    Quaternion LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(Quaternion q) noexcept { _localRotation = q; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(Vector3 s) noexcept { _localScale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the product of the local scales (exact without skew).
    Vector3 LossyScale() const;
    // Turns about `axis` (local space) by `degrees`.
    void Rotate(Vector3 axis, float degrees) { _localRotation = _localRotation * Quaternion::AngleAxis(degrees, axis); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    // ---- components
    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args);
    template <class T>
    std::shared_ptr<T> GetComponent() const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponents() const;
    template <class T>
    std::shared_ptr<T> GetOrAddComponent();
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    std::shared_ptr<T> GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& Components() const noexcept { return _components; }

    // Calls the handlers of that name on every live component of this object
    // (when it is active). Returns whether any handler ran.
    bool SendMessage(std::string_view name, const Tessil::Value& argument = Tessil::Value());

private:
    friend class Engine;
    friend class Component;
    friend class SceneManager;

    void AttachComponent(const std::shared_ptr<Component>& c, Component::Copier copier, uint32_t hooks);
    // A rectangle moved under a new parent: placed as SetParent says, and
    // everything under it follows its new rectangle.
    static void PlaceRects(SceneObject& moved, bool worldPositionStays);
    template <class T>
    static std::shared_ptr<Component> CopyAs(const Component& c);
    void Walk(const std::function<bool(const SceneObject&)>& visit, bool includeInactive) const;
    Quaternion ParentRotation() const { return _parent ? _parent->Rotation() : Quaternion::Identity(); }

    Engine* _engine;
    std::string _name;
    std::string _tag = "Untagged";
    int32_t _layer = 0;
    SceneObject* _parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    int32_t _sceneId = 0;  // of a root in a scene; 0 = the objects kept across loads
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _inScene = false;
    bool _destroyQueued = false;
    bool _dying = false;
};

// ---- templates

template <class T>
std::shared_ptr<Component> SceneObject::CopyAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_shared<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
std::shared_ptr<T> SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    AttachComponent(c, &SceneObject::CopyAs<T>, HooksOf<T>());
    return c;
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> SceneObject::GetComponents() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto t = std::dynamic_pointer_cast<T>(c)) out.push_back(std::move(t));
    return out;
}

template <class T>
std::shared_ptr<T> SceneObject::GetOrAddComponent() {
    if (auto c = GetComponent<T>()) return c;
    return AddComponent<T>();
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::shared_ptr<T> found;
    Walk(
        [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return !found;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<std::shared_ptr<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<std::shared_ptr<T>> out;
    Walk(
        [&](const SceneObject& o) {
            for (auto& c : o.GetComponents<T>()) out.push_back(std::move(c));
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
std::shared_ptr<T> SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (auto c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::shared_ptr<T> Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}

template <class T>
std::shared_ptr<T> CopyMap::Cast(const Pair& pair) {
    // The copy's own pointer when its kind is the one asked for; a cast only
    // for a kind between (a component's class).
    if (pair.Part) {
        if constexpr (std::is_same_v<T, Component>) return SharedPart(pair);
        if constexpr (std::is_same_v<T, EngineObject>) return SharedPart(pair);
        if constexpr (std::is_base_of_v<Component, T>) return std::dynamic_pointer_cast<T>(SharedPart(pair));
    } else if (pair.Object) {
        if constexpr (std::is_same_v<T, SceneObject>) return SharedObject(pair);
        if constexpr (std::is_same_v<T, EngineObject>) return SharedObject(pair);
    }
    return std::dynamic_pointer_cast<T>(SharedOf(pair));
}

}  // namespace Platform
