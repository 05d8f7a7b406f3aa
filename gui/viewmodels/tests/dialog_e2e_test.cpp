// A dialog record's road on the headless engine: handed to the mapper, it
// reaches the window that offered itself for its type, is published deep
// under the window's path, and the scene's button bound to the callback path
// runs the record's callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DezComponent.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "framework/reactive/DezProperty.h"
#include "gui/viewmodels/ClientModelFormatter.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"

namespace Varnik::ClientModel::Testing {
namespace {

using Tessil::Delegate;
using Tessil::String;
using Tessil::Value;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezProperty;
using Tessil::Dez::VirtualDom::DezTree;
using Tessil::LudraDez::DezComponent;
using Platform::SceneObject;
using Platform::Vector2;

// A stand-in for the OK dialog window: keeps what it was handed and lays it
// out under its path, as the real window does before popping up.
class TestOkDialog : public Tessil::LudraDez::ViewBehaviourOf<OkDialogVo> {
public:
    void Handle(const std::shared_ptr<OkDialogVo>& value) override {
        Received.push_back(value);
        // The deep set gives each field a node of its own under the path; the button's binding to
        // OnOk relies on that child node.
        DezProperty<std::shared_ptr<OkDialogVo>>(DezTree::Global(), "Gui.Panel.OkDialog").SetValueDeep(value);
        PerformDisplay(value);
    }
    // Keeps each record handed over, in order, so tests can check both identity and count.
    std::vector<std::shared_ptr<OkDialogVo>> Received;
};

// What a caller's callback is bound to.
class Caller : public Platform::Component {
public:
    void Confirm() { ++*Confirmed; }
    // Outlives the component, so a test can see that nothing ran.
    std::shared_ptr<int> Confirmed = std::make_shared<int>(0);
};

class DialogRoad : public Tessil::LudraDez::Testing::HostTest {
protected:
    void SetUp() override {
        // The record types are registered before the scene is built, so they are known when the
        // window and the binding start up.
        ClientModelFormatter::Initialize();
        Tessil::LudraDez::LudraDezApplication::Initialize();
        engine->Scenes().Register("Dialog", [this](Platform::Engine& e) { Build(e); });
        engine->Scenes().LoadScene("Dialog");
        engine->Step(0.02f);  // loads and starts: everything binds
        engine->Step(0.02f);
    }

    void Build(Platform::Engine& e) {
        // The screen has the same size as the canvas's reference resolution, so one canvas unit is
        // one pixel and the tap position can be given directly in screen coordinates.
        e.Screen() = Platform::ScreenInfo{800, 600, 96};
        auto canvasObj = e.CreateObject("Canvas");
        auto canvas = canvasObj->AddComponent<Platform::Canvas>();
        canvas->ReferenceResolution = Vector2(800, 600);
        canvas->FitToScreen();
        e.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        auto panel = Box(e, "OkDialog", canvasObj.get(), {0, 0}, {400, 300});
        Dialog = panel->AddComponent<TestOkDialog>();
        auto ok = Box(e, "Ok", panel.get(), {0, 0}, {100, 50});  // screen (400, 300)
        ok->AddComponent<Platform::Image>();
        ok->AddComponent<Platform::Button>();
        auto bind = ok->AddComponent<DezComponent>();
        bind->Id = String("OkButton");
        // The click is bound to a path and not to a particular callback, so a tap runs whatever
        // OnOk the tree holds by then.
        bind->Binds = {"click:Gui.Panel.OkDialog.OnOk"};
        CallerObject = e.CreateObject("Caller");
    }

    static std::shared_ptr<SceneObject> Box(Platform::Engine& e, const std::string& name, SceneObject* parent,
                                            Vector2 at, Vector2 size) {
        auto o = e.CreateObject(name, parent);
        auto r = o->AddComponent<Platform::RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        return o;
    }

    // Taps the middle of the button. Press and release are each followed by a step, so the event
    // system sees them in separate frames; a change to the layout in Build must keep the button
    // under this point.
    void TapOk() {
        engine->GetInput().FeedPointerPosition({400, 300});
        engine->GetInput().FeedPointerDown();
        engine->Step(0.02f);
        engine->GetInput().FeedPointerUp();
        engine->Step(0.02f);
    }

