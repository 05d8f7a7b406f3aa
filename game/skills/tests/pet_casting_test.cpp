/*
 * Runs skill casts on a row of pet cards without a screen and checks what the row, its pets, the
 * buff rows and the host saw. A cast goes in stages the tests step by hand: ShowAndCastSkill
 * starts the focus move, FocusFrames runs it to its end, where the skill is cast and paid for,
 * Device->Pump lets the skill finish and apply its results, and UpdateSkillCasting then frees the
 * row. Host calls and traced view calls land in one list, Host.Env.Calls, so order is checked by
 * position there. Tests clear that list just before the part they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/pieces/PieceAction.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/definitions/ValueLevelUpInfo.h"
#include "model/registry/Cards.h"

namespace VarnikSkillTest {
namespace {

using VarnikModelTest::Store;

// The buff rows' questions, answered plainly.
// A cast of the repeat skill with nothing to repeat counts as cast and
// finishes at the next drain of the main-thread queue: the whole flow runs
// without any board content.
class PetCasting : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // The default config is static state shared between tests, so it is cleared here before
        // this test's own is stored, and again in TearDown.
        TazenGameConfig::Default(nullptr);
        auto config = std::make_shared<TazenGameConfig>();
        // This name must match the key the level-up table is stored under below.
        config->CardLevelUpNormal = Tessil::String("N");
        auto table = std::make_shared<CardLevelUpInfo>();
        table->Rare = RareValue::Normal;
        table->LevelUps.push_back(std::make_shared<CardLevelUpItem>());
        Store({{"Game", {config}}, {"N", {table}}});
        Trace.SetKinds(TraceAll);
        // Copies the traced view operations named here into Host.Env.Calls, cut to start at the
        // operation's name and prefixed with "view ". That puts them in one sequence with the
        // host's own calls, which is what lets a test compare their order.
        Trace.SetSink([this](const std::string& line) {
            for (const char* op : {"AniFillEnergyBallToPet(", "MoveFocus(", "HideSkillText(", "MoveOut(", "UpdateState("}) {
                const auto at = line.find(op);
                if (at != std::string::npos) Host.Env.Calls.push_back("view " + line.substr(at));
            }
        });
        BuffHost.View = View.get();
        for (int s = 0; s < 2; ++s) {
            const auto side = static_cast<PlayerSides>(s);
            auto& view = View->HeadlessBuffs(side);
            BuffRows[s] = std::make_shared<TazenBuffList>(&view, &BuffHost);
            BuffRows[s]->Side = side;
            view.SetRow(BuffRows[s]);
            // A raw pointer: BuffRows keeps the row alive until TearDown.
            Host.Buffs[s] = BuffRows[s].get();
        }
    }
    void TearDown() override {
        // The sink captures this fixture and writes into Host, so it goes before anything else is
        // taken down.
        Trace.SetSink({});
        for (auto& r : BuffRows) r.reset();
        TazenGameConfig::Default(nullptr);
        SkillTest::TearDown();
    }

    // A stored curve whose level-1 value is v.
    Tessil::String Curve(float v) {
        auto curve = std::make_shared<ValueLevelUpInfo>();
        curve->LevelUps = {v};
        // The counter gives a fresh key per call, so two abilities on one pet never share a curve:
        // the first call stores under "curve1", the second under "curve2". It keeps counting when
        // a test runs SetUp again by hand.
        const std::string key = "curve" + std::to_string(++_keys);
        Store({{key.c_str(), {curve}}});
        return Tessil::String(key);
    }
    void AddAttack(PetInfo& pet, AttackAbilities a, float v) {
        auto e = std::make_shared<AttackAbilityInfo>();
        e->Ability = a;
        e->LevelUps = Curve(v);
        e->StaticMode = true;
        pet.AttackAbilities.push_back(e);
    }
    void AddDefend(PetInfo& pet, DefendAbilities a, float v) {
        auto e = std::make_shared<DefendAbilityInfo>();
        e->Ability = a;
        e->LevelUps = Curve(v);
        e->StaticMode = true;
        pet.DefendAbilities.push_back(e);
    }

    // Replaces one side's deck and deals it in the order given: the first three keys stand on the
    // board as 0 to 2 and the rest wait in the library. Shuffling is switched off and the seed set
    // before the reload, because the reload deals the cards and draws the skills' seeds.
    TazenPetList& Load(std::vector<std::string> keys, PlayerSides side = PlayerSides::MySide) {
        auto& cards = side == PlayerSides::MySide ? Mode->MyCards : Mode->DefenderCards;
        cards.clear();
        for (const auto& k : keys) cards.push_back(Card(k));
        Mode->Shuffle = false;
        auto& row = Row(side);
        row.SetSeed(5);
        row.ReloadAllPets(0);
        return row;
    }
    // Frames until the focus move and its board timer are over.
    void FocusFrames() {
        // Sixty frames make one second. The clock moves first, so the board and the scheduler both
        // step at the new time. The main-thread queue is not pumped here, so a skill cast during
        // these frames stays unfinished.
        for (int i = 0; i < 60; ++i) {
            Time.Advance(1.0f / 60.0f);
            if (!Board->PiecePoppers().empty()) Board->Update();
            Scheduler.RunFrame(1.0f / 60.0f);
        }
    }
    // Looks for an unfinished popper rather than an empty list, since a finished one may still be
    // listed.
    bool BoardHeld() const {
        for (const auto& p : Board->PiecePoppers())
            if (!p->IsFinished) return true;
        return false;
    }
    // Position of the first call that begins with the prefix, or -1 when there is none. Later
    // repeats are not seen, so a stale entry from before the measured part would give a wrong
    // order.
    std::ptrdiff_t At(const std::string& prefix) const {
        const auto& c = Host.Env.Calls;
        auto it = std::find_if(c.begin(), c.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
        return it == c.end() ? -1 : it - c.begin();
    }

    // Declared before the rows, which are given its address, so it is destroyed after them.
    QuietBuffHost BuffHost;
    std::shared_ptr<TazenBuffList> BuffRows[2];
    int _keys = 0;
};

TEST_F(PetCasting, ACastFliesTheBallsFocusesCastsPaysAndLaterAppliesItsResults) {
    StorePets({{"A", PetDef(3)}, {"B", PetDef(4)}});
    auto& row = Load({"A", "B"});
    auto a = row.GetTazenPet(0);
    int started = 0, finished = 0;
    a->Skill->SkillStarted.Add([&] { ++started; });
    a->Skill->SkillFinished.Add([&] { ++finished; });
    // Full only thanks to three stored balls.
    row.EnergyBall = 3;
    ASSERT_TRUE(a->IsEnergyMaxUsingEnergyBall());
    Host.Env.Calls.clear();

    ASSERT_EQ(row.ShowAndCastSkill(0), SkillStatusCode::Success);
    EXPECT_EQ(row.CastingPet, a);
    EXPECT_TRUE(row.IsSkillFocusing);
    EXPECT_TRUE(BoardHeld());
    // While focusing, nothing is cast or paid and a second cast is refused.
    EXPECT_EQ(row.ShowAndCastSkill(1), SkillStatusCode::OtherSkillCasting);
    EXPECT_EQ(row.EnergyBall, 3);
    EXPECT_EQ(started, 0);
    // An update in the middle of the focus move must not drop the casting pet.
    row.UpdateSkillCasting();
    EXPECT_EQ(row.CastingPet, a);

    FocusFrames();
    EXPECT_FALSE(row.IsSkillFocusing);
    EXPECT_FALSE(BoardHeld());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(row.EnergyBall, 0);
    // The three balls paid for the whole cast, so the pet is still missing all three of its own
    // energy.
    EXPECT_EQ(a->EnergyRest, 3);
    EXPECT_EQ(row.LastUsedSkill, a->Skill);
    EXPECT_EQ(row.LastUsedSkillIndex, 0);
    EXPECT_EQ(Host.Level.MySkillCasted, 1);
    EXPECT_EQ(Host.Round.MySkillCasted, 1);
    // The cast is still under way: the board keeps waiting.
    row.UpdateSkillCasting();
    EXPECT_EQ(row.CastingPet, a);

    // A marker in the call list: steps placed after it in the order below must have come from the
    // pump or later, not from the focus frames.
    Host.Env.Calls.emplace_back("drain");
    Device->Pump();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(a->State, GamePetState::SkillCasted);
    // The finished skill alone does not free the row; this update sees that the cast is over and
    // clears the casting pet and its index.
    row.UpdateSkillCasting();
    EXPECT_EQ(row.CastingPet, nullptr);
    EXPECT_EQ(row.CastingPetIndex, -1);
    EXPECT_EQ(started, 1);

    const std::vector<std::string> order = {
        "view AniFillEnergyBallToPet(", "view MoveFocus(", "view HideSkillText(",
        "action GuiTypes.ktype|AttackerUseEnergyBall 3", "event GuiTypes.ktype|SkillUsedAttack", "drain",
        "view MoveOut(", "CalculateAbility"};
    // Starting at -1 makes a missing step fail too, since At answers -1 and that is not greater.
    // Taking the maximum keeps one failed step from loosening the check on those after it.
    std::ptrdiff_t last = -1;
    for (const auto& step : order) {
        const auto at = At(step);
        EXPECT_GT(at, last) << step;
        last = std::max(last, at);
    }
    EXPECT_NE(Host.Env.Calls[static_cast<std::size_t>(At("view AniFillEnergyBallToPet("))].find(", 3, True, False, 0.5)"),
              std::string::npos);
    EXPECT_NE(Host.Env.Calls[static_cast<std::size_t>(At("view MoveFocus("))].find("0.2, 0.3, 0.4)"), std::string::npos);
    EXPECT_NE(Host.Env.Calls[static_cast<std::size_t>(At("view MoveOut("))].find("(0.2"), std::string::npos);
    EXPECT_EQ(Host.Env.Count("CalculateAbility"), 1);
}

TEST_F(PetCasting, RefusedStartsChangeNothingAndARefusalAtTheCastMovesTheCardOut) {
    StorePets({{"A", PetDef(3)}, {"B", PetDef(4)}, {"C", PetDef(4)}, {"D", PetDef(4)}});
    auto& row = Load({"A", "B", "C", "D"});
    // Pet 0 is ready to cast, so the refusals below come from the index asked for and not from a
    // row where nothing could be cast.
    row.GetTazenPet(0)->EnergyRest = 0;
    struct Case {
        int32_t index;
        // Pet 1 still misses energy; index 3 lies past the three board places, as D is in the
        // library; -1 names no pet.
        SkillStatusCode status;
    } cases[] = {{1, SkillStatusCode::InCD}, {3, SkillStatusCode::SkillNotExsit}, {-1, SkillStatusCode::SkillNotExsit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(row.ShowAndCastSkill(c.index), c.status);
        EXPECT_EQ(row.CastingPet, nullptr);
        EXPECT_FALSE(row.IsSkillFocusing);
    }
    row.GetTazenPet(1)->SetSkillDisabled(true);
    // With no energy missing, being disabled is the only reason left to refuse.
    row.GetTazenPet(1)->EnergyRest = 0;
    EXPECT_EQ(row.ShowAndCastSkill(1), SkillStatusCode::SkillDisabled);

    // The pet loses its energy while its card moves: the cast is refused,
    // nothing is paid and the card leaves as cast.
    auto a = row.GetTazenPet(0);
    ASSERT_EQ(row.ShowAndCastSkill(0), SkillStatusCode::Success);
    a->EnergyRest = 2;
    Host.Env.Calls.clear();
    FocusFrames();
    // The refusal frees the row within the focus frames, with neither a pump nor
    // UpdateSkillCasting, because no skill was started that could finish later.
    EXPECT_EQ(row.CastingPet, nullptr);
    EXPECT_EQ(row.CastingPetIndex, -1);
    EXPECT_EQ(a->State, GamePetState::SkillCasted);
    EXPECT_EQ(a->EnergyRest, 2);
    EXPECT_EQ(row.LastUsedSkill, nullptr);
    EXPECT_EQ(Host.Env.Count("event GuiTypes.ktype|SkillUsedAttack"), 0);
    EXPECT_EQ(Host.Level.MySkillCasted, 0);
    EXPECT_GE(At("view MoveOut("), 0);
}

TEST_F(PetCasting, TheAutomaticStartRefusesABuffPetWhileTheBuffRowIsFull) {
    auto buffer = PetDef(0);
    buffer->Upgrades->BuffDuration = 3;
    StorePets({{"A", buffer}});
    auto& row = Load({"A"});
    // The limit of 20 turns a row that never fills into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 20 && !BuffRows[0]->IsBuffFull(); ++i) BuffRows[0]->CreateBuff(Card("A"), OriginPositionTypes::Skill1);
    ASSERT_TRUE(BuffRows[0]->IsBuffFull());
    EXPECT_EQ(row.AutoShowAndCastSkill(0), SkillStatusCode::BuffIsFull);
    EXPECT_EQ(row.CastingPet, nullptr);
    // The plain start does not look at the buff row.
    EXPECT_EQ(row.ShowAndCastSkill(0), SkillStatusCode::Success);
    // The buff row is still full here, so this answer shows that a running cast is checked before
    // the buffs.
    EXPECT_EQ(row.AutoShowAndCastSkill(0), SkillStatusCode::OtherSkillCasting);
}

TEST_F(PetCasting, FinishedCastsGiveShieldsCardsAndBuffsInOrder) {
    struct Case {
        const char* name;
        PlayerSides side;
        bool halfShield;
        bool buffSkill;
        int32_t shieldHp;              // of the side's shield afterwards, 0 for none
        int32_t buffs;                 // non-shield buffs afterwards
        std::vector<std::string> order;  // of the calls named, as they came
    } cases[] = {
        {"mine: shield, then cards, then its buff", PlayerSides::MySide, false, false, 4, 1,
         {"notice Game_Notice_CreateShield", "sound Game_Card", "notice Game_Notice_FillCardAll",
          "ResetMyStickAttackTwiceFlag", "CalculateAbility"}},
        {"mine with the half shield of buff duration 5", PlayerSides::MySide, true, false, 6, 1,
         {"notice Game_Notice_CreateShield", "notice Game_Notice_FillCardAll", "CalculateAbility"}},
        {"mine, a buff skill makes no extra buff", PlayerSides::MySide, false, true, 4, 0,
         {"notice Game_Notice_CreateShield", "notice Game_Notice_FillCardAll", "CalculateAbility"}},
        {"the defender's", PlayerSides::DefenderSide, false, false, 4, 1,
         {"notice Game_Notice_CreateShield", "notice Game_Notice_FillCardAll", "CalculateAbility"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture so that shields, buffs and counters of one case do not reach the
        // next. The framework's own TearDown then matches the last SetUp. References into the
        // fixture, such as the row, must be taken after this point.
        TearDown();
        SetUp();
        Mode->SetAbility(Varnik::Model::CharacterAbilities::CastSkillAddHalfShield, c.halfShield);
        auto pet = PetDef(0);
        pet->Upgrades->BuffDuration = 5;
        if (c.buffSkill) pet->AttackSkill = AttackSkillTypes::CreateBuff;
        // The pet carries abilities for both sides so one definition serves all cases.
        // StickAttackTwice is given only as an attack ability, and its reset is expected only on
        // my side.
        AddAttack(*pet, AttackAbilities::SkillCastCreateShield, 4.6f);
        AddAttack(*pet, AttackAbilities::SkillCastFillCardAll, 1);
        AddAttack(*pet, AttackAbilities::StickAttackTwice, 1);
        AddDefend(*pet, DefendAbilities::SkillCastCreateShield, 4.6f);
        AddDefend(*pet, DefendAbilities::SkillCastFillCardAll, 1);
        StorePets({{"S", pet}, {"B", PetDef(4)}, {"C", PetDef(4)}, {"D", PetDef(4)}});
        auto& row = Load({"S", "B", "C", "D"}, c.side);
        Host.Env.Calls.clear();
        if (c.buffSkill) {
            // The buff skills make no skill here: the finish is handed to the row as it comes.
            auto caster = row.GetTazenPet(0);
            // Set by hand because no skill runs to do it; a fill swaps out only pets in this
            // state.
            caster->SetState(GamePetState::SkillCasted);
            row.Pet_PetSkillFinished(*caster);
        } else {
            ASSERT_EQ(row.ShowAndCastSkill(0), SkillStatusCode::Success);
            FocusFrames();
            // The pump alone applies the results checked below; UpdateSkillCasting is not needed
            // for them.
            Device->Pump();
        }

        auto& buffs = *BuffRows[static_cast<int>(c.side)];
        auto shield = buffs.FindShield();
        // The ability's 4.6 gives a shield of 4, the fraction dropped. With the half shield, a
        // buff duration of 5 adds 2, making 6; adding 2.5 to 4.6 first would have given 7.
        EXPECT_EQ(shield ? shield->Hp : 0, c.shieldHp);
        int32_t plain = 0;
        // The shield sits in the same list as the other buffs, so it is left out of the count.
        for (const auto& b : buffs.Buffs()) plain += b->IsShield ? 0 : 1;
        EXPECT_EQ(plain, c.buffs);
        // One library pet comes in; the caster stays out.
        EXPECT_EQ(row.IndexOfInBoardPet(Tessil::String("D")), 2);
        std::ptrdiff_t last = -1;
        for (const auto& step : c.order) {
            const auto at = At(step);
            EXPECT_GT(at, last) << step;
            last = std::max(last, at);
        }
        // The scripts listen on the family's full key, one per side.
        const bool mine = c.side == PlayerSides::MySide;
        EXPECT_EQ(Host.Env.Count(mine ? "event GuiTypes.ktype|SkillUsedAttack" : "event GuiTypes.ktype|SkillUsedDefend"),
                  c.buffSkill ? 0 : 1);
        EXPECT_EQ(Host.Env.Count("ResetMyStickAttackTwiceFlag"), mine ? 1 : 0);
        EXPECT_EQ(Host.Env.Count("CalculateAbility"), 1);
    }
}

TEST_F(PetCasting, TappingAndPressingCards) {
    StorePets({{"A", PetDef(3)}, {"B", PetDef(4)}, {"C", PetDef(4)}, {"D", PetDef(4)}});
    auto& row = Load({"A", "B", "C", "D"});
    auto& theirs = Load({"A", "B"}, PlayerSides::DefenderSide);
    // The pet's view is held weakly; the locked pointer lives until the end of the call it is
    // passed to.
    auto view = [](const TazenPetList::PetPtr& p) { return p->PetView.lock(); };

    row.Pet_PetClicked(nullptr);
    row.Pet_PetClicked(view(row.GetTazenPet(1)).get());
    theirs.Pet_PetClicked(view(theirs.GetTazenPet(0)).get());
    row.Pet_PetClicked(view(row.GetInLibPetAt(0)).get());  // a library card opens nothing
    EXPECT_EQ(Host.Env.Count("panel mine 1"), 1);
    EXPECT_EQ(Host.Env.Count("panel defender 0"), 1);
    // The total shows that the null tap and the library tap opened no panel.
    EXPECT_EQ(Host.Env.Count("panel"), 2);

    row.SetGamePetPressing(1);
    EXPECT_TRUE(row.GetGamePetIsPressing(1));
    // Only one card is pressed at a time, so pressing 2 releases 1. An index outside the row, such
    // as 7, simply reads as not pressed.
    row.SetGamePetPressing(2);
    EXPECT_FALSE(row.GetGamePetIsPressing(1));
    EXPECT_TRUE(row.GetGamePetIsPressing(2));
    EXPECT_FALSE(row.GetGamePetIsPressing(7));
    row.UnsetGamePetPressing();
    EXPECT_FALSE(row.GetGamePetIsPressing(2));

    // While a cast is under way a tap opens nothing.
    row.GetTazenPet(0)->EnergyRest = 0;
    // No frames are run after this, so the cast is still in its focus move when the tap comes.
    ASSERT_EQ(row.ShowAndCastSkill(0), SkillStatusCode::Success);
    row.Pet_PetClicked(view(row.GetTazenPet(1)).get());
    EXPECT_EQ(Host.Env.Count("panel"), 2);
}

}  // namespace
}  // namespace VarnikSkillTest
