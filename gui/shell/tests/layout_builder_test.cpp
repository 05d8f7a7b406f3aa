// Layout trees made in pieces: a builder stepped a little at a time makes the
// tree the library builds in one go, and a scene readied ahead in pieces
// (built, then copied) is the scene loaded without readying, whether its
// readying finished, was dropped half way or was overtaken by the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/GuiTables.h"
#include "app/Host.h"
#include "gui/shell/LayoutComponents.h"
#include "gui/shell/LayoutLibrary.h"
#include "gui/shell/tests/LayoutTestSupport.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Widgets.h"
#include "platform/render/Catalogues.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Platform::Component;
using Platform::CopyMap;
using Platform::SceneObject;
using VarnikShellTest::LayoutFolder;

// A card with references inside it, toggles joining their group when a copy
// wakes, and kinds a template keeps as data (a button, a binding).
const char* const Card = R"({
  "path": "Cards/Coin",
  "root": {
    "name": "Coin",
    "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [12, -8], "sizeDelta": [160, 220]},
    "components": [{"kind": "Image", "sprite": "UI/White", "color": "#FF000080"}],
    "children": [
      {"name": "Icon", "rect": {"sizeDelta": [32, 48]},
       "components": [{"kind": "Image", "sprite": "Icons/Coin", "type": "Filled", "fillAmount": 0.25}]},
      {"name": "Hidden", "active": false, "layer": 5, "transform": {"position": [1, 2, 3], "scale": [2, 2, 1]}},
      {"name": "Input", "rect": {},
       "components": [{"kind": "InputField", "contentType": "Password", "textComponent": "Input/Shown", "characterLimit": 8}],
       "children": [{"name": "Shown", "components": [{"kind": "Text", "text": "shown"}]}]},
      {"name": "Tabs", "components": [{"kind": "ToggleGroup"}],
       "children": [{"name": "One", "components": [{"kind": "Toggle", "group": "Tabs", "isOn": true}]},
                    {"name": "Two", "components": [{"kind": "Toggle", "group": "Tabs"}]}]},
      {"name": "Ok", "components": [{"kind": "Button"}, {"kind": "DezComponent", "id": "Coin.Ok", "binds": ["a:b"]}]}
    ]
  }
})";

// A template whose root stands for another, and one holding both.
const char* const Mid = R"({"path": "Cards/Mid", "root": {"name": "M", "template": "Cards/Coin",
    "active": false, "rect": {"sizeDelta": [10, 10]}}})";
const char* const Pair = R"({"path": "Cards/Pair", "root": {"name": "Pair", "rect": {},
    "components": [{"kind": "InputField", "textComponent": "Right/Input/Shown"}, {"kind": "ScrollRect", "content": "Left"}],
    "children": [{"name": "Left", "template": "Cards/Mid"},
                 {"name": "Right", "template": "Cards/Coin", "active": true, "rect": {"anchoredPosition": [200, 0]}}]}})";

// A scene of `pairs` pairs (each 2 cards of 11 objects) and a plain object:
// large enough to take many pieces.
std::string Shop(int pairs) {
    std::string children;
    for (int i = 0; i < pairs; ++i)
        children += R"({"name": "P)" + std::to_string(i) + R"(", "template": "Cards/Pair"},)";
    return R"({"scene": "Shop", "root": {"name": "Shop", "rect": {},
        "components": [{"kind": "ScrollRect", "content": "P1/Right"}], "children": [)" +
           children + R"({"name": "Back", "rect": {}, "components": [{"kind": "Image", "sprite": "UI/White"}]}]}})";
}

// Where two trees made of one layout differ, "" when nowhere: names, order,
// activity, layer, tag, placement, the components by class with each
// kind's fields (references through the pairing of the two trees), the
// links the layout set, and the creation order of objects and components.
class TreeComparison {
public:
    explicit TreeComparison(const LayoutKinds& kinds) : _kinds(kinds) {}

