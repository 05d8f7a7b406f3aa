// The battle's pet cards, energy counter and buff cards in an engine of
// their own, over models set by hand and a recording card face.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/GameConfigInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/contracts/LookDurations.h"
#include "game/headless/NullViews.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/skills/TazenSkill.h"
#include "game/views/EffectBoardView.h"
#include "game/views/Libraries.h"
#include "game/views/ShakeEffects.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/pets/BattleViewsScene.h"
#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/pets/ICardItemView.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/SceneSupport.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/SkillUpgradeInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/Cards.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace {

using namespace Varnik;
using namespace Varnik::Views;
using Game::GamePetState;
using Game::PlayerSides;
using Platform::Engine;
using Platform::SceneObject;
using P3 = Platform::Vector3;
using Use = ClientModel::CardUseState;

// Length of one engine step in seconds, so 40 steps make a second. Waits are written in terms of
// it, so changing it moves the moments at which the timing tests look at the scene.
constexpr float Frame = 0.025f;

// Compares each axis on its own with a strict less-than, so two points may lie a little further
// apart than eps and still pass. At the default, a difference of 0.0009 on all three axes is near
// and 0.001 on one is not.
bool Near(P3 a, P3 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

// The card face, recording what the pet card asks of it.
class RecordingCard final : public ICardItemView {
public:
    // The face creates its own scene object and owns it through the shared pointer. Placement
    // lends out the raw pointer, which is good only while the face holds the object.
    explicit RecordingCard(Engine& engine) : _placement(engine.CreateObject("CardItem")) {}
    SceneObject* Placement() override { return _placement.get(); }
    Use UseState() const override { return State; }
    // The comma stores the state and then counts the call. Every setter and action below raises
    // Calls, while the const queries and Placement do not, so an unchanged count proves that the
    // pet card asked nothing of its face.
    void SetUseState(Use state) override { State = state, ++Calls; }
    void PerformDisplay(const std::shared_ptr<Model::PlayerPetItem>& item) override { Shown = item, ++Calls; }
    void UpdateSkillEnergy(int32_t energy) override { Energy = energy, ++Calls; }
    void DisableSkillEnergy() override { EnergyDisabled = true, ++Calls; }
    void OpenCardInfoWindow() override { ++Calls; }
    bool CardInfoDisplay() const override { return false; }
    void SetGray(bool gray) override { Gray = gray, ++Calls; }
    void SetEnergyGroupVisible(bool visible) override { EnergyGroup = visible, ++Calls; }
    void SetCardDeckProfession(Model::CardProfession, bool) override { ++Calls; }
    void SetIconScale(float scale) override { IconScale = scale, ++Calls; }
    void EnergyFillEffect(float, float, float) override { ++Fills, ++Calls; }
    void SetLevelVisible(bool visible) override { Level = visible, ++Calls; }
    void SetCardScaleDownUpEffect() override { ++Calls; }
    void SetCardBackMode(bool back) override { Back = back, ++Calls; }
    void OverrideFoodTypeByProfession(Model::CardProfession) override { ++Calls; }
    void OverrideFoodType(Model::PetFoodType) override { ++Calls; }
    void CancelOverrideFoodType() override { ++Calls; }

    // Starts at a value other than Game, so that finding Game later shows the pet card has set it.
    Use State = Use::Equip;
    std::shared_ptr<Model::PlayerPetItem> Shown;
    // Energy starts at -1, which stands for "no energy was ever reported"; a reported zero can be
    // told apart from it.
    int32_t Energy = -1, Calls = 0, Fills = 0;
    float IconScale = 0;
    bool EnergyDisabled = false, Gray = false, EnergyGroup = false, Level = false, Back = false;

private:
    std::shared_ptr<SceneObject> _placement;
};

// Makes a new recording face for each request and remembers the newest in Last, which is how a
// test gets at the face its card received. After a second card has asked, Last no longer points at
// the first card's face.
class CardProducer final : public Tessil::Dez::Mapping::IDezProducer<ICardItemView> {
public:
    explicit CardProducer(Engine& engine) : _engine(engine) {}
    std::shared_ptr<ICardItemView> Produce(const Tessil::String&) override {
        Last = std::make_shared<RecordingCard>(_engine);
        return Last;
    }
    // Answers false and keeps nothing, so a returned face is not handed out a second time and its
    // recorded values cannot leak into another card.
    bool Recycle(const Tessil::String&, const std::shared_ptr<ICardItemView>&) override { return false; }
    std::shared_ptr<RecordingCard> Last;

private:
    Engine& _engine;
};

// The base of all the fixtures here. The order of its members matters: they are built from top to
// bottom and destroyed in reverse, so the match is there before the engine and goes after it, and
// the producer, which holds a reference to the engine, comes after it.
struct BattleViews : ::testing::Test {
    BattleViews() {
        Client::Rexes::ResetForTests();
        // Counts each played sound by its key. The listener captures this fixture, so its handle
        // is kept and disposed in the destructor. Reading a key that was never played inserts it
        // with zero, which is why tests can compare heard with 0 directly.
        sounds = Client::Rexes::PlaySound().AddActionListener(
            Tessil::Delegate<void(Tessil::String)>([this](Tessil::String key) { ++heard[key.str()]; }));
    }
    ~BattleViews() override {
        // The mapper is global and would go on offering this fixture's producer, with its
        // reference to a dead engine, to later tests. The handle is null in tests that never asked
        // for a face or that withdrew the producer themselves.
        if (producing) producing->Dispose();
        if (sounds) sounds->Dispose();
    }
    void Run(float seconds) {
        // Steps whole frames until the time is covered, rounding up: 0.2 s takes 8 steps and 0.16
        // s takes 7. The small margin absorbs the float error of the repeated sum, which could
        // otherwise add a ninth step to the 0.2 s wait.
        for (float t = 0; t < seconds - 1e-4f; t += Frame) engine.Step(Frame);
    }
    // A card of the scene's template, in the scene, with a face when `face`.
    std::shared_ptr<GamePetComponent> Card(bool face = true) {
        // Registers the producer once, with the first card that wants a face. Passing false does
        // not withdraw a registration already made, so a test that wants a bare card after a faced
        // one must dispose of producing first.
        if (face && !producing) producing = Tessil::Dez::Mapping::DezMapper::Global()->ProvideProducer<ICardItemView>(producer);
        auto obj = engine.Instantiate(*BattleViewsScene::PetCardTemplate(engine), nullptr, false);
        // Gives the new object one frame in the engine before the test touches its components.
        engine.Step(Frame);
        return obj->GetComponent<GamePetComponent>();
    }
    // A model of a castable pet of `side` in the board.
    std::unique_ptr<Game::TazenPet> Pet(PlayerSides side = PlayerSides::MySide) {
        // The test owns the model through the returned pointer, while cards receive it as a raw
        // pointer. EnergyRest is the energy still missing, so the zero set here makes a pet that
        // is full; tests that need a hungry pet raise it.
        auto pet = std::make_unique<Game::TazenPet>(nullPet);
        pet->Side = side;
        pet->State = GamePetState::InBoard;
        pet->Skill = std::make_shared<Game::TazenSkill>();
        pet->EnergyMax = 4;
        pet->EnergyRest = 0;
        return pet;
    }

    // The match the board view shows: it outlives the scene.
    Varnik::Views::SceneMatch match;
    Varnik::Game::GameSession& session = match.Session();
    Engine engine;
    // The model's own view handle; the cards under test show it through UseModel.
    std::shared_ptr<Game::IPetView> nullPet = std::make_shared<Game::NullPetView>();
    // Takes the engine in its initializer, so it has to stay below the engine in this list.
    std::shared_ptr<CardProducer> producer = std::make_shared<CardProducer>(engine);
    std::shared_ptr<Tessil::IDisposable> producing;
    std::shared_ptr<Tessil::IDisposable> sounds;
    std::map<std::string, int> heard;
};

// ---------------------------------------------------------------- pet cards

TEST_F(BattleViews, ACardShowsItsProducedFaceAndWithoutAProducerSkipsEveryCardCall) {
    auto card = Card();
    auto pet = Pet();
    // The model goes in first, since ShowPet displays the model the card was given. The face is
    // looked at only after ShowPet has run.
    card->UseModel(pet.get());
    card->ShowPet();
    ASSERT_TRUE(producer->Last);
    EXPECT_EQ(producer->Last->State, Use::Game);
    EXPECT_FLOAT_EQ(producer->Last->IconScale, GamePetComponent::EnergyIconScale);
    // The face must hang under the card's own picture holder; otherwise it would not move, scale
    // or hide together with the card.
    EXPECT_EQ(producer->Last->Placement()->Parent(), card->PetImage.Lock().get());

    // Withdraws the producer so that the next card finds none. The reset also keeps the fixture's
    // destructor from disposing of the same handle again.
    producing->Dispose();
    producing.reset();
    auto bare = Card(false);
    bare->UseModel(pet.get());
    bare->ShowPet();
    bare->UpdateState();
    bare->UpdateEnergy();
    bare->EnergyFillEffect();
    EXPECT_FALSE(bare->CardItem());
    EXPECT_TRUE(bare->Owner()->ActiveSelf());
    // The fill sound belongs to the pet card and not to its face, so it is heard even on a bare
    // card. The count is 1 because the three calls before the fill play nothing under this key.
    EXPECT_EQ(heard["Game_SkillEnergy"], 1);
}

TEST_F(BattleViews, TheInBoardLookFollowsTheEnergyAndTheCardBackNeverLights) {
    auto card = Card();
    auto pet = Pet();
    Game::TazenPetList row(&*engine.CreateObject("Row")->AddComponent<GamePetListComponent>(), nullptr);
    // The card reaches the stored balls through this pointer from the pet to its list. The list is
    // a local of the test, so it must stay alive as long as the card is updated.
    pet->PetListMain = &row;
    card->UseModel(pet.get());
    card->ShowPet();
    RecordingCard& face = *producer->Last;
    // A pet counts as full when the stored balls cover what it lacks: 2 missing with 2 balls is
    // full, 2 missing with 1 ball is not. A full pet is not gray, yet its energy group stays
    // visible while it still needs the balls. A disabled skill goes before all this and gives a
    // gray card without the group.
    struct Case {
        const char* name;
        int32_t rest, balls;
        bool disabled, gray, energy;
    } cases[] = {
        {"full by its own energy", 0, 0, false, false, false},
        {"full through stored balls", 2, 2, false, false, true},
        {"not full", 2, 1, false, true, true},
        {"skill disabled", 2, 0, true, true, false},
    };
    // One card passes through all cases in turn, so each UpdateState also has to undo the look
    // left by the case before it.
    for (const auto& c : cases) {
        pet->EnergyRest = c.rest;
        row.EnergyBall = c.balls;
        pet->SkillDisabled = c.disabled;
        card->UpdateState();
        EXPECT_EQ(face.Gray, c.gray) << c.name;
        EXPECT_EQ(face.EnergyGroup, c.energy) << c.name;
        EXPECT_EQ(face.State, Use::Game) << c.name;
    }
    pet->SkillDisabled = false;
    pet->EnergyRest = 0;
    // The pet is full and its skill enabled here, so the card back alone keeps the light off.
    // Taking it away below, with nothing else changed, lights the card.
    pet->CardBackMode = true;
    card->UpdateState();
    EXPECT_FALSE(card->IsLighting());
    pet->CardBackMode = false;
    card->UpdateState();
    EXPECT_TRUE(card->IsLighting());
    EXPECT_TRUE(card->LightImage.Lock()->ActiveSelf());
}

TEST_F(BattleViews, TheReadyLightStartsOnceAndTheDefendersPlaysItsOwnSound) {
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    card->SetLightAniEffect(true);
    // The second call finds the light already on and must do nothing; a restart would play the
    // sound again and make the count 2.
    card->SetLightAniEffect(true);
    EXPECT_EQ(heard["Game_SkillReady_Me"], 1);
    EXPECT_TRUE(card->LightReadyImage.Lock()->ActiveSelf());
    Run(2.0f);  // the flash fades in, holds and goes
    EXPECT_FALSE(card->LightReadyImage.Lock()->ActiveSelf());
    // The flash and the steady light are two separate pictures. When the flash has gone the steady
    // one stays, until the light is switched off by the call below.
    EXPECT_TRUE(card->LightImage.Lock()->ActiveSelf());
    card->SetLightAniEffect(false);
    EXPECT_FALSE(card->LightImage.Lock()->ActiveSelf());
}

TEST_F(BattleViews, LibraryPetsAskingAndCancelledStatesAndSpentBonusTimes) {
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    card->ShowPet();
    RecordingCard& face = *producer->Last;
    pet->State = GamePetState::InLib;
    // Index 3 is the last library place that is still displayed. With 4 the whole card object is
    // switched off, not just its face.
    pet->Index = 3;
    card->UpdateState();
    EXPECT_TRUE(card->Owner()->ActiveSelf());
    EXPECT_TRUE(face.Gray);
    EXPECT_TRUE(face.EnergyGroup);
    pet->Index = 4;
    card->UpdateState();
    EXPECT_FALSE(card->Owner()->ActiveSelf());

    pet->State = GamePetState::SkillCasting;
    card->UpdateState();
    // The baseline is taken after the casting look has been applied, so the calls of that update
    // are not charged to the two states that follow. Those must leave the face exactly as casting
    // left it.
    const int32_t calls = face.Calls;
    const bool gray = face.Gray, level = face.Level;
    for (auto state : {GamePetState::SkillAsk, GamePetState::SkillCancelled}) {
        pet->State = state;
        card->UpdateState();
    }
    EXPECT_EQ(face.Calls, calls);
    EXPECT_EQ(face.Gray, gray);
    EXPECT_EQ(face.Level, level);

    // Spent bonus times hide the energy group whatever the state.
    pet->BonusTimes = 0;
    // Brings the index back into the displayed range after the hidden case above, so that the
    // library state is checked on a visible card.
    pet->Index = 3;
    pet->EnergyRest = 2;  // in the board: not full, the group would show
    for (auto state : {GamePetState::InBoard, GamePetState::InLib, GamePetState::Preview, GamePetState::SkillAsk}) {
        pet->State = state;
        // Forced to true before each update, so the false below can only come from this update. It
        // matters most for SkillAsk, which otherwise makes no call on the face at all.
        face.EnergyGroup = true;
        card->UpdateState();
        EXPECT_FALSE(face.EnergyGroup) << static_cast<int>(state);
    }
}

TEST_F(BattleViews, APetWithoutASkillDisablesTheCardsEnergyAndKeepsItsState) {
    auto card = Card();
    auto pet = Pet();
    pet->Skill = nullptr;
    card->UseModel(pet.get());
    card->ShowPet();
    RecordingCard& face = *producer->Last;
    // Set by hand to a value other than the Game that an ordinary update gives, so that any write
    // to the state would be noticed.
    face.State = Use::Show;
    card->UpdateEnergy();
    EXPECT_TRUE(face.EnergyDisabled);
    EXPECT_EQ(face.State, Use::Show);
    // Still the starting -1: neither ShowPet nor UpdateEnergy reported a number, because a pet
    // without a skill takes the path that disables the energy display instead.
    EXPECT_EQ(face.Energy, -1);
}

TEST_F(BattleViews, TheFlashFollowsTheRarityAndAnUnknownPetShowsNone) {
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    // The pet has no Info yet, so there is no rarity to choose a flash by, and the name of the
    // last flash stays empty rather than falling back to some default.
    card->StartFlashEffect();
    EXPECT_EQ(card->LastFlash(), "");
    pet->Info = std::make_shared<Model::PetInfo>();
    pet->Info->Rare = Model::RareValue::Epic;
    card->StartFlashEffect();
    EXPECT_EQ(card->LastFlash(), "EffectActor.CardReadyPink");
}

TEST_F(BattleViews, ANewTipRestartsTheTimerAndTheFirstTimerNeverHidesIt) {
    auto card = Card();
    // The first tip would end at 1.0 s. The second comes at 0.6 s and is due at 1.6 s, so the look
    // at 1.2 s lies after the old end and before the new one. At 1.7 s the tip is hidden and its
    // text cleared.
    card->ShowTips(Tessil::String("one"), 1.0f);
    Run(0.6f);
    card->ShowTips(Tessil::String("two"), 1.0f);
    Run(0.6f);
    auto group = card->TipsGroupAttack.Lock();
    EXPECT_TRUE(group->ActiveSelf());
    EXPECT_EQ(card->TipsTextAttack.Lock()->Content, "two");
    Run(0.5f);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_EQ(card->TipsTextAttack.Lock()->Content, "");
}

TEST_F(BattleViews, PressesLiftFromTheFirstHeightAndReturnToIt) {
    auto card = Card();
    auto group = card->Group.Lock();
    // Both heights are measured from the place the template gives the group, taken before the
    // first press.
    const float origin = group->LocalPosition().y;
    card->SetIsPressing(true);
    Run(0.2f);
    EXPECT_NEAR(group->LocalPosition().y, origin + GamePetComponent::PressLift, 1e-3f);
    card->SetIsPressing(true);  // already pressed: nothing
    Run(0.2f);
    // If the lift were added to the current height, the second press would give twice PressLift
    // here, and the release would not come back to the origin.
    EXPECT_NEAR(group->LocalPosition().y, origin + GamePetComponent::PressLift, 1e-3f);
    card->SetIsPressing(false);
    Run(0.2f);
    EXPECT_NEAR(group->LocalPosition().y, origin, 1e-3f);
}

TEST_F(BattleViews, MoveOutSlidesMyPetDownAndTheDefendersUpThenDeactivates) {
    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        auto rowObj = engine.CreateObject("Row");
        auto row = rowObj->AddComponent<GamePetListComponent>();
        // The row's side decides the direction of the slide, so it is set before the card is bound
        // to the row.
        row->Side = side;
        auto card = Card();
        card->Bind(row, nullptr, 1);
        const float y = card->Owner()->LocalPosition().y;
        // Enlarged first, so that the return to scale 1 is a real change and not the starting
        // value.
        card->Owner()->SetLocalScale(P3(1.5f, 1.5f, 1.5f));
        card->MoveOut(0.2f);
        // After the delay: back to scale 1 in 0.3 s, and 300 away in 0.5 s.
        Run(0.2f + 0.3f + Frame);
        EXPECT_NEAR(card->Owner()->LocalScale().x, 1.0f, 1e-3f);
        // The looks fall at 0.525, 0.675 and 0.725 s. The slide starts after the 0.2 s delay and
        // ends at 0.7 s, so the card must still be active at the second look and gone at the
        // third.
        Run(0.2f - 2 * Frame);
        EXPECT_TRUE(card->Owner()->ActiveSelf());
        Run(2 * Frame);
        const float sign = side == PlayerSides::MySide ? -1.0f : 1.0f;
        EXPECT_NEAR(card->Owner()->LocalPosition().y, y + sign * GamePetComponent::MoveOutDistance, 1e-2f);
        EXPECT_FALSE(card->Owner()->ActiveSelf());
    }
}

