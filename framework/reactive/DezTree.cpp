/*
 * Keeps values in a tree of nodes and listener sets in a separate table keyed by path, so a set
 * can exist before its node and stay after it. A write raises the tree's event, opens a
 * DezStoreScope, finds or creates the node, stores the value there and dispatches it to the
 * attached set. Node and set point at each other while they belong together, and each change to
 * the tree's shape has to keep both pointers in step. Deep writes also spread a record's
 * properties and a list's elements over child nodes, which remember how far above them the source
 * value lies.
 */
#include "framework/reactive/DezTree.h"

#include <algorithm>
#include <utility>

#include "framework/core/base/Format.h"
#include "framework/core/types/ObjectType.h"

namespace Tessil::Dez::VirtualDom {

namespace {

bool IsActionValue(const Value& v) {
    // Only these two delegate shapes count as actions; a boxed delegate with any other signature
    // is treated as an ordinary value.
    Object* o = Tessil::Dez::detail::ObjectOf(v);
    return o && (dynamic_cast<const BoxedDelegate<void()>*>(o) ||
                 dynamic_cast<const BoxedDelegate<void(std::shared_ptr<ActionArguments>)>*>(o));
}

}  // namespace

bool DezNode::SetNullWhenEmtpy = false;

// ---- node -------------------------------------------------------------------

DezNode::DezNode(DezTree* tree, PathItem local) : _local(std::move(local)), _tree(tree) {}

// Letting the child pointers destroy each other would recurse once per level; DropChildren takes
// the levels apart in a loop.
DezNode::~DezNode() { DropChildren(); }

const std::vector<std::shared_ptr<DezNode>>& DezNode::ChildNodes() const noexcept {
    static const std::vector<std::shared_ptr<DezNode>> none;
    return _children ? _children->order : none;
}

void DezNode::AttachSet(std::shared_ptr<DezNodeListenerSet> set) noexcept {
    UnlinkSet();
    _set = std::move(set);
    if (_set) _set->_attached = this;
}

void DezNode::UnlinkSet() noexcept {
    if (!_set) return;
    // The set may have been attached to another node since; clearing its pointer then would cut
    // that node off.
    if (_set->_attached == this) _set->_attached = nullptr;
    _set = nullptr;
}

// This node and every node below it stop being part of the tree: no set
// reaches them any more.
void DezNode::LeaveTree() noexcept {
    std::vector<DezNode*> visit{this};
    while (!visit.empty()) {
        DezNode* n = visit.back();
        visit.pop_back();
        n->_tree = nullptr;
        n->UnlinkSet();
        if (n->_children)
            for (auto& c : n->_children->order) visit.push_back(c.get());
    }
}

// Resets this node alone. Callers run LeaveTree first, since that is what reaches the nodes below.
void DezNode::Detach() noexcept {
    _parent = nullptr;
    _tree = nullptr;
    _path = DezPath();
    // An empty path that is known ends the upward loops in Path and Adopt here; without it they
    // would go on to the null parent.
    _pathKnown = true;
    _depth = 0;
    UnlinkSet();
}

// Built on first use and then cached. The loop climbs to the nearest ancestor whose path is known
// and the second loop adds the items in reverse: for c under b under a known "a", the chain is c,
// b and the text becomes "a.b.c". Only this node's path is cached, not those of the nodes in
// between.
const DezPath& DezNode::Path() const {
    if (_pathKnown) return _path;
    std::vector<const DezNode*> chain;
    const DezNode* known = this;
    while (!known->_pathKnown) {
        chain.push_back(known);
        known = known->_parent;
    }
    const DezPath& base = known->_path;
    std::string text = base.ToString();
    std::vector<PathItem> items(base.Items().begin(), base.Items().end());
    items.reserve(items.size() + chain.size());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!text.empty()) text += '.';
        (*it)->_local.AppendText(text);
        items.push_back((*it)->_local);
    }
    _path = DezPath::FromParts(std::move(text), std::move(items));
    _pathKnown = true;
    return _path;
}

