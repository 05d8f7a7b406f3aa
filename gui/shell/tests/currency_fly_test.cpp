// The currency flights of the main UI: icon counts and their real-time
// spacing, the reward's order and delays, the hotpots and the pulse.
#include <gtest/gtest.h>

#include <map>

#include "framework/reactive/DezMapper.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/tests/EffectTestSupport.h"
#include "registry/Rexes.h"

namespace {

using Platform::SceneObject;
using Platform::Vector3;
using Varnik::Client::Rexes;
using Varnik::Model::HotpotSlotItem;
using Varnik::Model::HotpotSlotStates;
using Varnik::Model::RewardInfo;
using VarnikScripts::GuiComponent::CurrencyFlyEffectComponent;
using VarnikScripts::GuiComponent::IHotpotSlot;
using VarnikScripts::GuiComponent::IHotpotSlots;

struct Slot final : IHotpotSlot {
    // Each entry pairs the position the flight starts from with its delay, so a test can check how
    // often a slot was used as well as with what.
    std::vector<std::pair<Vector3, float>> FadeIns;
    void HotpotFadeIn(Vector3 from, float delay) override { FadeIns.emplace_back(from, delay); }
    // The flights use only the fade-in.
    std::shared_ptr<Platform::SceneObject> Object() override { return nullptr; }
    std::shared_ptr<VarnikScripts::GuiComponent::IHotpotItem> HotpotItem() override { return nullptr; }
};

// Stands in for the home page's slots. Lookups by key and for the first ready slot answer null, so
// a flight can reach a slot here only by its index.
struct Slots final : Tessil::Object, IHotpotSlots {
    std::vector<std::shared_ptr<Slot>> All;
    std::shared_ptr<IHotpotSlot> SlotAt(int32_t index) override {
        // The range is checked on the signed index before the cast to size_t, where a negative
        // value would turn into a huge one.
        if (index < 0 || index >= static_cast<int32_t>(All.size())) return nullptr;
        return All[static_cast<size_t>(index)];
    }
    std::shared_ptr<IHotpotSlot> GetSlot(const Tessil::String&) override { return nullptr; }
    std::shared_ptr<IHotpotSlot> GetFirstReadyHotpotSlot() override { return nullptr; }
};

// These four fields are what the matching tests vary: a reward's hotpot and a player's slot are
// both built here and differ only in the arguments.
std::shared_ptr<HotpotSlotItem> Hotpot(const char* key, int32_t rank, HotpotSlotStates state, int32_t duration) {
    auto h = std::make_shared<HotpotSlotItem>();
    h->Hotpot = Tessil::String(key);
    h->Rank = rank;
    h->State = state;
    h->Duration = duration;
    return h;
}

class CurrencyFly : public EffectTest::World {
protected:
    CurrencyFly() {
        // The reset comes before the sound listener is added, as it would otherwise take the
        // listener away with the rest.
        Rexes::ResetForTests();
        sounds = Rexes::PlaySound().AddActionListener([this](Tessil::String name) { played.push_back(name.str()); });
        auto ui = engine.CreateObject("MainUI");
        fly = ui->AddComponent<CurrencyFlyEffectComponent>();
        // Both targets are children of the main UI, where the flying copies appear too, so Icons
        // has to leave the originals out by identity.
        gold = engine.CreateObject("GoldIcon", ui.get());
        gold->SetPosition(Vector3(5, 9, 0));
        diamond = engine.CreateObject("DiamondIcon", ui.get());
        diamond->SetPosition(Vector3(-5, 9, 0));
        fly->GoldTarget = gold;
        fly->DiamondTarget = diamond;
        source = engine.CreateObject("Chest");
        source->SetPosition(Vector3(0, -3, 0));
        // The function reads playerSlots at each call, so a test may fill the list after the
        // component has been set up.
        fly->PlayerHotpotSlots = [this] { return playerSlots; };
        engine.Step(EffectTest::Frame);
    }
    ~CurrencyFly() override {
        // The listener captures this fixture, so it is removed before the fixture's members go
        // away; the reset then leaves nothing for the next test.
        sounds->Dispose();
        Rexes::ResetForTests();
    }
    // The icons alive now: copies of a target under the main UI, by target name.
    std::map<std::string, int32_t> Icons() const {
        // Copies carry their target's name, which makes the name a usable key, while the two
        // originals are told apart by pointer. Objects already going away are skipped though still
        // listed as children. A name with no icons has no entry and reads as 0 through the index
        // operator.
        std::map<std::string, int32_t> n;
        for (const auto& c : fly->Owner()->Children())
            if (c != gold && c != diamond && !c->IsGoingAway()) ++n[c->NameText()];
        return n;
    }
    // Steps until `seconds` of real time have passed, noting the icon count each frame.
    std::vector<std::map<std::string, int32_t>> Run(float seconds, float dt = 0.01f) {
        std::vector<std::map<std::string, int32_t>> out;
        // The small margin keeps rounding in the summed time from adding a frame: 0.12 s at 0.01 s
        // gives 12 entries. Entry i is taken after its frame, so it shows the state at (i + 1) *
        // dt, and counts[4] is the state at 0.05 s.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Step(dt);
            out.push_back(Icons());
        }
        return out;
    }

