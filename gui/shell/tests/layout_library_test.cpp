// Layouts made into scene objects through the engine: a template copied by
// its path with its named children, placement, sprites and references; texts
// looked up when the copy wakes; scenes loaded by name; and the sample
// content's own layouts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GuiTables.h"
#include "app/Host.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DezComponent.h"
#include "gui/shell/LayoutComponents.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/tests/LayoutTestSupport.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Platform::Vector2;
using VarnikShellTest::LayoutFolder;

// Goes through the static DataStorage, so no engine or layout has to be named. The collection
// holds one data object, filed under the full key that a layout's textKey uses. Override mode lets
// a second call with the same key replace the first: the waking test stores 金币 and later 金币袋 under
// ClientText.Coin and expects the newer text from then on.
void StoreText(const char* key, const char* text) {
    auto record = std::make_shared<Varnik::Model::ClientTextInfo>();
    record->Text = Tessil::String(text);
    auto collection = std::make_shared<Tessil::DataCollection>(Tessil::String(), Tessil::String());
    auto data = std::make_shared<Tessil::DataObject>(Tessil::String(key));
    data->Add(record);
    collection->AddDataObject(data);
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// Most tests here share this card, so a change to it moves numbers elsewhere. It holds 11 objects
// counting the root: Coin, Icon, Name, Missing, Hidden, Input, Shown, Tabs, One, Two and Ok. The
// object count of 23 rests on that, and the 160 by 220 root size is what placed copies keep or
// replace. Paths in textComponent and group start below the root, so the text inside Input is
// Input/Shown even when Input itself names it.
const char* const Card = R"({
  "path": "Cards/Coin",
  "root": {
    "name": "Coin",
    "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [12, -8], "sizeDelta": [160, 220]},
    "components": [{"kind": "Image", "sprite": "UI/White", "color": "#FF000080"}],
    "children": [
      {"name": "Icon", "rect": {"sizeDelta": [32, 48]},
       "components": [{"kind": "Image", "sprite": "Icons/Coin", "type": "Filled", "fillAmount": 0.25}]},
      {"name": "Name", "components": [{"kind": "Text", "textKey": "ClientText.Coin", "fontSize": 24, "alignment": "MiddleCenter"}]},
      {"name": "Missing", "components": [{"kind": "Text", "text": "x", "textKey": "ClientText.Nowhere"}]},
      {"name": "Hidden", "active": false, "layer": 5, "transform": {"position": [1, 2, 3], "scale": [2, 2, 1]}},
      {"name": "Input", "rect": {},
       "components": [{"kind": "InputField", "contentType": "Password", "textComponent": "Input/Shown", "characterLimit": 8}],
       "children": [{"name": "Shown", "components": [{"kind": "Text"}]}]},
      {"name": "Tabs", "components": [{"kind": "ToggleGroup"}],
       "children": [{"name": "One", "components": [{"kind": "Toggle", "group": "Tabs", "isOn": true}]},
                    {"name": "Two", "components": [{"kind": "Toggle", "group": "Tabs"}]}]},
      {"name": "Ok", "components": [{"kind": "Button"}, {"kind": "DezComponent", "id": "Coin.Ok", "binds": ["a:b"]}]}
    ]
  }
})";

// GoogleTest builds a new fixture object for each test, so templates and scenes registered with
// one test's engine are not seen by the next. Texts put in by StoreText go to static storage
// instead and do not belong to the fixture.
class LayoutLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { Varnik::Model::ModelFormatter::Initialize(); }

    // Members are destroyed in reverse order, so the engine and its objects go first, while the
    // host and the layout folder still exist. Keep the engine last.
    Varnik::App::Host host;
    LayoutFolder folder;
    Platform::Engine engine;
};

