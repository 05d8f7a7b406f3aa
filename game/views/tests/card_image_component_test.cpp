// The card picture widget: pet and hotpot sprites by key through the global
// mapper's sprite producer, the piece type's sprite, a level's key alone, and
// a replacement only when the sprite's name differs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/InfoManagers.h"
#include "config/PieceInfo.h"
#include "config/ResourceLoader.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Environment.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"
#include <pugixml.hpp>

namespace {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Views::CardImageComponent;

// The art by name; a new sprite object on every call, and a name it lacks
// fails as the resource module's producer does.
class ArtProducer final : public Tessil::Dez::Mapping::IDezProducer<Platform::Sprite> {
public:
    std::map<std::string, std::string> Art;  // name -> sprite key
    std::vector<std::string> Asked;
    std::shared_ptr<Platform::Sprite> Produce(const String& name) override {
        Asked.push_back(name.str());
        auto it = Art.find(name.str());
        if (it == Art.end()) throw Tessil::ArgumentException("Resource not found : " + name.str());
        return std::make_shared<Platform::Sprite>(it->second);
    }
    bool Recycle(const String&, const std::shared_ptr<Platform::Sprite>&) override { return false; }
};

// The piece tables' view of the engine: one piece template whose "image"
// shows the sprite "Food".
class FoodShape final : public Varnik::Infos::SceneObjectTemplate {
public:
    std::shared_ptr<Tessil::Object> Instantiate() const override { return nullptr; }
    std::shared_ptr<Tessil::Object> GetChildSprite(std::string_view childName) const override {
        return childName == "image" ? std::make_shared<Platform::Sprite>("Food") : nullptr;
    }
};
class FoodLoader final : public Varnik::Infos::IResourceLoader {
public:
    std::shared_ptr<Tessil::Object> Load(std::string_view path) override {
        return path == "Pieces/Piece_Food" ? std::make_shared<FoodShape>() : nullptr;
    }
};

class CardImageWidget : public ::testing::Test {
protected:
    CardImageWidget() {
        DezMapper::ResetGlobalForTests();
        art->Art = {{"PetCard/Cat", "Cat"}, {"PetCard/Dog", "Dog"}, {"Hotpot/Spicy", "Spicy"}};
        offer = DezMapper::Global()->ProvideProducer<Platform::Sprite>(art);
        auto root = engine.CreateObject("Picture");
        picture = root->AddComponent<CardImageComponent>();
        card = engine.CreateObject(CardImageComponent::CardChildName, root.get())->AddComponent<Platform::Image>();
        card->SpriteAsset = std::make_shared<Platform::Sprite>("Template");
        engine.Step(0.02f);
    }
    ~CardImageWidget() override {
        offer->Dispose();
        Varnik::Infos::PieceInfoManager::Global().Clear();
        DezMapper::ResetGlobalForTests();
        Tessil::Environment::ResetForTests();
    }
    std::string Shown() const { return card->SpriteAsset ? card->SpriteAsset->Key : "none"; }

    Platform::Engine engine;
    std::shared_ptr<ArtProducer> art = std::make_shared<ArtProducer>();
    std::shared_ptr<Tessil::IDisposable> offer;
    std::shared_ptr<CardImageComponent> picture;
    std::shared_ptr<Platform::Image> card;
};

TEST_F(CardImageWidget, APetKeyAlreadyShownIsNotLoadedAgain) {
    picture->LoadPetCard(String("Cat"));
    EXPECT_EQ(Shown(), "Cat");
    picture->LoadPetCard(String("Cat"));
    EXPECT_EQ(art->Asked, std::vector<std::string>{"PetCard/Cat"});
    picture->LoadPetCard(String("Dog"));
    EXPECT_EQ(Shown(), "Dog");
    EXPECT_EQ(picture->Key(), "Dog");
}

TEST_F(CardImageWidget, ASpriteOfTheSameNameLeavesTheShownOneInPlace) {
    picture->LoadHotpotCard(String("Spicy"));
    const auto first = card->SpriteAsset;
    picture->LoadHotpotCard(String("Spicy"));  // loaded again: a new object of the same name
    EXPECT_EQ(art->Asked.size(), 2u);
    EXPECT_EQ(card->SpriteAsset, first);
}

TEST_F(CardImageWidget, MissingArtKeepsTheTemplatesSpriteAndTheLevelKeyShowsNothingNew) {
    picture->LoadPetCard(String("Unicorn_Card_Missing"));
    EXPECT_EQ(Shown(), "Template");
    EXPECT_EQ(picture->Key(), "Unicorn_Card_Missing");
    picture->LoadHotpotCard(String("Hotpot_Missing_Widget"));
    EXPECT_EQ(Shown(), "Template");

    picture->LoadLevelCard(String("Island_Spring"));
    EXPECT_EQ(picture->Key(), "Island_Spring");
    EXPECT_EQ(Shown(), "Template");
}

TEST_F(CardImageWidget, APieceShowsItsTypesSpriteAndAnUnknownPieceChangesNothing) {
    Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<FoodLoader>());
    pugi::xml_document doc;
    doc.load_string("<s><R><Key>Apple</Key><ResourceKey>Piece_Food</ResourceKey></R></s>");
    Varnik::Infos::PieceInfoManager::Global().ReadXml(doc.child("s"), true);

    picture->LoadPieceCard(String("Pear"));
    EXPECT_EQ(Shown(), "Template");
    picture->LoadPieceCard(String("Apple"));
    EXPECT_EQ(Shown(), "Food");
    Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
}

TEST_F(CardImageWidget, AnIndexPastTheEndShowsTheLastImage) {
    auto indexed = card->Owner()->AddComponent<Tessil::LudraDez::IndexedImage>();
    for (const char* key : {"A", "B", "C"}) indexed->sprites.push_back(std::make_shared<Platform::Sprite>(key));
    ASSERT_EQ(picture->CardIndex(), indexed);
    picture->ShowIndex(1);
    EXPECT_EQ(Shown(), "B");
    picture->ShowIndex(9);
    EXPECT_EQ(Shown(), "C");
}

}  // namespace