// Drops the children without recursion: a sub-tree of any depth (paths come
// from server keys) is taken apart node by node. Every node below leaves the
// tree and its listener set; a node somebody else still holds keeps its own
// children. While a store operation runs, the dropped nodes live until it
// ends, since callers up the stack may still be working on them.
void DezNode::DropChildren() noexcept {
    if (!_children || _children->order.empty()) return;
    // The list is moved out first, so this node already counts as empty while its former children
    // are being detached.
    std::vector<std::shared_ptr<DezNode>> top = std::move(_children->order);
    _children->order.clear();
    _children->index.clear();
    _children->indexed = false;
    for (auto& c : top) c->LeaveTree();
    for (auto& c : top) {
        c->Detach();
        DezNodeListenerSet::Defer(c);
    }
    std::vector<std::shared_ptr<DezNode>> stack = std::move(top);
    while (!stack.empty()) {
        std::shared_ptr<DezNode> n = std::move(stack.back());
        stack.pop_back();
        // A count of 1 means this loop is the last owner. The grandchildren move to the stack, so
        // the node's destructor finds nothing left to do. A node with another owner, such as the
        // deferred list, is skipped and takes its children apart when it dies itself.
        if (n.use_count() == 1 && n->_children) {
            for (auto& c : n->_children->order) {
                c->_parent = nullptr;
                stack.push_back(std::move(c));
            }
            n->_children->order.clear();
            n->_children->index.clear();
            n->_children->indexed = false;
        }
    }
}

DezNode* DezNode::GetNode(const PathItem& item) const noexcept {
    if (!_children) return nullptr;
    const auto& order = _children->order;
    if (item.IsIndex()) {
        // Elements are mostly made in order: element i is child i.
        const auto i = static_cast<std::size_t>(item.Index());
        // Only a guess: if element 2 was made first it is child 0, and the scan below finds it. A
        // negative index becomes a huge size_t and fails the bound.
        if (i < order.size() && order[i]->_local == item) return order[i].get();
    } else if (_children->indexed) {
        // Once the index is on it covers the key children, so a miss is final and needs no scan.
        // Index items are not in it.
        auto it = _children->index.find(item);
        return it == _children->index.end() ? nullptr : it->second;
    }
    for (const auto& c : order)
        if (c->_local == item) return c.get();
    return nullptr;
}

// Expects the node to be in the order list already. When the list reaches IndexFrom, the whole
// list is indexed at once, the new node included; later calls add one entry, or overwrite the
// entry of a node that was just replaced, which would otherwise keep pointing at the old one.
void DezNode::IndexChild(DezNode* node) {
    auto& ch = *_children;
    if (ch.indexed) {
        if (!node->_local.IsIndex()) ch.index[node->_local] = node;
    } else if (ch.order.size() >= IndexFrom) {
        ch.indexed = true;
        for (const auto& c : ch.order)
            if (!c->_local.IsIndex()) ch.index[c->_local] = c.get();
    }
}

void DezNode::AddChild(const std::shared_ptr<DezNode>& node) {
    if (!node) throw ArgumentNullException();
    if (node.get() == this) throw InvalidOperationException();
    // An ancestor has children; a leaf cannot close a cycle.
    if (!node->IsTerminal())
        for (const DezNode* a = _parent; a; a = a->_parent)
            if (a == node.get()) throw InvalidOperationException();
    // Comes before _children is tested, because the old parent may be this very node and
    // RemoveChild may free its emptied list. A node added again to the same parent therefore moves
    // to the end.
    if (node->_parent) node->_parent->RemoveChild(node);
    if (!_children) _children = std::make_unique<Children>();
    auto& order = _children->order;
    bool placed = false;
    if (DezNode* existing = GetNode(node->_local)) {
        // The new node takes the old one's place under the item.
        for (auto& c : order) {
            if (c.get() != existing) continue;
            existing->LeaveTree();
            existing->Detach();
            // Handed over before the slot is overwritten, since the slot may hold the last
            // reference to the old node while a caller up the stack still works on it.
            DezNodeListenerSet::Defer(c);
            c = node;
            placed = true;
            break;
        }
    }
    if (!placed) order.push_back(node);
    IndexChild(node.get());
    Adopt(node.get());
}

