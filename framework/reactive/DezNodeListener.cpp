/*
 * Keeps the listeners of one path in three slot tables and calls them phase by phase with a value.
 * Dispatch copies a table into a pooled list of raw pointers and walks that copy, so a listener
 * may add or remove records meanwhile. What makes the raw pointers valid is a per-thread busy
 * count: while it is above zero, removed records are parked in t_released rather than freed.
 * Dispatches and store scopes both raise that count, and whichever brings it back to zero frees
 * what was parked.
 */
#include "framework/reactive/DezNodeListener.h"

#include <utility>

#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/Pool.h"
#include "framework/reactive/DezTree.h"

namespace Tessil::Dez::VirtualDom {

namespace {

// Dispatch state of this thread: the nesting depth, the records removed while
// a dispatch runs (kept alive until the outermost one ends, since the phase
// copies hold them by address), and the pool of copy lists.
thread_local int t_depth = 0;
// Counts dispatches and store scopes together, while t_depth counts dispatches only; a store scope
// thus delays freeing without using up the nesting limit.
thread_local int t_busy = 0;
thread_local std::vector<std::shared_ptr<void>> t_released;

// The parked records are swapped into a local before they die, because a destructor may start
// another scope or park more objects, and t_released must not change while it is being cleared.
void EndBusy() {
    if (--t_busy == 0 && !t_released.empty()) {
        std::vector<std::shared_ptr<void>> released;
        released.swap(t_released);
        released.clear();
    }
}
thread_local Collections::Pool<std::vector<DezNodeListener*>> t_lists;

// Only the address matters: paired with a record's own address it gives each mapping record a
// distinct key. The value is never read.
char MappingKeyTag = 0;

class DispatchScope {
public:
    // The limit is tested before the counters move, since a constructor that throws gets no
    // destructor call to lower them. At depth 63 a dispatch still enters and makes it 64; the next
    // nested one throws.
    explicit DispatchScope(const DezPath& path) {
        if (t_depth >= DezNodeListenerSet::MaxDispatchDepth)
            throw InvalidOperationException("Too many nested dispatches at the path \"" + path.ToString() + "\".");
        ++t_depth;
        ++t_busy;
        _list = t_lists.Get();
    }
    // EndBusy comes last because it can run record destructors. By then the raw pointers are gone,
    // the list is back in the pool and the depth is lowered.
    ~DispatchScope() {
        _list.clear();
        t_lists.Recycle(std::move(_list));
        --t_depth;
        EndBusy();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    std::vector<DezNodeListener*>& List() noexcept { return _list; }

private:
    std::vector<DezNodeListener*> _list;
};

}  // namespace

bool DezNodeListenerSet::SetNullWhenEmtpy = false;

DezStoreScope::DezStoreScope() noexcept { ++t_busy; }
DezStoreScope::~DezStoreScope() { EndBusy(); }

// ---- records ----------------------------------------------------------------

DezNodeListener::DezNodeListener(const std::shared_ptr<DezNodeListenerSet>& set) : _node(set) {
    if (!set) throw ArgumentNullException("set");
}

// A second call finds no set and returns, as the first one resets the link.
void DezNodeListener::Dispose() {
    auto set = _node.lock();
    if (!set) return;
    // Keep this record alive while its set lets go of it.
    auto self = shared_from_this();
    set->RemoveListener(*this);
    _node.reset();
}

DezNodeMappingListener::DezNodeMappingListener(const std::shared_ptr<DezNodeListenerSet>& set, DezPath pathTo)
    : DezNodeListener(set), _pathTo(std::move(pathTo)) {
    if (_pathTo.IsAbsent()) throw ArgumentNullException("pathTo");
    _key.Target = this;
    _key.Method = &MappingKeyTag;
}

// The dispatched value is ignored; the target path is refreshed through the tree. The local
// pointer holds the set during the call.
void DezNodeMappingListener::Invoke(const Value&) {
    auto set = Node();
    if (!set || !set->Tree()) return;
    set->Tree()->UpdateData(_pathTo);
}

// ---- tables -----------------------------------------------------------------

std::shared_ptr<DezNodeListener> DezNodeListenerSet::Table::Put(std::shared_ptr<DezNodeListener> record) {
    const DelegateKey& key = record->GetKey();
    auto it = _index.find(key);
    if (it != _index.end()) {
        std::shared_ptr<DezNodeListener> old = std::move(_slots[it->second]);
        _slots[it->second] = std::move(record);
        _dirty = true;
        return old;
    }
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _index.emplace(key, slot);
    _slots[slot] = std::move(record);
    ++_count;
    _dirty = true;
    return nullptr;
}

// The record is handed back, not freed here, so the caller can decide whether it must outlive a
// running dispatch. Other slots don't move, which keeps their indexes valid.
std::shared_ptr<DezNodeListener> DezNodeListenerSet::Table::Remove(const DelegateKey& key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    const uint32_t slot = it->second;
    _index.erase(it);
    std::shared_ptr<DezNodeListener> old = std::move(_slots[slot]);
    _slots[slot] = nullptr;
    _free.push_back(slot);
    --_count;
    _dirty = true;
    return old;
}

// The dense list is rebuilt only after a change. Callers get a copy of it because a nested
// dispatch may rebuild it while they are still iterating.
void DezNodeListenerSet::Table::CopyTo(std::vector<DezNodeListener*>& out) const {
    if (_dirty) {
        _dense.clear();
        for (const auto& r : _slots)
            if (r) _dense.push_back(r.get());
        _dirty = false;
    }
    out.assign(_dense.begin(), _dense.end());
}

// ---- set --------------------------------------------------------------------

DezNodeListenerSet::DezNodeListenerSet(DezTree* tree, DezPath path) : _tree(tree), _path(std::move(path)) {}

int32_t DezNodeListenerSet::ListenerCount() const noexcept {
    return (_main ? _main->Count() : 0) + (_before ? _before->Count() : 0) + (_after ? _after->Count() : 0);
}

void DezNodeListenerSet::RequireCallback(bool present) {
    if (!present) throw ArgumentNullException();
}

std::unique_ptr<DezNodeListenerSet::Table>& DezNodeListenerSet::TableOf(DezListenerPhase phase) noexcept {
    switch (phase) {
        case DezListenerPhase::Before:
            return _before;
        case DezListenerPhase::After:
            return _after;
        default:
            return _main;
    }
}

void DezNodeListenerSet::Put(DezListenerPhase phase, const std::shared_ptr<DezNodeListener>& record) {
    auto& table = TableOf(phase);
    if (!table) table = std::make_unique<Table>();
    // A replaced record may still be in the copy of a running phase, so it goes through Release
    // like a removed one.
    Release(table->Put(record));
}

void DezNodeListenerSet::AddRecord(DezListenerPhase phase, const std::shared_ptr<DezNodeListener>& record) {
    if (!record) throw ArgumentNullException("record");
    if (!record->GetKey()) throw ArgumentNullException("record");
    // A disposed record has no set any more and is refused here too.
    if (record->Node().get() != this) throw ArgumentException("The record belongs to another set.", "record");
    Put(phase, record);
}

// Mapping keys differ per record, so the table can't detect a repeated target; the scan of the
// main table does. The tree is required even when the mapping already exists.
std::shared_ptr<DezNodeListener> DezNodeListenerSet::AddMapping(const DezPath& target) {
    if (target.IsAbsent()) throw ArgumentNullException();
    if (!_tree) throw NullReferenceException("Model");
    if (_main) {
        std::shared_ptr<DezNodeListener> found;
        _main->ForEach([&](const std::shared_ptr<DezNodeListener>& r) {
            if (found) return;
            auto* m = dynamic_cast<DezNodeMappingListener*>(r.get());
            if (m && m->PathTo() == target) found = r;
        });
        if (found) return found;
    }
    auto r = std::make_shared<DezNodeMappingListener>(shared_from_this(), target);
    Put(DezListenerPhase::Main, r);
    return r;
}

bool DezNodeListenerSet::RemoveFrom(std::unique_ptr<Table>& table, const DelegateKey& key) {
    if (!key || !table) return false;
    auto removed = table->Remove(key);
    if (!removed) return false;
    // Dropping the table during a dispatch is tolerated: the running phase walks its own copy, and
    // later phases test the pointer again.
    if (SetNullWhenEmtpy && table->Count() == 0) table.reset();
    Release(std::move(removed));
    return true;
}

void DezNodeListenerSet::RemoveListener(const DezNodeListener& record) {
    // The key is copied because the first removal may free the record that holds it.
    const DelegateKey key = record.GetKey();
    RemoveFrom(_main, key);
    RemoveFrom(_before, key);
    RemoveFrom(_after, key);
}

void DezNodeListenerSet::RemoveByTag(const String& tag, int32_t& count,
                                     std::vector<std::shared_ptr<DezNodeListener>>* removed) {
    std::vector<std::shared_ptr<DezNodeListener>> local;
    auto& out = removed ? *removed : local;
    for (auto* table : {&_main, &_before, &_after}) {
        if (!*table) continue;
        // Keys are gathered first so that the table isn't changed while ForEach walks it. Emptied
        // tables stay here, whatever SetNullWhenEmtpy says.
        std::vector<DelegateKey> keys;
        (*table)->ForEach([&](const std::shared_ptr<DezNodeListener>& r) {
            if (r->Tag() == tag) keys.push_back(r->GetKey());
        });
        for (const DelegateKey& k : keys) {
            if (auto r = (*table)->Remove(k)) {
                ++count;
                out.push_back(std::move(r));
            }
        }
    }
    if (!removed)
        for (auto& r : local) Release(std::move(r));
}

std::vector<std::shared_ptr<DezNodeListener>> DezNodeListenerSet::Records(DezListenerPhase phase) const {
    std::vector<std::shared_ptr<DezNodeListener>> out;
    const auto& table = const_cast<DezNodeListenerSet*>(this)->TableOf(phase);
    if (table) table->ForEach([&](const std::shared_ptr<DezNodeListener>& r) { out.push_back(r); });
    return out;
}

void DezNodeListenerSet::Release(std::shared_ptr<DezNodeListener> record) {
    if (!record) return;
    // When nothing is running, the parameter simply goes out of scope and drops its reference.
    if (t_busy > 0) t_released.push_back(std::move(record));
}

void DezNodeListenerSet::Defer(std::shared_ptr<void> keep) {
    if (keep && t_busy > 0) t_released.push_back(std::move(keep));
}

bool DezNodeListenerSet::Dispatch(const Value& item) {
    DispatchScope scope(_path);
    auto& list = scope.List();
    if (_before && _before->Count() > 0) {
        _before->CopyTo(list);
        try {
            // A cancel skips the remaining before-listeners and both later phases; any other
            // exception leaves Dispatch, with the scope still cleaning up.
            for (DezNodeListener* r : list) r->Invoke(item);
        } catch (const DezCancelException&) {
            return false;
        }
        list.clear();
    }
    bool result = false;
    // The table is read only now, so a main listener that a before-listener added or removed
    // already counts in this dispatch.
    if (_main && _main->Count() > 0) {
        _main->CopyTo(list);
        for (DezNodeListener* r : list) {
            // Set before the call, so a listener that ignores the value because of its type still
            // makes the result true.
            result = true;
            r->Invoke(item);
        }
        list.clear();
    }
    // Runs even when there was no main listener, and doesn't affect the result.
    if (_after && _after->Count() > 0) {
        _after->CopyTo(list);
        for (DezNodeListener* r : list) r->Invoke(item);
        list.clear();
    }
    return result;
}

}  // namespace Tessil::Dez::VirtualDom
