// The game rules record: every setting's default, writing and reading back,
// cloning, the key, group and level look-ups, and the arithmetic of the
// shield, combo, step-shield and ranking rules.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfigInfo.h"
#include "config/InfoLoader.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

// Feeds small XML snippets through the reader of the rules record and checks what comes back:
// field values, text written out again, copies, look-ups and rule arithmetic. Tests build a record
// from a few elements and lean on the defaults for the rest, so a changed default can break a rule
// test as well as the default test. Look-ups by key go through the global piece, group and level
// managers, so those tables have to be filled before an object look-up can find anything. The last
// test instead fills the manager of the rules records and watches the shared default appear.
class GameConfigTest : public ConfigTablesTest {
protected:
    // Puts the key element ahead of the caller's settings, so a body holds settings only. The null
    // second argument means there is no earlier record to hand back, and the last argument becomes
    // the record's PathName.
    std::shared_ptr<GameConfigInfo> Read(const std::string& body) {
        return GameConfigInfo::XmlReadGameConfigInfo(
            Element("<GameConfigInfo><Key>default</Key>" + body + "</GameConfigInfo>"), nullptr,
            "GameConfigInfo.default");
    }

    // Every field's value as text, by name, through the record's own writer.
    static std::map<std::string, std::string> Written(const std::shared_ptr<GameConfigInfo>& record) {
        // The document is local, so names and values are copied into strings before it goes away.
        pugi::xml_document doc;
        auto e = doc.append_child("GameConfigInfo");
        GameConfigInfo::XmlWriteGameConfigInfo(e, record);
        std::map<std::string, std::string> values;
        // child_value() gives only an element's own text. A list field holds child elements
        // instead of text, so it shows up here as an empty string whether or not it has entries;
        // tests must check a list's size on the record itself.
        for (auto c = e.first_child(); c; c = c.next_sibling()) values[c.name()] = c.child_value();
        return values;
    }

    // Fills three global managers, each from its own wrapper element. The wrapper and entry names
    // are arbitrary; the callers use P, G and L for entries. An empty argument still gives a valid
    // document with no entries, so a test can leave out a table it doesn't need.
    void LoadTables(const std::string& pieces, const std::string& groups, const std::string& levels) {
        auto p = Parse("<s>" + pieces + "</s>");
        PieceInfoManager::Global().ReadXml(p->document_element(), false);
        auto g = Parse("<s>" + groups + "</s>");
        PieceGroupManager::Global().ReadXml(g->document_element(), false);
        auto l = Parse("<s>" + levels + "</s>");
        LevelInfoManager::Global().ReadXml(l->document_element(), false);
    }

    // Builds a list field with one String element per item. An empty item still gets its element
    // and so keeps its position, which the index look-ups depend on. Items go in unescaped, so
    // they must not contain markup characters.
    static std::string Strings(const std::string& name, const std::vector<std::string>& items) {
        std::string xml = "<" + name + ">";
        for (const auto& i : items) xml += "<String>" + i + "</String>";
        return xml + "</" + name + ">";
    }
};

