#pragma once
// The observable store: a tree of nodes addressed by paths. Every write
// stores and tells the listeners of exactly its own path, without comparing
// with the old value. Actions use the same paths and listener sets but no
// nodes. Main thread only, except the queued forms and event subscription.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/EventArgs.h"
#include "framework/core/types/Object.h"
#include "framework/core/types/Value.h"
#include "framework/reactive/ActionArguments.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezEvents.h"
#include "framework/reactive/DezHandles.h"
#include "framework/reactive/DezNodeListener.h"
#include "framework/reactive/DezPath.h"
#include "framework/reactive/DezValue.h"
#include "framework/reactive/Disposables.h"

namespace Tessil::Dez {

class DezPathEventArgs : public EventArgsBase {
public:
    explicit DezPathEventArgs(DezPath path) : Path(std::move(path)) {}
    DezPath Path;
};

class DezPathValueEventArgs : public DezPathEventArgs {
public:
    DezPathValueEventArgs(DezPath path, Value value) : DezPathEventArgs(std::move(path)), Value_(std::move(value)) {}
    const Tessil::Value& Value() const noexcept { return Value_; }
    Tessil::Value Value_;
};

// A binding that supplies a node's value on demand and receives its writes.
template <class T = void>
class ComputedData;

template <>
class ComputedData<void> {
public:
    virtual ~ComputedData() = default;
    virtual Value GetData() = 0;
    virtual void SetData(const Value& value) = 0;
};

template <class T>
class ComputedData : public ComputedData<void> {
public:
    ComputedData(Delegate<T()> getter, Delegate<void(T)> setter)
        : _getter(std::move(getter)), _setter(std::move(setter)) {}

    // Absent without a getter.
    Value GetData() override {
        if (!_getter) return Value();
        return DezValueTraits<T>::ToValue(_getter());
    }
    // The setter hears values that are a T, and absent for reference kinds;
    // anything else is dropped.
    void SetData(const Value& value) override {
        if (!_setter) return;
        if (DezValueTraits<T>::Accepts(value)) _setter(DezValueTraits<T>::From(value));
    }

private:
    Delegate<T()> _getter;
    Delegate<void(T)> _setter;
};

}  // namespace Tessil::Dez

namespace Tessil::Dez::VirtualDom {

inline constexpr const char* TessilNamespace = "Tessil.Dez.VirtualDom";

class DezNode : public std::enable_shared_from_this<DezNode> {
public:
    // When true, a removal that empties the children drops their table. Off.
    static bool SetNullWhenEmtpy;

    DezNode(DezTree* tree, PathItem local);
    ~DezNode();
    DezNode(const DezNode&) = delete;
    DezNode& operator=(const DezNode&) = delete;

    const PathItem& LocalPath() const noexcept { return _local; }
    // Built when first asked for: a node keeps no text of its own otherwise,
    // so a chain of any depth costs memory in proportion to its length.
    const DezPath& Path() const;
    DezTree* Tree() const noexcept { return _tree; }
    DezNode* Parent() const noexcept { return _parent; }
    // The children in creation order.
    const std::vector<std::shared_ptr<DezNode>>& ChildNodes() const noexcept;
    bool IsTerminal() const noexcept { return !_children || _children->order.empty(); }
    // The current value is a boxed argument-less or action-arguments callback.
    bool IsAction() const;
    // The binding's value when a binding is present, else the data.
    Value GetData() const;
    bool IsComputedData() const noexcept { return _computed != nullptr; }
    int32_t Counter() const noexcept { return _counter; }
    int32_t ListenerCount() const noexcept;
    const std::shared_ptr<DezNodeListenerSet>& ListenerSet() const noexcept { return _set; }
    std::string GetBreifString() const;
    // The parent's text, "." and the item's text; the root's is empty.
    std::string ToString() const;

    // Store operations.
    void AddChild(const std::shared_ptr<DezNode>& node);
    bool RemoveChild(const std::shared_ptr<DezNode>& node);
    DezNode* GetNode(const PathItem& item) const noexcept;
    DezNode* EnsureNode(const PathItem& item);
    void SetData(Value value);
    void SetDataDeep(const Value& value);
    void SetDefaultData(Value value);
    void SetComputed(std::shared_ptr<ComputedData<>> computed);
    void UpdateData();
    void Clear();

private:
    friend class DezTree;
    struct Children {
        std::vector<std::shared_ptr<DezNode>> order;
        // Key items by item, built once a node has many children; elements
        // are found by position.
        std::unordered_map<PathItem, DezNode*, PathItemHash> index;
        bool indexed = false;
    };
    static constexpr std::size_t IndexFrom = 16;
    void IndexChild(DezNode* node);
    DezNode* AppendFresh(const PathItem& item);
    void Adopt(DezNode* node);