// Follows one template from its file to a live copy and checks a sample of each sort of data:
// rect, colour, sprite, plain transform, enum, integer and list of strings.
TEST_F(LayoutLibraryTest, ATemplateIsCopiedByItsPathWithItsNamedChildrenPlacementAndSprites) {
    folder.Write("gui/cards/Coin.json", Card);
    LayoutLibrary::Load(folder.Root())->Register(engine);
    ASSERT_TRUE(engine.Templates().Contains("Cards/Coin"));

    auto coin = engine.Templates().Instantiate("Cards/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->NameText(), "Coin");
    auto rect = coin->GetComponent<Platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin, Vector2(0, 1));
    EXPECT_EQ(rect->AnchorMax, Vector2(0, 1));
    EXPECT_EQ(rect->Pivot, Vector2(0, 1));
    EXPECT_EQ(rect->SizeDelta, Vector2(160, 220));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(12, -8));

    auto back = coin->GetComponent<Platform::Image>();
    ASSERT_NE(back->SpriteAsset, nullptr);
    EXPECT_EQ(back->SpriteAsset->Key, "UI/White");
    // The eight-digit colour is red, green, blue, alpha. For #FF000080 that gives 255/255, 0, 0
    // and 128/255, so the alpha is slightly above one half and is compared as the same fraction.
    EXPECT_EQ(back->GraphicColor, Platform::Color(1, 0, 0, 128.0f / 255.0f));

    auto icon = coin->FindChild("Icon")->GetComponent<Platform::Image>();
    ASSERT_NE(icon->SpriteAsset, nullptr);
    EXPECT_EQ(icon->SpriteAsset->Key, "Icons/Coin");
    EXPECT_EQ(icon->SpriteAsset->TextureRect.width, 32);  // the manifest's size
    EXPECT_EQ(icon->SpriteAsset->TextureRect.height, 48);
    EXPECT_EQ(icon->Type, Platform::ImageType::Filled);
    EXPECT_FLOAT_EQ(icon->FillAmount(), 0.25f);

    // Hidden is given a transform and no rect, and it is inactive. Lookup by name still finds it,
    // and its position and scale are read back as local values.
    auto hidden = coin->FindChild("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->Layer(), 5);
    EXPECT_EQ(hidden->LocalPosition(), Platform::Vector3(1, 2, 3));
    EXPECT_EQ(hidden->LocalScale(), Platform::Vector3(2, 2, 1));

    auto input = coin->Find("Input")->GetComponent<Platform::InputField>();
    EXPECT_EQ(input->Type, Platform::ContentType::Password);
    EXPECT_EQ(input->CharacterLimit, 8);
    auto dez = coin->Find("Ok")->GetComponent<Tessil::LudraDez::DezComponent>();
    ASSERT_NE(dez, nullptr);
    EXPECT_EQ(dez->Id.str(), "Coin.Ok");
    EXPECT_EQ(dez->Binds, std::vector<std::string>{"a:b"});
    EXPECT_NE(coin->Find("Ok")->GetComponent<Platform::Button>(), nullptr);
}

// Text keys are resolved at the moment a copy wakes, neither when the layout is loaded nor when
// the template is made. The order of StoreText, Instantiate and SetActive in this test is
// therefore the thing under test.
TEST_F(LayoutLibraryTest, TextsAreLookedUpWhenTheCopyWakes) {
    folder.Write("gui/cards/Coin.json", Card);
    LayoutLibrary::Load(folder.Root())->Register(engine);
    // The template is made before the text tables hold the text.
    auto templ = engine.Templates().Get("Cards/Coin");
    // The template object itself does not wake, so its text stays empty although it carries a
    // textKey.
    EXPECT_EQ(templ->Find("Name")->GetComponent<Platform::Text>()->Content, "");
    StoreText("ClientText.Coin", "金币");

    auto coin = engine.Templates().Instantiate("Cards/Coin");
    auto name = coin->Find("Name")->GetComponent<Platform::Text>();
    EXPECT_EQ(name->Content, "金币");
    EXPECT_EQ(name->FontSize, 24);
    EXPECT_EQ(name->Alignment, Platform::TextAnchor::MiddleCenter);
    // Missing has both a literal text "x" and a textKey. The key wins even when no record is
    // found, and the result is the prefix miss-text: followed by the key, which makes an absent
    // record visible on screen.
    EXPECT_EQ(coin->Find("Missing")->GetComponent<Platform::Text>()->Content, "miss-text:ClientText.Nowhere");
    // A copy that has not woken yet reads the text when it does.
    auto shelf = engine.CreateObject("Shelf");
    // A copy made under an inactive parent stays asleep. Switching the shelf off before
    // Instantiate is what keeps the lookup from happening yet; done afterwards, the copy would
    // already have read 金币.
    shelf->SetActive(false);
    auto later = engine.Templates().Instantiate("Cards/Coin", shelf.get());
    EXPECT_EQ(later->Find("Name")->GetComponent<Platform::Text>()->Content, "");
    StoreText("ClientText.Coin", "金币袋");
    shelf->SetActive(true);
    EXPECT_EQ(later->Find("Name")->GetComponent<Platform::Text>()->Content, "金币袋");
    // The lookup happens once. The copy that woke earlier keeps 金币 after the record was replaced,
    // while the sleeping one read 金币袋 on waking.
    EXPECT_EQ(name->Content, "金币");
}

