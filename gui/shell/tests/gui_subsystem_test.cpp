// The GUI service module on the application host: window questions through
// the scene's window manager, the button forwarder, the input switch, the
// doors, the hotpot tweens and the queued level-up subscription.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/ludra/DezComponent.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/GuiSubSystem.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/IPageScroller.h"
#include "gui/shell/tests/ShellWorld.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"
#include "protocol/CharacterMessages.h"
#include "protocol/ProtocolFormatter.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {
// What a dialog's object carries, to find the dialog by.
class LevelupPanelComponent final : public Platform::Component {
    TESSIL_CLASS(LevelupPanelComponent, Platform::Component)
};
}  // namespace VarnikScripts::GuiComponent

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::Delegate;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Functions::PageId;
using Varnik::Functions::Valigns;
using Varnik::Functions::WindowLayers;
using Varnik::Views::PopUpWindowComponent;
using Varnik::Views::WindowManagerComponent;

// Stands in for the page swiper. It notes the arguments of a move and keeps the completion
// callback without running it, so a test decides when the page has arrived.
class FakeScroller final : public IPageScroller {
public:
    struct Move {
        float Position, Duration, Delay;
    };
    std::vector<Move> Moves;
    std::function<void()> Completed;
    // The callback of a new move replaces the one before, so Completed belongs to the last move,
    // while Moves keeps them all in order.
    void MoveVertical(float position, float duration, float delay, std::function<void()> completed) override {
        Moves.push_back({position, duration, delay});
        Completed = std::move(completed);
    }
    float VerticalSpeed() const override { return 0.0f; }
};

// Keeps the shared pointers it is handed, not copies, so a test can check that the redraw passed
// on the very record held by the data cache.
class FakeMainUI final : public IMainUIRoot {
public:
    std::vector<std::shared_ptr<Varnik::Model::GameData>> Drawn;
    void PerformDisplay(const std::shared_ptr<Varnik::Model::GameData>& data) override { Drawn.push_back(data); }
    PageId CurrentPage() const override { return PageId::Home; }
};

class SettingsHandler final : public Tessil::Dez::Mapping::IDezHandler<Varnik::ClientModel::SettingVo> {
public:
    std::vector<std::shared_ptr<Varnik::ClientModel::SettingVo>> Handled;
    void Handle(const std::shared_ptr<Varnik::ClientModel::SettingVo>& value) override { Handled.push_back(value); }
};

