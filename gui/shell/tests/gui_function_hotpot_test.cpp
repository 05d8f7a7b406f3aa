// The script functions of the home page's hotpots, called as the controllers
// call them, against fake hotpot and cooking slots offered to the global
// mapper and the sample's tutorial overlay (its finger pointer) in the
// logged-in world: the hint finger's index rules, the reported end of
// cooking, presses that act only as a tap would, and keys that name nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/base/IDisposable.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/CookingSlotProgress.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/ICookingSlots.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/tests/TutorialTestSupport.h"
#include "gui/windows/FingerTips.h"
#include "model/battle/CookingSlotItem.h"
#include "registry/Rexes.h"

namespace {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Functions::FingerDir;
using Varnik::Functions::GuiFunction;
using Varnik::Model::CookingSlotItem;
using Varnik::Model::CookingSlotStates;
using TutorialTesting::TutorialWorld;
namespace Shell = VarnikScripts::GuiComponent;

// The keys under which the tests count reports with Said().
constexpr const char* HotpotCanChest = "GuiTypes.ktype|HotpotCanChest";
constexpr const char* ButtonPressed = "GuiTypes.ktype|ButtonPressed";

// A hotpot item view built of real widgets, counting its buttons' clicks.
struct FakeItem final : Shell::IHotpotItem {
    // The index a cook press reports. It is set by the fixture and equals the slot's place in its
    // group.
    int32_t index = 0;
    std::shared_ptr<Platform::SceneObject> mark;
    std::shared_ptr<Platform::Button> protect, diamondOpen;
    std::shared_ptr<Platform::Toggle> select;
    // Click counts, raised by the listeners NewButton attaches. Those listeners hold references to
    // these fields, so the item must live as long as its buttons are clicked.
    int protects = 0, diamondOpens = 0;

    int32_t Index() const override { return index; }
    // The menu is the toggle itself: showing it turns the toggle on, so whoever listens to the
    // toggle hears of it.
    void SetMenuShow(bool show) override { select->SetIsOn(show); }
    std::shared_ptr<Platform::SceneObject> Selected() override { return mark; }
    std::shared_ptr<Platform::Button> ProtectBtn() override { return protect; }
    std::shared_ptr<Platform::Button> DiamondOpenBtn() override { return diamondOpen; }
    std::shared_ptr<Platform::Toggle> SelectBtn() override { return select; }
};

struct FakeHotpotSlot final : Shell::IHotpotSlot {
    std::shared_ptr<Platform::SceneObject> obj;
    // Null for an empty slot, and also in the test of a slot that has a key but no item.
    std::shared_ptr<FakeItem> item;
    void HotpotFadeIn(Platform::Vector3, float) override {}
    std::shared_ptr<Platform::SceneObject> Object() override { return obj; }
    std::shared_ptr<Shell::IHotpotItem> HotpotItem() override { return item; }
};

// Slots in order, each under the key of its hotpot ("" for an empty slot).
struct FakeHotpotSlots final : Tessil::Object, Shell::IHotpotSlots {
    std::vector<std::pair<std::string, std::shared_ptr<FakeHotpotSlot>>> all;
    // Both ends are checked before the cast to an unsigned index, so -1 and the size itself give
    // null.
    std::shared_ptr<Shell::IHotpotSlot> SlotAt(int32_t index) override {
        if (index < 0 || index >= static_cast<int32_t>(all.size())) return nullptr;
        return all[static_cast<size_t>(index)].second;
    }
    std::shared_ptr<Shell::IHotpotSlot> GetSlot(const String& hotpot) override {
        // Two guards: an empty slot must not be found by an empty key, and a null key must not be
        // read as a string.
        for (const auto& [key, slot] : all)
            if (!key.empty() && !hotpot.IsNull() && key == hotpot.str()) return slot;
        return nullptr;
    }
    // Ready means no more here than having a key. With the slots "", "Hotpot.A", "Hotpot.B" the
    // answer is the second slot.
    std::shared_ptr<Shell::IHotpotSlot> GetFirstReadyHotpotSlot() override {
        for (const auto& [key, slot] : all)
            if (!key.empty()) return slot;
        return nullptr;
    }
};

// A cooking slot whose openable state is the home page's: a CookingSlotProgress.
struct FakeCookingSlot final : Shell::ICookingSlot {
    std::shared_ptr<Platform::SceneObject> obj;
    std::shared_ptr<FakeItem> item;
    Shell::CookingSlotProgress progress;
    std::shared_ptr<Platform::Button> open;
    // Empty until a test sets it, which is the state of a slot whose open action has not been
    // given yet.
    std::function<void()> openAction;