// A reference is written once in the template as a path, yet has to end at the matching object
// inside each copy. The test makes two copies and drives each through its references, then looks
// for traces in the template and in the other copy.
TEST_F(LayoutLibraryTest, ReferencesPointIntoEachCopy) {
    folder.Write("gui/cards/Coin.json", Card);
    LayoutLibrary::Load(folder.Root())->Register(engine);
    auto templ = engine.Templates().Get("Cards/Coin");
    auto a = engine.Templates().Instantiate("Cards/Coin");
    auto b = engine.Templates().Instantiate("Cards/Coin");

    for (const auto& copy : {a, b}) {
        auto input = copy->Find("Input")->GetComponent<Platform::InputField>();
        EXPECT_EQ(input->TextComponent.Lock(), copy->Find("Input/Shown")->GetComponent<Platform::Text>());
        // Setting the text writes through the reference to the copy's own Shown text. The field is
        // of Password type, so the six letters of "secret" come out as six asterisks, and the
        // character limit of 8 leaves them uncut.
        input->SetText("secret");
        EXPECT_EQ(copy->Find("Input/Shown")->GetComponent<Platform::Text>()->Content, "******");

        auto group = copy->Find("Tabs")->GetComponent<Platform::ToggleGroup>();
        // Both toggles must have joined the copy's own group for the next steps to mean anything.
        // The group starts with One on; switching Two on has to switch One off, which only the
        // group can bring about.
        ASSERT_EQ(group->Toggles().size(), 2u);
        auto one = copy->Find("Tabs/One")->GetComponent<Platform::Toggle>();
        auto two = copy->Find("Tabs/Two")->GetComponent<Platform::Toggle>();
        EXPECT_EQ(one->Group(), group);
        EXPECT_TRUE(one->IsOn());
        two->SetIsOn(true);
        EXPECT_FALSE(one->IsOn());
    }
    // The template's own group holds no toggle: copies do not share one.
    EXPECT_TRUE(templ->Find("Tabs")->GetComponent<Platform::ToggleGroup>()->Toggles().empty());
    // Checked after the loop has also worked on the second copy. There One began on and Two was
    // switched on, and neither change reached the first copy's toggles.
    EXPECT_TRUE(a->Find("Tabs/Two")->GetComponent<Platform::Toggle>()->IsOn());
}

