// A shop panel wired only by naming convention, on the headless engine:
// components on the global tree and under an item's tree component, bound by
// bind strings, driven by tree writes and pointer taps, then left behind by
// a scene change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezComponent.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez::Testing {
namespace {

using Dez::VirtualDom::DezTree;
using Platform::Color;
using Platform::SceneObject;
using Platform::Vector2;

class ShopScene {
public:
    std::shared_ptr<SceneObject> Box(Platform::Engine& e, const std::string& name, SceneObject* parent, Vector2 at,
                                     Vector2 size) {
        auto o = e.CreateObject(name, parent);
        auto r = o->AddComponent<Platform::RectTransform>();
        r->SizeDelta = size;
        r->SetAnchoredPosition(at);
        return o;
    }
    std::shared_ptr<DezComponent> Dez(const std::shared_ptr<SceneObject>& o, const char* id, const char* cls,
                                      std::vector<std::string> binds) {
        auto d = o->AddComponent<DezComponent>();
        d->Id = id ? String(id) : String();
        d->Class = cls ? String(cls) : String();
        d->Binds = std::move(binds);
        return d;
    }
    void Build(Platform::Engine& e) {
        e.Screen() = Platform::ScreenInfo{800, 600, 96};
        auto canvasObj = e.CreateObject("Canvas");
        auto canvas = canvasObj->AddComponent<Platform::Canvas>();
        canvas->ReferenceResolution = Vector2(800, 600);
        canvas->FitToScreen();
        e.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();

        Panel = Box(e, "Panel", canvasObj.get(), {0, 0}, {400, 400});
        Dez(Panel, "Shop", "Window", {"Title.text:Shop.Title", "active:@getBool('Shop.Open', false)",
                                      "Title.color:Shop.Color"});
        Title = Box(e, "Title", Panel.get(), {0, 150}, {300, 40});
        Title->AddComponent<Platform::Text>()->RaycastTarget = false;
        Buy = Box(e, "Buy", Panel.get(), {-100, 0}, {100, 50});  // screen (300, 300)
        Buy->AddComponent<Platform::Image>();
        Buy->AddComponent<Platform::Button>();
        Dez(Buy, "Buy", "NormalButton", {"click:Shop.Buy"});

        Item = Box(e, "Item", Panel.get(), {100, 0}, {100, 50});  // screen (500, 300)
        ItemTree = Item->AddComponent<DezTreeComponent>();
        ItemTree->Id = "Item";
        auto name = Box(e, "Name", Item.get(), {0, 20}, {100, 10});
        name->AddComponent<Platform::Text>()->RaycastTarget = false;
        auto use = Box(e, "Use", Item.get(), {0, 0}, {100, 50});
        use->AddComponent<Platform::Image>();
        use->AddComponent<Platform::Button>();
        Dez(name, nullptr, nullptr, {"text:Name"})->Tree = ItemTree;
        Dez(use, "Use", nullptr, {"click:Use"})->Tree = ItemTree;
    }

    std::shared_ptr<SceneObject> Panel, Title, Buy, Item;
    std::shared_ptr<DezTreeComponent> ItemTree;
};

TEST_F(HostTest, AShopPanelWiredByNamesFollowsTheTreeAndTheTaps) {
    LudraDezApplication::Initialize();
    ShopScene shop;
    engine->Scenes().Register("Shop", [&shop](Platform::Engine& e) { shop.Build(e); });
    engine->Scenes().Register("Next", [](Platform::Engine& e) { e.CreateObject("Empty"); });
    engine->Scenes().LoadScene("Shop");
    engine->Step(0.02f);  // loads and starts: everything binds
    engine->Step(0.02f);

    Trace trace;
    auto global = DezTree::Global();
    auto sub = DezComponent::ButtonClick().Subscribe([&trace](const String& id) { trace.push_back("click " + id.str()); });
    global->AddActionListener<std::shared_ptr<Platform::Button>>(
        "LudraDez.Class.NormalButton.Click",
        Delegate<void(std::shared_ptr<Platform::Button>)>([&trace](auto b) { trace.push_back("normal " + b->Owner()->NameText()); }),
        "view");
    global->SetData("Shop.Buy", Delegate<void()>([&trace] { trace.push_back("buy"); }));
    shop.ItemTree->Tree()->AddActionListener<>("Use", Delegate<void()>([&trace] { trace.push_back("use"); }));
    auto state = [&](const char* what) {
        auto title = shop.Title->GetComponent<Platform::Text>();
        const Color c = title->GraphicColor;
        trace.push_back(std::string(what) + ": panel " + (shop.Panel->ActiveSelf() ? "shown" : "hidden") + ", title '" +
                        title->Content + "' " + Value(c.r).ToString() + "," + Value(c.g).ToString() + "," +
                        Value(c.b).ToString() + "," + Value(c.a).ToString() + ", name '" +
                        shop.Item->FindChild("Name")->GetComponent<Platform::Text>()->Content + "'");
    };
    auto tap = [&](Vector2 at) {
        engine->GetInput().FeedPointerPosition(at);
        engine->GetInput().FeedPointerDown();
        engine->Step(0.02f);
        engine->GetInput().FeedPointerUp();
        engine->Step(0.02f);
    };

    state("bound");
    global->SetData("Shop.Open", true);
    global->SetData("Shop.Title", "Market");
    global->SetData("Shop.Color", static_cast<int32_t>(0x00FF00FFu));
    shop.ItemTree->Tree()->SetData("Name", "Apple");
    state("written");
    tap({300, 300});
    tap({500, 300});
    DezComponent::SetEnableByClass("NormalButton", false);
    tap({300, 300});  // the disabled button does nothing
    DezComponent::SetEnableByClass("NormalButton", true);
    global->SetData("Shop.Open", "yes");  // not a bool: hidden
    state("closed");
    global->SetData("Shop.Open", true);

    // A scene change drops the view listeners, then the panel goes.
    const int32_t dropped = global->RemoveListenersByTag("view");
    engine->Scenes().LoadScene("Next");
    engine->Step(0.02f);
    engine->Step(0.02f);
    global->SetData("Shop.Title", "Gone");
    trace.push_back("dropped " + std::string(dropped > 0 ? "some" : "none") + ", shop found " +
                    std::to_string(DezComponent::GetObjectsById("Shop").size()) + ", buttons " +
                    std::to_string(DezComponent::GetAllButtons().size()));
    sub->Dispose();

    EXPECT_EQ(trace, (Trace{
                         "bound: panel shown, title '' 1,1,1,1, name ''",
                         "written: panel shown, title 'Market' 0,1,0,1, name 'Apple'",
                         "buy",
                         "click Buy",
                         "normal Buy",
                         "use",
                         "click Item_Use",
                         "closed: panel hidden, title 'Market' 0,1,0,1, name 'Apple'",
                         "dropped some, shop found 0, buttons 0",
                     }));
}

}  // namespace
}  // namespace Tessil::LudraDez::Testing