    std::shared_ptr<Platform::SceneObject> Object() override { return obj; }
    std::shared_ptr<Shell::IHotpotItem> HotpotItem() override { return item; }
    std::shared_ptr<CookingSlotItem> DisplayedData() override { return progress.DisplayedData(); }
    // The answer changes when the progress is updated, not when the clock moves, so a test must
    // call Update after advancing the time.
    bool CanOpenHotpot() const override { return progress.CanOpenHotpot(); }
    std::shared_ptr<Platform::Button> OpenBtn() override { return open; }
    std::function<void()> PressOpenHotpotAction() override { return openAction; }
};

struct FakeCookingSlots final : Tessil::Object, Shell::ICookingSlots {
    std::vector<std::shared_ptr<FakeCookingSlot>> all;
    // Searches what the slots display. The state must be HasHotPot, so a slot that lost its hotpot
    // is not found even though its data still names the key.
    std::shared_ptr<Shell::ICookingSlot> GetSlot(const String& hotpot) override {
        if (hotpot.IsNull()) return nullptr;
        for (const auto& slot : all) {
            const auto data = slot->DisplayedData();
            if (data && data->State == CookingSlotStates::HasHotPot && data->Hotpot == hotpot) return slot;
        }
        return nullptr;
    }
    // A hotpot that has finished cooking but still lies in its slot counts too, since only the
    // state is looked at.
    bool HasAnyHotpotSlot() override {
        for (const auto& slot : all) {
            const auto data = slot->DisplayedData();
            if (data && data->State == CookingSlotStates::HasHotPot) return true;
        }
        return false;
    }
};

// Puts fake slot groups before the functions under test and watches three results: the pointer's
// finger count, the reported messages, and the slot indexes sent to be cooked. Waiting and Cooking
// add the slots and offer each group when its first slot is made.
class HotpotFunctions : public TutorialWorld {
protected:
    void SetUp() override {
        TutorialWorld::SetUp();
        // A fatal assertion inside the base SetUp leaves only that function, so the failure has to
        // be asked for here before the overlay is used.
        ASSERT_FALSE(HasFatalFailure());
        fingers = overlay->GetComponentInChildren<Varnik::Views::FingerTipsComponent>(true);
        ASSERT_NE(fingers, nullptr);
        // The index and the listened hotpot go with the world's host: each
        // test starts with no hint shown and nothing listened to.
        ASSERT_EQ(GuiFunction::FingerIndex(), -1);
        ASSERT_TRUE(GuiFunction::ListenningHotpot().IsNullOrEmpty());
        // Collects each index a cook press sends out. The subscription is kept with the world,
        // because the listener writes into this fixture.
        world.keep.push_back(Rexes::GuiCookHotpot().AddActionListener([this](int32_t i) { cooked.push_back(i); }));
    }
    void TearDown() override {
        // Withdraws a hint that a test left shown, then lets go of the offers made to the global
        // mapper.
        GuiFunction::HotpotSlotHint(nullptr, false);
        offers.clear();
    }