    std::shared_ptr<TestOkDialog> Dialog;
    std::shared_ptr<SceneObject> CallerObject;
};

TEST_F(DialogRoad, TheWindowGetsTheVeryRecordAndItsButtonRunsTheCallbackOnce) {
    int ran = 0;
    auto vo = std::make_shared<OkDialogVo>();
    vo->Message = String("关卡测试结束");
    // Box must be qualified here: inside a test the plain name finds the fixture's layout helper
    // first.
    vo->OnOk = Tessil::Box(Delegate<void()>([&ran] { ++ran; }));
    DezMapper::Global()->Handle<OkDialogVo>(vo);

    // No engine step lies between handing the record over and this check, so the mapper has to
    // deliver it within the call.
    ASSERT_EQ(Dialog->Received.size(), 1u);
    // Shared pointers compare by address, so this demands the same object; a copy with equal
    // fields would fail.
    EXPECT_EQ(Dialog->Received[0], vo);
    EXPECT_EQ(Dialog->DisplayedData(), vo);

    auto tree = DezTree::Global();
    auto node = tree->FindNode("Gui.Panel.OkDialog");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetData().ObjectAs<OkDialogVo>(), vo);
    std::vector<std::string> children;
    for (const auto& child : node->ChildNodes()) children.push_back(child->LocalPath().ToString());
    // The children follow the order of VARNIK_FIELDS_OkDialogVo, so reordering that list breaks
    // this expectation.
    EXPECT_EQ(children, (std::vector<std::string>{"ForceClose", "Align", "Message", "OnOk"}));
    EXPECT_EQ(tree->GetData("Gui.Panel.OkDialog.Message").As<std::string>(), "关卡测试结束");
    EXPECT_EQ(tree->GetData("Gui.Panel.OkDialog.ForceClose"), Value(false));
    EXPECT_EQ(tree->GetData("Gui.Panel.OkDialog.Align"), Value(Functions::Valigns::Top));
    // The callback itself, not a copy.
    EXPECT_EQ(tree->GetData("Gui.Panel.OkDialog.OnOk").ObjectAs<Tessil::BoxedDelegate<void()>>(), vo->OnOk);

    TapOk();
    EXPECT_EQ(ran, 1);

