// Ability level-up tables, text tables, the rules record in use, the loading
// of both documents, the reader registry, and the sample content with its
// levels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/CoreInfoFamily.h"
#include "config/InfoLoader.h"
#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "config/formatters/ObjectFormatter.h"
#include "config/tests/ConfigTestSupport.h"
#include "framework/core/helpers/SeededRandom.h"

namespace Varnik::Infos::Testing {

// Loads whole documents through InfoLoader and checks the tables, the rules record and the
// registered readers that result. Small documents built by Data cover the ability tables, the
// cached default record and the failure paths. The last two tests load the sample content and
// follow its keys from record to record, because an unknown key does not fail on loading and
// merely looks up as null later. Tables, cached rules and reader registry are static state, so
// what a test finds depends on the calls made before it.
class ConfigTablesReadTest : public ConfigTablesTest {
protected:
    // All four sections are present even when they have no records, because reading an absent
    // section throws. The level section holds one record, L1, which tests can count.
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
    // Binary mode hands the bytes to the parser unchanged. A file that cannot be opened gives an
    // empty string here, not an error.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ConfigTablesReadTest, AbilityTablesAreFoundByKind) {
    // The list has five slots: 0 has no kind and reads as Stick, 1 is an empty element, 2 and 3
    // are both Step, and 4 has an unknown kind that also falls back to Stick.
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
    // The empty element keeps its slot as a null entry. Dropping it would shift the indices, and
    // with them the paths, of the tables behind it.
    ASSERT_EQ(rules->AbilityLevelUp.size(), 5u);

    auto stick = rules->FindAbilityLevelUp(AbilityTypes::Stick);
    // Slots 0 and 4 both count as Stick, and the first match wins.
    ASSERT_EQ(stick, rules->AbilityLevelUp[0]);
    EXPECT_EQ(stick->PathName, "GameConfigInfo.default.AbilityLevelUp.0");
    ASSERT_EQ(stick->LevelUps.size(), 2u);
    EXPECT_EQ(stick->FindLevelUpItem(0)->Silver, 10);
    // A nested path is the parent's path, the field name and the position in the list, joined by
    // dots.
    EXPECT_EQ(stick->FindLevelUpItem(0)->PathName, "GameConfigInfo.default.AbilityLevelUp.0.LevelUps.0");
    EXPECT_EQ(stick->FindLevelUpItem(1), nullptr);  // an empty slot
    // Past the end and below zero answer null just like an empty slot, so a caller cannot tell
    // them apart and must check for null.
    EXPECT_EQ(stick->FindLevelUpItem(2), nullptr);
    EXPECT_EQ(stick->FindLevelUpItem(-1), nullptr);

    // The search passes over the null entry in slot 1 and stops at slot 2, ahead of the second
    // Step table in slot 3.
    EXPECT_EQ(rules->FindAbilityLevelUp(AbilityTypes::Step), rules->AbilityLevelUp[2]);
    // This table was read without a LevelUps element, so its list is empty and even index 0 has no
    // item.
    EXPECT_EQ(rules->AbilityLevelUp[3]->FindLevelUpItem(0), nullptr);
    EXPECT_EQ(rules->AbilityLevelUp[4]->AbilityType, AbilityTypes::Stick);
    EXPECT_EQ(rules->FindAbilityLevelUp(AbilityTypes::PetItem), nullptr);

    auto copy = GameConfigInfo::CloneGameConfigInfo(rules);
    EXPECT_TRUE(XmlRecordCodec<GameConfigInfo>::Equals(copy.get(), rules.get()));
    // The clone is deep: equal fields, but nested tables of its own, so changing one leaves the
    // other alone. The null slot stays null.
    EXPECT_NE(copy->AbilityLevelUp[0], rules->AbilityLevelUp[0]);
    EXPECT_EQ(copy->AbilityLevelUp[1], nullptr);
}

TEST_F(ConfigTablesReadTest, DefaultIsCachedUntilTheTableIsEmptied) {
    // Before anything is loaded the answer is null and not an exception. That null is not kept,
    // since the same call finds the record after the read.
    EXPECT_EQ(GameConfigInfo::Default(), nullptr);
    // The rules are chosen by the key "default" and not by position, so the record in front of it
    // is not taken.
    InfoLoader::ReadDataXml(Data("<C><Key>other</Key></C><C><Key>default</Key></C>"));
    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Key, "default");
    EXPECT_EQ(GameConfigInfo::Default(), rules);
    // An emptied table has no rules in use any more.
    GameConfigInfoManager::Global().Clear();
    EXPECT_EQ(GameConfigInfo::Default(), nullptr);
}