    std::shared_ptr<Platform::SceneObject> Object(const std::string& name) { return world.engine->CreateObject(name); }
    // The listener keeps a reference to the counter, so the caller passes an int that outlives the
    // button: a field of a shared item or a member of the fixture.
    std::shared_ptr<Platform::Button> NewButton(const std::string& name, int& clicks) {
        auto button = Object(name)->AddComponent<Platform::Button>();
        button->OnClick.Add([&clicks] { ++clicks; });
        return button;
    }
    std::shared_ptr<FakeItem> Item(const std::string& name, int32_t index) {
        // The item is allocated before its buttons, so the counters have their final address when
        // the listeners take hold of them.
        auto item = std::make_shared<FakeItem>();
        item->index = index;
        item->mark = Object(name + "Selected");
        // Starts hidden, so a test can tell that a press has shown it.
        item->mark->SetActive(false);
        item->protect = NewButton(name + "Protect", item->protects);
        item->diamondOpen = NewButton(name + "DiamondOpen", item->diamondOpens);
        item->select = Object(name + "Select")->AddComponent<Platform::Toggle>();
        return item;
    }
    // A hotpot slot showing `key` ("" for an empty slot).
    std::shared_ptr<FakeHotpotSlot> Waiting(const std::string& key) {
        // The group is made and offered with its first slot only. A test that adds no slot
        // therefore runs without any group, which one test below relies on. The interface is
        // spelled out because it would otherwise be deduced as the fake's own type.
        if (!hotpots) Offer<Shell::IHotpotSlots>(hotpots = std::make_shared<FakeHotpotSlots>());
        auto slot = std::make_shared<FakeHotpotSlot>();
        // Taken before the slot is appended, so the first slot gets 0 and the item's index matches
        // its place in the group.
        const auto index = static_cast<int32_t>(hotpots->all.size());
        slot->obj = Object("HotpotSlot" + std::to_string(index));
        if (!key.empty()) slot->item = Item("HotpotItem" + std::to_string(index), index);
        hotpots->all.emplace_back(key, slot);
        return slot;
    }
    // A cooking slot cooking `key` until `seconds` from now.
    std::shared_ptr<FakeCookingSlot> Cooking(const std::string& key, double seconds, int32_t protection = 0) {
        // Offered on first use like the waiting slots, but as a group of its own, so a test can
        // have either one without the other.
        if (!cooking) Offer<Shell::ICookingSlots>(cooking = std::make_shared<FakeCookingSlots>());
        auto slot = std::make_shared<FakeCookingSlot>();
        const auto index = static_cast<int32_t>(cooking->all.size());
        slot->obj = Object("CookingSlot" + std::to_string(index));
        slot->item = Item("CookingItem" + std::to_string(index), index);
        // All cooking slots share this one counter, which shows whether any open button was really
        // clicked.
        slot->open = NewButton("CookingOpen" + std::to_string(index), opensTapped);
        auto data = std::make_shared<CookingSlotItem>();
        data->State = CookingSlotStates::HasHotPot;
        data->Hotpot = String(key);
        // Measured on the library's clock, which the tests move with Advance. With 0 seconds the
        // hotpot is already done.
        data->FinishTime = Tessil::Clock::UtcNow().AddSeconds(seconds);
        data->ProtectionDuration = protection;
        slot->progress.Display(data);
        // Display alone leaves the slot not openable, even when its time is up. This first Update
        // makes a slot with 0 seconds openable before the test begins.
        slot->progress.Update();
        cooking->all.push_back(slot);
        return slot;
    }
    // Offered under the interface the functions ask for.
    template <class T>
    void Offer(const std::shared_ptr<T>& group) {
        // The functions under test look in the global mapper, so the group is provided there. The
        // returned handle is kept until TearDown.
        offers.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<T>(group));
    }
    // Moves the clock only. The slots notice nothing until their progress is updated.
    void Advance(double seconds) { world.clock->Advance(Tessil::TimeSpan::FromSeconds(seconds)); }

    std::shared_ptr<Varnik::Views::FingerTipsComponent> fingers;
    std::shared_ptr<FakeHotpotSlots> hotpots;
    std::shared_ptr<FakeCookingSlots> cooking;
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
    std::vector<int32_t> cooked;
    int opensTapped = 0;
};

