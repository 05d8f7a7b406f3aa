// Piece types and piece groups: defaults, the field order, view templates,
// key look-ups and the stack links that reading a group makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "config/tests/ConfigTestSupport.h"

namespace Varnik::Infos::Testing {

// Loads piece types and piece groups from generated XML and checks the records and the links
// between them. Pieces are normally read first, because reading a group writes the group, the
// level and the neighbours into piece records that are already in the table. Reading a piece also
// asks the loader for its view template, so tests that care about templates register them before
// the read. The string helpers build the records, and Info fetches a piece that must exist.
class PieceInfoTest : public ConfigTablesTest {
protected:
    void ReadPieces(const std::string& records) {
        auto doc = Parse("<Piece>" + records + "</Piece>");
        PieceInfoManager::Global().ReadXml(doc->document_element(), false);
    }
    void ReadGroups(const std::string& records, bool append = false) {
        auto doc = Parse("<PieceGroup>" + records + "</PieceGroup>");
        PieceGroupManager::Global().ReadXml(doc->document_element(), append);
    }
    static std::string Piece(const std::string& key, const std::string& fields = "") {
        return "<PieceInfo><Key>" + key + "</Key>" + fields + "</PieceInfo>";
    }
    // The order of the keys matters: the first one becomes level 1 of the stack, the next level 2,
    // and so on.
    static std::string Group(const std::string& key, const std::vector<std::string>& pieces,
                             const std::string& fields = "") {
        std::string text = "<PieceGroup><Key>" + key + "</Key><Pieces>";
        for (const auto& p : pieces) text += "<String>" + p + "</String>";
        return text + "</Pieces>" + fields + "</PieceGroup>";
    }
    // Insists on the key, so a mistyped one throws here instead of giving a null pointer to the
    // assertions.
    static std::shared_ptr<PieceInfo> Info(const std::string& key) {
        return PieceInfoManager::Global().GetInfo(key, true);
    }
};

TEST_F(PieceInfoTest, DefaultsAreTheReadersAndEmptyIsAllZero) {
    // "Wobble" is no known style and "main" differs from the layer name in case. Both fall back to
    // the default without an error.
    ReadPieces(Piece("p", "<PopStyle>Wobble</PopStyle><Layer>main</Layer>"));
    auto p = Info("p");
    EXPECT_EQ(p->PopStyle, PopStyles::Standard);
    EXPECT_EQ(p->Crystal, CrystalColor::None);
    EXPECT_EQ(p->BombType, BombTypes::None);
    EXPECT_EQ(p->CloneMode, PieceCloneModes::None);
    EXPECT_EQ(p->Layer, LayerId::None);
    EXPECT_EQ(p->EnterEffect, PieceEnterEffect::SizeUp);
    EXPECT_EQ(p->Name, "");
    EXPECT_EQ(p->CloneSource, "");

    // The empty record does not come from the reader: its key is null, not an empty string, and
    // repeated calls return the same object.
    const auto& empty = PieceInfo::Empty();
    EXPECT_TRUE(empty->Key.IsNull());
    EXPECT_EQ(static_cast<int>(empty->PopStyle), 0);
    EXPECT_EQ(static_cast<int>(empty->Crystal), 0);
    EXPECT_EQ(static_cast<int>(empty->BombType), 0);
    EXPECT_EQ(static_cast<int>(empty->CloneMode), 0);
    EXPECT_EQ(empty, PieceInfo::Empty());
}

TEST_F(PieceInfoTest, FieldsAreDeclaredOnceInTheirOrder) {
    // The comparison covers names and order, so a field that is added, removed or moved in the
    // record needs the same change in this list.
    const std::vector<std::string_view> expected = {
        "Key", "Name", "ResourceKey", "Layer", "ReplacementLevel", "EnterEffect", "PopStyle", "DefaultSide", "HpMax",
        "StepLife", "Attack", "GroupAttack", "StepLifeTurnSmall", "ExtraBaseScore", "CreationSound", "PopSound",
        "FavorateFoodIndex", "Crystal", "IsFood", "IsBlockingStickUp", "IsBlockingStickPan", "IsLock", "IsOutSide",
        "IsBottom", "StickTouchPop", "StickTouchPopExactly", "IsHolding", "BlockPiece", "BlockBlast",
        "BlockBlastMode", "ShouldRemoveAtBottom", "CollectAtBottom", "ShouldRemoveFromLayerDown",
        "DisablePopLayerDown", "CanPutInStick", "CanMatch", "CanMatchAll", "CanPop", "CanPopNeignbor",
        "CanPopByNeignbor", "CanPopByPowerSibling", "CanPopByBlast", "Invincible", "PopOnAttackAreaOpen",
        "PopInstead", "DoSwapAction", "DoDeliverAction", "IsStove", "MakeFloating", "CanJump", "CanDrag", "IsSpring",
        "ClickInteraction", "RandomFan", "IsObstacle", "IsBoss", "IsLandscape", "IsPlant", "IsBattleTower",
        "CanAttack", "CanCounterAttack", "AgainstCloseArea", "FoodFreeze", "PopByHeat", "PopCreateAttackArea",
        "AbsorbLightSource", "PopByHeatReplacement", "SpecialType", "Direction", "DirectionSource", "SpawnLibrary",
        "DishType", "Sizer", "RotationMode", "BombType", "CloneMode", "CloneSource", "CloneTarget", "ClonePop",
        "CloneInDefenseArea", "CloneAutoNum", "CloneAutoAround"};
    EXPECT_EQ(XmlRecordCodec<PieceInfo>::FieldNames(), expected);

    // The writer follows the same order; reading it back gives equal fields.
    ReadPieces(Piece("p", "<HpMax>3</HpMax><SpecialType>TianGou</SpecialType><CloneAutoAround>2</CloneAutoAround>"
                          "<IsFood>true</IsFood><Crystal>Blue</Crystal>"));
    pugi::xml_document out;
    auto e = out.append_child("PieceInfo");
    PieceInfo::XmlWritePieceInfo(e, Info("p"));
    std::vector<std::string_view> written;
    // The record sets just a few fields, yet the written names equal the full list: fields at
    // their defaults are written too.
    for (auto c = e.first_child(); c; c = c.next_sibling()) written.emplace_back(c.name());
    EXPECT_EQ(written, expected);
    // The copy is read under the path "x" while the original was loaded under its table's path.
    // Equals compares the declared fields, so the two still match.
    auto back = PieceInfo::XmlReadPieceInfo(e, nullptr, "x");
    EXPECT_TRUE(XmlRecordCodec<PieceInfo>::Equals(back.get(), Info("p").get()));
}

TEST_F(PieceInfoTest, CloneCopiesTheFieldsButNotWhatLoadingSet) {
    auto tmpl = Loader->AddTemplate("Pieces/a");
    ReadPieces(Piece("a", "<HpMax>2</HpMax>"));
    ReadGroups(Group("g", {"a"}));
    // Group, level and path are set by loading and are not among the declared fields, so the clone
    // starts without them, while HpMax is carried over.
    auto copy = PieceInfo::ClonePieceInfo(Info("a"));
    EXPECT_EQ(copy->HpMax, 2);
    EXPECT_EQ(copy->Group(), nullptr);
    EXPECT_EQ(copy->StackNum(), 0);
    EXPECT_TRUE(copy->PathName.IsNullOrEmpty());
    EXPECT_EQ(Info("a")->GetTemplatePieceShape(), tmpl);
}

TEST_F(PieceInfoTest, ViewTemplateFallsBackToTheMissingPiece) {
    auto own = Loader->AddTemplate("Pieces/Food_A", std::make_shared<Tessil::Object>());
    auto byResource = Loader->AddTemplate("Pieces/Dish");
    auto miss = Loader->AddTemplate("Pieces/Piece_Miss");
    // A resource exists at this path but is a plain object and no template, so it has to count as
    // not found.
    Loader->Resources["Pieces/NotATemplate"] = std::make_shared<Tessil::Object>();
    ReadPieces(Piece("Food_A") + Piece("Dish_H", "<ResourceKey>Dish</ResourceKey>") + Piece("Nothing") +
               Piece("NotATemplate"));

    EXPECT_EQ(Info("Food_A")->GetTemplatePieceShape(), own);
    // ResourceKey takes the place of the key in the path: "Pieces/Dish" is loaded, not
    // "Pieces/Dish_H".
    EXPECT_EQ(Info("Dish_H")->GetTemplatePieceShape(), byResource);
    EXPECT_EQ(Info("Nothing")->GetTemplatePieceShape(), miss);
    EXPECT_EQ(Info("NotATemplate")->GetTemplatePieceShape(), miss);

    EXPECT_TRUE(PieceInfoManager::Global().CreatePieceShape("Food_A"));
    // One instance after one creation shows that looking up the template, as done above, creates
    // none.
    EXPECT_EQ(own->InstanceCount, 1);
    // An unknown key has no record to create from, so the answer is null and not a shape of the
    // missing piece.
    EXPECT_EQ(PieceInfoManager::Global().CreatePieceShape("Unknown"), nullptr);
    EXPECT_EQ(Info("Food_A")->GetPieceSprite(), own->Sprite);
    // The template used here is the fallback, which was registered without a sprite.
    EXPECT_EQ(Info("Nothing")->GetPieceSprite(), nullptr);
}

TEST_F(PieceInfoTest, WithoutAnyTemplateEachUseTriesAgain) {
    ReadPieces(Piece("a"));
    // Reading the piece already made both requests, first for its own template and then for the
    // fallback.
    EXPECT_EQ(Loader->Requests, (std::vector<std::string>{"Pieces/a", "Pieces/Piece_Miss"}));
    EXPECT_EQ(Info("a")->CreatePieceShape(), nullptr);
    EXPECT_EQ(Info("a")->GetPieceSprite(), nullptr);
    // A failed search is not remembered: two requests from the read, two from CreatePieceShape and
    // two from GetPieceSprite make six.
    EXPECT_EQ(Loader->Requests.size(), 6u);

    auto miss = Loader->AddTemplate("Pieces/Piece_Miss");
    EXPECT_EQ(Info("a")->GetTemplatePieceShape(), miss);
    // The template found above is now kept, so another use must leave the request count unchanged.
    const auto requests = Loader->Requests.size();
    Info("a")->GetTemplatePieceShape();
    EXPECT_EQ(Loader->Requests.size(), requests);
}

TEST_F(PieceInfoTest, KeyFieldsLookUpWithoutInsisting) {
    ReadPieces(Piece("a", "<Name>甲</Name><CanMatchAll>true</CanMatchAll><CloneTarget>b</CloneTarget>"
                          "<ClonePop>zz</ClonePop>") +
               Piece("b"));
    auto a = Info("a");
    EXPECT_EQ(a->CloneTarget_Object(), Info("b"));
    // "zz" names no piece, while CloneSource and PopByHeatReplacement are unset. Both cases give
    // null and neither throws.
    EXPECT_EQ(a->ClonePop_Object(), nullptr);
    EXPECT_EQ(a->CloneSource_Object(), nullptr);
    EXPECT_EQ(a->PopByHeatReplacement_Object(), nullptr);
    EXPECT_TRUE(PieceInfo::CanPieceMatchAll("a"));
    EXPECT_FALSE(PieceInfo::CanPieceMatchAll("b"));
    EXPECT_FALSE(PieceInfo::CanPieceMatchAll("unknown"));
    EXPECT_EQ(PieceInfo::GetPieceName("a"), "甲");
    // Without a record the key itself serves as the name, so callers have something to show.
    EXPECT_EQ(PieceInfo::GetPieceName("unknown"), "unknown");
    EXPECT_EQ(a->ToString(), "a");
}

TEST_F(PieceInfoTest, GroupLinksTheStackLevels) {
    ReadPieces(Piece("A") + Piece("B") + Piece("C") + Piece("Alone"));
    ReadGroups(Group("g", {"A", "B", "C"}));
    auto a = Info("A");
    auto b = Info("B");
    auto c = Info("C");
    auto group = PieceGroupManager::Global().GetInfo("g", true);

    EXPECT_EQ(b->Group(), group);
    EXPECT_EQ(b->StackNum(), 2);
    // Next leads down towards level 1 and Prev leads up. From B at level 2, Next is therefore A
    // and Prev is C.
    EXPECT_EQ(b->NextStackPiece(), "A");
    EXPECT_EQ(b->PrevStackPiece(), "C");
    EXPECT_EQ(b->PrimaryStackPiece(), "A");
    EXPECT_EQ(b->NextStackPiece_Object(), a);
    EXPECT_EQ(b->PrevStackPiece_Object(), c);
    EXPECT_EQ(c->PrimaryStackPiece_Object(), a);
    // The ends of the stack have a null neighbour key: nothing lies below level 1 or above the
    // last level.
    EXPECT_TRUE(a->NextStackPiece().IsNull());
    EXPECT_EQ(a->NextStackPiece_Object(), nullptr);
    EXPECT_TRUE(c->PrevStackPiece().IsNull());

    auto alone = Info("Alone");
    EXPECT_EQ(alone->Group(), nullptr);
    EXPECT_EQ(alone->StackNum(), 0);
    EXPECT_TRUE(alone->NextStackPiece().IsNull());
    EXPECT_TRUE(alone->PrevStackPiece().IsNull());
    // A piece outside any group is its own primary, so this key can be used without first asking
    // for a group.
    EXPECT_EQ(alone->PrimaryStackPiece(), "Alone");

    EXPECT_EQ(group->PrimaryKey(), "A");
    EXPECT_EQ(group->Pieces_Count(), 3);
    struct Case {
        int32_t Stack;
        const char* MinMax;
        const char* Exact;  // null: none
    };
    // Levels count from 1. MinMax clamps to 1..3, so 0 gives A and 7 gives C, while the exact
    // look-up gives null outside that range. INT32_MIN would expose an index computed as level
    // minus one before the range check, because that subtraction overflows.
    const Case cases[] = {{0, "A", nullptr},   {1, "A", "A"},        {2, "B", "B"},
                          {3, "C", "C"},       {4, "C", nullptr},    {7, "C", nullptr},
                          {-5, "A", nullptr},  {INT32_MIN, "A", nullptr}, {INT32_MAX, "C", nullptr}};
    for (const auto& k : cases) {
        EXPECT_EQ(group->GetPieceKeyMinMax(k.Stack), k.MinMax) << k.Stack;
        EXPECT_EQ(group->GetPieceKey(k.Stack), Tessil::String(k.Exact)) << k.Stack;
    }
}

TEST_F(PieceInfoTest, PiecesOutOfTheListFailWithTheIndex) {
    ReadPieces(Piece("A"));
    // A key without a piece type does not make the read fail. It keeps its place in the list, and
    // its look-up gives null.
    ReadGroups(Group("g", {"A", "unknown"}));
    auto group = PieceGroupManager::Global().GetInfo("g", true);
    EXPECT_EQ(group->GetPieces_Object(0), Info("A"));
    EXPECT_EQ(group->GetPieces_Object(1), nullptr);
    // These are the two indices next to the valid range 0..1. Unlike an unknown key inside the
    // list, they throw, with the index as the whole message.
    for (int32_t index : {-1, 2}) {
        try {
            group->GetPieces_Object(index);
            ADD_FAILURE() << index;
        } catch (const Tessil::IndexOutOfRangeException& e) {
            EXPECT_EQ(e.Message(), std::to_string(index));
        }
    }
}

TEST_F(PieceInfoTest, FirstIsPrimaryDefaultsToTrue) {
    ReadPieces(Piece("A") + Piece("B") + Piece("X") + Piece("Y"));
    ReadGroups(Group("g", {"A", "B"}) + Group("h", {"X", "Y"}, "<FirstIsPrimary>false</FirstIsPrimary>"));
    EXPECT_TRUE(PieceGroupManager::Global().GetInfo("g", true)->FirstIsPrimary);
    EXPECT_EQ(Info("B")->PrimaryStackPiece(), "A");
    // With the flag off each member is its own primary, so Y does not answer with X, the first of
    // its group.
    EXPECT_EQ(Info("Y")->PrimaryStackPiece(), "Y");
    EXPECT_EQ(Info("X")->PrimaryStackPiece(), "X");
}

TEST_F(PieceInfoTest, EmptyGroupAnswersNone) {
    ReadPieces(Piece("A"));
    // The empty group comes first to show that it neither stops the read nor disturbs the group
    // after it: A is still linked at level 1.
    ReadGroups(Group("empty", {}) + Group("g", {"A"}));
    auto empty = PieceGroupManager::Global().GetInfo("empty", true);
    EXPECT_TRUE(empty->PrimaryKey().IsNull());
    EXPECT_TRUE(empty->GetPieceKeyMinMax(1).IsNull());
    EXPECT_EQ(empty->Pieces_Count(), 0);
    EXPECT_EQ(Info("A")->StackNum(), 1);
}

TEST_F(PieceInfoTest, LinksFollowTheReadingOrder) {
    // Groups read before their piece types link nothing.
    ReadGroups(Group("g", {"A"}));
    // Links are written while a group is read. Loading the piece afterwards does not go back to
    // the groups already in their table.
    ReadPieces(Piece("A"));
    EXPECT_EQ(Info("A")->Group(), nullptr);

    // The later group and the later level win; clearing the groups keeps the links.
    ReadPieces(Piece("A") + Piece("B"));
    // A stands at positions 1 and 3 of "g" and ends at level 3. B is level 2 in "g", then "h"
    // overwrites that with level 1.
    ReadGroups(Group("g", {"A", "B", "A"}) + Group("h", {"B"}));
    EXPECT_EQ(Info("A")->StackNum(), 3);
    EXPECT_EQ(Info("B")->Group()->Key, "h");
    EXPECT_EQ(Info("B")->StackNum(), 1);
    PieceGroupManager::Global().Clear();
    // A piece can thus name a group that its table no longer holds, so Group() is no proof that a
    // key look-up would succeed.
    EXPECT_EQ(Info("B")->Group()->Key, "h");
}

}  // namespace Varnik::Infos::Testing
