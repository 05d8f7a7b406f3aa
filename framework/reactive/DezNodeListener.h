#pragma once
// Everything that listens at one path of a tree: data, action and mapping
// listeners in three tables (before, main, after) keyed by callback, and the
// dispatch that calls them.
//
// Dispatch order is slot order. A new key takes the most recently freed slot,
// else a new one at the end. Each phase calls a copy of its table taken when
// the phase starts, so removals and additions during a dispatch take effect
// from the next one. A record removed while any dispatch runs on this thread
// stays alive until the outermost dispatch ends.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/Value.h"
#include "framework/reactive/ActionArguments.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezHandles.h"
#include "framework/reactive/DezPath.h"
#include "framework/reactive/DezValue.h"

namespace Tessil::Dez::VirtualDom {

class DezTree;
class DezNode;
class DezNodeListenerSet;

class DezNodeListener : public virtual IDisposable, public std::enable_shared_from_this<DezNodeListener> {
public:
    ~DezNodeListener() override = default;

    // The set the record belongs to; absent once disposed (or once the set is gone).
    std::shared_ptr<DezNodeListenerSet> Node() const { return _node.lock(); }
    const String& Tag() const noexcept { return _tag; }
    void SetTag(String tag) { _tag = std::move(tag); }

    virtual void Invoke(const Value& data) = 0;
    virtual const DelegateKey& GetKey() const noexcept = 0;
    // Removes the record's key from its set's tables and detaches it; a
    // detached record does nothing.
    void Dispose() override;

protected:
    // An absent set is an absent-argument error.
    explicit DezNodeListener(const std::shared_ptr<DezNodeListenerSet>& set);

private:
    std::weak_ptr<DezNodeListenerSet> _node;
    String _tag;
};

// Argument-less (calls on ActionArgument<>), one- or two-argument action
// listener (calls on an ActionArgument of exactly its own types).
template <class... Ts>
class DezNodeActionListener final : public DezNodeListener {
public:
    using Callback = Delegate<void(Ts...)>;

    DezNodeActionListener(const std::shared_ptr<DezNodeListenerSet>& set, Callback callback)
        : DezNodeListener(set), _callBack(std::move(callback)) {}

    void Invoke(const Value& data) override {
        Object* o = Tessil::Dez::detail::ObjectOf(data);
        if (!o || &o->GetClass() != &ActionArgument<Ts...>::StaticClass()) return;
        auto* a = static_cast<const ActionArgument<Ts...>*>(o);
        if constexpr (sizeof...(Ts) == 0) {
            (void)a;
            _callBack();
        } else if constexpr (sizeof...(Ts) == 1) {
            _callBack(a->Arg1);
        } else {
            _callBack(a->Arg1, a->Arg2);
        }
    }
    const DelegateKey& GetKey() const noexcept override { return _callBack.Key(); }
    const Callback& CallBack() const noexcept { return _callBack; }

private:
    Callback _callBack;
};

// Calls its callback with values that are a T (DezValueTraits), and with an
// absent value when T is a reference kind.
template <class T>
class DezNodeDataListener final : public DezNodeListener, public IDezHandle {
public:
    using Callback = Delegate<void(T)>;

    DezNodeDataListener(const std::shared_ptr<DezNodeListenerSet>& set, Callback callback)
        : DezNodeListener(set), _callBack(std::move(callback)) {}

    void Invoke(const Value& data) override {
        using Traits = DezValueTraits<T>;
        if (data.IsNone()) {
            if constexpr (Traits::AcceptsAbsent) _callBack(T());
            return;
        }
        if (Traits::Is(data)) _callBack(Traits::From(data));
    }
    const DelegateKey& GetKey() const noexcept override { return _callBack.Key(); }
    // Calls the callback with the tree's current value at the set's path
    // (T's default when it holds none or another type).
    std::shared_ptr<IDezHandle> Push() override;
    void Dispose() override { DezNodeListener::Dispose(); }

private:
    Callback _callBack;
};

// Refreshes its target path whenever its set dispatches.
class DezNodeMappingListener final : public DezNodeListener {
public:
    // An absent target is an absent-argument error.
    DezNodeMappingListener(const std::shared_ptr<DezNodeListenerSet>& set, DezPath pathTo);

    const DezPath& PathTo() const noexcept { return _pathTo; }
    void Invoke(const Value& data) override;
    const DelegateKey& GetKey() const noexcept override { return _key; }

private:
    DezPath _pathTo;
    DelegateKey _key;
};

enum class DezListenerPhase { Before, Main, After };

// Marks a store operation in progress on this thread: nodes and records
// dropped meanwhile (by a listener, while callers up the stack still use
// them) are freed when the outermost operation ends.
class DezStoreScope {
public:
    DezStoreScope() noexcept;
    ~DezStoreScope();
    DezStoreScope(const DezStoreScope&) = delete;
    DezStoreScope& operator=(const DezStoreScope&) = delete;
};

class DezNodeListenerSet : public std::enable_shared_from_this<DezNodeListenerSet> {
public:
    // When true, a removal by callback that empties a table drops it. Off.
    static bool SetNullWhenEmtpy;