TEST_F(HotpotFunctions, TheHintShowsOneFingerOnTheFirstWaitingHotpotAndWithdrawsEveryFinger) {
    Waiting("");
    Waiting("Hotpot.A");
    Waiting("Hotpot.B");
    world.Step();
    GuiFunction::HotpotSlotHint(nullptr, true);
    // The second call is stopped by the hint index, which is no longer -1, and not by the number
    // of fingers on the screen.
    GuiFunction::HotpotSlotHint(nullptr, true);
    EXPECT_EQ(fingers->Count(), 1) << "an hint already shown is not shown twice";
    EXPECT_EQ(GuiFunction::FingerIndex(), 0);
    // A finger another function showed goes with the hint.
    GuiFunction::FingerTipsHotpot(nullptr, FingerDir::Up, String("Hotpot.B"), 0, 0);
    EXPECT_EQ(fingers->Count(), 2);
    // The withdrawal clears the whole pointer, so the finger on Hotpot.B goes too, although the
    // hint did not put it there.
    GuiFunction::HotpotSlotHint(nullptr, false);
    EXPECT_EQ(fingers->Count(), 0);
    EXPECT_EQ(GuiFunction::FingerIndex(), -1);
    // The index is the pointer's finger count minus one when the hint came.
    GuiFunction::FingerTipsHotpot(nullptr, FingerDir::Up, String("Hotpot.B"), 0, 0);
    GuiFunction::HotpotSlotHint(nullptr, true);
    EXPECT_EQ(fingers->Count(), 2);
    // One finger was there already and the hint adds a second, so the index is 2 - 1 = 1.
    EXPECT_EQ(GuiFunction::FingerIndex(), 1);
}

TEST_F(HotpotFunctions, NoHintWhileAHotpotCooksOrWithoutAWaitingOne) {
    Waiting("");
    // The only slot is empty, so the search for a first ready slot returns null.
    GuiFunction::HotpotSlotHint(nullptr, true);
    EXPECT_EQ(fingers->Count(), 0) << "no waiting hotpot";
    Waiting("Hotpot.A");
    // Hotpot.A could take the hint now, so the cooking hotpot is the one thing that holds it back.
    Cooking("Hotpot.C", 60);
    GuiFunction::HotpotSlotHint(nullptr, true);
    EXPECT_EQ(fingers->Count(), 0) << "a hotpot cooks";
    EXPECT_EQ(GuiFunction::FingerIndex(), -1);
    // Withdrawing a hint that is not shown leaves other fingers alone.
    GuiFunction::FingerTipsHotpot(nullptr, FingerDir::Up, String("Hotpot.A"), 0, 0);
    // The index is still -1, so the call stops before it clears the pointer and the finger on
    // Hotpot.A stays.
    GuiFunction::HotpotSlotHint(nullptr, false);
    EXPECT_EQ(fingers->Count(), 1);
}

// The finger count and the hint index are separate states. Closing fingers by another way changes
// only the count, so the hint cannot come back until it has been withdrawn by its own function.
TEST_F(HotpotFunctions, ClosingFingersElsewhereLeavesTheHintIndexSetUntilAHintFalse) {
    Waiting("Hotpot.A");
    world.Step();
    // Three other ways to close fingers. The last one gets an id that names nothing and must close
    // them all the same.
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"CloseFinger", [] { GuiFunction::CloseFinger(nullptr); }},
        {"CancelButtonFinger", [] { GuiFunction::CancelButtonFinger(nullptr); }},
        {"SetFlickerById off", [] { GuiFunction::SetFlickerById(nullptr, String("NoSuchId"), false, 0, 0); }},
    };
    for (const auto& [name, close] : closers) {
        GuiFunction::HotpotSlotHint(nullptr, true);
        ASSERT_EQ(fingers->Count(), 1) << name;
        close();
        EXPECT_EQ(fingers->Count(), 0) << name;
        EXPECT_EQ(GuiFunction::FingerIndex(), 0) << name;
        // Nothing is on the screen, yet the index of 0 still blocks a new hint.
        GuiFunction::HotpotSlotHint(nullptr, true);
        EXPECT_EQ(fingers->Count(), 0) << name << ": the index still says a hint is shown";
        // Brings the index back to -1, without which the next closer in the list would start with
        // no finger shown.
        GuiFunction::HotpotSlotHint(nullptr, false);
        EXPECT_EQ(GuiFunction::FingerIndex(), -1) << name;
    }
}

