/*
 * Checks that the monitor's message types survive encoding and decoding in the binary, BSON and
 * JSON formats, and that the type registry treats them correctly. Most tests build a message, send
 * it through RoundTrip, and compare the result both with ObjectEquals and member by member. Others
 * look at the registered names and keys, at cloning and comparing, and at how enums appear in JSON
 * text. The last two mark the nesting bound from both sides: one level too many fails, while the
 * deepest tree the monitor builds still gets through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/NestingGuard.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/monitor/StateMonitorModel.h"

using namespace StateMonitoring;
using Tessil::ObjectType;
using Tessil::PacketFormats;
using Tessil::String;
using Tessil::Value;

namespace {

class MessageTest : public ::testing::Test {
protected:
    // The types have to be registered before a formatter can write or read them. It runs before
    // each test, so repeated calls must change nothing.
    void SetUp() override { StateMonitorModelFormatter::Initialize(); }

    // Each call makes its own formatter, so no state is carried from writing to reading. The false
    // argument turns compression off; the last test covers it on.
    static std::vector<uint8_t> Encode(PacketFormats format, const Value& obj) {
        auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(format, false);
        Tessil::BinaryDataWriter writer;
        formatter->Encode(writer, obj);
        return writer.ToBytes();
    }
    // Hands back the whole result, so that a test can also examine a read that fails.
    static Tessil::ObjectReadResult Decode(PacketFormats format, const std::vector<uint8_t>& bytes) {
        auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(format, false);
        return formatter->Decode(bytes, 0, static_cast<int32_t>(bytes.size()));
    }
    template <class T>
    static std::shared_ptr<T> RoundTrip(PacketFormats format, const std::shared_ptr<T>& message) {
        // A failed read is reported here with its error text, but EXPECT_TRUE does not stop the
        // test, so callers may get a null pointer back.
        auto result = Decode(format, Encode(format, Value(message)));
        EXPECT_TRUE(result.Succeeded) << result.ErrorText();
        return result.Object.template ObjectAs<T>();
    }
};

// The binary and BSON forms carry an absent text as an empty one, so the
// nodes here fill every text.
std::shared_ptr<StateNode> Node(const char* text, std::vector<std::shared_ptr<StateNode>> children = {}) {
    auto n = std::make_shared<StateNode>();
    n->Name = String("Dez");
    n->Text = String(text);
    // Derived from the text, so every node has a preview of its own and a mix-up of the two
    // members would show.
    n->Preview = String(std::string("p-") + text);
    n->Info = String("@0 #0");
    n->Status = String("Normal");
    n->Icon = String("*CoreIcon|Value");
    n->ChildNodes = std::move(children);
    return n;
}

// A chain of `depth` nodes, the root counted.
std::shared_ptr<StateNode> Chain(int depth) {
    auto root = Node("0");
    auto at = root;
    // Starts at 1 because the root is already there: a depth of 1 gives the root alone, and a
    // depth of 3 gives "0", "1" and "2" nested in that order.
    for (int i = 1; i < depth; ++i) {
        auto next = Node(std::to_string(i).c_str());
        at->ChildNodes.push_back(next);
        at = next;
    }
    return root;
}

// The tests loop over these three. Cases that need a null text to survive use JSON alone.
const PacketFormats AllFormats[] = {PacketFormats::Binary, PacketFormats::Bson, PacketFormats::Json};

}  // namespace

TEST_F(MessageTest, FamilyRegistersItsTypesInOrderUnderItsKeys) {
    // The order is part of the check, so a type that is added or moved has to change here as well.
    const std::vector<std::string_view> expected{
        "StateNode", "AssetStringData", "LogItem", "NetworkLogItem", "MonitorLogMessageType",
        "MonitorNetworkDirection", "Login", "LoginResult", "FullStateUpdate", "FullStateUpdateResult", "Log",
        "LogResult", "NetworkLog", "NetworkLogResult", "AddCommandHints", "AddCommandHintsResult", "GetAsset",
        "GetAssetResult", "GetAssetsCustom", "GetAssets", "GetAssetsResult", "RequestFullStateNotify",
        "RequestConsoleCommandNotify", "AssetUpdateNotify"};
    const auto order = StateMonitorModelFormatter::RegistrationOrder();
    EXPECT_EQ(std::vector<std::string_view>(order.begin(), order.end()), expected);

    auto family = ObjectType::GetFamily(String(StateMonitorModelFormatter::FamilyKey));
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->TypeInfos().size(), expected.size());
    EXPECT_EQ(ObjectType::GetTypeKey(&Login::StaticClass()),
              String("StandardAssets/StateMonitor/StateMonitorModel.ktype|Login"));
    // Enum keys begin with a percent sign, class keys do not.
    EXPECT_EQ(ObjectType::GetTypeKey(&Tessil::ClassOf<MonitorLogMessageType>()),
              String("%StandardAssets/StateMonitor/StateMonitorModel.ktype|MonitorLogMessageType"));
    EXPECT_NE(ObjectType::GetTypeInfo(String("StateMonitoring.StateMonitorModel")), nullptr);

    // A second call, or a second formatter, registers nothing again.
    StateMonitorModelFormatter::Initialize();
    // Both ways of registering are tried again, and the number of types must not grow.
    StateMonitorModelFormatter again;
    EXPECT_EQ(ObjectType::GetFamily(String(StateMonitorModelFormatter::FamilyKey))->TypeInfos().size(),
              expected.size());
}

TEST_F(MessageTest, DeepTreeReadsBackWithItsStringsAndOrderInEveryFormat) {
    auto leaf = Node("leaf");
    // Empty and not null, since a null would come back as an empty text in two of the formats and
    // break the comparison.
    leaf->Preview = String("");
    leaf->Info = String("@1 #2");
    leaf->Status = String("Error");
    leaf->Icon = String("*CoreIcon|Value");
    auto update = std::make_shared<FullStateUpdate>();
    // The first branch goes four levels down, a, a1, a11 and leaf, and has a sibling a2 at the
    // second level, so both depth and order are tested.
    update->Nodes = {Node("a", {Node("a1", {Node("a11", {leaf})}), Node("a2")}), Node("b")};
    for (PacketFormats format : AllFormats) {
        SCOPED_TRACE(static_cast<int>(format));
        auto back = RoundTrip(format, update);
        ASSERT_NE(back, nullptr);
        // Compares the whole tree at once. The single checks after it would still catch a loss
        // that the comparison itself overlooked.
        EXPECT_TRUE(ObjectType::ObjectEquals(Value(update), Value(back)));
        ASSERT_EQ(back->Nodes.size(), 2u);
        EXPECT_EQ(back->Nodes[0]->ChildNodes[1]->Text, String("a2"));
        const auto& deep = back->Nodes[0]->ChildNodes[0]->ChildNodes[0]->ChildNodes[0];
        EXPECT_EQ(deep->Info, String("@1 #2"));
        EXPECT_EQ(deep->Preview, String(""));
    }
    // The JSON form alone tells an absent text from an empty one.
    update->Nodes[1]->Preview = String();
    // Changes node "b" only after the loop, because this null does not survive the other two
    // formats.
    EXPECT_TRUE(RoundTrip(PacketFormats::Json, update)->Nodes[1]->Preview.IsNull());
}

TEST_F(MessageTest, NullElementsAndNullValuesKeepTheirPlace) {
    auto log = std::make_shared<NetworkLog>();
    auto item = std::make_shared<NetworkLogItem>();
    item->Direction = MonitorNetworkDirection::Download;
    item->Priority = MonitorLogMessageType::Warning;
    // The null comes first, so a reader that skipped it would move the real item to index 0. The
    // item's own Value is left null to cover a null member too.
    log->Items = {nullptr, item};
    auto update = std::make_shared<FullStateUpdate>();
    // Nulls stand both among the children, before a real node, and at the end of the top list.
    update->Nodes = {Node("a", {nullptr, Node("b")}), nullptr};
    for (PacketFormats format : AllFormats) {
        SCOPED_TRACE(static_cast<int>(format));
        auto backLog = RoundTrip(format, log);
        ASSERT_EQ(backLog->Items.size(), 2u);
        EXPECT_EQ(backLog->Items[0], nullptr);
        EXPECT_EQ(backLog->Items[1]->Value, nullptr);
        EXPECT_EQ(backLog->Items[1]->Direction, MonitorNetworkDirection::Download);
        EXPECT_EQ(backLog->Items[1]->Priority, MonitorLogMessageType::Warning);
        auto backUpdate = RoundTrip(format, update);
        ASSERT_EQ(backUpdate->Nodes.size(), 2u);
        EXPECT_EQ(backUpdate->Nodes[1], nullptr);
        EXPECT_EQ(backUpdate->Nodes[0]->ChildNodes[0], nullptr);
        EXPECT_EQ(backUpdate->Nodes[0]->ChildNodes[1]->Text, String("b"));
        // A node written without children reads back with an empty list.
        EXPECT_TRUE(backUpdate->Nodes[0]->ChildNodes[1]->ChildNodes.empty());
    }
}

TEST_F(MessageTest, EnumsTravelByNameAndUnknownNamesReadAsTheFirstMember) {
    auto item = std::make_shared<NetworkLogItem>();
    item->Direction = MonitorNetworkDirection::Download;
    item->Priority = MonitorLogMessageType::Error;
    // JSON is used because its text can be searched and edited by hand below.
    const auto bytes = Encode(PacketFormats::Json, Value(item));
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\"Direction\":\"Download\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Priority\":\"Error\""), std::string::npos) << text;

    for (const char* name : {"Sideways", ""}) {
        std::string edited = text;
        // Replaces the 8 letters of Download and leaves the quotes around them, so the text stays
        // valid JSON.
        edited.replace(edited.find("Download"), 8, name);
        // Here the quotes are part of the match, hence 7 characters for a word of 5. Priority was
        // Error before, so reading Debug shows the fallback and not a leftover value.
        edited.replace(edited.find("\"Error\""), 7, "\"Fatal\"");
        auto back = Decode(PacketFormats::Json, std::vector<uint8_t>(edited.begin(), edited.end()));
        ASSERT_TRUE(back.Succeeded) << back.ErrorText();
        auto read = back.Object.ObjectAs<NetworkLogItem>();
        // An unknown name does not fail the whole message; the member falls back to the first
        // value of its enum.
        EXPECT_EQ(read->Direction, MonitorNetworkDirection::None);
        EXPECT_EQ(read->Priority, MonitorLogMessageType::Debug);
    }
}

TEST_F(MessageTest, ListsOfStringsKeepOrderNullsAndAnEmptyList) {
    auto hints = std::make_shared<AddCommandHints>();
    // Out of alphabetical order, so a list that got sorted on the way would be noticed.
    hints->Hints = {String("b"), String(""), String("a")};
    auto notify = std::make_shared<AssetUpdateNotify>();
    for (PacketFormats format : AllFormats) {
        SCOPED_TRACE(static_cast<int>(format));
        auto back = RoundTrip(format, hints);
        EXPECT_EQ(back->Hints, hints->Hints);
        EXPECT_TRUE(RoundTrip(format, notify)->AssetKeys.empty());
    }
    // Turns the list into b, null, empty, a. From here on JSON and cloning are used, which both
    // keep a null apart from an empty text.
    hints->Hints.insert(hints->Hints.begin() + 1, String());
    EXPECT_EQ(RoundTrip(PacketFormats::Json, hints)->Hints, hints->Hints);
    auto copy = ObjectType::CloneObject(Value(hints)).ObjectAs<AddCommandHints>();
    EXPECT_EQ(copy->Hints, hints->Hints);
    // Index 1 is the inserted null. Changing it in the copy must make the two differ, which shows
    // that the list was copied and not shared.
    copy->Hints[1] = String("x");
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(hints), Value(copy)));
}

// The third argument decides what happens to a null child: true puts a new node with null texts in
// its place, false keeps the null. So only the copy made with false equals the source.
TEST_F(MessageTest, CloneFollowsAutoNewAndEqualityTheChildOrder) {
    auto tree = Node("root", {Node("a"), nullptr});
    auto fresh = ObjectType::CloneObject(Value(tree), Value(), true).ObjectAs<StateNode>();
    ASSERT_NE(fresh->ChildNodes[1], nullptr);
    EXPECT_TRUE(fresh->ChildNodes[1]->Text.IsNull());
    EXPECT_NE(fresh->ChildNodes[0], tree->ChildNodes[0]);  // a deep copy
    auto kept = ObjectType::CloneObject(Value(tree), Value(), false).ObjectAs<StateNode>();
    EXPECT_EQ(kept->ChildNodes[1], nullptr);
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(tree), Value(kept)));

    auto first = std::make_shared<FullStateUpdate>();
    first->Nodes = {Node("r", {Node("x"), Node("y")})};
    auto swapped = std::make_shared<FullStateUpdate>();
    // Same nodes, other order: the comparison has to treat a list as a sequence and not as a set.
    swapped->Nodes = {Node("r", {Node("y"), Node("x")})};
    EXPECT_FALSE(ObjectType::ObjectEquals(Value(first), Value(swapped)));
}

TEST_F(MessageTest, EmptyBodiesCompareEqualAndRoundTrip) {
    const std::vector<Value> empties{
        Value(std::make_shared<LoginResult>()),           Value(std::make_shared<FullStateUpdateResult>()),
        Value(std::make_shared<LogResult>()),             Value(std::make_shared<NetworkLogResult>()),
        Value(std::make_shared<AddCommandHintsResult>()), Value(std::make_shared<GetAssets>()),
        Value(std::make_shared<RequestFullStateNotify>())};
    for (const Value& message : empties) {
        SCOPED_TRACE(message.GetClass()->Name());
        // A second instance made from the type key alone. With no members to compare, it has to
        // equal the first, but neither may equal a null.
        auto other = ObjectType::CreateObject(ObjectType::GetTypeKey(message.GetClass()));
        EXPECT_TRUE(ObjectType::ObjectEquals(message, other));
        EXPECT_FALSE(ObjectType::ObjectEquals(message, Value()));
        for (PacketFormats format : AllFormats) {
            auto back = Decode(format, Encode(format, message));
            ASSERT_TRUE(back.Succeeded);
            // An empty body has no content to check, so the class is what shows that the right
            // message came back.
            EXPECT_EQ(back.Object.GetClass(), message.GetClass());
        }
    }
}

// Every operation on nodes stops at the registry's one nesting bound.
TEST_F(MessageTest, TooDeepATreeFailsToWriteReadCloneAndCompare) {
    // One level past the bound, taken from the registry's constant so that the test follows if the
    // bound changes.
    const int tooDeep = Tessil::NestingGuard::MaxDepth + 1;
    auto deep = Chain(tooDeep);
    auto update = std::make_shared<FullStateUpdate>();
    update->Nodes = {deep};
    for (PacketFormats format : AllFormats) {
        SCOPED_TRACE(static_cast<int>(format));
        auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(format, false);
        Tessil::BinaryDataWriter writer;
        // Writing reports the problem as a DataException, unlike cloning and comparing below,
        // which throw NestingTooDeepException.
        EXPECT_THROW(formatter->Encode(writer, Value(update)), Tessil::DataException);
    }
    EXPECT_THROW(ObjectType::CloneObject(Value(deep)), Tessil::NestingTooDeepException);
    // The second chain has the same content, so the comparison meets no early difference and has
    // to go down until it reaches the bound.
    EXPECT_THROW(ObjectType::ObjectEquals(Value(deep), Value(Chain(tooDeep))), Tessil::NestingTooDeepException);

    // A hostile body nested too deep does not decode: JSON text built by hand.
    std::string json = R"({"@type":"StandardAssets/StateMonitor/StateMonitorModel.ktype|FullStateUpdate","Nodes":[)";
    // Each round opens one object and its child list, and "]}" closes both again. The last "]}"
    // closes the Nodes list and the message around it. The text is built by hand because the
    // encoder refuses to write a tree this deep.
    for (int i = 0; i < tooDeep; ++i) json += R"({"Text":"n","ChildNodes":[)";
    for (int i = 0; i < tooDeep; ++i) json += "]}";
    json += "]}";
    // Stays false when Decode throws, so both kinds of refusal pass: an exception, or a result
    // that did not succeed.
    bool decoded = false;
    try {
        decoded = Decode(PacketFormats::Json, std::vector<uint8_t>(json.begin(), json.end())).Succeeded;
    } catch (const Tessil::Exception&) {
        // Refused before the members are read: no package either.
    }
    EXPECT_FALSE(decoded);
}

// What the monitor builds at its deepest still goes out and comes back.
TEST_F(MessageTest, TheDeepestTreeTheMonitorBuildsTravelsInEveryFormat) {
    // The log and its item lie above the nodes and add nesting of their own, so
    // StateNode::MaxDepth has to stay far enough below the registry's bound. Raising it without
    // regard to that would make this test fail.
    auto item = std::make_shared<NetworkLogItem>();
    item->Value = Chain(StateNode::MaxDepth);
    item->SessionId = String("Game");
    item->ChannelId = String("ReliableOrdered:1");
    auto log = std::make_shared<NetworkLog>();
    log->Items = {item};
    auto update = std::make_shared<FullStateUpdate>();
    update->Nodes = {Chain(StateNode::MaxDepth)};
    // Three formats, with and without compression, and two messages make twelve round trips.
    for (PacketFormats format : AllFormats) {
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + (compressed ? " compressed" : ""));
            // One formatter writes and reads both messages, so it also has to be reusable after a
            // deep tree.
            auto formatter = Tessil::PacketFormatter::CreatePacketFormatter(format, compressed);
            for (const Value& message : {Value(log), Value(update)}) {
                Tessil::BinaryDataWriter writer;
                formatter->Encode(writer, message);
                auto bytes = writer.ToBytes();
                auto back = formatter->Decode(bytes, 0, static_cast<int32_t>(bytes.size()));
                ASSERT_TRUE(back.Succeeded) << back.ErrorText();
                EXPECT_TRUE(ObjectType::ObjectEquals(message, back.Object));
            }
        }
    }
}
