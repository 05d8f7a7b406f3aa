#pragma once
// Objects that describe themselves for inspection as info nodes.
#include "framework/core/codecs/INodeWriter.h"

namespace Tessil::NodeQuery {

class IInfoNode {
public:
    virtual ~IInfoNode() = default;
    virtual void WriteInfo(INodeWriter& writer) = 0;
};

}  // namespace Tessil::NodeQuery
