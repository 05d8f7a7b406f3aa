// The scene's windows: which window counts as popped in which frame (the
// rules' input gate), the layers, the mask and the finds by type.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/PopUpWindows.h"
#include "gui/windows/ToolTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace Varnik::Views {
// Something of the scene a window carries, to find the window by.
class MarkerComponent final : public Platform::Component {
    TESSIL_CLASS(MarkerComponent, Platform::Component)
};
}  // namespace Varnik::Views

namespace {

using namespace Varnik::Views;
using Platform::Vector3;
using Varnik::Client::Rexes;

// The engine's default frame: one fixed step, so one queue drain, a frame.
constexpr float Frame = 0.02f;

class WindowTest : public ::testing::Test {
protected:
    // The registry is reset and the window templates are registered before the manager and any
    // window exist, because windows build their masks when they start. The sink keeps the last
    // count reported for each layer; reading a layer that was never reported gives 0, as the map
    // adds it on the spot.
    void SetUp() override {
        Rexes::ResetForTests();
        RegisterWindowTemplates(engine);
        managerObj = engine.CreateObject("WindowManager");
        manager = managerObj->AddComponent<WindowManagerComponent>();
        manager->SetGateSink([this](WindowLayers layer, int32_t count) { gate[layer] = count; });
        manager->PopUpRemoved.Add([this](PopUpWindowComponent& w) { removed.push_back(w.Owner()->NameText()); });
    }
    // Scene objects go while the maps and lists the callbacks write to are still alive. The engine
    // is declared before those members and so is destroyed after them; leaving the clean-up to it
    // could run a callback on a list that is already gone.
    void TearDown() override {
        const auto roots = engine.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) engine.DestroyImmediate(root.get());
    }
    // The layer and the delay are set after the component is added but before any frame runs, so
    // they are in place when the window starts. Tests that need a started, hidden window run a
    // frame themselves.
    std::shared_ptr<PopUpWindowComponent> AddWindow(const std::string& name, WindowLayers layer,
                                                    bool delayClose = false) {
        auto obj = engine.CreateObject(name);
        auto window = obj->AddComponent<PopUpWindowComponent>();
        window->Layer = layer;
        window->DelayClose = delayClose;
        window->WindowClosed.Add([this, name] { closed.push_back(name); });
        return window;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // Shown means the object is active, which is not the same as popped: a tip is shown without
    // being popped, and a window that is closing may still be shown.
    static bool Shown(const PopUpWindowComponent& w) { return w.Owner()->ActiveSelf(); }

    Platform::Engine engine;
    std::shared_ptr<Platform::SceneObject> managerObj;
    std::shared_ptr<WindowManagerComponent> manager;
    std::map<WindowLayers, int32_t> gate;
    std::vector<std::string> removed, closed;
};

TEST_F(WindowTest, AStartedWindowIsHiddenAtTheFirstDrainAndASecondPopUpOnlyAligns) {
    auto w = AddWindow("Settings", WindowLayers::Normal);
    w->WindowPopup = Platform::Vector2(10, 20);
    Run(1);
    EXPECT_FALSE(Shown(*w));
    EXPECT_FALSE(w->IsPoppedUp());

    EXPECT_TRUE(w->PopUp(false, Valigns::Middle));
    EXPECT_TRUE(Shown(*w));
    EXPECT_TRUE(w->IsPoppedUp());
    EXPECT_EQ(gate[WindowLayers::Normal], 1);
    EXPECT_EQ(w->Owner()->LocalPosition(), Vector3(10, 20, 0));

    struct Case {
        Valigns Align;
        float Y;
    };
    // Each place is worked out from WindowPopup and not from the last one: Top gives 20 + 200,
    // Bottom 20 - 210, and Middle is back at 20 after both. The result is false even with forcing
    // on, since the window is already popped.
    for (const Case c : {Case{Valigns::Top, 220}, Case{Valigns::Bottom, -190}, Case{Valigns::Middle, 20}}) {
        EXPECT_FALSE(w->PopUp(true, c.Align));
        EXPECT_EQ(w->Owner()->LocalPosition(), Vector3(10, c.Y, 0));
    }
    // Four calls to PopUp count the window once.
    EXPECT_EQ(manager->GetWindowCount(WindowLayers::Normal), 1);
}

TEST_F(WindowTest, TheMaskLiesFirstBehindTheContentAndCatchesClicksOnlyWhenAsked) {
    auto content = engine.CreateObject("Content");
    auto w = AddWindow("Dialog", WindowLayers::Dialog);
    // The content is a child before the window starts, so the mask has to be put in front of it in
    // the child order to end up at index 0. Children drawn later cover earlier ones, which keeps
    // the mask behind the content.
    content->SetParent(w->Owner(), false);
    w->WindowPopup = Platform::Vector2(3, 4);
    auto see = AddWindow("Clear", WindowLayers::Dialog);
    see->MaskTransparent = true;
    see->AeraClickClose = true;
    Run(1);
    auto mask = w->MaskBG.Lock();
    ASSERT_TRUE(mask);
    EXPECT_EQ(w->Owner()->GetChild(0), mask);
    EXPECT_EQ(mask->LocalScale(), Vector3(100, 100, 100));
    // The mask undoes the window's own offset: (3, 4) + (-3, -4) brings it back to the parent's
    // origin, so it stays centred wherever the window is placed.
    EXPECT_EQ(mask->LocalPosition(), Vector3(-3, -4, 0));
    EXPECT_FLOAT_EQ(mask->GetComponent<Platform::Image>()->GraphicColor.a, 0.5f);
    EXPECT_FLOAT_EQ(see->MaskBG.Lock()->GetComponent<Platform::Image>()->GraphicColor.a, 0.0f);

    w->PopUp(false, Valigns::Middle);
    see->PopUp(false, Valigns::Middle);
    EXPECT_TRUE(mask->ActiveSelf());
    // The mask is active and yet the click finds no taker, because this window did not ask to be
    // closed by it. The transparent one below did, and an alpha of 0 does not keep it from
    // catching the click.
    EXPECT_FALSE(mask->GetComponent<Platform::Button>()->Click());
    EXPECT_TRUE(see->MaskBG.Lock()->GetComponent<Platform::Button>()->Click());
    EXPECT_FALSE(see->IsPoppedUp());
    EXPECT_TRUE(w->IsPoppedUp());

    // The click catcher moves in front of the content.
    w->EnableClickAeraClose();
    EXPECT_EQ(w->Owner()->GetChild(w->Owner()->ChildCount() - 1), mask);
    EXPECT_TRUE(mask->GetComponent<Platform::Button>()->Click());
    EXPECT_FALSE(w->IsPoppedUp());
}

TEST_F(WindowTest, ForcedPopUpClosesOnlyItsOwnLayer) {
    auto a = AddWindow("A", WindowLayers::Normal);
    auto b = AddWindow("B", WindowLayers::Normal);
    auto top = AddWindow("Top", WindowLayers::TopDialog);
    Run(1);
    a->PopUp(false, Valigns::Middle);
    top->PopUp(false, Valigns::Middle);
    EXPECT_EQ(gate[WindowLayers::Normal], 1);
    // A leaves and B enters within this one call, so the layer's count reads 1 before and after;
    // the lists below show that a window was really removed and closed in between.
    b->PopUp(true, Valigns::Middle);
    EXPECT_FALSE(a->IsPoppedUp());
    EXPECT_TRUE(b->IsPoppedUp());
    EXPECT_TRUE(top->IsPoppedUp());
    EXPECT_EQ(gate[WindowLayers::Normal], 1);
    EXPECT_EQ(gate[WindowLayers::TopDialog], 1);
    EXPECT_EQ(removed, std::vector<std::string>{"A"});
    EXPECT_EQ(closed, std::vector<std::string>{"A"});
}

TEST_F(WindowTest, ADelayedCloseLeavesTheSetAtTheSecondDrain) {
    auto w = AddWindow("Pause", WindowLayers::Normal, true);
    // Set before the start, so the window takes 2 as its own scale: the opening then begins at 2 *
    // 0.8 = 1.6, and the closing must end at 2 again rather than at 1.
    w->Owner()->SetLocalScale(Vector3(2, 2, 2));
    Run(1);
    w->PopUp(false, Valigns::Middle);
    // The opening grows from 0.8 of the first scale; closing does not stop it.
    EXPECT_EQ(w->Owner()->LocalScale(), Vector3(1.6f, 1.6f, 1.6f));
    // These 0.4 seconds let the opening finish, so that it does not overlap with the shrinking
    // that is checked below.
    Run(20);
    w->Close();
    EXPECT_EQ(gate[WindowLayers::Normal], 1);
    Run(1);
    // Input stays blocked for this frame: the window still counts after the first drain and leaves
    // the set, raising its closed event, at the second.
    EXPECT_EQ(gate[WindowLayers::Normal], 1);
    EXPECT_TRUE(closed.empty());
    Run(1);
    EXPECT_EQ(gate[WindowLayers::Normal], 0);
    EXPECT_EQ(closed, std::vector<std::string>{"Pause"});
    // The shrinking ends with the window hidden at its first place and scale.
    Run(5);
    EXPECT_FALSE(Shown(*w));
    EXPECT_EQ(w->Owner()->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(WindowTest, ClearingALayerEmptiesItAtOnceAndAnimatesDelayedWindowsTwoDrainsLater) {
    auto now = AddWindow("Now", WindowLayers::Dialog);
    auto later = AddWindow("Later", WindowLayers::Dialog, true);
    auto other = AddWindow("Other", WindowLayers::Normal);
    Run(1);
    now->PopUp(false, Valigns::Middle);
    later->PopUp(false, Valigns::Middle);
    other->PopUp(false, Valigns::Middle);
    EXPECT_EQ(gate[WindowLayers::Dialog], 2);
    // The counts must be 0 when this call returns, also for the delayed window, though that one
    // remains visible for two more drains.
    Rexes::ClosePopupWindows().Invoke();
    EXPECT_EQ(gate[WindowLayers::Dialog], 0);
    EXPECT_EQ(gate[WindowLayers::Normal], 0);
    EXPECT_FALSE(Rexes::IsAnyWindowPopped().Value());
    // The delayed window left without a removal and closes later.
    // Normal before Dialog; the delayed window left without a removal.
    EXPECT_EQ(removed, (std::vector<std::string>{"Other", "Now"}));
    // Only this window's entries are counted, as the closed list also holds the two that closed at
    // once.
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "Later"), 0);
    Run(1);
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "Later"), 0);
    EXPECT_TRUE(Shown(*later));
    Run(1);
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "Later"), 1);
    EXPECT_EQ(std::count(removed.begin(), removed.end(), "Later"), 0);
}

