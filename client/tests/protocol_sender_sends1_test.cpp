// The sender's request rows and event subscriptions of part 1 of the message table.
#include "client/tests/ProtocolSenderRows.h"

namespace VarnikClientTest::SenderRows {

namespace {

const SendRow Rows[] = {VARNIK_PROTOCOL_MESSAGES_1(VARNIK_TEST_SEND_ROW)};

}  // namespace

std::span<const SendRow> SendRowsPart1() { return Rows; }

void AttachPart1(EventCounter& counter, ProtocolSender& sender) { VARNIK_PROTOCOL_MESSAGES_1(VARNIK_TEST_COUNT) }

}  // namespace VarnikClientTest::SenderRows
