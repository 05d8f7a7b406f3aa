/*
 * Formats an endpoint as one line: "a", 80 and "b" give "a:80 b".
 */
#include "helpers/ServerEndPoint.h"

#include "framework/core/base/Format.h"

namespace Varnik::Helpers {

std::string ServerEndPoint::ToString() const {
    return Tessil::Fmt::FormatSafe("{0}:{1} {2}", IP, Port, DefaultResourceUrl);
}

}  // namespace Varnik::Helpers
