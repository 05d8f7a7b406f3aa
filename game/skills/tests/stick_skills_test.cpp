/*
 * Exercises skills that work on the stick, the food on the board, the pets' energy and the buff
 * rows, against a headless view. The shared fixture builds a small board, a stick and two buff
 * rows, and turns traced view calls into text lines that the tests count. A test places pieces,
 * makes a skill, checks or aims it, casts it, then steps frames until the skill's finished event
 * fires. Timing is read from the number of frames at 60 a second, and randomness from ledgers that
 * count draws. Work queued for the main thread runs only when the device is pumped, so a test has
 * to pump before it looks for such results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/helpers/RandomHelper.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"

namespace VarnikSkillTest {
namespace {

using Code = SkillStatusCode;
using VarnikModelTest::Store;
using Cells = std::set<std::pair<int, int>>;

// A set-up board with foods A to D (A is the meatball pets' favourite), a
// stone, a boss, a lock, a blocking floor, a dish and an attack area; a main
// stick of seven places; both buff rows. The level spawns C unless a test
// says otherwise.
class StickSkills : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        // The config names its level-up table by key, so this string and the key the table is
        // stored under below have to stay equal.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        Store({{"Game", {config}}, {"N", {table}}});
        TazenGameConfig::Default(config);

        std::string xml;
        for (const char* f : {"Food_A", "Food_B", "Food_C", "Food_D"})
            xml += std::string("<P><Key>") + f +
                   "</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch>"
                   "<CanPutInStick>true</CanPutInStick><CanPop>true</CanPop></P>";
        xml +=
            "<P><Key>Stone</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>BossA</Key><Layer>Main</Layer><IsBoss>true</IsBoss></P>"
            "<P><Key>Lock1</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "<P><Key>Block</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Dish_H</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Area_Attack</Key><Layer>Area</Layer></P>";
        auto doc = Varnik::Infos::Testing::Parse("<s>" + xml + "</s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), true);
        // The XML above does not carry the favourite food, so it is set on the loaded definition.
        // This has to come after ReadXml, which creates the Food_A entry that is looked up here.
        Varnik::Infos::PieceInfoManager::Global().GetInfo(Tessil::String("Food_A"), true)->FavorateFoodIndex =
            static_cast<int32_t>(PetFoodType::MeetBall);
        // Each dish rule names Dish_H, so a dish leaves the same key whatever its direction. Tests
        // can then count Dish_H cells without knowing which way the dish pointed.
        SetRules("<AttackAreaPiece>Area_Attack</AttackAreaPiece><DishHori>Dish_H</DishHori><DishVert>Dish_H</DishVert>"
                 "<DishAround>Dish_H</DishAround><DishAutoLine>Dish_H</DishAutoLine>");
        SetUpBoard(777);
        BoardLedger.Attach(Board->Random(), "board");
        Spawn({"Food_C"});
        Trace.SetKinds(TraceAll);
        // The sink captures the fixture and writes to its Lines, so it has to be taken out before
        // the fixture's members go. TearDown does that first.
        Trace.SetSink([this](const std::string& l) { Lines.push_back(l); });

        Stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        View->HeadlessStick().SetStickMain(Stick);
        auto info = std::make_shared<StickInfo>();
        info->StickLength = 7;
        // The length is given twice, in the definition and as the live size. Seven places are what
        // the full-stick test relies on when it loads seven pieces and expects IsFull.
        Stick->StickInfo = info;
        Stick->StickSize = 7;
        Stick->StickEnabled = true;

        BuffHost.View = View.get();
        for (int s = 0; s < 2; ++s) {
            const auto side = static_cast<PlayerSides>(s);
            auto& view = View->HeadlessBuffs(side);
            // BuffRows owns each row while the host receives a bare pointer to it, so a row has to
            // outlive the host's use of it. The index doubles as the side: row 0 is the one tests
            // read after casting with MySide.
            BuffRows[s] = std::make_shared<TazenBuffList>(&view, &BuffHost);
            BuffRows[s]->Side = side;
            view.SetRow(BuffRows[s]);
            Host.Buffs[s] = BuffRows[s].get();
        }
        // Drops the lines traced while the board, stick and rows were built, so that a test's
        // counts start from nothing.
        Lines.clear();
    }
    void TearDown() override {
        // The order matters here. The sink goes first so that the rest of the tear-down writes no
        // lines, then the view lets go of the rows and the stick, then the fixture drops its own
        // references. The board's ledger is detached while the board still exists, before the base
        // class tears down.
        Trace.SetSink({});
        for (int s = 0; s < 2; ++s) View->HeadlessBuffs(static_cast<PlayerSides>(s)).SetRow(nullptr);
        View->HeadlessPets(PlayerSides::MySide).SetRow(nullptr);
        View->HeadlessStick().SetStickMain(nullptr);
        Skills.clear();
        Stick.reset();
        for (auto& r : BuffRows) r.reset();
        BoardLedger.Detach(Board->Random());
        TazenGameConfig::Default(nullptr);
        SkillTest::TearDown();
    }

    void Spawn(std::vector<std::string> keys) {
        // Replaces the whole spawn list rather than adding to it. With a single key each random
        // spawn can only give that key, which is how tests make a random draw predictable.
        Mode->Level->Pieces.clear();
        for (const auto& k : keys) {
            auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
            setup->Piece = Tessil::String(k);
            Mode->Level->Pieces.push_back(setup);
        }
    }
    BoardLayer& Main() { return Board->LayerMain(); }
    TazenPiece* Put(int32_t u, int32_t v, const std::string& key, LayerId layer = LayerId::Main) {
        TazenPiece* p = Board->CreatePiece(Tessil::String(key));
        EXPECT_NE(p, nullptr) << key;
        Board->GetLayer(layer)->SetPiece(u, v, p);
        return p;
    }
    // Every empty main cell: B and C in a checkerboard, so no two cells beside each other share a food.
    void Checker() {
        // Only empty cells are filled, so a test puts its special pieces down first and calls this
        // last. The sum of the coordinates picks the food: (0, 0) is even and gets C, (1, 0) is
        // odd and gets B.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Main().GetPiece(u, v)) Put(u, v, (u + v) % 2 ? "Food_B" : "Food_C");
    }
    void FillWith(const std::string& key) {
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Main().GetPiece(u, v)) Put(u, v, key);
    }
    std::string KeyAt(int32_t u, int32_t v) { return Main().GetPieceTypeId(u, v).str(); }
    // Loads the stick top first.
    std::vector<TazenPiece*> Load(const std::vector<std::string>& topFirst) {
        std::vector<TazenPiece*> made(topFirst.size());
        // Inserts from the last name to the first, because the newest piece ends on top. For A, B,
        // D the inserts run D, B, A, yet made[0] is still A, so the returned pieces have the same
        // indices as the argument. Pieces are added to what the stick already holds, so a second
        // load needs a ResetClear before it.
        for (std::size_t i = topFirst.size(); i-- > 0;) {
            made[i] = Board->CreatePiece(Tessil::String(topFirst[i]));
            Stick->InternalInsert(made[i], false);
        }
        Lines.clear();
        return made;
    }
    std::vector<std::string> OnStick() const {
        std::vector<std::string> out;
        // Lists the pieces top first, the same order Load takes, so a test can compare the two
        // lists directly.
        for (const auto& r : Stick->Pieces()) out.push_back(r->Piece->TypeId().str());
        return out;
    }

    std::shared_ptr<TazenSkill> Make(AttackSkillTypes type, int32_t value, int32_t power = 1, int32_t seed = 4711) {
        auto skill = SkillManager::CreateSkill(type);
        EXPECT_NE(skill, nullptr);
        if (!skill) return nullptr;
        skill->Side = PlayerSides::MySide;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->UpdateSeed(seed);
        Watch(*skill);
        // The fixture keeps each skill until TearDown. This lets a test use the returned pointer
        // as a temporary, and keeps a skill alive while its flights are still being stepped.
        Skills.push_back(skill);
        return skill;
    }
    void Watch(TazenSkill& skill) {
        SkillLedger.Attach(skill.Random, "skill");
        // The counters are shared by all watched skills and are not reset between casts, so a test
        // with several casts sees a running total. Watching the same skill twice would count each
        // of its events twice.
        skill.SkillStarted.Add([this] { ++Started; });
        skill.SkillFinished.Add([this] { ++Finished; });
    }
    template <class T>
    static T& As(const std::shared_ptr<TazenSkill>& skill) {
        auto* t = dynamic_cast<T*>(skill.get());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The cells the view was asked to mark since the last look.
    Cells Aimed() {
        Cells out;
        for (const auto& l : Lines) {
            const auto at = l.find("ShowSkillAiming(");
            int u = 0, v = 0;
            // Only the first two numbers of the call are read. Going through a set means that a
            // cell marked twice counts once and that the order of marking is lost.
            if (at != std::string::npos && std::sscanf(l.c_str() + at, "ShowSkillAiming(%d, %d", &u, &v) == 2)
                out.emplace(u, v);
        }
        // Looking also empties the trace, so any count of other lines from the same step has to be
        // taken before this call.
        Lines.clear();
        return out;
    }
    int CountLines(const std::string& text) const {
        return static_cast<int>(std::count_if(Lines.begin(), Lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // One frame of the board at 60 frames a second: its poppers, then the scheduler.
    void Step(float dt = 1.0f / 60.0f) {
        Time.Advance(dt);
        // The clock moves before anything reads it, and the board is updated only while it has
        // poppers. The scheduler comes last, so what it starts in this frame meets the board's
        // update in the next one.
        if (!Board->PiecePoppers().empty()) Board->Update();
        Scheduler.RunFrame(dt);
    }
    // Frames until the skill has finished (at most `limit`); the count of frames run.
    int RunUntilFinished(int limit = 600) {
        int frames = 0;
        // The count is taken on entry, so a finish that happened before this call is not noticed
        // and the loop runs to its limit. On a timeout the limit itself is returned, which is why
        // tests also check Finished or compare the frame count with a duration: 72 frames are 1.2
        // seconds.
        const int before = Finished;
        while (Finished == before && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // Aims, then casts to the end; the aim's marks and both draw counts.
    struct Pass {
        Cells aimed;
        int64_t aimDraws = 0;
        int64_t castDraws = 0;
    };
    Pass AimAndCast(TazenSkill& skill) {
        Pass p;
        Lines.clear();
        // The ledger is reset before the aim and again before the cast, so the two totals can be
        // compared. Equal totals show that the cast repeats the aim's random search, which it must
        // do to hit the cells the player was shown.
        SkillLedger.Reset();
        skill.ShowSkillAiming(Board.get());
        p.aimDraws = SkillLedger.Total();
        // The marks are collected before the aiming is hidden and before the cast, since a cast
        // can trace aiming marks of its own.
        p.aimed = Aimed();
        skill.HideSkillAiming(Board.get());
        SkillLedger.Reset();
        EXPECT_EQ(skill.CastSkill(Board.get()), Code::Success);
        p.castDraws = SkillLedger.Total();
        RunUntilFinished();
        // Finishing does not drain the main-thread queue. Without this pump, notices queued by a
        // landing would still be waiting when the test looks for them.
        Device->Pump();
        return p;
    }
    TazenPetList& LoadPets(std::vector<std::string> keys) {
        Mode->MyCards.clear();
        for (const auto& k : keys) Mode->MyCards.push_back(Card(k));
        // With shuffling off, the pets keep the order of the keys, so index 0 is the first key
        // given. The cards are looked up by key, so their definitions have to be stored before
        // this is called.
        Mode->Shuffle = false;
        auto& row = Row(PlayerSides::MySide);
        row.SetSeed(5);
        row.ReloadAllPets(0);
        return row;
    }

    std::shared_ptr<TazenStick> Stick;
    QuietBuffHost BuffHost;
    std::shared_ptr<TazenBuffList> BuffRows[2];
    // Two ledgers keep the skill's draws apart from the board's. The filling test depends on this
    // to show which of the two generators chose the new food.
    DrawLedger SkillLedger, BoardLedger;
    std::vector<std::string> Lines;
    std::vector<std::shared_ptr<TazenSkill>> Skills;
    int Started = 0, Finished = 0;
};

// ---------------------------------------------------------------- stick food attack

TEST_F(StickSkills, TheFactoryMakesEveryRowOfTheseClasses) {
    // The types are written as numbers, so the table also pins the numeric values of the enum. If
    // a value moved to another class its row would fail; a swap between neighbours that share a
    // class, such as 15 and 16, would pass.
    const std::pair<int32_t, const char*> rows[] = {
        {0, "ASkill_CreateBuff"},           {1, "ASkill_CreateBuff"},          {2, "ASkill_CreateWeapon"},
        {3, "ASkill_PickupFoodForEnergy"},  {14, "ASkill_FillEmptyPlace"},     {15, "ASkill_FoodFloating"},
        {16, "ASkill_FoodFloating"},        {17, "ASkill_FoodFloating"},       {18, "ASkill_ClearStick"},
        {55, "ASkill_StickFoodBack"},       {56, "ASkill_StickFoodAttack"},    {57, "ASkill_StickFoodAttack"},
        {59, "ASkill_AbsorbSameFood"},      {60, "ASkill_AbsorbAllFoodToEnergy"}, {61, "ASkill_AddHp"}};
    for (const auto& [type, name] : rows) {
        auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(type));
        ASSERT_TRUE(skill) << type;
        EXPECT_EQ(skill->SkillClassName(), name) << type;
    }
    // Those that keep the step's stick, and the one that does not pop it when the cast starts.
    for (auto type : {AttackSkillTypes::CreateWeapon, AttackSkillTypes::ClearStick, AttackSkillTypes::StickFoodBack,
                      AttackSkillTypes::StickFoodAttack, AttackSkillTypes::AbsorbSameFoodToStick})
        EXPECT_FALSE(SkillManager::CreateSkill(type)->RequireUndoStickAction()) << static_cast<int32_t>(type);
    EXPECT_TRUE(SkillManager::CreateSkill(AttackSkillTypes::CreateBuff)->RequireUndoStickAction());
    EXPECT_FALSE(SkillManager::CreateSkill(AttackSkillTypes::AbsorbSameFoodToStick)->AutoMatchPopStick());
    EXPECT_TRUE(SkillManager::CreateSkill(AttackSkillTypes::StickFoodAttack)->AutoMatchPopStick());
    auto target = std::dynamic_pointer_cast<ASkill_StickFoodAttack>(
        SkillManager::CreateSkill(AttackSkillTypes::StickFoodAttackTarget));
    ASSERT_NE(target, nullptr);
    // Both throwing types are built from one class, so the class name cannot tell them apart. This
    // flag is the difference the factory has to set.
    EXPECT_TRUE(target->_attackTarget);
}

TEST_F(StickSkills, EachStickPieceFindsItsOwnFoodByLayerAndNoCellTwice) {
    // The apple beside the boss, the pear beside the stone; others of both elsewhere.
    Put(0, 0, "BossA");
    // Each food has one cell beside a special piece and one plain cell: A at (1, 0) touches the
    // boss and at (4, 3) does not, B at (6, 7) touches the stone and at (3, 4) does not. The
    // search has to prefer the first of each pair, and answers in stick order.
    Put(1, 0, "Food_A");
    Put(7, 7, "Stone");
    Put(6, 7, "Food_B");
    Put(4, 3, "Food_A");
    Put(3, 4, "Food_B");
    FillWith("Food_C");
    Load({"Food_A", "Food_B"});
    auto skill = Make(AttackSkillTypes::StickFoodAttack, 2);
    auto& attack = As<ASkill_StickFoodAttack>(skill);
    EXPECT_EQ(attack.FindPositions(*Board, 2), (std::vector<Int2>{{1, 0}, {6, 7}}));

    // A second apple on the stick with one apple on the board finds no other cell.
    Stick->ResetClear();
    Load({"Food_A", "Food_A", "Food_B"});
    Main().DestroyPiece(4, 3);
    // Three pieces are asked for but two cells come back. The first A takes (1, 0), the second A
    // finds nothing left and adds no entry, and B still gets (6, 7), so one piece without a cell
    // does not stop the search for those below it.
    const auto cells = attack.FindPositions(*Board, 3);
    EXPECT_EQ(cells, (std::vector<Int2>{{1, 0}, {6, 7}}));
}

TEST_F(StickSkills, TheCastThrowsTheTopPiecesAtTheAimedCellsAndFinishesOnTheLastLanding) {
    Put(0, 0, "BossA");
    Put(1, 0, "Food_A");
    Put(3, 5, "Food_B");
    FillWith("Food_C");
    auto thrown = Load({"Food_A", "Food_B", "Food_D"});
    auto skill = Make(AttackSkillTypes::StickFoodAttack, 2, 1);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    SkillLedger.Reset();
    skill->ShowSkillAiming(Board.get());
    const int64_t aimDraws = SkillLedger.Total();
    const Cells aimed = Aimed();
    EXPECT_EQ(aimed, (Cells{{1, 0}, {3, 5}}));

    SkillLedger.Reset();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The same number of draws as the aim, and below the same cells: the cast runs the search
    // again and has to reach the same answer.
    EXPECT_EQ(SkillLedger.Total(), aimDraws);
    // The stick keeps the step's pieces: only the thrown ones leave it.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Food_D"}));
    EXPECT_EQ(Aimed(), aimed);
    // Count holds the flights still in the air. It is two right after the cast, and the skill
    // finishes when the last landing brings it to zero.
    EXPECT_EQ(As<ASkill_StickFoodAttack>(skill).Count(), 2);
    EXPECT_EQ(Finished, 0);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(As<ASkill_StickFoodAttack>(skill).Count(), 0);
    EXPECT_TRUE(thrown[0]->Popped);
    EXPECT_TRUE(thrown[1]->Popped);
    EXPECT_FALSE(thrown[2]->Popped);
    // The level spawns only C, so food that refills these cells could not be mistaken for the A
    // and B that were hit.
    EXPECT_NE(KeyAt(1, 0), "Food_A");
    EXPECT_NE(KeyAt(3, 5), "Food_B");
}

TEST_F(StickSkills, AnEmptyStickThrowsPureProjectilesFromTheStick) {
    FillWith("Food_C");
    auto skill = Make(AttackSkillTypes::StickFoodAttack, 2, 1);
    skill->Info = PetDef(1);
    // With no piece to throw, the skill launches this actor instead. Giving it a known name lets
    // the trace show how many were made.
    skill->Info->AttackEffectActor = Tessil::String("Fx_Attack");
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(CountLines("CreateProjectile(\"Fx_Attack\""), 2);
    EXPECT_EQ(CountLines("CurveMoveToGoal("), 2);
    // The space and the bracket are part of the search text, so only a call named exactly MoveTo
    // counts. The curved call above does not match. MoveTo is how pieces thrown off the stick
    // travel, and there are none here.
    EXPECT_EQ(CountLines(" MoveTo("), 0);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(CountLines("\"Impact\""), 2);
}

TEST_F(StickSkills, ThrowsAreSpacedByTheEmittersDelay) {
    FillWith("Food_C");
    Load({"Food_C", "Food_C", "Food_C"});
    auto skill = Make(AttackSkillTypes::StickFoodAttack, 3, 1);
    skill->MainEmitter = std::make_shared<EffectEmitterInfo>();
    skill->MainEmitter->DelayTimeSpan = 0.25f;
    skill->MainEmitter->LifeSpan = 0.5f;
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Every piece leaves the stick at once; the flights start 0.25 s apart.
    EXPECT_EQ(Stick->PieceCount(), 0);
    // Launches are noted as frame numbers before each step, so one made inside the cast gets frame
    // 0. With a delay of 0.25 s the three belong at frames 0, 15 and 30. The tolerance is a little
    // over one frame, because a launch made during a step is seen only on the next pass.
    std::vector<int> launches;
    for (int frame = 0; frame < 120 && Finished == 0; ++frame) {
        while (static_cast<int>(launches.size()) < CountLines(" MoveTo(")) launches.push_back(frame);
        Step();
    }
    ASSERT_EQ(launches.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(launches[i] / 60.0f, 0.25f * static_cast<float>(i), 1.01f / 60.0f);
    EXPECT_EQ(Finished, 1);
}

TEST_F(StickSkills, ACastThatFindsNoCellStillEndsAtTheNextDrain) {
    auto skill = Make(AttackSkillTypes::StickFoodAttack, 2, 1);
    // Neither the board nor the stick holds anything, so the check reports that there is no place.
    // The cast succeeds all the same, starts, and queues its finish instead of waiting for a
    // landing that will not come.
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::PlaceNotFound);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(Started, 1);
    for (int i = 0; i < 120; ++i) Step();
    // Two seconds of frames change nothing, because stepping does not drain the main-thread queue.
    // The pump on the next line does.
    EXPECT_EQ(Finished, 0);
    Device->Pump();
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(skill->IsSkillCasting());

    auto refused = Make(AttackSkillTypes::StickFoodAttack, 2, 0);
    // The board is still empty, yet the answer is ValueNotValid and not PlaceNotFound: the power
    // of 0 is tested before any search. The refused cast below must also leave the loaded piece on
    // the stick.
    EXPECT_EQ(refused->CheckSkill(Board.get()), Code::ValueNotValid);
    Load({"Food_A"});
    EXPECT_EQ(refused->CastSkill(Board.get()), Code::ValueNotValid);
    EXPECT_EQ(Stick->PieceCount(), 1);
}

// ---------------------------------------------------------------- a match torn down mid-flight

// Each skill whose landings ride on the flights of its own effects, cast and
// left one frame into its flights: the board and the effect actors then go,
// and the fixture's tear-down finds none of those effects alive (a landing
// that held its effect made the effect own itself through its flight, and
// the scheduler freed it long after its match).
class FlightsInTheAir : public StickSkills, public testing::WithParamInterface<AttackSkillTypes> {};

TEST_P(FlightsInTheAir, AMatchTornDownMidFlightLeavesNoEffectBehind) {
    // One set-up has to give every listed type something to fly at: a boss, food in all the other
    // cells, and a stick holding the same two foods that the board shows.
    Put(3, 3, "BossA");
    Checker();
    Load({"Food_B", "Food_C"});
    auto skill = Make(GetParam(), 2);
    skill->Info = PetDef(1);
    skill->Info->AttackEffectActor = Tessil::String("Fx_Attack");
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    Step();
    EXPECT_TRUE(skill->IsSkillCasting());
    EXPECT_GT(Kept->Alive(), 0) << "no flight in the air";
}

INSTANTIATE_TEST_SUITE_P(
    EveryFlyingSkill, FlightsInTheAir,
    testing::Values(AttackSkillTypes::PopFood, AttackSkillTypes::PopFoodLine3, AttackSkillTypes::PopFoodLine3Hori,
                    AttackSkillTypes::PopFoodLine3Vert, AttackSkillTypes::PopFoodLine3VertButtom,
                    AttackSkillTypes::PopSide, AttackSkillTypes::PopStickFirstAndBoard,
                    AttackSkillTypes::PopStickFirstAndBoardWithBlast, AttackSkillTypes::Pop3x3,
                    AttackSkillTypes::Pop3x3Upper, AttackSkillTypes::StickFoodAttack,
                    AttackSkillTypes::StickFoodAttackTarget, AttackSkillTypes::FoodFloating,
                    AttackSkillTypes::SameFoodFloating, AttackSkillTypes::FoodFloatingUpper),
    [](const testing::TestParamInfo<AttackSkillTypes>& info) {
        // Test names in a suite have to be unique, and two types can share a class, as
        // StickFoodAttack and StickFoodAttackTarget do. The number keeps their names apart, and
        // the result holds only letters, digits and underscores, as gtest requires.
        return std::string(SkillManager::SkillClassName(info.param)) + "_" +
               std::to_string(static_cast<int>(info.param));
    });

// ---------------------------------------------------------------- stick food back

TEST_F(StickSkills, ARunOfThreeIsCompletedAndItsCellsAreKeptFromTheNextPiece) {
    Put(0, 3, "Food_A");
    Put(1, 3, "Food_A");
    Checker();
    Main().DestroyPiece(2, 3);  // refilled with C by the cast, yet still the place to complete the run
    auto sent = Load({"Food_A", "Food_A"});
    auto skill = Make(AttackSkillTypes::StickFoodBack, 2);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The pieces leave the stick during the cast, before any has landed, so for a while they are
    // on neither the stick nor the board and only Count tells that they are on their way.
    EXPECT_TRUE(OnStick().empty());
    EXPECT_EQ(As<ASkill_StickFoodBack>(skill).Count(), 2);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(Main().GetPiece(2, 3), sent[0]);
    // The second apple has no run left: it goes next to an apple, off the run's cells.
    ASSERT_TRUE(sent[1]->IsInBoard());
    const Int2 second{sent[1]->U(), sent[1]->V()};
    EXPECT_FALSE(second == Int2(0, 3) || second == Int2(1, 3) || second == Int2(2, 3));
    EXPECT_TRUE(Main().GetIsBesidePiece(second.U, second.V, Tessil::String("Food_A")));
}

TEST_F(StickSkills, TheRunSearchReadsNothingOffTheBoard) {
    // Apples in the last two columns and rows: the patterns that look past the edge find none.
    Put(6, 7, "Food_A");
    Put(7, 7, "Food_A");
    Put(7, 5, "Food_A");
    Checker();
    auto skill = Make(AttackSkillTypes::StickFoodBack, 1);
    auto& back = As<ASkill_StickFoodBack>(skill);
    std::vector<Int2> excepts;
    Cells seen;
    for (int i = 0; i < 40; ++i) {
        // A successful search adds the three cells of its run to this list. Left in place they
        // would bar the same run from the next call, so the list is emptied to give each call the
        // same choice.
        excepts.clear();
        auto option = back.FindPoppablePosition(*Board, Tessil::String("Food_A"), excepts);
        ASSERT_TRUE(option);
        seen.emplace(option->Position.U, option->Position.V);
        EXPECT_EQ(excepts.size(), 3u);
    }
    // (5, 7) by pattern 3, (7, 6) by pattern 5.
    EXPECT_EQ(seen, (Cells{{5, 7}, {7, 6}}));
    // With both completing cells barred no run can be finished, so the search has to give an empty
    // result and not fall back to some other cell.
    excepts = {{5, 7}, {7, 6}};
    EXPECT_FALSE(back.FindPoppablePosition(*Board, Tessil::String("Food_A"), excepts));
    EXPECT_FALSE(back.FindPoppablePosition(*Board, Tessil::String(), excepts));
}

TEST_F(StickSkills, AnEmptyStickDrawsAtMostSixKeysAndMakesThePiecesAtTheStick) {
    Checker();
    // The level spawns D, which completes no run here: six draws, then a place beside nothing.
    Spawn({"Food_D"});
    auto skill = Make(AttackSkillTypes::StickFoodBack, 1, 1, 99);
    SkillLedger.Reset();
    const int32_t before = Board->Pieces().Count();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // The same draws by hand: six keys, then one shuffle of every food.
    Tessil::Helpers::SeededRandom direct(99);
    DrawLedger expected;
    expected.Attach(direct, "direct");
    for (int i = 0; i < 6; ++i) (void)Mode->Level->GetRandomPieceTypeId(SpawnLibraryType::Default, direct);
    std::vector<int> foods(64);
    Tessil::Helpers::RandomHelper::Shuffle(foods, direct);
    EXPECT_EQ(SkillLedger.Total(), expected.Total());
    EXPECT_EQ(Board->Pieces().Count(), before + 1);
    // Finds the newest piece by the board's piece count. The key check after it confirms the right
    // one was found, since Checker put down only B and C.
    TazenPiece* made = Board->Pieces().Find(Board->Pieces().Count());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeId().str(), "Food_D");
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(made->IsInBoard());
    expected.Detach(direct);
}

TEST_F(StickSkills, APieceLandingOnADishBecomesThatDish) {
    Put(0, 3, "Food_A");
    Put(1, 3, "Food_A");
    TazenPiece* dish = Put(2, 3, "Food_B");
    // The dish stands on the one cell that completes the run of (0, 3) and (1, 3), so the piece is
    // sure to land on it. The newcomer has to take over the vertical dish while the old piece is
    // popped.
    dish->MakeCompondDish(*Board, DishTypes::Vertical, false);
    Checker();
    auto sent = Load({"Food_A"});
    auto skill = Make(AttackSkillTypes::StickFoodBack, 1);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    RunUntilFinished();
    EXPECT_EQ(Main().GetPiece(2, 3), sent[0]);
    EXPECT_EQ(sent[0]->CompondDishType(), DishTypes::Vertical);
    EXPECT_TRUE(dish->Popped);
}

TEST_F(StickSkills, ThreePiecesBackFinishOnlyWhenTheThirdHasLanded) {
    Checker();
    Load({"Food_B", "Food_C", "Food_B"});
    auto skill = Make(AttackSkillTypes::StickFoodBack, 3);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    auto& back = As<ASkill_StickFoodBack>(skill);
    EXPECT_EQ(back.Count(), 3);
    const int frames = RunUntilFinished();
    EXPECT_EQ(back.Count(), 0);
    // 1.2 seconds are 72 frames, and the tolerance allows one frame on either side. A finish on an
    // earlier piece's landing would come out short.
    EXPECT_NEAR(frames / 60.0f, 1.2f, 1.01f / 60.0f);
    EXPECT_EQ(Finished, 1);
    // A value of 0 is answered here with PlaceNotFound, from the cast itself: with no piece to
    // send back, no place is found.
    EXPECT_EQ(Make(AttackSkillTypes::StickFoodBack, 0)->CastSkill(Board.get()), Code::PlaceNotFound);
}

// ---------------------------------------------------------------- energy and absorb

TEST_F(StickSkills, TheHalfAbsorbTakesARandomHalfOfThePlainFood) {
    LoadPets({});
    for (int32_t u = 0; u < 8; ++u) Put(u, 2, "Food_A");
    Put(0, 5, "Food_B");
    auto skill = Make(AttackSkillTypes::AbsorbAllFoodToEnergy, 6, 1, 5);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    int left = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) left += Main().GetPiece(u, v) ? 1 : 0;
    // Nine plain foods, eight A and one B, halve to four, rounding down, so five are left. They
    // are counted before the first frame, which shows that the food leaves the board in the cast
    // and not when its flight ends.
    EXPECT_EQ(left, 5);
    const int frames = RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 1.2f, 1.01f / 60.0f);
    // The smaller of the value and the four absorbed, one ball a flight.
    EXPECT_EQ(CountLines("AniFillEnergyBall("), 4);
    EXPECT_EQ(CountLines("ScaleInPop("), 4);
}

TEST_F(StickSkills, WithoutHalfEveryPlainFoodGoesInBoardOrder) {
    LoadPets({});
    std::vector<TazenPiece*> foods;
    for (Int2 c : std::vector<Int2>{{5, 1}, {0, 6}, {2, 2}, {2, 0}}) foods.push_back(Put(c.U, c.V, "Food_A"));
    TazenPiece* dish = Put(4, 4, "Food_B");
    dish->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    // Built directly because the factory's skill of this class halves the food. Passing false
    // turns the halving off. Side, value and power are set by hand, as Make does not run here.
    ASkill_AbsorbAllFoodToEnergy skill(false);
    skill.Side = PlayerSides::MySide;
    // A value of 2 with four plain foods on the board: all four still have to go, so the value
    // does not limit how much food is taken.
    skill.SkillValue = 2;
    skill.SkillPower = 1;
    Watch(skill);
    // The trace names each piece's view: learn the names, in the order the foods were made.
    auto object = [](const std::string& line) {
        // The view's name is the word after the f= field. The search starts at the f itself, finds
        // the space that ends the field and steps past it; the name then runs to the next space.
        // From a line containing " f=12 name call" it returns "name".
        const auto at = line.find(' ', line.find(" f=") + 1) + 1;
        return line.substr(at, line.find(' ', at) - at);
    };
    std::vector<std::string> names;
    for (TazenPiece* f : foods) {
        Lines.clear();
        // A harmless call that traces exactly one line, which pairs each piece with its name. The
        // assert below guards that pairing.
        f->PieceView()->HideFocus();
        ASSERT_EQ(Lines.size(), 1u);
        names.push_back(object(Lines[0]));
    }
    Lines.clear();
    ASSERT_EQ(skill.CastSkill(Board.get()), Code::Success);
    // Column by column: (0,6), (2,0), (2,2), (5,1); the dish is an energy piece and stays.
    std::vector<std::string> order;
    for (const auto& l : Lines)
        if (l.find("SetRenderOrderHighLight") != std::string::npos) order.push_back(object(l));
    // The indices follow creation: (5, 1) is 0, (0, 6) is 1, (2, 2) is 2 and (2, 0) is 3. Going
    // through the columns from the left, and down each from row 0, therefore gives 1, 3, 2, 0.
    EXPECT_EQ(order, (std::vector<std::string>{names[1], names[3], names[2], names[0]}));
    for (TazenPiece* f : foods) EXPECT_FALSE(f->IsInBoard());
    EXPECT_EQ(Main().GetPiece(4, 4), dish);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
}

TEST_F(StickSkills, OnePlainFoodHalvedAbsorbsNoneAndStillHoldsTheBoardForOnePointTwoSeconds) {
    LoadPets({});
    Put(3, 3, "Food_A");
    auto skill = Make(AttackSkillTypes::AbsorbAllFoodToEnergy, 3);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Half of one rounds down to zero, so the food stays and no ball flies, though the cast
    // succeeds.
    EXPECT_EQ(KeyAt(3, 3), "Food_A");
    int frames = 0;
    while (Finished == 0 && frames < 200) {
        Step();
        ++frames;
        // Frame 71 is 1.183 seconds, just short of the hold. Checking here rules out an early
        // finish that the tolerance below would accept.
        if (frames == 71) {
            EXPECT_EQ(Finished, 0);
        }
    }
    EXPECT_NEAR(frames / 60.0f, 1.2f, 1.01f / 60.0f);
    EXPECT_EQ(CountLines("AniFillEnergyBall("), 0);
    EXPECT_EQ(Make(AttackSkillTypes::AbsorbAllFoodToEnergy, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
    Main().DestroyPiece(3, 3);
    EXPECT_EQ(Make(AttackSkillTypes::AbsorbAllFoodToEnergy, 3)->CheckSkill(Board.get()), Code::NoFood);
}

class PickupForEnergy : public StickSkills {
protected:
    // My row: the caster (a meatball lover) and another meatball lover.
    TazenPetList& Pets(bool otherLikesMeatballs = true) {
        // The definitions are stored before the row is loaded from their keys. Both pets like the
        // food that Food_A counts as, unless the argument gives the second one another taste; then
        // the caster alone wants it, and its own pickup does not feed it.
        StorePets({{"Caster", PetDef(3, PetFoodType::MeetBall, AttackSkillTypes::PickupFoodForEnergy)},
                   {"Other", PetDef(3, otherLikesMeatballs ? PetFoodType::MeetBall : PetFoodType::Sushi)}});
        auto& row = LoadPets({"Caster", "Other"});
        caster = row.GetTazenPet(0);
        other = row.GetTazenPet(1);
        caster->Skill->SkillValue = 2;
        caster->Skill->UpdateSeed(31);
        Watch(*caster->Skill);
        return row;
    }
    std::shared_ptr<TazenPet> caster, other;
};

TEST_F(PickupForEnergy, PlainFoodIsTakenBeforeEnergyPiecesAndOnlyForOtherPets) {
    Pets();
    TazenPiece* plain = Put(1, 1, "Food_A");
    std::vector<TazenPiece*> dishes;
    for (Int2 c : std::vector<Int2>{{3, 3}, {4, 4}, {5, 5}, {6, 6}}) {
        dishes.push_back(Put(c.U, c.V, "Food_A"));
        dishes.back()->MakeCompondDish(*Board, DishTypes::Horizontal, false);
    }
    Put(2, 2, "Food_B");
    auto& skill = *caster->Skill;
    ASSERT_EQ(skill.CheckSkill(Board.get()), Code::Success);
    const Pass pass = AimAndCast(skill);
    EXPECT_EQ(pass.aimDraws, pass.castDraws);
    // The value is 2 and there is one plain A, so the plain one is sure to be aimed at and the
    // second place goes to one of the four dishes. B at (2, 2) is nobody's favourite and stays
    // out.
    ASSERT_EQ(pass.aimed.size(), 2u);
    EXPECT_TRUE(pass.aimed.count({1, 1}));
    EXPECT_FALSE(plain->IsInBoard());
    // What was aimed at is what went; the other apples stay.
    for (Int2 c : std::vector<Int2>{{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}})
        EXPECT_EQ(KeyAt(c.U, c.V) == "Food_A", pass.aimed.count({c.U, c.V}) == 0) << c.U << "," << c.V;
    int taken = 0;
    for (TazenPiece* d : dishes) {
        if (d->IsInBoard()) continue;
        ++taken;
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Finished, 1);
    // The picked-up dish leaves its dish to blast at its cell.
    int dishesLeft = 0;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v) dishesLeft += KeyAt(u, v) == "Dish_H" ? 1 : 0;
    EXPECT_EQ(dishesLeft, 1);
}

TEST_F(PickupForEnergy, NoEnergyComesFromThePetsOwnPickup) {
    Pets(false);
    Put(1, 1, "Food_A");
    auto& skill = *caster->Skill;
    EXPECT_EQ(skill.CheckSkill(Board.get()), Code::NoFood);
}

TEST_F(PickupForEnergy, AllPetsFullFinishAtOnce) {
    Pets();
    Put(1, 1, "Food_A");
    caster->EnergyRest = 0;
    other->EnergyRest = 0;
    auto& skill = *caster->Skill;
    EXPECT_EQ(skill.CheckSkill(Board.get()), Code::AllPetEnergyMax);
    EXPECT_EQ(skill.CastSkill(Board.get()), Code::AllPetEnergyMax);
    // The refusal starts and finishes the skill inside the cast, with no pump. The pump further
    // down checks that no second finish was left in the queue.
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1);
    EXPECT_EQ(KeyAt(1, 1), "Food_A");
    Device->Pump();
    EXPECT_EQ(Finished, 1);
}

TEST_F(StickSkills, AbsorbSameFoodNeedsAFoodAndAFreePlaceOnTheStick) {
    auto skill = Make(AttackSkillTypes::AbsorbSameFoodToStick, 1);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::AtLeastOneFoodOnStick);
    Load({"Food_A", "Food_B", "Food_C", "Food_D", "Food_B", "Food_C", "Food_D"});
    ASSERT_TRUE(Stick->IsFull());
    // A full stick gets the same code as an empty one, so the code alone does not tell a caller
    // which of the two conditions failed.
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::AtLeastOneFoodOnStick);
    EXPECT_EQ(skill->CastSkill(Board.get()), Code::AtLeastOneFoodOnStick);
    EXPECT_EQ(Stick->PieceCount(), 7);
}

TEST_F(StickSkills, AbsorbSameFoodKeepsTheStickAndPopsOnceAfterTheInsertAtPointEight) {
    std::vector<TazenPiece*> apples;
    for (Int2 c : std::vector<Int2>{{0, 0}, {3, 4}, {7, 7}}) apples.push_back(Put(c.U, c.V, "Food_A"));
    FillWith("Food_C");
    Load({"Food_A", "Food_A", "Food_B"});
    auto skill = Make(AttackSkillTypes::AbsorbSameFoodToStick, 1);
    // Aims without hiding or casting, unlike AimAndCast, because the test has to look at the stick
    // between the cast and the first frame.
    const Pass aim = [&] {
        Pass p;
        Lines.clear();
        SkillLedger.Reset();
        skill->ShowSkillAiming(Board.get());
        p.aimDraws = SkillLedger.Total();
        p.aimed = Aimed();
        return p;
    }();
    EXPECT_EQ(aim.aimed, (Cells{{0, 0}, {3, 4}, {7, 7}}));
    SkillLedger.Reset();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(SkillLedger.Total(), aim.aimDraws);
    // Not undone, and nothing pops when the cast starts.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Food_A", "Food_A", "Food_B"}));
    for (TazenPiece* a : apples) EXPECT_FALSE(Main().GetPiece(a->U(), a->V()) == a && a->IsInBoard());
    EXPECT_EQ(Host.Env.Count("sound Game_Pierce"), 1);
    int inserted = -1, frames = 0;
    while (Finished == 0 && frames < 200) {
        Step();
        ++frames;
        // Watches for the size to change, not to grow. If the insert and the pop fall in one
        // frame, the stick goes from three straight to one and a test for four pieces would miss
        // it.
        if (inserted < 0 && OnStick().size() != 3u) inserted = frames;
    }
    EXPECT_NEAR(inserted / 60.0f, 0.8f, 1.01f / 60.0f);
    // The finish comes 0.02 seconds after the insert, a little more than one frame at this rate,
    // so the two events are measured separately.
    EXPECT_NEAR(frames / 60.0f, 0.82f, 1.01f / 60.0f);
    // The new apple made a run of three with the two: one pop, the pear stays.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Food_B"}));
    for (TazenPiece* a : apples) EXPECT_TRUE(a->Popped);
}

// ---------------------------------------------------------------- buffs, weapon, heal, stick

TEST_F(StickSkills, TheBuffCheckPassesOnAFullRow) {
    Store({{"Buffy", {PetDef(1)}}});
    for (int i = 0; i < 20 && !BuffRows[0]->IsBuffFull(); ++i) BuffRows[0]->CreateShield(OriginPositionTypes::None, 1, false);
    // Whatever room the shields leave is filled with buffs that each have their own key. Both
    // loops stop after 20 tries, and the assert below makes sure the row really became full.
    for (int i = 0; i < 20 && !BuffRows[0]->IsBuffFull(); ++i) {
        auto pet = PetDef(1);
        pet->Upgrades->BuffDuration = 2;
        const std::string key = "Filler" + std::to_string(i);
        Store({{key.c_str(), {pet}}});
        BuffRows[0]->CreateBuff(Card(key), OriginPositionTypes::None);
    }
    ASSERT_TRUE(BuffRows[0]->IsBuffFull());
    auto skill = Make(AttackSkillTypes::CreateBuff, 1);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(Make(AttackSkillTypes::None, 1)->CheckSkill(Board.get()), Code::Success);
}

TEST_F(StickSkills, ASecondWeaponReplacesTheFirstAndTheSameOneRefillsItsHp) {
    auto stickW = std::make_shared<StickInfo>();
    stickW->StickLength = 5;
    auto stickV = std::make_shared<StickInfo>();
    stickV->StickLength = 6;
    auto weapon = [](const char* stick) {
        auto pet = PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::CreateWeapon);
        pet->Upgrades->BuffDuration = 5;
        pet->PetAsStick = Tessil::String(stick);
        return pet;
    };
    Store({{"WS", {stickW}}, {"VS", {stickV}}, {"W", {weapon("WS")}}, {"V", {weapon("VS")}}});
    auto cast = [&](const char* key) {
        // Built from the side and card, so the skill brings the pet's own definition with its
        // stick and duration. Make takes only a type and would have neither.
        auto skill = SkillManager::CreateSkill(PlayerSides::MySide, Card(key));
        EXPECT_NE(skill, nullptr);
        if (!skill) return skill;
        Watch(*skill);
        Skills.push_back(skill);
        Host.Env.Calls.clear();
        EXPECT_EQ(skill->CastSkill(Board.get()), Code::Success);
        RunUntilFinished();
        return skill;
    };
    cast("W");
    ASSERT_EQ(BuffRows[0]->BuffCount(), 1);
    auto first = BuffRows[0]->GetBuffAt(0);
    EXPECT_EQ(first->PetKey().str(), "W");
    EXPECT_EQ(Stick->StickInfo, stickW);
    EXPECT_EQ(Finished, 1);
    // Lowered from 5 so that the refill can be seen. Casting the same weapon again has to keep
    // this very buff object and bring it back to the 5 of its BuffDuration.
    first->Hp = 2;
    cast("W");
    ASSERT_EQ(BuffRows[0]->BuffCount(), 1);
    EXPECT_EQ(BuffRows[0]->GetBuffAt(0), first);
    EXPECT_EQ(first->Hp, 5);
    cast("V");
    // The count stays at one with a different key, so the second weapon took the first one's place
    // and did not join it. The stick's definition has to change along with the buff.
    ASSERT_EQ(BuffRows[0]->BuffCount(), 1);
    EXPECT_EQ(BuffRows[0]->GetBuffAt(0)->PetKey().str(), "V");
    EXPECT_EQ(Stick->StickInfo, stickV);
    EXPECT_EQ(Finished, 3);

    // A pet without a stick definition is refused at the cast and ends at the next drain.
    Store({{"Plain", {PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::CreateWeapon)}}});
    auto plain = SkillManager::CreateSkill(PlayerSides::MySide, Card("Plain"));
    ASSERT_NE(plain, nullptr);
    Watch(*plain);
    // The refusal is returned at once, but the finished event is only queued, so the count reaches
    // four after the pump and not before.
    EXPECT_EQ(plain->CastSkill(Board.get()), Code::ValueNotValid);
    Device->Pump();
    EXPECT_EQ(Finished, 4);
}

TEST_F(StickSkills, TheStickSetUpCallbackRecomputesFinishesThenRefreshes) {
    auto stickW = std::make_shared<StickInfo>();
    stickW->StickLength = 5;
    auto pet = PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::CreateWeapon);
    pet->PetAsStick = Tessil::String("WS");
    Store({{"WS", {stickW}}, {"W", {pet}}});
    auto skill = SkillManager::CreateSkill(PlayerSides::MySide, Card("W"));
    ASSERT_NE(skill, nullptr);
    std::vector<std::string> order;
    // Takes the place of the fixture's sink, so Lines receives nothing in this test. The refreshes
    // and the finish go into one list, where their order can be compared.
    Trace.SetSink([&](const std::string& l) {
        if (l.find("UpdateStepShieldText(") != std::string::npos) order.emplace_back("refresh");
    });
    skill->SkillFinished.Add([&] { order.emplace_back("finished"); });
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Refreshes traced during the cast are dropped, so those in the list come from the frames that
    // follow.
    order.clear();
    for (int i = 0; i < 120 && skill->IsSkillCasting(); ++i) Step();
    // The display is refreshed once more after the finish, for the new stick.
    const auto finished = std::find(order.begin(), order.end(), "finished");
    ASSERT_NE(finished, order.end());
    EXPECT_NE(std::find(finished, order.end(), "refresh"), order.end());
    EXPECT_EQ(Stick->StickInfo, stickW);
}

TEST_F(StickSkills, ClearStickPreviewsAndClearsTheBottomPiecesAndFinishesAtHalfASecond) {
    auto skill = Make(AttackSkillTypes::ClearStick, 2);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::StickIsEmpty);
    EXPECT_EQ(Make(AttackSkillTypes::ClearStick, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
    auto pieces = Load({"Food_A", "Food_B", "Food_C", "Food_D"});
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    Lines.clear();
    skill->ShowSkillAiming(Board.get());
    // Only the two pieces that the value covers are highlighted, while hiding runs over all four
    // on the stick. Hiding therefore does not depend on which pieces were shown.
    EXPECT_EQ(CountLines("ShowFocus("), 2);
    skill->HideSkillAiming(Board.get());
    EXPECT_EQ(CountLines("HideFocus("), 4);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // Load lists the top first, so what remains is the top pair, and C and D at the bottom are the
    // ones cleared.
    EXPECT_EQ(OnStick(), (std::vector<std::string>{"Food_A", "Food_B"}));
    EXPECT_EQ(Host.Env.Count("sound Sound_Seedling"), 1);
    const int frames = RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 0.5f, 1.01f / 60.0f);
}

TEST_F(StickSkills, AddHpHealsMyBuffsAndHoldsTheBoardForPointSeven) {
    auto pet = PetDef(1);
    pet->Upgrades->BuffDuration = 6;
    Store({{"B", {pet}}});
    auto buff = BuffRows[0]->CreateBuff(Card("B"), OriginPositionTypes::None);
    ASSERT_TRUE(buff);
    // The heal adds its power of 3, giving 5. That stays below the duration of 6, so the sum shows
    // up unchanged.
    buff->Hp = 2;
    EXPECT_EQ(Make(AttackSkillTypes::Heal, 1, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
    auto skill = Make(AttackSkillTypes::Heal, 1, 3);
    ASSERT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    const int frames = RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 0.7f, 1.01f / 60.0f);
    EXPECT_EQ(buff->Hp, 5);
}

// ---------------------------------------------------------------- floating and filling

TEST_F(StickSkills, SameFoodFloatsTheAttackAreaFirst) {
    for (int32_t u = 0; u < 8; ++u) Put(u, 6, "Area_Attack", LayerId::Area);
    Put(2, 6, "Food_A");
    Put(5, 1, "Food_A");
    Put(6, 2, "Food_A");
    FillWith("Food_C");
    Load({"Food_A"});
    auto skill = Make(AttackSkillTypes::SameFoodFloating, 2);
    auto& floating = As<ASkill_FoodFloating>(skill);
    // The area covers row 6, so of the three A only the one at (2, 6) lies in it. It has to come
    // first for each seed, while the second place may go to either of the others.
    for (int seed = 1; seed < 6; ++seed) {
        skill->Random.Seed(seed);
        const auto pieces = floating.GetPieces(*Board);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[0]->U(), 2);
        EXPECT_EQ(pieces[0]->V(), 6);
        EXPECT_EQ(pieces[1]->TypeId().str(), "Food_A");
    }
    // With an empty stick the check draws a type before its own search; the aiming and cast do not.
    Stick->ResetClear();
    // With the stick empty the type is drawn from the level. A is the only spawn key, so the draw
    // cannot name a food that is missing from the board.
    Spawn({"Food_A"});
    SkillLedger.Reset();
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    const int64_t checkDraws = SkillLedger.Total();
    const Pass pass = AimAndCast(*skill);
    EXPECT_EQ(pass.aimDraws, pass.castDraws);
    EXPECT_EQ(pass.aimed.size(), 2u);
    EXPECT_GT(checkDraws, pass.aimDraws);
}

TEST_F(StickSkills, UpperFloatingTakesTheUpperRowsAndNeverFoodThatFloats) {
    FillWith("Food_B");
    Main().GetPiece(1, 1)->StartFloating();
    auto skill = Make(AttackSkillTypes::FoodFloatingUpper, 64);
    const auto pieces = As<ASkill_FoodFloating>(skill).GetPieces(*Board);
    // A value of 64 asks for more than there is. Rows 0 to 3 hold 32 foods, and one of them at (1,
    // 1) already floats, which leaves 31. The search without the row limit gives 63 for the same
    // reason.
    EXPECT_EQ(pieces.size(), 31u);
    for (TazenPiece* p : pieces) {
        EXPECT_LE(p->V(), 3);
        EXPECT_FALSE(p->IsFloating());
    }
    auto any = Make(AttackSkillTypes::FoodFloating, 64);
    EXPECT_EQ(As<ASkill_FoodFloating>(any).GetPieces(*Board).size(), 63u);
    EXPECT_EQ(Make(AttackSkillTypes::FoodFloating, 0)->CheckSkill(Board.get()), Code::ValueNotValid);
}

TEST_F(StickSkills, FloatingSwitchesTheLogicOfTheAimedFoodAndTellsTheScripts) {
    TazenPiece* a = Put(2, 2, "Food_A");
    TazenPiece* b = Put(5, 5, "Food_B");
    Put(6, 6, "Food_B");
    auto skill = Make(AttackSkillTypes::FoodFloating, 2);
    const Pass pass = AimAndCast(*skill);
    EXPECT_EQ(pass.aimDraws, pass.castDraws);
    EXPECT_EQ(pass.aimed.size(), 2u);
    EXPECT_EQ(Finished, 1);
    Cells floated;
    // Three foods for a value of 2, so one has to be left out. Comparing the floating cells with
    // the aimed ones shows that the cast picked the same two as the aim.
    for (TazenPiece* p : {a, b, Main().GetPiece(6, 6)})
        if (p->GetLogic<PieceLogic::PieceLogic_SelfFloating>()->IsSelfFloating()) floated.emplace(p->U(), p->V());
    EXPECT_EQ(floated, pass.aimed);
    EXPECT_EQ(Host.Env.Count("sound Game_PieceReplace"), 2);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|FloatingPlaced"), 2);
}

TEST_F(StickSkills, APieceWithoutTheFloatingLogicIsLeftAloneYetItsFlightLands) {
    TazenPiece* stone = Put(3, 3, "Stone");
    ASSERT_EQ(stone->GetLogic<PieceLogic::PieceLogic_SelfFloating>(), nullptr);
    Put(1, 1, "Food_A");
    auto skill = Make(AttackSkillTypes::FoodFloating, 2);
    auto& floating = As<ASkill_FoodFloating>(skill);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    EXPECT_EQ(floating.Count(), 1);
    // Called directly because the skill's own search does not choose the stone: the cast launched
    // one flight, for the A. Both flights land and make their sound, but only the A switches its
    // logic and is announced to the scripts.
    floating.DoFloat(*Board, stone);
    for (int i = 0; i < 60; ++i) Step();
    Device->Pump();
    EXPECT_EQ(Host.Env.Count("sound Game_PieceReplace"), 2);
    EXPECT_FALSE(stone->IsFloating());
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|FloatingPlaced"), 1);
    EXPECT_EQ(Finished, 1);
}

TEST_F(StickSkills, TheFloatedNoticeWaitsForTheMainThreadQueue) {
    TazenPiece* floater = Put(2, 2, "Food_A");
    auto skill = Make(AttackSkillTypes::FoodFloating, 1);
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    RunUntilFinished();
    EXPECT_EQ(Finished, 1);
    // The skill has finished, yet the board has not recorded the placed piece. Code that reacts to
    // the finish cannot count on that record before the queue has been drained.
    EXPECT_EQ(Board->LastPlacedPiece(), nullptr);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|FloatingPlaced"), 0);
    Device->Pump();
    EXPECT_EQ(Board->LastPlacedPiece(), floater);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|FloatingPlaced"), 1);
}

TEST_F(StickSkills, FillingFillsEveryEmptyCellFromTheBoardsGeneratorButNotOverABlock) {
    FillWith("Food_B");
    // Six cells are emptied and one of them, (4, 4), gets a blocking floor, so five are to be
    // filled. The board holds B and the level spawns C, which tells new pieces from old.
    for (Int2 c : std::vector<Int2>{{0, 0}, {3, 1}, {3, 2}, {6, 5}, {7, 7}, {4, 4}}) Main().DestroyPiece(c.U, c.V);
    Put(4, 4, "Block", LayerId::Down);
    auto skill = Make(AttackSkillTypes::FillEmptyPlace, 1);
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    BoardLedger.Reset();
    SkillLedger.Reset();
    ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
    // All the draws come from the board's generator and none from the skill's, so the skill's seed
    // has no say in what the new food is.
    EXPECT_GT(BoardLedger.Total(), 0);
    EXPECT_EQ(SkillLedger.Total(), 0);
    EXPECT_EQ(As<ASkill_FillEmptyPlace>(skill).Count(), 5);
    const int frames = RunUntilFinished();
    EXPECT_NEAR(frames / 60.0f, 0.75f, 1.01f / 60.0f);
    for (Int2 c : std::vector<Int2>{{0, 0}, {3, 1}, {3, 2}, {6, 5}, {7, 7}}) EXPECT_EQ(KeyAt(c.U, c.V), "Food_C");
    EXPECT_EQ(Main().GetPiece(4, 4), nullptr);
    EXPECT_EQ(Host.Env.Count("sound Game_PieceReplace"), 5);
    // Full but for the blocked cell: the check passes, the cast finds no place.
    EXPECT_EQ(skill->CheckSkill(Board.get()), Code::Success);
    EXPECT_EQ(skill->CastSkill(Board.get()), Code::NoEmptyPlace);
}

// ---------------------------------------------------------------- a level with three pets

class ThreePets : public StickSkills {
protected:
    // Pierces three foods, then casts each pet; what the board shows after each cast.
    std::vector<std::string> Play() {
        auto stick = std::make_shared<StickInfo>();
        stick->StickLength = 5;
        auto attack = PetDef(1, PetFoodType::MeetBall, AttackSkillTypes::StickFoodAttack);
        auto weapon = PetDef(1, PetFoodType::Sushi, AttackSkillTypes::CreateWeapon);
        weapon->PetAsStick = Tessil::String("WS");
        weapon->Upgrades->BuffDuration = 4;
        auto absorb = PetDef(1, PetFoodType::Sushi, AttackSkillTypes::AbsorbAllFoodToEnergy);
        Store({{"WS", {stick}}, {"Thrower", {attack}}, {"Smith", {weapon}}, {"Sponge", {absorb}}});
        Spawn({"Food_A", "Food_B", "Food_C", "Food_D"});
        Board->FillFoods();
        auto& row = LoadPets({"Thrower", "Smith", "Sponge"});
        std::vector<std::string> shots;
        for (int32_t u : {1, 4, 6}) Stick->DoStickPierceAction(u, 7, true, false);
        shots.push_back(Snapshot(row));
        for (int32_t i = 0; i < 3; ++i) {
            auto pet = row.GetTazenPet(i);
            EXPECT_TRUE(pet && pet->Skill);
            if (!pet || !pet->Skill) continue;
            // A fixed seed for each pet, so that a second run makes the same choices as the first.
            pet->Skill->UpdateSeed(100 + i);
            // Read before the cast, so a finish inside the cast would count too and the loop below
            // would run no frames. RunUntilFinished reads the count later and would miss it.
            const int before = Finished;
            Watch(*pet->Skill);
            EXPECT_EQ(pet->Skill->CastSkill(Board.get()), Code::Success) << i;
            for (int f = 0; f < 600 && Finished == before; ++f) Step();
            Device->Pump();
            EXPECT_EQ(Finished, before + 1) << i;
            shots.push_back(Snapshot(row));
        }
        return shots;
    }
    std::string Snapshot(TazenPetList& row) {
        std::string s = "stick:";
        for (const auto& k : OnStick()) s += k + ",";
        s += " board:";
        for (int32_t v = 0; v < 8; ++v)
            for (int32_t u = 0; u < 8; ++u) {
                TazenPiece* p = Main().GetPiece(u, v);
                // One letter a cell, the last of its key, with a dot for an empty one: Food_A
                // becomes A. The rows are written from v = 0 down.
                s += p ? p->TypeId().str().substr(p->TypeId().str().size() - 1) : std::string(".");
            }
        s += " balls:" + std::to_string(row.EnergyBall) + " buffs:";
        for (const auto& b : BuffRows[0]->Buffs()) s += b->PetKey().str() + "/" + std::to_string(b->Hp) + ",";
        return s;
    }
};

TEST_F(ThreePets, TwoRunsAtOneSeedShowTheSameAfterEachCast) {
    const auto first = Play();
    // gtest calls SetUp before the body and TearDown after it, so this pair in the middle keeps
    // the calls balanced and gives the second run a fresh board. The counters are not reset, which
    // is harmless because Play compares Finished with its value before each cast.
    TearDown();
    SetUp();
    const auto second = Play();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, second);
    // Three foods pierced; the thrower (value 3) throws them all; the smith's
    // buff comes; the sponge turns half the plain food into stored balls.
    EXPECT_NE(first[0].find("stick:Food_B,Food_C,Food_A, "), std::string::npos) << first[0];
    // Nothing stands between the two labels, so the stick is empty: the throw took all three
    // pieces.
    EXPECT_NE(first[1].find("stick: board:"), std::string::npos) << first[1];
    EXPECT_NE(first[2].find("buffs:Smith/4,"), std::string::npos) << first[2];
    // Passes for a count of stored balls that does not begin with 0. The exact number is left to
    // the comparison of the two runs.
    EXPECT_EQ(first[3].find("balls:0"), std::string::npos) << first[3];
}

}  // namespace
}  // namespace VarnikSkillTest