TEST_F(BattleViews, TheFocusMoveReachesTheTargetAndHidesTheLevelAfterTheHold) {
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    card->ShowPet();
    RecordingCard& face = *producer->Last;
    Game::NullBoardView board;
    // The last three numbers are the delay, the move and the hold. The move runs from 0.2 to 0.5 s
    // and the hold ends at 0.9 s. The first look is at 0.55 s, with the card in place and its
    // level shown, and the second at 1.0 s, after the hold.
    card->MoveFocus(board, Game::Vector3{2, 3, 0}, 0.2f, 0.3f, 0.4f);
    Run(0.2f + 0.3f + 0.05f);
    EXPECT_NEAR(card->Owner()->LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(card->Owner()->LocalScale().x, GamePetComponent::FocusScale, 1e-3f);
    EXPECT_TRUE(face.Level);
    EXPECT_EQ(heard["Game_SkillCast_Me"], 1);
    Run(0.45f);
    EXPECT_FALSE(face.Level);
}

TEST_F(BattleViews, TheFocusMoveNamesTheSkillOnTheBoardsDisplayWhenTheMoveEnds) {
    auto boardObj = engine.CreateObject("Board");
    auto boardView = boardObj->AddComponent<BoardComponent>();
    // Gives the match this view to show. The match is a member of the fixture and the view belongs
    // to the engine, hence the fixture's rule that the match lives longer.
    match.Show(*boardView);
    auto hudObj = engine.CreateObject("Display");
    auto hud = hudObj->AddComponent<IndicatorComponent>();
    auto mine = engine.CreateObject("MySkillName", hudObj.get());
    auto theirs = engine.CreateObject("DefenderSkillName", hudObj.get());
    hud->MySkillName = mine->AddComponent<Platform::Text>();
    hud->DefenderSkillName = theirs->AddComponent<Platform::Text>();
    // Hidden at the start, so that finding it active later proves the focus move switched it on.
    mine->SetActive(false);
    boardView->IndicatorView = hud;
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    card->ShowPet();
    card->MoveFocus(*boardView, Game::Vector3{2, 3, 0}, 0.2f, 0.3f, 0.4f);
    // At 0.35 s the card is halfway through its move, which lasts from 0.2 to 0.5 s. The next
    // look, at 0.55 s, is just after the end.
    Run(0.2f + 0.15f);
    EXPECT_FALSE(mine->ActiveSelf()) << "not before the move has ended";
    Run(0.2f);
    EXPECT_TRUE(mine->ActiveSelf());
    EXPECT_FALSE(theirs->ActiveSelf());
}

// ---------------------------------------------------------------- the energy counter

TEST_F(BattleViews, TheCounterClampsAtZeroAndTurnsYellowAtTheStorageMaximum) {
    auto obj = engine.CreateObject("EnergyBall");
    auto counter = obj->AddComponent<EnergyBallComponent>();
    // A negative count is stored as 0, and a counter at 0 hides its whole object instead of
    // showing a zero.
    counter->UpdateValue(-3);
    EXPECT_EQ(counter->CurrentValue(), 0);
    EXPECT_FALSE(obj->ActiveSelf());
    // Read from the configuration, so the test keeps to the border between the two colours when
    // the limit is changed. One below it is still white; the limit itself is already yellow.
    const int32_t max = SceneGameConfig().StorageEnergyMax;
    counter->UpdateValue(max - 1);
    EXPECT_EQ(counter->TextColor(), Platform::Color::White());
    counter->UpdateValue(max);
    EXPECT_EQ(counter->TextColor(), Platform::Color(1, 1, 0.14f, 1));
}

TEST_F(BattleViews, ARowSlotOutsideTheFourIsTheZeroVector) {
    auto row = engine.CreateObject("Row")->AddComponent<GamePetListComponent>();
    // Position1 is a weak pointer, so it does not keep the object alive by itself. Slot numbers
    // start at zero: Position1 belongs to slot 0, and both -1 and 4 lie outside.
    row->Position1 = engine.CreateObject("P1", row->Owner());
    row->Position1.lock()->SetLocalPosition(P3(2, 3, 0));
    EXPECT_EQ(row->GetPetPosition(0, false), P3(2, 3, 0));
    EXPECT_EQ(row->GetPetPosition(4, false), P3());
    EXPECT_EQ(row->GetPetPosition(-1, true), P3());
}

// A board view for the flights: anchors on a line, the board object at the origin.
class FlightBoard final : public Helpers::IEffectBoardView {
public:
    explicit FlightBoard(Engine& engine) : _view(engine.CreateObject("Board")) {}
    SceneObject& ViewObject() override { return *_view; }
    // Columns run to the right and rows downward, so v is negated: cell (2, 3) lies at (2, -3).
    // The middle lines are half a cell further on, giving 2.5 and -3.5 for the same cell.
    P3 GetPiecePosition(int32_t u, int32_t v) override { return P3(float(u), -float(v), 0); }
    P3 GetShapeOffset(SceneObject&) override { return P3(); }
    float GetMidX(int32_t u) override { return float(u) + 0.5f; }
    float GetMidY(int32_t v) override { return -float(v) - 0.5f; }
    float GetPieceZ() override { return 0; }
    float GetCellDepth() override { return 0.3f; }
    // Each origin type gets its own x, taken from its number, so that no two types share a
    // starting point; the side makes no difference.
    P3 GetOriginPosition(Helpers::OriginPositionTypes type, Model::PlayerSides) override {
        return P3(float(static_cast<int32_t>(type)), 5, 0);
    }
    std::string StandardEffectType() override { return ""; }

private:
    std::shared_ptr<SceneObject> _view;
};

struct Flights : BattleViews {
    Flights() {
        // A stand-alone template of a flying picture with a child named image. Both objects are
        // created detached, so the template itself never appears in the scene or among the counted
        // pictures. The child survives the end of the lambda through its parent.
        engine.Templates().Register("Effects/TestEnergy", [](Engine& e) {
            auto picture = e.CreateDetachedObject("Energy");
            auto image = e.CreateDetachedObject("image");
            image->SetParent(picture.get(), false);
            return picture;
        });
        row = engine.CreateObject("Row")->AddComponent<GamePetListComponent>();
        row->EffectBoard = board;
        row->PieceEnergyEffectType = "Effects/TestEnergy";
        auto ballObj = engine.CreateObject("Ball", row->Owner());
        counter = ballObj->AddComponent<EnergyBallComponent>();
        // The counter and the row are linked in both directions, because the counter looks to its
        // row when deciding whether to show itself and the row passes new values to its counter.
        counter->Row = row;
        row->EnergyBall = counter;
        // The model is built over the row as its view and then handed back to that row, so each
        // side can reach the other. The view and its settings are therefore in place before
        // SetRow.
        model = std::make_shared<Game::TazenPetList>(row.get(), nullptr);
        row->SetRow(model);
    }
    // Pictures in flight are children of the board's object, so the number of children is the
    // number of flights still on their way.
    int32_t Pictures() { return board->ViewObject().ChildCount(); }

    std::shared_ptr<FlightBoard> board = std::make_shared<FlightBoard>(engine);
    std::shared_ptr<GamePetListComponent> row;
    std::shared_ptr<EnergyBallComponent> counter;
    std::shared_ptr<Game::TazenPetList> model;
};

TEST_F(Flights, EachFlightLeavesTheRowWhenItLandsWhateverTheOrder) {
    auto pet = Pet();
    // This flight starts first but takes 0.8 s, while the ball started after it needs only 0.3 s.
    // A row that removed its oldest flight at each landing would drop the wrong one at the look at
    // 0.35 s.
    row->AniFillEnergy(Game::Vector3{0, 0, 0}, 1, 0, pet.get(), 0.8f);
    row->AniFillEnergyBall(Game::Vector3{1, 0, 0}, 1, 0.3f);
    EXPECT_TRUE(row->IsUpdaterRunning());
    EXPECT_EQ(Pictures(), 2);
    Run(0.35f);
    EXPECT_TRUE(row->IsUpdaterRunning());
    EXPECT_EQ(Pictures(), 1);
    EXPECT_EQ(heard["Game_EnergyBall"], 1);
    Run(0.5f);
    EXPECT_TRUE(row->IsUpdaterIdle());
    EXPECT_EQ(Pictures(), 0);
}

TEST_F(Flights, ARowWithoutPetsShowsNoCounterWhateverBallsTheRulesStore) {
    // The rules store balls from pops in a row without pets too.
    model->EnergyBall = 4;
    // The counter takes over the value 4 and still stays hidden, since this row has no pets to use
    // the balls. Value and visibility are decided separately.
    row->UpdateEnergyBall();
    EXPECT_EQ(counter->CurrentValue(), 4);
    EXPECT_FALSE(counter->Owner()->ActiveSelf());
    // The bob stays within an eighth of a cell of the ball's rest.
    auto shape = engine.CreateObject("Shape", counter->Owner());
    counter->Shape = shape;
    // Covers 100 frames, or 2.5 s of the movement. Update is called by hand, and the Run after it
    // moves the time on so that each round sees another point of the bob.
    for (int i = 0; i < 100; ++i) {
        counter->Update();
        EXPECT_LE(std::abs(shape->LocalPosition().y), 0.125f + 1e-6f);
        Run(Frame);
    }
}

TEST_F(Flights, BallsToAPetLeaveOneByOneAndTheCounterDropsAtOnceNeverBelowZero) {
    auto pet = Pet();
    model->EnergyBall = 2;
    // Three balls are sent while only two are stored, so the counter stops at 0 instead of going
    // to -1. It drops before any ball has moved, yet all three still fly and sound.
    row->AniFillEnergyBallToPet(pet.get(), 3, true, false, 0.5f);
    EXPECT_EQ(counter->CurrentValue(), 0);
    // The last ball lands two gaps after the first, at 0.7 s. The looks are one frame before that
    // and one frame after.
    Run(0.5f + 2 * Game::LookDurations::EnergyBallGap - Frame);
    EXPECT_TRUE(row->IsUpdaterRunning());  // the last ball left 0.2 s after the first
    Run(2 * Frame);
    EXPECT_TRUE(row->IsUpdaterIdle());
    EXPECT_EQ(heard["Game_EnergyBall"], 3);
}

TEST_F(Flights, AFoodPictureLandingShortOfFullShowsTheCardsFillAndAFullPetNone) {
    auto card = Card();
    auto pet = Pet();
    card->UseModel(pet.get());
    card->ShowPet();
    // Shares ownership with the card while pointing at its view interface, so that the landing
    // picture finds the real card through the model instead of the null view.
    pet->PetView = std::shared_ptr<Game::IPetView>(card, card.get());
    RecordingCard& face = *producer->Last;
    struct Case {
        // With 3 still missing, the landing shows the fill and plays its sound. With 0 missing the
        // pet is full and neither happens, though the picture still flies and lands.
        int32_t rest;
        int fills;
    } cases[] = {{3, 1}, {0, 0}};
    for (const auto& c : cases) {
        pet->EnergyRest = c.rest;
        // The counts are cleared for each case because the card, its face and the sound record are
        // shared by both.
        face.Fills = 0;
        heard.clear();
        row->AniFillEnergy(Game::Vector3{0, 0, 0}, 1, 0, pet.get(), 0.3f);
        Run(0.3f + Frame);
        EXPECT_TRUE(row->IsUpdaterIdle()) << c.rest;
        EXPECT_EQ(face.Fills, c.fills) << c.rest;
        EXPECT_EQ(heard["Game_SkillEnergy"], c.fills) << c.rest;
    }
}

// ---------------------------------------------------------------- buff cards

struct BuffViews : BattleViews {
    BuffViews() {
        auto rowObj = engine.CreateObject("Buffs");
        row = rowObj->AddComponent<GameBuffListComponent>();
        // The template and the picture library must be set before the first buff is created,
        // because the row makes and dresses its cards from them.
        row->GameBuffType = BattleViewsScene::BuffCardTemplate(engine, nullptr);
        library = engine.CreateObject("Library")->AddComponent<SpriteLibraryComponent>();
        row->BuffImageLibrary = library;
        model = std::make_shared<Game::TazenBuffList>(row.get(), nullptr);
        row->SetRow(model);
    }
    // Returns a reference that owns nothing: the locked pointer ends with this line, and the buff
    // itself holds its view only weakly. Use it only while the card is alive, and not for a buff
    // whose view is gone.
    GameBuffComponent& View(const Game::TazenBuffList::BuffPtr& buff) {
        return *dynamic_cast<GameBuffComponent*>(buff->BuffView.lock().get());
    }
    std::shared_ptr<GameBuffListComponent> row;
    std::shared_ptr<SpriteLibraryComponent> library;
    std::shared_ptr<Game::TazenBuffList> model;
};

TEST_F(BuffViews, AShieldShowsItsPictureAndTipAndItsHpShakesHarderAsItFalls) {
    auto shield = model->GetOrCreateShield(Game::OriginPositionTypes::None, 3, false);
    ASSERT_TRUE(shield);
    engine.Step(Frame);
    GameBuffComponent& view = View(shield);
    EXPECT_EQ(view.ImageDisplay.Lock()->currentSprite, GameBuffComponent::ShieldImageIndex);
    EXPECT_EQ(view.Tip(), "护盾");
    EXPECT_FALSE(view.CardLevelBg.Lock()->Owner()->ActiveSelf());
    auto image = view.ImageDisplay.Lock()->Owner();
    // Full hp shows the digit and stands still. At 2 the shake has strength 1 and rotation 3 with
    // 0.1 for Vibrator; at 1 they rise to 2 and 5 while Vibrator falls to 0.05. At 0 the digit is
    // hidden.
    struct Step {
        int32_t hp;
        bool digit, shaking;
        float strength, rotate, vibrator;
    } steps[] = {{3, true, false, 0, 0, 0}, {2, true, true, 1, 3, 0.1f}, {1, true, true, 2, 5, 0.05f},
                 {0, false, false, 0, 0, 0}};
    for (const auto& s : steps) {
        shield->SetHp(s.hp);
        EXPECT_EQ(view.StepDisplay.Lock()->Owner()->ActiveSelf(), s.digit) << s.hp;
        // Fetched again after each change of hp, and required only for the steps that shake. For
        // the others nothing is claimed about a shake component that may be there.
        auto shake = image->GetComponent<ShakeEffect>();
        if (!s.shaking) continue;
        ASSERT_TRUE(shake) << s.hp;
        EXPECT_FLOAT_EQ(shake->Strengh, s.strength) << s.hp;
        EXPECT_FLOAT_EQ(shake->Rotate, s.rotate) << s.hp;
        EXPECT_FLOAT_EQ(shake->Vibrator, s.vibrator) << s.hp;
    }
}

TEST_F(BuffViews, HitsOfOneTurnAddUpAndAClearedRecordStartsAgain) {
    auto shield = model->GetOrCreateShield(Game::OriginPositionTypes::None, 9, false);
    GameBuffComponent& view = View(shield);
    Game::NullBoardView board;
    std::vector<int32_t> shown;
    // Each hit is added to the record, so the sums run 2, 5, 6. After the record is cleared, a hit
    // of 4 shows 4 and not 10.
    for (int32_t hit : {2, 3, 1}) {
        view.ShowBuffDamage(board, hit);
        shown.push_back(view.SumDamage());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 5, 6}));
    view.ClearSumRecord();
    view.ShowBuffDamage(board, 4);
    EXPECT_EQ(view.SumDamage(), 4);
}

