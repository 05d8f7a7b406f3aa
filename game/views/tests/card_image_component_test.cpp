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
    // Every name requested, in call order, including names that then fail, so a test can tell a
    // skipped load from a repeated one.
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
    // Any child name other than "image" gives null, and so does any path but one in the loader
    // below.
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

// Holds a started card component whose child carries the image, with the art producer offered
// through the global mapper. The mapper and the piece table are process-wide, so the fixture
// resets them; otherwise one test's producer or rows would reach the next.
class CardImageWidget : public ::testing::Test {
protected:
    CardImageWidget() {
        // This has to come before the offer below: a reset afterwards would drop the producer the
        // tests depend on.
        DezMapper::ResetGlobalForTests();
        art->Art = {{"PetCard/Cat", "Cat"}, {"PetCard/Dog", "Dog"}, {"Hotpot/Spicy", "Spicy"}};
        offer = DezMapper::Global()->ProvideProducer<Platform::Sprite>(art);
        auto root = engine.CreateObject("Picture");
        picture = root->AddComponent<CardImageComponent>();
        card = engine.CreateObject(CardImageComponent::CardChildName, root.get())->AddComponent<Platform::Image>();
        // A marker that no producer can give: when Shown() still says "Template", nothing has
        // replaced or cleared the picture.
        card->SpriteAsset = std::make_shared<Platform::Sprite>("Template");
        // One frame lets the component start, so the tests work with a started card. The grey test
        // builds its own to look at the time before the start.
        engine.Step(0.02f);
    }
    // The offer is withdrawn while the mapper it was made to is still the global one, and the
    // reset follows.
    ~CardImageWidget() override {
        offer->Dispose();
        Varnik::Infos::PieceInfoManager::Global().Clear();
        DezMapper::ResetGlobalForTests();
        Tessil::Environment::ResetForTests();
    }
    // "none" stands for an image with no sprite at all, as distinct from one that still shows the
    // template's.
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
    // Two calls but one request: for a pet the key is compared before the producer is asked, so an
    // unchanged key costs no load.
    EXPECT_EQ(art->Asked, std::vector<std::string>{"PetCard/Cat"});
    picture->LoadPetCard(String("Dog"));
    EXPECT_EQ(Shown(), "Dog");
    EXPECT_EQ(picture->Key(), "Dog");
}

TEST_F(CardImageWidget, ASpriteOfTheSameNameLeavesTheShownOneInPlace) {
    picture->LoadHotpotCard(String("Spicy"));
    // The pointer is kept because both loads give a sprite called "Spicy", and Shown() could not
    // tell the two objects apart.
    const auto first = card->SpriteAsset;
    picture->LoadHotpotCard(String("Spicy"));  // loaded again: a new object of the same name
    // Unlike a pet, a hotpot is requested again for an unchanged key; it is the comparison of
    // sprite names that then leaves the picture alone.
    EXPECT_EQ(art->Asked.size(), 2u);
    EXPECT_EQ(card->SpriteAsset, first);
}

TEST_F(CardImageWidget, MissingArtKeepsTheTemplatesSpriteAndTheLevelKeyShowsNothingNew) {
    // The producer throws for this name. The exception must not leave the call, and the key
    // changes although the picture does not.
    picture->LoadPetCard(String("Unicorn_Card_Missing"));
    EXPECT_EQ(Shown(), "Template");
    EXPECT_EQ(picture->Key(), "Unicorn_Card_Missing");
    picture->LoadHotpotCard(String("Hotpot_Missing_Widget"));
    EXPECT_EQ(Shown(), "Template");

    // A level, a stick and a skill card keep their key and show no picture.
    picture->LoadLevelCard(String("Island_Spring"));
    EXPECT_EQ(picture->Key(), "Island_Spring");
    EXPECT_EQ(Shown(), "none");
    // Puts a picture back first, so that the "none" after the stick card shows a clearing and not
    // what the level card left.
    picture->LoadPetCard(String("Cat"));
    picture->LoadStickCard(String("Stick.Long"));
    EXPECT_EQ(picture->Key(), "Stick.Long");
    EXPECT_EQ(Shown(), "none");
    picture->LoadPetCard(String("Cat"));
    picture->LoadSkillCard(String("Pop"));
    EXPECT_EQ(picture->Key(), "Pop");
    EXPECT_EQ(Shown(), "none");
}

TEST_F(CardImageWidget, TheCardBackForgetsTheKeySoTheSamePetLoadsAgain) {
    picture->CardBack = std::make_shared<Platform::Sprite>("Back");
    picture->LoadPetCard(String("Cat"));
    picture->LoadCardBack();
    EXPECT_EQ(Shown(), "Back");
    // The null key is what makes the next load work: had "Cat" stayed, the same pet would count as
    // already shown and the back would remain.
    EXPECT_TRUE(picture->Key().IsNull());
    picture->LoadPetCard(String("Cat"));
    EXPECT_EQ(Shown(), "Cat");
    // Two requests here, against the single one when the pet is loaded twice in a row without the
    // back between.
    EXPECT_EQ(art->Asked, (std::vector<std::string>{"PetCard/Cat", "PetCard/Cat"}));
    // Without a back sprite the picture is cleared.
    picture->CardBack = nullptr;
    picture->LoadCardBack();
    EXPECT_EQ(Shown(), "none");
}

