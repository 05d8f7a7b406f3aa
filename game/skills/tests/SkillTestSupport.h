#pragma once
// Shared by the skill and pet tests: a headless board view over a manual
// clock and a frame scheduler, a board, a device that holds queued actions
// until the test drains them, pet definitions stored in code, a mode that
// deals chosen cards, and a pet-row host that records what the rows ask.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/InfoManagers.h"
#include "config/LevelWinCondition.h"
#include "config/ResourceLoader.h"
#include "config/tests/ConfigTestSupport.h"
#include "config/tests/FakeResourceLoader.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/Environment.h"
#include "game/board/tests/QuietEnvironment.h"
#include "game/board/DrawLedger.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/headless/HeadlessEffects.h"
#include "game/headless/HeadlessViews.h"
#include "game/board/TazenBoard.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikSkillTest {

using namespace Varnik::Game;
using namespace Varnik::Model;

// Queued main-thread actions wait for the test's Pump, as on the game's
// main loop; log entries are kept for the test to read.
class QueueDevice final : public Tessil::Testing::CollectingDevice {
public:
    QueueDevice() : CollectingDevice(Queueing::WhenPumped, "skills") {}
};

// The test mode as the skills' tests play it: both sides' cards, shown
// even for the defender, and a level the board's set-up fills in.
inline std::shared_ptr<VarnikGameTest::TestGameMode> MakeCardMode() {
    auto mode = std::make_shared<VarnikGameTest::TestGameMode>(std::make_shared<Varnik::Infos::LevelInfo>());
    mode->SeedValue = 12345;
    mode->ShowDefender = true;
    mode->Abilities.emplace();
    return mode;
}