// The report and the finger follow different rules: the report is sent on each call for a cooked
// hotpot, whatever the flag says, while the finger obeys the flag and the hint index.
TEST_F(HotpotFunctions, ACookedHotpotIsReportedWithEitherHintAndItsFingerComesOnce) {
    auto cookedSlot = Cooking("Hotpot.Done", 0);
    Cooking("Hotpot.Busy", 600);
    ASSERT_TRUE(cookedSlot->CanOpenHotpot());
    // Both calls send the report, but only the first one adds a finger.
    GuiFunction::CookedHotpotSlotHint(nullptr, String("Hotpot.Done"), true);
    GuiFunction::CookedHotpotSlotHint(nullptr, String("Hotpot.Done"), true);
    EXPECT_EQ(Said(HotpotCanChest), 2);
    EXPECT_EQ(fingers->Count(), 1);
    EXPECT_EQ(GuiFunction::FingerIndex(), 0);
    // A finger that does not belong to the hint, added to see that the withdrawal below takes it
    // as well.
    GuiFunction::FingerTipsCookingHotpot(nullptr, FingerDir::Down, String("Hotpot.Busy"), 0, 0);
    ASSERT_EQ(fingers->Count(), 2);
    GuiFunction::CookedHotpotSlotHint(nullptr, String("Hotpot.Done"), false);
    EXPECT_EQ(Said(HotpotCanChest), 3) << "hint false still reports it";
    // Both fingers are gone, the hint's own and the one on Hotpot.Busy.
    EXPECT_EQ(fingers->Count(), 0);
    EXPECT_EQ(GuiFunction::FingerIndex(), -1);
    // Still cooking: no report, but the finger.
    GuiFunction::CookedHotpotSlotHint(nullptr, String("Hotpot.Busy"), true);
    EXPECT_EQ(Said(HotpotCanChest), 3);
    EXPECT_EQ(fingers->Count(), 1);
    // A key no cooking slot holds: nothing, not even the withdrawal.
    for (const auto& key : {String("Hotpot.None"), String(""), String()}) {
        GuiFunction::CookedHotpotSlotHint(nullptr, key, false);
        EXPECT_EQ(fingers->Count(), 1);
        // The finger shown for Hotpot.Busy keeps its index 0: an unknown key ends the call before
        // the hint flag is looked at.
        EXPECT_EQ(GuiFunction::FingerIndex(), 0);
    }
    EXPECT_EQ(Said(HotpotCanChest), 3);
}

// Update returns true at the moment a slot becomes openable, and a report goes out only if that
// slot's hotpot is the one listened to.
TEST_F(HotpotFunctions, OnlyTheLastListenedHotpotsEndOfCookingIsReportedOncePerDisplay) {
    auto a = Cooking("Hotpot.A", 10);
    auto b = Cooking("Hotpot.B", 20);
    GuiFunction::ListenHotpotCanChest(nullptr, String("Hotpot.A"));
    // One key is remembered, so this call takes the place of the one for Hotpot.A.
    GuiFunction::ListenHotpotCanChest(nullptr, String("Hotpot.B"));
    EXPECT_EQ(GuiFunction::ListenningHotpot(), String("Hotpot.B"));
    Advance(10);
    // Hotpot.A had 10 seconds and 10 have passed: a remaining time of exactly zero counts as
    // finished.
    EXPECT_TRUE(a->progress.Update()) << "the remaining time not above zero";
    EXPECT_TRUE(a->CanOpenHotpot());
    EXPECT_EQ(Said(HotpotCanChest), 0) << "a is no longer listened to";
    Advance(9.5);
    // Hotpot.B has 20 - 10 - 9.5 = 0.5 seconds left, so it is not finished yet.
    EXPECT_FALSE(b->progress.Update());
    EXPECT_FALSE(GuiFunction::CheckCookingFinish(nullptr, String("Hotpot.B")));
    Advance(1);
    // One more second puts the clock half a second past the finish, so this update is the one that
    // reports.
    EXPECT_TRUE(b->progress.Update());
    EXPECT_EQ(Said(HotpotCanChest), 1);
    // The slot is openable already, so a further update changes nothing and stays silent.
    EXPECT_FALSE(b->progress.Update());
    EXPECT_EQ(Said(HotpotCanChest), 1) << "once per display";
    // The same hotpot displayed again, its time already up, is reported again.
    b->progress.Display(b->progress.DisplayedData());
    // Displaying again clears the openable state even for the same data. That is why the next
    // update finds a change and reports a second time.
    EXPECT_FALSE(b->CanOpenHotpot());
    EXPECT_TRUE(b->progress.Update());
    EXPECT_EQ(Said(HotpotCanChest), 2);
    // A slot that lost its hotpot never becomes openable.
    auto lost = std::make_shared<CookingSlotItem>();
    lost->State = CookingSlotStates::HotpotLost;
    lost->Hotpot = String("Hotpot.B");
    // The data still names the hotpot that is listened to, so only the state can keep the report
    // back.
    b->progress.Display(lost);
    EXPECT_FALSE(b->progress.Update());
    EXPECT_EQ(Said(HotpotCanChest), 2);
}

