// Ability level-up tables, text tables, the rules record in use, the loading
// of both documents, the reader registry and the sample content.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/InfoManagers.h"
#include "config/tests/ConfigTestSupport.h"
#include "framework/core/codecs/ObjectFormatter.h"

namespace Varnik::Infos::Testing {

class ConfigTablesReadTest : public ConfigTablesTest {
protected:
    static std::string Data(const std::string& config, const std::string& pieces = "",
                            const std::string& groups = "") {
        return "<data><Config>" + config + "</Config><Level><L><Key>L1</Key></L></Level><Piece>" + pieces +
               "</Piece><PieceGroup>" + groups + "</PieceGroup></data>";
    }
    // `depth` elements each inside the one before.
    static std::string Nested(int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ConfigTablesReadTest, AbilityTablesAreFoundByKind) {
    InfoLoader::ReadDataXml(Data(
        "<GameConfigInfo><Key>default</Key><AbilityLevelUp>"
        "<AbilityLevelUpInfo><LevelUps><I><CardCount>1</CardCount><Silver>10</Silver></I><e/></LevelUps>"
        "</AbilityLevelUpInfo>"
        "<e/>"
        "<AbilityLevelUpInfo><AbilityType>Step</AbilityType><LevelUps><I><Silver>20</Silver></I></LevelUps>"
        "</AbilityLevelUpInfo>"
        "<AbilityLevelUpInfo><AbilityType>Step</AbilityType></AbilityLevelUpInfo>"
        "<AbilityLevelUpInfo><AbilityType>Bogus</AbilityType></AbilityLevelUpInfo>"
        "</AbilityLevelUp></GameConfigInfo>"));
    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->AbilityLevelUp.size(), 5u);

    auto stick = rules->FindAbilityLevelUp(AbilityTypes::Stick);
    ASSERT_EQ(stick, rules->AbilityLevelUp[0]);
    EXPECT_EQ(stick->PathName, "GameConfigInfo.default.AbilityLevelUp.0");
    ASSERT_EQ(stick->LevelUps.size(), 2u);
    EXPECT_EQ(stick->FindLevelUpItem(0)->Silver, 10);
    EXPECT_EQ(stick->FindLevelUpItem(0)->PathName, "GameConfigInfo.default.AbilityLevelUp.0.LevelUps.0");
    EXPECT_EQ(stick->FindLevelUpItem(1), nullptr);  // an empty slot
    EXPECT_EQ(stick->FindLevelUpItem(2), nullptr);
    EXPECT_EQ(stick->FindLevelUpItem(-1), nullptr);

    EXPECT_EQ(rules->FindAbilityLevelUp(AbilityTypes::Step), rules->AbilityLevelUp[2]);
    EXPECT_EQ(rules->AbilityLevelUp[3]->FindLevelUpItem(0), nullptr);
    EXPECT_EQ(rules->AbilityLevelUp[4]->AbilityType, AbilityTypes::Stick);
    EXPECT_EQ(rules->FindAbilityLevelUp(AbilityTypes::PetItem), nullptr);

    auto copy = GameConfigInfo::CloneGameConfigInfo(rules);
    EXPECT_TRUE(XmlRecordCodec<GameConfigInfo>::Equals(copy.get(), rules.get()));
    EXPECT_NE(copy->AbilityLevelUp[0], rules->AbilityLevelUp[0]);
    EXPECT_EQ(copy->AbilityLevelUp[1], nullptr);
}

TEST_F(ConfigTablesReadTest, DefaultIsCachedOnceFound) {
    EXPECT_EQ(GameConfigInfo::Default(), nullptr);
    InfoLoader::ReadDataXml(Data("<C><Key>other</Key></C><C><Key>default</Key></C>"));
    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Key, "default");
    GameConfigInfoManager::Global().Clear();
    EXPECT_EQ(GameConfigInfo::Default(), rules);
}

TEST_F(ConfigTablesReadTest, LoadingFailsAfterAllSectionsWithoutADefaultRecord) {
    ExpectInvalidOperation(
        [] {
            InfoLoader::ReadDataXml(Data("<C><Key>Default</Key></C>", "<P><Key>A</Key></P>",
                                         "<G><Key>g</Key><Pieces><s>A</s></Pieces></G>"));
        },
        "Default game config is not defined.");
    EXPECT_EQ(LevelInfoManager::Global().Count(), 1);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("A", true)->StackNum(), 1);
}

TEST_F(ConfigTablesReadTest, DocumentWithoutTheDataRootHasNoSections) {
    try {
        InfoLoader::ReadDataXml("<root><Config><C><Key>default</Key></C></Config></root>");
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "数据表不存在");
    }
    try {
        InfoLoader::ReadTextXml("<data><Other/></data>");
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "数据表不存在");
    }
}

