// The Send methods of part 1 of the message table. Each part has a file of
// its own so that no one file instantiates the futures of every reply type.
#include "client/ProtocolSender.h"

namespace Varnik::Protocol::Updaters {

VARNIK_PROTOCOL_MESSAGES_1(VARNIK_SENDER_SEND_DEFINITION)

}  // namespace Varnik::Protocol::Updaters