TEST_F(GameConfigTest, ARecordWithOnlyAKeyReadsEveryDefault) {
    auto rules = Read("");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Key, "default");
    EXPECT_EQ(rules->PathName, "GameConfigInfo.default");

    // The names come in declaration order, and the indexes below pin a few places in it. Adding,
    // removing or moving a setting shifts them, so the count and these positions must be updated
    // together with the record.
    const auto names = XmlRecordCodec<GameConfigInfo>::FieldNames();
    ASSERT_EQ(names.size(), 147u);  // the key and 146 settings
    EXPECT_EQ(names.front(), "Key");
    EXPECT_EQ(names[1], "OverflowPunish");
    EXPECT_EQ(names[17], "FillFoodCountEachStep");
    EXPECT_EQ(names[18], "InitialStepShieldMultiplier");
    EXPECT_EQ(names[69], "LightTowerEmitCount");
    EXPECT_EQ(names[132], "AbilityLevelUp");
    EXPECT_EQ(names.back(), "RankingThree");

    // The integers and floats that are not 0 by default; everything else
    // written is 0, "False", empty or the enum's None.
    const std::map<std::string, std::string> nonZero = {
        {"OverflowPunish", "5"},
        {"AttackInitialDishLength", "2"},
        {"DefendInitialDishLength", "1"},
        {"FillFoodCountEachStep", "3"},
        {"InitialStepShieldMultiplier", "0.3"},
        {"BuffCountMax", "8"},
        {"BuffAttackLevel", "None"},
        {"AttackerInitialEnergy", "3"},
        {"DefenderInitialEnergy", "3"},
        {"AttackerIncreaseEnergyEachStep", "1"},
        {"DefenderIncreaseEnergyEachStep", "1"},
        {"IncreaseEnergyEmptyRound", "1"},
        {"IncreaseEnergyRestRounds", "1"},
        {"StorageEnergyMax", "10"},
        {"LightTowerEmitCount", "3"},
        {"MaxShield", "50"},
        {"PfsMatch4CreateShield", "3"},
        {"PfsMatch5CreateShield", "5"},
        {"PfsMatch6CreateShield", "6"},
        {"PfsMatch4AddEnergy", "1"},
        {"PfsMatch5AddEnergy", "2"},
        {"PfsMatch6AddEnergy", "3"},
        {"PfsMatch4AddHp", "3"},
        {"PfsMatch5AddHp", "5"},
        {"PfsMatch6AddHp", "8"},
        {"PfsMatchAddHpAmout", "1"},
        {"PfsStepShieldEachStep", "3"},
        {"PfsInitEnergyBall", "5"},
        {"PfsMoreEnergyBallStorage", "5"},
        {"PfsFillEnergyFood", "3"},
        {"PfsClearObstacle", "3"},
        {"ComboTimesMax", "10"},
        {"CloseAreaTimes", "1"},
        {"Key", "default"},
    };
    // Going through the writer lets one loop cover all the settings by name, so a new field with a
    // non-zero default fails here until it is listed above.
    const auto written = Written(rules);
    // The map keeps one entry per name, so equal sizes also show that no two fields were written
    // under the same name and that none was left out.
    ASSERT_EQ(written.size(), names.size());
    for (const auto& name : names) {
        const std::string n(name);
        const std::string& value = written.at(n);
        auto expected = nonZero.find(n);
        // Listed names must match their exact text; the others must have one of the three blank
        // forms. BuffAttackLevel is listed because an enum is written by name, and "None" is not
        // one of those forms.
        if (expected != nonZero.end())
            EXPECT_EQ(value, expected->second) << n;
        else
            EXPECT_TRUE(value == "0" || value == "False" || value.empty()) << n << " = " << value;
    }
    EXPECT_EQ(rules->BuffAttackLevel, BuffAutoAttackLevels::None);
    EXPECT_EQ(rules->InitialStepShieldMultiplier, 0.3f);
    // The text comparison above cannot tell an empty list from a filled one, so some lists are
    // checked directly.
    EXPECT_TRUE(rules->AllLevels.empty());
    EXPECT_TRUE(rules->FavorateFoods.empty());
    EXPECT_TRUE(rules->AbilityLevelUp.empty());
    EXPECT_EQ(rules->RainbowPiece, "");
}

TEST_F(GameConfigTest, SettingsReadFromTheirElements) {
    // Mixes good values with awkward ones: a boolean in capitals, a number that is no number, an
    // empty list entry and a negative threshold.
    auto rules = Read(
        "<OverflowPunish>7</OverflowPunish><OptionFullMoveMode>TRUE</OptionFullMoveMode>"
        "<InitialStepShieldMultiplier>0.5</InitialStepShieldMultiplier><BuffAttackLevel>AllTargets</BuffAttackLevel>"
        "<MaxShield>x</MaxShield><ComboTimesMax>2.5</ComboTimesMax><RainbowPiece>Piece_R</RainbowPiece>"
        "<FavorateFoods><String/><String>Piece_M</String></FavorateFoods><RankingThree>-4</RankingThree>"
        "<TestLevel>L1</TestLevel><TestMaxStickPieces>9</TestMaxStickPieces>");
    EXPECT_EQ(rules->OverflowPunish, 7);
    EXPECT_TRUE(rules->OptionFullMoveMode);
    EXPECT_EQ(rules->InitialStepShieldMultiplier, 0.5f);
    EXPECT_EQ(rules->BuffAttackLevel, BuffAutoAttackLevels::AllTargets);
    // The text "x" does not parse as an integer, so the field keeps its default of 50 instead of
    // becoming 0.
    EXPECT_EQ(rules->MaxShield, 50);
    EXPECT_EQ(rules->ComboTimesMax, 2.5f);
    EXPECT_EQ(rules->RainbowPiece, "Piece_R");
    // The empty String element stays as an empty first entry. Dropping it would move Piece_M from
    // index 1 to index 0.
    EXPECT_EQ(rules->FavorateFoods, (std::vector<Tessil::String>{"", "Piece_M"}));
    EXPECT_EQ(rules->RankingThree, -4);
    EXPECT_EQ(rules->TestLevel, "L1");
    EXPECT_EQ(rules->TestMaxStickPieces, 9);
    // Enum names are matched with their case: "tower" falls back to None, while "Tower" is read as
    // a value in the write-back test. Booleans are more lenient, as TRUE above shows.
    EXPECT_EQ(Read("<BuffAttackLevel>tower</BuffAttackLevel>")->BuffAttackLevel, BuffAutoAttackLevels::None);
}