// Checks each test function against one slot of each sort and three keys that name nothing. A
// cooked hotpot still counts as being in a cooking slot, and as protected when it has a protection
// duration.
TEST_F(HotpotFunctions, TheSlotTestsForEveryKind) {
    Waiting("Hotpot.Wait");
    Cooking("Hotpot.Cooking", 60, 0);
    Cooking("Hotpot.Protected", 60, 30);
    // Finished at once but with a protection of 30, so the finished and protecting answers are
    // both true for it.
    Cooking("Hotpot.Cooked", 0, 30);
    struct Case {
        String key;
        bool slot, cookingSlot, finished, protecting;
    };
    const std::vector<Case> cases = {
        {String("Hotpot.Wait"), true, false, false, false},
        {String("Hotpot.Cooking"), false, true, false, false},
        {String("Hotpot.Protected"), false, true, false, true},
        {String("Hotpot.Cooked"), false, true, true, true},
        {String("Hotpot.None"), false, false, false, false},
        {String(""), false, false, false, false},
        {String(), false, false, false, false},
    };
    for (const auto& c : cases) {
        // A null string has no text to read, so it gets a name of its own for the failure message.
        const std::string name = c.key.IsNull() ? "null" : "'" + c.key.str() + "'";
        EXPECT_EQ(GuiFunction::CheckHotpotSlot(nullptr, c.key), c.slot) << name;
        EXPECT_EQ(GuiFunction::CheckCookingHotpotSlot(nullptr, c.key), c.cookingSlot) << name;
        EXPECT_EQ(GuiFunction::CheckCookingFinish(nullptr, c.key), c.finished) << name;
        // Two names for one answer: the functions must agree for each key, null included.
        EXPECT_EQ(GuiFunction::CheckHotpotCooked(nullptr, c.key), GuiFunction::CheckCookingFinish(nullptr, c.key))
            << name;
        EXPECT_EQ(GuiFunction::CheckProtectingHotpotSlot(nullptr, c.key), c.protecting) << name;
    }
}

