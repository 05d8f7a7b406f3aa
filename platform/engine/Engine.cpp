#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/TimeRules.h"
#include "framework/core/environment/Logs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"

namespace Platform {

namespace {
Engine*& CurrentEngine() noexcept {
    static Engine* current = nullptr;
    return current;
}

bool ListOrder(const Component* a, const Component* b) noexcept {
    if (a->UpdateOrder() != b->UpdateOrder()) return a->UpdateOrder() < b->UpdateOrder();
    return a->Serial() < b->Serial();
}
}  // namespace

Engine::Engine()
    : _startedAt(Tessil::Clock::UtcNow()),
      _scenes(std::make_unique<SceneManager>(*this)),
      _templates(std::make_unique<TemplateLibrary>(*this)),
      _audio(std::make_unique<AudioOutput>()) {
    _tweens = std::make_unique<TweenSystem>(*this);
    CurrentEngine() = this;
}

Engine::~Engine() {
    // What was destroyed and waits to be freed goes first, while the engine
    // is whole, as it would have at a frame's end.
    while (!_releasing.empty()) ReleaseOne();
    // No hooks run here: the game is over. Objects still held elsewhere read
    // as destroyed, and the lists drop their raw pointers first.
    _tweens.reset();
    _pending.clear();
    _startList.clear();
    _updateList.clear();
    _lateList.clear();
    _fixedList.clear();
    std::function<void(SceneObject&)> kill = [&](SceneObject& o) {
        o.MarkDead();
        for (const auto& c : o._components) c->MarkDead();
        for (const auto& k : o._children) kill(*k);
    };
    for (auto& r : _roots) kill(*r);
    _calls.clear();
    _callsAdded.clear();
    _roots.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _graveyard.clear();
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine* Engine::Current() noexcept { return CurrentEngine(); }

void Engine::LogHookFailure(const char* hook) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Tessil::Logs::LogError(Tessil::LogMessage(e));
        } catch (...) {
            Tessil::Logs::LogError(Tessil::LogMessage(std::string("A ") + hook + " hook failed."));
        }
    } catch (...) {
        // Logging itself failed; there is nowhere left to report it.
    }
}

// ---- objects

void Engine::AddRoot(const std::shared_ptr<SceneObject>& obj, int32_t sceneId) {
    obj->_sceneId = sceneId;
    _roots.push_back(obj);
    if (!obj->_inScene) EnterScene(*obj);
}

void Engine::RemoveRoot(const SceneObject* obj) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == obj; });
    if (it != _roots.end()) _roots.erase(it);
}

void Engine::EnterScene(SceneObject& obj) {
    if (!obj._inScene && obj.IsAlive()) CountName(obj._name, 1);
    obj._inScene = true;
    for (const auto& c : obj._components)
        if (!c->_registered && c->IsAlive()) RegisterComponent(c.get());
    for (const auto& k : obj._children) EnterScene(*k);
}

std::vector<std::shared_ptr<SceneObject>>* Engine::SiblingsOf(SceneObject& obj) {
    if (obj._parent) return &obj._parent->_children;
    if (obj._inScene) return &_roots;
    return nullptr;
}

void Engine::RegisterComponent(Component* c) {
    c->_registered = true;
    _pending.push_back(c);
    _startList.push_back(c);
}

std::shared_ptr<SceneObject> Engine::CreateObject(std::string name, SceneObject* parent) {
    if (parent && (!parent->IsAlive() || parent->_dying))
        throw Tessil::InvalidOperationException("Cannot create an object under a destroyed object.");
    auto o = std::make_shared<SceneObject>(*this, std::move(name));
    if (parent) {
        o->_parent = parent;
        parent->_children.push_back(o);
        if (parent->_inScene) EnterScene(*o);
    } else {
        AddRoot(o, _scenes->ActiveSceneId());
    }
    RefreshActive(*o);
    return o;
}

std::shared_ptr<SceneObject> Engine::CreateDetachedObject(std::string name) {
    return std::make_shared<SceneObject>(*this, std::move(name));
}