// Fixture for the module. The constructor adds GuiSubSystem to the host but does not start it, so
// a test chooses between Start(), StartRecording() and a bare host.Start(). What the module fires
// goes into the one list `fired`, so a comparison with that list checks the order of different
// events too.
class GuiModule : public ShellTesting::ShellWorld {
protected:
    GuiModule() {
        Varnik::Protocol::ProtocolFormatter::Initialize();
        VarnikClientGlobal::InitializeClient(std::make_shared<Tessil::Networking::Testing::FakeTransport>());
        Varnik::Views::RegisterWindowTemplates(*engine);
        gui = host.Add<GuiSubSystem>();
    }
    // Starts the host and records what the module fires from then on.
    void StartRecording() {
        // The host starts before the listeners are added, so events fired during the start do not
        // appear in `fired`.
        Start();
        // An event without a value is logged by its key alone, as in
        // "GuiTypes.ktype|MainUIStarted". One with a value gets it appended, as in
        // "GuiTypes.ktype|ButtonPressed = DezId.X".
        offers.push_back(Rexes::DoControllerAction().AddActionListener([this](std::shared_ptr<Tessil::FunctionContext> c) {
            fired.push_back(c->EventKey.str() + (c->Value_.IsNone() ? "" : " = " + c->Value_.ToString()));
        }));
        // The listener keeps the completion delegate instead of calling it. The test then calls
        // door() to play the moment the doors have finished moving, and can look at the state
        // before that. Opening and closing share the field, so it holds the latest of the two.
        offers.push_back(Rexes::OpenDoor().AddActionListener([this](Delegate<void()> done) {
            fired.push_back("OpenDoor");
            door = done;
        }));
        offers.push_back(Rexes::CloseDoor().AddActionListener([this](Delegate<void()> done) {
            fired.push_back("CloseDoor");
            door = done;
        }));
        // The number of running tweens is read inside the listener, at the moment the load is
        // asked for. "with 0 tweens" therefore shows that the tweens were killed before the load
        // and not after it.
        offers.push_back(Rexes::LoadScene().AddActionListener([this](String scene) {
            fired.push_back("LoadScene " + scene.str() + " with " + std::to_string(engine->Tweens().ActiveCount()) +
                            " tweens");
        }));
        offers.push_back(Rexes::GuiScaleUpHotpot().AddActionListener([this] { fired.push_back("ScaleUpHotpot"); }));
    }
    template <class T>
    void Offer(const std::shared_ptr<T>& service) {
        // T is deduced from the pointer passed in, and the mapper files the service under that
        // type. Callers cast a fake to its interface first, or it would be offered under the
        // fake's own class.
        offers.push_back(DezMapper::Global()->Provide<T>(service));
    }
    // The player's record with `cookable` idle hotpots and as many free cooking slots.
    void SetCookable(int cookable) {
        // A new record is built on every call and replaces the one in the cache, so counts do not
        // add up between calls. One idle hotpot and one empty slot are added per step:
        // SetCookable(2) gives two of both and a count of 2.
        auto data = std::make_shared<Varnik::Model::GameData>();
        for (int i = 0; i < cookable; ++i) {
            auto hotpot = std::make_shared<Varnik::Model::HotpotSlotItem>();
            hotpot->State = Varnik::Model::HotpotSlotStates::HasHotpot;
            data->HotpotSlots.push_back(hotpot);
            auto slot = std::make_shared<Varnik::Model::CookingSlotItem>();
            slot->State = Varnik::Model::CookingSlotStates::Empty;
            data->CookingSlots.push_back(slot);
        }
        VarnikClientGlobal::DataCache()->SetData(data);
        // In a helper, a failed ASSERT returns from the helper and not from the test, which runs
        // on with the failure recorded.
        ASSERT_EQ(VarnikClientGlobal::DataCache()->GetCookableHotpotCount(), cookable);
    }
    // A dialog of the scene: a pop-up window that carries the level-up panel.
    std::shared_ptr<LevelupPanelComponent> AddDialog() {
        // The window manager is made here and not in the constructor, because one of the tests
        // needs a scene that has none.
        engine->CreateObject("WindowManager")->AddComponent<WindowManagerComponent>();
        auto obj = engine->CreateObject("Levelup");
        // The panel and the pop-up window sit on the same object. The panel's type is what the
        // service searches by, and the window beside it is what gets popped.
        obj->AddComponent<PopUpWindowComponent>()->Layer = WindowLayers::Dialog;
        auto panel = obj->AddComponent<LevelupPanelComponent>();
        Step();  // started, and hidden at the first drain
        return panel;
    }

    std::shared_ptr<GuiSubSystem> gui;
    std::vector<std::string> fired;
    Delegate<void()> door;
    // Holds the handles of listeners and provided services for the length of the test. As the last
    // member it is destroyed first, before the list and the delegate that the listeners write to.
    std::vector<std::shared_ptr<Tessil::IDisposable>> offers;
};

TEST_F(GuiModule, ANamedButtonReachesTheScriptsAsItsIdAndAnUnnamedOneNothing) {
    StartRecording();
    struct Case {
        const char* Id;
        std::vector<std::string> Fired;
    };
    // The id arrives with the prefix "DezId.", so "X" is sent as "DezId.X". The null case becomes
    // an empty String as Id and must fire nothing.
    const Case cases[] = {
        {"X", {"GuiTypes.ktype|ButtonPressed = DezId.X"}},
        {"Shop_Buy", {"GuiTypes.ktype|ButtonPressed = DezId.Shop_Buy"}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id ? c.Id : "no id");
        auto obj = engine->CreateObject("Button");
        obj->AddComponent<Platform::Image>();
        auto button = obj->AddComponent<Platform::Button>();
        obj->AddComponent<Tessil::LudraDez::DezComponent>()->Id = c.Id ? String(c.Id) : String();
        engine->Step(0);  // bound
        // Drops whatever was fired while the object was being bound, so the comparison covers the
        // click alone.
        fired.clear();
        // The click must succeed for the unnamed button as well. Its empty log then comes from the
        // missing id and not from a button that ignored the click.
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(fired, c.Fired);
    }
}