TEST_F(BuffViews, TheHighlightPlaysItsEffectAndSoundOnceInTwoSeconds) {
    auto shield = model->GetOrCreateShield(Game::OriginPositionTypes::None, 3, false);
    GameBuffComponent& view = View(shield);
    Game::NullBoardView board;
    view.HighlightEffect(board);
    Run(1.0f);
    // One second after the first highlight this call is ignored, and it does not restart the wait
    // either: the next one comes at 2.2 s, only 1.2 s after this one, and plays again.
    view.HighlightEffect(board);
    EXPECT_EQ(heard["Game_BuffEffect"], 1);
    Run(1.2f);
    view.HighlightEffect(board);
    EXPECT_EQ(heard["Game_BuffEffect"], 2);
}

TEST_F(BuffViews, ScaleZeroDestroyRemovesAtOnceOrAfterDelayAndDuration) {
    auto first = model->GetOrCreateShield(Game::OriginPositionTypes::None, 3, false);
    GameBuffComponent& now = View(first);
    // With a delay of zero the card goes at once and the duration of 0.5 s is not used.
    now.ScaleZeroDestroy(0, 0.5f);
    EXPECT_FALSE(now.IsAlive());

    auto obj = engine.Instantiate(*row->GameBuffType, row->Owner(), false);
    auto later = obj->GetComponent<GameBuffComponent>();
    // Delay and duration add up to 0.8 s, so the card is still there at 0.7 s and gone at 0.9 s.
    // The test keeps its own pointer to the object so that it can still ask after the removal.
    later->ScaleZeroDestroy(0.3f, 0.5f);
    Run(0.7f);
    EXPECT_TRUE(obj->IsAlive());
    Run(0.2f);
    EXPECT_FALSE(obj->IsAlive());
}