size_t Engine::CopyOne(const SceneObject& from, DetachedCopy& copy, bool ordered, std::shared_ptr<SceneObject>& out) {
    auto o = std::make_shared<SceneObject>(*this, from._name);
    size_t made = 1;
    if (ordered) copy._order.push_back(o.get());
    o->_tag = from._tag;
    o->_layer = from._layer;
    o->_localPosition = from._localPosition;
    o->_localRotation = from._localRotation;
    o->_localScale = from._localScale;
    o->_activeSelf = from._activeSelf;
    copy._map.AddCopy(&from, o.get());
    for (const auto& c : from._components) {
        if (!c->IsAlive() || c->_dying) continue;
        std::shared_ptr<Component> part = c->_cold->CopyFn ? c->_cold->CopyFn(*c) : nullptr;
        if (!part)
            throw Tessil::InvalidOperationException("The component " + c->GetClass().QualifiedName() +
                                                    " of \"" + from._name + "\" cannot be copied.");
        if (ordered) copy._order.push_back(part.get());
        part->_owner = o.get();
        part->_cold->Self = part;
        o->_components.push_back(part);
        copy._map.AddCopy(c.get(), part.get());
        copy._made.push_back(std::move(part));
        ++made;
    }
    out = std::move(o);
    return made;
}

TreeCopy Engine::StartCopy(const SceneObject& original, bool inPieces, bool ordered) {
    if (!original.IsAlive()) throw Tessil::ArgumentException("Cannot copy a destroyed object.", "original");
    TreeCopy copy;
    copy._engine = this;
    copy._original = const_cast<SceneObject&>(original).shared_from_this();
    copy._ordered = ordered;
    copy._inPieces = inPieces;
    return copy;
}

// Depth first, an object before its components and its children, as the
// copy in one go always made them; the open objects are the path down to
// where the last piece stopped.
bool Engine::CopySome(TreeCopy& t, size_t upTo) {
    if (t._done) return false;
    const SceneObject& original = *t._original;
    if (t._open.empty()) t._pieces = 0;  // beginning, or begun again
    if (!original.IsAlive()) throw Tessil::ArgumentException("Cannot copy a destroyed object.", "original");
    if (t._inPieces && original._inScene)
        throw Tessil::InvalidOperationException("The original of a copy in pieces entered a scene before its copy was done.");
    if (t._inPieces && !t._open.empty()) {
        bool intact = true;
        for (size_t i = 0; intact && i < t._open.size(); ++i) {
            const SceneObject& at = *t._open[i].From;
            const size_t next = t._open[i].Next;
            intact = at.IsAlive() && !at._dying && (i == 0 || at._parent == t._open[i - 1].From.get()) &&
                     next <= at._children.size() && (next == 0 || at._children[next - 1].get() == t._open[i].Last);
        }
        if (!intact) {
            // Something not yet copied went or moved: what was made may not be
            // the tree as it is now, so the copy begins again.
            t._copy = DetachedCopy();
            t._open.clear();
            t._count = 0;
            t._pieces = 0;
        }
    }
    size_t made = 0;
    if (t._open.empty()) {
        made += CopyOne(original, t._copy, t._ordered, t._copy._root);
        t._open.push_back(TreeCopy::Open{t._original, t._copy._root.get(), 0, nullptr});
    }
    while (!t._open.empty() && made < upTo) {
        TreeCopy::Open& at = t._open.back();
        const auto& children = at.From->_children;
        while (at.Next < children.size() && (!children[at.Next]->IsAlive() || children[at.Next]->_dying)) ++at.Next;
        if (at.Next == children.size()) {
            t._open.pop_back();
            continue;
        }
        const std::shared_ptr<SceneObject>& child = children[at.Next++];
        at.Last = child.get();
        std::shared_ptr<SceneObject> k;
        made += CopyOne(*child, t._copy, t._ordered, k);
        SceneObject* parent = at.To;
        k->_parent = parent;
        SceneObject* to = k.get();
        parent->_children.push_back(std::move(k));
        t._open.push_back(TreeCopy::Open{child, to, 0, nullptr});
    }
    t._count += made;
    // Trailing objects with no children left close without a piece of their own.
    while (!t._open.empty() && t._open.back().Next >= t._open.back().From->_children.size()) t._open.pop_back();
    if (!t._open.empty()) {
        ++t._pieces;
        return true;
    }
    if (t._pieces > 0 && !SameShape(original, *t._copy._root)) {
        // Objects or components came or went where the copy had passed:
        // the next piece begins it again.
        t._copy = DetachedCopy();
        t._count = 0;
        return true;
    }
    if (t._ordered) t._copy._map.Sort();  // ready for the look-ups of the placing
    t._copy._position = original.Position();
    t._copy._rotation = original.Rotation();
    t._copy._scale = original.LossyScale();
    t._done = true;
    return false;
}