// Left gives only a name and an activity, Right gives a rect. Between them they show what an
// object standing for a template takes from it and what it replaces.
TEST_F(LayoutLibraryTest, AnObjectNamingATemplateIsACopyOfItsTreeWithItsOwnNameAndPlace) {
    folder.Write("gui/cards/Coin.json", Card);
    // A template within a template, placed by the outer one; the outer's
    // references reach into the inner copy by the copy's own name.
    folder.Write("gui/cards/Pair.json", R"({"path": "Cards/Pair", "root": {"name": "Pair", "rect": {},
        "components": [{"kind": "InputField", "textComponent": "Right/Input/Shown"}],
        "children": [{"name": "Left", "template": "Cards/Coin", "active": false},
                     {"name": "Right", "template": "Cards/Coin", "rect": {"anchoredPosition": [200, 0], "sizeDelta": [80, 110]}}]}})");
    LayoutLibrary::Load(folder.Root())->Register(engine);
    auto pair = engine.Templates().Instantiate("Cards/Pair");
    ASSERT_NE(pair, nullptr);
    auto left = pair->Find("Left");
    auto right = pair->Find("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    // Without a placement of its own the copy keeps the template's.
    EXPECT_EQ(left->GetComponent<Platform::RectTransform>()->SizeDelta, Vector2(160, 220));
    EXPECT_EQ(right->GetComponent<Platform::RectTransform>()->SizeDelta, Vector2(80, 110));
    EXPECT_EQ(right->GetComponent<Platform::RectTransform>()->AnchoredPosition(), Vector2(200, 0));
    // The inner template's own references point into each copy.
    for (const auto& side : {left, right}) {
        auto input = side->Find("Input")->GetComponent<Platform::InputField>();
        EXPECT_EQ(input->TextComponent.Lock(), side->Find("Input/Shown")->GetComponent<Platform::Text>());
    }
    // The outer reference names Right, not Coin, because the copy's root carries the name of the
    // object that stands for it. Left holds an equal subtree, so comparing with Right's text also
    // proves that the right one of the two copies was reached.
    EXPECT_EQ(pair->GetComponent<Platform::InputField>()->TextComponent.Lock(),
              right->Find("Input/Shown")->GetComponent<Platform::Text>());
}

// Three levels are stacked: the outer object, Mid and Coin. For activity and placement the
// outermost level that gives a value decides. X gives neither, so Mid's inactive state and 10 by
// 10 rect hold. Y gives both, so it is active and placed by its own transform. Coin's 160 by 220
// shows through in neither.
TEST_F(LayoutLibraryTest, ATemplateWhoseRootStandsForATemplateIsPlacedByTheOutermostObjectThatSays) {
    folder.Write("gui/cards/Coin.json", Card);
    folder.Write("gui/cards/Mid.json", R"({"path": "Cards/Mid", "root": {"name": "M", "template": "Cards/Coin",
        "active": false, "rect": {"sizeDelta": [10, 10]}}})");
    // Many layouts name the same template; each copy is its own.
    for (const char* name : {"A", "B", "C"})
        folder.Write(std::string("gui/cards/") + name + ".json", std::string(R"({"path": "Cards/)") + name + R"(", "root": {"name": "O", "rect": {},
            "components": [{"kind": "ScrollRect", "content": "X"}, {"kind": "InputField", "textComponent": "Y/Input/Shown"}],
            "children": [{"name": "X", "template": "Cards/Mid"},
                         {"name": "Y", "template": "Cards/Mid", "active": true, "transform": {"position": [1, 2, 3]}}]}})");
    auto lib = LayoutLibrary::Load(folder.Root());
    lib->Register(engine);
    // Coin's 11 objects twice, under the outer root.
    EXPECT_EQ(lib->FindTemplate("Cards/A")->ObjectCount, 23);
    for (const char* path : {"Cards/A", "Cards/C"}) {
        SCOPED_TRACE(path);
        auto outer = engine.Templates().Instantiate(path);
        ASSERT_NE(outer, nullptr);
        auto x = outer->FindChild("X");
        auto y = outer->FindChild("Y");
        ASSERT_NE(x, nullptr);
        ASSERT_NE(y, nullptr);
        EXPECT_FALSE(x->ActiveSelf());
        EXPECT_TRUE(y->ActiveSelf());
        EXPECT_EQ(x->GetComponent<Platform::RectTransform>()->SizeDelta, Vector2(10, 10));
        // Y's transform replaces the rect inherited through Mid and Coin altogether, so the copy
        // has no RectTransform. A reference that needs one, like the ScrollRect's content, could
        // point at X but not at Y.
        EXPECT_EQ(y->GetComponent<Platform::RectTransform>(), nullptr);
        EXPECT_EQ(y->LocalPosition(), Platform::Vector3(1, 2, 3));
        EXPECT_EQ(outer->GetComponent<Platform::ScrollRect>()->Content.Lock(), x->GetComponent<Platform::RectTransform>());
        EXPECT_EQ(outer->GetComponent<Platform::InputField>()->TextComponent.Lock(),
                  y->Find("Input/Shown")->GetComponent<Platform::Text>());
        for (const auto& side : {x, y})
            EXPECT_EQ(side->Find("Input")->GetComponent<Platform::InputField>()->TextComponent.Lock(),
                      side->Find("Input/Shown")->GetComponent<Platform::Text>());
    }
}