// Does no look-up, so the caller must know that no child has this item yet; a second one would sit
// in the list beside the first.
DezNode* DezNode::AppendFresh(const PathItem& item) {
    if (!_children) _children = std::make_unique<Children>();
    auto n = std::make_shared<DezNode>(_tree, item);
    _children->order.push_back(n);
    IndexChild(n.get());
    Adopt(n.get());
    return n.get();
}

void DezNode::Adopt(DezNode* node) {
    node->_tree = _tree;
    node->_parent = this;
    node->_depth = _depth + 1;
    node->_path = DezPath();
    // The cached path belonged to the old position, so it is dropped and worked out again when
    // asked for.
    node->_pathKnown = false;
    node->UnlinkSet();
    if (_tree && _tree->MayHaveSet(node->_depth, node->_local)) {
        // The set is found by the node's text, built in a scratch buffer.
        thread_local std::string text;
        thread_local std::vector<const DezNode*> chain;
        // The buffers are kept per thread to reuse their memory, so they still hold the last
        // call's content here.
        chain.clear();
        const DezNode* known = node;
        while (!known->_pathKnown) {
            chain.push_back(known);
            known = known->_parent;
        }
        text = known->_path.ToString();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!text.empty()) text += '.';
            (*it)->_local.AppendText(text);
        }
        // Looked up by plain text through the transparent hash, without building a DezPath. This
        // is how a listener registered before its node existed gets connected; attaching sends it
        // no value.
        auto found = _tree->_sets.find(std::string_view(text));
        if (found != _tree->_sets.end()) node->AttachSet(found->second);
    }
}

bool DezNode::RemoveChild(const std::shared_ptr<DezNode>& node) {
    // Refuses, with nothing changed, a null node, a child of another parent, or a node that is not
    // the one found under its item.
    if (!node || node->_parent != this || GetNode(node->_local) != node.get()) return false;
    auto& order = _children->order;
    order.erase(std::find(order.begin(), order.end(), node));
    // The index holds raw pointers, so the entry has to go together with the child.
    if (!node->_local.IsIndex()) _children->index.erase(node->_local);
    node->LeaveTree();
    node->Detach();
    if (SetNullWhenEmtpy && order.empty()) _children.reset();
    return true;
}

DezNode* DezNode::EnsureNode(const PathItem& item) {
    if (DezNode* n = GetNode(item)) return n;
    auto n = std::make_shared<DezNode>(_tree, item);
    AddChild(n);
    return n.get();
}

// A computed value hides the stored one for as long as it is set.
Value DezNode::GetData() const { return _computed ? _computed->GetData() : _data; }

bool DezNode::IsAction() const { return IsActionValue(GetData()); }

int32_t DezNode::ListenerCount() const noexcept { return _set ? _set->ListenerCount() : 0; }

void DezNode::SetData(Value value) {
    // The write goes to the computed data instead; the stored value, the counter and this node's
    // listeners are not touched here.
    if (_computed) {
        _computed->SetData(value);
        return;
    }
    // The value now belongs to this node, so UpdateData must no longer fetch it from an ancestor.
    _originHops = 0;
    // Stored before the dispatch, so a listener that reads the path back already gets the new
    // value. Equal values are not filtered out: they are dispatched and counted too.
    _data = value;
    // A listener may drop this node (a deep set above it): the tree's
    // operation keeps dropped nodes alive until it ends.
    if (_set) _set->DispatchData(value);
    ++_counter;
}

void DezNode::SetDataDeep(const Value& value) {
    if (_computed) {
        _computed->SetData(value);
        return;
    }
    _originHops = 0;
    SetDataDeepAt(value, 0);
}

