// The sample lesson from the sample content, run as the client runs a script
// controller: stored as raw text, built by the manager, driven by a component
// on the engine's fixed step, its logs read from the engine's console.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/controllers/JsController.h"
#include "framework/controllers/tests/ScriptTestSupport.h"
#include "framework/core/environment/LocalTime.h"
#include "framework/ludra/tests/HostTestSupport.h"

namespace Tessil::Extensions {
namespace {

using LudraDez::LudraDezApplication;
using LudraDez::Testing::HostTest;
using LudraDez::Testing::Trace;

std::string ReadSample(const char* path) {
    std::ifstream in(std::string(VARNIK_SOURCE_DIR) + "/content/sample/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Taps at steps 40 and 120; the key of the disabled trigger at step 20.
class LessonDriver : public Platform::Component {
public:
    void FixedUpdate() override {
        ++Step;
        auto ctx = std::make_shared<FunctionContext>(String("update"));
        if (Step == 1) Lesson->Start(ctx);
        if (Step == 20) Lesson->DoAction(std::make_shared<FunctionContext>(ctx, String("skip")));
        if (Step == 40 || Step == 120) Lesson->DoAction(std::make_shared<FunctionContext>(ctx, String("tap")));
        Lesson->Update(ctx);
    }
    std::shared_ptr<Controller> Lesson;
    int Step = 0;
};

class SampleLessonTest : public HostTest {
protected:
    SampleLessonTest() { ScriptTest::ResetScripts(); }
    ~SampleLessonTest() override { ScriptTest::ResetScripts(); }
};

TEST_F(SampleLessonTest, TwoHundredFixedStepsGiveTheExpectedTrace) {
    LudraDezApplication::Initialize();  // the engine's fixed-step clock becomes LocalTime
    engine->SetFixedDeltaTime(0.25f);
    auto out = std::make_shared<Trace>();
    engine->App().LogMessageReceived.Add([out](const std::string& message, const std::string&, Platform::LogType) {
        out->push_back(message + " @" + Value(LocalTime::Time()).ToString());
    });
    const std::string text = ReadSample("scripts/SampleLesson.ktrigger.js");
    ASSERT_FALSE(text.empty());
    ScriptTest::StoreScript("Tutorial/SampleLesson.ktrigger", text);

    auto driver = engine->CreateObject("lesson")->AddComponent<LessonDriver>();
    driver->Lesson = JsControllerManager::GetController("Tutorial/SampleLesson.ktrigger");
    ASSERT_TRUE(std::dynamic_pointer_cast<JavaScript::JsController>(driver->Lesson));
    engine->Step(0);
    for (int frame = 1; frame <= 200; ++frame) engine->Step(0.25f);
    ASSERT_EQ(driver->Step, 200);
    EXPECT_TRUE(driver->Lesson->GetTrigger("begin")->IsEnabled);
    EXPECT_FALSE(driver->Lesson->GetTrigger("skip")->IsEnabled);
    EXPECT_EQ(driver->Lesson->GetState("Finished"), driver->Lesson->GetStateMachine("")->CurrentState());
    driver->Lesson->Stop(std::make_shared<FunctionContext>(String("stop")));

    EXPECT_EQ(*out, (Trace{
                        "Welcome: tap to begin @0.25",
                        "begin on tap @10",
                        "Changing to state delayed : Practice @10",
                        "Welcome ends after 44 updates @11",  // steps 1 to 44, the change comes after the update
                        "Practice begins on update @11",
                        "Changing to next state delayed. @11",
                        "Practice ends after 8 updates @13",
                        "Finished @13",
                        "Stopping in Finished @50",
                    }));
}

}  // namespace
}  // namespace Tessil::Extensions