TEST_F(BuffViews, IceComesSilentlyAndGoesWithItsSound) {
    auto ice = engine.CreateDetachedObject("Ice");
    auto obj = engine.Instantiate(*row->GameBuffType, row->Owner(), false);
    auto view = obj->GetComponent<GameBuffComponent>();
    // The ice is a detached template. Setting the wrap puts an ice object under the card, so that
    // it follows the card.
    view->WrapIceType = ice;
    // The first argument is the new wrap and the second the one before it. Going from None to Ice
    // makes no sound; going from Ice to None removes the object and plays the pop.
    view->SetWrap(Game::PieceWrapType::Ice, Game::PieceWrapType::None);
    ASSERT_TRUE(view->Wrap());
    EXPECT_EQ(view->Wrap()->Parent(), obj.get());
    EXPECT_EQ(heard["Game_IcePop"], 0);
    view->SetWrap(Game::PieceWrapType::None, Game::PieceWrapType::Ice);
    EXPECT_FALSE(view->Wrap());
    EXPECT_EQ(heard["Game_IcePop"], 1);
}

TEST_F(BuffViews, AnUnknownPetShowsIconZeroWithoutABadgeAndSetUpNeedsALibrary) {
    auto obj = engine.Instantiate(*row->GameBuffType, row->Owner(), false);
    auto view = obj->GetComponent<GameBuffComponent>();
    // Built without a view and set up by a direct call, so neither a list nor a row takes part and
    // only SetupBuffView is under test.
    Game::TazenBuff buff{std::weak_ptr<Game::IBuffView>()};
    buff.PetItem = std::make_shared<Model::PlayerPetItem>();
    buff.PetItem->Pet = Tessil::String("Pet.NotInThisClient");
    view->SetupBuffView(buff, library.get());
    EXPECT_EQ(view->ImageDisplay.Lock()->currentSprite, 0);
    EXPECT_TRUE(view->ImageDisplay.Lock()->Owner()->ActiveSelf());
    EXPECT_FALSE(view->CardLevelBg.Lock()->Owner()->ActiveSelf());
    EXPECT_FALSE(view->PetDisplay.Lock()->Owner()->ActiveSelf());
    try {
        // A missing library is reported by an exception that names the argument, before anything
        // else can go wrong with it. FAIL is reached only if the call returns normally.
        view->SetupBuffView(buff, nullptr);
        FAIL() << "no error";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "library");
    }
}

