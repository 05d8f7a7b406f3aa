// The sender's request rows and event subscriptions of part 2 of the message table.
#include "client/tests/ProtocolSenderRows.h"

namespace VarnikClientTest::SenderRows {

namespace {

const SendRow Rows[] = {VARNIK_PROTOCOL_MESSAGES_2(VARNIK_TEST_SEND_ROW)};

}  // namespace

std::span<const SendRow> SendRowsPart2() { return Rows; }

void AttachPart2(EventCounter& counter, ProtocolSender& sender) { VARNIK_PROTOCOL_MESSAGES_2(VARNIK_TEST_COUNT) }

}  // namespace VarnikClientTest::SenderRows
