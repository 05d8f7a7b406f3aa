// The third part of the message table through the round-trip checks.
#include "protocol/tests/RoundTripChecks.h"

using namespace VarnikProtocolTest;
using namespace VarnikProtocolTest::RowChecks;

namespace {

const Row Rows[] = {VARNIK_PROTOCOL_MESSAGES_3(VARNIK_TEST_ROW)};

}  // namespace

VARNIK_ROUNDTRIP_TESTS(ProtocolRowPart3, Rows);