    // The next record replaces the published fields; absent callbacks run nothing.
    auto plain = std::make_shared<OkDialogVo>();
    plain->Message = String("next");
    DezMapper::Global()->Handle<OkDialogVo>(plain);
    TapOk();
    // The count staying at 1 shows that the first record's callback went away with its record and
    // that a click on an absent one is harmless.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(tree->GetData("Gui.Panel.OkDialog.Message").As<std::string>(), "next");
    EXPECT_TRUE(tree->GetData("Gui.Panel.OkDialog.OnOk").IsNone());
}

// A weakly bound callback runs while its component lives and turns into a no-op afterwards,
// whether it is reached through the button or called directly.
TEST_F(DialogRoad, ACallbackBoundToADestroyedComponentDoesNothing) {
    auto caller = CallerObject->AddComponent<Caller>();
    auto vo = std::make_shared<OkDialogVo>();
    vo->OnOk = Tessil::Box(Delegate<void()>::BindWeak(caller, &Caller::Confirm));
    DezMapper::Global()->Handle<OkDialogVo>(vo);
    // Shares ownership of the counter, which can then still be read after the component is gone.
    const auto confirmed = caller->Confirmed;
    TapOk();
    EXPECT_EQ(*confirmed, 1);

    std::weak_ptr<Caller> weak = caller;
    // Both this local pointer and the fixture's CallerObject have to be released, or the component
    // would stay alive and the expiry check below would fail.
    caller.reset();
    engine->Destroy(CallerObject);
    CallerObject.reset();
    engine->Step(0.02f);
    ASSERT_TRUE(weak.expired());
    EXPECT_NO_THROW(TapOk());
    // Calls the delegate straight from the record, without the tree and the button, so the weak
    // binding itself is shown to cope.
    EXPECT_NO_THROW(vo->OnOk->Callback()());
    EXPECT_EQ(*confirmed, 1);
}

// The listener receives the published record itself, so what it writes is visible to the sender
// that still holds the pointer.
TEST_F(DialogRoad, TheFingerTipsFollowerWritesIntoTheVeryRecordTheTreeHolds) {
    auto tree = DezTree::Global();
    // A follower as the finger-tips component is: one finger per record, its index written back.
    int fingers = 0;
    auto handle = tree->AddDataListener<std::shared_ptr<FingerTipsVo>>(
        "Gui.FingerTips", Delegate<void(std::shared_ptr<FingerTipsVo>)>([&fingers](std::shared_ptr<FingerTipsVo> tips) {
            if (!tips) {
                // Clearing the path starts the count afresh for the next record.
                fingers = 0;
                return;
            }
            if (tips->Obj.IsAlive()) ++fingers;
            // The first record with a live object makes the count 1 and gets index 0, the second
            // makes it 2 and gets index 1.
            tips->ReturnIndex = fingers - 1;
        }));
    auto card = engine->CreateObject("PetCard");
    auto first = std::make_shared<FingerTipsVo>();
    first->Direction = Functions::FingerDir::Down;
    first->Obj = card;
    auto second = std::make_shared<FingerTipsVo>();
    second->Obj = card;
    tree->SetData("Gui.FingerTips", Value(first));
    tree->SetData("Gui.FingerTips", Value(second));
    // The earlier record keeps its index after being replaced in the tree, since the listener
    // writes only to the record it was just given.
    EXPECT_EQ(first->ReturnIndex, 0);
    EXPECT_EQ(second->ReturnIndex, 1);
    EXPECT_EQ(tree->GetData("Gui.FingerTips").ObjectAs<FingerTipsVo>(), second);
    // Without an object no finger is added: the index is the count less one.
    tree->SetData("Gui.FingerTips", Value());
    auto lost = std::make_shared<FingerTipsVo>();
    tree->SetData("Gui.FingerTips", Value(lost));
    // The cleared path reset the count to 0 and the default handle is not alive, so the index is 0
    // - 1 = -1.
    EXPECT_EQ(lost->ReturnIndex, -1);
    // The listener captures a local counter by reference, so it has to be removed from the global
    // tree before the test returns.
    handle->Dispose();
}

TEST_F(DialogRoad, AnAbsentRecordFailsAndARecordWithoutAHandlerIsDropped) {
    std::vector<std::string> trace;
    auto mapper = DezMapper::Global();
    mapper->HandlerResolved.AddHandler(
        [&trace](Tessil::Object*, const Tessil::Dez::Mapping::DezMapperHandlerEventArgs&) { trace.push_back("resolved"); });
    mapper->HandlerUnsolved.AddHandler(
        [&trace](Tessil::Object*, const Tessil::Dez::Mapping::DezMapperUnsolvedEventArgs&) { trace.push_back("unsolved"); });
    try {
        mapper->Handle<OkDialogVo>(nullptr);
        // Reached only if the call above did not throw; it records the failure without ending the
        // test.
        ADD_FAILURE() << "an absent record was handled";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    EXPECT_TRUE(Dialog->Received.empty());

    int ran = 0;
    // No window in this scene offers itself for this record type, so the mapper can only report it
    // as unsolved.
    auto rankUp = std::make_shared<CharacterRankUpVo>();
    rankUp->CallBack = Tessil::Box(Delegate<void()>([&ran] { ++ran; }));
    mapper->Handle<CharacterRankUpVo>(rankUp);
    // The single entry also shows that the failed call with an absent record raised neither event.
    EXPECT_EQ(trace, (std::vector<std::string>{"unsolved"}));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Dialog->Received.empty());

    mapper->Handle<OkDialogVo>(std::make_shared<OkDialogVo>());
    // A record with a handler still gets through after the failure and the dropped one, so neither
    // leaves the mapper unusable.
    EXPECT_EQ(trace, (std::vector<std::string>{"unsolved", "resolved"}));
}

}  // namespace
}  // namespace Varnik::ClientModel::Testing
