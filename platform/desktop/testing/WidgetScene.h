#pragma once
// A small scene of every kind of widget and two overlapping sprites, for the
// window's checks and benchmark: a 540 × 960 phone screen, a main camera,
// an overlay canvas with a title, a button, a toggle, an input field, a
// drop-down whose list opens under it, a scroll view with a child outside its
// viewport, and a half-filled green image. It counts the widgets' events.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"
#include "platform/render/Catalogues.h"

namespace Platform::Desktop::Testing {

inline constexpr const char* TitleText = "关卡测试结束";

struct WidgetScene {
    explicit WidgetScene(Engine& engine);

    // Image-space centre of an object's rectangle on the engine's screen (y up).
    Vector2 ScreenCentre(const std::string& name) const;
    // Adds `count` more sprites and `texts` more texts (the benchmark's load).
    void Grow(int32_t sprites, int32_t texts);

    Engine& engine;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<Canvas> canvas;
    std::shared_ptr<SpriteRenderer> red, blue;
    std::shared_ptr<Text> title;
    std::shared_ptr<Button> button;
    std::shared_ptr<Toggle> toggle;
    std::shared_ptr<InputField> field;
    std::shared_ptr<Dropdown> dropdown;
    std::shared_ptr<ScrollRect> scroll;
    std::shared_ptr<Image> scrollChild, fill;
    int clicks = 0, toggleEvents = 0, fieldChanges = 0, fieldEnds = 0, dropdownEvents = 0, scrollEvents = 0;
    std::string lastFieldValue;
    int lastDropdownValue = -1;

private:
    std::shared_ptr<Image> Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size, Color color);
    std::shared_ptr<Text> Label(const std::string& name, SceneObject* parent, Vector2 size, const std::string& text,
                                int32_t fontSize, Color color);
};

// The catalogues the scene draws with: "Test/Red" and "Test/Blue" squares
// besides what is in the sample content.
void AddSceneSprites(Render::SpriteCatalogue& sprites);

}  // namespace Platform::Desktop::Testing