void DezNode::SetDataDeepAt(const Value& value, int depth) {
    // For a child this holds only if code run during the write, such as a listener, made it
    // computed, because Clear has dropped the earlier children.
    if (_computed) {
        _computed->SetData(value);
        return;
    }
    // Removes what the previous value spread below, so a property the new value lacks leaves no
    // node behind. The sets of dropped paths stay in the tree's table and are attached again when
    // the same path is created.
    Clear();
    _data = value;
    if (_set) _set->DispatchData(value);
    ++_counter;

    const auto* list = std::get_if<std::shared_ptr<ListValue>>(&value.storage());
    const bool isObject = Tessil::Dez::detail::ObjectOf(value) != nullptr;
    if (!isObject && !list) return;
    std::vector<std::string> names;
    if (isObject) names = ObjectType::GetPropertyNames(value);
    // Values with nothing below them return before the depth check, so a leaf may sit exactly at
    // the limit. When the check does throw, the nodes written so far stay written.
    if (names.empty() && !(list && *list && !(*list)->Items.empty())) return;
    // References can nest without end (a record holding itself); stop where
    // the readers stop.
    if (depth >= ObjectType::MaxReadDepth)
        throw InvalidOperationException("The value at \"" + Path().ToString() + "\" nests deeper than " +
                                        std::to_string(ObjectType::MaxReadDepth) + " levels.");
    // Counts the steps up to the node that was written. A deep write at "a" gives "a" 0 hops,
    // "a.b" 1 and "a.b.[2]" 2. It is set on the child before descending, because the child derives
    // its own children's count from it.
    const int32_t hops = _originHops + 1;
    // The node was just emptied: while no listener has added children to it,
    // each new child is appended without a look-up.
    std::size_t made = 0;
    auto childFor = [&](const PathItem& item) {
        const bool fresh = !_children || _children->order.size() == made;
        DezNode* c = fresh ? AppendFresh(item) : EnsureNode(item);
        made = _children->order.size();
        return c;
    };
    for (const std::string& name : names) {
        DezNode* child = childFor(PathItem::OfKey(name));
        child->_originHops = hops;
        child->SetDataDeepAt(ObjectType::GetProperty(value, name), depth + 1);
    }
    if (list && *list) {
        // Holds its own reference, so the list survives a listener that overwrites the value it
        // came from.
        const std::shared_ptr<ListValue> items = *list;
        const std::size_t n = items->Items.size();
        for (std::size_t i = 0; i < n && i <= static_cast<std::size_t>(INT32_MAX); ++i) {
            DezNode* child = childFor(PathItem::OfIndex(static_cast<int32_t>(i)));
            child->_originHops = hops;
            // Copied out, since a listener may change the list while this element is being spread.
            const Value element = items->Items[i];
            child->SetDataDeepAt(element, depth + 1);
        }
    }
}

void DezNode::SetDefaultData(Value value) {
    // A computed value blocks the default as well, even when its getter would return nothing.
    if (StoredIsPresent() || _computed) return;
    _originHops = 0;
    _data = value;
    if (_set) _set->DispatchData(value);
    ++_counter;
}

void DezNode::SetComputed(std::shared_ptr<ComputedData<>> computed) {
    _computed = std::move(computed);
    // The stored value is dropped, so it does not reappear when the computed one is removed later.
    // Passing null keeps it. No listener is told in either case.
    if (_computed) _data = Value();
    _originHops = 0;
    ++_counter;
}

// Reads the source value again along the way it was spread. For "a.b.[2]" with 2 hops it climbs to
// "a", collecting "[2]" and "b", then takes property "b" of the value at "a" and element 2 of
// that. A step that no longer exists gives an empty value.
Value DezNode::ReadFromOrigin() const {
    std::vector<const PathItem*> steps;
    steps.reserve(static_cast<std::size_t>(_originHops));
    const DezNode* n = this;
    for (int32_t i = 0; i < _originHops; ++i) {
        if (!n->_parent) return Value();
        steps.push_back(&n->_local);
        n = n->_parent;
    }
    Value v = n->GetData();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (v.IsNone()) return v;
        const PathItem& step = **it;
        if (step.IsIndex()) {
            const auto* list = std::get_if<std::shared_ptr<ListValue>>(&v.storage());
            if (!list || !*list || static_cast<std::size_t>(step.Index()) >= (*list)->Items.size()) return Value();
            // Copied to a local first, because assigning to v may free the list that owns the
            // element.
            Value element = (*list)->Items[static_cast<std::size_t>(step.Index())];
            v = std::move(element);
        } else {
            v = ObjectType::GetProperty(v, step.Key().view());
        }
    }
    return v;
}