TEST_F(ConfigTablesReadTest, LoadingFailsAfterAllSectionsWithoutADefaultRecord) {
    // "Default" with a capital is a different key, so the rules are missing even though the config
    // section has a record.
    ExpectInvalidOperation(
        [] {
            InfoLoader::ReadDataXml(Data("<C><Key>Default</Key></C>", "<P><Key>A</Key></P>",
                                         "<G><Key>g</Key><Pieces><s>A</s></Pieces></G>"));
        },
        "Default game config is not defined.");
    // The check runs last, so the tables stay filled after the exception. Groups were read after
    // pieces, which is why A already has its stack level.
    EXPECT_EQ(LevelInfoManager::Global().Count(), 1);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("A", true)->StackNum(), 1);
}

TEST_F(ConfigTablesReadTest, DocumentWithoutTheDataRootHasNoSections) {
    try {
        // The section itself is in order, but it is looked for under a root named "data", so it
        // counts as absent.
        InfoLoader::ReadDataXml("<root><Config><C><Key>default</Key></C></Config></root>");
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "数据表不存在");
    }
    try {
        // Here the root is right and the text section is absent, which ends in the same error.
        InfoLoader::ReadTextXml("<data><Other/></data>");
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "数据表不存在");
    }
}

TEST_F(ConfigTablesReadTest, HostileDocumentsAreRefusedBeforeAnyTableChanges) {
    // This one record is the control: its count must still be 1 after each refused document below.
    InfoLoader::ReadTextXml("<data><NPCName><T><Key>NPC_Name0</Key><Text>甲</Text></T></NPCName></data>");
    // Each entry has its own ground for refusal: a DOCTYPE that declares an entity, a root left
    // open, a second root, a document whose text alone fills MaxDocumentBytes so that the markup
    // goes beyond it, and 300 nested elements. The refusal has to come while parsing, before the
    // old table is emptied.
    const std::string hostile[] = {
        "<!DOCTYPE data [<!ENTITY x \"boom\">]><data><NPCName><T><Key>&x;</Key></T></NPCName></data>",
        "<data><NPCName><T><Key>a</Key></T></NPCName>",
        "<data><NPCName><T><Key>a</Key></T></NPCName></data><data/>",
        "<data><NPCName><T><Key>a</Key><Text>" + std::string(Tessil::NodeQuery::XmlNodeReader::MaxDocumentBytes, 'x') +
            "</Text></T></NPCName></data>",
        "<data><NPCName>" + Nested(300) + "</NPCName></data>",
    };
    for (const auto& xml : hostile) {
        // The message is cut to 60 characters because one of the documents is as long as the size
        // limit.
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
    // The second read does not add to the first: NPC_Name0 is gone and one record remains.
    EXPECT_EQ(TextInfoManager::NpcName().GetInfo("NPC_Name0", false), nullptr);
    EXPECT_EQ(TextInfoManager::Global().Count(), 0);
}

TEST_F(ConfigTablesReadTest, ReadersAreRegisteredUnderTheirTypeNames) {
    // The registry outlives a test. Emptying it first makes sure that the names found below come
    // from the Initialize call that follows.
    Formatters::ObjectFormatter::ResetForTests();
    CoreInfoFamily::Initialize();
    for (const char* name : {"PieceInfo", "LevelInfo", "LevelWinCondition_PopPiece", "PopPieceCondition",
                             "GameConfigInfo", "PieceSetup", "AbilityLevelUpInfo", "AbilityLevelUpItem",
                             "LevelSeriesInfo", "TextInfo", "LevelWinCondition_Battle", "PieceGroup",
                             "PieceUpgradeInfo"})
        EXPECT_TRUE(Formatters::ObjectFormatter::IsRegistered(name)) << name;
    EXPECT_TRUE(LevelWinConditionFormatter::IsRegistered("LevelWinCondition_PopPiece"));
    EXPECT_TRUE(LevelWinConditionFormatter::IsRegistered("LevelWinCondition_Battle"));
    // The win condition formatter has a registry of its own that holds conditions, while the
    // object formatter knows the record types as well.
    EXPECT_FALSE(LevelWinConditionFormatter::IsRegistered("PieceInfo"));
    CoreInfoFamily::Initialize();  // a second call replaces the entries

    // The type attribute chooses the reader, and the element name "x" has no influence. The last
    // argument of XmlReadObject becomes the path of the record.
    auto e = Element("<x type=\"PieceInfo\"><Key>p</Key><HpMax>4</HpMax></x>");
    auto read = Formatters::ObjectFormatter::XmlReadObject(e, nullptr, "path");
    auto piece = std::dynamic_pointer_cast<PieceInfo>(read);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->HpMax, 4);
    EXPECT_EQ(piece->PathName, "path");
    // Type names are case-sensitive, and an unknown one gives null instead of throwing.
    EXPECT_EQ(Formatters::ObjectFormatter::XmlReadObject(Element("<x type=\"pieceinfo\"/>"), nullptr, "p"), nullptr);

    // The object formatter reads a win condition as well, by its class name.
    auto battle = Formatters::ObjectFormatter::XmlReadObject(Element("<x type=\"LevelWinCondition_Battle\"/>"),
                                                             nullptr, "b");
    EXPECT_TRUE(std::dynamic_pointer_cast<LevelWinCondition_Battle>(battle));
    // Leaves the registry empty, so a later test that needs readers has to call Initialize itself.
    Formatters::ObjectFormatter::ResetForTests();
}

