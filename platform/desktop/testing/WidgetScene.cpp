/*
 * Builds a scene of sprites and widgets in code and counts what happens to them. The constructor
 * makes it all, with Box and Label as building blocks for the widgets, and adds listeners that
 * raise the public counters. Those listeners hold a pointer to the scene, so it must stay where it
 * was made for as long as the widgets can raise events. AddSceneSprites gives a catalogue the
 * pictures named here, and ScreenCentre finds objects again by the names they were created under.
 */
#include "platform/desktop/testing/WidgetScene.h"

namespace Platform::Desktop::Testing {

void AddSceneSprites(Render::SpriteCatalogue& sprites) {
    sprites.LoadManifest(R"({"sprites": {
        "Test/Red": {"size": [100, 100], "color": "#FF0000"},
        "Test/Blue": {"size": [100, 100], "color": "#0000FF"},
        "Test/White": {"size": [16, 16], "color": "#FFFFFF"}
    }})",
                         "scene sprites", ".");
}

// Each box is the one white picture, tinted: white times a colour is that colour, so no picture
// per colour is needed.
std::shared_ptr<Image> WidgetScene::Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size,
                                        Color color) {
    auto o = engine.CreateObject(name, parent);
    auto r = o->AddComponent<RectTransform>();
    r->SizeDelta = size;
    r->SetAnchoredPosition(at);
    auto img = o->AddComponent<Image>();
    img->SpriteAsset = std::make_shared<Sprite>("Test/White", Rect(0, 0, 16, 16));
    img->GraphicColor = color;
    return img;
}

std::shared_ptr<Text> WidgetScene::Label(const std::string& name, SceneObject* parent, Vector2 size,
                                         const std::string& text, int32_t fontSize, Color color) {
    auto o = engine.CreateObject(name, parent);
    auto r = o->AddComponent<RectTransform>();
    r->SizeDelta = size;
    auto t = o->AddComponent<Text>();
    t->Content = text;
    t->FontSize = fontSize;
    t->GraphicColor = color;
    t->Alignment = TextAnchor::MiddleCenter;
    // The button's label covers its whole 220 × 80 box; as no target for the pointer, it leaves
    // the press to the button beneath.
    t->RaycastTarget = false;
    return t;
}