    std::string Difference(const SceneObject& a, const SceneObject& b) {
        _pairs.clear();
        _map = CopyMap();
        if (std::string d = Pair(a, b, a.NameText()); !d.empty()) return d;
        for (const auto& [x, y, path] : _pairs)
            if (std::string d = Fields(*x, *y, path); !d.empty()) return d;
        if (Order(a) != Order(b)) return "creation order";
        return "";
    }

private:
    struct Paired {
        const Component* A;
        const Component* B;
        std::string Path;
    };

    std::string Pair(const SceneObject& a, const SceneObject& b, const std::string& path) {
        if (a.NameText() != b.NameText()) return path + ": named " + b.NameText();
        if (a.ActiveSelf() != b.ActiveSelf() || a.Layer() != b.Layer() || a.Tag() != b.Tag()) return path + ": state";
        if (a.LocalPosition() != b.LocalPosition() || a.LocalScale() != b.LocalScale() ||
            a.LocalEulerAngles() != b.LocalEulerAngles())
            return path + ": placement";
        if (a.Components().size() != b.Components().size()) return path + ": components";
        if (a.Children().size() != b.Children().size()) return path + ": children";
        _map.Add(&a, const_cast<SceneObject&>(b).shared_from_this());
        for (size_t i = 0; i < a.Components().size(); ++i) {
            const auto& x = a.Components()[i];
            const auto& y = b.Components()[i];
            if (typeid(*x) != typeid(*y)) return path + ": component " + std::to_string(i);
            _map.Add(x.get(), y);
            _pairs.push_back({x.get(), y.get(), path});
        }
        for (size_t i = 0; i < a.Children().size(); ++i)
            if (std::string d = Pair(*a.Children()[i], *b.Children()[i], path + "/" + a.Children()[i]->NameText());
                !d.empty())
                return d;
        return "";
    }

    std::string Fields(const Component& a, const Component& b, const std::string& path) const {
        const std::string what = path + ":" + a.GetClass().QualifiedName();
        if (const auto* x = dynamic_cast<const Platform::RectTransform*>(&a)) {
            const auto& y = static_cast<const Platform::RectTransform&>(b);
            if (x->AnchorMin != y.AnchorMin || x->AnchorMax != y.AnchorMax || x->Pivot != y.Pivot ||
                x->SizeDelta != y.SizeDelta || x->AnchoredPosition() != y.AnchoredPosition())
                return what;
        }
        if (const auto* x = dynamic_cast<const LayoutLinks*>(&a)) {
            const auto& y = static_cast<const LayoutLinks&>(b);
            if (x->Links().size() != y.Links().size()) return what + " links";
            for (size_t i = 0; i < x->Links().size(); ++i) {
                const auto& l = x->Links()[i];
                const auto& k = y.Links()[i];
                if (_map.Map(l.Holder).Lock() != k.Holder.Lock() || _map.Map(l.Target).Lock() != k.Target.Lock() ||
                    l.AtWake != k.AtWake)
                    return what + " link " + std::to_string(i);
            }
        }
        const SceneObject& owner = *a.Owner();
        for (const auto& name : _kinds.Names()) {
            const LayoutKindDef& kind = *_kinds.Find(name);
            if (kind.Get(owner).get() != &a) continue;
            for (const auto& f : kind.Fields)
                if (f.Same && !f.Same(b, a, _map)) return what + "." + f.Schema.Name;
        }
        return "";
    }

    // Each object's and component's place in the pairing, by creation.
    static std::vector<std::string> Order(const SceneObject& root) {
        std::vector<std::pair<uint64_t, std::string>> made;
        std::function<void(const SceneObject&, const std::string&)> walk = [&](const SceneObject& o, const std::string& path) {
            made.emplace_back(o.Serial(), path);
            for (size_t i = 0; i < o.Components().size(); ++i)
                made.emplace_back(o.Components()[i]->Serial(), path + ":" + std::to_string(i));
            for (size_t i = 0; i < o.Children().size(); ++i) walk(*o.Children()[i], path + "/" + std::to_string(i));
        };
        walk(root, "");
        std::sort(made.begin(), made.end());
        std::vector<std::string> out;
        for (auto& m : made) out.push_back(std::move(m.second));
        return out;
    }

