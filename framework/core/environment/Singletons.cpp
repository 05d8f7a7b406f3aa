/*
 * Creates the shared no-reply future on the first call; its static initialization is thread-safe.
 */
#include "framework/core/environment/Future.h"

namespace Tessil {

const std::shared_ptr<EmptyFuture>& EmptyFuture::Empty() {
    static const std::shared_ptr<EmptyFuture> instance = std::make_shared<EmptyFuture>();
    return instance;
}

}  // namespace Tessil