TEST_F(BuffViews, AnEmptySlotHasNoPosition) {
    // The answer is optional: a slot without a card gives nothing, rather than a zero position
    // that could be taken for a real place. One shield fills slot 0 and leaves slot 1 empty.
    EXPECT_FALSE(row->GetBuffGlobalPosition(0));
    model->GetOrCreateShield(Game::OriginPositionTypes::None, 3, false);
    EXPECT_TRUE(row->GetBuffGlobalPosition(0));
    EXPECT_FALSE(row->GetBuffGlobalPosition(1));
}

// Buff cards of pets this client defines: a plain pet with an attack, a pet
// that is a stick (a weapon) touching for 2.5 without an attack of its own,
// one that is a stick without that value, and a defined pet the picture
// library lacks.
struct PetBuffViews : BuffViews {
    PetBuffViews() {
        Model::ModelFormatter::Initialize();
        // Emptied before the definitions are stored, so that each test sees just the entries
        // below.
        Tessil::DataStorage::ResetForTests();
        auto config = std::make_shared<Model::TazenGameConfig>();
        // Definitions refer to each other by key. This one must match the key under which the
        // levels are stored below, as must the curve named by the touch ability and the stick
        // named by each weapon.
        config->CardLevelUpNormal = Tessil::String("Levels.Normal");
        auto levels = std::make_shared<Model::CardLevelUpInfo>();
        levels->Rare = Model::RareValue::Normal;
        levels->LevelUps.push_back(std::make_shared<Model::CardLevelUpItem>());
        auto touch = std::make_shared<Model::ValueLevelUpInfo>();
        touch->LevelUps = {2.5f};
        auto touchEntry = std::make_shared<Model::DefendAbilityInfo>();
        touchEntry->Ability = Model::DefendAbilities::StickTouchPower;
        touchEntry->LevelUps = Tessil::String("Curve.Touch");
        auto tail = std::make_shared<Model::StickInfo>();
        tail->DefendAbilities = {touchEntry};
        auto plainStick = std::make_shared<Model::StickInfo>();
        VarnikModelTest::Store({{"Game", {config}},
                                {"Levels.Normal", {levels}},
                                {"Curve.Touch", {touch}},
                                {"Stick.Tail", {tail}},
                                {"Stick.Plain", {plainStick}},
                                {"Pet.Cat", {Def(3, "", Model::RareValue::Epic)}},
                                {"Pet.Dog", {Def(2, "", Model::RareValue::Rare)}},
                                {"Pet.Fox", {Def(0, "Stick.Tail", Model::RareValue::Normal)}},
                                {"Pet.Mole", {Def(0, "Stick.Plain", Model::RareValue::Normal)}}});
        // The default configuration and the storage are shared by the whole process, which is why
        // the destructor takes both back.
        Model::TazenGameConfig::Default(config);
        // Only Cat and Fox have a picture. Dog is left out for the test of a missing one; Mole
        // needs none, since a weapon shows a skill icon instead.
        library->SpriteLibrary = {std::make_shared<Platform::Sprite>("Pet.Cat"),
                                  std::make_shared<Platform::Sprite>("Pet.Fox")};
    }
    ~PetBuffViews() override {
        Model::TazenGameConfig::Default(nullptr);
        Tessil::DataStorage::ResetForTests();
    }
    // The attack and defend icons differ for every pet made here, so a test can tell from the icon
    // alone which side's choice was taken.
    static std::shared_ptr<Model::PetInfo> Def(int32_t attack, const char* stick, Model::RareValue rare) {
        auto pet = std::make_shared<Model::PetInfo>();
        pet->Rare = rare;
        pet->Upgrades = std::make_shared<Model::SkillUpgradeInfo>();
        pet->Upgrades->Attack = attack;
        pet->Upgrades->BuffDuration = 3;
        pet->PetAsStick = Tessil::String(stick);
        pet->AttackSkillIcon = Model::SkillIcons::Pop;
        pet->DefendSkillIcon = Model::SkillIcons::Food;
        return pet;
    }
    // Hides the Card(bool) of the base fixture: within the tests of this fixture, Card makes a
    // player's item and not a scene card.
    static std::shared_ptr<Model::PlayerPetItem> Card(const char* key) {
        auto card = std::make_shared<Model::PlayerPetItem>();
        card->Pet = Tessil::String(key);
        card->Level = 12;
        return card;
    }
    // A card of `key` set up on `side`, as the row makes it.
    GameBuffComponent& Made(const char* key, PlayerSides side) {
        // Both the view and the model carry a side, and the look of the card depends on it, so
        // both are set before the buff is created.
        row->Side = side;
        model->Side = side;
        auto buff = model->CreateBuff(Card(key), Game::OriginPositionTypes::None);
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(buff) << key;
        return View(buff);
    }
    // A missing object counts as not shown. Only the object's own switch is read, so a hidden
    // parent does not change the answer.
    static bool Shown(Platform::SceneObject* obj) { return obj && obj->ActiveSelf(); }
};

