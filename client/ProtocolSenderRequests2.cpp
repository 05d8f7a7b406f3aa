// The Send methods of part 2 of the message table. Each part has a file of
// its own so that no one file instantiates the futures of every reply type.
#include "client/ProtocolSender.h"

namespace Varnik::Protocol::Updaters {

VARNIK_PROTOCOL_MESSAGES_2(VARNIK_SENDER_SEND_DEFINITION)

}  // namespace Varnik::Protocol::Updaters
