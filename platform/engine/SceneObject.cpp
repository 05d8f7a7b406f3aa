/*
 * Implements the behaviour shared by scene objects and components: identity by serial number, the
 * original-to-copy map used in instantiation, the parent and child tree, transforms, component
 * attachment and named messages. Objects hold shared pointers to their children and components,
 * while the links back to parent and owner are raw pointers that the destructor clears. World
 * placement is not stored but computed through the parent chain on request. Changes of activity,
 * parent or name are recorded here and then passed to the engine, which keeps the roots, name
 * counts and per-frame lists in step.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <atomic>

#include "framework/core/base/Exceptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Widgets.h"

namespace Platform {

namespace {
// The first number handed out is 1, so 0 stays free for a Handle that was never set. The atomic
// counter keeps numbers distinct across threads.
uint64_t NextSerial() noexcept {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}
}  // namespace

EngineObject::EngineObject() : _serial(NextSerial()) {}
// A copy gets its own serial, and its liveness flags start from their defaults, not from the
// original's.
EngineObject::EngineObject(const EngineObject& other) : Tessil::Object(other), _serial(NextSerial()) {}
// A Handle compares the serial it stored, so one taken before this call reads as empty afterwards.
void EngineObject::Renumber() noexcept { _serial = NextSerial(); }

// ---- CopyMap

void CopyMap::Sort() const {
    if (_sorted) return;
    // Stability matters: entries with the same original keep the order they were added in, which
    // lets the loop below pick the latest.
    std::stable_sort(_pairs.begin(), _pairs.end(), [](const Pair& a, const Pair& b) { return a.From < b.From; });
    // An original added twice maps to its last copy.
    size_t out = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        // With originals A, A, B and copies 1, 2, 3, the first A is skipped because another A
        // follows; copy 2 moves to slot 0, copy 3 to slot 1, and the list shrinks to two.
        if (i + 1 < _pairs.size() && _pairs[i + 1].From == _pairs[i].From) continue;
        if (out != i) _pairs[out] = std::move(_pairs[i]);
        ++out;
    }
    _pairs.resize(out);
    _sorted = true;
}

const CopyMap::Pair* CopyMap::Lookup(const EngineObject* from) const {
    Sort();
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), from, [](const Pair& p, const EngineObject* f) { return p.From < f; });
    // The search yields the first entry not below `from`, which may belong to a different
    // original, hence the equality test. The pointer returned holds only until the next addition
    // to the map.
    return it != _pairs.end() && it->From == from ? &*it : nullptr;
}

void CopyMap::AddCopy(const EngineObject* from, SceneObject* to) {
    _pairs.push_back(Pair{from, to, nullptr, to, nullptr});
    _sorted = false;
}

void CopyMap::AddCopy(const EngineObject* from, Component* to) {
    _pairs.push_back(Pair{from, to, nullptr, nullptr, to});
    _sorted = false;
}

// A component has no shared_from_this, so its shared pointer comes from the weak Self; the result
// is null when that is unset or expired.
std::shared_ptr<Component> CopyMap::SharedPart(const Pair& pair) { return pair.Part->_cold->Self.lock(); }

std::shared_ptr<SceneObject> CopyMap::SharedObject(const Pair& pair) { return pair.Object->shared_from_this(); }

// Entries made by Add carry Held and leave Object and Part null; those made by AddCopy are the
// reverse.
std::shared_ptr<EngineObject> CopyMap::SharedOf(const Pair& pair) {
    if (pair.Held) return pair.Held;
    if (pair.Part) return SharedPart(pair);
    if (pair.Object) return SharedObject(pair);
    if (!pair.To) return nullptr;
    if (auto* o = dynamic_cast<SceneObject*>(pair.To)) return o->shared_from_this();
    if (auto* c = dynamic_cast<Component*>(pair.To)) return c->_cold->Self.lock();
    return nullptr;
}

// ---- Component

Component::Component(const Component& other)
    : EngineObject(other),
      _enabled(other._enabled),
      _hooks(other._hooks),
      _updateOrder(other._updateOrder) {
    // Self is left unset, since it would lead back to the original. Handlers are copied as they
    // are, so a pointer captured in one still refers to whatever it referred to before.
    _cold->CopyFn = other._cold->CopyFn;
    if (other._cold->Handlers) _cold->Handlers = std::make_unique<Messages>(*other._cold->Handlers);
}

std::shared_ptr<SceneObject> Component::OwnerShared() const { return _owner ? _owner->shared_from_this() : nullptr; }

Engine& Component::GetEngine() const {
    if (!_owner) throw Tessil::InvalidOperationException("The component belongs to no scene object.");
    return _owner->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is stored even when nothing can run yet; AttachComponent reads it after Awake.
    if (!_owner || !IsAlive() || _dying) return;
    Engine& engine = *_owner->_engine;
    if (enabled) {
        // Enabling waits for Awake, and disabling depends on _enabledCalled rather than on the
        // flag, so OnDisable is not asked for without an earlier OnEnable.
        if (_owner->_activeInHierarchy && _awoken && !_enabledCalled) engine.EnableComponent(*this);
    } else if (_enabledCalled) {
        engine.DisableComponent(*this);
    }
}

void Component::SetUpdateOrder(int32_t order) {
    if (_updateOrder == order) return;
    _updateOrder = order;
    // This only marks the lists as out of date; an unregistered component is in none of them.
    if (_owner && _registered) _owner->_engine->_listsDirty = true;
}

Tessil::String Component::GetName() const { return _owner ? _owner->GetName() : Tessil::String(); }

void Component::SetName(const Tessil::String& name) {
    if (_owner) _owner->SetName(name);
}

void Component::OnMessage(std::string name, std::function<void(const Tessil::Value&)> handler) {
    // An empty function is refused here because it would otherwise throw only when the message is
    // sent.
    if (!handler) throw Tessil::ArgumentNullException("handler");
    if (!_cold->Handlers) _cold->Handlers = std::make_unique<Messages>();
    // Handlers of the same name add up and run in the order they were registered.
    _cold->Handlers->emplace_back(std::move(name), std::move(handler));
}

// ---- SceneObject

SceneObject::SceneObject(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

void SceneObject::SetName(const Tessil::String& name) {
    std::string next = name.str();
    // The engine counts the names of scene objects for Find.
    if (_inScene && IsAlive()) _engine->RenameInScene(*this, _name, next);
    _name = std::move(next);
}

SceneObject::~SceneObject() {
    // Whoever still holds a child or a component must not see a dangling owner.
    for (auto& c : _children)
        if (c->_parent == this) c->_parent = nullptr;
    for (auto& c : _components)
        if (c->_owner == this) c->_owner = nullptr;
}

// Only the root's scene id counts. The result is empty for a template and for a root whose scene
// is not the active one.
std::string SceneObject::SceneName() const {
    const SceneObject* r = this;
    while (r->_parent) r = r->_parent;
    if (!r->_inScene) return std::string();
    if (r->_sceneId == 0) return "DontDestroyOnLoad";
    const SceneManager& scenes = _engine->Scenes();
    return r->_sceneId == scenes.ActiveSceneId() ? scenes.ActiveSceneName() : std::string();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (IsAlive() && !_dying) _engine->RefreshActive(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* r = this;
    while (r->_parent) r = r->_parent;
    return *r;
}

// The search starts at the parent, so an object is not its own child; SetParent therefore tests
// that case separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (!IsAlive() || _dying) return;
    if (parent == _parent) return;
    if (parent) {
        if (!parent->IsAlive() || parent->_dying)
            throw Tessil::InvalidOperationException("Cannot move an object under a destroyed object.");
        // A cycle would make the loops that climb to the root run forever.
        if (parent == this || parent->IsChildOf(*this))
            throw Tessil::InvalidOperationException("An object cannot become a child of itself or of its descendants.");
        if (_inScene && !parent->_inScene)
            throw Tessil::InvalidOperationException("A scene object cannot move into a template.");
    }
    // These are computed through the current parent, so they must be read before _parent changes.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    // The sibling list may hold the last reference, so this one keeps the object alive between the
    // erase and the insertion.
    std::shared_ptr<SceneObject> self = shared_from_this();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    } else if (_inScene) {
        _engine->RemoveRoot(this);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(self);
        if (parent->_inScene && !_inScene) _engine->EnterScene(*this);
    } else if (_inScene) {
        _engine->AddRoot(self, _engine->Scenes().ActiveSceneId());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 2 under a parent of world scale 4 gives a local scale of 0.5, which
        // LossyScale multiplies back to 2.
        _localScale = parent ? Vector3::InverseScale(ws, parent->LossyScale()) : ws;
    }
    PlaceRects(*this, worldPositionStays);
    // Activity depends on the new ancestors, so it is refreshed once the links and placement are
    // settled.
    _engine->RefreshActive(*this);
}

void SceneObject::PlaceRects(SceneObject& moved, bool worldPositionStays) {
    auto rect = moved.GetComponent<RectTransform>();
    if (!rect) return;
    // Kept in the world: where it is now is where it was placed. Kept in
    // its parent: its anchored position follows the new parent's rectangle.
    if (worldPositionStays) rect->Rebase();
    else rect->Reanchor();
    // The children come last because they follow the rectangle just placed above.
    RectTransform::ReanchorChildren(moved);
}

std::shared_ptr<SceneObject> SceneObject::GetChild(int32_t index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Zero also stands for "no sibling list" and "not found", so it does not prove that the object is
// first.
int32_t SceneObject::GetSiblingIndex() const {
    const auto* siblings = _engine->SiblingsOf(const_cast<SceneObject&>(*this));
    if (!siblings) return 0;
    for (size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == this) return static_cast<int32_t>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int32_t index) {
    auto* siblings = _engine->SiblingsOf(*this);
    if (!siblings || siblings->empty()) return;
    auto it = std::find_if(siblings->begin(), siblings->end(), [&](const auto& s) { return s.get() == this; });
    if (it == siblings->end()) return;
    std::shared_ptr<SceneObject> self = *it;
    siblings->erase(it);
    // Counted after the removal, so `last` is the end position. Moving A to 1 in A, B, C leaves B,
    // C and inserts to give B, A, C; INT32_MAX clamps to 2 and gives B, C, A.
    const auto last = static_cast<int32_t>(siblings->size());
    const int32_t at = std::clamp(index, 0, last);
    siblings->insert(siblings->begin() + at, std::move(self));
}

std::shared_ptr<SceneObject> SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->IsAlive() && c->_name == name) return c;
    return nullptr;
}

std::shared_ptr<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const SceneObject* at = this;
    std::shared_ptr<SceneObject> found;
    size_t pos = 0;
    // The bound includes the end so that a trailing slash fails: for "a/" the second pass starts
    // at 2, finds an empty part and returns null. Leading and doubled slashes fail the same way.
    while (pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        const std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (part.empty()) return nullptr;
        found = at->FindChild(part);
        if (!found) return nullptr;
        at = found.get();
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return found;
}

// ---- transform

Vector3 SceneObject::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position x = 5, a local x
    // of 1 becomes 7 in the parent.
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, ancestors first: x = 7 less 5 is 2, divided by scale
    // 2 is 1.
    return Vector3::InverseScale(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

// An object's own rotation and scale do not move its origin, so only the parent's transform
// applies.
Vector3 SceneObject::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void SceneObject::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion SceneObject::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void SceneObject::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse has to be multiplied on the
    // left.
    _localRotation = _parent ? _parent->Rotation().Inverse() * world : world;
}

Vector3 SceneObject::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

// ---- components

void SceneObject::AttachComponent(const std::shared_ptr<Component>& c, Component::Copier copier, uint32_t hooks) {
    if (!IsAlive() || _dying) throw Tessil::InvalidOperationException("Cannot add a component to a destroyed object.");
    c->_owner = this;
    // Owner and Self must be set before any hook runs, since OnCreated may already use them.
    c->_cold->Self = c;
    c->_cold->CopyFn = copier;
    c->_hooks = static_cast<uint8_t>(hooks);
    _components.push_back(c);
    if (_inScene) _engine->RegisterComponent(c.get());
    Engine::Guard("OnCreated", [&] { c->OnCreated(c); });
    // OnCreated may have destroyed the component or changed the object's activity, so the state is
    // checked afresh, and again after Awake.
    if (_activeInHierarchy && c->IsAlive() && !c->_dying && !c->_awoken) {
        // Set before the call, so SetEnabled used inside Awake can take effect at once; the
        // _enabledCalled test below then avoids enabling twice.
        c->_awoken = true;
        Engine::Guard("Awake", [&] { c->Awake(); });
        if (c->_enabled && !c->_enabledCalled && _activeInHierarchy && c->IsAlive() && !c->_dying)
            _engine->EnableComponent(*c);
    }
}

void SceneObject::Walk(const std::function<bool(const SceneObject&)>& visit, bool includeInactive) const {
    // Outside a scene nothing is active in the hierarchy, so a template is judged by its own flag.
    if (!includeInactive && (_inScene ? !_activeInHierarchy : !_activeSelf)) return;
    // Depth first, this object first; `visit` returns false to stop.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->IsAlive()) continue;
        // A descendant's own flag is enough, because children of a skipped object are never
        // pushed.
        if (!includeInactive && !o->_activeSelf) continue;
        if (!visit(*o)) return;
        // Pushed in reverse so that the first child is popped first. The stack holds raw pointers,
        // so `visit` must not release objects of this tree.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
}

bool SceneObject::SendMessage(std::string_view name, const Tessil::Value& argument) {
    if (!IsAlive() || (_inScene && !_activeInHierarchy)) return false;
    bool ran = false;
    // A handler may add or remove components, so the loop runs over a copy that also keeps them
    // alive. Disabled components still answer.
    const auto components = _components;
    for (const auto& c : components) {
        if (!c->IsAlive() || !c->_cold->Handlers) continue;
        // Copied so that a handler calling OnMessage cannot move the function being run; handlers
        // added that way first answer the next send.
        const auto messages = *c->_cold->Handlers;
        for (const auto& entry : messages) {
            if (entry.first != name) continue;
            ran = true;
            // A named reference, not a structured binding: older clang cannot capture those.
            const auto& handler = entry.second;
            Engine::Guard("SendMessage", [&] { handler(argument); });
        }
    }
    return ran;
}

}  // namespace Platform
