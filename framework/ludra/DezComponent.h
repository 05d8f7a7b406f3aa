#pragma once
// Binding by naming convention: a component that wires a piece of user
// interface to the reactive tree without code of its own. Its settings (an
// id, classes, bind strings) are scene data:
//
//  - it publishes its object in collections of the global tree under
//    "LudraDez.Id" + id, "LudraDez.Class" + class and, for buttons,
//    "LudraDez.AllButtons", so scripts find objects by id or class;
//  - boolean flags in its tree ("LudraDez.IdActive" + id, "LudraDez.ClassActive"
//    + class, and the same for "Enable") show, hide, enable and disable it;
//  - a click on its button raises ButtonClick with its id and fires
//    "LudraDez.Id" + id + "Click" and "LudraDez.Class" + class + "Click";
//  - bind strings "name:code" bind "active", "enabled", "text", "color" or
//    "click" of the object or a named child to a path, or (code "@...") to an
//    expression over paths.
//
// It works on the global tree, or on the private tree of the DezTreeComponent
// named in Tree. Bind strings are scene data: malformed ones are skipped,
// missing children and bad expressions are logged as errors and binding goes
// on; an expression that fails on a notification applies nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/LudraDezCollection.h"
#include "framework/reactive/DezExpression.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez {

// A colour kept as tree data, for "color" bindings that take colours as they are.
class ColorValue final : public Object {
    TESSIL_CLASS(ColorValue, Object)
    ColorValue() = default;
    explicit ColorValue(Platform::Color c) : Color(c) {}
    Platform::Color Color;
};

class ExpressionFunctions {
public:
    // The value when it is a bool, else the default.
    static Value GetBool(const Value& value, const Value& defaultValue) {
        return value.Is<bool>() ? value : defaultValue;
    }
};

class DezComponent : public DezBehaviour {
    TESSIL_CLASS(DezComponent, DezBehaviour)
    using DezTree = Dez::VirtualDom::DezTree;
    using DezPath = Dez::DezPath;

    DezComponent() : DezBehaviour(false) {}
    // A copy has the settings and nothing bound.
    DezComponent(const DezComponent& other);

    // ---- settings
    String Id;
    String Class;
    String Tag = String("view");
    Platform::Handle<DezTreeComponent> Tree;
    bool AutoActiveBind = true;
    bool AutoEnabledBind = true;
    std::vector<std::string> Binds;

    // ---- binding
    void ParseBinds();
    // Takes the object out of its collections, releases the listeners and
    // the button and toggle handlers; the custom marks and classes stay.
    void ClearBinds();
    void UpdateBinds() {
        ClearBinds();
        ParseBinds();
    }
    std::vector<std::string> GetClasses() const;
    std::shared_ptr<Dez::ExpressionEngine> GetExpression();
    bool GetIsActive() const { return Combined(LudraDezIdActivePath(), LudraDezClassActivePath()); }
    bool GetIsEnabled() const { return Combined(LudraDezIdEnablePath(), LudraDezClassEnablePath()); }
    // The tree in use (null before binding).
    const std::shared_ptr<DezTree>& BoundTree() const noexcept { return _tree; }

    void Start() override;
    void OnDestroy() override;
    void OnCopied(const Platform::CopyMap& map) override { Tree = map.Map(Tree); }

    // ---- process-wide
    static const DezPath& LudraDezBasePath();
    static const DezPath& LudraDezIdPath();
    static const DezPath& LudraDezClassPath();
    static const DezPath& LudraDezClassEnablePath();
    static const DezPath& LudraDezIdEnablePath();
    static const DezPath& LudraDezClassActivePath();
    static const DezPath& LudraDezIdActivePath();
    static const DezPath& LudraDezAllButtons();
    static constexpr char SplitterCode = ':';
    static constexpr char SplitterName = '.';

    // The id of each clicked object. Handlers may be added and removed from any thread.
    static EventList<const String&>& ButtonClick();

    // An engine with "get" and "getBool" reading the tree (held weakly).
    static std::shared_ptr<Dez::ExpressionEngine> CreateExpressionEngine(const std::shared_ptr<DezTree>& tree);
    // The shared engine of components on the global tree (which it reads as
    // it is at each call).
    static const std::shared_ptr<Dez::ExpressionEngine>& ExpressionRunning();
    static std::shared_ptr<LudraDezCollection> EnsureCollection(const DezPath& path);
    static std::vector<std::shared_ptr<Platform::SceneObject>> GetObjectsById(const String& id);
    static std::vector<std::shared_ptr<Platform::SceneObject>> GetObjectsByClass(const String& className);
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsById(const String& id) {
        return ComponentsOf<T>(GetObjectsById(id));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> GetComponentsByClass(const String& className) {
        return ComponentsOf<T>(GetObjectsByClass(className));
    }
    static std::vector<std::shared_ptr<Platform::Button>> GetAllButtons();
    static void SetActiveById(const String& id, bool enabled);
    static void UnsetActiveById(const String& id);
    static void SetActiveByClass(const String& className, bool enabled);
    static void SetEnableById(const String& id, bool enabled);
    static void UnsetEnableById(const String& id);
    static void SetEnableByClass(const String& className, bool enabled);

private:
    template <class T>
    static std::vector<std::shared_ptr<T>> ComponentsOf(const std::vector<std::shared_ptr<Platform::SceneObject>>& objs) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : objs)
            if (auto c = o->GetComponent<T>()) out.push_back(std::move(c));
        return out;
    }

    void ParseBind(const std::string& bind);
    void AddNormalCode(const std::shared_ptr<Platform::SceneObject>& target, const std::string& property,
                       const DezPath& code);
    void AddExpression(const std::shared_ptr<Platform::SceneObject>& target, const std::string& property,
                       const std::string& expression);
    void ListenFlag(const DezPath& path, bool active);
    bool Combined(const DezPath& idBase, const DezPath& classBase) const;
    void LogError(const std::string& message) const;
    void AddListener(const std::shared_ptr<IDisposable>& d) { Listeners += d; }

    std::shared_ptr<DezTree> _tree;
    std::unique_ptr<std::vector<std::string>> _classes;  // two or more names; only added to
    bool _customActive = false;
    bool _customEnable = false;
    // The handlers put on the object's own widgets, taken off again on clearing.
    std::vector<std::pair<Platform::Handle<Platform::Button>, uint64_t>> _buttonHandlers;
    std::vector<std::pair<Platform::Handle<Platform::Toggle>, uint64_t>> _toggleHandlers;
};

}  // namespace Tessil::LudraDez
