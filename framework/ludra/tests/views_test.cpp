/*
 * Tests view components, widget operators and apply stages against an engine that is stepped by
 * hand. Views offer themselves to the global DezMapper, which hands records to them by type, and
 * they show their data from their start on, so traces are compared before and after
 * engine->Step(0). The later tests write paths into a DezTree and check what the stages do to
 * widgets. Several tests keep a shared_ptr to a destroyed component on purpose, since destruction,
 * and not the last reference, must end a registration.
 */
#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/LudraDezExtensions.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "framework/reactive/DezExtensions.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez::Testing {

inline constexpr const char* TessilNamespace = "Tessil.LudraDez.Testing";

class WindowRecord : public Object {
    TESSIL_CLASS(WindowRecord, Object)
    explicit WindowRecord(std::string title = {}) : Title(std::move(title)) {}
    std::string Title;
};

class ItemRecord : public Object {
    TESSIL_CLASS(ItemRecord, Object)
};

// A typed view that writes its displays to a trace.
class WindowView : public ViewBehaviourOf<WindowRecord> {
    TESSIL_CLASS(WindowView, ViewBehaviour)
    WindowView() = default;
    WindowView(std::shared_ptr<Trace> t, std::string name) : Out(std::move(t)), Name(std::move(name)) {}
    // Reads the data without a null check: absent data goes to ClearDisplay instead, so
    // DisplayedData is set whenever this runs.
    void UpdateDisplay() override { Out->push_back(Name + ":show " + DisplayedData()->Title); }
    void ClearDisplay() override { Out->push_back(Name + ":clear"); }
    std::shared_ptr<Trace> Out = std::make_shared<Trace>();
    std::string Name;
};

class PlainView : public ViewBehaviour {
    TESSIL_CLASS(PlainView, ViewBehaviour)
    void UpdateDisplay() override { Out.push_back("display"); }
    Trace Out;
};

class ItemView : public ViewBehaviour {
    TESSIL_CLASS(ItemView, ViewBehaviour)
};

// A window that takes records through a handler it offers while it lives:
// one by a member, one by a callable.
class LiveWindow : public DezBehaviour {
    TESSIL_CLASS(LiveWindow, DezBehaviour)
    void Start() override {
        // The handlers get a weak pointer, so an offer does not keep the window alive.
        std::weak_ptr<LiveWindow> weak = Self<LiveWindow>();
        ProvideHandlerWhileAlive<WindowRecord>(weak, &LiveWindow::Open);
        // The callable receives the window as an argument and captures nothing, so it cannot hold
        // a stale pointer to it.
        ProvideHandlerWhileAlive<ItemRecord>(weak, [](LiveWindow& me, const std::shared_ptr<ItemRecord>&) { me.Out.push_back("item"); });
    }
    void Open(const std::shared_ptr<WindowRecord>& record) { Out.push_back("open " + record->Title); }
    Trace Out;
};