// Runs five button states against three buttons. The two menu presses are seen in the buttons'
// click counts, while the open press is seen in the slot's open action.
TEST_F(HotpotFunctions, PressesReachOnlyButtonsATapCouldReach) {
    auto slot = Cooking("Hotpot.C", 60);
    int actions = 0;
    slot->openAction = [&actions] { ++actions; };
    struct Case {
        const char* state;
        std::function<void(Platform::Button&)> set;
        bool acts;
    };
    // Each entry spoils one condition on a button that is otherwise ready, so a refusal can be
    // traced to that condition alone.
    const std::vector<Case> cases = {
        {"shown and interactable", [](Platform::Button&) {}, true},
        {"hidden", [](Platform::Button& b) { b.Owner()->SetActive(false); }, false},
        {"not interactable", [](Platform::Button& b) { b.Interactable = false; }, false},
        {"disabled", [](Platform::Button& b) { b.SetEnabled(false); }, false},
        // Last: it stays kept. A view left over from another scene is not on the screen's.
        {"kept across scenes", [this](Platform::Button& b) { world.engine->KeepAcrossLoads(b.Owner()); }, false},
    };
    for (const auto& c : cases) {
        for (const auto& button : {slot->item->protect, slot->item->diamondOpen, slot->open}) {
            // Undoes what the case before has set. Being kept across scenes is not undone here,
            // hence its place at the end of the list.
            button->Owner()->SetActive(true);
            button->Interactable = true;
            button->SetEnabled(true);
            c.set(*button);
        }
        // The counters run on through all the cases, so each case compares with the values taken
        // just before its presses.
        const int protects = slot->item->protects, diamondOpens = slot->item->diamondOpens, opens = actions;
        GuiFunction::PressMenuProtectHotpot(nullptr, String("Hotpot.C"));
        GuiFunction::PressMenuDiamonOpenHotpot(nullptr, String("Hotpot.C"));
        GuiFunction::PressOpenHotpot(nullptr, String("Hotpot.C"));
        const int step = c.acts ? 1 : 0;
        EXPECT_EQ(slot->item->protects, protects + step) << c.state;
        EXPECT_EQ(slot->item->diamondOpens, diamondOpens + step) << c.state;
        EXPECT_EQ(actions, opens + step) << c.state;
    }
    // No open action set yet: nothing, however tappable its button.
    slot->openAction = nullptr;
    slot->open->Owner()->SetActive(true);
    slot->open->Interactable = true;
    slot->open->SetEnabled(true);
    GuiFunction::PressOpenHotpot(nullptr, String("Hotpot.C"));
    EXPECT_EQ(opensTapped, 0) << "the open action runs, the button's own click is not faked";
    // Keys that name no cooking slot press nothing.
    slot->openAction = [&actions] { ++actions; };
    const int before = actions;
    for (const auto& key : {String("Hotpot.None"), String(""), String()}) {
        GuiFunction::PressMenuDiamonOpenHotpot(nullptr, key);
        GuiFunction::PressOpenHotpot(nullptr, key);
    }
    EXPECT_EQ(actions, before);
    // Only the first of the five cases let a press through, so the count is still 1 after the
    // unknown keys.
    EXPECT_EQ(slot->item->diamondOpens, 1);
}

TEST_F(HotpotFunctions, CookingSelectingAndTheMenu) {
    Waiting("");
    Waiting("Hotpot.A");
    auto b = Waiting("Hotpot.B");
    auto empty = Waiting("Hotpot.NoItem");
    // The key is still found in the group but leads to no item, which is a different miss from a
    // key that no slot holds.
    empty->item = nullptr;
    GuiFunction::HotpotCookPressed(nullptr, String("Hotpot.B"));
    GuiFunction::HotpotCookPressed(nullptr, String("Hotpot.NoItem"));
    GuiFunction::HotpotCookPressed(nullptr, String("Hotpot.None"));
    // The slots stand as empty 0, Hotpot.A 1, Hotpot.B 2, so B's item reports 2. The slot without
    // an item and the unknown key report nothing.
    EXPECT_EQ(cooked, std::vector<int32_t>{2}) << "the slot index of B's item, once";

    GuiFunction::HotpotSlotPressed(nullptr, String("Hotpot.B"));
    EXPECT_TRUE(b->item->mark->ActiveSelf());
    EXPECT_EQ(Said(ButtonPressed), 1);
    GuiFunction::HotpotSlotPressed(nullptr, String("Hotpot.NoItem"));
    GuiFunction::HotpotSlotPressed(nullptr, String());
    // Neither the slot without an item nor the null key reports a press, so the count stays at
    // one.
    EXPECT_EQ(Said(ButtonPressed), 1);

    auto c = Cooking("Hotpot.C", 60);
    int menus = 0;
    // Counts only the changes to on, so turning the toggle off would not count as a menu.
    c->item->select->OnValueChanged.Add([&menus](bool on) { menus += on ? 1 : 0; });
    GuiFunction::PressCookingHotpot(nullptr, String("Hotpot.C"));
    EXPECT_TRUE(c->item->select->IsOn());
    EXPECT_EQ(menus, 1) << "turning the toggle on opens the menu";
    // The flag is the value the toggle's Interactable takes: false disables the menu and true
    // gives it back, despite the function's name.
    GuiFunction::DisableCookingHotpotMenu(nullptr, String("Hotpot.C"), false);
    EXPECT_FALSE(c->item->select->Interactable);
    GuiFunction::DisableCookingHotpotMenu(nullptr, String("Hotpot.C"), true);
    EXPECT_TRUE(c->item->select->Interactable);
    GuiFunction::DisableCookingHotpotMenu(nullptr, String("Hotpot.A"), false);
    EXPECT_TRUE(c->item->select->Interactable) << "A waits, no cooking slot holds it";
}