TEST_F(GuiModule, InputIsEnabledOnlyWithTheCustomSwitchAndAStrongSignal) {
    Start();
    EXPECT_TRUE(Rexes::GuiInputEnabled().Value());  // both reported at the start
    struct Step {
        bool Custom, Weak, Enabled;
    };
    // The steps run on shared state, one after the other, and cover all four combinations. The
    // last one leaves the custom switch on and the signal weak, so that the recovery below changes
    // a single value.
    const Step steps[] = {{true, true, false}, {true, false, true}, {false, false, false}, {false, true, false},
                          {true, true, false}};
    for (const Step& s : steps) {
        // The two inputs are written one at a time and the result is read after both. From the
        // fourth step to the fifth, for example, the switch turns on while the signal is already
        // weak, and the input must stay off.
        Rexes::GuiInputEnabledCustom().Value(s.Custom);
        Rexes::IsGameSignalWeak().Value(s.Weak);
        EXPECT_EQ(Rexes::GuiInputEnabled().Value(), s.Enabled) << s.Custom << " " << s.Weak;
    }
    // The signal recovers: nothing else changes, and the input comes back.
    Rexes::IsGameSignalWeak().Value(false);
    EXPECT_TRUE(Rexes::GuiInputEnabled().Value());
}

TEST_F(GuiModule, WithoutAWindowManagerEveryWindowQuestionIsNoneOrFalse) {
    Start();
    auto service = DezMapper::Global()->Get<Varnik::Views::IGuiService>();
    // The mapper must hand out the module itself. The cast gives the address of its interface
    // part, which is what service.get() returns.
    ASSERT_EQ(service.get(), static_cast<Varnik::Views::IGuiService*>(gui.get()));
    for (auto layer : {WindowLayers::Assist, WindowLayers::Normal, WindowLayers::Dialog, WindowLayers::TopDialog})
        EXPECT_FALSE(service->IsWindowPopped(layer));
    EXPECT_FALSE(service->IsWindowPopped<LevelupPanelComponent>());
    EXPECT_FALSE(service->GetWindow<LevelupPanelComponent>());
    // PopUp returns an empty pointer when there is no manager, so a caller has to check the result
    // before using it.
    EXPECT_FALSE((service->PopUp<LevelupPanelComponent>(true, Valigns::Middle)));
    service->CloseWindow<LevelupPanelComponent>();  // nothing to close
}

TEST_F(GuiModule, WithAWindowManagerPopUpPopsTheWindowOfThatType) {
    Start();
    auto panel = AddDialog();
    auto window = panel->Owner()->GetComponent<PopUpWindowComponent>();
    // Here the service is reached through the engine, while the test above asks the mapper. Both
    // ways must end at the same module.
    auto service = Varnik::Views::SceneGui(*engine);
    ASSERT_EQ(service.get(), static_cast<Varnik::Views::IGuiService*>(gui.get()));
    // The starting point: AddDialog() has already stepped, so the window is hidden and the changes
    // below come from PopUp.
    ASSERT_FALSE(window->IsPoppedUp());

    // PopUp returns the component of the type asked for, not the window component that it shows.
    EXPECT_EQ((service->PopUp<LevelupPanelComponent>(false, Valigns::Top)), panel);
    EXPECT_TRUE(window->IsPoppedUp());
    EXPECT_TRUE(service->IsWindowPopped<LevelupPanelComponent>());
    EXPECT_TRUE(service->IsWindowPopped(WindowLayers::Dialog));
    // The layer question looks at the window's own layer, so a popped dialog leaves the Normal
    // layer without a window.
    EXPECT_FALSE(service->IsWindowPopped(WindowLayers::Normal));
    EXPECT_EQ(service->GetWindow<LevelupPanelComponent>(), panel);
    service->CloseWindow<LevelupPanelComponent>();
    // No step lies between closing and asking: the layer counts as free as soon as CloseWindow
    // returns.
    EXPECT_FALSE(service->IsWindowPopped(WindowLayers::Dialog));
}

