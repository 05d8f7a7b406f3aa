#pragma once
// An in-memory node tree. Children are shared (a reader handed out by Node()
// stays valid on its own); the parent link is a plain back pointer that the
// parent clears when it lets a child go or is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/codecs/INodeReader.h"

namespace Tessil::NodeQuery {

class RawNode final : public INodeReader {
public:
    RawNode() = default;
    explicit RawNode(String nodeName) : _name(std::move(nodeName)) {}
    RawNode(String nodeName, String nodeValue) : _name(std::move(nodeName)), _value(std::move(nodeValue)) {}
    RawNode(const RawNode&) = delete;
    RawNode& operator=(const RawNode&) = delete;
    ~RawNode() override;

    // The node whose child this is, or null.
    RawNode* Parent() const noexcept { return _parent; }
    void SetNodeName(String name) { _name = std::move(name); }
    void SetNodeValue(String value) { _value = std::move(value); }

    bool Exist() const override { return true; }
    String NodeName() const override { return _name; }
    int32_t ChildCount() const override { return static_cast<int32_t>(_children.size()); }
    String NodeValue() const override { return _value; }
    NodeReaderPtr Node(int32_t index) const override;
    NodeReaderPtr Node(std::string_view name) const override;
    std::vector<NodeReaderPtr> Children(std::string_view name) const override;
    std::vector<NodeReaderPtr> Children() const override;
    std::vector<String> NodeNames() const override;
    std::vector<NodeAttribute> Attributes() const override { return _attributes; }
    String GetAttribute(std::string_view name) const override;
    // The node's name, or the class name when it has none.
    std::string ToString() const override;

    // The children in order, as nodes.
    const std::vector<std::shared_ptr<RawNode>>& ChildNodes() const noexcept { return _children; }

    // Appends `node` as the last child; a node of another parent moves here, a
    // child of this node stays where it is. A node may not be added below itself.
    void AddNode(const std::shared_ptr<RawNode>& node);
    std::shared_ptr<RawNode> AddNode(const String& nodeName);
    bool RemoveNode(const std::shared_ptr<RawNode>& node);
    bool RemoveNode(const RawNode* node);

    void SetAttribute(std::string_view name, const String& value);
    void UnsetAttribute(std::string_view name);

    // Detaches and clears every child, depth first, then drops children and
    // attributes; name and value stay.
    void Clear();
    // Replaces this node's content by a copy of any node tree.
    void Read(const INodeReader& reader);
    static std::shared_ptr<RawNode> FromReader(const INodeReader& reader);
    // Becomes a deep copy of `other` (nothing for null or this node itself).
    void ClonePropertyFrom(const RawNode* other);

private:
    void Detach(RawNode& child) noexcept;

    RawNode* _parent = nullptr;
    String _name;
    String _value;
    std::vector<std::shared_ptr<RawNode>> _children;
    // Insertion order is kept so that a copied tree writes its attributes as read.
    std::vector<NodeAttribute> _attributes;
};

}  // namespace Tessil::NodeQuery