namespace {

using Dez::Mapping::DezMapper;
using Dez::VirtualDom::DezTree;
using Dez::VirtualDom::DezTreeExtensions;
using Platform::Color;

TEST_F(HostTest, StartedActionsWaitForTheStartAndOneFailureLosesNoOther) {
    LudraDezApplication::Initialize();  // the engine's console becomes the log
    auto view = engine->CreateObject("view")->AddComponent<PlainView>();
    view->AddStartedAction([&] { view->Out.push_back("first"); });
    view->AddStartedAction([] { throw InvalidOperationException("broken action"); });
    view->AddStartedAction([&] { view->Out.push_back("second"); });
    EXPECT_FALSE(view->IsStarted());
    EXPECT_TRUE(view->Out.empty());
    // Stepping by no time is enough to run the pending start: the display comes first, then the
    // actions in the order they were added.
    engine->Step(0.0f);
    EXPECT_TRUE(view->IsStarted());
    EXPECT_EQ(view->Out, (Trace{"display", "first", "second"}));
    // The exception is caught per action: its message goes to the error log, and "second" still
    // ran.
    EXPECT_EQ(Lines(Platform::LogType::Error), (std::vector<std::string>{"broken action"}));
    // Once the view has started, an action runs inside the call itself, with no further step.
    view->AddStartedAction([&] { view->Out.push_back("now"); });
    EXPECT_EQ(view->Out.back(), "now");
    engine->Step(0.0f);
    EXPECT_EQ(view->Out.size(), 4u);  // each ran once

    try {
        view->AddStartedAction(nullptr);
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
}

TEST_F(HostTest, ViewsOfferThemselvesByClassWhileTheyLive) {
    auto obj = engine->CreateObject("view");
    auto view = obj->AddComponent<PlainView>();
    EXPECT_NE(LudraDezSingleton::Instance(), nullptr);  // waking made the beat
    EXPECT_NE(engine->Find("[LudraDez]"), nullptr);
    const auto& mapper = DezMapper::Global();
    // The exclusion must stand before the component is added, because a view offers itself as it
    // is added, before any step.
    mapper->DoNotProvide<ItemView>();
    auto item = engine->CreateObject("item")->AddComponent<ItemView>();
    // One entry, for PlainView: the excluded ItemView does not even get an empty collection.
    ASSERT_EQ(mapper->ObjectTypes().size(), 1u);
    EXPECT_EQ(mapper->Get<PlainView>(), view);
    EXPECT_EQ(mapper->Get<ItemView>(), nullptr);

    // The test still holds view, so the mapper must drop it because it was destroyed and not
    // because the pointer expired. No step ever ran, so it never started.
    engine->DestroyImmediate(obj.get());
    EXPECT_EQ(mapper->Get<PlainView>(), nullptr);
    EXPECT_FALSE(view->IsStarted());
}

TEST_F(HostTest, TypedViewShowsDataFromItsStartAndClearsOnAbsent) {
    auto view = engine->CreateObject("window")->AddComponent<WindowView>(trace, "w");
    // Data given before the start is stored and shown once by the start; after it, PerformDisplay
    // acts at once.
    view->PerformDisplay(std::make_shared<WindowRecord>("early"));
    EXPECT_TRUE(trace->empty());
    engine->Step(0.0f);
    EXPECT_EQ(*trace, (Trace{"w:show early"}));
    view->PerformDisplay(nullptr);
    EXPECT_EQ(*trace, (Trace{"w:show early", "w:clear"}));
    EXPECT_EQ(view->DisplayedData(), nullptr);

    // Started without data: nothing at the start, not even a clear.
    auto empty = engine->CreateObject("empty")->AddComponent<WindowView>(trace, "e");
    engine->Step(0.0f);
    EXPECT_EQ(trace->size(), 2u);
}

TEST_F(HostTest, MapperHandsDataToTheFirstLiveTypedViewOnly) {
    auto firstObj = engine->CreateObject("first");
    // Deactivated before the view is added, so the view does not wake, yet it already stands in
    // line at the mapper.
    firstObj->SetActive(false);  // a window that is still hidden
    auto first = firstObj->AddComponent<WindowView>(trace, "first");
    auto second = engine->CreateObject("second")->AddComponent<WindowView>(trace, "second");
    engine->Step(0.0f);
    const auto& mapper = DezMapper::Global();
    mapper->Handle(std::make_shared<WindowRecord>("one"));
    EXPECT_TRUE(trace->empty());
    // The record went to the hidden view because it was added first; it keeps the data and shows
    // it when activation lets it start. The second view gets nothing.
    EXPECT_EQ(first->DisplayedData()->Title, "one");
    EXPECT_EQ(second->DisplayedData(), nullptr);
    firstObj->SetActive(true);
    engine->Step(0.0f);
    EXPECT_EQ(*trace, (Trace{"first:show one"}));

    engine->DestroyImmediate(firstObj.get());
    // With the first view gone the second is next, and having started long ago it shows the record
    // at once.
    mapper->Handle(std::make_shared<WindowRecord>("two"));
    EXPECT_EQ(*trace, (Trace{"first:show one", "second:show two"}));
}

TEST_F(HostTest, TypedViewDestroyedBeforeItEverWokeNoLongerTakesData) {
    auto hiddenObj = engine->CreateObject("hidden");
    // This view never wakes, so the end of its offer cannot depend on anything done at waking.
    hiddenObj->SetActive(false);
    auto hidden = hiddenObj->AddComponent<WindowView>(trace, "hidden");
    auto shown = engine->CreateObject("shown")->AddComponent<WindowView>(trace, "shown");
    engine->Step(0.0f);
    engine->DestroyImmediate(hiddenObj.get());
    DezMapper::Global()->Handle(std::make_shared<WindowRecord>("x"));
    EXPECT_EQ(hidden->DisplayedData(), nullptr);
    EXPECT_EQ(*trace, (Trace{"shown:show x"}));
}

TEST_F(HostTest, AHandlerOfferedWhileAliveStopsWithItsWindow) {
    auto obj = engine->CreateObject("live");
    auto window = obj->AddComponent<LiveWindow>();
    // LiveWindow offers its handlers in Start, so without this step the mapper would have none to
    // call.
    engine->Step(0.0f);
    const auto& mapper = DezMapper::Global();
    mapper->Handle(std::make_shared<WindowRecord>("one"));
    mapper->Handle(std::make_shared<ItemRecord>());
    EXPECT_EQ(window->Out, (Trace{"open one", "item"}));

    engine->DestroyImmediate(obj.get());
    mapper->Handle(std::make_shared<WindowRecord>("two"));
    mapper->Handle(std::make_shared<ItemRecord>());
    EXPECT_EQ(window->Out, (Trace{"open one", "item"})) << "a destroyed window takes nothing";
}

TEST_F(HostTest, WhileAliveGivesTheComponentUntilItIsDestroyedEvenWhenStillHeld) {
    auto obj = engine->CreateObject("live");
    auto window = obj->AddComponent<LiveWindow>();
    const auto alive = WhileAlive(window);
    EXPECT_EQ(alive(), window);
    engine->Destroy(obj.get());
    // Destroy, unlike DestroyImmediate, is completed by the engine step, so the check has to
    // follow it.
    engine->Step(0.0f);
    EXPECT_EQ(alive(), nullptr) << "held by the test, but destroyed";
    window.reset();
    obj.reset();
    EXPECT_EQ(alive(), nullptr);
}

TEST_F(HostTest, TypedViewWithoutProvideMeIsReachedOnlyDirectly) {
    class Private : public ViewBehaviourOf<WindowRecord> {
    public:
        // False turns the offering off: the view is left out both as a taker of WindowRecord and
        // as an object to Get.
        Private() : ViewBehaviourOf<WindowRecord>(false) {}
    };
    auto view = engine->CreateObject("p")->AddComponent<Private>();
    DezMapper::Global()->Handle(std::make_shared<WindowRecord>("x"));
    EXPECT_EQ(view->DisplayedData(), nullptr);
    EXPECT_EQ(DezMapper::Global()->Get<Private>(), nullptr);
}

// ---- UI operators

TEST_F(HostTest, ButtonOperatorIsItsOwnHandle) {
    auto obj = engine->CreateObject("OkButton");
    auto button = obj->AddComponent<Platform::Button>();
    auto clicks = LudraDezExtensions::AsDezListener(button);
    Trace seen;
    auto h1 = clicks->Subscribe([&](Value v) { seen.push_back("1:" + v.ToString()); });
    auto h2 = clicks->Subscribe([&](Value v) { seen.push_back("2:" + v.ToString()); });
    // Subscribe and Push hand back the operator itself, so a handle does not stand for one
    // subscriber: disposing h2 below ends both.
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(clicks->Push(), h1);
    EXPECT_TRUE(seen.empty());
    button->Click();
    EXPECT_EQ(seen, (Trace{"1:OkButton", "2:OkButton"}));
    h2->Dispose();
    EXPECT_EQ(button->OnClick.Count(), 0);
    button->Click();
    // Subscribing to a disposed operator does not attach it to the button again, so the size stays
    // 2.
    clicks->Subscribe([&](Value) { seen.push_back("late"); });
    button->Click();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(HostTest, ToggleAndDropdownOperatorsDeliverTheirNewValues) {
    auto obj = engine->CreateObject("controls");
    auto toggle = obj->AddComponent<Platform::Toggle>();
    auto dropdown = obj->AddComponent<Platform::Dropdown>();
    dropdown->AddOptions({"a", "b", "c"});
    std::vector<bool> states;
    std::vector<int32_t> indexes;
    // The returned handles are dropped at once; the deliveries below show that the subscriptions
    // live on without them.
    LudraDezExtensions::AsDezListener(toggle)->Subscribe([&](bool on) { states.push_back(on); });
    LudraDezExtensions::AsDezListener(dropdown)->Subscribe([&](int32_t i) { indexes.push_back(i); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    dropdown->SetValue(2);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // Only the change is delivered: the dropdown's value before SetValue never reaches the
    // subscriber.
    EXPECT_EQ(indexes, (std::vector<int32_t>{2}));

    EXPECT_THROW(LudraDezExtensions::AsDezListener(std::shared_ptr<Platform::Button>()), ArgumentNullException);
    EXPECT_THROW(Operators::ToggleClick::Create(nullptr), ArgumentException);
}

TEST_F(HostTest, ButtonClickOfAnObjectWithoutButtonNeverCallsBack) {
    auto obj = engine->CreateObject("label");
    auto source = LudraDezExtensions::ButtonClickAsDezListener(obj);
    bool called = false;
    source->Subscribe([&](Value) { called = true; });
    // The source for an object without a button is real but silent, so callers can subscribe and
    // push without a check.
    source->Push();
    EXPECT_FALSE(called);
    auto withButton = engine->CreateObject("Go");
    auto button = withButton->AddComponent<Platform::Button>();
    std::string name;
    LudraDezExtensions::ButtonClickAsDezListener(withButton)->Subscribe([&](Value v) { name = v.ToString(); });
    button->Click();
    EXPECT_EQ(name, "Go");
}

// ---- apply stages

class ApplyTest : public HostTest {
protected:
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    template <class T>
    std::shared_ptr<Dez::IDezListener<T>> Source(const char* path) {
        // Binds a typed listener to one path, so that a later tree->SetData on that path drives
        // the stage under test.
        return DezTreeExtensions::AsDezListener<T>(tree, path);
    }
};

TEST_F(ApplyTest, TextStageWritesTheTextAndAbsentAsEmpty) {
    auto obj = engine->CreateObject("label");
    auto text = obj->AddComponent<Platform::Text>();
    text->Content = "old";
    auto stage = LudraDezExtensions::ApplyText<String>(Source<String>("name"), obj, [](String s) { return s; });
    bool passedOn = false;
    // An apply stage is the end of its chain: it uses the value up, so a subscriber behind it is
    // not called.
    stage->Subscribe([&](String) { passedOn = true; });
    EXPECT_EQ(text->Content, "old");  // nothing applied at construction
    tree->SetData("name", String("Ada"));
    EXPECT_EQ(text->Content, "Ada");
    // An absent value is not skipped: the label becomes empty instead of keeping "Ada".
    tree->SetData("name", Value());
    EXPECT_EQ(text->Content, "");
    EXPECT_FALSE(passedOn);

    // Disposed: the path's listener goes with it.
    stage->Dispose();
    tree->SetData("name", String("Bob"));
    EXPECT_EQ(text->Content, "");
    EXPECT_EQ(tree->FindListenerSet("name")->ListenerCount(), 0);
}

TEST_F(ApplyTest, LookUpFormsReturnTheSourceWhenTheWidgetIsMissing) {
    auto bare = engine->CreateObject("bare");
    auto source = Source<int32_t>("n");
    int32_t seen = 0;
    source->Subscribe([&](int32_t v) { seen = v; });
    // A missing widget is no error: the same source comes back, so a chain goes on working, as the
    // value 5 below shows.
    EXPECT_EQ(LudraDezExtensions::ApplyColor<int32_t>(source, bare, [](int32_t) { return Color(1, 0, 0, 1); }), source);
    EXPECT_EQ(LudraDezExtensions::ApplyText<int32_t>(source, bare, [](int32_t) { return String("x"); }), source);
    EXPECT_EQ(LudraDezExtensions::ApplyEnabled<int32_t>(source, bare, [](int32_t) { return true; }), source);
    tree->SetData("n", 5);
    EXPECT_EQ(seen, 5);
    // A null object is an error, in contrast to an object that lacks the widget.
    EXPECT_THROW(LudraDezExtensions::ApplyText<int32_t>(source, std::shared_ptr<Platform::SceneObject>(),
                                                        [](int32_t) { return String(); }),
                 ArgumentNullException);
}

TEST_F(ApplyTest, EnabledStageGreysOutAButtonWithASprite) {
    auto obj = engine->CreateObject("button");
    auto button = obj->AddComponent<Platform::Button>();
    auto image = obj->AddComponent<Platform::Image>();
    image->SpriteAsset = std::make_shared<Platform::Sprite>("Sprites/Ok");
    image->GraphicColor = Color(0.2f, 0.3f, 0.4f, 1);
    LudraDezExtensions::ApplyEnabled<bool>(Source<bool>("enabled"), obj, [](bool b) { return b; });
    tree->SetData("enabled", false);
    EXPECT_FALSE(button->Interactable);
    EXPECT_EQ(image->GraphicColor, Color(0.5f, 0.5f, 0.5f, 1));
    tree->SetData("enabled", true);
    EXPECT_TRUE(button->Interactable);
    // Enabling sets plain white; the tint of 0.2, 0.3, 0.4 from before is not brought back.
    EXPECT_EQ(image->GraphicColor, Color(1, 1, 1, 1));

    // Without a sprite, or without an image, only the interactable state changes.
    auto plainObj = engine->CreateObject("plain");
    auto plain = plainObj->AddComponent<Platform::Button>();
    auto bareImage = plainObj->AddComponent<Platform::Image>();
    bareImage->GraphicColor = Color(0.2f, 0.3f, 0.4f, 1);
    ButtonHelper::SetEnabledWithEffect(*plain, false);
    EXPECT_FALSE(plain->Interactable);
    EXPECT_EQ(bareImage->GraphicColor, Color(0.2f, 0.3f, 0.4f, 1));
    auto noImage = engine->CreateObject("noimage")->AddComponent<Platform::Button>();
    ButtonHelper::SetEnabledWithEffect(*noImage, false);
    EXPECT_FALSE(noImage->Interactable);
}

TEST_F(ApplyTest, ActiveAndColorStagesApplyOnPushAndOnWrites) {
    auto obj = engine->CreateObject("badge");
    auto image = obj->AddComponent<Platform::Image>();
    tree->SetData("count", 0);
    auto active = LudraDezExtensions::ApplyActive<int32_t>(Source<int32_t>("count"), obj, [](int32_t n) { return n > 0; });
    EXPECT_TRUE(obj->ActiveSelf());
    // Making the stage leaves the object as it was; Push applies the stored value: 0 > 0 is false,
    // so the object is hidden.
    active->Push();
    EXPECT_FALSE(obj->ActiveSelf());
    tree->SetData("count", 3);
    EXPECT_TRUE(obj->ActiveSelf());

    LudraDezExtensions::ApplyColor<int32_t>(Source<int32_t>("count"), obj,
                                            [](int32_t n) { return n > 2 ? Color(1, 0, 0, 1) : Color::White(); });
    // 4 > 2 picks red; the stage applies on this write without a Push.
    tree->SetData("count", 4);
    EXPECT_EQ(image->GraphicColor, Color(1, 0, 0, 1));

    // A target destroyed later is no longer touched; a destroyed one is refused.
    engine->DestroyImmediate(obj.get());
    EXPECT_NO_THROW(tree->SetData("count", 1));
    // obj is not null here but destroyed, and a stage refuses both alike.
    EXPECT_THROW(LudraDezExtensions::ApplyActive<int32_t>(Source<int32_t>("count"), obj, [](int32_t) { return true; }),
                 ArgumentNullException);
    EXPECT_THROW(LudraDezExtensions::ApplyActive<int32_t>(Source<int32_t>("count"), engine->CreateObject("x"), nullptr),
                 ArgumentNullException);
}

TEST_F(HostTest, TreeComponentHasItsOwnTreeAndNoExpressionEngineUntilOneIsRegistered) {
    DezTreeComponent::SetExpressionEngineFactory(nullptr);  // the view binding may have registered one
    auto tc = engine->CreateObject("scope")->AddComponent<DezTreeComponent>();
    ASSERT_NE(tc->Tree(), nullptr);
    EXPECT_NE(tc->Tree(), DezTree::Global());
    // With no factory the request throws instead of answering null.
    EXPECT_THROW(tc->GetExpressionEngine(), NotImplementedException);
    int made = 0;
    DezTreeComponent::SetExpressionEngineFactory([&](const std::shared_ptr<DezTree>& t) {
        ++made;
        EXPECT_EQ(t, tc->Tree());
        return std::make_shared<EmptyVo>();
    });
    auto engine1 = tc->GetExpressionEngine();
    // The component makes its engine on the first request and keeps it, so the factory runs once.
    EXPECT_EQ(tc->GetExpressionEngine(), engine1);
    EXPECT_EQ(made, 1);
    // The factory is shared by all tree components and captures locals of this test by reference,
    // so it must be gone before they are.
    DezTreeComponent::SetExpressionEngineFactory(nullptr);
    EXPECT_EQ(EmptyVo::Empty(), EmptyVo::Empty());
}

}  // namespace
}  // namespace Tessil::LudraDez::Testing