    std::shared_ptr<CurrencyFlyEffectComponent> fly;
    std::shared_ptr<SceneObject> gold, diamond, source;
    std::vector<std::shared_ptr<HotpotSlotItem>> playerSlots;
    std::vector<std::string> played;
    std::shared_ptr<Tessil::IDisposable> sounds;
};

TEST_F(CurrencyFly, IconCountsFollowTheUnitAndTheCap) {
    struct Case {
        // Gold counts one icon per ten, at least one for a positive value and at most 30: 9 gives
        // 1, 250 gives 25 and 1000 is held at 30. Zero and negative values give none, and the
        // delay comes back unchanged.
        int32_t value;
        int32_t icons;
    } gold[] = {{0, 0}, {-4, 0}, {5, 1}, {9, 1}, {250, 25}, {1000, 30}};
    for (const auto& c : gold) {
        SCOPED_TRACE(c.value);
        const float after = fly->StartGoldFly(c.value, source.get(), 2.0f);
        // The result is the delay after the last icon's turn, 0.05 s per icon: 250 gold from 2.0 s
        // gives 3.25 s.
        EXPECT_FLOAT_EQ(after, 2.0f + static_cast<float>(c.icons) * 0.05f);
    }
    EXPECT_FLOAT_EQ(fly->StartGoldFly(9, source.get(), 0), 0.05f);
    // Diamonds count one icon each, so 3 give 0.15 s, where 9 gold give a single icon's 0.05 s.
    EXPECT_FLOAT_EQ(fly->StartDiamondFly(3, source.get(), 0), 0.15f);
}

TEST_F(CurrencyFly, IconsComeInRealTimeGrowAndFlyIntoTheTargetWhichPulsesWithASound) {
    // Half speed separates the two clocks: the spacing between icons must stay in real time while
    // growth and flight slow down.
    engine.SetTimeScale(0.5f);
    fly->StartGoldFly(30, source.get(), 0);
    // Three icons 0.05 s of real time apart (the first in the next frame's due calls).
    auto counts = Run(0.12f);
    EXPECT_EQ(counts[0]["GoldIcon"], 1);
    EXPECT_EQ(counts[4]["GoldIcon"], 1);
    EXPECT_EQ(counts[5]["GoldIcon"], 2);
    EXPECT_EQ(counts[10]["GoldIcon"], 3);
    // Each pops up near the source at scale 0 and grows to 0.45.
    for (const auto& c : fly->Owner()->Children()) {
        // The targets are siblings of the icons and stand far from the chest, so they are passed
        // over.
        if (c == gold || c == diamond) continue;
        EXPECT_LE(std::fabs(c->Position().x), 1.0f);
        EXPECT_LE(std::fabs(c->Position().y + 3), 1.0f);
        EXPECT_LT(c->LocalScale().x, 0.45f);
    }
    EXPECT_TRUE(played.empty());
    // Game time runs at half: 0.5 s of growing and 1 s of flight take 3 s of real time.
    Run(3.2f, 0.02f);
    // The third icon starts at about 0.1 s and needs 3 s, and by now 3.32 s have passed, so every
    // icon has arrived and been removed.
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(played, (std::vector<std::string>{"Currency_Gold", "Currency_Gold", "Currency_Gold"}));
}

