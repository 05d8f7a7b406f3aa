/*
 * Lays out a seeded board, casts dish skills on it and checks what each one leaves behind: cell
 * contents, random draws and finish events. A test places its special pieces, lets FillMain cover
 * the rest, makes a skill with Make, then checks, aims and casts it, and RunCast steps frames
 * until it ends. Aimed reads the marks back from the text log in Lines, so aimed cells can be
 * compared with changed ones. Ledger labels the draws of the board's and the skill's generators
 * and Draws counts them; ResetDraws must run between two phases that are to be counted apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/pieces/PieceFinders.h"
#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/DefendSkills.h"
#include "game/skills/SkillManager.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Varnik::Model::AttackSkillTypes;
using Varnik::Model::DefendSkillTypes;
using CellList = std::vector<std::pair<int, int>>;

// One mark the view was asked for: the cell and the picture shown there ("" for the plain mark).
struct Aim {
    int U, V;
    std::string Shape;
    friend bool operator==(const Aim&, const Aim&) = default;
};

// The action board with the pieces the dish skills make and set off, a
// ledger that tells the skill's draws from the board's, and frame stepping
// that keeps a casting skill updated as its pet row would.
class DishSkills : public PlacerTest {
protected:
    void SetUp() override {
        PlacerTest::SetUp();
        AddPieces(
            "<P><Key>Food_S</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Donut</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Bubble</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Stone2</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>RobotBlue</Key><Layer>Main</Layer></P>"
            "<P><Key>GarbageBomb</Key><Layer>Main</Layer><BombType>GarbageBomb</BombType></P>"
            "<P><Key>DishH</Key><Layer>Main</Layer><DishType>Horizontal</DishType></P>"
            "<P><Key>DishV</Key><Layer>Main</Layer><DishType>Vertical</DishType></P>"
            "<P><Key>DishX</Key><Layer>Main</Layer><DishType>Cross</DishType></P>"
            "<P><Key>DishO</Key><Layer>Main</Layer><DishType>Around</DishType></P>"
            "<P><Key>Land</Key><Layer>Down</Layer><IsLandscape>true</IsLandscape></P>");
        // The order matters to the stone skill tests: a skill power of 1 reads the first member,
        // Stone1, and a power of 2 the second, Stone2.
        AddGroup("Stones", {"Stone1", "Stone2"});
        SetRules(
            "<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
            "<GarbagePieces>Garbages</GarbagePieces><StonePieces>Stones</StonePieces><LockPieces>Locks</LockPieces>"
            "<StoneHotPiece>StoneHot</StoneHotPiece><EggClosedPiece>EggClosed</EggClosedPiece>"
            "<EggOpenedPiece>EggOpened</EggOpenedPiece><BombPiece>Bomb</BombPiece><RainbowPiece>Rainbow</RainbowPiece>"
            "<PowerPieceDummy>Marker</PowerPieceDummy><LightSourcePiece>Light</LightSourcePiece>"
            "<DonutPiece>Donut</DonutPiece><BubblePiece>Bubble</BubblePiece><RobotPieceBlue>RobotBlue</RobotPieceBlue>"
            "<DishHori>DishH</DishHori><DishVert>DishV</DishVert><DishAutoLine>DishX</DishAutoLine>"
            "<DishAround>DishO</DishAround><BaseScore>10</BaseScore><TotalComboTimes>1</TotalComboTimes>"
            "<BoardLineDishTimes>1</BoardLineDishTimes><BoardCrossDishTimes>2</BoardCrossDishTimes>");
        SetSpawns({"Food_B"});
        Watch();
    }
    void TearDown() override {
        // The board was given a plain pointer to Ledger, a member of this class that is destroyed
        // before the members of the base class. Clearing it before the base teardown keeps the
        // board from reaching a dead ledger.
        Board->Ledger = nullptr;
        PlacerTest::TearDown();
    }
    // The ledger hears the board's generator; after MakeFullBoard it must hear the new one.
    void Watch() {
        Ledger.Attach(Board->Random(), "board");
        Board->Ledger = &Ledger;
        // The sink runs for each reported draw and counts it under the name given to Attach,
        // "board" or "skill". An entry in Draws therefore appears with the first draw of that
        // generator, or when a test reads a missing name with square brackets, which adds a zero.
        Ledger.SetSink([this](const DrawLedger::Draw& d) { ++Draws[std::string(d.Generator)]; });
    }
    // A fresh board; the old one's views finish falling first, so none outlives its piece.
    void Rebuild(int32_t seed = 12345, const std::vector<std::string>& spawns = {"Food_B"}) {
        Settle();
        MakeFullBoard(seed);
        // The spawn list belongs to the level of the board just made, so it is written after
        // MakeFullBoard. Watch comes last for the same reason: both the generator and the ledger
        // pointer sit on the new board.
        SetSpawns(spawns);
        Watch();
    }
    void SetSpawns(const std::vector<std::string>& keys) {
        auto& list = Board->PlayingLevel()->Pieces;
        // The list is replaced, not extended. An empty argument leaves the level with no food to
        // draw, which one test uses to make a cast fail with NoFood.
        list.clear();
        for (const auto& k : keys) {
            auto entry = std::make_shared<Varnik::Infos::PieceSetup>();
            entry->Piece = Tessil::String(k);
            list.push_back(entry);
        }
    }

    template <class T>
    std::shared_ptr<T> Setup(std::shared_ptr<T> skill, int32_t value, int32_t power, int32_t seed,
                             PlayerSides side = PlayerSides::MySide) {
        // ASSERT macros return without a value and so cannot be used in a function that returns
        // one; the expectation records the failure and the next line leaves by hand.
        EXPECT_NE(skill, nullptr);
        if (!skill) return nullptr;
        skill->Side = side;
        skill->SkillValue = value;
        skill->SkillPower = power;
        // The seed is set before the generator is attached to the ledger. The handlers below add
        // to counters of the fixture, so Started and Finished are sums over all the skills a test
        // makes, not figures for one skill.
        skill->UpdateSeed(seed);
        Ledger.Attach(skill->Random, "skill");
        skill->SkillStarted.Add([this] { ++Started; });
        skill->SkillFinished.Add([this] { ++Finished; });
        return skill;
    }
    std::shared_ptr<TazenSkill> Make(AttackSkillTypes type, int32_t value, int32_t power = 1, int32_t seed = 7) {
        return Setup(SkillManager::CreateSkill(type), value, power, seed);
    }
    std::shared_ptr<TazenSkill> Make(DefendSkillTypes type, int32_t value, int32_t power = 1, int32_t seed = 7) {
        // A defend skill differs from an attack skill here only in its side: it is cast as the
        // defender's, while the overload above leaves the default MySide.
        return Setup(SkillManager::CreateSkill(type), value, power, seed, PlayerSides::DefenderSide);
    }
    template <class T>
    static T& As(const std::shared_ptr<TazenSkill>& skill) {
        // Gives a test the members of the concrete class behind the base pointer. The reference
        // does not keep the skill alive, so the shared pointer passed in must outlast its use.
        auto* t = dynamic_cast<T*>(skill.get());
        EXPECT_NE(t, nullptr);
        return *t;
    }

    TazenPiece* Dish(int32_t u, int32_t v, DishTypes type, const char* food = "Food_A") {
        TazenPiece* p = Put(u, v, food);
        // The piece keeps its food key and gains a dish type on top, so KeyAt still gives "Food_A"
        // while DishAt gives the direction. A test of a dish needs both. The key changes to DishH,
        // DishV or DishX once a blast skill has landed on the dish.
        p->MakeCompondDish(*Board, type, false);
        return p;
    }
    DishTypes DishAt(int32_t u, int32_t v) {
        TazenPiece* p = Board->GetLayer(LayerId::Main)->GetPiece(u, v);
        // None stands both for an empty cell and for a piece that is no dish; where the difference
        // matters a test also reads KeyAt.
        return p ? p->CompondDishType() : DishTypes::None;
    }

    // The marks asked for since the last look, with the picture of each.
    std::vector<Aim> Aimed() {
        // Maps an effect handle to the picture it was created with. A log line such as
        // CreateImageEffect("Effect_DishVertical", 12) stores the picture under "fx#12", and a
        // later ShowSkillAiming(3, 6, fx#12, ...) becomes the mark (3, 6) with that picture. One
        // pass is enough because an effect is created before it is handed to a mark.
        std::map<std::string, std::string> shapes;
        std::vector<Aim> out;
        for (const auto& l : Lines) {
            for (const char* call : {"CreateImageEffect(", "CreatePieceShape("}) {
                const auto at = l.find(call);
                if (at == std::string::npos) continue;
                const auto open = at + std::string(call).size();
                const auto comma = l.find(", ", open);
                const auto close = l.find(')', comma);
                std::string key = l.substr(open, comma - open);
                key.erase(std::remove(key.begin(), key.end(), '"'), key.end());
                shapes["fx#" + l.substr(comma + 2, close - comma - 2)] = key;
            }
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            // The missing call is tested first, since the offset would otherwise be no valid
            // position for sscanf. A line that does not yield both coordinates is passed over as
            // well.
            if (at == std::string::npos || std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) != 2) continue;
            Aim aim{u, v, ""};
            const auto fx = l.find("fx#", at);
            // A mark without a handle keeps the empty shape. A handle whose creation was not seen
            // in this pass also yields "", because the map lookup adds an empty entry.
            if (fx != std::string::npos) aim.Shape = shapes[l.substr(fx, l.find(',', fx) - fx)];
            out.push_back(aim);
        }
        // Taking the marks empties the whole log, not just the aiming lines. A CountLines
        // afterwards sees only what was written later, and a second call returns only new marks.
        Lines.clear();
        return out;
    }
    static CellList CellsOf(const std::vector<Aim>& aims) {
        CellList out;
        for (const Aim& a : aims) out.emplace_back(a.U, a.V);
        return out;
    }
    static CellList CellsOf(const std::vector<Int2>& cells) {
        CellList out;
        for (Int2 c : cells) out.emplace_back(c.U, c.V);
        return out;
    }
    // Drops both order and duplicates. Tests use it where the order depends on draws, and compare
    // the plain lists where the order, or a cell that comes twice, is part of the rule.
    static std::set<std::pair<int, int>> SetOf(const CellList& cells) { return {cells.begin(), cells.end()}; }

    // One frame, with the board's poppers (its timers among them) stepped as its update does.
    void Step(float dt) {
        Frame(dt);
        // The loop runs over a copy of the list. An update may start or remove poppers on the
        // board, which could invalidate iterators into the live list, and the copied shared
        // pointers keep each popper alive until its turn is over.
        for (const auto& popper : std::vector<std::shared_ptr<PieceAction>>(Board->PiecePoppers()))
            if (popper->IsStarted() && !popper->IsFinished) popper->Update();
    }
    // Frames of 0.1 s, updating the skill as its row does, until it finishes.
    int RunCast(TazenSkill& skill, int limit = 60) {
        // The limit of 60 frames, or 6 seconds, turns a skill that does not end into a failed
        // expectation instead of a hang: the caller then finds Finished unchanged or
        // IsSkillCasting still true.
        int frames = 0;
        while (skill.IsSkillCasting() && frames < limit) {
            Step(0.1f);
            // The board's frame comes first, so a placer or timer that finishes in this frame is
            // already visible to the skill's own update.
            skill.UpdateSkillCasting(Board.get());
            ++frames;
        }
        // Work queued on the device, such as a finish event, may still be waiting when the loop
        // ends, or when the loop body did not run at all.
        Device->Pump();
        return frames;
    }
    void ResetDraws() {
        // Both records are cleared together: Ledger counts by the place that drew, Draws by
        // generator. Clearing one alone would let a test mix draws of the aim with draws of the
        // cast.
        Ledger.Reset();
        Draws.clear();
    }

    // The keys of the main layer, row by row.
    std::string Snapshot() {
        std::string s;
        for (int32_t v = 0; v < 8; ++v) {
            for (int32_t u = 0; u < 8; ++u) {
                s += KeyAt(u, v);
                s += ':';
                // The dish type is written beside the key, for example "Food_A:0", because a dish
                // and a plain food share one key and two boards could otherwise look equal when
                // they are not.
                s += std::to_string(static_cast<int>(DishAt(u, v)));
                s += ' ';
            }
            s += '\n';
        }
        return s;
    }

    DrawLedger Ledger;
    std::map<std::string, int64_t> Draws;
    int Started = 0, Finished = 0;
};

TEST_F(DishSkills, TheFactoryHandsOutEveryDishSkill) {
    // The numbers are cast straight to the enum, so the table fixes the numeric values as well as
    // the classes. Renumbering an enumerator breaks this test even if all the code by name still
    // agrees.
    const std::pair<int32_t, const char*> attack[] = {
        {5, "ASkill_Blast"},           {6, "ASkill_Blast"},           {9, "ASkill_BlastAll"},
        {10, "ASkill_Blast"},          {11, "ASkill_Blast"},          {12, "ASkill_DishToTop"},
        {13, "ASkill_DishBesideTarget"}, {19, "ASkill_MakeDish"},     {20, "ASkill_MakeDish"},
        {21, "ASkill_MakeDish"},       {22, "ASkill_MakeDish"},       {23, "ASkill_MakeRainbow"},
        {24, "ASkill_MakeBomb"},       {25, "ASkill_MakeDonut"},      {26, "ASkill_CreateDonutOnDish"},
        {27, "ASkill_MakeRobotBlue"},  {53, "ASkill_ReplaceSameFood"}, {54, "ASkill_Shuffle"},
        {58, "ASkill_UpgradeLineDish"}};
    for (auto [type, cls] : attack) {
        auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(type));
        ASSERT_TRUE(skill) << type;
        EXPECT_EQ(skill->SkillClassName(), cls);
    }
    const std::pair<int32_t, const char*> defence[] = {
        {19, "DSkill_CreateEggClosedOnDish"}, {20, "DSkill_CreateStoneOnDish"}, {21, "DSkill_CreateGarbageOnDish"},
        {22, "DSkill_CreateBubbleOnDish"},    {23, "DSkill_CreateStoneHotOnDish"}};
    for (auto [type, cls] : defence) {
        auto skill = SkillManager::CreateSkill(static_cast<DefendSkillTypes>(type));
        ASSERT_TRUE(skill) << type;
        EXPECT_EQ(skill->SkillClassName(), cls);
    }
    // The options of the shared classes.
    auto blastCurrent = SkillManager::CreateSkill(AttackSkillTypes::BlastCurrent);
    // Several types share ASkill_Blast and differ only in the options the factory sets, so the
    // class name alone cannot tell them apart.
    EXPECT_TRUE(As<ASkill_Blast>(blastCurrent)._newDishOnePower);
    // The skill is a temporary here. It lives to the end of the full expression, which is long
    // enough to read one member through the reference As returns.
    EXPECT_EQ(As<ASkill_Blast>(SkillManager::CreateSkill(AttackSkillTypes::BlastPenetrate))._blastOption,
              BlastOptions::Skill_Penetration);
    EXPECT_EQ(As<ASkill_MakeDish>(SkillManager::CreateSkill(AttackSkillTypes::CreateDishDonutCross))._changeType.str(),
              "Donut");
}

// ---------------------------------------------------------------- skills on dishes

TEST_F(DishSkills, OnDishPowerChoosesTheDishKindAndNeverTheTypeAlreadyPlaced) {
    Dish(1, 1, DishTypes::Cross);
    Dish(5, 5, DishTypes::Cross);
    FillMain("Food_A");
    // Power 1 wants line dishes: the board has none.
    auto line = Make(AttackSkillTypes::CreateDonutOnDish, 2, 1);
    // The check and the cast report the same lack differently, PlaceNotFound and NoDish. The
    // refused cast still raises the finished event once the device is pumped, so whoever waits for
    // the end of the skill is not left waiting.
    EXPECT_EQ(line->CheckSkill(Board.get()), Code::PlaceNotFound);
    EXPECT_EQ(line->CastSkill(Board.get()), Code::NoDish);
    Device->Pump();
    EXPECT_EQ(Finished, 1);
    // Power 2 matches both cross dishes on the board, so the zero value alone is what gets this
    // skill refused.
    EXPECT_EQ(Make(AttackSkillTypes::CreateDonutOnDish, 0, 2)->CheckSkill(Board.get()), Code::ValueNotValid);

    // A donut dish already holds the placed type.
    Board->GetLayer(LayerId::Main)->DestroyPiece(5, 5);
    Dish(5, 5, DishTypes::Cross, "Donut");
    auto cross = Make(AttackSkillTypes::CreateDonutOnDish, 5, 2);
    ASSERT_EQ(cross->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(cross->CastSkill(Board.get()), Code::Success);
    RunCast(*cross);
    EXPECT_EQ(KeyAt(1, 1), "Donut");
    EXPECT_EQ(DishAt(1, 1), DishTypes::Cross);
    // Draws has not been reset in this test, so the zero covers the skills made above as well: the
    // family finds its dishes without touching the skill's own generator.
    EXPECT_EQ(Draws["skill"], 0);
    // Both cross dishes hold donuts now: nothing is left to change.
    EXPECT_EQ(cross->CheckSkill(Board.get()), Code::PlaceNotFound);
}

// Every member of the family: the type it puts on a dish, by its factory row.
TEST_F(DishSkills, EachOnDishMemberPlacesItsTypeAndKeepsTheDish) {
    struct Case {
        bool defend;
        AttackSkillTypes attack;
        DefendSkillTypes defence;
        int32_t power;
        const char* placed;
        const char* sound;
    };
    // The power chooses the dishes: 1 takes lines, 2 crosses, 3 both. The stone row uses 1 because
    // there the power also picks the stone; the horizontal dish matches and Stone1 is placed. The
    // empty braces fill the enum that the row does not use.
    const Case cases[] = {
        {false, AttackSkillTypes::CreateDonutOnDish, {}, 3, "Donut", "Game_PieceFly"},
        {true, {}, DefendSkillTypes::CreateBubbleOnDish, 3, "Bubble", "Game_Garbage"},
        {true, {}, DefendSkillTypes::CreateEggClosedOnDish, 3, "EggClosed", "Game_Garbage"},
        {true, {}, DefendSkillTypes::CreateGarbageOnDish, 3, "Garbage1", "Game_Garbage"},
        {true, {}, DefendSkillTypes::CreateStoneHotOnDish, 3, "StoneHot", "Game_Garbage"},
        {true, {}, DefendSkillTypes::CreateStoneOnDish, 1, "Stone1", "Game_Garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        Rebuild();
        Dish(3, 3, DishTypes::Horizontal);
        FillMain("Food_A");
        auto skill = c.defend ? Make(c.defence, 1, c.power) : Make(c.attack, 1, c.power);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        RunCast(*skill);
        EXPECT_EQ(KeyAt(3, 3), c.placed);
        EXPECT_EQ(DishAt(3, 3), DishTypes::Horizontal);
        EXPECT_GT(CountLines(c.sound), 0);
        EXPECT_FALSE(skill->IsSkillCasting());
    }
}

TEST_F(DishSkills, OnDishStartsWhatItFindsAndFinishesOneSecondAndATenthAfterTheCast) {
    Dish(2, 2, DishTypes::Vertical);
    Dish(6, 1, DishTypes::Cross);
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::CreateDonutOnDish, 5, 3);
    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Two replacers, shuffled with the board's generator.
    EXPECT_EQ(Draws["skill"], 0);
    EXPECT_GT(Draws["board"], 0);
    float elapsed = 0.0f;
    // This loop does not call UpdateSkillCasting, unlike RunCast, so the skill has to end through
    // what Step itself drives.
    while (skill->IsSkillCasting() && elapsed < 5.0f) {
        Step(0.05f);
        elapsed += 0.05f;
    }
    // Time advances in steps of 0.05, so the end may be seen one step away from 1.1 seconds. The
    // tolerance of 0.051 admits that one step and a little rounding.
    EXPECT_NEAR(elapsed, 1.1f, 0.051f);
    EXPECT_EQ(KeyAt(2, 2), "Donut");
    EXPECT_EQ(KeyAt(6, 1), "Donut");
    EXPECT_EQ(Finished, 1);
}

TEST_F(DishSkills, TheStoneMemberReadsTheStoneOfItsPowerAtEachUse) {
    Dish(1, 1, DishTypes::Cross);
    Dish(4, 4, DishTypes::Horizontal);
    FillMain("Food_A");
    auto skill = Make(DefendSkillTypes::CreateStoneOnDish, 5, 2);
    EXPECT_EQ(As<BaseOnDishSkill>(skill).OnGetTypeId().str(), "Stone2");
    // The power is changed on a skill that already exists, and the type follows at once. A stone
    // key stored when the skill was made would fail here.
    skill->SkillPower = 1;
    EXPECT_EQ(As<BaseOnDishSkill>(skill).OnGetTypeId().str(), "Stone1");
    skill->SkillPower = 2;
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    RunCast(*skill);
    EXPECT_EQ(KeyAt(1, 1), "Stone2");
    // The value of 5 would allow both dishes, but at power 2 only the cross dish counts, so the
    // horizontal one keeps its food.
    EXPECT_EQ(KeyAt(4, 4), "Food_A");
}

// ---------------------------------------------------------------- replace, shuffle, upgrade

TEST_F(DishSkills, ReplaceSameFoodGivesThreeFoodsOneNewTypeAndKeepsADish) {
    SetSpawns({"Food_B", "Food_S"});
    Dish(3, 5, DishTypes::Cross);
    // Markers go everywhere except on the dish and the two by two corner, which FillMain then
    // covers with food. That leaves five foods for a value of 3. The spawn list lacks Food_A, so a
    // replaced cell can be told from an untouched one.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (!(u == 3 && v == 5) && !(u < 2 && v < 2)) Put(u, v, "Marker");
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::ReplaceSameFood, 3, 1, 11);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    ResetDraws();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    const int64_t aimDraws = Draws["skill"];
    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Read before RunCast, so it holds only what the call to CastSkill drew, the figure that is
    // comparable with the aim.
    const int64_t castFinderDraws = Draws["skill"];
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    // The cast draws the food type after the same finder draws the aim made.
    EXPECT_GT(castFinderDraws, aimDraws);
    EXPECT_EQ(Draws["board"], 0);
    std::set<std::string> types;
    CellList replaced;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (KeyAt(u, v) != "Food_A" && KeyAt(u, v) != "Marker") {
                types.insert(KeyAt(u, v));
                replaced.emplace_back(u, v);
            }
    EXPECT_EQ(types.size(), 1u);
    // The cast finds its foods anew rather than reusing the aim's result; equal sets show that
    // both searches start from the same state of the generator.
    EXPECT_EQ(SetOf(replaced), SetOf(CellsOf(aimed)));
    ASSERT_EQ(replaced.size(), 3u);

    // The only food left is the cross dish: it becomes a cross dish of the new food.
    Rebuild(11, {"Food_B"});
    Dish(3, 5, DishTypes::Cross);
    FillMain("Marker");
    auto one = Make(AttackSkillTypes::ReplaceSameFood, 1, 1, 11);
    ASSERT_EQ(one->CastSkill(Board.get()), Code::Success);
    RunCast(*one);
    EXPECT_EQ(KeyAt(3, 5), "Food_B");
    EXPECT_EQ(DishAt(3, 5), DishTypes::Cross);
}

TEST_F(DishSkills, ReplaceSameFoodUpperTakesOnlyTheTopFourRows) {
    FillMain("Food_A");
    // The value of 40 exceeds the supply on purpose. Four rows of eight cells hold 32 foods, so
    // the result shows both the limit to the rows and that a value beyond the supply takes what
    // there is.
    auto skill = Setup(std::make_shared<ASkill_ReplaceSameFood>(true), 40, 1, 5);
    const auto pieces = skill->FindPieces(*Board);
    ASSERT_EQ(pieces.size(), 32u);
    for (TazenPiece* p : pieces) EXPECT_LT(p->V(), 4);
}

TEST_F(DishSkills, ReplaceSameFoodThatDrawsATypeButFindsNoFoodEndsOnTheNextDrain) {
    FillMain("Stone");
    auto skill = Make(AttackSkillTypes::ReplaceSameFood, 3, 1);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::NoFood);
    // The check looks for food on the board and finds stones only, while the cast first draws the
    // new type from the spawn list, which still holds Food_B. It therefore succeeds with nothing
    // to replace, and its end waits for the pump.
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_TRUE(skill->IsSkillCasting());
    EXPECT_EQ(Finished, 0);
    Device->Pump();
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);

    // Without a food to draw the cast changes nothing.
    SetSpawns({});
    // Now the lack is the other way round: there is food on the board but no type to draw, and the
    // cast itself is refused.
    Put(0, 0, "Food_A", LayerId::Main);
    EXPECT_EQ(skill->CastSkill(Board.get()), Code::NoFood);
}

TEST_F(DishSkills, ShuffleRemovesTheObstaclesItDrawsThenRefillsAndShuffles) {
    SetSpawns({"Food_B"});
    const CellList stones = {{0, 0}, {2, 3}, {4, 4}, {6, 1}, {7, 7}};
    for (auto [u, v] : stones) Put(u, v, "Stone");
    FillMain("Food_A");
    // The hole at (5, 5) is there so that the refill has something to do besides the cells of the
    // removed stones.
    Board->GetLayer(LayerId::Main)->DestroyPiece(5, 5);
    auto skill = Make(AttackSkillTypes::Shuffle, 2, 1, 3);
    // A second generator with the skill's own seed, run through the same finder with the same
    // count and filter, predicts which stones the skill will draw. A change in the finder call of
    // the skill, even in its order of draws, shows up here.
    Tessil::Helpers::SeededRandom direct(3);
    const auto chosen = PieceFinderExtensions::FindMainPieces(*Board, 2, direct, AreaModes::All, [](TazenPiece& p) {
        return p.IsObstacle() || p.BombType() == Varnik::Infos::BombTypes::GarbageBomb;
    });
    ASSERT_EQ(chosen.size(), 2u);
    // The cells are noted before the cast, because the cast removes the chosen pieces from the
    // board and their positions could not be read from them afterwards.
    const auto chosenCells = SetOf(CellsOf(Cells(chosen)));
    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_GT(Draws["skill"], 0);
    EXPECT_GT(Draws["board"], 0);
    // Counted before RunCast: removal, refill and shuffle are all done inside CastSkill, and the
    // frames that follow only bring the skill to its end. Five stones less the two drawn leave
    // three.
    int left = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) {
            left += KeyAt(u, v) == "Stone" ? 1 : 0;
            EXPECT_NE(KeyAt(u, v), "") << u << "," << v;
        }
    EXPECT_EQ(left, 3);
    // The shuffle moves food only: the stones left are the ones not drawn.
    for (auto [u, v] : stones) EXPECT_EQ(KeyAt(u, v) == "Stone", chosenCells.count({u, v}) == 0) << u << "," << v;
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);

    // A garbage bomb goes as an obstacle does.
    Rebuild();
    Put(4, 2, "GarbageBomb");
    FillMain("Food_A");
    auto bomb = Make(AttackSkillTypes::Shuffle, 1);
    ASSERT_EQ(bomb->CastSkill(Board.get()), Code::Success);
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) EXPECT_NE(KeyAt(u, v), "GarbageBomb") << u << "," << v;
    RunCast(*bomb);
}

TEST_F(DishSkills, UpgradeLineDishUpgradesOnlyLineDishesUpToTheValue) {
    Dish(1, 1, DishTypes::Horizontal);
    Dish(2, 6, DishTypes::Vertical);
    Dish(5, 3, DishTypes::Horizontal);
    Dish(7, 7, DishTypes::Cross);
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::UpgradeLineDish, 2, 1, 9);
    Lines.clear();
    ResetDraws();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    const int64_t aimDraws = Draws["skill"];
    ASSERT_EQ(aimed.size(), 2u);
    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Draws["skill"], aimDraws);
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    CellList crossed;
    // The cross dish at (7, 7) is left out of the list. It was a cross from the start and would
    // make the result look as if three dishes had been upgraded.
    for (auto [u, v] : CellList{{1, 1}, {2, 6}, {5, 3}})
        if (DishAt(u, v) == DishTypes::Cross) crossed.emplace_back(u, v);
    EXPECT_EQ(SetOf(crossed), SetOf(CellsOf(aimed)));
    EXPECT_EQ(DishAt(7, 7), DishTypes::Cross);
    EXPECT_EQ(DishAt(0, 0), DishTypes::None);

    // With no line dish left to upgrade the cast finds nothing.
    auto all = Make(AttackSkillTypes::UpgradeLineDish, 9, 1, 9);
    ASSERT_EQ(all->CastSkill(Board.get()), Code::Success);
    RunCast(*all);
    EXPECT_EQ(all->CastSkill(Board.get()), Code::NoDish);
    EXPECT_EQ(Make(AttackSkillTypes::UpgradeLineDish, 0)->CastSkill(Board.get()), Code::ValueNotValid);
}

// ---------------------------------------------------------------- blasts

TEST_F(DishSkills, BlastAlwaysTakesTheCrossDishAndMakesNoNewOneWhenEnoughExist) {
    for (int32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Rebuild();
        Dish(6, 6, DishTypes::Cross);
        Dish(1, 1, DishTypes::Horizontal);
        Dish(3, 2, DishTypes::Vertical);
        Dish(5, 0, DishTypes::Horizontal);
        FillMain("Food_A");
        auto skill = Make(AttackSkillTypes::Blast, 3, 1, seed);
        auto& blast = As<ASkill_Blast>(skill);
        skill->Random.Seed(seed);
        // Four dishes compete for three places. The cross has to come first for each seed, while
        // the draws decide which two of the three line dishes go with it.
        const auto pieces = blast.FindDishPieces(*Board);
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces[0]->CompondDishType(), DishTypes::Cross);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        EXPECT_EQ(blast.Count(), 3);
        RunCast(*skill);
        EXPECT_EQ(KeyAt(6, 6), "DishX");
        int queued = 0;
        // A dish that was set off shows a key beginning with "Dish", while the one left over still
        // shows its food key. The count of three therefore tells set-off dishes from waiting ones.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v) queued += KeyAt(u, v).rfind("Dish", 0) == 0 ? 1 : 0;
        EXPECT_EQ(queued, 3);
        EXPECT_TRUE(Board->HasBlasting());
    }
}

TEST_F(DishSkills, BlastMakesTheMissingDishesInLayerOrderAndItsPreviewShowsThem) {
    Put(4, 6, "Target");
    Dish(0, 0, DishTypes::Horizontal);
    // The only simple food beside the target; the rest of the lower rows hold none.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 4; v < 8; ++v)
            if (!(u == 4 && v == 6) && !(u == 3 && v == 6)) Put(u, v, "Marker");
    FillMain("Food_A");
    // A value of 3 less the one dish already on the board leaves two to make. The first goes to
    // (3, 6), the food beside the target, and since the lower rows hold no other food, the second
    // comes from rows 0 to 3.
    auto skill = Make(AttackSkillTypes::Blast, 3, 2, 21);
    Lines.clear();
    ResetDraws();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    const int64_t aimDraws = Draws["skill"];
    ASSERT_EQ(aimed.size(), 3u);
    EXPECT_EQ((std::pair{aimed[0].U, aimed[0].V}), (std::pair{0, 0}));
    // An existing dish gets the plain mark; a picture is shown only where a new dish will appear.
    EXPECT_EQ(aimed[0].Shape, "");
    EXPECT_EQ((std::pair{aimed[1].U, aimed[1].V}), (std::pair{3, 6}));
    EXPECT_LT(aimed[2].V, 4);
    EXPECT_EQ(Ledger.Count("ASkill_Blast.GetRandomDishType"), 2);

    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Draws["skill"], aimDraws);
    EXPECT_EQ(Draws["board"], 0);
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    // Each new dish is of the direction its mark showed.
    for (std::size_t i = 1; i < 3; ++i) {
        const std::string key = KeyAt(aimed[i].U, aimed[i].V);
        // Translates the landed piece into the picture its direction should have had. Another key
        // is passed through as it is, so a wrong piece fails with its own name in the message.
        EXPECT_EQ(key == "DishH" ? "Effect_DishHorizontal" : key == "DishV" ? "Effect_DishVertical" : key,
                  aimed[i].Shape);
    }
}

TEST_F(DishSkills, WithTheCrossAbilityNewBlastDishesAreCrossesWithoutDraws) {
    GamePlays::Ability()->Attack_CreateCrossDish = true;
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::Blast, 2, 1, 4);
    Lines.clear();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    ASSERT_EQ(aimed.size(), 2u);
    // The picture for a cross dish is named Effect_DishAround, although the dish that lands is
    // DishX.
    for (const Aim& a : aimed) EXPECT_EQ(a.Shape, "Effect_DishAround");
    EXPECT_EQ(Ledger.Count("ASkill_Blast.GetRandomDishType"), 0);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    RunCast(*skill);
    for (const Aim& a : aimed) EXPECT_EQ(KeyAt(a.U, a.V), "DishX");
}

TEST_F(DishSkills, BlastActsOnWhatStandsThereWhenItLands) {
    TazenPiece* dish = Dish(2, 2, DishTypes::Horizontal);
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::Blast, 1, 1, 2);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The dish becomes a rainbow in the air: it is set off as one.
    dish->UnmakeCompondDishPiece();
    // The dish is taken apart before the piece is made a rainbow, and both happen after the cast
    // but before the flight lands. The expectations below hold only if the skill looks at the
    // piece again on landing; with a kind fixed at the cast the cell would read DishH.
    dish->MakeRainbowPiece();
    ASSERT_TRUE(dish->IsRainbow());
    Lines.clear();
    RunCast(*skill);
    EXPECT_EQ(KeyAt(2, 2), "Rainbow");
    EXPECT_TRUE(dish->IsOperating);
    EXPECT_GT(CountLines("ReadyBlastEffect"), 0);
    EXPECT_TRUE(Board->HasBlasting());

    EXPECT_EQ(Make(AttackSkillTypes::Blast, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
}

// A rock of three levels beside each blast shows its power: each level takes one strike.
TEST_F(DishSkills, NewDishesOfTheCurrentBlastStrikeOnceAndOldOnesWithThePower) {
    AddPieces(
        "<P><Key>Rock1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
        "<CanPopByBlast>true</CanPopByBlast></P>"
        "<P><Key>Rock2</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
        "<CanPopByBlast>true</CanPopByBlast></P>"
        "<P><Key>Rock3</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
        "<CanPopByBlast>true</CanPopByBlast></P>");
    AddGroup("Rocks", {"Rock1", "Rock2", "Rock3"});
    struct Case {
        AttackSkillTypes type;
        const char* besideOld;
        const char* besideNew;
    };
    // Both skills have power 3. Beside the old dish Rock3 is struck three times, to Rock2, to
    // Rock1 and away, hence "". Beside the new dish the current blast strikes once and leaves
    // Rock2, while the ordinary blast uses its full power there too.
    for (const Case& c : {Case{AttackSkillTypes::BlastCurrent, "", "Rock2"}, Case{AttackSkillTypes::Blast, "", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rebuild();
        // A new dish at (5, 6) would miss the rock at (6, 6) if its direction were drawn vertical.
        // As a cross it reaches the rock whatever the seed.
        GamePlays::Ability()->Attack_CreateCrossDish = true;
        Dish(3, 3, DishTypes::Horizontal);
        Put(4, 3, "Rock3");
        Put(6, 6, "Rock3");
        FillMain("Marker");
        // The one cell a new dish can take.
        Board->GetLayer(LayerId::Main)->DestroyPiece(5, 6);
        auto skill = Make(c.type, 2, 3, 5);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        RunCast(*skill);
        // Popping can queue further blasts, so it is repeated until none is left; the bound of 10
        // rounds keeps a chain without end from hanging the test.
        for (int i = 0; i < 10 && Board->HasBlasting(); ++i) Board->PopBlastings();
        EXPECT_EQ(KeyAt(4, 3), c.besideOld);
        EXPECT_EQ(KeyAt(6, 6), c.besideNew);
    }
}

TEST_F(DishSkills, BlastAllSetsOffEveryEnergyPieceOrFindsNoDish) {
    FillMain("Food_A");
    auto none = Make(AttackSkillTypes::BlastAll, 1);
    // The check does not look for dishes, so it succeeds on a board without one and only the cast
    // reports NoDish.
    EXPECT_EQ(none->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(none->CastSkill(Board.get()), Code::NoDish);
    Device->Pump();

    Rebuild();
    Dish(1, 2, DishTypes::Vertical);
    Dish(6, 5, DishTypes::Cross);
    FillMain("Food_A");
    auto all = Make(AttackSkillTypes::BlastAll, 1);
    ASSERT_EQ(all->CastSkill(Board.get()), Code::Success);
    // The value is 1 but both dishes are taken: for this skill the value sets no limit on the
    // number.
    EXPECT_EQ(As<ASkill_BlastAll>(all).Count(), 2);
    RunCast(*all);
    EXPECT_EQ(KeyAt(1, 2), "DishV");
    EXPECT_EQ(KeyAt(6, 5), "DishX");
    // One simple pop scored at each.
    EXPECT_EQ(CountLines("CreateAdditionalPopScore"), 2);
}

// ---------------------------------------------------------------- dish-making placers

TEST_F(DishSkills, MakeDishTakesTheObstacleThenFoodBesideTargetsThenTheUpperRows) {
    Put(4, 6, "Target");
    Put(0, 7, "Stone");
    Put(4, 7, "Marker");
    // Leaves three foods beside the target at (4, 6), since its fourth neighbour is a marker, and
    // no other food in the lower rows. The five places then have one order: the stone, those three
    // in any order, and one from the upper rows.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 4; v < 8; ++v)
            if (!Board->GetLayer(LayerId::Main)->GetPiece(u, v) && !(u == 3 && v == 6) && !(u == 5 && v == 6) &&
                !(u == 4 && v == 5))
                Put(u, v, "Marker");
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::CreateDishLine, 5, 1, 17);
    auto& make = As<ASkill_MakeDish>(skill);
    skill->Random.Seed(17);
    const auto cells = CellsOf(make.FindPositions(*Board));
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], (std::pair{0, 7}));
    EXPECT_EQ(SetOf(CellList(cells.begin() + 1, cells.begin() + 4)),
              (std::set<std::pair<int, int>>{{3, 6}, {5, 6}, {4, 5}}));
    EXPECT_LT(cells[4].second, 4);

    // Without food in the upper rows the fifth comes from the lower ones.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 4; ++v) Put(u, v, "Marker");
    Put(7, 5, "Food_A");
    // Seeded again, so that both searches start from the same state and only the changed board can
    // alter the result.
    skill->Random.Seed(17);
    const auto lower = CellsOf(make.FindPositions(*Board));
    ASSERT_EQ(lower.size(), 5u);
    EXPECT_GE(lower[4].second, 4);
}

TEST_F(DishSkills, MakeDishDrawsOneDirectionPerLineCellAndItsAimShowsThem) {
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::CreateDishLine, 4, 1, 23);
    Lines.clear();
    ResetDraws();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = Aimed();
    const int64_t aimDraws = Draws["skill"];
    ASSERT_EQ(aimed.size(), 4u);
    EXPECT_EQ(Ledger.Count("ASkill_MakeDish.GetRandomDishType"), 4);
    ResetDraws();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Draws["skill"], aimDraws);
    EXPECT_EQ(Draws["board"], 0);
    // Four again and not eight, as the ledger was reset after the aim. The cast draws the
    // directions afresh, one for each cell, and must arrive at the ones already shown.
    EXPECT_EQ(Ledger.Count("ASkill_MakeDish.GetRandomDishType"), 4);
    const auto& placer = As<ASkill_MakeDish>(skill).Placer();
    ASSERT_TRUE(placer);
    ASSERT_TRUE(placer->MultipleRequest);
    // Compared as lists, not sets: the directions belong to the cells by index, so the order has
    // to agree too.
    EXPECT_EQ(CellsOf(*placer->MultipleRequest->Positions), CellsOf(aimed));
    const auto& types = placer->MultipleRequest->DishTypes;
    ASSERT_EQ(types.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(aimed[i].Shape, types[i] == DishTypes::Horizontal ? "Effect_DishHorizontal" : "Effect_DishVertical");
    EXPECT_EQ(placer->Request().Intent, Varnik::Model::MakeIntent::Skill);
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(As<ASkill_MakeDish>(skill).Placer());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(DishAt(aimed[i].U, aimed[i].V), types[i]);
}

TEST_F(DishSkills, MakeDishUnderTheCrossAbilityMakesCrossesWithoutDrawsAndTheExtraDishesCount) {
    auto ability = GamePlays::Ability();
    ability->Attack_CreateCrossDish = true;
    ability->Attack_CreateAdditionalDish = 2;
    FillMain("Food_A");
    for (auto type : {AttackSkillTypes::CreateDishLine, AttackSkillTypes::CreateDishDonutLine}) {
        auto skill = Make(type, 3, 1, 29);
        Lines.clear();
        ResetDraws();
        skill->ShowSkillAiming(Board.get());
        const auto aimed = Aimed();
        // The value of 3 and the 2 additional dishes of the ability give five cells, in the aim as
        // well as in the cast.
        ASSERT_EQ(aimed.size(), 5u);
        for (const Aim& a : aimed) EXPECT_EQ(a.Shape, "Effect_DishAround");
        EXPECT_EQ(Ledger.Count("ASkill_MakeDish.GetRandomDishType"), 0);
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        const auto& placer = As<ASkill_MakeDish>(skill).Placer();
        EXPECT_EQ(placer->Request().DishType, DishTypes::Cross);
        // An empty list means that no cell has a kind of its own; the single DishType of the
        // request, Cross, holds for all of them.
        EXPECT_TRUE(placer->MultipleRequest->DishTypes.empty());
        RunCast(*skill);
    }
    // The other placer skills take no extra cells.
    auto rainbow = Make(AttackSkillTypes::CreateRainbow, 3, 1, 29);
    EXPECT_EQ(As<ASkill_MakeRainbow>(rainbow).FindPositions(*Board).size(), 3u);
}

TEST_F(DishSkills, BombsAndRobotsGoOnlyOntoStickPiecesAndACellOfTwoLayersComesTwice) {
    // Empty cells, obstacles, a dish and plain markers are never taken.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) Put(u, v, (u + v) % 3 == 0 ? "Stone" : "Marker");
    Board->GetLayer(LayerId::Main)->DestroyPiece(1, 1);
    Dish(6, 6, DishTypes::Cross);
    // Food_S is the only kind added in SetUp with CanPutInStick. The value of 5 could take more,
    // but these two cells are the only ones that qualify.
    Put(7, 0, "Food_S");
    Put(0, 7, "Food_S");
    for (auto type : {AttackSkillTypes::CreateBomb, AttackSkillTypes::CreateBombRobot}) {
        auto skill = Make(type, 5, 2, 31);
        skill->Random.Seed(31);
        std::vector<Int2> cells = type == AttackSkillTypes::CreateBomb ? As<ASkill_MakeBomb>(skill).FindPositions(*Board)
                                                                         : As<ASkill_MakeRobotBlue>(skill).FindPositions(*Board);
        EXPECT_EQ(SetOf(CellsOf(cells)), (std::set<std::pair<int, int>>{{7, 0}, {0, 7}}));
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        // A skill accepts no second cast while the first is running; the refusal must not disturb
        // the running one, which still ends below.
        EXPECT_EQ(skill->CastSkill(Board.get()), Code::SkillCasting);
        RunCast(*skill);
        EXPECT_FALSE(skill->IsSkillCasting());
        // The first round has turned both cells into its own pieces, so the food is put back for
        // the next skill.
        Put(7, 0, "Food_S");
        Put(0, 7, "Food_S");
    }

    // Beside both a boss and a target: met by the first two layers.
    Rebuild();
    Put(2, 2, "BossA");
    Put(4, 2, "Target");
    Put(3, 2, "Food_S");
    FillMain("Marker");
    auto bomb = Make(AttackSkillTypes::CreateBomb, 3, 2, 37);
    ASSERT_EQ(bomb->CastSkill(Board.get()), Code::Success);
    const auto& placer = As<ASkill_MakeBomb>(bomb).Placer();
    // Cell (3, 2) lies between the boss at (2, 2) and the target at (4, 2) and is collected once
    // for each. Duplicates are kept and use up places of the value, so three requested bombs
    // become two entries for one cell, and one bomb stands there in the end.
    EXPECT_EQ(CellsOf(*placer->MultipleRequest->Positions), (CellList{{3, 2}, {3, 2}}));
    EXPECT_EQ(placer->Request().Power, 2);
    EXPECT_EQ(placer->Request().WrapType, PieceWrapType::None);
    RunCast(*bomb);
    EXPECT_EQ(KeyAt(3, 2), "Bomb");
}

TEST_F(DishSkills, PlacerSkillsRefuseAValueOfZeroAndFinishOnTheUpdateAfterTheirPlacer) {
    FillMain("Food_A");
    for (auto type : {AttackSkillTypes::CreateDishCross, AttackSkillTypes::CreateRainbow, AttackSkillTypes::CreateBomb,
                      AttackSkillTypes::CreateBombRobot, AttackSkillTypes::CreateDonut}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto zero = Make(type, 0);
        EXPECT_EQ(zero->CheckSkill(Board.get()), Code::ValueNotValid);
        Lines.clear();
        // A refused skill must show no marks either. The log is emptied first so that lines from
        // the setup or an earlier skill cannot be taken for its marks.
        zero->ShowSkillAiming(Board.get());
        EXPECT_TRUE(Aimed().empty());
    }
    // A placer that finds no piece (the tutorial holds an empty cell) is done
    // at once; the skill ends on its next update, not before.
    Board->GetLayer(LayerId::Main)->DestroyPiece(5, 5);
    Board->LockDishPosition(5, 5);
    auto skill = Make(AttackSkillTypes::CreateDishCross, 2);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_TRUE(As<ASkill_MakeDish>(skill).Placer()->IsFinished);
    EXPECT_TRUE(skill->IsSkillCasting());
    skill->UpdateSkillCasting(Board.get());
    EXPECT_FALSE(skill->IsSkillCasting());
    EXPECT_EQ(Finished, 1);
}

// ---------------------------------------------------------------- dish-moving skills

TEST_F(DishSkills, DishBesideTargetCarriesCrossFirstToTheBossThenByCountThenToLandscape) {
    // Targets around (2,2) give it a count of 3; (6,6) has one; (7,0) lies on landscape.
    for (auto [u, v] : CellList{{1, 2}, {3, 2}, {2, 3}, {6, 7}}) Put(u, v, "Target");
    Put(7, 0, "Land", LayerId::Down);
    Put(5, 4, "BossA");
    TazenPiece* cross = Dish(0, 5, DishTypes::Cross);
    Dish(1, 7, DishTypes::Horizontal);
    Dish(3, 7, DishTypes::Vertical);
    Dish(4, 0, DishTypes::Horizontal);
    TazenPiece* a = Put(2, 2, "Food_A");
    Put(6, 6, "Food_A");
    Put(7, 0, "Food_A");
    FillMain("Marker");
    TazenPiece* boss = Board->GetLayer(LayerId::Main)->GetPiece(5, 4);
    auto skill = Make(AttackSkillTypes::DishBesideTarget, 4, 1, 41);
    auto& carry = As<ASkill_DishBesideTarget>(skill);
    skill->Random.Seed(41);
    // The boss cell leads, followed by (2, 2) with three targets around it, (6, 6) with one, and
    // (7, 0), which has only landscape. Other cells beside the targets hold markers and are not
    // offered.
    EXPECT_EQ(CellsOf(carry.FindTargetPositions(*Board)), (CellList{{5, 4}, {2, 2}, {6, 6}, {7, 0}}));
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    skill->ShowSkillAiming(Board.get());
    const auto aimed = CellsOf(Aimed());
    ASSERT_EQ(aimed.size(), 4u);
    EXPECT_EQ(aimed[0], (std::pair{0, 5}));
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Four occupied target cells: eight flights.
    EXPECT_EQ(carry.Count(), 8);
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    // The boss took the cross dish's old cell; the cross dish landed on the boss's and was set off.
    EXPECT_EQ(Board->GetLayer(LayerId::Main)->GetPiece(0, 5), boss);
    EXPECT_EQ(KeyAt(5, 4), "DishX");
    EXPECT_FALSE(cross->IsInBoard());
    // The aimed cells are the dishes' old places in order of carrying, and the second target is
    // (2, 2). Its food must therefore end where the second dish came from.
    EXPECT_EQ(a->U(), aimed[1].first);
    EXPECT_EQ(a->V(), aimed[1].second);
    for (auto [u, v] : CellList{{2, 2}, {6, 6}, {7, 0}}) EXPECT_TRUE(KeyAt(u, v) == "DishH" || KeyAt(u, v) == "DishV");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(KeyAt(aimed[i].first, aimed[i].second), "Food_A");
}

TEST_F(DishSkills, DishBesideTargetKeepsTheShuffledOrderAtEqualCounts) {
    for (int32_t u = 0; u < 8; u += 2) Put(u, 7, "Target");
    Dish(0, 0, DishTypes::Horizontal);
    FillMain("Food_A");
    auto skill = Make(AttackSkillTypes::DishBesideTarget, 1, 1, 43);
    skill->Random.Seed(43);
    const auto cells = As<ASkill_DishBesideTarget>(skill).FindTargetPositions(*Board);
    std::vector<Int2> expected;
    // The candidates are listed column by column, the order in which the skill must collect them,
    // since a shuffle with the same seed gives the same result only for the same input order. Row
    // 6 gives columns 0, 2, 4 and 6; row 7 gives 1, 3, 5 and 7. Columns 1, 3 and 5 of row 7 lie
    // between two targets and count 2.
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (v == 6 && u % 2 == 0) expected.emplace_back(u, v);
            else if (v == 7 && u % 2 == 1) expected.emplace_back(u, v);
    // Every cell beside the targets counts 1 except those between two (count 2).
    Tessil::Helpers::SeededRandom direct(43);
    Tessil::Helpers::RandomHelper::Shuffle(expected, direct);
    // Sorting after the shuffle, and with a stable sort, keeps the drawn order among equal counts.
    // A plain sort could reorder them and lose the match.
    std::stable_sort(expected.begin(), expected.end(), [this](Int2 x, Int2 y) {
        return Board->GetSiblingTargetCount(x.U, x.V) > Board->GetSiblingTargetCount(y.U, y.V);
    });
    EXPECT_EQ(CellsOf(cells), CellsOf(expected));

    // A carried dish stands on an empty cell: one flight, the old cell stays empty.
    Rebuild();
    Put(3, 3, "Target");
    Dish(0, 0, DishTypes::Horizontal);
    FillMain("Marker");
    Board->GetLayer(LayerId::Main)->DestroyPiece(3, 4);
    auto one = Make(AttackSkillTypes::DishBesideTarget, 1, 1, 43);
    ASSERT_EQ(one->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(As<ASkill_DishBesideTarget>(one).Count(), 1);
    RunCast(*one);
    EXPECT_EQ(KeyAt(3, 4), "DishH");
    EXPECT_EQ(KeyAt(0, 0), "");
    // The board now has no free place beside the target, as the next line shows, yet a zero value
    // is still reported as such: the value is tested before the search for targets.
    EXPECT_EQ(Make(AttackSkillTypes::DishBesideTarget, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Make(AttackSkillTypes::DishBesideTarget, 1)->CheckSkill(Board.get()), Code::NoTargetOnAttackArea);
}

TEST_F(DishSkills, DishToTopLiftsEnergyPiecesRescanningTheColumn) {
    TazenPiece* a = Put(0, 0, "Food_A");
    TazenPiece* x = Dish(0, 1, DishTypes::Cross, "Food_B");
    TazenPiece* y = Dish(0, 2, DishTypes::Horizontal);
    TazenPiece* top = Dish(1, 0, DishTypes::Vertical);
    FillMain("Marker");
    auto skill = Make(AttackSkillTypes::DishToTop, 1);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // In column 0 the cross in row 1 changes places with the food in row 0. The food now stands in
    // row 1, above the second dish in row 2, so that dish rises too and the food ends in row 2.
    // Without the second look at the column only one move would be made. The dish at (1, 0) is
    // already at the top.
    EXPECT_EQ(As<ASkill_DishToTop>(skill).Count(), 2);
    RunCast(*skill);
    EXPECT_EQ(Finished, 1);
    auto* main = Board->GetLayer(LayerId::Main);
    EXPECT_EQ(main->GetPiece(0, 0), x);
    EXPECT_EQ(main->GetPiece(0, 1), y);
    EXPECT_EQ(main->GetPiece(0, 2), a);
    EXPECT_EQ(main->GetPiece(1, 0), top);

    // Nothing ordinary above any energy piece now: the check agrees, the cast does not.
    auto again = Make(AttackSkillTypes::DishToTop, 1);
    EXPECT_EQ(again->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(again->CastSkill(Board.get()), Code::NoDish);
}

// ---------------------------------------------------------------- every skill: aim, cast and draws

TEST_F(DishSkills, EverySkillAimsAtWhatItCastsWithTheSameDraws) {
    struct Case {
        AttackSkillTypes type;
        // The board's generator draws in the cast itself.
        bool boardDraws;
        // The cast draws after the aim's draws (the food type of the replacement).
        bool castDrawsMore = false;
    };
    const Case cases[] = {
        {AttackSkillTypes::Blast, false},           {AttackSkillTypes::BlastCurrent, false},
        {AttackSkillTypes::BlastPenetrate, false},  {AttackSkillTypes::BlastFullPenetrate, false},
        {AttackSkillTypes::CreateDishLine, false},  {AttackSkillTypes::CreateDishCross, false},
        {AttackSkillTypes::CreateDishDonutLine, false}, {AttackSkillTypes::CreateDishDonutCross, false},
        {AttackSkillTypes::CreateRainbow, false},   {AttackSkillTypes::CreateBomb, false},
        {AttackSkillTypes::CreateDonut, false},     {AttackSkillTypes::CreateBombRobot, false},
        {AttackSkillTypes::ReplaceSameFood, false, true}, {AttackSkillTypes::UpgradeLineDish, false},
        {AttackSkillTypes::DishBesideTarget, false}, {AttackSkillTypes::CreateDonutOnDish, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rebuild(99, {"Food_B", "Food_S"});
        Put(2, 5, "Target");
        Put(6, 2, "BossA");
        Put(0, 0, "Stone");
        Dish(1, 1, DishTypes::Horizontal);
        Dish(5, 6, DishTypes::Vertical);
        Dish(7, 3, DishTypes::Cross);
        FillMain("Food_S");
        // The counters add up over all skills of a test, so they start again for each case;
        // otherwise the check for one finish would fail from the second case on.
        Started = Finished = 0;
        auto skill = Make(c.type, 4, 3, 1234);
        ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
        Lines.clear();
        ResetDraws();
        skill->ShowSkillAiming(Board.get());
        const auto aimed = Aimed();
        // A copy, because the next reset clears Draws. It is read with count and at, which do not
        // add entries the way square brackets do.
        const auto aimDraws = Draws;
        // The sink adds an entry only on a draw, so a missing "board" entry shows that aiming
        // leaves the board's generator untouched. If aiming drew from it, merely looking at a
        // skill would change the later course of the game.
        EXPECT_EQ(aimDraws.count("board"), 0u);
        ResetDraws();
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        const int64_t aimSkillDraws = aimDraws.count("skill") ? aimDraws.at("skill") : 0;
        if (c.castDrawsMore) {
            EXPECT_GT(Draws["skill"], aimSkillDraws);
        } else {
            EXPECT_EQ(Draws["skill"], aimSkillDraws);
        }
        // A placer skill hands its placer the very cells it aimed at.
        std::shared_ptr<PieceAction> placer;
        if (auto* p = dynamic_cast<ASkill_MakeDish*>(skill.get())) placer = p->Placer();
        if (auto* p = dynamic_cast<ASkill_MakeRainbow*>(skill.get())) placer = p->Placer();
        if (auto* p = dynamic_cast<ASkill_MakeBomb*>(skill.get())) placer = p->Placer();
        if (auto* p = dynamic_cast<ASkill_MakeDonut*>(skill.get())) placer = p->Placer();
        if (auto* p = dynamic_cast<ASkill_MakeRobotBlue*>(skill.get())) placer = p->Placer();
        // The blasts and the skills that work on existing pieces match none of the casts above and
        // leave the pointer null; for them the equal number of draws is the check.
        if (placer) {
            EXPECT_EQ(CellsOf(*placer->MultipleRequest->Positions), CellsOf(aimed));
        }
        // Evaluated before the frames run, so draws made by the board while the cast plays out do
        // not count.
        EXPECT_EQ(Draws["board"] > 0, c.boardDraws);
        RunCast(*skill);
        EXPECT_EQ(Finished, 1);
        EXPECT_FALSE(skill->IsSkillCasting());
    }
}

// ---------------------------------------------------------------- a short game

// Three steps of a dish-making pet and a blasting pet on a seeded board; the
// board's own blasts and refills run between the steps.
class DishScenario : public DishSkills {
protected:
    std::string Play(int32_t seed) {
        Rebuild(seed, {"Food_A", "Food_B", "Food_S"});
        Board->GetLayer(LayerId::Main)->FillRandom(true);
        std::string log;
        for (int32_t step = 0; step < 3; ++step) {
            // Each skill gets its own seed derived from the run's seed and the step. For 2468 in
            // step 1 the dishes use 2469 and the blasts 17277, so the steps differ from one
            // another but repeat in a second run.
            auto dish = Make(AttackSkillTypes::CreateDishLine, 3, 1, seed + step);
            EXPECT_EQ(dish->CastSkill(Board.get()), Code::Success);
            RunCast(*dish);
            log += "dishes\n" + Snapshot();
            auto blast = Make(AttackSkillTypes::Blast, 3, 2, seed * 7 + step);
            EXPECT_EQ(blast->CastSkill(Board.get()), Code::Success);
            RunCast(*blast);
            log += "blasts\n" + Snapshot();
            for (int i = 0; i < 10 && Board->HasBlasting(); ++i) Board->PopBlastings();
            // Falling pieces come to rest before the refill, and the refill comes to rest before
            // the snapshot, so the log records a settled board and not one in motion.
            Settle();
            Board->FillFoods();
            Settle();
            log += "score " + std::to_string(Board->Score()) + "\n" + Snapshot();
        }
        return log;
    }
};

TEST_F(DishScenario, TwoRunsAtOneSeedMakeTheSameDishesBlastsAndScores) {
    const std::string first = Play(2468);
    const std::string second = Play(2468);
    EXPECT_EQ(first, second);
    // Equal logs prove little if nothing happened, so the test also asks that a set-off horizontal
    // dish shows in one of the snapshots.
    EXPECT_NE(first.find("DishH"), std::string::npos);
    // The board's blasts scored from the first step on.
    EXPECT_EQ(first.find("score 0.000000"), std::string::npos);
    // A different seed has to give a different log; otherwise the equality above could come from a
    // game that ignores its seed.
    EXPECT_NE(first, Play(1357));
}

}  // namespace
}  // namespace VarnikPieceTest