    void SetDataDeepAt(const Value& value, int depth);
    void AttachSet(std::shared_ptr<DezNodeListenerSet> set) noexcept;
    void UnlinkSet() noexcept;
    void LeaveTree() noexcept;
    void Detach() noexcept;
    void DropChildren() noexcept;
    // The value a deep set put here, read again from where that set began.
    Value ReadFromOrigin() const;
    bool StoredIsPresent() const noexcept { return !_data.IsNone(); }

    PathItem _local;
    mutable DezPath _path;
    mutable bool _pathKnown = true;
    int32_t _depth = 0;
    DezTree* _tree;
    DezNode* _parent = nullptr;
    std::shared_ptr<DezNodeListenerSet> _set;
    std::unique_ptr<Children> _children;
    Value _data;
    std::shared_ptr<ComputedData<>> _computed;
    int32_t _counter = 0;
    // Filled by a deep set: how many parents up that set began (0: not filled
    // by a deep set below its top). The steps are the local items on the way.
    int32_t _originHops = 0;
};

class DezTree : public Object, public std::enable_shared_from_this<DezTree> {
    TESSIL_CLASS(DezTree, Object)

    DezTree();
    ~DezTree() override;
    DezTree(const DezTree&) = delete;
    DezTree& operator=(const DezTree&) = delete;

    // The process-wide tree, made on first use.
    static const std::shared_ptr<DezTree>& Global();
    // Tests only: replaces the global tree with a fresh one.
    static void ResetGlobalForTests();

    String GetName() const override;
    bool IsGlobal() const noexcept { return _global; }
    const std::shared_ptr<DezNode>& RootNode() const noexcept { return _root; }

    // ---- data ----
    Value GetData(const DezPath& path);
    template <class T>
    T GetData(const DezPath& path) {
        return DezValueTraits<T>::From(GetData(path));
    }
    void SetData(const DezPath& path, const Value& value) { SetValue(path, value); }
    void SetData(const DezPath& path, const char* text) { SetValue(path, Value(text)); }
    template <class T>
    void SetData(const DezPath& path, const T& value) {
        SetValue(path, DezValueTraits<T>::ToValue(value));
    }
    void SetDataDeep(const DezPath& path, const Value& value);
    template <class T>
    void SetDataDeep(const DezPath& path, const T& value) {
        SetDataDeep(path, DezValueTraits<T>::ToValue(value));
    }
    void SetDefaultData(const DezPath& path, const Value& value);
    template <class T>
    void SetDefaultData(const DezPath& path, const T& value) {
        SetDefaultData(path, DezValueTraits<T>::ToValue(value));
    }
    // Posts a SetData of the captured arguments to the main-thread queue.
    template <class T>
    void SetDataQueued(const DezPath& path, const T& value) {
        QueuedAction::Do([tree = shared_from_this(), path, v = DezValueTraits<T>::ToValue(value)]() {
            tree->SetValue(path, v);
        });
    }
    // Dispatches the current value again without writing it (a node filled by
    // a deep set first reads it again from where that set began).
    void UpdateData(const DezPath& path);
    // Installs a binding of the two (either may be absent; both absent removes
    // the binding). Disposing the result clears whatever binding the node
    // holds then, once.
    template <class T>
    std::shared_ptr<IDisposable> SetComputedData(const DezPath& path, Delegate<T()> getter, Delegate<void(T)> setter) {
        std::shared_ptr<ComputedData<>> c;
        if (getter || setter) c = std::make_shared<ComputedData<T>>(std::move(getter), std::move(setter));
        return SetComputed(path, std::move(c));
    }

    // ---- actions ----
    void DoAction(const DezPath& path) { DoAction(path, ActionArgument<>::Empty()); }
    void DoAction(const DezPath& path, const std::shared_ptr<ActionArguments>& arguments);
    template <class T1, class... Ts>
        requires(sizeof...(Ts) > 0 || !std::is_convertible_v<T1, std::shared_ptr<ActionArguments>>)
    void DoAction(const DezPath& path, T1 arg1, Ts... args) {
        static_assert(sizeof...(Ts) <= 1);
        DoAction(path, std::static_pointer_cast<ActionArguments>(
                           std::make_shared<ActionArgument<T1, Ts...>>(std::move(arg1), std::move(args)...)));
    }
    void DoActionQueued(const DezPath& path);

