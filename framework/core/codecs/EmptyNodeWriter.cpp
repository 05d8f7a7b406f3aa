#include "framework/core/codecs/EmptyNodeWriter.h"

namespace Tessil::NodeQuery {

const std::shared_ptr<EmptyNodeWriter>& EmptyNodeWriter::Empty() {
    static const std::shared_ptr<EmptyNodeWriter> instance = std::make_shared<EmptyNodeWriter>();
    return instance;
}

}  // namespace Tessil::NodeQuery