// Whether `copy` has what `original` has now, object by object: the live
// components by class and the live children, in order.
bool Engine::SameShape(const SceneObject& original, const SceneObject& copy) {
    const auto live = [](const auto& p) { return p->IsAlive() && !p->_dying; };
    size_t k = 0;
    for (const auto& c : original._components) {
        if (!live(c)) continue;
        if (k == copy._components.size() || &copy._components[k]->GetClass() != &c->GetClass()) return false;
        ++k;
    }
    if (k != copy._components.size()) return false;
    k = 0;
    for (const auto& child : original._children) {
        if (!live(child)) continue;
        if (k == copy._children.size() || !SameShape(*child, *copy._children[k])) return false;
        ++k;
    }
    return k == copy._children.size();
}

TreeCopy& TreeCopy::operator=(TreeCopy&& other) noexcept {
    if (this == &other) return *this;
    _engine = std::exchange(other._engine, nullptr);
    _original = std::move(other._original);
    _copy = std::move(other._copy);
    _open = std::move(other._open);
    other._original.reset();
    other._copy = DetachedCopy();
    other._open.clear();
    _count = std::exchange(other._count, 0);
    _pieces = std::exchange(other._pieces, 0);
    _ordered = other._ordered;
    _inPieces = other._inPieces;
    _done = std::exchange(other._done, false);
    return *this;
}

bool TreeCopy::Step(size_t upTo) {
    if (!_engine) throw Tessil::InvalidOperationException("No copy is under way.");
    return _engine->CopySome(*this, upTo);
}

DetachedCopy TreeCopy::Take() {
    if (!Done()) throw Tessil::InvalidOperationException("The copy is not done yet.");
    DetachedCopy copy = std::move(_copy);
    *this = TreeCopy();
    return copy;
}

std::shared_ptr<SceneObject> Engine::Instantiate(const SceneObject& original, SceneObject* parent,
                                                 bool worldPositionStays) {
    if (!original.IsAlive()) throw Tessil::ArgumentException("Cannot copy a destroyed object.", "original");
    if (parent && (!parent->IsAlive() || parent->_dying))
        throw Tessil::InvalidOperationException("Cannot place a copy under a destroyed object.");
    TreeCopy copy = StartCopy(original, false, false);
    copy.Step(TreeCopy::Whole);
    return Place(copy.Take(), parent, worldPositionStays);
}

DetachedCopy Engine::CopyAhead(const SceneObject& original) {
    TreeCopy copy = StartCopy(original, false, true);
    copy.Step(TreeCopy::Whole);
    return copy.Take();
}

TreeCopy Engine::CopyInPieces(const SceneObject& original) {
    if (original.IsAlive() && original._inScene)
        throw Tessil::ArgumentException("A copy in pieces is of a detached tree; this one is in a scene.", "original");
    return StartCopy(original, true, true);
}

std::shared_ptr<SceneObject> Engine::Place(DetachedCopy&& ahead, SceneObject* parent, bool worldPositionStays) {
    if (!ahead) throw Tessil::ArgumentException("The copy is empty (placed already, or never made).", "copy");
    if (parent && (!parent->IsAlive() || parent->_dying))
        throw Tessil::InvalidOperationException("Cannot place a copy under a destroyed object.");
    DetachedCopy taken = std::move(ahead);
    ahead = DetachedCopy();
    // Made ahead: numbered now, in the order CopyTree made them, as a copy
    // made here would be; before OnCopied, whose handles keep the numbers.
    for (EngineObject* o : taken._order) o->Renumber();
    const std::shared_ptr<SceneObject>& copy = taken._root;
    for (const auto& c : taken._made) Guard("OnCopied", [&] { c->OnCopied(taken._map); });
    // Every copied component joins these lists as the copy enters: room for
    // a large tree at once, growing as the lists would (small copies are
    // placed often).
    for (auto* list : {&_pending, &_startList}) {
        const size_t needed = list->size() + taken._made.size();
        if (needed > list->capacity()) list->reserve(std::max(needed, 2 * list->capacity()));
    }

    if (parent) {
        copy->_parent = parent;
        parent->_children.push_back(copy);
        if (parent->_inScene) EnterScene(*copy);
        if (worldPositionStays) {
            copy->SetPosition(taken._position);
            copy->SetRotation(taken._rotation);
            copy->_localScale = Vector3::InverseScale(taken._scale, parent->LossyScale());
        }
        SceneObject::PlaceRects(*copy, worldPositionStays);
    } else {
        AddRoot(copy, _scenes->ActiveSceneId());
        if (worldPositionStays) {
            copy->_localPosition = taken._position;
            copy->_localRotation = taken._rotation;
            copy->_localScale = taken._scale;
        }
    }
    for (const auto& c : taken._made)
        if (c->IsAlive()) Guard("OnCreated", [&] { c->OnCreated(c); });
    std::shared_ptr<SceneObject> placed = copy;
    if (placed->IsAlive()) RefreshActive(*placed);
    return placed;
}

