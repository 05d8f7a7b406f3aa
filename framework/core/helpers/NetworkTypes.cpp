/*
 * Hands out one shared log that discards its entries, created on first use.
 */
#include "framework/core/helpers/NetworkTypes.h"

namespace Tessil {

const std::shared_ptr<EmptyNetworkLog>& EmptyNetworkLog::Empty() {
    static const std::shared_ptr<EmptyNetworkLog> instance = std::make_shared<EmptyNetworkLog>();
    return instance;
}

}  // namespace Tessil
