// The events of the incoming messages of part 2 of the message table, apart
// from the part's Send methods: each alone is about as much as a source
// should compile.
#include "client/ProtocolSender.h"

namespace Varnik::Protocol::Updaters {

VARNIK_PROTOCOL_MESSAGES_2(VARNIK_SENDER_EVENT_INSTANCE)

}  // namespace Varnik::Protocol::Updaters