// The scene is loaded by its registered name and read back through paths that begin with the root
// object's name, as in Begin/Canvas/Label.
TEST_F(LayoutLibraryTest, ASceneLayoutLoadsByName) {
    folder.Write("gui/scenes/Begin.json", R"({"scene": "Begin", "root": {"name": "Begin", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"kind": "Camera", "orthographicSize": 3.6, "backgroundColor": "#000000"}]},
        {"name": "Canvas", "rect": {}, "components": [{"kind": "Canvas", "referenceResolution": [640, 360]}],
         "children": [{"name": "Label", "components": [{"kind": "Text", "textKey": "ClientText.Hello"}]}]}]}})");
    // Stored before the load because the label wakes as part of it and looks its text up then.
    StoreText("ClientText.Hello", "你好");
    LayoutLibrary::Load(folder.Root())->Register(engine);
    ASSERT_TRUE(engine.Scenes().IsRegistered("Begin"));

    // The second round loads the scene over itself. With the first round's objects left behind,
    // there would be two roots and the root count at the end of the loop would fail.
    for (int load = 0; load < 2; ++load) {
        auto op = engine.Scenes().LoadScene("Begin");
        // LoadScene only hands back an operation; the switch is complete after one engine step, so
        // the scene is read after it.
        engine.Step(0.02f);
        ASSERT_TRUE(op->IsDone());
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Begin");
        auto camera = Platform::Camera::Main(engine);
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->OrthographicSize, 3.6f);
        auto canvas = engine.Find("Begin/Canvas");
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetComponent<Platform::Canvas>()->ReferenceResolution, Vector2(640, 360));
        EXPECT_EQ(engine.Find("Begin/Canvas/Label")->GetComponent<Platform::Text>()->Content, "你好");
        EXPECT_EQ(engine.RootObjects().size(), 1u);  // the last load's objects went with their scene
    }
}

// Names, activity, placement and pictures of a tree, depth first.
std::string TreeText(const Platform::SceneObject& o) {
    // The mark follows activity in the hierarchy, so everything below an inactive object shows "-"
    // even if its own flag is on. The Shown copy in the Shop scene begins
    // Shown+@12.000000,160.000000[UI/White], which is name, mark, x position, width and sprite
    // key.
    std::string out = o.NameText() + (o.ActiveInHierarchy() ? "+" : "-");
    if (auto rect = o.GetComponent<Platform::RectTransform>())
        out += "@" + std::to_string(rect->AnchoredPosition().x) + "," + std::to_string(rect->SizeDelta.x);
    // An image without a sprite gives empty brackets and an object without an image gives none, so
    // the two stay distinct in the comparison.
    if (auto image = o.GetComponent<Platform::Image>()) out += "[" + (image->SpriteAsset ? image->SpriteAsset->Key : "") + "]";
    for (const auto& child : o.Children()) out += " (" + TreeText(*child) + ")";
    return out;
}

