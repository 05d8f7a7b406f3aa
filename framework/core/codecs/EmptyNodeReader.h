#pragma once
// The reader of a node that does not exist: no name, no value, no children.
// Stateless; one shared instance.
#include "framework/core/codecs/INodeReader.h"

namespace Tessil::NodeQuery {

class EmptyNodeReader final : public INodeReader {
public:
    static const std::shared_ptr<EmptyNodeReader>& Empty();

    bool Exist() const override { return false; }
    String NodeName() const override { return String(""); }
    int32_t ChildCount() const override { return 0; }
    String NodeValue() const override { return String(""); }
    NodeReaderPtr Node(int32_t) const override { return Empty(); }
    NodeReaderPtr Node(std::string_view) const override { return Empty(); }
    std::vector<NodeReaderPtr> Children(std::string_view) const override { return {}; }
    std::vector<NodeReaderPtr> Children() const override { return {}; }
    std::vector<String> NodeNames() const override { return {}; }
    std::vector<NodeAttribute> Attributes() const override { return {}; }
    String GetAttribute(std::string_view) const override { return String(""); }
    std::string ToString() const override { return std::string(); }
};

}  // namespace Tessil::NodeQuery