    DezNodeListenerSet(DezTree* tree, DezPath path);
    DezNodeListenerSet(const DezNodeListenerSet&) = delete;
    DezNodeListenerSet& operator=(const DezNodeListenerSet&) = delete;

    // The tree that made the set; null once that tree is gone.
    DezTree* Tree() const noexcept { return _tree; }
    const DezPath& Path() const noexcept { return _path; }

    int32_t ListenerCount() const noexcept;

    // Each puts a new record under its callback in the main table (replacing
    // the record of an equal callback in its slot). An absent callback is an
    // absent-argument error.
    template <class... Ts>
    std::shared_ptr<DezNodeListener> AddActionListener(Delegate<void(Ts...)> callback) {
        RequireCallback(static_cast<bool>(callback));
        auto r = std::make_shared<DezNodeActionListener<Ts...>>(shared_from_this(), std::move(callback));
        Put(DezListenerPhase::Main, r);
        return r;
    }
    template <class T>
    std::shared_ptr<DezNodeDataListener<T>> AddDataListener(Delegate<void(T)> callback) {
        RequireCallback(static_cast<bool>(callback));
        auto r = std::make_shared<DezNodeDataListener<T>>(shared_from_this(), std::move(callback));
        Put(DezListenerPhase::Main, r);
        return r;
    }
    // At most one mapping per target text; the existing one is returned.
    std::shared_ptr<DezNodeListener> AddMapping(const DezPath& target);
    // Puts a record made elsewhere into a table (the before and after tables
    // are reached only this way). A record of another set is refused.
    void AddRecord(DezListenerPhase phase, const std::shared_ptr<DezNodeListener>& record);

    bool RemoveListener(const DelegateKey& key) { return RemoveFrom(_main, key); }
    bool RemoveBeforeListener(const DelegateKey& key) { return RemoveFrom(_before, key); }
    bool RemoveAfterListener(const DelegateKey& key) { return RemoveFrom(_after, key); }
    template <class Sig>
    bool RemoveListener(const Delegate<Sig>& callback) {
        return RemoveListener(callback.Key());
    }
    // Removes the record's key from the main, before and after tables.
    void RemoveListener(const DezNodeListener& record);
    // Removes the records whose tag equals `tag` (absent matches absent),
    // main, before, after, each in table order; adds their number to `count`.
    // The removed records are appended to `removed` when given (the caller
    // releases them), else released here.
    void RemoveByTag(const String& tag, int32_t& count,
                     std::vector<std::shared_ptr<DezNodeListener>>* removed = nullptr);

    // Dispatches to before, main and after listeners; true when a main
    // listener was called. Only a DezCancelException from a before-listener
    // is absorbed (result false).
    bool DispatchData(const Value& data) { return Dispatch(data); }
    bool DispatchAction(const std::shared_ptr<ActionArguments>& arguments) { return Dispatch(Value(arguments)); }

    // The records of a table in dispatch order (for inspection and tests).
    std::vector<std::shared_ptr<DezNodeListener>> Records(DezListenerPhase phase = DezListenerPhase::Main) const;

    // Nested dispatches on one thread beyond this fail with InvalidOperationException.
    static constexpr int MaxDispatchDepth = 64;

    // Keeps an object alive until the outermost store operation of this
    // thread ends (frees it at once when none runs).
    static void Defer(std::shared_ptr<void> keep);

private:
    friend class DezTree;
    friend class DezNode;

    class Table {
    public:
        int32_t Count() const noexcept { return _count; }
        // The record it replaced, if any.
        std::shared_ptr<DezNodeListener> Put(std::shared_ptr<DezNodeListener> record);
        std::shared_ptr<DezNodeListener> Remove(const DelegateKey& key);
        void CopyTo(std::vector<DezNodeListener*>& out) const;
        void Touch() noexcept { _dirty = true; }
        template <class F>
        void ForEach(F&& f) const {
            for (const auto& r : _slots)
                if (r) f(r);
        }

    private:
        std::vector<std::shared_ptr<DezNodeListener>> _slots;  // null: a free slot
        std::vector<uint32_t> _free;                          // last freed on top
        std::unordered_map<DelegateKey, uint32_t, DelegateKeyHash> _index;
        int32_t _count = 0;
        // The records in slot order, rebuilt after a change: what a phase copies.
        mutable std::vector<DezNodeListener*> _dense;
        mutable bool _dirty = false;
    };

    static void RequireCallback(bool present);
    std::unique_ptr<Table>& TableOf(DezListenerPhase phase) noexcept;
    void Put(DezListenerPhase phase, const std::shared_ptr<DezNodeListener>& record);
    bool RemoveFrom(std::unique_ptr<Table>& table, const DelegateKey& key);
    bool Dispatch(const Value& item);
    // Frees a record now, or after the outermost dispatch when one runs.
    static void Release(std::shared_ptr<DezNodeListener> record);

    DezTree* _tree;
    DezPath _path;
    DezNode* _attached = nullptr;  // the node whose path this is, while it is in the tree
    std::unique_ptr<Table> _main;
    std::unique_ptr<Table> _before;
    std::unique_ptr<Table> _after;
};

}  // namespace Tessil::Dez::VirtualDom