TEST_F(CurrencyFly, AnArrivingIconRestartsThePulseFromOne) {
    fly->StartGoldFly(20, source.get(), 0);
    // Both icons arrive 1.5 s after their start, 0.05 s apart.
    for (int i = 0; i < 200 && played.empty(); ++i) engine.Step(0.01f);
    ASSERT_EQ(played.size(), 1u);
    engine.Step(0.01f);
    engine.Step(0.01f);
    // Taken two frames into the first pulse, this is larger than one frame's growth from 1, which
    // is what makes the comparison after the second arrival meaningful.
    const float mid = gold->LocalScale().x;
    EXPECT_GT(mid, 1.0f);
    for (int i = 0; i < 10 && played.size() < 2; ++i) engine.Step(0.01f);
    ASSERT_EQ(played.size(), 2u);
    // Restarted from 1 in this frame's completion: one frame's growth at most.
    EXPECT_LT(gold->LocalScale().x, mid);
    Run(0.5f);
    // The scale returns to exactly 1 after the restarted pulse, so overlapping arrivals do not
    // leave the target enlarged.
    EXPECT_FLOAT_EQ(gold->LocalScale().x, 1.0f);
}

TEST_F(CurrencyFly, ARewardFliesGoldThenDiamondsWithTheirGapsAndOneStartSound) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Gold = 100;
    reward->Diamond = 5;
    const float after = fly->StartRewardFly(reward, source.get(), 0);
    // The sum is written in the order in which the delay builds up, since the next check is exact
    // and another grouping of the floats could differ in the last bit. Ten gold icons take 0.5 s,
    // a gap 0.2 s, five diamonds 0.25 s and a second gap 0.2 s, 1.15 s in total.
    const float expected = ((0.0f + 10.0f * 0.05f) + 0.2f) + 5.0f * 0.05f + 0.2f;
    EXPECT_EQ(after, expected);
    EXPECT_FLOAT_EQ(after, 1.15f);
    // No frame has run yet, so the start sound is played by the call itself, once for gold and
    // diamonds together.
    EXPECT_EQ(played, (std::vector<std::string>{"CurrencyFlyStart"}));
    // Ten gold icons over 0 to 0.45 s, diamonds from 0.7 s.
    auto counts = Run(1.0f);
    EXPECT_EQ(counts[47]["GoldIcon"], 10);
    EXPECT_EQ(counts[47]["DiamondIcon"], 0);
    // Entry 68 is the state at 0.69 s, just before the diamonds begin at 0.7 s; entry 72 at 0.73 s
    // has the first, and entry 99 at 1.0 s has all five, the last having started at 0.9 s.
    EXPECT_EQ(counts[68]["DiamondIcon"], 0);
    EXPECT_EQ(counts[72]["DiamondIcon"], 1);
    EXPECT_EQ(counts[99]["DiamondIcon"], 5);
}