void Engine::KeepAcrossLoads(SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    SceneObject& root = obj->Root();
    if (root._inScene) root._sceneId = 0;
}

void Engine::CountName(const std::string& name, int32_t delta) {
    if (delta > 0) {
        _namesInScene[name] += delta;
        return;
    }
    auto it = _namesInScene.find(name);
    if (it == _namesInScene.end()) return;
    it->second += delta;
    if (it->second <= 0) _namesInScene.erase(it);
}

void Engine::RenameInScene(const SceneObject& obj, const std::string& from, const std::string& to) {
    if (!obj._inScene || !obj.IsAlive() || from == to) return;
    CountName(from, -1);
    CountName(to, 1);
}

std::shared_ptr<SceneObject> Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        for (const auto& r : _roots) {
            if (!r->ActiveInHierarchy() || r->_name != first) continue;
            auto found = r->Find(nameOrPath.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    if (_namesInScene.find(nameOrPath) == _namesInScene.end()) return nullptr;
    std::shared_ptr<SceneObject> found;
    for (const auto& r : _roots) {
        r->Walk(
            [&](const SceneObject& o) {
                if (o._name == nameOrPath) found = const_cast<SceneObject&>(o).shared_from_this();
                return !found;
            },
            false);
        if (found) break;
    }
    return found;
}

// ---- activation

void Engine::EnableComponent(Component& c) {
    c._enabledCalled = true;
    Guard("OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    c._enabledCalled = false;
    Guard("OnDisable", [&] { c.OnDisable(); });
}

void Engine::RefreshActive(SceneObject& o) {
    const bool parentActive = o._parent ? o._parent->_activeInHierarchy : true;
    const bool now = parentActive && o._activeSelf && o._inScene && o.IsAlive() && !o._dying;
    if (now == o._activeInHierarchy) return;
    o._activeInHierarchy = now;
    // The components and children the object has as the change begins: hooks
    // may add, remove or move some, which their own calls see to. They are
    // listed on shared stacks, not copied per object: a tree of a thousand
    // objects waking would otherwise allocate two lists for each. Plain
    // pointers stay good while hooks run: what a hook destroys keeps its
    // memory to the end of the frame, and what moves has a new holder.
    struct Mark {
        std::vector<void*>& Stack;
        size_t Base;
        ~Mark() { Stack.resize(Base); }
    };
    {
        const Mark mark{_activating, _activating.size()};
        for (const auto& c : o._components) _activating.push_back(c.get());
        const size_t end = _activating.size();
        if (now) {
            for (size_t i = mark.Base; i < end; ++i) {
                Component* c = static_cast<Component*>(_activating[i]);
                if (!o._activeInHierarchy) break;  // a hook turned the object off again
                if (!c->IsAlive() || c->_dying || c->_owner != &o) continue;
                if (!c->_awoken) {
                    c->_awoken = true;
                    Guard("Awake", [&] { c->Awake(); });
                }
                if (c->_enabled && !c->_enabledCalled && o._activeInHierarchy && c->IsAlive() && !c->_dying)
                    EnableComponent(*c);
            }
        } else {
            for (size_t i = mark.Base; i < end; ++i) {
                Component* c = static_cast<Component*>(_activating[i]);
                if (c->_enabledCalled) DisableComponent(*c);
            }
        }
    }
    const Mark mark{_activating, _activating.size()};
    for (const auto& k : o._children) _activating.push_back(k.get());
    const size_t end = _activating.size();
    for (size_t i = mark.Base; i < end; ++i) {
        SceneObject* k = static_cast<SceneObject*>(_activating[i]);
        if (k->_parent == &o) RefreshActive(*k);
    }
}

// ---- destruction

void Engine::Destroy(SceneObject* obj) {
    if (!obj || !obj->IsAlive() || obj->_destroyQueued || obj->_dying) return;
    struct Mark {
        static void Tree(SceneObject& o) {
            o._destroyQueued = true;
            o._goingAway = true;
            for (const auto& c : o._components) c->_destroyQueued = c->_goingAway = true;
            for (const auto& k : o._children) Tree(*k);
        }
    };
    Mark::Tree(*obj);
    _destroyQueue.push_back(obj->shared_from_this());
}

void Engine::Destroy(const std::shared_ptr<SceneObject>& obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    if (!(delay > 0)) {
        Destroy(obj.get());
        return;
    }
    Handle<SceneObject> h(obj);
    DelayedCall(
        delay,
        [this, h] {
            if (auto o = h.Lock()) Destroy(o.get());
        },
        TimeKind::Scaled, h);
}

void Engine::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->_destroyQueued || component->_dying) return;
    auto self = component->_cold->Self.lock();
    if (!self) return;
    component->_destroyQueued = true;
    component->_goingAway = true;
    _componentDestroyQueue.push_back(std::move(self));
}