void DezNode::UpdateData() {
    Value value;
    // Picks up records that were changed in place after a deep write. Only this node is refreshed;
    // its children keep their values until they are updated themselves.
    if (_originHops > 0 && !_computed) {
        value = ReadFromOrigin();
        _data = value;
    } else {
        value = GetData();
    }
    if (_set) _set->DispatchData(value);
}

// Tells no listener and leaves this node's own set attached.
void DezNode::Clear() {
    _data = Value();
    _computed = nullptr;
    DropChildren();
}

std::string DezNode::GetBreifString() const {
    const Value v = GetData();
    std::string s;
    if (const auto* text = std::get_if<std::string>(&v.storage())) {
        s = "\"" + *text + "\"";
    } else if (IsActionValue(v)) {
        s = "[Action]";
    } else if (const auto* list = std::get_if<std::shared_ptr<ListValue>>(&v.storage())) {
        s = Fmt::Format("[{0} items]", {FormatArg(static_cast<int64_t>((*list)->Items.size()))});
    } else if (v.IsNone()) {
        // A node that has children but no value prints as nothing, so "null" appears only at the
        // leaves.
        s = IsTerminal() ? "null" : "";
    } else {
        s = v.ToString();
    }
    if (_computed) s = "(Computed) " + s;
    return s;
}

// Starts with the root's own item, which is empty text in a tree, so the node "a" prints as ".a"
// while Path gives "a".
std::string DezNode::ToString() const {
    std::vector<const DezNode*> chain;
    for (const DezNode* n = this; n; n = n->_parent) chain.push_back(n);
    std::string s = chain.back()->_local.ToString();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        s += '.';
        (*it)->_local.AppendText(s);
    }
    return s;
}

// ---- tree -------------------------------------------------------------------

namespace {
std::shared_ptr<DezTree>& GlobalSlot();
}

DezTree::DezTree() : DezTree(false) {}

DezTree::DezTree(bool global) : _global(global), _root(std::make_shared<DezNode>(this, PathItem::Empty())) {}

DezTree::~DezTree() {
    // Sets can be held by others and outlive the tree, so they lose their pointer to it before the
    // nodes are taken apart. The root is detached as well, since it too may still be held.
    for (auto& [path, set] : _sets) set->_tree = nullptr;
    _root->DropChildren();
    _root->Detach();
    for (auto& [path, set] : _sets) set->_attached = nullptr;
}

namespace {
std::shared_ptr<DezTree>& GlobalSlot() {
    static std::shared_ptr<DezTree> global;
    return global;
}
}  // namespace

// Returns a reference to the slot, not to one tree: after ResetGlobalForTests it shows the new
// tree. Copy the pointer to keep hold of the old one.
const std::shared_ptr<DezTree>& DezTree::Global() {
    auto& slot = GlobalSlot();
    if (!slot) slot = std::shared_ptr<DezTree>(new DezTree(true));
    return slot;
}

void DezTree::ResetGlobalForTests() { GlobalSlot() = std::shared_ptr<DezTree>(new DezTree(true)); }

String DezTree::GetName() const { return _global ? String("Global DezTree") : Object::GetName(); }

void DezTree::RequirePath(const DezPath& path) {
    if (path.IsAbsent()) throw ArgumentNullException();
}

void DezTree::RequireArguments(const DezPath& path, bool present) {
    if (path.IsAbsent() || !present) throw ArgumentNullException();
}

