/*
 * Runs DezComponent inside a host engine and checks how it ties scene objects to data trees
 * through id and class flags, click reports, bind strings and "@" expressions. A typical test
 * creates objects, fills in the component fields, steps one frame so that they bind, then writes
 * to a tree or clicks and reads the object back. The global tree, the object collections and the
 * ButtonClick event are reached through static calls, so the fixture detaches its own click
 * handler when a test ends. Several tests depend on whether a value was written before or after
 * the bind frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezComponent.h"
#include "framework/ludra/MathHelper.h"
#include "framework/ludra/tests/HostTestSupport.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez::Testing {
namespace {

using Dez::VirtualDom::DezTree;
using Platform::Color;
using Platform::SceneObject;

// Binding is a separate step from building, so a test can still add children, change parents or
// write data before the component looks at them.
class DezComponentTest : public HostTest {
protected:
    struct Made {
        std::shared_ptr<SceneObject> Obj;
        std::shared_ptr<DezComponent> Dez;
    };
    // An object with a button (and its image), bound once the frame starts.
    Made Make(const std::string& name, const char* id, const char* cls, std::vector<std::string> binds = {},
              bool button = true) {
        auto obj = engine->CreateObject(name);
        // Passing false for button gives an object with neither Image nor Button, for cases where
        // there is nothing to click.
        if (button) {
            obj->AddComponent<Platform::Image>();
            obj->AddComponent<Platform::Button>();
        }
        auto dez = obj->AddComponent<DezComponent>();
        // A null argument becomes a default String, which is how the tests express "no id" or "no
        // class". The fields are set after AddComponent but before the first frame, which is when
        // they are read.
        dez->Id = id ? String(id) : String();
        dez->Class = cls ? String(cls) : String();
        dez->Binds = std::move(binds);
        return {obj, dez};
    }
    // Steps by zero seconds: the components start and bind, but no time passes. Call it once the
    // hierarchy and the fields are complete.
    void Bind() { engine->Step(0); }
    // The Text component gives bindings such as "Label.text" or "Label.color" something to write
    // to.
    std::shared_ptr<SceneObject> Child(const std::shared_ptr<SceneObject>& parent, const std::string& name) {
        auto c = engine->CreateObject(name, parent.get());
        c->AddComponent<Platform::Text>();
        return c;
    }
    // The ids ButtonClick reports, for the length of the test.
    std::vector<std::string> clicks;
    // Declared after clicks because the handler appends to that vector; members are initialised in
    // declaration order.
    std::shared_ptr<IDisposable> clickSubscription =
        DezComponent::ButtonClick().Subscribe([this](const String& id) { clicks.push_back(id.str()); });
    // ButtonClick is static and the handler captures this, so it must be detached before the
    // fixture's members are destroyed. A destructor body runs before that happens.
    ~DezComponentTest() override { clickSubscription->Dispose(); }
};

TEST_F(DezComponentTest, ClassListsSplitAtCommas) {
    struct Case {
        const char* Class;
        std::vector<std::string> Classes;
    };
    // Pieces are trimmed and empty ones dropped: "a," yields one class, not two, and an empty
    // string yields none.
    const Case cases[] = {{"a", {"a"}}, {"a, b", {"a", "b"}}, {"a,", {"a"}}, {" a ", {"a"}}, {"", {}}};
    std::vector<Made> made;
    for (const Case& c : cases) made.push_back(Make("o", nullptr, c.Class));
    Bind();
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i].Dez->GetClasses(), cases[i].Classes) << cases[i].Class;
    // Index 3 is the " a " case: binding also writes the trimmed text back to the Class field.
    EXPECT_EQ(made[3].Dez->Class.str(), "a");
}

// An id flag takes precedence over the class flags, and removing it lets them decide again. With
// several classes, one that is not switched off is enough to keep the object shown.
TEST_F(DezComponentTest, FlagsShowAndHideByIdAndClass) {
    auto [obj, dez] = Make("o", "X", "c");
    auto [other, dez2] = Make("p", nullptr, "c");
    auto [both, dez3] = Make("q", nullptr, "a,b");
    Bind();
    EXPECT_TRUE(obj->ActiveSelf());
    DezComponent::SetActiveByClass("c", false);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());  // hidden together
    // Class "c" is still false here, so this shows obj through its id alone; other has no id and
    // stays hidden.
    DezComponent::SetActiveById("X", true);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    // Unsetting is different from setting false: the id stops having a say, and obj goes dark
    // because "c" is still false.
    DezComponent::UnsetActiveById("X");
    EXPECT_FALSE(obj->ActiveSelf());
    DezComponent::SetActiveByClass("c", true);
    EXPECT_TRUE(other->ActiveSelf());

    // No flag has been written for "b" yet, and a class without a flag counts as shown. The object
    // is hidden once both flags are false, and one true flag brings it back.
    DezComponent::SetActiveByClass("a", false);
    EXPECT_TRUE(both->ActiveSelf());  // "b" still shows it
    DezComponent::SetActiveByClass("b", false);
    EXPECT_FALSE(both->ActiveSelf());
    DezComponent::SetActiveByClass("b", true);
    EXPECT_TRUE(both->ActiveSelf());

    auto button = obj->GetComponent<Platform::Button>();
    // The enable flags follow the same precedence but act on the button's Interactable, not on the
    // object's active state.
    DezComponent::SetEnableByClass("c", false);
    EXPECT_FALSE(button->Interactable);
    DezComponent::SetEnableById("X", true);
    EXPECT_TRUE(button->Interactable);
    DezComponent::SetActiveByClass("", false);  // nothing for an empty name
    // The three nodes are "c", "a" and "b", the class names written above; the empty name must not
    // add a fourth.
    EXPECT_EQ(DezTree::Global()->FindNode("LudraDez.ClassActive")->ChildNodes().size(), 3u);
}

TEST_F(DezComponentTest, AnIdWithoutClassIsFoundAndReportsClicksOnly) {
    auto [obj, dez] = Make("o", "Solo", nullptr);
    Bind();
    EXPECT_EQ(DezComponent::GetObjectsById("Solo"), (std::vector<std::shared_ptr<SceneObject>>{obj}));
    EXPECT_EQ(DezComponent::GetAllButtons(), (std::vector{obj->GetComponent<Platform::Button>()}));
    EXPECT_EQ(DezComponent::GetComponentsById<Platform::Button>("Solo").size(), 1u);
    DezComponent::SetActiveById("Solo", false);
    EXPECT_TRUE(obj->ActiveSelf());  // no automatic binding without a class
    Trace actions;
    // Listens on the path that would carry the id's click action if the object had a class. The
    // list has to stay empty while ButtonClick still reports "Solo".
    DezTree::Global()->AddActionListener<>("LudraDez.Id.Solo.Click", Delegate<void()>([&] { actions.push_back("id"); }));
    obj->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Solo"}));
    EXPECT_TRUE(actions.empty());

    // Looking up an unknown id gives an empty result and must not leave a node behind in the
    // global tree, which the next check confirms.
    EXPECT_TRUE(DezComponent::GetObjectsById("unknown").empty());
    EXPECT_EQ(DezTree::Global()->FindNode("LudraDez.Id.unknown"), nullptr);  // nothing created
    EXPECT_TRUE(DezComponent::GetObjectsByClass("").empty());
}

// Each stage appends to one shared list, so the final comparison checks the order as well as the
// presence of every call.
TEST_F(DezComponentTest, ClicksRunBindingsThenTheEventThenTheActions) {
    auto [obj, dez] = Make("o", "X", "a,b", {"click:Menu.Open"});
    Bind();
    Trace order;
    auto tree = DezTree::Global();
    auto button = obj->GetComponent<Platform::Button>();
    using ButtonPtr = std::shared_ptr<Platform::Button>;
    for (const char* path : {"LudraDez.Id.X.Click", "LudraDez.Class.a.Click", "LudraDez.Class.b.Click"}) {
        // Comparing b with the button proves that the action passes on the very button that was
        // clicked, not merely some button.
        tree->AddActionListener<ButtonPtr>(path, Delegate<void(ButtonPtr)>([&order, path, button](ButtonPtr b) {
            order.push_back(std::string(path) + (b == button ? " with the button" : " without"));
        }));
    }
    tree->AddActionListener<>("Menu.Open", Delegate<void()>([&order] { order.push_back("Menu.Open"); }));
    // The same path now holds both an action listener and a stored delegate. A "click:" binding
    // runs the listener first and then the delegate.
    tree->SetData("Menu.Open", Delegate<void()>([&order] { order.push_back("callback"); }));
    DezComponent::ButtonClick().Add([&order](const String& id) { order.push_back("ButtonClick " + id.str()); });
    button->Click();
    // The handler added above holds a reference to the local list, so it must be gone before the
    // test returns. Clearing also drops the fixture's handler, which is why that one is subscribed
    // again.
    DezComponent::ButtonClick().Clear();
    clickSubscription = DezComponent::ButtonClick().Subscribe([this](const String& id) { clicks.push_back(id.str()); });
    EXPECT_EQ(order, (Trace{"Menu.Open", "callback", "ButtonClick X", "LudraDez.Id.X.Click with the button",
                            "LudraDez.Class.a.Click with the button", "LudraDez.Class.b.Click with the button"}));
}

TEST_F(DezComponentTest, ARebindWithANewIdReportsEachClickOnceWithIt) {
    auto [obj, dez] = Make("o", "Old.Name", "c");
    Bind();
    Trace actions;
    auto tree = DezTree::Global();
    tree->AddActionListener<std::shared_ptr<Platform::Button>>(
        "LudraDez.Class.c.Click", Delegate<void(std::shared_ptr<Platform::Button>)>([&](auto) { actions.push_back("c"); }));
    // Changing the field does nothing by itself; UpdateBinds applies it. The second call, with
    // nothing changed, checks that repeated binding does not stack click handlers: one click must
    // give one report and one class action.
    dez->Id = "Old_Name";
    dez->UpdateBinds();
    dez->UpdateBinds();
    obj->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Old_Name"}));
    EXPECT_EQ(actions, (Trace{"c"}));
    // A size of one shows that binding twice did not register the object twice under the new id.
    EXPECT_EQ(DezComponent::GetObjectsById("Old_Name").size(), 1u);
    // The flags still work after the re-binds.
    DezComponent::SetActiveByClass("c", false);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(DezComponentTest, BindStringsNameChildrenAndPaths) {
    // Text before the first ":" names an optional child path and a property, text after it the
    // data path. Title sits under Panel, so "Title.text" is not found directly below the object.
    // The ten strings mix usable and malformed entries, yet exactly two errors are logged and the
    // usable ones still bind.
    auto made = Make("o", nullptr, "c", {"Panel.Title.text:Data.Title", "text:Data.Own", "Title.text:X",
                                         "Panel.[0]:Data.Title", "nocolon", ":Data.Title", "text:", " : ",
                                         "Panel.Title.text:Data:With:Colons", "Panel.Title.size:Data.Title"});
    auto obj = made.Obj;
    obj->AddComponent<Platform::Text>();
    // The children have to exist before Bind, because child names are looked up then.
    auto panel = engine->CreateObject("Panel", obj.get());
    auto title = Child(panel, "Title");
    // Written before the bind frame, so the text must pick up a value that is already there, while
    // "Data.Own" below arrives later as a change.
    DezTree::Global()->SetData("Data.Title", "Hello");
    Bind();
    EXPECT_EQ(title->GetComponent<Platform::Text>()->Content, "Hello");
    DezTree::Global()->SetData("Data.Own", 12);
    EXPECT_EQ(obj->GetComponent<Platform::Text>()->Content, "12");
    DezTree::Global()->SetData("Data:With:Colons", "colons");  // everything after the first ":"
    // Title's text is bound to two paths; the most recent write decides what it shows.
    EXPECT_EQ(title->GetComponent<Platform::Text>()->Content, "colons");
    // An empty Value clears the text instead of leaving the old "12" in place.
    DezTree::Global()->SetData("Data.Own", Value());
    EXPECT_EQ(obj->GetComponent<Platform::Text>()->Content, "");
    EXPECT_EQ(Lines(Platform::LogType::Error),
              (std::vector<std::string>{"Child game object not found : Title.text", "Name is not defined."}));
}

TEST_F(DezComponentTest, ExpressionsFollowOnlyThePathsTheyRead) {
    auto tree = DezTree::Global();
    // B must exist before binding: the first evaluation decides which paths are followed, and a
    // false B stops "&&" before A is read.
    tree->SetData("B", false);
    // A leading "@" marks an expression instead of a data path. The one for "Bad" stops after its
    // operator; its text is 10 characters long, the position its error reports.
    auto made = Make("o", nullptr, nullptr,
                     {"active:@getBool(\"A\", false)", "Label.text:@getBool('B', false) && get('A')",
                      "Label.color:@get('C')", "Count.text:@get('N') * 2", "Const.text:@'constant'",
                      "Bad.text:@get('N') +", "Panel.enabled:@true"});
    auto obj = made.Obj;
    auto label = Child(obj, "Label");
    auto count = Child(obj, "Count");
    auto constant = Child(obj, "Const");
    Child(obj, "Bad");
    Child(obj, "Panel");
    Bind();
    EXPECT_TRUE(obj->ActiveSelf());  // A does not exist yet: nothing was applied
    tree->SetData("A", true);
    EXPECT_TRUE(obj->ActiveSelf());
    // A string is not a bool, so getBool falls back to its default of false and the object is
    // hidden.
    tree->SetData("A", "text");
    EXPECT_FALSE(obj->ActiveSelf());

    // B was false when bound: only B is followed, A's changes are not.
    EXPECT_EQ(label->GetComponent<Platform::Text>()->Content, "False");
    tree->SetData("A", true);
    EXPECT_EQ(label->GetComponent<Platform::Text>()->Content, "False");
    // The change of B evaluates the expression again, and this time A is read with its current
    // value, true.
    tree->SetData("B", true);
    EXPECT_EQ(label->GetComponent<Platform::Text>()->Content, "True");

    // A constant reads no path: bound to nothing, never applied.
    EXPECT_EQ(constant->GetComponent<Platform::Text>()->Content, "");

    // A failing evaluation applies nothing and does not reach the writer.
    tree->SetData("N", 4);
    EXPECT_EQ(count->GetComponent<Platform::Text>()->Content, "8");
    // Multiplying "x" by 2 fails, but SetData must not throw into the code that wrote the value.
    // The label keeps the earlier 4 * 2 = 8.
    EXPECT_NO_THROW(tree->SetData("N", "x"));
    EXPECT_EQ(count->GetComponent<Platform::Text>()->Content, "8");

    // Colours: a 32-bit pattern as it is; out of range saturates, NaN is 0.
    auto colour = [&] { return label->GetComponent<Platform::Text>()->GraphicColor; };
    tree->SetData("C", static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(colour(), Color(1, 0, 0, 1));
    tree->SetData("C", 1e30);
    EXPECT_EQ(colour(), MathHelper::IntToColor(INT32_MAX));
    tree->SetData("C", std::nan(""));
    EXPECT_EQ(colour(), Color(0, 0, 0, 0));
    // The fraction is cut off towards zero, so -2.7 becomes -2 and not -3.
    tree->SetData("C", -2.7);
    EXPECT_EQ(colour(), MathHelper::IntToColor(-2));

    // N was absent when bound: that discovery failed after reading N, which
    // is bound all the same (above); the syntax error binds nothing.
    EXPECT_EQ(Lines(Platform::LogType::Error),
              (std::vector<std::string>{
                  "Expression Error : get('N') * 2 (Operator * cannot take nothing and a number.)",
                  "Expression Error : get('N') + (Unexpected end at 10.)"}));
}

TEST_F(DezComponentTest, PathColoursAndCustomMarks) {
    auto made = Make("o", "X", "c", {"Swatch.color:Data.Color", "Panel.enabled:Data.On"});
    auto obj = made.Obj;
    auto swatch = Child(obj, "Swatch");
    engine->CreateObject("Panel", obj.get());
    Bind();
    auto tree = DezTree::Global();
    tree->SetData("Data.Color", static_cast<int32_t>(0xFF0000FFu));
    EXPECT_EQ(swatch->GetComponent<Platform::Text>()->GraphicColor, Color(1, 0, 0, 1));
    // Colour names are not parsed: a string gives opaque black.
    tree->SetData("Data.Color", "red");
    EXPECT_EQ(swatch->GetComponent<Platform::Text>()->GraphicColor, Color(0, 0, 0, 1));
    // A ColorValue is taken over as it is, including the half-transparent alpha.
    tree->SetData("Data.Color", std::make_shared<ColorValue>(Color(0, 0, 1, 0.5f)));
    EXPECT_EQ(swatch->GetComponent<Platform::Text>()->GraphicColor, Color(0, 0, 1, 0.5f));

    // The child's "enabled" binding turns the object's own enabled binding off.
    DezComponent::SetEnableByClass("c", false);
    EXPECT_TRUE(obj->GetComponent<Platform::Button>()->Interactable);
    DezComponent::SetActiveByClass("c", false);  // active still bound automatically
    EXPECT_FALSE(obj->ActiveSelf());
}

// A component with a tree component binds to that private tree and gets its id prefixed: "T" and
// "X" give "T_X", and without an id of its own it is just "T".
TEST_F(DezComponentTest, ATreeComponentScopesIdsAndTrees) {
    auto root = engine->CreateObject("item");
    auto treeComponent = root->AddComponent<DezTreeComponent>();
    treeComponent->Id = "T";
    auto made = Make("x", "X", "c", {"text:Name"});
    made.Obj->AddComponent<Platform::Text>();
    made.Obj->SetParent(root.get());
    // The parent and the Tree field are both set before Bind, which is when the id is combined and
    // the tree is chosen.
    made.Dez->Tree = treeComponent;
    auto bare = Make("y", nullptr, nullptr, {"active:@get('Show') == 1"}, false);
    bare.Obj->SetParent(root.get());
    bare.Dez->Tree = treeComponent;
    Bind();
    EXPECT_EQ(made.Dez->Id.str(), "T_X");
    EXPECT_EQ(bare.Dez->Id.str(), "T");
    EXPECT_EQ(made.Dez->BoundTree(), treeComponent->Tree());
    EXPECT_EQ(DezComponent::GetObjectsById("T_X").size(), 1u);  // collections are global
    treeComponent->Tree()->SetData("Name", "private");
    // Written after the private value on purpose: had the text followed the global tree, it would
    // now read "global".
    DezTree::Global()->SetData("Name", "global");
    EXPECT_EQ(made.Obj->GetComponent<Platform::Text>()->Content, "private");
    DezComponent::SetActiveByClass("c", false);  // the static setters write the global tree
    EXPECT_TRUE(made.Obj->ActiveSelf());
    // The flag has the same path in the private tree, so writing it there directly is what hides
    // the object.
    treeComponent->Tree()->SetData("LudraDez.ClassActive.c", false);
    EXPECT_FALSE(made.Obj->ActiveSelf());
    treeComponent->Tree()->SetData("Show", 1);
    EXPECT_TRUE(bare.Obj->ActiveSelf());
    treeComponent->Tree()->SetData("Show", 2);
    EXPECT_FALSE(bare.Obj->ActiveSelf());
}

TEST_F(DezComponentTest, DestroyingTheObjectUnbindsIt) {
    auto made = Make("o", "X", "c", {"text:Data.T"});
    made.Obj->AddComponent<Platform::Text>();
    Bind();
    // Holding on to the listener set lets the test read its count after the object is gone.
    auto set = DezTree::Global()->FindListenerSet("Data.T");
    ASSERT_NE(set, nullptr);
    EXPECT_GT(set->ListenerCount(), 0);
    engine->Destroy(made.Obj);
    // The destruction takes effect during this step, which then has to release the data listener
    // and the entry in the id collection.
    engine->Step(0);
    EXPECT_EQ(set->ListenerCount(), 0);
    EXPECT_TRUE(DezComponent::GetObjectsById("X").empty());
    EXPECT_EQ(DezComponent::EnsureCollection(DezComponent::LudraDezIdPath() + "X")->Count(), 0);
}

}  // namespace
}  // namespace Tessil::LudraDez::Testing