void Engine::DestroyImmediate(SceneObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    DestroyTree(*obj);
}

void Engine::DestroyTree(SceneObject& root) {
    if (!root.IsAlive() || root._dying) return;
    std::shared_ptr<SceneObject> keep = root.shared_from_this();
    // Everything below goes with it; whatever is already dying is another
    // destruction's to finish.
    std::vector<SceneObject*> order;
    struct Collect {
        static void Tree(SceneObject& o, std::vector<SceneObject*>& out) {
            if (o._dying || !o.IsAlive()) return;
            o._dying = true;
            o._destroyQueued = true;
            o._goingAway = true;
            out.push_back(&o);
            for (const auto& c : o._components) c->_destroyQueued = c->_goingAway = true;
            for (const auto& k : o._children) Tree(*k, out);
        }
    };
    Collect::Tree(root, order);
    // Parents before children; within an object, every OnDisable before the OnDestroys.
    for (SceneObject* o : order) {
        const auto components = o->_components;
        for (const auto& c : components)
            if (c->_enabledCalled) DisableComponent(*c);
        o->_activeInHierarchy = false;
        for (const auto& c : components) {
            if (c->_dying) continue;
            c->_dying = true;
            if (c->_awoken) Guard("OnDestroy", [&] { c->OnDestroy(); });
            Guard("OnRemoved", [&] { c->OnRemoved(); });
        }
    }
    for (SceneObject* o : order) {
        if (o->_inScene && o->IsAlive()) CountName(o->_name, -1);
        o->MarkDead();
        for (const auto& c : o->_components) {
            c->_dying = true;
            c->MarkDead();
        }
    }
    _listsDirty = true;
    if (SceneObject* p = root._parent) {
        auto& siblings = p->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
        root._parent = nullptr;
    } else {
        RemoveRoot(&root);
    }
    Bury(std::move(keep));
}

void Engine::DestroyComponentNow(Component& c) {
    if (!c.IsAlive() || c._dying) return;
    std::shared_ptr<Component> keep = c._cold->Self.lock();
    c._dying = true;
    c._goingAway = true;
    if (c._enabledCalled) DisableComponent(c);
    if (c._awoken) Guard("OnDestroy", [&] { c.OnDestroy(); });
    Guard("OnRemoved", [&] { c.OnRemoved(); });
    c.MarkDead();
    _listsDirty = true;
    if (SceneObject* owner = c._owner) {
        auto& list = owner->_components;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    if (keep) Bury(std::move(keep));
}

void Engine::RunDestructions() {
    // Destruction hooks may destroy more; those go in the same frame. The
    // passes are bounded so that hooks that keep making and destroying
    // objects cannot stall the frame (the rest waits for the next one).
    for (int pass = 0; pass < 64 && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++pass) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (const auto& c : components) DestroyComponentNow(*c);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& o : objects) DestroyTree(*o);
    }
}