// A scene built ahead of time must end up equal to one built on loading. The trees are compared as
// text, which shows the differing part when they are not.
TEST_F(LayoutLibraryTest, ASceneReadiedAheadIsTheSceneLoadedWithoutAndNamesTheSpritesItOpensWith) {
    folder.Write("gui/cards/Coin.json", Card);
    folder.Write("gui/scenes/Shop.json", R"({"scene": "Shop", "root": {"name": "Shop", "rect": {}, "children": [
        {"name": "Shown", "template": "Cards/Coin"},
        {"name": "Hidden", "template": "Cards/Coin", "active": false, "rect": {"anchoredPosition": [5, 0]}},
        {"name": "Back", "rect": {}, "components": [{"kind": "Image", "sprite": "UI/White"}]}]}})");
    auto lib = LayoutLibrary::Load(folder.Root());
    lib->Register(engine);
    // Each key appears once, in the order first met: Shown's root has UI/White, its Icon has
    // Icons/Coin, and Back's UI/White is already listed.
    const std::vector<std::string> opening{"UI/White", "Icons/Coin"};
    EXPECT_EQ(lib->OpeningSprites(*lib->FindScene("Shop")), opening);

    std::vector<std::string> trees;
    // The plain load comes first and gives the tree the others are measured against. The two
    // readied loads follow, and both are prepared while an earlier Shop is still the active scene.
    for (const bool ahead : {false, true, true}) {
        SCOPED_TRACE(ahead ? "readied" : "loaded");
        // Taking the wanted sprites empties the list. Without this, keys left by the previous load
        // could mix with those that Prepare asks for below.
        engine.Scenes().TakeWantedSprites();  // the last load's
        if (ahead) {
            const size_t roots = engine.RootObjects().size();
            engine.Scenes().Prepare("Shop");
            EXPECT_EQ(engine.Scenes().TakeWantedSprites(), opening);
            // Readying is spread over engine steps. It has at most two here, and the loop ends
            // early once the scene is prepared.
            for (int i = 0; i < 2 && !engine.Scenes().IsPrepared("Shop"); ++i) engine.Step(0.02f);
            EXPECT_TRUE(engine.Scenes().IsPrepared("Shop"));
            EXPECT_EQ(engine.RootObjects().size(), roots) << "nothing readied is in a scene";
        }
        engine.Scenes().LoadScene("Shop");
        engine.Step(0.02f);
        ASSERT_EQ(engine.Scenes().ActiveSceneName(), "Shop");
        auto shop = engine.Find("Shop");
        ASSERT_NE(shop, nullptr);
        trees.push_back(TreeText(*shop));
        // Loading uses up the prepared objects, so the scene counts as unprepared again and the
        // next round has to prepare it anew.
        EXPECT_FALSE(engine.Scenes().IsPrepared("Shop"));
    }
    // Makes sure the baseline really holds an inactive copy, so that the two equalities below also
    // cover hidden objects.
    EXPECT_NE(trees[0].find("Hidden-"), std::string::npos);
    EXPECT_EQ(trees[1], trees[0]);
    EXPECT_EQ(trees[2], trees[0]);
}

// Each kind in the table gets a layout of its own with one object and one component, so a kind
// that cannot be made alone on a rect fails under its own name.
TEST_F(LayoutLibraryTest, EveryKindOfTheProgramIsAddedToACopyThatWakes) {
    // The program's table: the shell's kinds and every GUI library's.
    const auto names = Varnik::App::ClientLayoutKinds().Names();
    for (const char* kind : {"Canvas", "CanvasGroup", "Image", "Text", "Button", "Toggle", "ToggleGroup", "InputField",
                             "Slider", "ScrollRect", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
                             "SpriteRenderer", "Camera", "DezComponent", "DezTreeComponent", "ProgressBarComponent",
                             "DigiImageGroup", "DigiSprite", "IndexedImage", "PopUpWindowComponent",
                             "WindowManagerComponent"})
        EXPECT_TRUE(LayoutKinds::Global().Contains(kind)) << kind;
    // The kind's name serves as file name, template path and component kind at once, which lets
    // the loop below instantiate by the same string.
    for (const auto& kind : names)
        folder.Write("gui/" + kind + ".json", R"({"path": ")" + kind + R"(", "root": {"name": "K", "rect": {},
            "components": [{"kind": ")" + kind + R"("}]}})");
    LayoutLibrary::Load(folder.Root())->Register(engine);
    for (const auto& kind : names) {
        SCOPED_TRACE(kind);
        auto copy = engine.Templates().Instantiate(kind);
        ASSERT_NE(copy, nullptr);
        // The kind's own accessor is used to look for the component, so the test needs no C++ type
        // for each name.
        EXPECT_NE(LayoutKinds::Global().Find(kind)->Get(*copy), nullptr);
    }
    engine.Step(0.02f);  // every copy starts
}