    const LayoutKinds& _kinds;
    std::vector<Paired> _pairs;
    CopyMap _map;
};

class LayoutBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Varnik::Model::ModelFormatter::Initialize();
        folder.Write("gui/cards/Coin.json", Card);
        folder.Write("gui/cards/Mid.json", Mid);
        folder.Write("gui/cards/Pair.json", Pair);
        folder.Write("gui/scenes/Shop.json", Shop(40));
        folder.Write("gui/scenes/Other.json", R"({"scene": "Other", "root": {"name": "Other"}})");
        lib = LayoutLibrary::Load(folder.Root());
        // The readyings below copy in pieces, as the desktop's did, to see a
        // load or a drop half way through the copy.
        lib->SetCopyPiece(1000);
        sprites["UI/White"] = white;
        ShareSprites(engine);
    }

    // The engine's sprites are the test's, one per key whatever the engine:
    // trees made apart hold the same sprites, as a template's copies do.
    void ShareSprites(Platform::Engine& e) {
        e.SpriteAssets().SetSource([this](std::string_view key) -> std::shared_ptr<Tessil::Object> {
            auto& sprite = sprites[std::string(key)];
            if (!sprite) sprite = std::make_shared<Platform::Sprite>(std::string(key));
            return sprite;
        });
        e.SpriteAssets().Find("UI/White");  // held by the engine from the start
    }

    // The steps of the shop's readying (one a frame: no clock): those that
    // build its tree (the first readying's only) and those that copy it.
    struct Steps {
        int Build = 0, Copy = 0;
    };
    Steps ReadyingSteps() {
        Platform::Engine e;
        ShareSprites(e);
        lib->Register(e);
        Steps steps;
        e.Scenes().Prepare("Shop");
        steps.Build = ReadyFrames(e, "Shop");
        LoadShop(e);
        e.Scenes().Prepare("Shop");
        steps.Copy = ReadyFrames(e, "Shop");
        steps.Build -= steps.Copy;
        return steps;
    }
    static int ReadyFrames(Platform::Engine& e, const char* scene) {
        int frames = 0;
        for (; !e.Scenes().IsPrepared(scene) && frames < 1000; ++frames) e.Step(0.02f);
        return frames;
    }
    static std::shared_ptr<SceneObject> LoadShop(Platform::Engine& e) {
        e.Scenes().LoadScene("Shop");
        e.Step(0.02f);
        return e.Find("Shop");
    }
    // The shop a load without readying makes, in the reference engine.
    std::shared_ptr<SceneObject> PlainShop() {
        reference = std::make_unique<Platform::Engine>();
        ShareSprites(*reference);
        lib->Register(*reference);
        return LoadShop(*reference);
    }
    static void LoadOther(Platform::Engine& e) {
        e.Scenes().LoadScene("Other");
        e.Step(0.02f);
    }

    Varnik::App::Host host;
    LayoutFolder folder;
    Platform::Engine engine;
    std::map<std::string, std::shared_ptr<Platform::Sprite>> sprites;
    std::shared_ptr<Platform::Sprite> white = std::make_shared<Platform::Sprite>("UI/White");
    std::shared_ptr<LayoutLibrary> lib;
    std::unique_ptr<Platform::Engine> reference;
    TreeComparison compare{LayoutKinds::Global()};
};

