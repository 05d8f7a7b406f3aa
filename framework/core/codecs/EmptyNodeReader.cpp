#include "framework/core/codecs/EmptyNodeReader.h"

namespace Tessil::NodeQuery {

const std::shared_ptr<EmptyNodeReader>& EmptyNodeReader::Empty() {
    static const std::shared_ptr<EmptyNodeReader> instance = std::make_shared<EmptyNodeReader>();
    return instance;
}

}  // namespace Tessil::NodeQuery
