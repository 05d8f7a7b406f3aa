// The kit presses an object by its name through the event system's raycast,
// as a finger would: a button under a covering panel is not pressed and the
// failure names the panel; text goes into a named input field.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testing/ScreenWorld.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"

namespace {

using namespace Platform;
using Varnik::App::Testing::ScreenWorld;

// A dialog on an overlay canvas: an "Ok" button, a "Name" field, and a "Mask"
// panel drawn over both (after them), inactive until a case shows it.
class KitPress : public ::testing::Test {
protected:
    void SetUp() override {
        Engine& engine = *world.engine;
        auto canvasObj = engine.CreateObject("Canvas");
        canvasObj->AddComponent<RectTransform>();
        auto canvas = canvasObj->AddComponent<Canvas>();
        canvas->ReferenceResolution = Vector2(540, 960);
        canvas->FitToScreen();
        auto dialog = Box("Dialog", canvasObj.get(), {0, 0}, {400, 300});
        dialog->GetComponent<Image>()->RaycastTarget = false;
        auto ok = Box("Ok", dialog.get(), {0, -80}, {160, 60});
        button = ok->AddComponent<Button>();
        button->OnClick.Add([this] { ++clicks; });
        auto label = Box("Label", ok.get(), {0, 0}, {120, 40});  // over the button, as its text is
        (void)label;
        auto name = Box("Name", dialog.get(), {0, 60}, {300, 50});
        field = name->AddComponent<InputField>();
        field->OnEndEdit.Add([this](const std::string& text) { ended = text; });
        mask = Box("Mask", canvasObj.get(), {0, 0}, {540, 960});
        mask->SetActive(false);
        world.Step();
    }
    static std::shared_ptr<SceneObject> Box(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
        auto o = parent->GetEngine().CreateObject(name, parent);
        auto r = o->AddComponent<RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }

    ScreenWorld world;
    std::shared_ptr<Button> button;
    std::shared_ptr<InputField> field;
    std::shared_ptr<SceneObject> mask;
    int clicks = 0;
    std::string ended;
};

TEST_F(KitPress, ANamedButtonIsPressedByNameOrPathThroughItsScreenCentre) {
    ASSERT_TRUE(world.Press("Ok"));
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(world.Press("Canvas/Dialog/Ok"));
    EXPECT_EQ(clicks, 2);
    // The overlay canvas's world is screen pixels: the button sits 80 below the centre.
    const auto centre = world.ScreenCentre(*world.engine->Find("Ok"));
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, Vector2(270, 400));
    EXPECT_EQ(world.engine->FindObjectsOfType<EventSystem>().size(), 1u) << "one event system for every press";
}

TEST_F(KitPress, ACoveredButtonIsNotPressedAndTheFailureNamesWhatCoversIt) {
    mask->SetActive(true);
    world.Step();
    const auto pressed = world.Press("Ok");
    EXPECT_FALSE(pressed);
    EXPECT_NE(std::string(pressed.message()).find("covered by Canvas/Mask"), std::string::npos) << pressed.message();
    EXPECT_EQ(clicks, 0);

    // A panel that lets rays through covers nothing.
    mask->GetComponent<Image>()->RaycastTarget = false;
    EXPECT_TRUE(world.Press("Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitPress, WhatCannotBePressedSaysWhy) {
    struct Case {
        const char* Name;
        const char* Why;
    };
    world.engine->Find("Dialog")->GetComponent<Image>()->RaycastTarget = false;
    for (const Case& c : {Case{"Nowhere", "no active object named Nowhere"},
                          Case{"Canvas/Dialog", "catches no pointer"}}) {
        const auto pressed = world.Press(c.Name);
        EXPECT_FALSE(pressed) << c.Name;
        EXPECT_NE(std::string(pressed.message()).find(c.Why), std::string::npos) << pressed.message();
    }
    mask->SetActive(true);
    EXPECT_FALSE(world.Press("Mask/Nothing"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(KitPress, TypingGoesIntoTheNamedFieldAndEndsItsEdit) {
    ASSERT_TRUE(world.Type("Name", "小明"));
    EXPECT_EQ(field->GetText(), "小明");
    EXPECT_EQ(ended, "小明");
    EXPECT_FALSE(world.Type("Ok", "x")) << "a button takes no text";

    mask->SetActive(true);
    world.Step();
    const auto typed = world.Type("Name", "other");
    EXPECT_FALSE(typed);
    EXPECT_EQ(field->GetText(), "小明");
}

}  // namespace