// Every text key the sample layouts name is a text of the sample data.
std::set<std::string> SampleTextKeys() {
    std::ifstream in(std::string(VARNIK_SOURCE_DIR) + "/content/sample/data.json");
    // A missing file would leave the stream empty, and parsing empty text throws, so the test
    // fails instead of going on with no keys.
    const auto data = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::set<std::string> keys;
    for (const auto& collection : data.at("DataCollection")) {
        // A collection with a TableId gives keys of the form table, dot, row key: table ClientText
        // and row Coin become ClientText.Coin. Without a TableId the row's key is taken as it is.
        const std::string table = collection.value("TableId", "");
        for (const auto& row : collection.at("Data"))
            keys.insert(table.empty() ? row.at("Key").get<std::string>() : table + "." + row.at("Key").get<std::string>());
    }
    return keys;
}

// Walks the tree as written and does not step into the templates that objects stand for. Nothing
// is missed, because the caller passes each document in turn and templates are documents too.
void CollectTextKeys(const LayoutNode& node, std::set<std::string>& out) {
    for (const auto& c : node.Components)
        if (const auto* key = c.Find("textKey")) out.insert(key->Value.get<std::string>());
    for (const auto& child : node.Children) CollectTextKeys(child, out);
}

// Runs the shipped sample content through the same steps as the small fixtures, so an edit to a
// sample layout that breaks loading, a path used here or a text key is caught.
TEST_F(LayoutLibraryTest, TheSampleContentsLayoutsLoadAndEachOneIsMade) {
    auto lib = LayoutLibrary::Load(std::string(VARNIK_SOURCE_DIR) + "/content/sample", Varnik::App::ClientLayoutKinds());
    lib->Register(engine);
    for (const char* path : {"NoneCard", "CurrencyCard/Gold", "CurrencyCard/Diamond", "Test/LayoutCheck"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(engine.Templates().Instantiate(path), nullptr);
    }
    auto check = engine.Templates().Instantiate("Test/LayoutCheck");
    EXPECT_NE(check->GetComponent<Platform::Canvas>(), nullptr);
    EXPECT_EQ(check->Find("Panel/OkButton")->GetComponent<Tessil::LudraDez::DezComponent>()->Id.str(), "LayoutCheck.Ok");
    EXPECT_EQ(engine.Templates().Instantiate("CurrencyCard/Gold")->Find("Icon")->GetComponent<Platform::Image>()->SpriteAsset->Key,
              "Currency/Gold");
    // Each scene needs a main camera and a canvas of its own, since loading it removes the objects
    // of the one before.
    for (const char* scene : {"GameBegin", "MainUI"}) {
        SCOPED_TRACE(scene);
        engine.Scenes().LoadScene(scene);
        engine.Step(0.02f);
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), scene);
        EXPECT_NE(Platform::Camera::Main(engine), nullptr);
        EXPECT_NE(engine.FindObjectOfType<Platform::Canvas>(), nullptr);
    }

    const auto texts = SampleTextKeys();
    std::set<std::string> used;
    for (const auto& doc : lib->Documents()) CollectTextKeys(doc.Root, used);
    // Without this, a walk that found no keys would let the loop below pass with nothing checked.
    EXPECT_FALSE(used.empty());
    for (const auto& key : used) EXPECT_TRUE(texts.count(key)) << key;
}

}  // namespace
