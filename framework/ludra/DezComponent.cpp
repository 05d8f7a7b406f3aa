/*
 * Binds a scene object to a reactive data tree by strings that name a target property and a code.
 * Start runs ParseBinds, which picks the tree, attaches each bind string, joins the object to the
 * collections of its id and classes, and adds the automatic active and enabled flags. A plain code
 * listens to one path; a code beginning with '@' is evaluated once to learn which paths it reads,
 * then again when one of them changes. The static lookups find objects through collections kept in
 * the global tree. ClearBinds undoes the binding and relies on the Id and classes that ParseBinds
 * settled.
 */
#include "framework/ludra/DezComponent.h"

#include <algorithm>
#include <exception>

#include "framework/core/base/Format.h"
#include "framework/core/base/Numeric.h"
#include "framework/ludra/ButtonHelper.h"
#include "framework/ludra/LudraDezExtensions.h"
#include "framework/ludra/MathHelper.h"
#include "framework/reactive/DezExtensions.h"

namespace Tessil::LudraDez {

using Dez::DezExtensions;
using Dez::ExpressionEngine;
using Dez::VirtualDom::DezTreeExtensions;
using Platform::Color;
using Platform::SceneObject;
using DezTree = Dez::VirtualDom::DezTree;
using DezPath = Dez::DezPath;

namespace {

// Narrows both ends before copying, so inner blanks stay: "  a b " gives "a b". Text of blanks
// alone gives an empty string, which callers treat as absent.
std::string Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Strict on purpose of type: only a stored bool that is true counts. The integer 1, the text
// "true" and an absent value all read as false.
bool IsTrue(const Value& v) { return v.Is<bool>() && v.As<bool>(); }

// A path binding's colour: a colour as it is, a 32-bit integer unpacked,
// anything else opaque black.
Color ColorOfPathValue(const Value& v) {
    if (auto c = v.ObjectAs<ColorValue>()) return c->Color;
    if (v.Is<int32_t>()) return MathHelper::IntToColor(v.As<int32_t>());
    return Color::Black();
}

// An expression's colour: its result as a 32-bit integer, unpacked. Numbers
// outside the range saturate, fractions truncate, NaN and anything that is
// no number give 0; an unsigned 32-bit value keeps its bits.
int32_t ColorBitsOf(const Value& v) {
    return std::visit(
        [](const auto& x) -> int32_t {
            using X = std::decay_t<decltype(x)>;
            // The order of the branches matters. bool and uint32_t are integral types too, so they
            // must be picked out before the general integer branch, which would clamp the unsigned
            // one.
            if constexpr (std::is_same_v<X, bool>) {
                return x ? 1 : 0;
            } else if constexpr (std::is_same_v<X, uint32_t>) {
                // Reinterpreted, not clamped: 4278190335 (0xFF0000FF) becomes -16776961, which has
                // the same 32 bits, so no colour byte is lost.
                return static_cast<int32_t>(x);
            } else if constexpr (std::is_integral_v<X>) {
                if constexpr (std::is_signed_v<X>) {
                    // A signed 64-bit 5000000000 ends as 2147483647. Smaller signed types widen to
                    // int64_t and pass unchanged.
                    return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
                } else {
                    // An unsigned value needs an upper bound only; comparing as uint64_t keeps
                    // huge values from turning negative first.
                    return static_cast<int32_t>(std::min<uint64_t>(x, INT32_MAX));
                }
            } else if constexpr (std::is_floating_point_v<X>) {
                return SaturatingTruncate<int32_t>(x);
            } else {
                return 0;
            }
        },
        v.storage());
}

// Builds an engine that knows two functions, get and getBool. The tree is asked for through treeOf
// at each call instead of being stored, so the same code serves the global tree and trees held
// weakly. RecordingHost answers the same two names: a function added here must be added there as
// well, or discovery in AddExpression ends with an exception.
std::shared_ptr<ExpressionEngine> MakeEngine(std::function<std::shared_ptr<DezTree>()> treeOf) {
    auto engine = std::make_shared<ExpressionEngine>();
    engine->SetFunction("get", [treeOf](const Dez::ExpressionCall& call) -> Value {
        auto tree = treeOf();
        // Reached when a weakly held tree has expired. The listeners made in AddExpression catch
        // the exception and leave their target as it was.
        if (!tree) throw Dez::ExpressionException("The tree is gone.");
        return tree->GetData(call.PathArgument());
    });
    engine->SetFunction("getBool", [treeOf](const Dez::ExpressionCall& call) -> Value {
        auto tree = treeOf();
        if (!tree) throw Dez::ExpressionException("The tree is gone.");
        // The second argument is optional: without it the fallback is false.
        const Value fallback = call.Args.size() > 1 ? call.Arg(1) : Value(false);
        return ExpressionFunctions::GetBool(tree->GetData(call.PathArgument()), fallback);
    });
    return engine;
}

// One evaluation that notes the paths it reads, in the order first read.
class RecordingHost final : public Dez::IExpressionHost {
public:
    // The list is the caller's and is only referenced, so it must outlive this host.
    RecordingHost(std::shared_ptr<DezTree> tree, std::vector<DezPath>& paths) : _tree(std::move(tree)), _paths(paths) {}
    // Answers with the tree's real values, so the evaluation runs as it would on the current data.
    // A path that this one run does not reach is not recorded and gets no listener.
    Value Call(const Dez::ExpressionCall& call) override {
        const bool isGet = call.Name == "get";
        if (!isGet && call.Name != "getBool")
            throw Dez::ExpressionException("Function not defined : " + std::string(call.Name));
        const DezPath path = call.PathArgument();
        // Noted before the read, so a path without data yet is still listened to. A path read
        // twice is listed once and leads to one listener.
        if (std::find(_paths.begin(), _paths.end(), path) == _paths.end()) _paths.push_back(path);
        const Value v = _tree->GetData(path);
        if (isGet) return v;
        return ExpressionFunctions::GetBool(v, call.Args.size() > 1 ? call.Arg(1) : Value(false));
    }

private:
    std::shared_ptr<DezTree> _tree;
    std::vector<DezPath>& _paths;
};

// Tree components make their engines the same way, over their own trees.
void RegisterTreeEngines() {
    DezTreeComponent::SetExpressionEngineFactory([](const std::shared_ptr<DezTree>& tree) -> std::shared_ptr<Object> {
        return DezComponent::CreateExpressionEngine(tree);
    });
}

struct Statics {
    Statics() {
        RegisterTreeEngines();
        // The lambda asks for the global tree at each evaluation and so holds no reference to it.
        running = MakeEngine([] { return DezTree::Global(); });
    }
    std::shared_ptr<ExpressionEngine> running;
};

// A function-local static: the tree engines' factory is registered and the shared engine built on
// the first call, once, whichever component or static method comes first.
Statics& TheStatics() {
    static Statics statics;
    return statics;
}

}  // namespace

// Takes over only the settings. The tree in use, the parsed class list, the custom flags, the
// listeners and the widget handlers are not copied, so a copy has to go through ParseBinds itself.
DezComponent::DezComponent(const DezComponent& other)
    : DezBehaviour(other),
      Id(other.Id),
      Class(other.Class),
      Tag(other.Tag),
      Tree(other.Tree),
      AutoActiveBind(other.AutoActiveBind),
      AutoEnabledBind(other.AutoEnabledBind),
      Binds(other.Binds) {}

// ---- paths and statics

#define TESSIL_DEZ_PATH(Name, Text)        \
    const DezPath& DezComponent::Name() {  \
        static const DezPath path(Text);   \
        return path;                       \
    }
// Each use defines an accessor whose path is parsed on its first call and then kept for the life
// of the process, so the returned reference stays valid. Callers append an id or class name with +
// to address one entry below the base.
TESSIL_DEZ_PATH(LudraDezBasePath, "LudraDez")
TESSIL_DEZ_PATH(LudraDezIdPath, "LudraDez.Id")
TESSIL_DEZ_PATH(LudraDezClassPath, "LudraDez.Class")
TESSIL_DEZ_PATH(LudraDezClassEnablePath, "LudraDez.ClassEnable")
TESSIL_DEZ_PATH(LudraDezIdEnablePath, "LudraDez.IdEnable")
TESSIL_DEZ_PATH(LudraDezClassActivePath, "LudraDez.ClassActive")
TESSIL_DEZ_PATH(LudraDezIdActivePath, "LudraDez.IdActive")
TESSIL_DEZ_PATH(LudraDezAllButtons, "LudraDez.AllButtons")
#undef TESSIL_DEZ_PATH

EventList<const String&>& DezComponent::ButtonClick() {
    // One event for all components. ParseBinds raises it with the id of the component whose button
    // or toggle was used.
    static EventList<const String&> event;
    return event;
}

std::shared_ptr<ExpressionEngine> DezComponent::CreateExpressionEngine(const std::shared_ptr<DezTree>& tree) {
    // Weakly: the tree's listeners hold compiled expressions, which hold the engine.
    std::weak_ptr<DezTree> weak = tree;
    return MakeEngine([weak] { return weak.lock(); });
}

const std::shared_ptr<ExpressionEngine>& DezComponent::ExpressionRunning() { return TheStatics().running; }

// Gets the collection at the path or stores a new one; a value of another kind found there is
// replaced. It works on the global tree even for components bound to a private one, so the lookups
// below find objects whatever tree they listen to.
std::shared_ptr<LudraDezCollection> DezComponent::EnsureCollection(const DezPath& path) {
    const auto& global = DezTree::Global();
    if (auto c = global->GetData(path).ObjectAs<LudraDezCollection>()) return c;
    auto c = std::make_shared<LudraDezCollection>();
    global->SetData(path, Value(c));
    return c;
}

// Only reads, so asking for an unknown id gives an empty list and creates no entry. The id is the
// scoped one: a component "ok" under a tree component "shop" is found as "shop_ok".
std::vector<std::shared_ptr<SceneObject>> DezComponent::GetObjectsById(const String& id) {
    if (id.IsNullOrEmpty()) return {};
    auto c = DezTree::Global()->GetData(LudraDezIdPath() + id).ObjectAs<LudraDezCollection>();
    return c ? c->GetObjects() : std::vector<std::shared_ptr<SceneObject>>();
}

// Expects a single class name; a comma-separated list is not split here.
std::vector<std::shared_ptr<SceneObject>> DezComponent::GetObjectsByClass(const String& className) {
    if (className.IsNullOrEmpty()) return {};
    auto c = DezTree::Global()->GetData(LudraDezClassPath() + className).ObjectAs<LudraDezCollection>();
    return c ? c->GetObjects() : std::vector<std::shared_ptr<SceneObject>>();
}

std::vector<std::shared_ptr<Platform::Button>> DezComponent::GetAllButtons() {
    return ComponentsOf<Platform::Button>(EnsureCollection(LudraDezAllButtons())->GetObjects());
}

namespace {
// An empty name is refused because it names no single entry. The flag goes to the global tree,
// which is the one that components without a tree component listen to.
void SetFlag(const DezPath& base, const String& name, const Value& value) {
    if (name.IsNullOrEmpty()) return;
    DezTree::Global()->SetData(base + name, value);
}
}  // namespace

void DezComponent::SetActiveById(const String& id, bool enabled) { SetFlag(LudraDezIdActivePath(), id, Value(enabled)); }
// Stores an empty value instead of false. IsTrue reads both as false, so in either case Combined
// goes on to the classes.
void DezComponent::UnsetActiveById(const String& id) { SetFlag(LudraDezIdActivePath(), id, Value()); }
void DezComponent::SetActiveByClass(const String& c, bool enabled) {
    SetFlag(LudraDezClassActivePath(), c, Value(enabled));
}
void DezComponent::SetEnableById(const String& id, bool enabled) { SetFlag(LudraDezIdEnablePath(), id, Value(enabled)); }
void DezComponent::UnsetEnableById(const String& id) { SetFlag(LudraDezIdEnablePath(), id, Value()); }
void DezComponent::SetEnableByClass(const String& c, bool enabled) {
    SetFlag(LudraDezClassEnablePath(), c, Value(enabled));
}

// ---- instance

void DezComponent::Start() {
    LudraDezSingleton::Instance();
    ParseBinds();
}

void DezComponent::OnDestroy() {
    if (Listeners) Listeners->Dispose();
    ClearBinds();
}

// _classes is set only when Class held a comma. So "a, b" gives a and b after parsing, "a" gives
// the one name from Class itself, and an empty Class gives an empty list. The result is a copy,
// which callers may walk while the component changes.
std::vector<std::string> DezComponent::GetClasses() const {
    if (_classes) return *_classes;
    if (!Class.IsNullOrEmpty()) return {Class.str()};
    return {};
}

std::shared_ptr<ExpressionEngine> DezComponent::GetExpression() {
    TheStatics();
    auto tree = Tree.Lock();
    if (!tree) return ExpressionRunning();
    // Again each time: another part of the program may have replaced the factory.
    RegisterTreeEngines();
    // The tree component keeps the first engine it made, so one from another factory may already
    // be there despite the registration just above. Hence the checked cast.
    auto engine = std::dynamic_pointer_cast<ExpressionEngine>(tree->GetExpressionEngine());
    if (!engine) throw InvalidOperationException("The tree component's expression engine is of another kind.");
    return engine;
}

// True if the id's flag or the flag of at least one class is true. With the id false, class a
// false and class b true the result is true, so a false flag never overrules a true one. Before
// ParseBinds has chosen a tree the result is false.
bool DezComponent::Combined(const DezPath& idBase, const DezPath& classBase) const {
    if (!_tree) return false;
    if (!Id.IsNullOrEmpty() && IsTrue(_tree->GetData(idBase + Id))) return true;
    for (const auto& c : GetClasses())
        if (IsTrue(_tree->GetData(classBase + c))) return true;
    return false;
}

void DezComponent::LogError(const std::string& message) const {
    if (Owner()) GetEngine().App().Log(Platform::LogType::Error, message);
}

// Listens to one flag but ignores the value it delivers: the state depends on several flags
// together, so it is asked for anew through GetIsActive or GetIsEnabled. The handle is locked at
// each call, so a notification after the component has gone does nothing.
void DezComponent::ListenFlag(const DezPath& path, bool active) {
    Platform::Handle<DezComponent> self = Self<DezComponent>();
    auto onChange = Delegate<void(Value)>([self, active](Value) {
        auto me = self.Lock();
        if (!me || !me->Owner()) return;
        if (active) {
            me->Owner()->SetActive(me->GetIsActive());
        } else if (auto widget = me->GetComponent<Platform::Selectable>()) {
            widget->Interactable = me->GetIsEnabled();
        }
    });
    AddListener(_tree->AddDataListener<Value>(path, onChange, Tag));
}

// The order of the steps matters. The tree and the scoped Id come first because all later paths
// are built on them. Bind strings come before the automatic flags because they may set
// _customActive and _customEnable, which switch those flags off.
void DezComponent::ParseBinds() {
    TheStatics();
    SceneObject* obj = Owner();
    if (!obj) return;
    auto self = obj->shared_from_this();

    // 1. The tree, and the id scoped by the tree component's.
    if (auto treeComponent = Tree.Lock()) {
        _tree = treeComponent->Tree();
        // A tree component "shop" turns the id "ok" into "shop_ok", and an empty id into "shop".
        // The result replaces Id, so lookups, flags and click reports use the scoped form.
        if (!treeComponent->Id.IsNullOrEmpty())
            Id = Id.IsNullOrEmpty() ? treeComponent->Id : String(treeComponent->Id.str() + "_" + Id.str());
    } else {
        _tree = DezTree::Global();
    }

    // 2. Bind strings, in list order.
    for (const auto& bind : Binds) ParseBind(bind);

    // 3, 4. Buttons and toggles report clicks by the id of the moment.
    Platform::Handle<DezComponent> me = Self<DezComponent>();
    auto raiseClick = [me]() {
        auto c = me.Lock();
        if (!c || ButtonClick().IsEmpty()) return;
        // Copied, so the text handed to the subscribers stays valid even if one of them changes or
        // destroys the component.
        const String id = c->Id;
        ButtonClick().Invoke(id);
    };
    auto button = obj->GetComponent<Platform::Button>();
    if (button) {
        EnsureCollection(LudraDezAllButtons())->AddSceneObject(self);
        // A button without an id still joins the collection of all buttons, but raises no
        // ButtonClick. The handler's id is stored with the button so that ClearBinds can take it
        // off.
        if (!Id.IsNullOrEmpty()) _buttonHandlers.emplace_back(button, button->OnClick.Add(raiseClick));
    }
    if (auto toggle = obj->GetComponent<Platform::Toggle>(); toggle && !Id.IsNullOrEmpty())
        _toggleHandlers.emplace_back(toggle, toggle->OnValueChanged.Add([raiseClick](bool) { raiseClick(); }));

    // 5, 6. The id's collection and the classes.
    if (!Id.IsNullOrEmpty()) EnsureCollection(LudraDezIdPath() + Id)->AddSceneObject(self);
    Class = String(Trim(Class.str()));
    std::vector<std::string> parts;
    // Adds one part per comma plus the last, so there is at least one part, and two or more mean
    // that Class held a comma. For "a, b,,a" the parts are "a", " b", "" and "a"; trimmed, without
    // blanks and repeats, they leave a and b.
    for (std::size_t start = 0;;) {
        const std::size_t comma = Class.str().find(',', start);
        parts.push_back(Class.str().substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() >= 2) {
        for (const auto& p : parts) {
            std::string name = Trim(p);
            if (name.empty()) continue;
            if (!_classes) _classes = std::make_unique<std::vector<std::string>>();
            if (std::find(_classes->begin(), _classes->end(), name) == _classes->end()) _classes->push_back(name);
        }
    }

    // 7. Without a class: no automatic flags and no click actions.
    const std::vector<std::string> classes = GetClasses();
    if (classes.empty()) return;

    // 8. The class collections.
    for (const auto& c : classes) EnsureCollection(LudraDezClassPath() + c)->AddSceneObject(self);

    // 9, 10. Automatic flags; each stored default notifies at once.
    if (!_customActive && AutoActiveBind) {
        if (!Id.IsNullOrEmpty()) {
            // The listener goes on before the default is stored, so the notification from storing
            // it already reaches the object. Reversed, the default would not be applied until a
            // later change.
            ListenFlag(LudraDezIdActivePath() + Id, true);
            _tree->SetDefaultData(LudraDezIdActivePath() + Id, Value(false));
        }
        for (const auto& c : classes) {
            ListenFlag(LudraDezClassActivePath() + c, true);
            // Classes default to true and the id to false. With these defaults Combined gives true
            // through the class, so an object stays on until its class flags are turned off.
            _tree->SetDefaultData(LudraDezClassActivePath() + c, Value(true));
        }
    }
    if (!_customEnable && AutoEnabledBind) {
        // Without a selectable widget nothing listens; the defaults are stored all the same.
        const bool selectable = obj->GetComponent<Platform::Selectable>() != nullptr;
        if (!Id.IsNullOrEmpty()) {
            if (selectable) ListenFlag(LudraDezIdEnablePath() + Id, false);
            _tree->SetDefaultData(LudraDezIdEnablePath() + Id, Value(false));
        }
        for (const auto& c : classes) {
            if (selectable) ListenFlag(LudraDezClassEnablePath() + c, false);
            _tree->SetDefaultData(LudraDezClassEnablePath() + c, Value(true));
        }
    }

    // 11. Click actions: the id's first, then each class's.
    if (button) {
        // Fixed at binding time: the handler keeps its own copy of the paths, so a later change of
        // Id or Class does not alter them.
        std::vector<DezPath> clicks;
        if (!Id.IsNullOrEmpty()) clicks.push_back(LudraDezIdPath() + Id + "Click");
        for (const auto& c : classes) clicks.push_back(LudraDezClassPath() + c + "Click");
        // The handler is stored in the button, so it holds the tree weakly and the button by
        // handle. It then keeps neither alive and does nothing once one of them has gone.
        std::weak_ptr<DezTree> tree = _tree;
        Platform::Handle<Platform::Button> clicked = button;
        _buttonHandlers.emplace_back(button, button->OnClick.Add([tree, clicks, clicked]() {
            auto t = tree.lock();
            auto b = clicked.Lock();
            if (!t || !b) return;
            for (const auto& path : clicks) t->DoAction(path, b);
        }));
    }
}

// Splits a bind at the first splitter; later ones belong to the code. The name is a path whose
// last item is the property and whose earlier items lead down through child objects:
// "Panel.Title.text" sets the text of Title below Panel. A bind without a splitter, name or code
// is skipped without a log entry.
void DezComponent::ParseBind(const std::string& bind) {
    const std::size_t split = bind.find(SplitterCode);
    if (split == std::string::npos || split == 0) return;
    const std::string name = Trim(std::string_view(bind).substr(0, split));
    const std::string code = Trim(std::string_view(bind).substr(split + 1));
    if (name.empty() || code.empty()) return;

    const DezPath namePath(name);
    const int32_t items = namePath.Count();
    if (items == 0) return;
    std::shared_ptr<SceneObject> target = Owner() ? Owner()->shared_from_this() : nullptr;
    // Stops one short of the end, as the last item is the property. A name of one item never
    // enters the loop, so the target is the component's own object. The walk also ends at the
    // first child not found.
    for (int32_t i = 0; i + 1 < items && target; ++i) {
        const auto& item = namePath[i];
        target = LudraDezExtensions::FindChild(target, item.IsIndex() ? item.ToString() : item.Key().str());
    }
    if (!target) {
        if (items > 1) {
            LogError(Fmt::Format("Child game object not found : {0}", name));
        } else {
            LogError("Game object not found.");
        }
        return;
    }
    const auto& last = namePath[items - 1];
    // An index cannot name a property, so a name ending in one is logged and dropped.
    if (last.IsIndex()) {
        LogError("Name is not defined.");
        return;
    }
    const std::string property = last.Key().str();
    if (code[0] == '@') {
        // Strips all leading '@' signs: "@@x" gives "x". If nothing else follows, the start is the
        // text's size, which substr accepts, giving an empty expression.
        AddExpression(target, property, code.substr(code.find_first_not_of('@') == std::string::npos
                                                        ? code.size()
                                                        : code.find_first_not_of('@')));
    } else {
        AddNormalCode(target, property, DezPath(code));
    }
}

// Connects one path to one property of the target. An unknown property adds no listener, but the
// path is still updated at the end.
void DezComponent::AddNormalCode(const std::shared_ptr<SceneObject>& target, const std::string& property,
                                 const DezPath& code) {
    // Called only in the branches that need a data listener; the click branch listens to the
    // button instead. It captures by reference and must not be kept beyond this call.
    auto source = [&] { return DezTreeExtensions::AsDezListener<Value>(_tree, code, Tag); };
    if (property == "active") {
        // Set on this component even when the target is a child: a single custom active bind turns
        // off its automatic active flags. The enabled branch does the same for its own flag.
        _customActive = true;
        AddListener(LudraDezExtensions::ApplyActive<Value>(source(), target, [](Value v) { return IsTrue(v); }));
    } else if (property == "enabled") {
        _customEnable = true;
        AddListener(LudraDezExtensions::ApplyEnabled<Value>(source(), target, [](Value v) { return IsTrue(v); }));
    } else if (property == "text") {
        AddListener(LudraDezExtensions::ApplyText<Value>(source(), target, [](Value v) {
            // An absent value shows as empty text instead of the text form of nothing.
            return v.IsNone() ? String() : String(v.ToString());
        }));
    } else if (property == "color") {
        AddListener(LudraDezExtensions::ApplyColor<Value>(source(), target, [](Value v) { return ColorOfPathValue(v); }));
    } else if (property == "click") {
        using Args = std::shared_ptr<Dez::ActionArguments>;
        // The click carries no useful value, so it is mapped to empty arguments before it is sent
        // as an action to the path.
        auto clicks = LudraDezExtensions::ButtonClickAsDezListener(target);
        auto empty = DezExtensions::Select<Value, Args>(clicks, [](Value) -> Args { return Dez::ActionArgument<>::Empty(); });
        AddListener(DezTreeExtensions::MapActionTo<Args>(empty, _tree, code));
        // Then a callback kept at the path, when there is one.
        std::weak_ptr<DezTree> tree = _tree;
        AddListener(clicks->Subscribe(Delegate<void(Value)>([tree, code](Value) {
            auto t = tree.lock();
            if (!t) return;
            if (auto callback = t->GetData<Delegate<void()>>(code)) callback();
        })));
    }
    // Comes after the listener is attached, so that the update reaches it and the target need not
    // wait for the next change of the data.
    _tree->UpdateData(code);
}

// Gives each path the expression reads a listener that evaluates the whole expression again. One
// that reads hp and max gets two listeners, and a change of either recomputes the full result. An
// expression that reads no path gets no listener and is not applied.
void DezComponent::AddExpression(const std::shared_ptr<SceneObject>& target, const std::string& property,
                                 const std::string& expression) {
    // Discovery: one evaluation, noting only the paths it actually reads.
    std::vector<DezPath> paths;
    // A failure is logged but does not end the method: paths noted before it are kept, so an
    // expression that fails for want of data can work once the data arrives.
    try {
        RecordingHost host(_tree, paths);
        Dez::ExpressionTree::Parse(expression)->Evaluate(host);
    } catch (const std::exception& e) {
        LogError(Fmt::Format("Expression Error : {0} ({1})", expression, e.what()));
    }

    // What a result does to the target; nothing for properties without expression bindings.
    std::function<void(const Value&)> apply;
    Platform::Handle<SceneObject> obj = target;
    if (property == "active") {
        apply = [obj](const Value& r) {
            if (auto o = obj.Lock()) o->SetActive(IsTrue(r));
        };
    } else if (property == "enabled") {
        // Looked up once, now, so a widget added later is not picked up. When there is none, or it
        // has been destroyed, the lock gives nothing and the result is dropped.
        Platform::Handle<Platform::Selectable> widget = target->GetComponent<Platform::Selectable>();
        apply = [widget](const Value& r) {
            if (auto w = widget.Lock()) ButtonHelper::SetEnabledWithEffect(*w, IsTrue(r));
        };
    } else if (property == "text") {
        Platform::Handle<Platform::Text> text = target->GetComponent<Platform::Text>();
        apply = [text](const Value& r) {
            if (auto t = text.Lock()) t->Content = r.IsNone() ? std::string() : r.ToString();
        };
    } else if (property == "color") {
        Platform::Handle<Platform::Graphic> graphic = target->GetComponent<Platform::Graphic>();
        apply = [graphic](const Value& r) {
            if (auto g = graphic.Lock()) g->GraphicColor = MathHelper::IntToColor(ColorBitsOf(r));
        };
    }

    // Text that does not parse never gets this far, as the list of paths is then empty.
    for (const auto& path : paths) {
        std::shared_ptr<Dez::CompiledExpression> compiled;
        try {
            compiled = GetExpression()->Compile(expression);
        } catch (const std::exception&) {
            continue;
        }
        if (!apply) continue;
        // Set only once a path was found and the expression compiled, so a bind that failed
        // earlier leaves the automatic flags in charge.
        if (property == "active") _customActive = true;
        if (property == "enabled") _customEnable = true;
        auto source = DezTreeExtensions::AsDezListener<Value>(_tree, path, Tag);
        // The delivered value is ignored: the compiled expression reads all its paths itself
        // through the engine's functions.
        source->Subscribe(Delegate<void(Value)>([compiled, apply](Value) {
            // A failing evaluation applies nothing and never reaches the writer.
            Value result;
            try {
                result = compiled->Evaluate();
            } catch (const std::exception&) {
                return;
            }
            apply(result);
        }));
        AddListener(source);
    }
    // A second pass, so that the first update already finds the listeners of all paths in place.
    for (const auto& path : paths) _tree->UpdateData(path);
}

// Must run with the same Id and classes as the binding did, since they name the collections to
// leave. Had one been changed in between, the object would stay in the old collection.
void DezComponent::ClearBinds() {
    // The object's memory outlives its destruction hooks, so a dying object
    // still leaves its collections.
    if (SceneObject* obj = Owner()) {
        auto self = obj->shared_from_this();
        if (!Id.IsNullOrEmpty()) EnsureCollection(LudraDezIdPath() + Id)->RemoveSceneObject(self);
        for (const auto& c : GetClasses()) EnsureCollection(LudraDezClassPath() + c)->RemoveSceneObject(self);
        if (obj->GetComponent<Platform::Button>() || obj->GetComponent<Platform::Toggle>())
            EnsureCollection(LudraDezAllButtons())->RemoveSceneObject(self);
    }
    if (Listeners) Listeners->Dispose();
    // Goes further than the base's OnDestroy, which keeps the collector. Code that may run
    // afterwards, such as OnRemoved, therefore tests it for null.
    Listeners = nullptr;
    // Each binding puts its own handlers on the widgets: without taking the
    // last ones off, a re-bind would report every click once more.
    for (auto& [button, id] : _buttonHandlers)
        if (auto b = button.Lock()) b->OnClick.Remove(id);
    // Emptied after the removal, so a second call finds no handler ids to take off again.
    _buttonHandlers.clear();
    for (auto& [toggle, id] : _toggleHandlers)
        if (auto t = toggle.Lock()) t->OnValueChanged.Remove(id);
    _toggleHandlers.clear();
}

}  // namespace Tessil::LudraDez