TEST_F(CurrencyFly, AnEmptyRewardOrOneOfCardsOnlyPlaysNothingAndKeepsTheDelay) {
    auto cards = std::make_shared<RewardInfo>();
    cards->Cards.push_back(nullptr);
    // The comparison is exact on purpose: with nothing to fly, the delay is handed back as it
    // came, with no gap added. The same holds for a null reward and for a null source.
    EXPECT_EQ(fly->StartRewardFly(cards, source.get(), 0.3f), 0.3f);
    EXPECT_EQ(fly->StartRewardFly(nullptr, source.get(), 0.3f), 0.3f);
    auto gold100 = std::make_shared<RewardInfo>();
    gold100->Gold = 100;
    EXPECT_EQ(fly->StartRewardFly(gold100, nullptr, 0.3f), 0.3f);
    Run(0.2f);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(Icons().empty());
}

TEST_F(CurrencyFly, RewardedHotpotsFlyIntoTheirMatchingSlotAtOnce) {
    auto slots = std::make_shared<Slots>();
    for (int i = 0; i < 3; ++i) slots->All.push_back(std::make_shared<Slot>());
    // The slots are offered under their interface in the global mapper, where the component finds
    // them. The offer outlives this test unless it is disposed, and the test without a home page
    // relies on finding none.
    auto offer = Tessil::Dez::Mapping::DezMapper::Global()->Provide<IHotpotSlots>(slots);
    playerSlots = {Hotpot("Hotpot.A", 2, HotpotSlotStates::HasHotpot, 60), Hotpot("Hotpot.B", 1, HotpotSlotStates::HasHotpot, 60),
                   Hotpot("Hotpot.B", 3, HotpotSlotStates::HasHotpot, 60)};
    auto reward = std::make_shared<RewardInfo>();
    // Rank 0 matches any rank: the first B; rank 3 the third; a changed
    // duration, or a hotpot no longer there, matches none.
    reward->Hotpots = {Hotpot("Hotpot.B", 0, HotpotSlotStates::HasHotpot, 60), Hotpot("Hotpot.B", 3, HotpotSlotStates::HasHotpot, 60),
                       Hotpot("Hotpot.A", 2, HotpotSlotStates::HasHotpot, 30), Hotpot("Hotpot.C", 0, HotpotSlotStates::HasHotpot, 60)};
    // Hotpots do not lengthen the reward's delay, and they do not wait for it either: the fade-in
    // recorded below has delay 0 although the call was given 0.5 s.
    EXPECT_EQ(fly->StartRewardFly(reward, source.get(), 0.5f), 0.5f);
    // The player does hold Hotpot.A at rank 2 in this slot, but for 60 and not 30, so the
    // differing duration alone rules the match out.
    EXPECT_TRUE(slots->All[0]->FadeIns.empty());
    ASSERT_EQ(slots->All[1]->FadeIns.size(), 1u);
    EXPECT_EQ(slots->All[1]->FadeIns[0], std::make_pair(Vector3(0, -3, 0), 0.0f));
    ASSERT_EQ(slots->All[2]->FadeIns.size(), 1u);
    EXPECT_EQ(played, (std::vector<std::string>{"CurrencyFlyStart"}));
    // An index outside the slots flies nothing.
    EXPECT_EQ(fly->HotpotFly(7, source.get(), 1.0f), 1.0f);
    offer->Dispose();
}

TEST_F(CurrencyFly, WithoutTheHomePageAHotpotFlightDoesNothing) {
    playerSlots = {Hotpot("Hotpot.A", 2, HotpotSlotStates::HasHotpot, 60)};
    // The player's slot is valid here and no slots are offered, so the flight has nowhere to go
    // and returns the delay as given; the reward below would match that slot and ends the same
    // way.
    EXPECT_EQ(fly->HotpotFly(0, source.get(), 0.4f), 0.4f);
    auto reward = std::make_shared<RewardInfo>();
    reward->Hotpots = {Hotpot("Hotpot.A", 2, HotpotSlotStates::HasHotpot, 60)};
    EXPECT_EQ(fly->StartRewardFly(reward, source.get(), 0.4f), 0.4f);
}

}  // namespace