TEST_F(GuiModule, HotpotTweensScrollToTheHotpotAndScaleItUpOnlyWhenOneCanCook) {
    StartRecording();
    auto scroller = std::make_shared<FakeScroller>();
    struct Case {
        const char* Name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*Fire)();
        int Cookable;
        bool Moves;
        float Duration, Delay;
    };
    // The quick tween takes 0.3 with no delay, the slow one 0.6 after a delay of 0.4. The checked
    // one shares the slow timing but moves nothing when the cookable count is 0. The other two
    // scroll regardless of the count, which then decides about the scaling alone.
    const Case cases[] = {
        {"quick, none cookable", [] { Rexes::GuiTweenToHotpot().Invoke(); }, 0, true, 0.3f, 0.0f},
        {"quick, one cookable", [] { Rexes::GuiTweenToHotpot().Invoke(); }, 1, true, 0.3f, 0.0f},
        {"slow, none cookable", [] { Rexes::GuiTweenToHotpotSlow().Invoke(); }, 0, true, 0.6f, 0.4f},
        {"slow, two cookable", [] { Rexes::GuiTweenToHotpotSlow().Invoke(); }, 2, true, 0.6f, 0.4f},
        {"checked, none cookable", [] { Rexes::GuiCheckTweenToHotpot().Invoke(); }, 0, false, 0, 0},
        {"checked, one cookable", [] { Rexes::GuiCheckTweenToHotpot().Invoke(); }, 1, true, 0.6f, 0.4f},
    };
    // Without a page swiper nothing moves and nothing fails.
    SetCookable(1);
    // One hotpot is cookable at this point, so a count of 0 cannot be the reason for the silence.
    Rexes::GuiTweenToHotpot().Invoke();
    EXPECT_TRUE(fired.empty());

    Offer(std::static_pointer_cast<IPageScroller>(scroller));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCookable(c.Cookable);
        scroller->Moves.clear();
        // Clears the callback of the previous case, which could otherwise pass for one handed over
        // by this case.
        scroller->Completed = nullptr;
        fired.clear();
        c.Fire();
        if (!c.Moves) {
            EXPECT_TRUE(scroller->Moves.empty());
            continue;
        }
        ASSERT_EQ(scroller->Moves.size(), 1u);
        EXPECT_EQ(scroller->Moves[0].Position, GuiSubSystem::HotpotScrollPosition);
        EXPECT_FLOAT_EQ(scroller->Moves[0].Duration, c.Duration);
        EXPECT_FLOAT_EQ(scroller->Moves[0].Delay, c.Delay);
        EXPECT_TRUE(fired.empty());  // not before the page arrives
        ASSERT_TRUE(scroller->Completed);
        scroller->Completed();
        // The scale-up fires once whatever the count is: "slow, two cookable" logs a single
        // "ScaleUpHotpot", and "quick, none cookable" scrolls but logs nothing.
        EXPECT_EQ(fired, c.Cookable > 0 ? std::vector<std::string>{"ScaleUpHotpot"} : std::vector<std::string>{});
    }
}

TEST_F(GuiModule, TheDoorToTheMainSceneKillsEveryTweenThenKeepsThePageAndLoadsMainUI) {
    StartRecording();
    EXPECT_EQ(Rexes::OpenDoorTargetPage().Value(), PageId::Home);
    auto mover = engine->CreateObject("Mover");
    // No frame is stepped in this test after the tweens are made, so they cannot run out by
    // themselves. A count of 0 at the load means that they were killed.
    engine->Tweens().MoveX(*mover, 10.0f, 5.0f);
    engine->Tweens().Scale(*mover, 2.0f, 5.0f);

    Rexes::CloseDoorToMainScene().Invoke(PageId::Card);
    // The doors close first; the tweens run on meanwhile.
    EXPECT_EQ(fired, std::vector<std::string>{"CloseDoor"});
    // The target page changes in the door's callback and not when the trip is asked for, so it
    // still reads Home while the doors are closing.
    EXPECT_EQ(Rexes::OpenDoorTargetPage().Value(), PageId::Home);
    EXPECT_EQ(engine->Tweens().ActiveCount(), 2);
    ASSERT_TRUE(door);
    door();
    EXPECT_EQ(fired, (std::vector<std::string>{"CloseDoor", "LoadScene MainUI with 0 tweens"}));
    EXPECT_EQ(Rexes::OpenDoorTargetPage().Value(), PageId::Card);

    fired.clear();
    // The trip to the game scene takes the same path, doors first and load second, but names the
    // scene "Varnik". The first trip left no tweens behind, so the count is 0 from the start.
    Rexes::CloseDoorToGameScene().Invoke();
    ASSERT_TRUE(door);
    door();
    EXPECT_EQ(fired, (std::vector<std::string>{"CloseDoor", "LoadScene Varnik with 0 tweens"}));
}