TEST_F(ConfigTablesReadTest, SampleContentLoads) {
    // Registered before the read, since loading a piece already requests its template. With the
    // fallback in place, the template check in the loop below can hold for pieces that have none
    // of their own.
    auto miss = Loader->AddTemplate("Pieces/Piece_Miss");
    auto dish = Loader->AddTemplate("Pieces/Dish");
    CoreInfoFamily::Initialize();
    InfoLoader::ReadTextXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/text.xml"));
    InfoLoader::ReadDataXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/config.xml"));

    // Lower bounds, here and below, let the sample content grow without a change to the test.
    EXPECT_GE(TextInfoManager::NpcName().Count(), 5);
    EXPECT_FALSE(TextInfoManager::NpcName().GetInfo("NPC_Name0", true)->Text.IsNullOrEmpty());

    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);
    for (auto kind : {AbilityTypes::Stick, AbilityTypes::Step, AbilityTypes::Chest, AbilityTypes::StickItem,
                      AbilityTypes::PetItem}) {
        auto table = rules->FindAbilityLevelUp(kind);
        ASSERT_TRUE(table);
        // A table that exists but has no first item would leave that ability without a first
        // level.
        EXPECT_TRUE(table->FindLevelUpItem(0));
    }

    int foods = 0;
    for (const auto& p : PieceInfoManager::Global().ToArray()) {
        foods += p->IsFood ? 1 : 0;
        EXPECT_TRUE(p->GetTemplatePieceShape()) << p->Key.str();
    }
    EXPECT_GE(foods, 12);
    // The dish template and the fallback are different objects, so this shows that the piece found
    // its picture and did not just fall back.
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Piece_Dish_Hori", true)->GetTemplatePieceShape(), dish);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Piece_Dish_Hori", true)->DishType, DishTypes::Horizontal);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Piece_Rainbow", true)->SpecialType, SpecialPieceType::RainBow);
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Piece_Cloner", true)->CloneMode, PieceCloneModes::EmptyNeignbor);

    // Every key that a piece or a group names is a piece type of the table.
    for (const auto& p : PieceInfoManager::Global().ToArray()) {
        // An empty field means no reference and is skipped. A filled one must resolve, because a
        // mistyped key would otherwise show up no earlier than its first use.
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
            // Index 0 is level 1, hence i + 1. This also fails if a piece is listed twice or again
            // in a later group, since the last link written wins.
            EXPECT_EQ(piece->StackNum(), i + 1);
            EXPECT_EQ(piece->PrimaryStackPiece(), group->PrimaryKey());
        }
    }
    // Next goes one level down, so the stone of level 2 leads to that of level 1.
    EXPECT_EQ(PieceInfoManager::Global().GetInfo("Piece_Stone_2", true)->NextStackPiece(), "Piece_Stone_1");
}

