/*
 * Checks how StateNode::FromObject turns a value into the node tree that the monitor shows. Plain
 * values become one leaf, while JSON objects, arrays, registered records and lists become branches
 * whose children read "key : value" or just the value. Along the way the tests fix three limits:
 * texts are cut by character count, members with secret names show the mask, and nesting stops at
 * StateNode::MaxDepth. The fixture registers both record families before each test, since the form
 * a record takes depends on its registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/monitor/StateMonitor.h"
#include "framework/net/CredentialMask.h"
#include "framework/net/testing/NetTestRecords.h"

namespace MonitorTest {
inline constexpr const char* TessilNamespace = "MonitorTest";
// Left unregistered, so FromObject has no JSON form for it and has to fall back to a leaf with its
// text.
class Loose : public Tessil::Object {
    TESSIL_CLASS(Loose, Tessil::Object)
};
}  // namespace MonitorTest

using namespace StateMonitoring;
using Tessil::JsonValue;
using Tessil::String;
using Tessil::Value;

namespace {

class FromObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetTest::RegisterNetTestFamily();
        StateMonitorModelFormatter::Initialize();
    }
};

// Direct children only, in their order; deeper levels are read by calling it on a child.
std::vector<std::string> ChildTexts(const StateNode& node) {
    std::vector<std::string> out;
    for (const auto& c : node.ChildNodes) out.push_back(c->Text.str());
    return out;
}

// Counts UTF-16 units, the measure the limit uses. Bytes would give other numbers for text outside
// ASCII.
std::size_t Units(const String& s) { return Tessil::Utf16Length(s.view()); }

}  // namespace

TEST(StringLimitHelperTest, CutsByCharactersAndNeverSplitsACharacter) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    };
    // The count covers the kept characters, and the dots come on top: "abcd" at 3 becomes
    // "abc...", six characters long. In the last row the emoji alone uses up both units, so "x" is
    // cut while the emoji stays whole.
    const std::vector<Case> cases{
        {"abc", 3, "abc"},
        {"abcd", 3, "abc..."},
        {"", 0, ""},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 2, "\xE4\xBD\xA0\xE5\xA5\xBD"},     // two characters of three bytes each
        {"\xE4\xBD\xA0\xE5\xA5\xBD", 1, "\xE4\xBD\xA0..."},
        {"\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80..."},                // a surrogate pair counts two
    };
    for (const auto& c : cases) EXPECT_EQ(StringLimitHelper::Limit(c.text, c.count), c.expected) << c.text;
}

TEST_F(FromObjectTest, PlainValuesBecomeOneLeaf) {
    struct Case {
        Value value;
        std::string text;
    };
    const std::vector<Case> cases{
        {Value(), "null"},
        {Value("hi"), "\"hi\""},
        {Value(int32_t{42}), "42"},
        {Value(true), "True"},
        {Value(1.5), "1.5"},
        // Free text that quotes a secret is masked too.
        {Value("retry Password=hunter2 later"), "\"retry Password=******** later\""},
    };
    for (const auto& c : cases) {
        auto node = StateNode::FromObject(c.value);
        std::string expected = c.text;
        // The asterisks in the table merely mark the masked row. The real expectation is built
        // from Mask, so the test does not depend on the mask's length.
        if (expected.find("******") != std::string::npos)
            expected = "\"retry Password=" + std::string(Tessil::Networking::CredentialMask::Mask) + " later\"";
        EXPECT_EQ(node->Text.str(), expected);
        EXPECT_EQ(node->Icon, String("*CoreIcon|Value"));
        EXPECT_TRUE(node->ChildNodes.empty());
    }
}

// The two quotes count: 298 letters make 300 and fit. With 299 letters the text is 301 long, so
// the cut keeps the opening quote and all the letters but loses the closing quote, and the dots
// bring it to 303.
TEST_F(FromObjectTest, StringsAreCutAtThreeHundredCharactersQuotesIncluded) {
    auto fits = StateNode::FromObject(Value(std::string(298, 'x')));
    EXPECT_EQ(Units(fits->Text), 300u);
    EXPECT_EQ(fits->Text.str(), "\"" + std::string(298, 'x') + "\"");
    auto cut = StateNode::FromObject(Value(std::string(299, 'x')));
    EXPECT_EQ(Units(cut->Text), 303u);
    EXPECT_EQ(cut->Text.str(), "\"" + std::string(299, 'x') + "...");
}

TEST_F(FromObjectTest, JsonObjectsAndArraysBecomeBranches) {
    auto one = StateNode::FromObject(JsonValue::parse(R"({"Level":3})"));
    EXPECT_EQ(one->Text, String("{...}"));
    EXPECT_EQ(one->Icon, String("*CoreIcon|Object"));
    EXPECT_EQ(ChildTexts(*one), (std::vector<std::string>{"Level : 3"}));

    auto mixed = StateNode::FromObject(JsonValue::parse(R"({"b":[1,"two",null],"a":{"c":false}})"));
    EXPECT_EQ(ChildTexts(*mixed), (std::vector<std::string>{"b : [3]", "a : {...}"}));  // key order kept
    const auto& list = *mixed->ChildNodes[0];
    EXPECT_EQ(list.Icon, String("*CoreIcon|Array"));
    // Strings inside JSON appear without quotes, unlike a string Value given directly, which shows
    // as "\"hi\"".
    EXPECT_EQ(ChildTexts(list), (std::vector<std::string>{"1", "two", "null"}));
    EXPECT_EQ(ChildTexts(*mixed->ChildNodes[1]), (std::vector<std::string>{"c : False"}));
}

TEST_F(FromObjectTest, SecretMembersShowTheMaskWhateverTheyHold) {
    const std::string mask(Tessil::Networking::CredentialMask::Mask);
    // The key alone decides, in any letter case: "md5" hides a whole object, which then gets no
    // children, and a null OpToken is masked too, so the mask does not tell whether a value was
    // there.
    auto node = StateNode::FromObject(
        JsonValue::parse(R"({"Password":"hunter2","md5":{"inner":"tok123"},"OpToken":null,"User":"bob"})"));
    EXPECT_EQ(ChildTexts(*node), (std::vector<std::string>{"Password : " + mask, "md5 : " + mask,
                                                           "OpToken : " + mask, "User : bob"}));
    EXPECT_TRUE(node->ChildNodes[1]->ChildNodes.empty());
}

TEST_F(FromObjectTest, RegisteredRecordsShowTheirJsonFormUnderTheirShortName) {
    auto login = std::make_shared<NetTest::TestLogin>();
    login->UserName = String("bob");
    login->Password = String("hunter2");
    login->MD5 = String("tok123");
    login->Version = 3;
    auto node = StateNode::FromObject(Value(login));
    EXPECT_EQ(node->Text, String("{TestLogin}"));
    EXPECT_EQ(node->Icon, String("*CoreIcon|Object"));
    const std::string mask(Tessil::Networking::CredentialMask::Mask);
    // OpToken was never set and still shows the mask. The type key comes first and the members
    // follow, here with the version last.
    EXPECT_EQ(ChildTexts(*node),
              (std::vector<std::string>{"@type : NetTest.ktype|TestLogin", "UserName : bob", "Password : " + mask,
                                        "MD5 : " + mask, "OpToken : " + mask, "Version : 3"}));

    // An object of a class nobody registered shows its text.
    auto loose = StateNode::FromObject(Value(std::make_shared<MonitorTest::Loose>()));
    EXPECT_TRUE(loose->ChildNodes.empty());
    EXPECT_EQ(loose->Icon, String("*CoreIcon|Value"));
}

TEST_F(FromObjectTest, ListsShowTheirElements) {
    auto list = std::make_shared<Tessil::ListValue>();
    // A record inside a list shows its short name in braces, and a null element keeps its place,
    // so the count in "[3]" matches the children.
    list->Items = {Value(int32_t{1}), Value(NetTest::MakePush(7)), Value()};
    auto node = StateNode::FromObject(Value(list));
    EXPECT_EQ(node->Text, String("[3]"));
    EXPECT_EQ(ChildTexts(*node), (std::vector<std::string>{"1", "{TestPush}", "null"}));
}

TEST_F(FromObjectTest, NothingDeeperThanTheNodeBoundIsBuilt) {
    std::string json;
    // A hundred levels have to be more than MaxDepth, or the bound would not be reached and the
    // test would prove nothing.
    for (int i = 0; i < 100; ++i) json += R"({"n":)";
    json += "1";
    for (int i = 0; i < 100; ++i) json += "}";
    auto node = StateNode::FromObject(JsonValue::parse(json));
    // Starts at 1 because the root counts as a level. The walk ends on the last node built, where
    // "..." takes the place of the branch that would follow.
    int depth = 1;
    const StateNode* at = node.get();
    while (!at->ChildNodes.empty()) {
        at = at->ChildNodes[0].get();
        ++depth;
    }
    EXPECT_EQ(depth, StateNode::MaxDepth);
    EXPECT_EQ(at->Text, String("n : ..."));
}