TEST_F(GameConfigTest, JunkChildrenAreWalkedOnceNotOncePerField) {
    // Unknown elements before and between the settings, as a hostile or
    // careless file at the size limit would carry them; a repeated setting
    // keeps its first element.
    const std::size_t junk = 20000;
    std::string body;
    body.reserve(junk * 8);
    for (std::size_t i = 0; i < junk; ++i) body += i % 2 ? "<j/>" : "<x>1</x>";
    body += "<OverflowPunish>7</OverflowPunish><OverflowPunish>8</OverflowPunish>";
    for (std::size_t i = 0; i < junk; ++i) body += "<k/>";
    body += "<RankingThree>-4</RankingThree>";

    const std::size_t fields = XmlRecordCodec<GameConfigInfo>::FieldNames().size();
    // This is a reference to a running counter, so the starting value has to be copied before the
    // read; the difference afterwards belongs to this read alone.
    std::size_t& visited = Xml::FieldElements::VisitedChildren();
    const std::size_t before = visited;
    auto rules = Read(body);
    // With 20000 pieces of junk on each side this is 40004 children. One pass may visit up to
    // 40004 + 147 = 40151, while a search from the start for each of the 147 fields could run into
    // millions.
    const std::size_t children = 2 * junk + 4;  // the key, both OverflowPunish and RankingThree
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Key, "default");
    EXPECT_EQ(rules->OverflowPunish, 7);
    EXPECT_EQ(rules->RankingThree, -4);
    EXPECT_EQ(rules->MaxShield, 50);  // a default among the junk
    // One pass over the record's children (and the few of its list fields), never one per field.
    EXPECT_LE(visited - before, children + fields);
    // The lower bound shows that the counter really follows this read. Without it, a counter that
    // stood still would pass the upper bound.
    EXPECT_GE(visited - before, children);
}

