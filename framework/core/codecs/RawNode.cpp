/*
 * Keeps a mutable tree in which a parent owns its children through shared pointers and each child
 * points back with a raw pointer. The two links must always change together: AddNode sets both,
 * and every path that drops a child clears its back pointer. Lookups are linear scans in insertion
 * order. Whole trees are copied either from any reader with Read or from another RawNode with
 * ClonePropertyFrom.
 */
#include "framework/core/codecs/RawNode.h"

#include <algorithm>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/EmptyNodeReader.h"

namespace Tessil::NodeQuery {

namespace {

// Builds the copy recursively through AddNode, so the parent links inside it are set while its
// root has no parent yet.
std::shared_ptr<RawNode> DeepCopy(const RawNode& source) {
    auto copy = std::make_shared<RawNode>(source.NodeName(), source.NodeValue());
    for (const auto& [name, value] : source.Attributes()) copy->SetAttribute(name.view(), value);
    for (const auto& child : source.ChildNodes()) copy->AddNode(DeepCopy(*child));
    return copy;
}

}  // namespace

RawNode::~RawNode() {
    // Children that outlive this node must not point back at it.
    for (auto& child : _children) child->_parent = nullptr;
}

void RawNode::Detach(RawNode& child) noexcept { child._parent = nullptr; }

// An index outside the children, negative ones included, gives the empty reader instead of an
// exception.
NodeReaderPtr RawNode::Node(int32_t index) const {
    if (index < 0 || index >= ChildCount()) return EmptyNodeReader::Empty();
    return _children[static_cast<std::size_t>(index)];
}

// Names need not be unique: this returns the first match, while Children(name) returns all of them
// in order.
NodeReaderPtr RawNode::Node(std::string_view name) const {
    for (const auto& child : _children)
        if (child->_name == name) return child;
    return EmptyNodeReader::Empty();
}

std::vector<NodeReaderPtr> RawNode::Children(std::string_view name) const {
    std::vector<NodeReaderPtr> result;
    for (const auto& child : _children)
        if (child->_name == name) result.push_back(child);
    return result;
}

std::vector<NodeReaderPtr> RawNode::Children() const { return {_children.begin(), _children.end()}; }

// One entry per child, so a repeated name appears repeatedly.
std::vector<String> RawNode::NodeNames() const {
    std::vector<String> result;
    result.reserve(_children.size());
    for (const auto& child : _children) result.push_back(child->_name);
    return result;
}

String RawNode::GetAttribute(std::string_view name) const {
    for (const auto& [n, v] : _attributes)
        if (n == name) return v;
    return String();
}

std::string RawNode::ToString() const { return _name.IsNullOrEmpty() ? "Tessil.NodeQuery.RawNode" : _name.str(); }

void RawNode::AddNode(const std::shared_ptr<RawNode>& node) {
    if (!node) throw ArgumentNullException("node");
    if (node->_parent == this) return;
    // Adding a node below itself would make the tree a cycle.
    for (const RawNode* n = this; n; n = n->_parent)
        if (n == node.get()) throw ArgumentException("A node cannot be added below itself.", "node");
    // Leaves the old parent only after all checks have passed, so a refused node stays where it
    // was. This must also come before _parent is overwritten below, or the old parent could no
    // longer be found and would keep the node in its list.
    if (node->_parent) node->_parent->RemoveNode(node.get());
    _children.push_back(node);
    node->_parent = this;
}

std::shared_ptr<RawNode> RawNode::AddNode(const String& nodeName) {
    auto node = std::make_shared<RawNode>(nodeName);
    AddNode(node);
    return node;
}

bool RawNode::RemoveNode(const std::shared_ptr<RawNode>& node) { return RemoveNode(node.get()); }

// The pointer is only compared until a match is found, so null or another parent's child simply
// gives false.
bool RawNode::RemoveNode(const RawNode* node) {
    auto it = std::find_if(_children.begin(), _children.end(), [node](const auto& c) { return c.get() == node; });
    if (it == _children.end()) return false;
    auto keep = *it;  // the caller may hold the last other reference
    _children.erase(it);
    Detach(*keep);
    return true;
}

// A known name is replaced in place and keeps its position: setting a on (a=1, b=2) changes the
// first pair and adds none.
void RawNode::SetAttribute(std::string_view name, const String& value) {
    for (auto& [n, v] : _attributes)
        if (n == name) {
            v = value;
            return;
        }
    _attributes.emplace_back(String(name), value);
}

void RawNode::UnsetAttribute(std::string_view name) {
    std::erase_if(_attributes, [name](const NodeAttribute& a) { return a.first == name; });
}

// Children held elsewhere are emptied as well, not just released, because the recursion clears
// each one before detaching it.
void RawNode::Clear() {
    for (auto& child : _children) {
        child->Clear();
        Detach(*child);
    }
    _children.clear();
    _attributes.clear();
}

void RawNode::Read(const INodeReader& reader) {
    // Clearing comes first, so the reader must not draw on this node or its subtree, whose content
    // would be gone before it is read.
    Clear();
    _name = reader.NodeName();
    _value = reader.NodeValue();
    for (const auto& [name, value] : reader.Attributes()) SetAttribute(name.view(), value);
    for (const auto& child : reader.Children()) {
        auto node = std::make_shared<RawNode>();
        node->Read(*child);
        // Attached once its own subtree is complete, which also sets the parent link.
        AddNode(node);
    }
}

std::shared_ptr<RawNode> RawNode::FromReader(const INodeReader& reader) {
    auto node = std::make_shared<RawNode>();
    node->Read(reader);
    return node;
}

void RawNode::ClonePropertyFrom(const RawNode* other) {
    if (!other || other == this) return;
    // Copy first: `other` may sit below this node and go away with its children.
    String name = other->_name;
    String value = other->_value;
    std::vector<NodeAttribute> attributes = other->_attributes;
    std::vector<std::shared_ptr<RawNode>> copies;
    copies.reserve(other->_children.size());
    for (const auto& child : other->_children) copies.push_back(DeepCopy(*child));

    // Detached without Clear, so a former child that is still held elsewhere keeps its own
    // content, unlike after Clear or Read.
    for (auto& child : _children) Detach(*child);
    _children.clear();
    _name = std::move(name);
    _value = std::move(value);
    _attributes = std::move(attributes);
    // AddNode gives each copy this node as its parent; the position of this node in its own tree
    // is untouched.
    for (auto& copy : copies) AddNode(copy);
}

}  // namespace Tessil::NodeQuery