// Whether a cell code names something: empty, void, a default-list entry, or
// the piece type "Piece_" + code of the layer.
::testing::AssertionResult CodeNamesAPiece(const LevelInfo& level, const std::string& code, LayerId layer) {
    // These two codes stand for no piece, so neither the tables nor the layer are consulted.
    if (code == "E" || code == "Void") return ::testing::AssertionSuccess();
    // Exactly four characters with a last digit from 1 to 8 are accepted. "Num0" or "Num10" falls
    // through and is looked up as an ordinary piece type.
    if (code.size() == 4 && code.compare(0, 3, "Num") == 0 && code[3] >= '1' && code[3] <= '8') {
        // The digit counts from 1 and the list from 0, so "Num3" asks for entry 2.
        if (level.GetPieceInfo(SpawnLibraryType::Default, code[3] - '1')) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << code << " has no default-list entry";
    }
    // The code is the key without its prefix: "Stone_1" is looked up as "Piece_Stone_1". Not
    // insisting on it turns an unknown code into a readable failure instead of an exception.
    auto info = PieceInfoManager::Global().GetInfo("Piece_" + code, false);
    if (!info) return ::testing::AssertionFailure() << code << " names no piece type";
    // A piece type without a layer has LayerId::None, which matches none of the layers checked
    // here, so it is reported as well.
    if (info->Layer != layer) return ::testing::AssertionFailure() << code << " stands on another layer";
    return ::testing::AssertionSuccess();
}