TEST_F(ConfigTablesReadTest, HostileDocumentsAreRefusedBeforeAnyTableChanges) {
    InfoLoader::ReadTextXml("<data><NPCName><T><Key>NPC_Name0</Key><Text>甲</Text></T></NPCName></data>");
    const std::string hostile[] = {
        "<!DOCTYPE data [<!ENTITY x \"boom\">]><data><NPCName><T><Key>&x;</Key></T></NPCName></data>",
        "<data><NPCName><T><Key>a</Key></T></NPCName>",
        "<data><NPCName><T><Key>a</Key></T></NPCName></data><data/>",
        "<data><NPCName><T><Key>a</Key><Text>" + std::string(Tessil::NodeQuery::XmlNodeReader::MaxDocumentBytes, 'x') +
            "</Text></T></NPCName></data>",
        "<data><NPCName>" + Nested(300) + "</NPCName></data>",
    };
    for (const auto& xml : hostile) {
        EXPECT_THROW(InfoLoader::ReadTextXml(xml), Tessil::NodeQuery::XmlLoadException) << xml.substr(0, 60);
        EXPECT_EQ(TextInfoManager::NpcName().Count(), 1);
    }
    // An undeclared entity is no entity: it stays as written.
    InfoLoader::ReadTextXml("<data><NPCName><T><Key>k</Key><Text>&x;</Text></T></NPCName></data>");
    EXPECT_EQ(TextInfoManager::NpcName().GetInfo("k", true)->Text, "&x;");
}

TEST_F(ConfigTablesReadTest, NpcNamesAreReplacedOnEveryRead) {
    InfoLoader::ReadTextXml(
        "<data><NPCName><T><Key>NPC_Name0</Key><Text>甲</Text></T><T><Key>NPC_Name1</Key></T></NPCName></data>");
    auto second = TextInfoManager::NpcName().GetInfo("NPC_Name1", true);
    EXPECT_EQ(second->Text, "");
    EXPECT_EQ(second->PathName, "TextInfo.NPC_Name1");
    InfoLoader::ReadTextXml("<data><NPCName><T><Key>NPC_Name5</Key></T></NPCName></data>");
    EXPECT_EQ(TextInfoManager::NpcName().Count(), 1);
    EXPECT_EQ(TextInfoManager::NpcName().GetInfo("NPC_Name0", false), nullptr);
    EXPECT_EQ(TextInfoManager::Global().Count(), 0);
}

TEST_F(ConfigTablesReadTest, ReadersAreRegisteredUnderTheirTypeNames) {
    Formatters::ObjectFormatter::ResetForTests();
    CoreInfoFamily::Initialize();
    for (const char* name : {"PieceInfo", "LevelInfo", "GameConfigInfo", "AbilityLevelUpInfo", "AbilityLevelUpItem",
                             "TextInfo", "PieceGroup"})
        EXPECT_TRUE(Formatters::ObjectFormatter::IsRegistered(name)) << name;
    CoreInfoFamily::Initialize();  // a second call replaces the entries

    auto e = Element("<x type=\"PieceInfo\"><Key>p</Key><HpMax>4</HpMax></x>");
    auto read = Formatters::ObjectFormatter::XmlReadObject(e, nullptr, "path");
    auto piece = std::dynamic_pointer_cast<PieceInfo>(read);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->HpMax, 4);
    EXPECT_EQ(piece->PathName, "path");
    EXPECT_EQ(Formatters::ObjectFormatter::XmlReadObject(Element("<x type=\"pieceinfo\"/>"), nullptr, "p"), nullptr);
    Formatters::ObjectFormatter::ResetForTests();
}

TEST_F(ConfigTablesReadTest, SampleContentLoads) {
    auto miss = Loader->AddTemplate("Pieces/Piece_Miss");
    auto dish = Loader->AddTemplate("Pieces/Dish");
    InfoLoader::ReadTextXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/text.xml"));
    InfoLoader::ReadDataXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/config.xml"));

    EXPECT_GE(TextInfoManager::NpcName().Count(), 5);
    EXPECT_FALSE(TextInfoManager::NpcName().GetInfo("NPC_Name0", true)->Text.IsNullOrEmpty());

    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);
    for (auto kind : {AbilityTypes::Stick, AbilityTypes::Step, AbilityTypes::Chest, AbilityTypes::StickItem,
                      AbilityTypes::PetItem}) {
        auto table = rules->FindAbilityLevelUp(kind);
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->FindLevelUpItem(0));
    }

    int foods = 0;
    for (const auto& p : PieceInfoManager::Global().ToArray()) {
        foods += p->IsFood ? 1 : 0;
        EXPECT_TRUE(p->GetTemplatePieceShape()) << p->Key.str();
    }
    EXPECT_GE(foods, 12);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Dish_Hori", true)->GetTemplatePieceShape(), dish);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Dish_Hori", true)->DishType, DishTypes::Horizontal);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Rainbow", true)->SpecialType, SpecialPieceType::RainBow);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Cloner", true)->CloneMode, PieceCloneModes::EmptyNeignbor);

    // Every key that a piece or a group names is a piece type of the table.
    for (const auto& p : PieceInfoManager::Global().ToArray()) {
        for (const Tessil::String* key : {&p->PopByHeatReplacement, &p->CloneSource, &p->CloneTarget, &p->ClonePop})
            if (!key->empty()) {
                EXPECT_TRUE(PieceInfoManager::Global().GetInfo(*key, false)) << key->str();
            }
    }
    for (const char* name : {"StonePieces", "LockPieces", "GarbagePieces", "IcePieces"}) {
        auto group = PieceGroupManager::Global().GetInfo(name, true);
        for (int32_t i = 0; i < group->Pieces_Count(); ++i) {
            auto piece = group->GetPieces_Object(i);
            ASSERT_TRUE(piece) << name << " " << i;
            EXPECT_EQ(piece->StackNum(), i + 1);
            EXPECT_EQ(piece->PrimaryStackPiece(), group->PrimaryKey());
        }
    }
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Stone_2", true)->NextStackPiece(), "Stone_1");
}

}  // namespace Varnik::Infos::Testing
