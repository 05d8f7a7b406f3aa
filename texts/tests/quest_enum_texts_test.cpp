/*
 * Checks the text keys and texts that three quest enums yield through their generated-style
 * accessors. KeysCarryTheQuestFamilyPrefixInValueOrder pins the key strings without storing any
 * record. TextsAndTheirFallbacks first stores records under two of those keys and then reads text,
 * description and preview, so both a resolved field and its fallback are seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/QuestEnumTexts.h"
#include "texts/tests/TextsTestSupport.h"

using namespace Tessil;
using namespace Varnik::QuestModel;
using namespace Varnik::QuestModel::Texts;
using namespace VarnikTextsTest;

namespace {

// Adds nothing to TextsTest; the class only gives these tests a suite name of their own.
class QuestEnumTexts : public TextsTest {};

// Turns the keys into std::string, so that a failed comparison prints readable lists. Order and
// duplicates are kept, which lets the tests pin the order too.
std::vector<std::string> Plain(const std::vector<String>& keys) {
    std::vector<std::string> out;
    for (const auto& key : keys) out.push_back(key.str());
    return out;
}

TEST_F(QuestEnumTexts, KeysCarryTheQuestFamilyPrefixInValueOrder) {
    EXPECT_EQ(Plain(GameModeConditionsText::Keys()),
              (std::vector<std::string>{"QuestModel.ktype|GameModeConditions.Any",
                                        "QuestModel.ktype|GameModeConditions.Level",
                                        "QuestModel.ktype|GameModeConditions.Challenge"}));
    // Key order is part of the expectation: a member inserted or moved in the enum must be moved
    // here as well.
    EXPECT_EQ(Plain(QuestTypesText::Keys()),
              (std::vector<std::string>{"QuestModel.ktype|QuestTypes.None", "QuestModel.ktype|QuestTypes.MainQuest",
                                        "QuestModel.ktype|QuestTypes.SideQuest",
                                        "QuestModel.ktype|QuestTypes.RewardQuest"}));
    EXPECT_EQ(Plain(ShipPositionTypesText::Keys()),
              (std::vector<std::string>{"QuestModel.ktype|ShipPositionTypes.Homeland",
                                        "QuestModel.ktype|ShipPositionTypes.MainLineLevel",
                                        "QuestModel.ktype|ShipPositionTypes.Site"}));
    // Numbers without a member, above the range or below zero, give a null key and not one built
    // from the number.
    EXPECT_TRUE(QuestTypesText::GetKey(static_cast<QuestTypes>(7)).IsNull());
    EXPECT_TRUE(ShipPositionTypesText::GetKey(static_cast<ShipPositionTypes>(-1)).IsNull());
}

TEST_F(QuestEnumTexts, TextsAndTheirFallbacks) {
    // QuestTypes gets no record here on purpose; its lookups below must all fall back.
    Store({{"QuestModel.ktype|GameModeConditions.Challenge", {Text("挑战：", "挑战{0}次", "")}},
           {"QuestModel.ktype|ShipPositionTypes.Site", {Text("据点{0}", "据点说明", "去{0}")}}});

    EXPECT_EQ(GameModeConditionsText::GetText(GameModeConditions::Challenge), "挑战：");
    EXPECT_EQ(GameModeConditionsText::GetDescriptionFormat(GameModeConditions::Challenge, 3), "挑战3次");
    // An empty preview is a missing one while the text of the same member resolves.
    EXPECT_EQ(GameModeConditionsText::GetPreview(GameModeConditions::Challenge),
              "miss-prev:QuestModel.ktype|GameModeConditions.Challenge");
    // Each format call fills its own field: Site's text takes "A" and its preview takes 2.
    EXPECT_EQ(ShipPositionTypesText::GetTextFormat(ShipPositionTypes::Site, "A"), "据点A");
    EXPECT_EQ(ShipPositionTypesText::GetPreviewFormat(ShipPositionTypes::Site, 2), "去2");
    // Surplus placeholders stay as written.
    EXPECT_EQ(ShipPositionTypesText::GetTextFormat(ShipPositionTypes::Site), "据点{0}");

    // A member without a record: the marker and the key, unformatted.
    EXPECT_EQ(QuestTypesText::GetText(QuestTypes::MainQuest), "miss-text:QuestModel.ktype|QuestTypes.MainQuest");
    // The argument "x" leaves no trace, because the fallback is not run through the formatter.
    EXPECT_EQ(QuestTypesText::GetTextFormat(QuestTypes::MainQuest, "x"),
              "miss-text:QuestModel.ktype|QuestTypes.MainQuest");
    EXPECT_EQ(QuestTypesText::GetDescription(QuestTypes::SideQuest),
              "miss-desc:QuestModel.ktype|QuestTypes.SideQuest");
    EXPECT_EQ(QuestTypesText::GetPreviewFormat(QuestTypes::RewardQuest, 1),
              "miss-prev:QuestModel.ktype|QuestTypes.RewardQuest");

    // A value outside the members gives its number, unformatted, without a lookup.
    Store({{"7", {Text("seven")}}});
    // The record stored under "7" would give "seven" if the number were used as a key.
    EXPECT_EQ(QuestTypesText::GetText(static_cast<QuestTypes>(7)), "7");
    EXPECT_EQ(QuestTypesText::GetTextFormat(static_cast<QuestTypes>(7), 1), "7");
    EXPECT_EQ(GameModeConditionsText::GetPreview(static_cast<GameModeConditions>(-2)), "-2");
}

}  // namespace
