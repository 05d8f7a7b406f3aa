#pragma once
// A writer that ignores every call and never runs an action. Stateless; one
// shared instance.
#include <memory>

#include "framework/core/codecs/INodeWriter.h"

namespace Tessil::NodeQuery {

class EmptyNodeWriter final : public INodeWriter {
public:
    static const std::shared_ptr<EmptyNodeWriter>& Empty();

    using INodeWriter::SetAttribute;
    void AddElement(std::string_view, NodeWriteAction) override {}
    void SetValue(const String&) override {}
    void SetAttribute(std::string_view, const String&) override {}
};

}  // namespace Tessil::NodeQuery