TEST_F(WindowTest, AnAssistWindowCountsOnlyOnItsOwnLayer) {
    auto tips = AddWindow("Tips", WindowLayers::Assist);
    Run(1);
    tips->PopUp(false, Valigns::Middle);
    EXPECT_EQ(gate[WindowLayers::Assist], 1);
    // The rules can let input through for an assist window because the other layers' counts stay
    // at 0, while the question whether any window is popped still says yes.
    EXPECT_EQ(gate[WindowLayers::Normal] + gate[WindowLayers::Dialog] + gate[WindowLayers::TopDialog], 0);
    EXPECT_TRUE(manager->IsAnyWindowPopped());
    EXPECT_TRUE(manager->IsWindowPopped(WindowLayers::Assist));
}

TEST_F(WindowTest, ATipIsNeverPoppedNorClosedByClosePopupWindows) {
    auto tip = AddWindow("Tip", WindowLayers::Normal);
    Run(1);
    tip->PopUpTips(Valigns::Top, false);
    EXPECT_TRUE(Shown(*tip));
    EXPECT_FALSE(tip->MaskBG.Lock()->ActiveSelf());
    EXPECT_FALSE(tip->IsPoppedUp());
    EXPECT_FALSE(Rexes::IsAnyWindowPopped().Value());
    EXPECT_EQ(gate[WindowLayers::Normal], 0);
    Rexes::ClosePopupWindows().Invoke();
    // Three frames go past the two drains a delayed close takes, so a close that was merely put
    // off would show up here.
    Run(3);
    EXPECT_TRUE(Shown(*tip));
    EXPECT_TRUE(closed.empty());
    // Closed by itself it goes like any window.
    tip->Close();
    EXPECT_EQ(closed, std::vector<std::string>{"Tip"});
}