TEST_F(LayoutBuilderTest, ATreeBuiltInSmallPiecesIsTheTreeBuiltFromTheExpandedLayoutInOneGo) {
    for (const char* path : {"Cards/Coin", "Cards/Mid", "Cards/Pair"}) {
        const LayoutDocument& doc = *lib->FindTemplate(path);
        // The templates' trees put in first, then made: the way the library
        // built before it built in pieces.
        LayoutBuild build(engine, [&](std::string_view key) { return engine.SpriteAssets().FindAs<Platform::Sprite>(key); });
        const auto expanded = LayoutKinds::Global().Build(lib->Expanded(doc), build, nullptr, true);
        for (const size_t piece : {size_t{1}, size_t{3}, size_t{20}, LayoutBuilder::Whole}) {
            SCOPED_TRACE(std::string(path) + " in pieces of " + std::to_string(piece));
            auto builder = lib->Builder(doc, engine);
            int pieces = 0;
            while (builder->Step(piece)) ++pieces;
            if (piece < 20) {
                EXPECT_GT(pieces, 3);
            }
            ASSERT_TRUE(builder->Done());
            EXPECT_FALSE(builder->Step(1)) << "nothing is left to make";
            const auto tree = builder->Take();
            EXPECT_FALSE(tree->InScene());
            EXPECT_EQ(compare.Difference(*expanded, *tree), "");
            // Their copies too: the kinds kept as data added, the references
            // and the links resolved in each copy.
            auto a = engine.Instantiate(*expanded);
            auto b = engine.Instantiate(*tree);
            EXPECT_EQ(compare.Difference(*a, *b), "");
            EXPECT_NE(b->GetComponentInChildren<Platform::Button>(true), nullptr);
            engine.Destroy(a);
            engine.Destroy(b);
        }
    }
    engine.Step(0.02f);
}

TEST_F(LayoutBuilderTest, TheSampleScenesBuiltInPiecesAreTheirTreesBuiltInOneGo) {
    const auto& kinds = Varnik::App::ClientLayoutKinds();
    Platform::Render::SpriteCatalogue art;
    Platform::Render::SoundCatalogue sounds;
    const std::string content = std::string(VARNIK_SOURCE_DIR) + "/content/sample";
    art.LoadManifestFile(content + "/art/sprites.json", content);
    sounds.LoadManifestFile(content + "/art/sounds.json", content);
    auto sample = LayoutLibrary::Load(content, kinds, art, sounds);
    TreeComparison compareAll(kinds);
    for (const char* scene : {"GameBegin", "MainUI"}) {
        const LayoutDocument& doc = *sample->FindScene(scene);
        const auto whole = sample->Build(doc, engine);
        for (const size_t piece : {size_t{1}, size_t{97}}) {
            SCOPED_TRACE(std::string(scene) + " in pieces of " + std::to_string(piece));
            auto builder = sample->Builder(doc, engine);
            while (builder->Step(piece)) {
            }
            const auto tree = builder->Take();
            EXPECT_EQ(compareAll.Difference(*whole, *tree), "");
            // Copied in pieces, placed: the copy a copy in one go places.
            Platform::TreeCopy copy = engine.CopyInPieces(*tree);
            while (copy.Step(piece)) {
            }
            auto a = engine.Place(copy.Take());
            auto b = engine.Instantiate(*whole);
            EXPECT_EQ(compareAll.Difference(*b, *a), "");
            engine.Destroy(a);
            engine.Destroy(b);
            engine.Step(0.02f);
        }
    }
}

TEST_F(LayoutBuilderTest, ATreeMadeIntoASceneIsMadeInOneGo) {
    const LayoutDocument& doc = *lib->FindTemplate("Cards/Coin");
    LayoutBuild build(engine, {});
    LayoutBuilder builder(LayoutKinds::Global(), doc.Root, build, nullptr, false);
    EXPECT_THROW(builder.Step(5), Tessil::InvalidOperationException);
    EXPECT_THROW(builder.Take(), Tessil::InvalidOperationException);
    EXPECT_FALSE(builder.Step(LayoutBuilder::Whole));
    EXPECT_TRUE(builder.Take()->InScene());
}

// The scene tests compare with a load in an engine of its own, made before
// the engine under test and kept while they compare (a scene's objects stay
// whole only while it is loaded).

TEST_F(LayoutBuilderTest, ASceneReadiedInPiecesIsTheSceneLoadedWithout) {
    const Steps steps = ReadyingSteps();
    EXPECT_GT(steps.Build, 3) << "the tree takes pieces in several steps";
    EXPECT_GT(steps.Copy, 1) << "and so does its copy";
    const auto plain = PlainShop();
    ASSERT_NE(plain, nullptr);

    Platform::Engine e;
    ShareSprites(e);
    lib->Register(e);
    LoadOther(e);
    for (const char* readying : {"first", "second"}) {
        SCOPED_TRACE(readying);
        e.Scenes().Prepare("Shop");
        const size_t roots = e.RootObjects().size();
        ReadyFrames(e, "Shop");
        EXPECT_EQ(e.RootObjects().size(), roots) << "nothing readied is in a scene";
        const auto readied = LoadShop(e);
        ASSERT_NE(readied, nullptr);
        EXPECT_EQ(compare.Difference(*plain, *readied), "");
        LoadOther(e);
    }
}