void Engine::ReleaseDead() {
    if (_listsDirty) {
        auto dead = [](Component* c) { return !c->IsAlive() || c->_dying; };
        std::erase_if(_pending, dead);
        std::erase_if(_startList, dead);
        std::erase_if(_updateList, dead);
        std::erase_if(_lateList, dead);
        std::erase_if(_fixedList, dead);
        SortLists();
        _listsDirty = false;
    }
    // Destructors of released objects may touch the engine and bury more:
    // what they bury waits for the next frame's release.
    if (!_releaseClock) {
        while (!_releasing.empty()) ReleaseOne();  // left by a budget since taken away
        auto graveyard = std::move(_graveyard);
        _graveyard.clear();
        graveyard.clear();
        return;
    }
    // A component destroyed alone goes now, as ever: its owner may be freed
    // by whoever holds it, and its destructor still sees it. Trees wait.
    auto graveyard = std::move(_graveyard);
    _graveyard.clear();
    for (Grave& g : graveyard)
        if (g.Object) _releasing.push_back(std::move(g));
    graveyard.clear();
    // The clock is read every few entries: most are small, and reading a
    // thread's time costs as much as freeing one.
    constexpr size_t kBetweenReadings = 4;
    const double start = _releaseClock();
    for (size_t n = 1; !_releasing.empty(); ++n) {
        ReleaseOne();
        if (n % kBetweenReadings == 0 && _releaseClock() - start >= _releaseBudget) break;
    }
}

void Engine::ReleaseOne() {
    Grave g = std::move(_releasing.front());
    _releasing.pop_front();
    if (g.Object && g.Object.use_count() == 1) {
        // Nothing else holds it: its parts wait at the head of the queue, in
        // the order its destructor lets them go, each seeing no owner then.
        SceneObject& o = *g.Object;
        auto components = std::move(o._components);
        auto children = std::move(o._children);
        o._components.clear();
        o._children.clear();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->_parent == &o) (*it)->_parent = nullptr;
            _releasing.push_front(Grave{std::move(*it), nullptr});
        }
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            if ((*it)->_owner == &o) (*it)->_owner = nullptr;
            _releasing.push_front(Grave{nullptr, std::move(*it)});
        }
    }
}

void Engine::SetReleaseBudget(double seconds, std::function<double()> clock) {
    _releaseBudget = seconds > 0 ? seconds : 0;
    _releaseClock = std::move(clock);
}

// ---- per-frame lists

void Engine::SortLists() {
    for (auto* list : {&_updateList, &_lateList, &_fixedList})
        if (!std::is_sorted(list->begin(), list->end(), ListOrder)) std::stable_sort(list->begin(), list->end(), ListOrder);
}

void Engine::MergePendingComponents() {
    if (!_pending.empty()) {
        auto pending = std::move(_pending);
        _pending.clear();
        for (Component* c : pending) {
            if (!c->IsAlive() || c->_dying) continue;
            if (c->_hooks & HookUpdate) _updateList.push_back(c);
            if (c->_hooks & HookLateUpdate) _lateList.push_back(c);
            if (c->_hooks & HookFixedUpdate) _fixedList.push_back(c);
        }
        SortLists();
    } else if (_listsDirty) {
        SortLists();
    }
}

void Engine::RunStarts() {
    // Index loop: a Start may make components, which join this pass.
    bool any = false;
    for (size_t i = 0; i < _startList.size(); ++i) {
        Component* c = _startList[i];
        if (!c->IsAlive() || c->_dying || c->_started) {
            any = true;
            continue;
        }
        if (!c->_enabledCalled || c->_destroyQueued) continue;
        c->_started = true;
        any = true;
        Guard("Start", [&] { c->Start(); });
    }
    if (any) std::erase_if(_startList, [](Component* c) { return c->_started || !c->IsAlive() || c->_dying; });
}

