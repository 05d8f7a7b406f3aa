/*
 * Reads client texts back through the static ClientText members, both the plain one and its
 * Get...Format partner, against records the tests store themselves. The base fixture empties the
 * store before and after each test, so a test sees only its own rows. Lookups go to the store at
 * call time: a read after Clear no longer finds the earlier text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "texts/ClientText.h"
#include "texts/tests/TextsTestSupport.h"

using namespace Tessil;
using Varnik::Data::ClientText;
using namespace VarnikTextsTest;

namespace {

class ClientTexts : public TextsTest {};

// Records of the "ClientText" table: key K has the data id "ClientText." + K.
void StoreClientTexts(std::initializer_list<Row> rows) { Store("Client", "ClientText", rows); }

}  // namespace

TEST_F(ClientTexts, TheKeyTable) {
    const auto keys = ClientText::Keys();
    // A fatal check, because the indexing below would run past the end of a shorter table.
    ASSERT_EQ(keys.size(), 244u);
    // The set drops duplicates, so an equal size means no key is listed twice.
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), 244u);
    EXPECT_EQ(keys.front(), "System_ResourceUpdated");
    EXPECT_EQ(keys[2], "BuyByDiamond");
    EXPECT_EQ(keys[keys.size() - 2], "StatusCodes_InvalidCast");
    // Declared after every other key.
    EXPECT_EQ(keys.back(), "Game_Notice_FillCardFailed");
}

TEST_F(ClientTexts, EveryKeyReadsItsOwnRecordThroughBothMembers) {
    auto collection = std::make_shared<DataCollection>(String("Client"), String("ClientText"));
    for (std::string_view key : ClientText::Keys()) {
        auto row = std::make_shared<DataObject>(String(key));
        // The text names its own key, so an accessor wired to another key's record shows up as a
        // wrong prefix.
        row->Add(Text((std::string(key) + "={0}").c_str()));
        collection->AddDataObject(row);
    }
    DataStorage::AddCollection(collection, DataConflictMode::Override);

    int checked = 0;
// Expanded once per key: for Lv it expects Lv() to give "Lv={0}" and GetLvFormat(7) to give
// "Lv=7". The counter shows that the expansion really covered 244 keys.
#define VARNIK_CHECK_CLIENT_TEXT(K)                    \
    EXPECT_EQ(ClientText::K(), #K "={0}");             \
    EXPECT_EQ(ClientText::Get##K##Format(7), #K "=7"); \
    ++checked;
    VARNIK_CLIENT_TEXT_KEYS(VARNIK_CHECK_CLIENT_TEXT)
#undef VARNIK_CHECK_CLIENT_TEXT
    EXPECT_EQ(checked, 244);
}

TEST_F(ClientTexts, AMissingRecordGivesTheEmptyText) {
    EXPECT_EQ(ClientText::StartLevel(), "");
    EXPECT_EQ(ClientText::GetStartLevelFormat(), "");
    EXPECT_EQ(ClientText::GetStartLevelFormat(1, "关卡", 2.5), "");
    // An empty stored text is empty too.
    StoreClientTexts({{"StartLevel", {Text("")}}});
    EXPECT_EQ(ClientText::StartLevel(), "");
    EXPECT_EQ(ClientText::GetStartLevelFormat(3), "");
}

TEST_F(ClientTexts, KeysAreCaseSensitive) {
    StoreClientTexts({{"Boot_DownLoadFile_Start", {Text("开始下载文件")}},
                      {"Boot_DownloadFile_Finished", {Text("文件下载完成")}},
                      {"boot_loginGame_start", {Text("错拼的键")}}});
    EXPECT_EQ(ClientText::Boot_DownLoadFile_Start(), "开始下载文件");
    EXPECT_EQ(ClientText::Boot_DownloadFile_Finished(), "文件下载完成");
    EXPECT_EQ(ClientText::Boot_LoginGame_Start(), "");

    // Without this the rows stored above would still answer. The new rows swap "DownLoad" and
    // "Download", so neither accessor finds its key.
    DataStorage::Clear();
    StoreClientTexts({{"Boot_DownloadFile_Start", {Text("x")}}, {"Boot_DownLoadFile_Finished", {Text("y")}}});
    EXPECT_EQ(ClientText::Boot_DownLoadFile_Start(), "");
    EXPECT_EQ(ClientText::Boot_DownloadFile_Finished(), "");
}

TEST_F(ClientTexts, Formatting) {
    StoreClientTexts({{"LevelClearedTitle", {Text("第{0}关 通过！")}},
                      {"AskUseGoldRing", {Text("花费{0}金币和{1}戒指？")}},
                      {"Strengthen", {Text("强化")}},
                      {"PlayerTitle", {Text("{0} Lv.{1} {2}")}},
                      {"Lv", {Text("Lv.{0")}}});
    EXPECT_EQ(ClientText::GetLevelClearedTitleFormat(3), "第3关 通过！");
    EXPECT_EQ(ClientText::GetAskUseGoldRingFormat(500, 20), "花费500金币和20戒指？");
    const FormatArg args[] = {FormatArg("王小明"), FormatArg(12)};
    // Two arguments for three placeholders: {0} and {1} are filled, and {2} stays in the text.
    EXPECT_EQ(ClientText::GetPlayerTitleFormat(std::span<const FormatArg>(args)), "王小明 Lv.12 {2}");
    // No placeholder: unchanged, extra arguments ignored.
    EXPECT_EQ(ClientText::GetStrengthenFormat(1, "x", 2.0), "强化");
    EXPECT_EQ(ClientText::Strengthen(), "强化");
    // A stored text that does not fit stays as written.
    EXPECT_EQ(ClientText::GetLvFormat(5), "Lv.{0");
    // The property reads the text as stored, placeholders and all.
    EXPECT_EQ(ClientText::LevelClearedTitle(), "第{0}关 通过！");
}

// A null text does not fall back to the description or the brief, although both are set here.
TEST_F(ClientTexts, OnlyTheTextFieldIsRead) {
    StoreClientTexts({{"Castle", {Text(nullptr, "城堡的说明", "城堡")}}});
    EXPECT_EQ(ClientText::Castle(), "");
    EXPECT_EQ(ClientText::GetCastleFormat(), "");
}
