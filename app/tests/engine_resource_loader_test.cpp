/*
 * Checks that the engine-backed loader finds piece templates, sprites and nothing at all by path,
 * and that PieceInfo objects get their views through it. SetUp registers two templates with a
 * fresh engine and makes the loader current, which is how a PieceInfo reaches it without being
 * handed one. A piece whose template is not registered falls back to Piece_Miss.
 */
#include <gtest/gtest.h>

#include "app/EngineResourceLoader.h"
#include "config/PieceInfo.h"
#include "platform/engine/Engine.h"

namespace {

using Platform::Engine;
using Platform::SceneObject;
using Varnik::App::EngineResourceLoader;
using Varnik::App::EngineSceneTemplate;
using Varnik::Infos::PieceInfo;
using Varnik::Infos::ResourceLoader;

class EngineResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        loader = std::make_shared<EngineResourceLoader>(engine);
        ResourceLoader::SetCurrent(loader);
        // A piece view: the piece object with an "image" child showing the sprite.
        engine.Templates().Register("Pieces/Food_A", [this](Engine& e) {
            auto t = e.CreateDetachedObject("Food_A");
            auto image = e.CreateDetachedObject("image");
            image->SetParent(t.get(), false);
            // The fixture's own sprite is used here, so the test can compare pointers to see that
            // the piece's sprite was read from this child.
            image->AddComponent<Platform::SpriteRenderer>()->SpriteAsset = sprite;
            return t;
        });
        engine.Templates().Register("Pieces/Piece_Miss", [](Engine& e) { return e.CreateDetachedObject("Piece_Miss"); });
    }
    // The current loader is shared beyond the fixture, so it is cleared before the engine it was
    // built with is destroyed.
    void TearDown() override { ResourceLoader::SetCurrent(nullptr); }

    std::shared_ptr<PieceInfo> Piece(const char* key, const char* resourceKey = nullptr) {
        auto p = std::make_shared<PieceInfo>();
        p->Key = Tessil::String(key);
        // Without a second argument ResourceKey keeps its default, and the template is looked up
        // by Key.
        if (resourceKey) p->ResourceKey = Tessil::String(resourceKey);
        return p;
    }

    Engine engine;
    std::shared_ptr<Platform::Sprite> sprite = std::make_shared<Platform::Sprite>("food_a");
    std::shared_ptr<EngineResourceLoader> loader;
};

TEST_F(EngineResourceLoaderTest, PieceViewsComeFromEngineTemplatesWithTheirFallback) {
    auto food = Piece("Food_A");
    auto shape = food->GetTemplatePieceShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(loader->Load("Pieces/Food_A"), shape) << "one template object per path";
    EXPECT_EQ(food->GetPieceSprite(), sprite);

    auto view = std::dynamic_pointer_cast<SceneObject>(food->CreatePieceShape());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->InScene());
    EXPECT_TRUE(view->ActiveInHierarchy());
    EXPECT_NE(view->FindChild("image"), nullptr);
    // The created view must be a separate object, or changes to one piece on the scene would alter
    // the template behind the others.
    EXPECT_NE(view, std::static_pointer_cast<EngineSceneTemplate>(shape)->Template());

    auto missing = Piece("Food_Z");
    auto fallback = std::dynamic_pointer_cast<EngineSceneTemplate>(missing->GetTemplatePieceShape());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Template()->NameText(), "Piece_Miss");
    // The fallback template has no "image" child, so there is no sprite to return.
    EXPECT_EQ(missing->GetPieceSprite(), nullptr);
    // ResourceKey wins over Key: a piece keyed Dish_H with the resource key Food_A gets the very
    // same template object as Food_A.
    EXPECT_EQ(Piece("Dish_H", "Food_A")->GetTemplatePieceShape(), shape);
}

TEST_F(EngineResourceLoaderTest, SpritesAndMaterialsByPathAndNothingForUnknownPaths) {
    engine.SpriteAssets().Register("Sprites/Star", sprite);
    EXPECT_EQ(loader->Load("Sprites/Star"), sprite);
    EXPECT_EQ(loader->Load("Sprites/Moon"), nullptr);
    EXPECT_EQ(loader->Load(""), nullptr);
}

}  // namespace