void Engine::RunList(std::vector<Component*>& list, uint32_t hook) {
    // The lists do not change shape during a frame (joins wait for the next
    // frame start, removals for the frame end), so indexing is safe while
    // hooks make and destroy objects.
    const size_t n = list.size();
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n; ++i) {
        // Components live wherever their allocation put them; fetching some
        // ahead keeps the walk from waiting on each one in turn. A component
        // starts on a cache line (see Component), and a small one is that
        // line alone.
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (!c->_enabledCalled || !c->_started || c->_destroyQueued) continue;
        try {
            if (hook == HookUpdate)
                c->Update();
            else if (hook == HookLateUpdate)
                c->LateUpdate();
            else
                c->FixedUpdate();
        } catch (...) {
            LogHookFailure(hook == HookUpdate ? "Update" : hook == HookLateUpdate ? "LateUpdate" : "FixedUpdate");
        }
    }
}

void Engine::RunFixedSteps() {
    const float frameDelta = _deltaTime;
    _accumulator += std::min(static_cast<double>(_deltaTime), static_cast<double>(_maximumDeltaTime));
    _deltaTime = _fixedDeltaTime;
    while (Tessil::IsTimeUp(_accumulator, _fixedDeltaTime)) {
        _accumulator -= _fixedDeltaTime;
        _fixedTime += _fixedDeltaTime;
        _mainQueue.Update();
        RunList(_fixedList, HookFixedUpdate);
    }
    _deltaTime = frameDelta;
}

// ---- frame

void Engine::Step(float deltaSeconds) {
    if (!(deltaSeconds > 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
    _inFrame = true;
    ++_frameCount;
    _unscaledDeltaTime = deltaSeconds;
    _deltaTime = deltaSeconds * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;

    _input.BeginFrame();
    Guard("scene load", [&] { _scenes->AdvanceLoad(); });
    MergePendingComponents();
    RunStarts();
    RunFixedSteps();
    RunList(_updateList, HookUpdate);
    RunList(_lateList, HookLateUpdate);
    RunDueCalls();
    RunDestructions();
    ReleaseDead();
    _inFrame = false;
}

void Engine::AfterDraw() {
    Guard("scene load", [&] { _scenes->BuildDueLoad(); });
}

void Engine::Tick() {
    const Tessil::DateTime now = Tessil::Clock::UtcNow();
    double dt = 0;
    if (_ticked) dt = (now - _lastTick).TotalSeconds();
    _ticked = true;
    _lastTick = now;
    if (!(dt > 0)) dt = 0;
    if (dt > _maximumDeltaTime) dt = _maximumDeltaTime;
    Step(static_cast<float>(dt));
}

double Engine::RealtimeSinceStartup() const { return (Tessil::Clock::UtcNow() - _startedAt).TotalSeconds(); }

void Engine::SetTimeScale(float scale) noexcept { _timeScale = (scale > 0 && std::isfinite(scale)) ? scale : 0.0f; }

void Engine::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) throw Tessil::ArgumentOutOfRangeException("seconds");
    _fixedDeltaTime = seconds;
}

// ---- timed calls

Engine::CallId Engine::DelayedCall(float delay, std::function<void()> call, TimeKind kind, Handle<EngineObject> owner) {
    return RepeatingCall(delay, -1.0f, std::move(call), kind, std::move(owner));
}

Engine::CallId Engine::RepeatingCall(float delay, float interval, std::function<void()> call, TimeKind kind,
                                     Handle<EngineObject> owner) {
    if (!call) throw Tessil::ArgumentNullException("call");
    TimedCall t;
    t.Id = ++_nextCallId;
    t.Sequence = NextSequence();
    t.Kind = kind;
    t.Start = TimeOf(kind);
    t.Delay = (delay > 0 && std::isfinite(delay)) ? delay : 0.0;
    t.Interval = interval < 0 ? -1.0 : (std::isfinite(interval) ? interval : 0.0);
    t.HasOwner = owner.SerialNumber() != 0;
    t.Owner = std::move(owner);
    t.Call = std::move(call);
    t.Cancelled = std::make_shared<bool>(false);
    (_runningDue ? _callsAdded : _calls).push_back(std::move(t));
    return _nextCallId;
}

bool Engine::CancelCall(CallId id) {
    for (auto* list : {&_calls, &_callsAdded}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const TimedCall& t) { return t.Id == id; });
        if (it != list->end()) {
            *it->Cancelled = true;
            // While the due calls run, a cancelled one keeps its slot (and
            // its call runs no more).
            if (_runningDue && list == &_calls) {
                it->Call = nullptr;
                it->Interval = -1;
            } else {
                list->erase(it);
            }
            return true;
        }
    }
    return false;
}