TEST_F(PetBuffViews, TheAttackShownIsTheCardsOwnOrForADefendersWeaponItsTouchPowerPlusOne) {
    struct Case {
        const char* pet;
        PlayerSides side;
        bool shown;
        const char* value;
    } cases[] = {
        {"Pet.Cat", PlayerSides::MySide, true, "3"},
        {"Pet.Cat", PlayerSides::DefenderSide, true, "3"},
        {"Pet.Fox", PlayerSides::DefenderSide, true, "3"},   // 2.5 touches as 2, plus 1
        {"Pet.Mole", PlayerSides::DefenderSide, true, "1"},  // no touch value: 0 plus 1
        {"Pet.Fox", PlayerSides::MySide, false, ""},         // my weapon shows no attack
    };
    for (const auto& c : cases) {
        // Empties the row first, so that each case looks at a card made for its own pet and side.
        model->Clear();
        GameBuffComponent& view = Made(c.pet, c.side);
        const std::string name = std::string(c.pet) + (c.side == PlayerSides::MySide ? " mine" : " defender's");
        EXPECT_EQ(Shown(view.AttackIcon.Lock().get()), c.shown) << name;
        EXPECT_EQ(Shown(view.AttackDamage.Lock()->Owner()), c.shown) << name;
        // The text is compared only where the attack is shown; a hidden label may hold anything.
        if (c.shown) {
            EXPECT_EQ(view.AttackDamage.Lock()->text().str(), c.value) << name;
        }
    }
}