TEST_F(GameConfigTest, WrittenRecordReadsBackEqual) {
    // Picks at least one value of each kind: lists, booleans, a negative integer, floats, an enum,
    // strings, and nested records with empty slots at both levels.
    auto rules = Read(
        "<AllLevels><String>a</String><String>b</String></AllLevels><MainLevels><String>b</String></MainLevels>"
        "<OptionTwoStepStove>true</OptionTwoStepStove><FillFoodCountEachStep>-2</FillFoodCountEachStep>"
        "<InitialStepShieldMultiplier>0.25</InitialStepShieldMultiplier><ShowDefenderCards>true</ShowDefenderCards>"
        "<BuffAttackLevel>Tower</BuffAttackLevel><BaseScore>12.5</BaseScore><BoardPopTimes>0.1</BoardPopTimes>"
        "<PetDefeatedAddEnergy_Epic>3</PetDefeatedAddEnergy_Epic><StonePieces>Stones</StonePieces>"
        "<FavorateFoods><String/><String>f1</String></FavorateFoods><ClosedAreaPiece>c</ClosedAreaPiece>"
        "<AbilityLevelUp><A><AbilityType>Chest</AbilityType><LevelUps><I><Silver>5</Silver></I><e/></LevelUps></A>"
        "<e/></AbilityLevelUp><TestMode>true</TestMode><RankingTwo>20</RankingTwo>");
    pugi::xml_document doc;
    auto e = doc.append_child("GameConfigInfo");
    GameConfigInfo::XmlWriteGameConfigInfo(e, rules);
    // The key is written first and RankingThree last, the same ends that the list of field names
    // has.
    EXPECT_STREQ(e.first_child().name(), "Key");
    EXPECT_STREQ(e.last_child().name(), "RankingThree");
    EXPECT_STREQ(e.child("BuffAttackLevel").child_value(), "Tower");
    // Booleans are written with a capital letter even though the input here was lower case, and
    // the reader takes both.
    EXPECT_STREQ(e.child("OptionTwoStepStove").child_value(), "True");

    auto back = GameConfigInfo::XmlReadGameConfigInfo(e, nullptr, "written");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PathName, "written");
    // The two records have different PathNames, "written" and "GameConfigInfo.default", so
    // equality covers the fields and leaves the path out.
    EXPECT_TRUE(XmlRecordCodec<GameConfigInfo>::Equals(back.get(), rules.get()));
    ASSERT_EQ(back->AbilityLevelUp.size(), 2u);
    EXPECT_EQ(back->AbilityLevelUp[0]->LevelUps[0]->Silver, 5);
    // An "e" element reads as a null entry and keeps its slot, so code that walks these lists must
    // expect null pointers.
    EXPECT_EQ(back->AbilityLevelUp[0]->LevelUps[1], nullptr);
    EXPECT_EQ(back->AbilityLevelUp[1], nullptr);
    // Exact comparison on purpose: 0.1 has no exact binary form, so the written text must carry
    // enough digits to give back the same float.
    EXPECT_EQ(back->BoardPopTimes, 0.1f);

    // Changes one field close to the end of the record, so a comparison that stopped early would
    // be caught.
    back->RankingTwo = 21;
    EXPECT_FALSE(XmlRecordCodec<GameConfigInfo>::Equals(back.get(), rules.get()));

    // Lists of records: one child per entry, "e" for an empty one.
    pugi::xml_document listDoc;
    auto list = listDoc.append_child("Config");
    GameConfigInfo::XmlWriteGameConfigInfoArray(list, {rules, nullptr});
    EXPECT_STREQ(list.first_child().name(), "GameConfigInfo");
    EXPECT_STREQ(list.last_child().name(), "e");
    // Each entry's PathName is the list's path, a dot and its index, hence "list.0". The null
    // entry comes back as null and still counts towards the size.
    auto records = GameConfigInfo::XmlReadGameConfigInfoArray(list, {}, "list");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->PathName, "list.0");
    EXPECT_EQ(records[1], nullptr);
    pugi::xml_document absent;
    auto a = absent.append_child("GameConfigInfo");
    GameConfigInfo::XmlWriteGameConfigInfo(a, nullptr);
    EXPECT_STREQ(a.attribute("n").value(), "e");
    // An element marked n="e" holds no record, and the reader then hands back the very pointer
    // passed as its second argument. Other tests pass nullptr there, which makes an absent record
    // read as null.
    EXPECT_EQ(GameConfigInfo::XmlReadGameConfigInfo(a, rules, "p"), rules);
}

TEST_F(GameConfigTest, CloneSharesNoList) {
    auto rules = Read("<AllLevels><String>a</String></AllLevels><AbilityLevelUp><A/></AbilityLevelUp>"
                      "<MaxShield>70</MaxShield>");
    // The copy starts with an empty PathName but equals its source, since the path takes no part
    // in equality.
    auto copy = GameConfigInfo::CloneGameConfigInfo(rules);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->PathName, Tessil::String());
    EXPECT_TRUE(XmlRecordCodec<GameConfigInfo>::Equals(copy.get(), rules.get()));
    // Nested records are copied too. Sharing the pointers would let a change made through one
    // record show up in the other.
    EXPECT_NE(copy->AbilityLevelUp[0], rules->AbilityLevelUp[0]);
    copy->AllLevels.push_back("b");
    EXPECT_EQ(rules->AllLevels.size(), 1u);
    EXPECT_EQ(GameConfigInfo::CloneGameConfigInfo(nullptr), nullptr);
    EXPECT_EQ(GameConfigInfo::CloneGameConfigInfoArray({nullptr, rules}).size(), 2u);
}