// No slot is added here, so neither group was ever offered. Each function has to bear an absent
// group, and each test function has to answer false.
TEST_F(HotpotFunctions, WithoutTheSlotGroupsEveryFunctionDoesNothing) {
    const String key("Hotpot.A");
    GuiFunction::FingerTipsHotpot(nullptr, FingerDir::Up, key, 0, 0);
    GuiFunction::FingerTipsCookingHotpot(nullptr, FingerDir::Up, key, 0, 0);
    GuiFunction::PressMenuProtectHotpot(nullptr, key);
    GuiFunction::PressMenuDiamonOpenHotpot(nullptr, key);
    GuiFunction::PressOpenHotpot(nullptr, key);
    GuiFunction::PressCookingHotpot(nullptr, key);
    GuiFunction::HotpotCookPressed(nullptr, key);
    GuiFunction::DisableCookingHotpotMenu(nullptr, key, false);
    GuiFunction::HotpotSlotPressed(nullptr, key);
    GuiFunction::HotpotSlotHint(nullptr, true);
    GuiFunction::CookedHotpotSlotHint(nullptr, key, true);
    EXPECT_EQ(fingers->Count(), 0);
    EXPECT_EQ(GuiFunction::FingerIndex(), -1);
    EXPECT_TRUE(cooked.empty());
    // Not a single message was sent, so the absent groups lead to no report of a cooked hotpot or
    // a pressed button either.
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(GuiFunction::CheckCookingFinish(nullptr, key));
    EXPECT_FALSE(GuiFunction::CheckHotpotSlot(nullptr, key));
    EXPECT_FALSE(GuiFunction::CheckCookingHotpotSlot(nullptr, key));
    EXPECT_FALSE(GuiFunction::CheckHotpotCooked(nullptr, key));
    EXPECT_FALSE(GuiFunction::CheckProtectingHotpotSlot(nullptr, key));
}

// The 17 names must stand side by side in the binding table, so a function put in between or moved
// fails the test as well as a missing one.
TEST_F(HotpotFunctions, TheTableListsTheHotpotFunctionsInOrder) {
    const std::vector<std::string> names = {
        "FingerTipsHotpot",        "FingerTipsCookingHotpot", "PressMenuProtectHotpot", "PressMenuDiamonOpenHotpot",
        "PressOpenHotpot",         "PressCookingHotpot",      "HotpotCookPressed",      "DisableCookingHotpotMenu",
        "HotpotSlotPressed",       "HotpotSlotHint",          "CookedHotpotSlotHint",   "ListenHotpotCanChest",
        "CheckCookingFinish",      "CheckHotpotSlot",         "CheckCookingHotpotSlot", "CheckHotpotCooked",
        "CheckProtectingHotpotSlot"};
    const auto& statics = GuiFunction::Binding().Statics;
    // Looks for the first name to find where the block begins, so functions listed before it may
    // change freely.
    size_t at = 0;
    while (at < statics.size() && statics[at].Name != names.front()) ++at;
    // Fatal on purpose, since the loop below indexes the table. If the first name is not found,
    // `at` equals the table's size and this check fails before anything is read past the end.
    ASSERT_LE(at + names.size(), statics.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(statics[at + i].Name, names[i]) << i;
}

}  // namespace