TEST_F(PetBuffViews, APetShowsItsPictureAWeaponItsSidesSkillIconBothWithLevelAndRarity) {
    GameBuffComponent& cat = Made("Pet.Cat", PlayerSides::MySide);
    // An ASSERT, since the lines below dereference the picture of this same display.
    ASSERT_TRUE(Shown(cat.PetDisplay.Lock()->Owner()));
    EXPECT_FALSE(Shown(cat.ImageDisplay.Lock()->Owner()));
    ASSERT_TRUE(cat.PetDisplay.Lock()->SpriteAsset);
    EXPECT_EQ(cat.PetDisplay.Lock()->SpriteAsset->Key, "Pet.Cat");
    EXPECT_TRUE(Shown(cat.CardLevelText.Lock()->Owner()));
    EXPECT_EQ(cat.CardLevelText.Lock()->text().str(), "12");
    EXPECT_TRUE(Shown(cat.CardLevelBg.Lock()->Owner()));
    // The badge's picture number is the number of the rarity itself, so the order of the pictures
    // must follow that of the enumeration.
    EXPECT_EQ(cat.CardLevelBg.Lock()->currentSprite, static_cast<int32_t>(Model::RareValue::Epic));

    for (const PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
        model->Clear();
        GameBuffComponent& fox = Made("Pet.Fox", side);
        EXPECT_FALSE(Shown(fox.PetDisplay.Lock()->Owner()));
        ASSERT_TRUE(Shown(fox.ImageDisplay.Lock()->Owner()));
        // My weapon shows its attack icon and the defender's its defend icon, as Def has set them.
        const auto icon = side == PlayerSides::MySide ? Model::SkillIcons::Pop : Model::SkillIcons::Food;
        EXPECT_EQ(fox.ImageDisplay.Lock()->currentSprite, static_cast<int32_t>(icon));
    }
}