TEST_F(GameConfigTest, GroupLookUps) {
    LoadTables("<P><Key>g1</Key></P><P><Key>g2</Key></P><P><Key>g3</Key></P><P><Key>s1</Key></P><P><Key>i1</Key></P>",
               "<G><Key>Garbage</Key><Pieces><s>g1</s><s>g2</s><s>g3</s></Pieces></G>"
               "<G><Key>Stone</Key><Pieces><s>s1</s></Pieces></G><G><Key>Empty</Key></G>",
               "");
    auto rules = Read("<GarbagePieces>Garbage</GarbagePieces><StonePieces>Stone</StonePieces>"
                      "<LockPieces>Empty</LockPieces><IcePieces>Missing</IcePieces>");
    // The argument counts from 1 and is clamped to the group: 0 and 1 both give the first piece, 2
    // the second, and 4 in a group of three the last.
    EXPECT_EQ(rules->GetGarbageKey(0), "g1");
    EXPECT_EQ(rules->GetGarbageKey(1), "g1");
    EXPECT_EQ(rules->GetGarbageKey(2), "g2");
    EXPECT_EQ(rules->GetGarbageKey(3), "g3");
    EXPECT_EQ(rules->GetGarbageKey(4), "g3");
    // The extremes check that the step from a 1-based level to an index does not overflow. The
    // lowest value is spelled as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(rules->GetGarbageKey(-2147483647 - 1), "g1");
    EXPECT_EQ(rules->GetGarbageKey(2147483647), "g3");
    EXPECT_EQ(rules->PrimaryGarbageKey(), "g1");
    EXPECT_EQ(rules->GetStoneKey(9), "s1");
    EXPECT_EQ(rules->PrimaryStoneKey(), "s1");
    EXPECT_EQ(rules->GetLockKey(1), Tessil::String());  // a group with no pieces
    EXPECT_EQ(rules->PrimaryLockKey(), Tessil::String());
    EXPECT_EQ(rules->GetIceKey(1), Tessil::String());  // no such group
    EXPECT_EQ(rules->GarbagePieces_Object(), PieceGroupManager::Global().GetInfo("Garbage", true));
    // LockPieces names a group without pieces and IcePieces names no group at all. Both give an
    // empty key above, but only the missing group has a null object.
    EXPECT_EQ(rules->IcePieces_Object(), nullptr);
}

TEST_F(GameConfigTest, KeyAndIndexLookUps) {
    LoadTables("<P><Key>Piece_Rainbow</Key></P><P><Key>Piece_M</Key></P>", "",
               "<L><Key>a</Key></L><L><Key>b</Key></L><L><Key>c</Key></L>");
    auto rules = Read("<RainbowPiece>Piece_Rainbow</RainbowPiece><DonutPiece>ghost</DonutPiece>"
                      "<TestLevel>b</TestLevel>" +
                      Strings("FavorateFoods", {"", "Piece_M", "nothing"}) +
                      Strings("AllLevels", {"a", "b", "ghost", "c"}) + Strings("MainLevels", {"c", "ghost", "a"}));
    EXPECT_EQ(rules->RainbowPiece_Object(), PieceInfoManager::Global().GetInfo("Piece_Rainbow", true));
    EXPECT_EQ(rules->DonutPiece_Object(), nullptr);
    EXPECT_EQ(rules->LeafPiece_Object(), nullptr);
    EXPECT_EQ(rules->TestLevel_Object()->Key, "b");

    EXPECT_EQ(rules->FavorateFoods_Count(), 3);
    // An empty key and an unknown key both give null and still count towards the size of 3. Only
    // an index outside the list throws.
    EXPECT_EQ(rules->GetFavorateFoods_Object(0), nullptr);
    EXPECT_EQ(rules->GetFavorateFoods_Object(1)->Key, "Piece_M");
    EXPECT_EQ(rules->GetFavorateFoods_Object(2), nullptr);
    EXPECT_EQ(rules->AllLevels_Count(), 4);
    EXPECT_EQ(rules->GetAllLevels_Object(3)->Key, "c");
    EXPECT_EQ(rules->MainLevels_Count(), 3);
    EXPECT_EQ(rules->GetMainLevels_Object(2)->Key, "a");

    // Tries the index just below the list and the one just past its end. The try block is there
    // because the message, the bare index as text, is checked as well as the type.
    for (int32_t bad : {-1, 3}) {
        try {
            rules->GetFavorateFoods_Object(bad);
            ADD_FAILURE() << bad;
        } catch (const Tessil::IndexOutOfRangeException& e) {
            EXPECT_EQ(e.Message(), std::to_string(bad));
        }
    }
    EXPECT_THROW(rules->GetAllLevels_Object(4), Tessil::IndexOutOfRangeException);
    EXPECT_THROW(rules->GetMainLevels_Object(-1), Tessil::IndexOutOfRangeException);

    EXPECT_EQ(rules->MainLevelIndex(0), 2);   // a
    EXPECT_EQ(rules->MainLevelIndex(1), -1);  // b is no main level
    // "ghost" stands in both lists, so comparing key text would have matched it. The look-up
    // compares the level records that the keys resolve to, and this one resolves to none.
    EXPECT_EQ(rules->MainLevelIndex(2), -1);  // a key that names no level matches nothing
    EXPECT_EQ(rules->MainLevelIndex(3), 0);   // c
    EXPECT_TRUE(rules->IsMainLevel(3));
    EXPECT_FALSE(rules->IsMainLevel(1));
    // The reverse direction: main entry 0 is "c", which stands at index 3 of AllLevels, and the
    // unknown key again gives -1.
    EXPECT_EQ(rules->MainToAllLevel(0), 3);
    EXPECT_EQ(rules->MainToAllLevel(1), -1);
    EXPECT_EQ(rules->MainToAllLevel(2), 0);
    // An index past the end of AllLevels throws, whereas a valid index without a match returns -1.
    EXPECT_THROW(rules->MainLevelIndex(9), Tessil::IndexOutOfRangeException);
}