int32_t Engine::CancelCalls(const EngineObject* owner) {
    if (!owner) return 0;
    int32_t n = 0;
    std::vector<CallId> ids;
    for (auto* list : {&_calls, &_callsAdded})
        for (const auto& t : *list)
            if (t.HasOwner && !*t.Cancelled && t.Owner.SerialNumber() == owner->Serial()) ids.push_back(t.Id);
    for (CallId id : ids) n += CancelCall(id) ? 1 : 0;
    return n;
}

void Engine::AddFrameTimed(IFrameTimed* timed) {
    if (timed && std::find(_frameTimed.begin(), _frameTimed.end(), timed) == _frameTimed.end())
        _frameTimed.push_back(timed);
}

void Engine::RemoveFrameTimed(IFrameTimed* timed) { std::erase(_frameTimed, timed); }

void Engine::FrameDueMoment(double due, TimeKind kind, double& moment) const {
    const double d = DeltaOf(kind);
    const double prev = TimeOf(kind) - d;
    moment = d > 0 ? (due - prev) / d : 0.0;
}

void Engine::RunDueCalls() {
    _due.clear();
    _runningDue = true;
    _timedThisFrame.assign(_frameTimed.begin(), _frameTimed.end());
    for (IFrameTimed* t : _timedThisFrame) {
        if (std::find(_frameTimed.begin(), _frameTimed.end(), t) == _frameTimed.end()) continue;
        Guard("frame timer", [&] { t->AdvanceFrame(*this, _due); });
    }
    // Collect the calls due now; the calls themselves run after sorting.
    for (TimedCall& t : _calls) {
        if (!t.Call) continue;
        if (t.HasOwner && !t.Owner.IsAlive()) {
            t.Call = nullptr;
            continue;
        }
        const double elapsed = TimeOf(t.Kind) - t.Start;
        if (!Tessil::IsTimeUp(elapsed, t.Delay)) continue;
        DueCall d;
        FrameDueMoment(t.Start + t.Delay, t.Kind, d.Moment);
        d.Sequence = t.Sequence;
        if (t.Interval < 0) {
            // Once: the call leaves its slot and runs from the due list.
            d.Call = [fn = std::move(t.Call), owner = t.Owner, hasOwner = t.HasOwner, cancelled = t.Cancelled] {
                if (*cancelled || (hasOwner && !owner.IsAlive())) return;
                fn();
            };
            t.Call = nullptr;
        } else {
            const CallId id = t.Id;
            d.Call = [this, id] {
                for (TimedCall& c : _calls)
                    if (c.Id == id) {
                        if (!c.Call || *c.Cancelled || (c.HasOwner && !c.Owner.IsAlive())) return;
                        auto fn = c.Call;  // the call may cancel itself
                        fn();
                        return;
                    }
            };
            t.Start = t.Start + t.Delay;
            t.Delay = t.Interval;
            // Behind by more than one interval: catch up from now, one call a frame.
            if (t.Start + t.Delay < TimeOf(t.Kind) - DeltaOf(t.Kind)) t.Start = TimeOf(t.Kind);
        }
        _due.push_back(std::move(d));
    }
    // Run from a list of their own: a call may step timers that collect anew.
    _dueRunning.swap(_due);
    _due.clear();
    OrderDueCalls(_dueRunning, _dueOrder);
    for (const DueOrderKey& k : _dueOrder) {
        DueCall& d = _dueRunning[k.Index];
        if (d.Call) Guard("delayed call", [&] { d.Call(); });
    }
    _dueRunning.clear();
    _runningDue = false;
    std::erase_if(_calls, [](const TimedCall& t) { return !t.Call; });
    for (auto& t : _callsAdded) _calls.push_back(std::move(t));
    _callsAdded.clear();
}

// ---- application events

void Engine::SendApplicationPause(bool paused) {
    for (auto& c : FindObjectsOfType<Component>())
        if (c->IsActiveAndEnabled()) Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    for (auto& c : FindObjectsOfType<Component>())
        if (c->IsActiveAndEnabled()) Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
    for (auto& c : FindObjectsOfType<Component>())
        if (c->IsActiveAndEnabled()) Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

}  // namespace Platform