    template <class... Ts>
    std::shared_ptr<IDisposable> AddActionListener(const DezPath& path, Delegate<void(Ts...)> callback,
                                                   const String& tag = String()) {
        RequireArguments(path, static_cast<bool>(callback));
        auto r = EnsureListenerSet(path)->AddActionListener<Ts...>(std::move(callback));
        r->SetTag(tag);
        return r;
    }
    template <class T>
    std::shared_ptr<IDezHandle> AddDataListener(const DezPath& path, Delegate<void(T)> callback,
                                                const String& tag = String()) {
        RequireArguments(path, static_cast<bool>(callback));
        auto r = EnsureListenerSet(path)->AddDataListener<T>(std::move(callback));
        r->SetTag(tag);
        return r;
    }
    template <class T>
    bool RemoveListener(const DezPath& path, const Delegate<void(T)>& callback) {
        return RemoveDelegateListener(path, callback.Key());
    }
    bool RemoveDelegateListener(const DezPath& path, const DelegateKey& key);
    template <class Sig>
    bool RemoveDelegateListener(const DezPath& path, const Delegate<Sig>& callback) {
        return RemoveDelegateListener(path, callback.Key());
    }
    // Removes the listeners with the tag from the sets of existing nodes.
    int32_t RemoveListenersByTag(const String& tag);
    void AddMappings(const DezPath& source, const std::vector<DezPath>& targets);
    void AddMappingsFrom(const DezPath& target, const std::vector<DezPath>& sources);

    // The set of the path, made when missing (and attached to the node that
    // has exactly this path text, when one exists).
    std::shared_ptr<DezNodeListenerSet> EnsureListenerSet(const DezPath& path);
    std::shared_ptr<DezNodeListenerSet> FindListenerSet(const DezPath& path) const;
    // The node at the path, or null; creates nothing.
    std::shared_ptr<DezNode> FindNode(const DezPath& path) const;

    DezSyncEvent<DezPathValueEventArgs> PathSet;
    DezSyncEvent<DezPathEventArgs> PathSetComputed;
    DezSyncEvent<DezPathEventArgs> PathUpdate;
    DezSyncEvent<DezPathEventArgs> PathGet;
    DezSyncEvent<DezPathValueEventArgs> PathDoAction;

private:
    friend class DezNode;
    explicit DezTree(bool global);

    static void RequireArguments(const DezPath& path, bool present);
    static void RequirePath(const DezPath& path);
    void SetValue(const DezPath& path, const Value& value);
    std::shared_ptr<IDisposable> SetComputed(const DezPath& path, std::shared_ptr<ComputedData<>> computed);
    DezNode* WalkRead(const DezPath& path) const noexcept;
    // Whether a set may exist for a node at this depth with this last item.
    bool MayHaveSet(int32_t depth, const PathItem& last) const noexcept {
        if (depth < 0 || static_cast<std::size_t>(depth) >= _setDepths.size()) return false;
        const auto& byLast = _setDepths[static_cast<std::size_t>(depth)];
        return !byLast.empty() && byLast.count(last.TextHash()) != 0;
    }
    // The node of the path: through the path's set when a node holds it, else by walking.
    DezNode* FindFast(const DezPath& path) const noexcept;
    DezNode* WalkWriteFast(const DezPath& path);
    DezNode* WalkWrite(const DezPath& path);

    bool _global = false;
    std::shared_ptr<DezNode> _root;
    std::unordered_map<DezPath, std::shared_ptr<DezNodeListenerSet>, DezPathHash, DezPathEqual> _sets;
    // Per item count of the set paths, the hashes of their last segments: a
    // new node looks for its set only when one could be its own.
    std::vector<std::unordered_map<std::size_t, int32_t>> _setDepths;
};

template <class T>
std::shared_ptr<IDezHandle> DezNodeDataListener<T>::Push() {
    auto set = Node();
    if (set && set->Tree()) _callBack(set->Tree()->template GetData<T>(set->Path()));
    return std::static_pointer_cast<DezNodeDataListener<T>>(shared_from_this());
}

}  // namespace Tessil::Dez::VirtualDom