TEST_F(GameConfigTest, EnergyForADefeatedPetByRarity) {
    auto rules = Read("<PetDefeatedAddEnergy_Normal>1</PetDefeatedAddEnergy_Normal>"
                      "<PetDefeatedAddEnergy_Rare>2</PetDefeatedAddEnergy_Rare>"
                      "<PetDefeatedAddEnergy_Epic>3</PetDefeatedAddEnergy_Epic>"
                      "<PetDefeatedAddEnergy_Legend>4</PetDefeatedAddEnergy_Legend>");
    // Four different amounts, so two swapped rarities would show. Values outside the enum fall
    // back to the Normal amount.
    EXPECT_EQ(rules->GetEnergyAdd(Model::RareValue::Normal), 1);
    EXPECT_EQ(rules->GetEnergyAdd(Model::RareValue::Rare), 2);
    EXPECT_EQ(rules->GetEnergyAdd(Model::RareValue::Epic), 3);
    EXPECT_EQ(rules->GetEnergyAdd(Model::RareValue::Legend), 4);
    EXPECT_EQ(rules->GetEnergyAdd(static_cast<Model::RareValue>(7)), 1);
    EXPECT_EQ(rules->GetEnergyAdd(static_cast<Model::RareValue>(-1)), 1);
}

TEST_F(GameConfigTest, StepShieldAtTheStartOfPlay) {
    auto rules = Read("");
    // The default multiplier is 0.3: 10 x 0.3 gives 3, and 7 x 0.3 = 2.1 gives 2.
    EXPECT_EQ(rules->GetInitialStepShield(10), 3);
    EXPECT_EQ(rules->GetInitialStepShield(7), 2);
    EXPECT_EQ(rules->GetInitialStepShield(0), 0);
    // Converting a float beyond the int range is undefined in C++, so the product has to be
    // clamped before the conversion.
    EXPECT_EQ(Read("<InitialStepShieldMultiplier>1e30</InitialStepShieldMultiplier>")->GetInitialStepShield(100),
              2147483647);  // saturates
    EXPECT_EQ(Read("<InitialStepShieldMultiplier>-1e30</InitialStepShieldMultiplier>")->GetInitialStepShield(100),
              -2147483647 - 1);
}

TEST_F(GameConfigTest, ShieldGainIsCappedByMaxShield) {
    auto keep = Read("");
    auto accumulate = Read("<BuffShieldAccumulate>true</BuffShieldAccumulate>");
    // Adding: 40 + 20 = 60, cut to the default cap of 50. Without adding, the larger of the old
    // shield and the gain stays, so 40 against 20 remains 40 and 40 against 45 becomes 45.
    EXPECT_EQ(accumulate->GetShieldAfterGain(40, 20, false), 50);
    EXPECT_EQ(keep->GetShieldAfterGain(40, 20, false), 40);
    EXPECT_EQ(keep->GetShieldAfterGain(40, 45, false), 45);
    EXPECT_EQ(keep->GetShieldAfterGain(40, 20, true), 50);  // the giver asks to add
    EXPECT_EQ(keep->GetShieldAfterGain(10, 5, true), 15);
    EXPECT_EQ(keep->GetShieldAfterGain(10, 60, false), 50);
    // In 32 bits this sum would wrap to -2, which is below the cap and would pass as a result.
    EXPECT_EQ(accumulate->GetShieldAfterGain(2147483647, 2147483647, false), 50);  // no wrap below the cap
}