TEST_F(PetBuffViews, ADefinedPetTheLibraryLacksLeavesThePictureEmpty) {
    GameBuffComponent& dog = Made("Pet.Dog", PlayerSides::MySide);
    // The display stays switched on with no sprite in it, and the lack of a picture does not
    // affect the badge, which still follows the rarity.
    EXPECT_TRUE(Shown(dog.PetDisplay.Lock()->Owner()));
    EXPECT_FALSE(dog.PetDisplay.Lock()->SpriteAsset);
    EXPECT_EQ(dog.CardLevelBg.Lock()->currentSprite, static_cast<int32_t>(Model::RareValue::Rare));
}

TEST_F(PetBuffViews, ANewBuffEntersFromItsAnchorToItsSlotThenLandsWithItsPulseAndSound) {
    auto boardObj = engine.CreateObject("Board");
    auto board = boardObj->AddComponent<BoardComponent>();
    match.Show(*board);
    auto step = engine.CreateObject("StepPosition", boardObj.get());
    step->SetLocalPosition(P3(4, -6, 0));
    board->StepPosition = step;
    engine.Step(Frame);
    row->Board = board;
    // The row is moved away from the origin, so that a mix-up of local and world coordinates would
    // show in the positions checked below.
    row->Owner()->SetPosition(P3(-3, -5, 0));
    auto first = model->CreateBuff(Card("Pet.Cat"), Game::OriginPositionTypes::Step);
    // Lets the first card finish its entrance, so that it rests in slot 0 at the row's own origin
    // and has played its one sound before the second card starts.
    Run(1.0f);
    EXPECT_TRUE(Near(View(first).Owner()->LocalPosition(), P3()));
    EXPECT_EQ(heard["Game_BuffPlace"], 1);
    auto second = model->CreateBuff(Card("Pet.Dog"), Game::OriginPositionTypes::Step);
    ASSERT_EQ(second->Index, 1);
    Platform::SceneObject& card = *View(second).Owner();
    // Compared in world coordinates, because the anchor hangs under the board and the card under
    // the row.
    EXPECT_TRUE(Near(card.Position(), step->Position()));
    // Stops two frames before the end of the entrance, when the card is still on its way and
    // silent. The three frames run below carry it one frame past the end.
    Run(GameBuffListComponent::EnterDuration - 2 * Frame);
    EXPECT_FALSE(Near(card.LocalPosition(), row->SlotPosition(1)));
    EXPECT_EQ(heard["Game_BuffPlace"], 1);
    Run(3 * Frame);
    EXPECT_TRUE(Near(card.LocalPosition(), P3(row->StepOffset, 0, 0)));
    EXPECT_EQ(heard["Game_BuffPlace"], 2);
    // The landing's pulse grows the shown picture and brings it back.
    Platform::SceneObject* picture = View(second).GetImageTransform();
    // Dog has no sprite in the library, yet its display is the one switched on, so the pulse still
    // has a transform to work on.
    ASSERT_TRUE(picture);
    Run(0.15f);
    EXPECT_GT(picture->LocalScale().x, 1.2f);
    Run(0.5f);
    EXPECT_NEAR(picture->LocalScale().x, 1.0f, 1e-3f);
}

}  // namespace