// Creates nothing; a missing step ends the walk with null.
DezNode* DezTree::WalkRead(const DezPath& path) const noexcept {
    DezNode* n = _root.get();
    for (const PathItem& item : path.Items()) {
        n = n->GetNode(item);
        if (!n) return nullptr;
    }
    return n;
}

DezNode* DezTree::FindFast(const DezPath& path) const noexcept {
    if (!_sets.empty()) {
        auto it = _sets.find(path);
        if (it != _sets.end()) {
            DezNode* n = it->second->_attached;
            // Two paths can share a text and still differ in items: "a" plus the single key "b.c"
            // has depth 2, while the parsed "a.b.c" has 3. The depth tells them apart, and on a
            // mismatch the normal walk decides.
            if (n && n->_depth == path.Count()) return n;
        }
    }
    return WalkRead(path);
}

DezNode* DezTree::WalkWriteFast(const DezPath& path) {
    if (!_sets.empty()) {
        auto it = _sets.find(path);
        if (it != _sets.end()) {
            DezNode* n = it->second->_attached;
            if (n && n->_depth == path.Count()) return n;
        }
    }
    return WalkWrite(path);
}

// Creates the missing nodes on the way, so even a write that stores nothing in the end leaves them
// behind.
DezNode* DezTree::WalkWrite(const DezPath& path) {
    DezNode* n = _root.get();
    for (const PathItem& item : path.Items()) n = n->EnsureNode(item);
    return n;
}

std::shared_ptr<DezNode> DezTree::FindNode(const DezPath& path) const {
    if (path.IsAbsent()) return nullptr;
    DezNode* n = WalkRead(path);
    return n ? n->shared_from_this() : nullptr;
}

// Reading creates no node, so a missing path and an empty one give the same result.
Value DezTree::GetData(const DezPath& path) {
    RequirePath(path);
    PathGet.Raise(this, [&] { return DezPathEventArgs(path); });
    DezNode* n = FindFast(path);
    return n ? n->GetData() : Value();
}

void DezTree::SetValue(const DezPath& path, const Value& value) {
    RequirePath(path);
    PathSet.Raise(this, [&] { return DezPathValueEventArgs(path, value); });
    // Must be open before the walk and stay open until SetData returns: a listener may drop the
    // node being written, and the scope keeps it alive that long.
    DezStoreScope scope;
    WalkWriteFast(path)->SetData(value);
}

void DezTree::SetDataDeep(const DezPath& path, const Value& value) {
    RequirePath(path);
    PathSet.Raise(this, [&] { return DezPathValueEventArgs(path, value); });
    DezStoreScope scope;
    WalkWriteFast(path)->SetDataDeep(value);
}

void DezTree::SetDefaultData(const DezPath& path, const Value& value) {
    RequirePath(path);
    PathSet.Raise(this, [&] { return DezPathValueEventArgs(path, value); });
    DezStoreScope scope;
    WalkWriteFast(path)->SetDefaultData(value);
}

void DezTree::UpdateData(const DezPath& path) {
    RequirePath(path);
    PathUpdate.Raise(this, [&] { return DezPathEventArgs(path); });
    DezStoreScope scope;
    if (DezNode* n = FindFast(path)) n->UpdateData();
}

std::shared_ptr<IDisposable> DezTree::SetComputed(const DezPath& path, std::shared_ptr<ComputedData<>> computed) {
    RequirePath(path);
    PathSetComputed.Raise(this, [&] { return DezPathEventArgs(path); });
    DezNode* n = WalkWrite(path);
    n->SetComputed(std::move(computed));
    // Held weakly, so the returned handle doesn't keep a dropped node alive; disposing it after
    // the node is gone does nothing.
    std::weak_ptr<DezNode> weak = n->shared_from_this();
    return std::make_shared<DisposableAction>([weak] {
        if (auto node = weak.lock()) node->_computed = nullptr;
    });
}

