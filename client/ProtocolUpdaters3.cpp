// The updaters of the incoming messages of part 3 of the message table, a
// part per file so that no one file instantiates every updater.
#include "client/ProtocolUpdaterRules.h"

namespace Varnik::Protocol::Updaters {

#define VARNIK_UPDATER_INSTANCE(C, Role, Reply, Channel) \
    VARNIK_PROTOCOL_IF_INCOMING(Role, template class MessageUpdater<C>;)
VARNIK_PROTOCOL_MESSAGES_3(VARNIK_UPDATER_INSTANCE)
#undef VARNIK_UPDATER_INSTANCE

}  // namespace Varnik::Protocol::Updaters
