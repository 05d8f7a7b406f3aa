#pragma once
#include "framework/core/base/Exceptions.h"

namespace Tessil {

// A file, directory or stream operation that failed.
class IOException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace Tessil