void DezTree::DoAction(const DezPath& path, const std::shared_ptr<ActionArguments>& arguments) {
    if (path.IsAbsent() || !arguments) throw ArgumentNullException();
    PathDoAction.Raise(this, [&] { return DezPathValueEventArgs(path, Value(arguments)); });
    // Actions go straight to the set, so no node has to exist. The match is by text: an action on
    // "a.[01]" does not reach the listeners of "a.[1]".
    auto it = _sets.find(path);
    if (it != _sets.end()) {
        // Own reference, because a handler may add sets and so invalidate the iterator.
        const std::shared_ptr<DezNodeListenerSet> set = it->second;
        set->DispatchAction(arguments);
    }
}

void DezTree::DoActionQueued(const DezPath& path) {
    // The queued call owns the tree and a copy of the path, so both last until it runs.
    QueuedAction::Do([tree = shared_from_this(), path] { tree->DoAction(path); });
}

std::shared_ptr<DezNodeListenerSet> DezTree::FindListenerSet(const DezPath& path) const {
    auto it = _sets.find(path);
    return it == _sets.end() ? nullptr : it->second;
}

// Makes the set but no node. A node already there is attached at the end; one created later picks
// the set up in Adopt.
std::shared_ptr<DezNodeListenerSet> DezTree::EnsureListenerSet(const DezPath& path) {
    RequirePath(path);
    auto it = _sets.find(path);
    if (it != _sets.end()) return it->second;
    auto set = std::make_shared<DezNodeListenerSet>(this, path);
    _sets.emplace(path, set);
    const auto depth = static_cast<std::size_t>(path.Count());
    if (_setDepths.size() <= depth) _setDepths.resize(depth + 1);
    const std::string& text = path.ToString();
    const std::size_t dot = text.rfind('.');
    const std::string_view last = dot == std::string::npos ? std::string_view(text) : std::string_view(text).substr(dot + 1);
    // Counts sets by depth and by the hash of the last part: "a.[2].b" is counted at depth 3 under
    // "b". The hash is taken from the text, the form PathItem::TextHash gives for an item.
    ++_setDepths[depth][std::hash<std::string_view>()(last)];
    // Only the node whose own path has this text takes the set: "a.[01]" walks
    // to the node of "a.[1]", which listens through the set of "a.[1]".
    DezNode* n = WalkRead(path);
    if (n && n->Path().ToString() == path.ToString()) n->AttachSet(set);
    return set;
}

bool DezTree::RemoveDelegateListener(const DezPath& path, const DelegateKey& key) {
    RequirePath(path);
    auto set = FindListenerSet(path);
    return set ? set->RemoveListener(key) : false;
}

int32_t DezTree::RemoveListenersByTag(const String& tag) {
    int32_t count = 0;
    std::vector<std::shared_ptr<DezNodeListener>> removed;
    // Depth first, each node before its children, without recursion.
    std::vector<std::shared_ptr<DezNode>> stack{_root};
    while (!stack.empty()) {
        std::shared_ptr<DezNode> n = std::move(stack.back());
        stack.pop_back();
        if (n->_set) n->_set->RemoveByTag(tag, count, &removed);
        const auto& children = n->ChildNodes();
        // Pushed in reverse, so the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // Released only after the walk, so code that runs when a listener goes away can't change the
    // tree under the loop.
    for (auto& r : removed) DezNodeListenerSet::Release(std::move(r));
    return count;
}

void DezTree::AddMappings(const DezPath& source, const std::vector<DezPath>& targets) {
    RequirePath(source);
    // Made even when the target list is empty; absent targets are skipped.
    auto set = EnsureListenerSet(source);
    for (const DezPath& t : targets)
        if (!t.IsAbsent()) set->AddMapping(t);
}

// The reverse direction: the target is added to the set of each source, and absent sources are
// skipped.
void DezTree::AddMappingsFrom(const DezPath& target, const std::vector<DezPath>& sources) {
    RequirePath(target);
    for (const DezPath& s : sources)
        if (!s.IsAbsent()) EnsureListenerSet(s)->AddMapping(target);
}

}  // namespace Tessil::Dez::VirtualDom