TEST_F(WindowTest, ClosingAHiddenWindowRaisesNothing) {
    auto w = AddWindow("Hidden", WindowLayers::Normal);
    Run(1);
    // Neither form of the call may raise an event for a window that is not popped, and the frames
    // after it rule out a late one.
    w->Close(false);
    w->Close(true);
    Run(3);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(removed.empty());
}

TEST_F(WindowTest, AWindowPoppedBeforeTheFirstDrainStaysShownAndPopped) {
    auto w = AddWindow("Early", WindowLayers::Normal);
    // A frame shorter than the fixed step runs no drain: the start's hiding waits.
    engine.Step(Frame / 2);
    ASSERT_TRUE(w->MaskBG.Lock());
    w->PopUp(false, Valigns::Middle);
    // The queued hiding runs in these frames and must leave alone a window that has been popped in
    // the meantime, its mask included.
    Run(2);
    EXPECT_TRUE(Shown(*w));
    EXPECT_TRUE(w->IsPoppedUp());
    EXPECT_TRUE(w->MaskBG.Lock()->ActiveSelf());
}

TEST_F(WindowTest, WindowsAreFoundByTypeStartedFirstAndADestroyedOneIsNone) {
    auto w = AddWindow("Found", WindowLayers::Dialog);
    // The marker is added before the first frame, so it is there when the window starts. The
    // lookup goes by the marker's class and gives the marker back, whose owner is the window's
    // object.
    w->Owner()->AddComponent<MarkerComponent>();
    Run(1);
    auto marker = manager->GetWindowComponent<MarkerComponent>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->Owner(), w->Owner());
    EXPECT_TRUE(manager->PopUpWindow<MarkerComponent>(false, Valigns::Top));
    EXPECT_TRUE(manager->IsWindowPopped<MarkerComponent>());
    manager->CloseWindow<MarkerComponent>();
    EXPECT_FALSE(manager->IsWindowPopped<MarkerComponent>());

    engine.DestroyImmediate(w->Owner());
    EXPECT_EQ(gate[WindowLayers::Dialog], 0);
    // The cache keeps the entry, which now counts as none.
    auto again = AddWindow("Again", WindowLayers::Dialog);
    again->Owner()->AddComponent<MarkerComponent>();
    // The second window is started and carries the marker, so the empty answer comes from the
    // entry kept for that class and not from a window that is not ready.
    Run(1);
    EXPECT_FALSE(manager->GetWindowComponent<MarkerComponent>());
    EXPECT_FALSE(manager->PopUpWindow<MarkerComponent>(false, Valigns::Top));
    EXPECT_FALSE(again->IsPoppedUp());
}