TEST_F(GuiModule, EnteringTheMainUIOpensTheDoorsAtTheNextDrainAndOnlyInItsScene) {
    StartRecording();
    Rexes::OpenDoorEnterMainUI().Invoke();
    // The step drains the queue, so an empty log afterwards means that nothing was queued, not
    // that it was still waiting.
    Step();
    EXPECT_TRUE(fired.empty());  // no main UI: nothing at all

    auto mainUI = std::make_shared<FakeMainUI>();
    Offer(std::static_pointer_cast<IMainUIRoot>(mainUI));
    Rexes::OpenDoorEnterMainUI().Invoke();
    EXPECT_TRUE(fired.empty());  // queued
    Step();
    // The scripts hear that the main UI has started before the doors begin to open.
    // "MainUIEntered" follows once the doors report that they are done.
    EXPECT_EQ(fired, (std::vector<std::string>{"GuiTypes.ktype|MainUIStarted", "OpenDoor"}));
    ASSERT_TRUE(door);
    door();
    EXPECT_EQ(fired.back(), "GuiTypes.ktype|MainUIEntered");

    // The redraw hands the main UI the player's record.
    SetCookable(0);
    Rexes::PerformGuiDisplay().Invoke();
    ASSERT_EQ(mainUI->Drawn.size(), 1u);
    EXPECT_EQ(mainUI->Drawn[0], VarnikClientGlobal::DataCache()->Data());
}

TEST_F(GuiModule, ALevelUpPushSetsTheFlagOnceTheQueuedSubscriptionRan) {
    host.Start();  // no step yet: the subscription waits in the queue
    auto push = std::make_shared<Varnik::Protocol::CharacterLevelUpNotify>();
    // Sets the flag to a known value, since the check after the first push relies on it being
    // false.
    Rexes::RequireCharacterLevelUpPop().Value(false);
    VarnikClientGlobal::Sender()->CharacterLevelUpNotifyNotify.Raise(push);
    EXPECT_FALSE(Rexes::RequireCharacterLevelUpPop().Value());
    Step();
    // The same message is raised again, so the one difference from the first time is the step that
    // let the subscription run.
    VarnikClientGlobal::Sender()->CharacterLevelUpNotifyNotify.Raise(push);
    EXPECT_TRUE(Rexes::RequireCharacterLevelUpPop().Value());
}

TEST_F(GuiModule, OpeningTheSettingsHandsTheSharedEmptyRecordToTheMapper) {
    Start();
    auto handler = std::make_shared<SettingsHandler>();
    offers.push_back(DezMapper::Global()->ProvideHandler<Varnik::ClientModel::SettingVo>(handler));
    Rexes::GuiOpenSetting().Invoke();
    ASSERT_EQ(handler->Handled.size(), 1u);
    // Compares pointers: the handler must receive the shared instance itself, not another record
    // that is also empty.
    EXPECT_EQ(handler->Handled[0], Varnik::ClientModel::SettingVo::Empty());
}

TEST_F(GuiModule, NormalAndCloseButtonsClick) {
    Start();
    int clicks = 0;
    offers.push_back(Rexes::PlayClick().AddActionListener([&clicks] { ++clicks; }));
    // Both events are raised with a null argument, so the path to PlayClick must not depend on it.
    // Each of the two adds one click.
    Rexes::NormalButton_Click().Invoke(nullptr);
    Rexes::CloseButton_Click().Invoke(nullptr);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