class RecordingEnvironment final : public VarnikBoardTest::QuietEnvironment {
public:
    std::vector<std::string> Calls;
    void DoControllerEvent(const Tessil::String& key) override { Calls.push_back("event " + key.str()); }
    void DoControllerAction(const Tessil::String& key, const Tessil::String& argument) override {
        Calls.push_back("action " + key.str() + " " + argument.str());
    }
    void PlaySound(const Tessil::String& name) override { Calls.push_back("sound " + name.str()); }

    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : Calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// A goal that counts nothing: enough for a board to set up a pop-piece level.
class NoGoal final : public ILevelGoal {
public:
    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<Varnik::Infos::LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece*) override { return false; }
    bool IsTargetPieceType(const Tessil::String&, bool) override { return false; }
    int32_t RestTargetCount() const override { return 0; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

// A buff row's host that shows nothing and keeps no stick: the rows' own
// state is what the tests check.
class QuietBuffHost final : public IBuffRowHost {
public:
    IBoardView* View = nullptr;
    void CalculateAbility() override {}
    void DoControllerAction(const Tessil::String&, TazenBuff*) override {}
    void ShowBigNotifyText(const Tessil::String&, bool) override {}
    void PlaySound(const Tessil::String&) override {}
    IBoardView* BoardView() override { return View; }
    std::shared_ptr<StickInfo> MainStickInfo() const override { return nullptr; }
    void ResetMainStick() override {}
    DefenderStick* StickDefend() override { return nullptr; }
    Tessil::String TextCreateMultipleBuff() const override { return Tessil::String("multiple"); }
    Tessil::String TextNotEnoughSpaceForMultiple() const override { return Tessil::String("no space"); }
};

class RecordingHost final : public IPetRowHost {
public:
    RecordingEnvironment Env;
    LevelStats Level, Round;
    std::vector<std::string> Notices;
    IBoardEnvironment& Environment() override { return Env; }
    LevelStats& StatsLevel() override { return Level; }
    LevelStats& StatsRound() override { return Round; }
    // The buff rows of both sides, none unless a test gives them.
    TazenBuffList* Buffs[2] = {nullptr, nullptr};
    bool Damagable[2] = {false, false};
    // The calls below go to the environment's log too, so a test sees them in order.
    void CalculateAbility() override { Env.Calls.emplace_back("CalculateAbility"); }
    bool ContainsDamagableBuff(PlayerSides side) override { return Damagable[static_cast<int>(side)]; }
    TazenBuffList* GetBuffList(PlayerSides side) override { return Buffs[static_cast<int>(side)]; }
    void ShowMyPetSkillPanel(int32_t i) override { Env.Calls.push_back("panel mine " + std::to_string(i)); }
    void ShowDefenderSkillPanel(int32_t i) override { Env.Calls.push_back("panel defender " + std::to_string(i)); }
    void ResetMyStickAttackTwiceFlag() override { Env.Calls.emplace_back("ResetMyStickAttackTwiceFlag"); }
    void ShowBigNotice(std::string_view key) override {
        Notices.emplace_back(key);
        Env.Calls.push_back("notice " + std::string(key));
    }
};

// The fixture's effect actors as the board sees them: each object made is
// remembered weakly, so that a test can tell whether one outlives its match.
class KeptEffects final : public IEffectActors {
public:
    explicit KeptEffects(IEffectActors& inner) : _inner(inner) {}

    EffectHandle CreateProjectile(const Tessil::String& actorKey, bool soundEnabled) override {
        return Keep(_inner.CreateProjectile(actorKey, soundEnabled));
    }
    EffectHandle CreateImageEffect(const Tessil::String& effectType, int32_t sortingOrder,
                                   int32_t spriteIndex) override {
        return Keep(_inner.CreateImageEffect(effectType, sortingOrder, spriteIndex));
    }
    EffectHandle CreatePieceShape(const Tessil::String& pieceKey, int32_t sortingOrder) override {
        return Keep(_inner.CreatePieceShape(pieceKey, sortingOrder));
    }
    EffectHandle CreateProjectileAtOriginPosition(const Tessil::String& actorKey, OriginPositionTypes origin,
                                                  PlayerSides side, bool soundEnabled) override {
        return Keep(_inner.CreateProjectileAtOriginPosition(actorKey, origin, side, soundEnabled));
    }
    EffectHandle CreateImageEffectAtOriginPosition(const Tessil::String& effectType, OriginPositionTypes origin,
                                                   PlayerSides side, int32_t sortingOrder) override {
        return Keep(_inner.CreateImageEffectAtOriginPosition(effectType, origin, side, sortingOrder));
    }
    EffectHandle CreateProjectileAtLocalPosition(const Tessil::String& actorKey, Vector3 position,
                                                 bool soundEnabled) override {
        return Keep(_inner.CreateProjectileAtLocalPosition(actorKey, position, soundEnabled));
    }
    EffectHandle CreateImageEffectAtLocalPosition(const Tessil::String& effectType, Vector3 position,
                                                  int32_t sortingOrder) override {
        return Keep(_inner.CreateImageEffectAtLocalPosition(effectType, position, sortingOrder));
    }
    void CurveMoveToUV(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration, float curvePower,
                       Callback callback) override {
        _inner.CurveMoveToUV(obj, u, v, goalScale, duration, curvePower, std::move(callback));
    }
    void CurveMoveToUVMid(IEffectObject& obj, int32_t u, int32_t v, float goalScale, float duration,
                          float curvePower, Callback callback) override {
        _inner.CurveMoveToUVMid(obj, u, v, goalScale, duration, curvePower, std::move(callback));
    }
    void CurveMoveToOriginPosition(IEffectObject& obj, OriginPositionTypes position, PlayerSides side,
                                   float goalScale, float duration, float curvePower, Callback callback) override {
        _inner.CurveMoveToOriginPosition(obj, position, side, goalScale, duration, curvePower, std::move(callback));
    }
    void CurveMoveToLocalPosition(IEffectObject& obj, Vector3 position, float goalScale, float duration,
                                  float curvePower, Callback callback) override {
        _inner.CurveMoveToLocalPosition(obj, position, goalScale, duration, curvePower, std::move(callback));
    }
    void CurveMoveToGoal(IEffectObject& obj, Vector3 goal, float goalScale, float duration, float curvePower,
                         Callback callback) override {
        _inner.CurveMoveToGoal(obj, goal, goalScale, duration, curvePower, std::move(callback));
    }
    void CurveMoveToPiece(IEffectObject& obj, TazenPiece* goal, float goalScale, float duration, float curvePower,
                          Callback callback) override {
        _inner.CurveMoveToPiece(obj, goal, goalScale, duration, curvePower, std::move(callback));
    }

    int Made() const noexcept { return static_cast<int>(_made.size()); }
    int Alive() const noexcept {
        int alive = 0;
        for (const auto& fx : _made) alive += fx.expired() ? 0 : 1;
        return alive;
    }

private:
    EffectHandle Keep(EffectHandle fx) {
        if (fx) _made.push_back(fx);
        return fx;
    }

    IEffectActors& _inner;
    std::vector<std::weak_ptr<IEffectObject>> _made;
};

class SkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelFormatter::Initialize();
        ResetTables();
        Device = std::make_shared<QueueDevice>();
        Tessil::Environment::InitializeDevice(Device);
        Trace.SetTime(&Time);
        View = std::make_unique<HeadlessBoardView>(Context);
        BoardServices services;
        services.Environment = &Host.Env;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        Effects = std::make_unique<HeadlessEffectActors>(Context, *View);
        Kept = std::make_unique<KeptEffects>(*Effects);
        services.Effects = Kept.get();
        services.Goals.PopPiece = &Goal;
        Board = std::make_shared<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        View->SetBoardMain(Board);
        Mode = MakeCardMode();
        GamePlays::SetLevel(Mode);
    }
    void TearDown() override {
        Rows.clear();
        Board.reset();
        Effects.reset();
        // Nothing but the effect actors keeps an effect: a landing that held
        // its own flight's object would free it after its match was gone.
        EXPECT_EQ(Kept->Alive(), 0) << "of " << Kept->Made() << " effects outlive their match";
        Kept.reset();
        View.reset();
        Tessil::Environment::ResetForTests();
        ResetTables();
        Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
    }
    // Sets the board up on an empty pop-piece level, its generator seeded
    // with the mode's seed, and the ledger listening to it.
    void SetUpBoard(int32_t seed = 12345) {
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<Varnik::Infos::FakeResourceLoader>());
        Mode->SeedValue = seed;
        Mode->Level->Key = Tessil::String("Level_Test");
        Mode->Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
        Board->Ledger = &Ledger;
        Board->InitializeBoard();
    }
    static void ResetTables() {
        GamePlays::ResetForTests();
        Varnik::Infos::GameConfigInfoManager::Global().Clear();
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
        Varnik::Infos::PieceInfoManager::Global().Clear();
        Tessil::DataStorage::ResetForTests();
    }
    static void SetRules(const std::string& fields) {
        auto doc = Varnik::Infos::Testing::Parse("<s><C><Key>default</Key>" + fields + "</C></s>");
        Varnik::Infos::GameConfigInfoManager::Global().ReadXml(doc->document_element(), true);
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
    }

    // A pet definition: skill energy, favourite food, and the skill types of
    // both sides. By default a skill whose check needs no set-up board.
    static std::shared_ptr<PetInfo> PetDef(int32_t energy, PetFoodType food = PetFoodType::MeetBall,
                                           AttackSkillTypes attack = AttackSkillTypes::UseLastSkill,
                                           DefendSkillTypes defend = DefendSkillTypes::UseLastSkill) {
        auto pet = std::make_shared<PetInfo>();
        pet->Upgrades = std::make_shared<SkillUpgradeInfo>();
        pet->Upgrades->SkillEnergy = energy;
        pet->Upgrades->SkillValue = 3;
        pet->Upgrades->SkillPower = 2;
        pet->FavorateFood = food;
        pet->AttackSkill = attack;
        pet->DefendSkill = defend;
        return pet;
    }
    static std::shared_ptr<PlayerPetItem> Card(const std::string& key) {
        auto card = std::make_shared<PlayerPetItem>();
        card->Pet = Tessil::String(key);
        card->Level = 1;
        return card;
    }
    static void StorePets(std::initializer_list<std::pair<std::string, std::shared_ptr<PetInfo>>> pets) {
        for (const auto& [key, info] : pets) VarnikModelTest::Store({{key.c_str(), {info}}});
    }

    // A row of the side bound to its headless view.
    TazenPetList& Row(PlayerSides side) {
        auto& view = View->HeadlessPets(side);
        auto row = std::make_shared<TazenPetList>(&view, &Host);
        row->Side = side;
        view.SetRow(row);
        Rows.push_back(row);
        return *row;
    }
    // One frame of game time.
    void Frame(float dt = 1.0f / 60.0f) {
        Time.Advance(dt);
        Scheduler.RunFrame(dt);
    }

    FrameScheduler Scheduler;
    ManualGameTime Time;
    ViewTrace Trace;
    HeadlessContext Context{Scheduler, Time, Trace};
    std::shared_ptr<QueueDevice> Device;
    std::unique_ptr<HeadlessBoardView> View;
    std::unique_ptr<HeadlessEffectActors> Effects;
    std::unique_ptr<KeptEffects> Kept;
    std::shared_ptr<TazenBoard> Board;
    std::shared_ptr<VarnikGameTest::TestGameMode> Mode;
    RecordingHost Host;
    NoGoal Goal;
    DrawLedger Ledger;
    std::vector<std::shared_ptr<TazenPetList>> Rows;
};

}  // namespace VarnikSkillTest
