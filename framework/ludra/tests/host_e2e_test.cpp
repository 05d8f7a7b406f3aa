/*
 * Drives modules, two views and a worker thread together for ten engine steps and compares the
 * complete order of events with one expected trace. Modules, views and queued actions append to
 * the same shared trace, so their relative order shows directly. The worker and the main thread
 * alternate through two semaphores, which makes the order repeatable. At the end the host's scene
 * object is destroyed, and the stop and destroy hooks must close the trace.
 */
#include <semaphore>
#include <thread>

#include "framework/core/environment/QueuedAction.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/LudraDezExtensions.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez::Testing {

inline constexpr const char* TessilNamespace = "Tessil.LudraDez.Testing";

class DialogRecord : public Object {
    TESSIL_CLASS(DialogRecord, Object)
    explicit DialogRecord(std::string title = {}) : Title(std::move(title)) {}
    std::string Title;
};

class DialogView : public ViewBehaviourOf<DialogRecord> {
    TESSIL_CLASS(DialogView, ViewBehaviour)
    explicit DialogView(std::shared_ptr<Trace> t) : Out(std::move(t)) {}
    void UpdateDisplay() override { Out->push_back("dialog:show " + DisplayedData()->Title); }
    std::shared_ptr<Trace> Out;
};

// Subscribes its button in its own start, before the base start's display.
class ButtonView : public ViewBehaviour {
    TESSIL_CLASS(ButtonView, ViewBehaviour)
    explicit ButtonView(std::shared_ptr<Trace> t) : Out(std::move(t)) {}
    void Start() override {
        // The listener captures the shared trace instead of this, so writing a click does not
        // depend on the view still existing.
        auto out = Out;
        Listeners += LudraDezExtensions::ButtonClickAsDezListener(OwnerShared())->Subscribe([out](Value name) {
            out->push_back("button:click " + name.ToString());
        });
        ViewBehaviour::Start();
    }
    void UpdateDisplay() override { Out->push_back("button:display"); }
    std::shared_ptr<Trace> Out;
};

namespace {

TEST_F(HostTest, ModulesViewsAndAThreadRunTogetherOnTheEngine) {
    AddModule("A");
    AddModule("B");
    AddModule("C");
    LudraDezApplication::Initialize();

    auto dialogObj = engine->CreateObject("Dialog");
    // Deactivated before the view is added, so the view's start waits until the action of step 4
    // activates the object.
    dialogObj->SetActive(false);
    auto dialog = dialogObj->AddComponent<DialogView>(trace);
    auto buttonObj = engine->CreateObject("Ok");
    auto button = buttonObj->AddComponent<Platform::Button>();
    buttonObj->AddComponent<ButtonView>(trace);

    // Handed before the dialog starts: kept, shown at its start.
    Dez::Mapping::DezMapper::Global()->Handle(std::make_shared<DialogRecord>("first"));

    // The thread queues one action per step, on the main thread's signal.
    std::binary_semaphore go(0), queued(0);
    std::thread worker([&] {
        for (int i = 0; i < 10; ++i) {
            go.acquire();
            // i is copied because the worker's loop may advance it before the main thread runs the
            // action. The two objects are taken by reference, which holds because the actions run
            // inside this function's own steps.
            QueuedAction::Do([this, i, &dialogObj, &button] {
                trace->push_back("queued " + std::to_string(i));
                if (i == 2) button->Click();
                if (i == 4) dialogObj->SetActive(true);
                if (i == 6) Dez::Mapping::DezMapper::Global()->Handle(std::make_shared<DialogRecord>("second"));
            });
            // Released after the action is queued, so the main thread cannot step before action i
            // is waiting.
            queued.release();
        }
    });
    for (int i = 0; i < 10; ++i) {
        go.release();
        queued.acquire();
        FixedSteps(1);
    }
    worker.join();

    engine->Destroy(engine->Find("[LudraDez]"));
    FixedSteps(1);
    EXPECT_EQ(LudraDezApplication::Instance(), nullptr);

    // The two dialog lines differ in timing. "first" follows "queued 4" because the activated view
    // still has to start, while "second" is handled by a started view and shows within the action
    // of step 6. The destroying step adds no further module step.
    const Trace expected{
        "A:Awake", "B:Awake", "C:Awake", "A:Start", "B:Start", "C:Start",
        "button:display",
        "A:Step", "B:Step", "C:Step", "queued 0",
        "A:Step", "B:Step", "C:Step", "queued 1",
        "A:Step", "B:Step", "C:Step", "queued 2", "button:click Ok",
        "A:Step", "B:Step", "C:Step", "queued 3",
        "A:Step", "B:Step", "C:Step", "queued 4",
        "dialog:show first",
        "A:Step", "B:Step", "C:Step", "queued 5",
        "A:Step", "B:Step", "C:Step", "queued 6", "dialog:show second",
        "A:Step", "B:Step", "C:Step", "queued 7",
        "A:Step", "B:Step", "C:Step", "queued 8",
        "A:Step", "B:Step", "C:Step", "queued 9",
        "A:Stop", "B:Stop", "C:Stop", "A:Destroy", "B:Destroy", "C:Destroy",
    };
    EXPECT_EQ(*trace, expected);
    EXPECT_EQ(LudraDezSingleton::Instance(), nullptr);
    EXPECT_EQ(engine->Find("[LudraDez]"), nullptr);
}

}  // namespace
}  // namespace Tessil::LudraDez::Testing
