/*
 * Checks TextHelper's lookups against small records stored by each test: plain keys, formatted
 * texts, definitions, quests and NPC names. The main concern is what comes back when something is
 * missing, which differs by kind of lookup: a marker with the key, an empty string, or the number
 * itself. StoreDefinitions supplies the definitions that the pet, stick and site tests share. A
 * test has to store its records before it reads them, as nothing carries over from one test's data
 * to another's expectations.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/quest/SiteInfo.h"
#include "texts/TextHelper.h"
#include "texts/tests/TextsTestSupport.h"

using namespace Tessil;
using namespace Varnik;
using namespace Varnik::Model;
using namespace VarnikTextsTest;
using Varnik::QuestModel::QuestInfo;
using Varnik::QuestModel::SiteInfo;

namespace {

// Fixture for the lookups. It starts with no definitions of its own, so each test shows the data
// it relies on.
class TextLookup : public TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        // Runs after the base set-up and before any test stores a SiteInfo or builds a QuestInfo.
        QuestModel::QuestModelFormatter::Initialize();
    }
};

// Definitions filed in an asset "Definitions": a definition's asset key is
// "Definitions|" and its key, so its texts are not found under the key alone.
void StoreDefinitions() {
    // Pets, sticks and sites each come once with a text and once without. That lets the tests tell
    // a definition lacking its text, which reports the asset key, from a key that names no
    // definition, which reports the key as given.
    Store("Definitions", nullptr,
          {{"Pet.Tabby", {std::make_shared<PetInfo>(), Text("虎斑猫", "爱吃寿司的猫", "虎斑")}},
           {"Pet.Mute", {std::make_shared<PetInfo>()}},
           {"Stick.Branch", {std::make_shared<StickInfo>(), Text("树枝", "长度{0}，威力{1}", "对手的树枝长{0}")}},
           {"Stick.Bare", {std::make_shared<StickInfo>()}},
           {"Site.Harbour", {std::make_shared<SiteInfo>(), Text("港口")}},
           {"Site.Fog", {std::make_shared<SiteInfo>()}}});
}

}  // namespace

TEST_F(TextLookup, KeyedLookupsReturnTheStoredFieldOrTheMarker) {
    // "Blank" has a record whose three fields are empty, which is not the same case as a key
    // without a record.
    Store({{"Greeting", {Text("你好", "欢迎来到港口", "欢迎")}}, {"Blank", {Text("", "", "")}}});
    EXPECT_EQ(TextHelper::GetText("Greeting"), "你好");
    EXPECT_EQ(TextHelper::GetDescription("Greeting"), "欢迎来到港口");
    EXPECT_EQ(TextHelper::GetPreview("Greeting"), "欢迎");
    // An empty stored field is returned as stored: no marker.
    EXPECT_EQ(TextHelper::GetText("Blank"), "");
    EXPECT_EQ(TextHelper::GetDescription("Blank"), "");
    EXPECT_EQ(TextHelper::GetPreview("Blank"), "");

    // One missing key with the marker expected from each of the three lookups.
    struct Case {
        String Key;
        std::string Text, Description, Preview;
    };
    // A null key and an empty one give the same result, the marker with nothing after it.
    const Case cases[] = {
        {String("Nothing"), "miss-text:Nothing", "miss-desc:Nothing", "miss-prev:Nothing"},
        {String(), "miss-text:", "miss-desc:", "miss-prev:"},
        {String(""), "miss-text:", "miss-desc:", "miss-prev:"},
        // Keys compare exactly, letter case included.
        {String("greeting"), "miss-text:greeting", "miss-desc:greeting", "miss-prev:greeting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key.str());
        EXPECT_EQ(TextHelper::GetText(c.Key), c.Text);
        EXPECT_EQ(TextHelper::GetDescription(c.Key), c.Description);
        EXPECT_EQ(TextHelper::GetPreview(c.Key), c.Preview);
    }
}

TEST_F(TextLookup, FormattedLookups) {
    Store({{"Reward", {Text("奖励", "获得{0}金币和{1}钻石", "+{0:00}")}},
           {"Braces", {Text("", "{{{0}}}", "{0,4}|")}},
           {"Broken", {Text("", "{0}与{3}", "{0")}},
           {"Plain", {Text("", "没有占位符", "")}}});
    // Arguments are placed by number: {0} takes 100 and {1} takes 5.
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Reward", 100, 5), "获得100金币和5钻石");
    // The format 00 pads to two digits, so 7 becomes 07.
    EXPECT_EQ(TextHelper::GetPreviewFormat("Reward", 7), "+07");
    // Doubled braces stand for literal ones: "{{{0}}}" is an opening brace, the argument and a
    // closing brace.
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Braces", "x"), "{x}");
    // A width of 4 aligns to the right, so 12 gets two spaces in front; the bar shows where the
    // field ends.
    EXPECT_EQ(TextHelper::GetPreviewFormat("Braces", 12), "  12|");
    // Arguments that no placeholder uses are ignored.
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Plain", 1, 2, 3), "没有占位符");
    // The span overload must format like the variadic one, also with a number and a string mixed.
    const FormatArg args[] = {FormatArg(3), FormatArg("寿司")};
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Reward", std::span<const FormatArg>(args)), "获得3金币和寿司钻石");

    // A missing record: the marker and key, unformatted, whatever the arguments.
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Gone", 1, "a"), "miss-desc:Gone");
    // The key itself holds a placeholder, which shows that the fallback text is never formatted.
    EXPECT_EQ(TextHelper::GetPreviewFormat("Gone{0}", 1), "miss-prev:Gone{0}");
    EXPECT_EQ(TextHelper::GetDescriptionFormat(String(), 1), "miss-desc:");

    // Placeholders beyond the arguments, or unbalanced, stay as written.
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Broken", "甲"), "甲与{3}");
    EXPECT_EQ(TextHelper::GetDescriptionFormat("Broken"), "{0}与{3}");
    // The opening brace is never closed, so the text comes back whole although an argument is
    // there.
    EXPECT_EQ(TextHelper::GetPreviewFormat("Broken", 1), "{0");
}

TEST_F(TextLookup, PetAndStickTextsAreReadUnderTheDefinitionsAssetKey) {
    StoreDefinitions();
    // Pet.Loose has a text but no definition, so only the lookup under the plain key can find it.
    Store({{"Pet.Loose", {Text("流浪猫", "没有定义的猫")}}});

    EXPECT_EQ(TextHelper::GetPetName("Pet.Tabby"), "虎斑猫");
    // The full asset key is accepted as well and leads to the same text as the short one.
    EXPECT_EQ(TextHelper::GetPetName("Definitions|Pet.Tabby"), "虎斑猫");
    EXPECT_EQ(TextHelper::GetPetDescription("Pet.Tabby"), "爱吃寿司的猫");
    // A pet without text shows its asset key; a key that names no pet is looked up itself.
    EXPECT_EQ(TextHelper::GetPetName("Pet.Mute"), "miss-text:Definitions|Pet.Mute");
    EXPECT_EQ(TextHelper::GetPetDescription("Pet.Mute"), "miss-desc:Definitions|Pet.Mute");
    EXPECT_EQ(TextHelper::GetPetName("Pet.Loose"), "流浪猫");
    EXPECT_EQ(TextHelper::GetPetDescription("Pet.Loose"), "没有定义的猫");
    EXPECT_EQ(TextHelper::GetPetName("Pet.Unicorn"), "miss-text:Pet.Unicorn");
    EXPECT_EQ(TextHelper::GetPetName(String()), "miss-text:");

    // Passing the pet itself goes from the object back to its asset key, so it must agree with the
    // lookup by key.
    EXPECT_EQ(TextHelper::GetPetName(DataStorage::GetObject<PetInfo>(String("Pet.Tabby"))), "虎斑猫");
    EXPECT_EQ(TextHelper::GetPetName(std::shared_ptr<PetInfo>()), "miss-text:???");
    // A pet the store does not hold has no asset key.
    EXPECT_EQ(TextHelper::GetPetName(std::make_shared<PetInfo>()), "miss-text:");

    EXPECT_EQ(TextHelper::GetStickName("Stick.Branch"), "树枝");
    EXPECT_EQ(TextHelper::GetStickName("Stick.Bare"), "miss-text:Definitions|Stick.Bare");
    // No definition and no text: the key is reported without the "Definitions|" part that
    // Stick.Bare shows.
    EXPECT_EQ(TextHelper::GetStickName("Stick.None"), "miss-text:Stick.None");
}

TEST_F(TextLookup, ANullPetReadsTheTextOfTheUnknownKey) {
    Store({{"???", {Text("神秘宠物")}}});
    EXPECT_EQ(TextHelper::GetPetName(std::shared_ptr<PetInfo>()), "神秘宠物");
}

TEST_F(TextLookup, StickDescriptionBySide) {
    StoreDefinitions();
    // The player's own side formats the description, here with {0} as 4 and {1} as 12.
    EXPECT_EQ(TextHelper::GetStickDescription(PlayerSides::MySide, "Stick.Branch", 4, 12), "长度4，威力12");
    // The defender's side formats the preview of the same record, which has room for the length
    // only.
    EXPECT_EQ(TextHelper::GetStickDescription(PlayerSides::DefenderSide, "Stick.Branch", 4), "对手的树枝长4");
    EXPECT_EQ(TextHelper::GetStickDescription(PlayerSides::MySide, "Stick.Bare", 4),
              "miss-desc:Definitions|Stick.Bare");
    // The marker tells which field was wanted: miss-prev for the defender, miss-desc for the
    // player's side above.
    EXPECT_EQ(TextHelper::GetStickDescription(PlayerSides::DefenderSide, "Stick.None", 4), "miss-prev:Stick.None");
    // Any other side gives an empty string even though the stick and its texts exist.
    for (int32_t side : {2, -1, INT32_MAX})
        EXPECT_EQ(TextHelper::GetStickDescription(static_cast<PlayerSides>(side), "Stick.Branch", 4), "") << side;
}

TEST_F(TextLookup, DefinitionTextsByClass) {
    StoreDefinitions();
    // The template argument names the class the definition must have before its asset key is used.
    EXPECT_EQ(TextHelper::GetText<SiteInfo>("Site.Harbour"), "港口");
    EXPECT_EQ(TextHelper::GetText<SiteInfo>("Site.Fog"), "miss-text:Definitions|Site.Fog");
    EXPECT_EQ(TextHelper::GetText<SiteInfo>("Site.Atlantis"), "miss-text:Site.Atlantis");
    EXPECT_EQ(TextHelper::GetText<SiteInfo>(String()), "miss-text:");
    // A definition of another class under that key is no site.
    EXPECT_EQ(TextHelper::GetText<SiteInfo>("Pet.Tabby"), "miss-text:Pet.Tabby");
}

TEST_F(TextLookup, QuestTexts) {
    Store({{"Quest.Harbour.Text", {Text("港口的委托", "帮港口送三串寿司")}}});
    auto quest = std::make_shared<QuestInfo>();
    // The quest's Text field holds the key of its record, not the words shown.
    quest->Text = String("Quest.Harbour.Text");
    EXPECT_EQ(TextHelper::GetQuestName(quest), "港口的委托");
    EXPECT_EQ(TextHelper::GetQuestDescription(quest), "帮港口送三串寿司");

    auto untold = std::make_shared<QuestInfo>();
    untold->Text = String("Quest.Untold");
    // Unlike the keyed lookups, a quest without a record gives an empty string and no marker.
    EXPECT_EQ(TextHelper::GetQuestName(untold), "");
    EXPECT_EQ(TextHelper::GetQuestDescription(untold), "");
    // The same holds for a quest whose Text was never set, and below for a null quest.
    EXPECT_EQ(TextHelper::GetQuestName(std::make_shared<QuestInfo>()), "");
    EXPECT_EQ(TextHelper::GetQuestName(nullptr), "");
    EXPECT_EQ(TextHelper::GetQuestDescription(nullptr), "");
}

TEST_F(TextLookup, NpcNamesByNumber) {
    // Five names, numbered 0 to 4, so each index in the cases below is reduced by 5.
    SetNpcNames({"王小明", "李大厨", "张胖胖", "刘掌柜", "陈阿姨"});
    struct Case {
        int32_t Index;
        std::string Name;
    };
    // Index 7 leaves 2 and finds the third name, while -7 leaves -2, which no entry has, so the
    // remainder itself is shown. INT32_MIN is -(5 x 429496729 + 3) and leaves -3.
    const Case cases[] = {
        {0, "王小明"}, {4, "陈阿姨"}, {7, "张胖胖"}, {5, "王小明"},
        // The remainder keeps the sign of the index; no entry has a negative number.
        {-7, "-2"}, {-5, "王小明"},
        {INT32_MAX, "张胖胖"},  // 2147483647 = 5 x 429496729 + 2
        {INT32_MIN, "-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextHelper::GetNpcName(c.Index), c.Name) << c.Index;
}

TEST_F(TextLookup, NpcNamesWithGapsOrWithoutTable) {
    // Five entries, "NPC_Name2" not among them.
    Infos::InfoLoader::ReadTextXml(
        "<data><NPCName>"
        "<TextInfo><Key>NPC_Name0</Key><Text>甲</Text></TextInfo>"
        "<TextInfo><Key>NPC_Name1</Key><Text>乙</Text></TextInfo>"
        "<TextInfo><Key>NPC_Name3</Key><Text>丁</Text></TextInfo>"
        "<TextInfo><Key>NPC_Name4</Key><Text>戊</Text></TextInfo>"
        "<TextInfo><Key>NPC_Name12</Key><Text>十二</Text></TextInfo>"
        "</NPCName></data>");
    // The remainder is taken by the number of entries, not by the highest number: 7 leaves 2, and
    // that entry is absent.
    EXPECT_EQ(TextHelper::GetNpcName(7), "2");
    EXPECT_EQ(TextHelper::GetNpcName(8), "丁");
    // The overload for strings uses the number as given, with no remainder, so it reaches entry 12
    // where the index 12 would become 2.
    EXPECT_EQ(TextHelper::GetNpcName(String("12")), "十二");
    EXPECT_EQ(TextHelper::GetNpcName(String("13")), "13");
    EXPECT_EQ(TextHelper::GetNpcName(String()), "");

    // With no entries there is nothing to divide by; the index must come back as it is, extremes
    // included.
    Infos::TextInfoManager::NpcName().Clear();
    for (int32_t index : {0, 7, -7, INT32_MIN, INT32_MAX})
        EXPECT_EQ(TextHelper::GetNpcName(index), std::to_string(index)) << index;
    EXPECT_EQ(TextHelper::GetNpcName(String("12")), "12");
}

// Reads the same key before storing, after storing, after replacing and after clearing. A lookup
// that remembered an earlier answer, found or missing, would fail one of the steps.
TEST_F(TextLookup, NothingIsCached) {
    EXPECT_EQ(TextHelper::GetText("Title"), "miss-text:Title");
    Store({{"Title", {Text("旧标题")}}});
    EXPECT_EQ(TextHelper::GetText("Title"), "旧标题");
    DataStorage::Clear();
    Store({{"Title", {Text("新标题")}}});
    EXPECT_EQ(TextHelper::GetText("Title"), "新标题");
    DataStorage::Clear();
    EXPECT_EQ(TextHelper::GetText("Title"), "miss-text:Title");
}
