#pragma once
// Writes a node tree into RawNode objects.
#include <memory>

#include "framework/core/codecs/INodeWriter.h"
#include "framework/core/codecs/RawNode.h"

namespace Tessil::NodeQuery {

class RawNodeWriter final : public INodeWriter {
public:
    // A new root node of that name.
    explicit RawNodeWriter(const String& rootName);
    explicit RawNodeWriter(std::shared_ptr<RawNode> rootNode);

    // The current node: the root whenever no AddElement is running.
    const std::shared_ptr<RawNode>& Result() const noexcept { return _current; }

    using INodeWriter::SetAttribute;
    void AddElement(std::string_view name, NodeWriteAction action) override;
    void SetValue(const String& value) override { _current->SetNodeValue(value); }
    // An absent value removes the attribute.
    void SetAttribute(std::string_view name, const String& valueToString) override;

private:
    std::shared_ptr<RawNode> _current;
};

}  // namespace Tessil::NodeQuery