TEST_F(ConfigTablesReadTest, SampleLevelsArePlayable) {
    Loader->AddTemplate("Pieces/Piece_Miss");
    CoreInfoFamily::Initialize();
    InfoLoader::ReadDataXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/config.xml"));
    auto rules = GameConfigInfo::Default();
    ASSERT_TRUE(rules);

    // The level lists name levels of the table; the main ones are among all.
    ASSERT_GE(rules->MainLevels_Count(), 3);
    // Strictly greater, so the content must have at least one level outside the main list.
    ASSERT_GT(rules->AllLevels_Count(), rules->MainLevels_Count());
    for (int32_t i = 0; i < rules->AllLevels_Count(); ++i) EXPECT_TRUE(rules->GetAllLevels_Object(i)) << i;
    for (int32_t i = 0; i < rules->MainLevels_Count(); ++i) EXPECT_GE(rules->MainToAllLevel(i), 0) << i;
    // As the loop above resolves every entry, equal counts mean that no level in the table is left
    // out of the list, provided the list has no repeats.
    EXPECT_EQ(LevelInfoManager::Global().Count(), rules->AllLevels_Count());

    int popLevels = 0, battles = 0;
    for (const auto& level : LevelInfoManager::Global().ToArray()) {
        // Adds the level's key to any failure in this pass, which the shared assertions below
        // could not tell otherwise.
        SCOPED_TRACE(level->Key.str());
        EXPECT_EQ(level->PathName.str(), "LevelInfo." + level->Key.str());
        // An ASSERT leaves the whole test function, so the levels after a failing one are not
        // checked in that run.
        ASSERT_FALSE(level->Pieces.empty());
        for (auto type : {SpawnLibraryType::Default, SpawnLibraryType::A, SpawnLibraryType::B, SpawnLibraryType::C,
                          SpawnLibraryType::D})
            for (const auto& info : level->GetPieceInfos(type)) {
                ASSERT_TRUE(info);
                EXPECT_TRUE(info->IsFood) << info->Key.str();
            }
        if (!level->LimitedPiece.empty()) {
            EXPECT_TRUE(level->LimitedPiece_Object());
        }
        // An upgrade slot can be null, so the slot is tested before its piece is looked up.
        for (const auto& upgrade : level->PieceUpgrades) EXPECT_TRUE(upgrade && upgrade->Piece_Object());

        // Pairs each layer text with the layer its pieces must belong to, so that CodeNamesAPiece
        // can reject a piece placed in the wrong text.
        const std::pair<const Tessil::String*, LayerId> layers[] = {
            {&level->LayerMain, LayerId::Main},           {&level->LayerDown, LayerId::Down},
            {&level->LayerUP, LayerId::Up},               {&level->LayerDirection, LayerId::Direction},
            {&level->LayerArea, LayerId::Area}};
        for (const auto& [text, layer] : layers) {
            if (text->empty()) continue;
            std::vector<std::string> codes;
            std::string rest = text->str();
            // Each pass takes the text before the first comma and then erases it together with the
            // comma. The last code has no comma behind it and is added after the loop. An empty
            // code, as in "E,,E", is kept and fails later as the unknown key "Piece_".
            for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
                codes.push_back(rest.substr(0, comma));
            codes.push_back(rest);
            // A full layer has 64 codes and thus 63 commas. A trailing comma would add an empty
            // code and make it 65.
            EXPECT_EQ(codes.size(), 64u);
            for (const auto& code : codes) EXPECT_TRUE(CodeNamesAPiece(*level, code, layer));
        }

        if (auto pop = std::dynamic_pointer_cast<LevelWinCondition_PopPiece>(level->WinCondition)) {
            ++popLevels;
            ASSERT_FALSE(pop->Pieces.empty());
            EXPECT_LE(pop->Pieces.size(), 4u);
            for (const auto& goal : pop->Pieces) {
                ASSERT_TRUE(goal);
                EXPECT_TRUE(goal->Piece_Object()) << goal->Piece.str();
                EXPECT_GT(goal->Count, 0);
            }
        } else if (std::dynamic_pointer_cast<LevelWinCondition_Battle>(level->WinCondition)) {
            ++battles;
            // A battle needs at least one tower on its main layer, and tower codes are recognised
            // by this part of their name.
            EXPECT_NE(level->LayerMain.str().find("Tower_"), std::string::npos);
        } else {
            ADD_FAILURE() << "no win condition";
        }

        // Draws come out of the spawn lists.
        Tessil::Helpers::SeededRandom rnd(42);
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(level->GetRandomPieceInfo(SpawnLibraryType::Default, rnd));
    }
    EXPECT_GE(popLevels, 3);
    EXPECT_GE(battles, 1);

    // The rules record names pieces and groups of the tables.
#define VARNIK_EXPECT_PIECE_KEY(N) \
    if (!rules->N.empty()) {        \
        EXPECT_TRUE(rules->N##_Object()) << #N; \
    }
    // Expands to one check for each key field in the list. An empty field is allowed, a filled one
    // must resolve, and the field's name is printed on failure.
    VARNIK_GAME_CONFIG_PIECE_KEYS(VARNIK_EXPECT_PIECE_KEY)
#undef VARNIK_EXPECT_PIECE_KEY
    EXPECT_TRUE(rules->RainbowPiece_Object());
    // Unlike the keys above, this one may not be empty: the look-up itself has to give a piece.
    EXPECT_TRUE(rules->AttackAreaPiece_Object());
    EXPECT_EQ(rules->ClosedAreaPiece_Object()->Layer, LayerId::Down);
    EXPECT_EQ(rules->PrimaryStoneKey(), "Piece_Stone_1");
    EXPECT_EQ(rules->GetLockKey(2), "Piece_Lock_2");
    // Level 5 lies above the ice stack, so the answer is its highest level, 2. It is clamped and
    // not null.
    EXPECT_EQ(rules->GetIceKey(5), "Piece_Ice_2");
    EXPECT_EQ(rules->PrimaryGarbageKey(), "Piece_Garbage_1");
    // Slot 0 stands for no food and is null. Slots 1 to 6 hold the foods whose own index equals
    // the slot, so a FavorateFoodIndex can be used directly as the list position.
    ASSERT_EQ(rules->FavorateFoods_Count(), 7);
    EXPECT_EQ(rules->GetFavorateFoods_Object(0), nullptr);
    for (int32_t food = 1; food <= 6; ++food) {
        auto info = rules->GetFavorateFoods_Object(food);
        ASSERT_TRUE(info) << food;
        EXPECT_EQ(info->FavorateFoodIndex, food);
    }
    EXPECT_TRUE(rules->TestLevel_Object());
    EXPECT_GT(rules->BaseScore, 0.0f);
}

}  // namespace Varnik::Infos::Testing
