#include "framework/core/environment/Future.h"
#include "framework/core/environment/NetworkTypes.h"

namespace Tessil {

const std::shared_ptr<EmptyFuture>& EmptyFuture::Empty() {
    static const std::shared_ptr<EmptyFuture> instance = std::make_shared<EmptyFuture>();
    return instance;
}

const std::shared_ptr<EmptyNetworkLog>& EmptyNetworkLog::Empty() {
    static const std::shared_ptr<EmptyNetworkLog> instance = std::make_shared<EmptyNetworkLog>();
    return instance;
}

}  // namespace Tessil
