/*
 * Puts a skill on a real board without graphics and lets a test drive it frame by frame. SetUp
 * fills the global piece and rule tables first, then sets up the board, and last hangs the stick
 * and buff rows on the headless view; TearDown undoes this before the base class destroys board
 * and view. A test places pieces, gets a skill from Make, casts it, and steps frames until the
 * shared Finished counter moves. What happened is then read from the board, the counters or the
 * trace lines collected in Lines.
 */
#pragma once
// Shared by the defence skill and skill contract tests: a set-up board with
// the piece kinds both sides' skills act on, a main stick, both buff rows,
// defender pet rows on demand, and frame stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/pieces/TazenStick.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/registry/Cards.h"

namespace VarnikSkillTest {

// An empty set-up board with foods A to D (A is the meatball pets'
// favourite), a stone, an obstacle that is a bomb, a garbage bomb, a plain
// bomb, garbage, a boss, a lock, a blocking floor, the dish pieces, an
// attack area and the pieces the attacker's placers make; a main stick of seven places and both buff rows. The level
// spawns C.
class SkillBoardTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        // The config names its level-up table by key, so this "N" must match the key the table is
        // stored under below.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        VarnikModelTest::Store({{"Game", {config}}, {"N", {table}}});
        TazenGameConfig::Default(config);

        std::string xml;
        // The four foods differ in nothing but their key, so a test can swap one for another
        // without changing how the piece behaves.
        for (const char* f : {"Food_A", "Food_B", "Food_C", "Food_D"})
            xml += std::string("<P><Key>") + f +
                   "</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch>"
                   "<CanPutInStick>true</CanPutInStick><CanPop>true</CanPop></P>";
        // Flags left out matter as much as those given: the boss, the rainbow, the donut and the
        // marker have no CanPop, and the donut is a food without CanMatch or CanPutInStick.
        xml +=
            "<P><Key>Stone</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>StoneBomb</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><BombType>Bomb</BombType>"
            "<CanPop>true</CanPop></P>"
            "<P><Key>GarbageBomb</Key><Layer>Main</Layer><BombType>GarbageBomb</BombType><CanPop>true</CanPop></P>"
            "<P><Key>ObstacleGarbageBomb</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle>"
            "<BombType>GarbageBomb</BombType><CanPop>true</CanPop></P>"
            "<P><Key>Bomb</Key><Layer>Main</Layer><BombType>Bomb</BombType><CanPop>true</CanPop></P>"
            "<P><Key>Garbage</Key><Layer>Main</Layer><SpecialType>Garbage</SpecialType><CanPop>true</CanPop></P>"
            "<P><Key>BossA</Key><Layer>Main</Layer><IsBoss>true</IsBoss></P>"
            "<P><Key>Lock1</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "<P><Key>Block</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Dish_H</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Area_Attack</Key><Layer>Area</Layer></P>"
            "<P><Key>Rainbow</Key><Layer>Main</Layer><SpecialType>RainBow</SpecialType></P>"
            "<P><Key>Donut</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>RobotBlue</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>RobotRed</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Marker</Key><Layer>Main</Layer></P>";
        // The definitions must be read before the next statement, which looks Food_A up and
        // changes its entry in place.
        auto doc = Varnik::Infos::Testing::Parse("<s>" + xml + "</s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), true);
        Varnik::Infos::PieceInfoManager::Global().GetInfo(Tessil::String("Food_A"), true)->FavorateFoodIndex =
            static_cast<int32_t>(PetFoodType::MeetBall);
        // Every key named here is defined in the XML above. The four dish rules share Dish_H, so a
        // test tells dishes apart by their DishTypes value and not by their key.
        SetRules("<AttackAreaPiece>Area_Attack</AttackAreaPiece><DishHori>Dish_H</DishHori><DishVert>Dish_H</DishVert>"
                 "<DishAround>Dish_H</DishAround><DishAutoLine>Dish_H</DishAutoLine><RainbowPiece>Rainbow</RainbowPiece>"
                 "<BombPiece>Bomb</BombPiece><DonutPiece>Donut</DonutPiece><RobotPieceBlue>RobotBlue</RobotPieceBlue>"
                 "<RobotPieceRed>RobotRed</RobotPieceRed><PowerPieceDummy>Marker</PowerPieceDummy>");
        // The number becomes the mode's seed before the board is initialized, so runs repeat. The
        // tables have to be complete by now.
        SetUpBoard(777);
        Spawn({"Food_C"});
        Trace.SetKinds(TraceAll);
        // The sink writes into a member through this, which is why TearDown takes it away first.
        Trace.SetSink([this](const std::string& l) { Lines.push_back(l); });

        Stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        View->HeadlessStick().SetStickMain(Stick);
        // The length stands both in the StickInfo and in StickSize; a test that wants another
        // length has to change the two together.
        auto info = std::make_shared<StickInfo>();
        info->StickLength = 7;
        Stick->StickInfo = info;
        Stick->StickSize = 7;
        Stick->StickEnabled = true;

        BuffHost.View = View.get();
        // The casts rely on the two PlayerSides values being 0 and 1, which also index BuffRows
        // and Host.Buffs. BuffRows owns the rows, while Host.Buffs holds plain pointers to them.
        for (int s = 0; s < 2; ++s) {
            const auto side = static_cast<PlayerSides>(s);
            auto& view = View->HeadlessBuffs(side);
            BuffRows[s] = std::make_shared<TazenBuffList>(&view, &BuffHost);
            BuffRows[s]->Side = side;
            view.SetRow(BuffRows[s]);
            Host.Buffs[s] = BuffRows[s].get();
        }
        // Drops what the set-up itself traced, so CountLines starts from zero in the test body.
        Lines.clear();
    }
    // Rows and stick are taken off the view while it still exists. The skills are released before
    // the base TearDown, because that one expects no effect object to be alive, and a skill kept
    // here could still hold one.
    void TearDown() override {
        Trace.SetSink({});
        for (int s = 0; s < 2; ++s) View->HeadlessBuffs(static_cast<PlayerSides>(s)).SetRow(nullptr);
        for (int s = 0; s < 2; ++s) View->HeadlessPets(static_cast<PlayerSides>(s)).SetRow(nullptr);
        View->HeadlessStick().SetStickMain(nullptr);
        Skills.clear();
        Stick.reset();
        for (auto& r : BuffRows) r.reset();
        TazenGameConfig::Default(nullptr);
        SkillTest::TearDown();
    }