WidgetScene::WidgetScene(Engine& e) : engine(e) {
    auto camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    camera = camObj->AddComponent<Camera>();
    camera->OrthographicSize = 4.8f;
    camera->BackgroundColor = Color(0.2f, 0.3f, 0.5f, 1);
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();

    // Red order 1 under blue order 2, overlapping, whatever the creation order.
    auto sprite = [&](const std::string& name, const std::string& key, Vector3 at, int32_t order) {
        auto o = engine.CreateObject(name);
        o->SetLocalPosition(at);
        auto r = o->AddComponent<SpriteRenderer>();
        r->SpriteAsset = std::make_shared<Sprite>(key, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f);
        r->SortingOrder = order;
        return r;
    };
    // At 100 pixels a unit each square is one unit wide, and the centres lie half a unit apart
    // both ways, so a quarter of each overlaps.
    blue = sprite("Blue", "Test/Blue", {-1.2f, -3.0f, 0}, 2);
    red = sprite("Red", "Test/Red", {-1.7f, -3.5f, 0}, 1);

    auto co = engine.CreateObject("Canvas");
    canvas = co->AddComponent<Canvas>();
    canvas->ReferenceResolution = Vector2(540, 960);
    canvas->FitToScreen();
    SceneObject* root = co.get();

    title = Label("Title", root, {480, 70}, TitleText, 44, Color(1, 1, 0.6f, 1));
    // Label leaves its object at the default place, so a text wanted elsewhere is moved
    // afterwards.
    title->Owner()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});

    auto b = Box("Button", root, {0, 280}, {220, 80}, Color(0.9f, 0.9f, 0.9f, 1));
    button = b->Owner()->AddComponent<Button>();
    button->OnClick.Add([this] { ++clicks; });
    Label("ButtonLabel", b->Owner(), {220, 80}, "按钮", 32, Color(0.1f, 0.1f, 0.1f, 1));

    auto t = Box("Toggle", root, {-180, 160}, {70, 70}, Color(0.3f, 0.8f, 0.3f, 1));
    toggle = t->Owner()->AddComponent<Toggle>();
    toggle->OnValueChanged.Add([this](bool) { ++toggleEvents; });

    auto f = Box("Field", root, {60, 160}, {300, 70}, Color(1, 1, 1, 1));
    field = f->Owner()->AddComponent<InputField>();
    auto fieldText = Label("FieldText", f->Owner(), {280, 60}, "", 34, Color(0, 0, 0, 1));
    fieldText->Alignment = TextAnchor::MiddleLeft;
    field->TextComponent = fieldText;
    field->OnValueChanged.Add([this](const std::string& v) {
        ++fieldChanges;
        lastFieldValue = v;
    });
    field->OnEndEdit.Add([this](const std::string&) { ++fieldEnds; });

    auto d = Box("Dropdown", root, {0, 40}, {300, 70}, Color(0.8f, 0.7f, 0.9f, 1));
    dropdown = d->Owner()->AddComponent<Dropdown>();
    auto caption = Label("Caption", d->Owner(), {280, 60}, "", 32, Color(0, 0, 0, 1));
    dropdown->CaptionText = caption;
    dropdown->AddOptions({"选项一", "选项二", "选项三"});
    // Options count from 0; lastDropdownValue starts at -1, which stands for no event yet.
    dropdown->OnValueChanged.Add([this](int32_t v) {
        ++dropdownEvents;
        lastDropdownValue = v;
    });
    // A click opens the drop-down's own list under it; an item sets the value
    // and closes it.

    // A scroll view: its viewport clips a child placed half outside it.
    auto s = Box("Scroll", root, {120, -260}, {200, 160}, Color(0.4f, 0.4f, 0.4f, 1));
    scroll = s->Owner()->AddComponent<ScrollRect>();
    // Set before the listener is added, so scrollEvents does not count it. Halfway leaves room to
    // scroll both ways.
    scroll->SetNormalizedPosition({0, 0.5f});
    scroll->OnValueChanged.Add([this](Vector2) { ++scrollEvents; });
    scrollChild = Box("ScrollChild", s->Owner(), {0, 120}, {120, 120}, Color(1, 0.5f, 0, 1));

    fill = Box("Fill", root, {120, -400}, {200, 60}, Color(0, 1, 0, 1));
    fill->Type = ImageType::Filled;
    fill->Fill = FillMethod::Horizontal;
    fill->SetFillAmount(0.5f);
}

// Gives a default point for an unknown name. The object must have a RectTransform, so the sprites
// and the camera are not for this.
Vector2 WidgetScene::ScreenCentre(const std::string& name) const {
    auto o = engine.Find(name);
    if (!o) return {};
    return o->GetComponent<RectTransform>()->WorldRect().Center();
}

void WidgetScene::Grow(int32_t sprites, int32_t texts) {
    for (int32_t i = 0; i < sprites; ++i) {
        auto o = engine.CreateObject("Many" + std::to_string(i));
        // Rows of 50, 0.1 apart: i = 73 is column 23 of row 1, at x -0.2, y -4.3.
        o->SetLocalPosition({-2.5f + 0.1f * static_cast<float>(i % 50), -4.5f + 0.2f * static_cast<float>(i / 50), 0});
        auto r = o->AddComponent<SpriteRenderer>();
        r->SpriteAsset = std::make_shared<Sprite>(i % 2 ? "Test/Red" : "Test/Blue", Rect(0, 0, 100, 100),
                                                  Vector2(0.5f, 0.5f), 400.0f);
        // Neighbours in a row differ in picture and in sorting order, which runs from 0 to 6 and
        // starts over.
        r->SortingOrder = i % 7;
    }
    for (int32_t i = 0; i < texts; ++i) {
        auto t = Label("Text" + std::to_string(i), canvas->Owner(), {160, 30}, "文字 " + std::to_string(i), 18,
                       Color(1, 1, 1, 1));
        // Three columns, with rows 9 apart for boxes 30 high, so the boxes overlap: i = 7 lands in
        // column 1 of row 2, at x 0, y -432.
        t->Owner()->GetComponent<RectTransform>()->SetAnchoredPosition(
            {-180.0f + 180.0f * static_cast<float>(i % 3), -450.0f + 9.0f * static_cast<float>(i / 3)});
    }
}

}  // namespace Platform::Desktop::Testing