TEST_F(CardImageWidget, ATextureBecomesASpriteOfTheWholeImage) {
    // The registered sprite is given an offset, a corner pivot and an unusual scale so that the
    // checks can tell what is taken over. Its size of 64 by 32 and its 50 pixels per unit survive;
    // the origin (3, 4) becomes (0, 0) and the pivot (0, 1) becomes the centre.
    engine.SpriteAssets().Register("Art/Map", std::make_shared<Platform::Sprite>(
                                                  "Art/Map", Platform::Rect(3, 4, 64, 32), Platform::Vector2(0, 1), 50));
    picture->ChangeSprite(std::make_shared<Platform::Texture>("Art/Map"));
    ASSERT_TRUE(card->SpriteAsset);
    EXPECT_EQ(card->SpriteAsset->Key, "Art/Map");
    EXPECT_EQ(card->SpriteAsset->TextureRect, Platform::Rect(0, 0, 64, 32));
    EXPECT_EQ(card->SpriteAsset->Pivot, Platform::Vector2(0.5f, 0.5f));
    EXPECT_EQ(card->SpriteAsset->PixelsPerUnit, 50);
    // A null texture leaves the shown sprite in place, whereas a null card back clears it.
    picture->ChangeSprite(std::shared_ptr<Platform::Texture>());
    EXPECT_EQ(Shown(), "Art/Map");
}

// The grey material by name under the global mapper, as the resource module
// gives materials.
class GrayProducer final : public Tessil::Dez::Mapping::IDezProducer<Platform::Material> {
public:
    std::shared_ptr<Platform::Material> Gray = std::make_shared<Platform::Material>("Materials/Gray");
    std::vector<std::string> Asked;
    std::shared_ptr<Platform::Material> Produce(const String& name) override {
        Asked.push_back(name.str());
        // An unknown name gives null here, where the art producer throws.
        return name.str() == "Gray" ? Gray : nullptr;
    }
    bool Recycle(const String&, const std::shared_ptr<Platform::Material>&) override { return false; }
};

TEST_F(CardImageWidget, GreyIsAppliedAtTheStartAndTheImagesOwnMaterialComesBack) {
    auto gray = std::make_shared<GrayProducer>();
    // This second offer belongs to the test, not to the fixture, so the test withdraws it itself
    // at its end.
    auto grayOffer = DezMapper::Global()->ProvideProducer<Platform::Material>(gray);
    const auto own = std::make_shared<Platform::Material>("Own");
    auto root = engine.CreateObject("Greyed");
    auto greyed = root->AddComponent<CardImageComponent>();
    auto image = engine.CreateObject(CardImageComponent::CardChildName, root.get())->AddComponent<Platform::Image>();
    image->SharedMaterial = own;
    // Greyed before its start: the material is not known yet, the state is kept.
    greyed->SetGray(true);
    EXPECT_EQ(image->SharedMaterial, own);
    engine.Step(0.02f);
    EXPECT_EQ(gray->Asked, std::vector<std::string>{"Gray"});
    // The start makes up for the earlier SetGray: it fetches the material and applies it because
    // the grey state was kept.
    EXPECT_EQ(image->SharedMaterial, gray->Gray);
    greyed->SetGray(false);
    EXPECT_EQ(image->SharedMaterial, own);
    EXPECT_FALSE(greyed->IsGray());

    // A copy of a grey card is grey again once it starts.
    greyed->SetGray(true);
    auto copy = engine.Instantiate(*root);
    auto twin = copy->GetComponent<CardImageComponent>();
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->IsGray());
    // The copy was made from a grey card, so its image is given a known material before its start;
    // that is the one it must return to when grey is switched off.
    twin->Card()->SharedMaterial = own;
    engine.Step(0.02f);
    EXPECT_EQ(twin->Card()->SharedMaterial, gray->Gray);
    twin->SetGray(false);
    EXPECT_EQ(twin->Card()->SharedMaterial, own);
    grayOffer->Dispose();
}

// The fixture offers sprites but no material producer, so there is nothing to apply. The state is
// recorded all the same.
TEST_F(CardImageWidget, WithoutAGreyMaterialAGreyCardKeepsItsOwn) {
    const auto own = std::make_shared<Platform::Material>("Own");
    card->SharedMaterial = own;
    picture->SetGray(true);
    EXPECT_EQ(card->SharedMaterial, own);
    EXPECT_TRUE(picture->IsGray());
}

TEST_F(CardImageWidget, APieceShowsItsTypesSpriteAndAnUnknownPieceChangesNothing) {
    // The current loader is process-wide, so it is set back to null at the end of the test.
    Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<FoodLoader>());
    pugi::xml_document doc;
    // The key leads to the picture in steps: Apple has the resource key Piece_Food, the loader is
    // asked for "Pieces/Piece_Food", and the "image" child of that template gives the sprite
    // "Food".
    doc.load_string("<s><R><Key>Apple</Key><ResourceKey>Piece_Food</ResourceKey></R></s>");
    Varnik::Infos::PieceInfoManager::Global().ReadXml(doc.child("s"), true);

    // Pear has no row in the table, so the template's sprite must stay.
    picture->LoadPieceCard(String("Pear"));
    EXPECT_EQ(Shown(), "Template");
    picture->LoadPieceCard(String("Apple"));
    EXPECT_EQ(Shown(), "Food");
    Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
}

TEST_F(CardImageWidget, AnIndexPastTheEndShowsTheLastImage) {
    // Added to the card's own object after the start, and CardIndex() still finds it.
    auto indexed = card->Owner()->AddComponent<Tessil::LudraDez::IndexedImage>();
    for (const char* key : {"A", "B", "C"}) indexed->sprites.push_back(std::make_shared<Platform::Sprite>(key));
    ASSERT_EQ(picture->CardIndex(), indexed);
    picture->ShowIndex(1);
    EXPECT_EQ(Shown(), "B");
    // With three sprites the last index is 2, so 9 is held to 2 and shows "C".
    picture->ShowIndex(9);
    EXPECT_EQ(Shown(), "C");
}

}  // namespace