    // Replaces the level's list rather than adding to it. A key given twice makes two entries.
    void Spawn(std::vector<std::string> keys) {
        Mode->Level->Pieces.clear();
        for (const auto& k : keys) {
            auto setup = std::make_shared<Varnik::Infos::PieceSetup>();
            setup->Piece = Tessil::String(k);
            Mode->Level->Pieces.push_back(setup);
        }
    }
    BoardLayer& Main() { return Board->LayerMain(); }
    // The layer comes from the argument and not from the piece's definition, so a piece such as
    // Lock1 needs its layer passed.
    TazenPiece* Put(int32_t u, int32_t v, const std::string& key, LayerId layer = LayerId::Main) {
        TazenPiece* p = Board->CreatePiece(Tessil::String(key));
        EXPECT_NE(p, nullptr) << key;
        Board->GetLayer(layer)->SetPiece(u, v, p);
        return p;
    }
    // The food is placed first and then turned into a dish where it lies, so the returned pointer
    // is the piece on the board.
    TazenPiece* Dish(int32_t u, int32_t v, DishTypes type, const std::string& food = "Food_B") {
        TazenPiece* p = Put(u, v, food);
        p->MakeCompondDish(*Board, type, false);
        return p;
    }
    // Occupied places are kept, so call this after placing the special pieces: with three of them
    // on the 8 by 8 main layer, it adds 61.
    void FillWith(const std::string& key) {
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Main().GetPiece(u, v)) Put(u, v, key);
    }
    std::string KeyAt(int32_t u, int32_t v) { return Main().GetPieceTypeId(u, v).str(); }
    // An empty place and a piece that is no dish both answer None.
    DishTypes DishAt(int32_t u, int32_t v) {
        TazenPiece* p = Main().GetPiece(u, v);
        return p ? p->CompondDishType() : DishTypes::None;
    }
    // Empty places are skipped before pred is called, which is why pred can take a reference.
    int CountMain(const std::function<bool(TazenPiece&)>& pred) {
        int n = 0;
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (TazenPiece* p = Main().GetPiece(u, v); p && pred(*p)) ++n;
        return n;
    }

    TazenPetList& LoadDefenderPets(std::vector<std::string> keys) { return LoadPets(PlayerSides::DefenderSide, std::move(keys)); }
    // Makes the skill straight from its type, without a pet, so side, value, power and seed are
    // set by hand. The skill is watched from the start and kept in Skills until TearDown, even if
    // the test drops its pointer.
    std::shared_ptr<TazenSkill> Make(DefendSkillTypes type, int32_t value, int32_t power = 1, int32_t seed = 4711) {
        auto skill = SkillManager::CreateSkill(type);
        EXPECT_NE(skill, nullptr) << static_cast<int>(type);
        if (!skill) return nullptr;
        skill->Side = PlayerSides::DefenderSide;
        skill->SkillValue = value;
        skill->SkillPower = power;
        skill->UpdateSeed(seed);
        Watch(*skill);
        Skills.push_back(skill);
        return skill;
    }
    // The counters are shared by all watched skills, and watching one skill twice counts its
    // events twice.
    void Watch(TazenSkill& skill) {
        skill.SkillStarted.Add([this] { ++Started; });
        skill.SkillFinished.Add([this] { ++Finished; });
    }
    template <class T>
    static T& As(const std::shared_ptr<TazenSkill>& skill) {
        auto* t = dynamic_cast<T*>(skill.get());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int CountLines(const std::string& text) const {
        return static_cast<int>(std::count_if(Lines.begin(), Lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // One frame of the board at 60 frames a second: its actions, then the scheduler.
    void Step(float dt = 1.0f / 60.0f) {
        // The clock moves first, so that the board's actions and the scheduled work of this frame
        // both read the new time.
        Time.Advance(dt);
        if (!Board->PiecePoppers().empty()) Board->Update();
        Scheduler.RunFrame(dt);
    }
    // Frames until the skill has finished (at most `limit`); the count of frames run.
    int RunUntilFinished(int limit = 600) {
        int frames = 0;
        // Waits for a change from the count at entry. A skill that finished inside its own cast,
        // before this call, is not seen, and the loop runs to the limit. A return value equal to
        // limit can also mean a finish on the last frame, so check Finished as well.
        const int before = Finished;
        while (Finished == before && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Replaces the side's cards and binds a new row to the view at each call; earlier rows stay in
    // Rows until TearDown. Shuffle is turned off before the reload so that the cards keep the
    // order given.
    TazenPetList& LoadPets(PlayerSides side, std::vector<std::string> keys) {
        auto& cards = side == PlayerSides::MySide ? Mode->MyCards : Mode->DefenderCards;
        cards.clear();
        for (const auto& k : keys) cards.push_back(Card(k));
        Mode->Shuffle = false;
        auto& row = Row(side);
        row.SetSeed(5);
        row.ReloadAllPets(0);
        return row;
    }

    std::shared_ptr<TazenStick> Stick;
    QuietBuffHost BuffHost;
    std::shared_ptr<TazenBuffList> BuffRows[2];
    std::vector<std::string> Lines;
    std::vector<std::shared_ptr<TazenSkill>> Skills;
    int Started = 0, Finished = 0;
};

}  // namespace VarnikSkillTest
