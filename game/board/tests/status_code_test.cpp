/*
 * Checks how a status name is turned into an enumeration value, then into a text key and at last
 * into the words shown to the player. Several enumerations share names, so the lookup has to
 * settle on one of them, and the key follows from that choice. Known names with no stored text
 * show a marker with the key, while unknown names show themselves. Tests that need texts put them
 * in with Store first, and the rest read the helper as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/board/StatusCodeHelper.h"
#include "texts/tests/TextsTestSupport.h"

using Tessil::StatusCodes;
using Varnik::Helpers::StatusCodeHelper;
using Varnik::Helpers::StatusCodeValue;
using namespace Varnik::Model;
using namespace VarnikTextsTest;

namespace {

class StatusCodeTest : public TextsTest {};

// Some framework members have a client text key and the others fall back to the bare member name.
// The key need not repeat the member: NotLoggedIn maps to a key ending in UnLogin. A number
// without a member, such as 99, becomes its digits.
TEST_F(StatusCodeTest, FrameworkKeysUseClientTextsOrTheMemberName) {
    struct Case {
        StatusCodes code;
        const char* key;
    } cases[] = {
        {StatusCodes::None, "ClientText.StatusCodes_None"},
        {StatusCodes::UnknownRequest, "ClientText.StatusCodes_UnknownRequest"},
        {StatusCodes::ChannelNotIdle, "ClientText.StatusCodes_ChannelNotIdle"},
        {StatusCodes::NotLoggedIn, "ClientText.StatusCodes_UnLogin"},
        {StatusCodes::InvalidCast, "ClientText.StatusCodes_InvalidCast"},
        {StatusCodes::BadRequest, "BadRequest"},
        {StatusCodes::DataOperationFailed, "DataOperationFailed"},
        {static_cast<StatusCodes>(99), "99"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusCodeHelper::GetKey(c.code).str(), c.key) << c.key;
}

TEST_F(StatusCodeTest, ANameShiftsToTheLastEnumerationHoldingIt) {
    struct Case {
        const char* name;
        StatusCodeValue value;
        const char* key;
    } cases[] = {
        {"None", ChallengePhase::None, "Model.ktype|ChallengePhase.None"},
        {"DataNotFound", VarnikStatusCode::DataNotFound, "Model.ktype|VarnikStatusCode.DataNotFound"},
        {"InternalError", AccountStatusCode::InternalError, "Model.ktype|AccountStatusCode.InternalError"},
        {"ServerClosed", AccountStatusCode::ServerClosed, "Model.ktype|AccountStatusCode.ServerClosed"},
        {"RequestNewResVersion", AccountStatusCode::RequestNewResVersion,
         "Model.ktype|AccountStatusCode.RequestNewResVersion"},
        // Names held by one enumeration only keep it.
        {"ChannelNotIdle", StatusCodes::ChannelNotIdle, "ClientText.StatusCodes_ChannelNotIdle"},
        {"TimeOut", StatusCodes::TimeOut, "TimeOut"},
        {"BattlePhaseTimeOut", VarnikStatusCode::BattlePhaseTimeOut,
         "Model.ktype|VarnikStatusCode.BattlePhaseTimeOut"},
        {"Successful", AccountStatusCode::Successful, "Model.ktype|AccountStatusCode.Successful"},
        {"Bonus", ChallengePhase::Bonus, "Model.ktype|ChallengePhase.Bonus"},
    };
    for (const Case& c : cases) {
        const auto value = StatusCodeHelper::GetEnumObject(c.name);
        ASSERT_TRUE(value.has_value()) << c.name;
        // The value carries its enumeration along with the member, so an equal number from another
        // enumeration would not pass.
        EXPECT_EQ(*value, c.value) << c.name;
        EXPECT_EQ(StatusCodeHelper::GetKey(std::string(c.name)).str(), c.key) << c.name;
    }
    // Callers branch on the enumeration: a refusal of the game server is not a transport failure.
    EXPECT_TRUE(std::holds_alternative<VarnikStatusCode>(*StatusCodeHelper::GetEnumObject("DataNotFound")));
    EXPECT_TRUE(std::holds_alternative<StatusCodes>(*StatusCodeHelper::GetEnumObject("ServerNoResponse")));
}

TEST_F(StatusCodeTest, UnknownNamesHaveNoValueNoKeyAndShowThemselves) {
    // Names must match exactly: a different case or an enumeration prefix makes them unknown.
    for (const char* name : {"NoSuchCode", "none", "StatusCodes.None"}) {
        EXPECT_FALSE(StatusCodeHelper::GetEnumObject(name).has_value()) << name;
        EXPECT_TRUE(StatusCodeHelper::GetKey(std::string(name)).IsNull()) << name;
        // A code newer than the client reads as its name, never as an empty key.
        EXPECT_EQ(StatusCodeHelper::GetText(name), name);
    }
    // A stored text of the same name is not taken for it: it has no key.
    Store({{"NoSuchCode", {Text("无此代码")}}});
    EXPECT_EQ(StatusCodeHelper::GetText("NoSuchCode"), "NoSuchCode");
    // Without a name there is nothing to show but the marker.
    EXPECT_FALSE(StatusCodeHelper::GetEnumObject("").has_value());
    // The marker is followed by the key, and here the key part is empty.
    EXPECT_EQ(StatusCodeHelper::GetText(""), "miss-text:");
}

TEST_F(StatusCodeTest, TextsComeFromTheStoredRecordOfTheKey) {
    // Nothing is stored yet, so the marker shows the very key that the lookup used: the bare name
    // for one code, the client text key for the other.
    EXPECT_EQ(StatusCodeHelper::GetText("BadRequest"), "miss-text:BadRequest");
    EXPECT_EQ(StatusCodeHelper::GetText("ChannelNotIdle"), "miss-text:ClientText.StatusCodes_ChannelNotIdle");
    Store({{"ClientText.StatusCodes_ChannelNotIdle", {Text("通道忙")}},
           {"BadRequest", {Text("请求无效")}},
           {"Model.ktype|VarnikStatusCode.NotEnoughGold", {Text("金币不足")}},
           {"Model.ktype|ChallengePhase.None", {Text("无")}}});
    EXPECT_EQ(StatusCodeHelper::GetText("ChannelNotIdle"), "通道忙");
    EXPECT_EQ(StatusCodeHelper::GetText("BadRequest"), "请求无效");
    EXPECT_EQ(StatusCodeHelper::GetText("NotEnoughGold"), "金币不足");
    EXPECT_EQ(StatusCodeHelper::GetText("None"), "无");
}

}  // namespace