TEST_F(LayoutBuilderTest, AReadyingsCopyIsOneStepUnlessToldItsPieces) {
    lib->SetCopyPiece(Platform::TreeCopy::Whole);
    EXPECT_EQ(ReadyingSteps().Copy, 1);
    lib->SetCopyPiece(1000);
    EXPECT_GT(ReadyingSteps().Copy, 1);
}

TEST_F(LayoutBuilderTest, AReadyingDroppedHalfWayLeavesNothingAndTheNextReadyingIsWhole) {
    const Steps steps = ReadyingSteps();
    ASSERT_GT(steps.Build, 2);
    ASSERT_GT(steps.Copy, 1);
    const auto plain = PlainShop();
    ASSERT_NE(plain, nullptr);

    // What the layouts hold of the white sprite shows what is left of their
    // trees.
    Platform::Engine e;
    ShareSprites(e);
    lib->Register(e);
    const long held = white.use_count();
    // Dropped while building, then while copying (the tree the first
    // readying built stays): a scene asked for ahead in its place lets what
    // was under way go.
    const struct {
        int At;
        bool Building;
    } drops[] = {{steps.Build / 2, true}, {steps.Copy / 2, false}};
    for (const auto& [at, building] : drops) {
        SCOPED_TRACE("dropped after " + std::to_string(at) + " steps");
        e.Scenes().Prepare("Shop");
        for (int i = 0; i < at; ++i) e.Step(0.02f);
        ASSERT_FALSE(e.Scenes().IsPrepared("Shop"));
        const long holding = white.use_count();
        EXPECT_GT(holding, held);
        e.Scenes().Prepare("Other");
        e.Step(0.02f);
        EXPECT_EQ(e.Find("Shop"), nullptr);
        if (building) {
            EXPECT_EQ(white.use_count(), held) << "the half-built tree went";
        } else {
            EXPECT_LT(white.use_count(), holding) << "the half-made copy went";
        }
        e.Scenes().Prepare("Shop");
        ReadyFrames(e, "Shop");
        EXPECT_TRUE(e.Scenes().IsPrepared("Shop"));
        const auto shop = LoadShop(e);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(compare.Difference(*plain, *shop), "");
        LoadOther(e);
    }
}

TEST_F(LayoutBuilderTest, ASceneLoadedWhileItsReadyingIsHalfDoneIsTheSceneLoadedWithout) {
    const Steps steps = ReadyingSteps();
    ASSERT_GT(steps.Build, 2);
    ASSERT_GT(steps.Copy, 1);
    const auto plain = PlainShop();
    ASSERT_NE(plain, nullptr);
    // Building, the tree just built, copying, the last piece of the copy left.
    for (const int at : {1, steps.Build / 2, steps.Build, steps.Build + 1, steps.Build + steps.Copy - 1}) {
        SCOPED_TRACE("loaded after " + std::to_string(at) + " steps");
        Platform::Engine e;
        ShareSprites(e);
        lib->Register(e);
        e.Scenes().Prepare("Shop");
        for (int i = 0; i < at; ++i) e.Step(0.02f);
        EXPECT_FALSE(e.Scenes().IsPrepared("Shop"));
        const auto shop = LoadShop(e);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(compare.Difference(*plain, *shop), "");
        // The load used what was under way: the next readying copies anew.
        LoadOther(e);
        e.Scenes().Prepare("Shop");
        EXPECT_EQ(ReadyFrames(e, "Shop"), steps.Copy);
        const auto again = LoadShop(e);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(compare.Difference(*plain, *again), "");
    }
}

}  // namespace