TEST_F(WindowTest, PoppingHidesTheToolTipAndClosingLiftsItsForcedHiding) {
    auto tipObj = engine.CreateObject("Tip");
    auto tip = tipObj->AddComponent<ToolTipComponent>();
    auto w = AddWindow("W", WindowLayers::Normal);
    Run(1);
    // This tip has no rectangle, canvas or label, and it still counts as active once shown.
    tip->ShowTooltip("hello", Vector3(1, 1, 0));
    ASSERT_TRUE(tip->IsActive());
    w->PopUp(false, Valigns::Middle);
    EXPECT_FALSE(tip->IsActive());
    // Set by hand after the window has opened, so the check below can only pass if closing cleared
    // the flag.
    tip->ForceHide = true;
    w->Close(false);
    EXPECT_FALSE(tip->ForceHide);
}

TEST_F(WindowTest, AWindowWithoutAManagerDoesNotStart) {
    // The manager goes before the window is created, so the window's start finds none. The missing
    // mask shows that the start was not carried out, and closing then raises nothing.
    engine.DestroyImmediate(managerObj.get());
    auto w = AddWindow("Alone", WindowLayers::Normal);
    Run(2);
    EXPECT_FALSE(w->MaskBG.Lock());
    EXPECT_FALSE(w->IsPoppedUp());
    w->Close(false);
    EXPECT_TRUE(closed.empty());
}

}  // namespace