TEST_F(GameConfigTest, CappedComboFactor) {
    auto rules = Read("<BoardPopTimes>0.5</BoardPopTimes><BaseScore>10</BaseScore>");
    // The third board pop of the round: 10 x min(1 + 0.5 x 3, 10) = 25.
    EXPECT_EQ(rules->BaseScore * rules->GetCappedComboFactor(rules->BoardPopTimes, 3), 25.0f);
    // 1 + 0.5 x 30 = 16 is cut to the default ComboTimesMax of 10. With a factor of 0 the result
    // stays 1, so the score is never scaled down to nothing.
    EXPECT_EQ(rules->GetCappedComboFactor(0.5f, 30), 10.0f);
    EXPECT_EQ(rules->GetCappedComboFactor(0.0f, 99), 1.0f);
    // 1 + 1 x 1 = 2 is cut to 1.5. These values have exact binary forms, so comparing floats for
    // equality is sound here.
    EXPECT_EQ(Read("<ComboTimesMax>1.5</ComboTimesMax>")->GetCappedComboFactor(1.0f, 1), 1.5f);
}

TEST_F(GameConfigTest, RoundRanking) {
    auto rules = Read("<AroundCombo>1</AroundCombo><RankingOne>10</RankingOne><RankingTwo>20</RankingTwo>"
                      "<RankingThree>30</RankingThree>");
    // Only the first weight is set, so the first argument is the sum. A threshold must be
    // exceeded, not just reached: 10 still ranks 0, 11 ranks 1 and 30 ranks 2.
    const int32_t sums[] = {10, 11, 20, 30, 31};
    const int32_t ranks[] = {0, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rules->GetRoundRank(sums[i], 0, 0, 0, 0), ranks[i]) << sums[i];

    auto weighted = Read("<AroundCombo>1</AroundCombo><AroundDishNum>2</AroundDishNum><AroundDishPop>3</AroundDishPop>"
                         "<AroundRainbowNum>4</AroundRainbowNum><AroundRainbowPop>5</AroundRainbowPop>"
                         "<RankingOne>14</RankingOne><RankingTwo>15</RankingTwo><RankingThree>16</RankingThree>");
    EXPECT_EQ(weighted->GetRoundRank(1, 1, 1, 1, 1), 1);  // 1 + 2 + 3 + 4 + 5 = 15
    // 4 x 4 = 16 passes 15 but not 16, hence rank 2. The next line gives 4 x 5 = 20, past all
    // three thresholds, and 7 x 2 = 14 only equals the first, so it ranks 0.
    EXPECT_EQ(weighted->GetRoundRank(0, 0, 0, 4, 0), 2);  // rainbows made weigh 4
    EXPECT_EQ(weighted->GetRoundRank(0, 0, 0, 0, 4), 3);  // rainbows blasted weigh 5
    EXPECT_EQ(weighted->GetRoundRank(0, 7, 0, 0, 0), 0);
    // Sum and thresholds are all 0 here, and 0 does not exceed 0.
    EXPECT_EQ(Read("")->GetRoundRank(100, 100, 100, 100, 100), 0);  // all weights 0
}

TEST_F(GameConfigTest, DefaultIsAskedAgainUntilFound) {
    // Nothing is loaded yet, so the answer is null. It must not be remembered, or the record
    // loaded later would stay invisible.
    EXPECT_EQ(GameConfigInfo::Default(), nullptr);
    auto doc = Parse("<Config><C><Key>other</Key></C></Config>");
    GameConfigInfoManager::Global().ReadXml(doc->document_element(), false);
    EXPECT_EQ(GameConfigInfo::Default(), nullptr);
    auto doc2 = Parse("<Config><C><Key>default</Key><MaxShield>9</MaxShield></C></Config>");
    GameConfigInfoManager::Global().ReadXml(doc2->document_element(), true);
    ASSERT_TRUE(GameConfigInfo::Default());
    // 9 differs from the built-in default of 50, so this is the loaded record and not a freshly
    // made one.
    EXPECT_EQ(GameConfigInfo::Default()->MaxShield, 9);
    EXPECT_EQ(GameConfigInfo::Default()->PathName, "GameConfigInfo.default");
}

}  // namespace Varnik::Infos::Testing
