// The card picture module: pictures copied from their templates, enum
// pictures by index, currencies with their fallback, and pet and hotpot
// sprites that the art may lack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/CardImageSubSystem.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/ResourceSubSystem.h"
#include "gui/shell/tests/ShellWorld.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "registry/IDataService.h"

namespace {

using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Views::CardImageComponent;

// Answers one level's series; nothing else is asked by the pictures.
class OneLevelData final : public Varnik::App::IDataService {
public:
    // Only "Main_1" has a series. Any other key gives null, which lets a test tell an unknown
    // level apart from a missing data service.
    std::shared_ptr<Varnik::Model::LevelSeries> GetLevelSeries(const String& levelKey) override {
        if (levelKey != "Main_1") return nullptr;
        auto series = std::make_shared<Varnik::Model::LevelSeries>();
        series->Icon = String("Island_Spring");
        return series;
    }
    std::shared_ptr<Varnik::Model::PetInfo> GetPetCard(const String&) override { return nullptr; }
    std::vector<std::shared_ptr<Varnik::Model::PetInfo>> PetInfos() override { return {}; }
    std::vector<std::shared_ptr<Varnik::Model::PetInfo>> GetPetInfosExceptWith(const std::vector<String>&) override {
        return {};
    }
    std::shared_ptr<Tessil::DataCollection> MainLevelData() override { return nullptr; }
    std::shared_ptr<Tessil::DataCollection> StoryRewardData() override { return nullptr; }
    std::vector<std::shared_ptr<Varnik::Model::LevelSeries>> Series() override { return {}; }
    int32_t GetLevelIndexInSeries(const String&) override { return -1; }
    int32_t GetMainLevelIndex(const String&) override { return -1; }
    String GetLevelSeriesKey(const String&) override { return String(); }
    int32_t GetLevelSeriesIndex(const String&) override { return -1; }
    void SortSideLevel(std::vector<std::shared_ptr<Varnik::Model::PlayerLevelItem>>&) override {}
    int32_t CompareSideLevel(const std::shared_ptr<Varnik::Model::PlayerLevelItem>&,
                             const std::shared_ptr<Varnik::Model::PlayerLevelItem>&) override {
        return 0;
    }
    int32_t CompareSideLevel(const String&, const String&) override { return 0; }
    String GetRandomLoadingTips() override { return String(); }
};

// Runs the picture factory against templates and sprites registered by the test itself. Each
// sprite's key says where it came from: "Template" is a template's own picture, "I0" to "I7" are
// entries of an indexed list, and "Cat" and "Spicy" stand for the art. Tests compare these keys
// instead of pixels, and may call Picture again later to replace a template.
class CardImages : public ShellTesting::ShellWorld {
protected:
    CardImages() {
        // The getter hands out a reference to the member, which is already built when the
        // constructor's body runs.
        RegisterGuiTable([this]() -> const GuiTable& { return table; });
        host.Add<ResourceSubSystem>();
        factory = host.Add<CardImageSubSystem>();
        // Every picture: the component on the root, the image on its child "Card".
        for (const char* name : {"PetCardImage", "LevelCardImage", "HotpotCardImage", "PieceImage"})
            Picture(std::string(CardImagePrefabsFolder) + name, "Template", 0);
        // These start without a sprite of their own and carry eight indexed ones, so whatever they
        // show was chosen by index.
        for (const char* name : {"FoodImage", "SkillImage", "GameSystemImage", "ProfessionImage"})
            Picture(std::string(CardImagePrefabsFolder) + name, "", 8);
        // Gold is the only currency with a template, and "NoneCard" is left out on purpose: tests
        // of the fallback register it themselves.
        Picture("CurrencyCard/Gold", "Gold", 0);
        engine->SpriteAssets().Register("PetCard/Cat", std::make_shared<Platform::Sprite>("Cat"));
        engine->SpriteAssets().Register("Hotpot/Spicy", std::make_shared<Platform::Sprite>("Spicy"));
        Start();
    }
    // The registered getter captures this fixture, so it is withdrawn while the table still
    // exists; members and the base world are torn down only after this body.
    ~CardImages() override { RegisterGuiTable(nullptr); }

    // A picture template; `indexed` sprites "I0", "I1", ... on an indexed image.
    void Picture(const std::string& path, const std::string& sprite, int indexed) {
        // The builder is kept and run for each copy made, long after this call has returned, so it
        // captures its arguments by value. It names the root after the path, which lets a test
        // read from a picture's owner which template was used.
        engine->Templates().Register(path, [path, sprite, indexed](Platform::Engine& e) {
            auto root = e.CreateDetachedObject(path);
            root->AddComponent<CardImageComponent>();
            auto card = e.CreateObject(CardImageComponent::CardChildName, root.get());
            auto image = card->AddComponent<Platform::Image>();
            if (!sprite.empty()) image->SpriteAsset = std::make_shared<Platform::Sprite>(sprite);
            if (indexed > 0) {
                auto index = card->AddComponent<Tessil::LudraDez::IndexedImage>();
                for (int i = 0; i < indexed; ++i)
                    index->sprites.push_back(std::make_shared<Platform::Sprite>("I" + std::to_string(i)));
            }
            return root;
        });
    }
    // A null picture, a picture without a card and a card without a sprite all read as "none", so
    // tests assert the picture itself first where that difference matters.
    static std::string Shown(const std::shared_ptr<CardImageComponent>& picture) {
        auto card = picture ? picture->Card() : nullptr;
        return card && card->SpriteAsset ? card->SpriteAsset->Key : std::string("none");
    }

    GuiTable table = {ResourceRow<Platform::Sprite>("Sprite")};
    std::shared_ptr<CardImageSubSystem> factory;
};

TEST_F(CardImages, TheFactoryIsOfferedAndThereIsNoStickPicture) {
    // The factory is cast to the interface before comparing, since the interface part of an object
    // may lie at another address than the object itself.
    EXPECT_EQ(DezMapper::Global()->Get<ICardImageFactory>().get(), static_cast<ICardImageFactory*>(factory.get()));
    // "Gold" is a valid currency key, yet it gives no stick picture either: the result does not
    // depend on the key.
    for (const char* key : {"Stick", "", "Gold"}) EXPECT_FALSE(factory->CreateStickCard(String(key))) << key;
}

TEST_F(CardImages, EnumPicturesShowTheirValuesIndex) {
    using namespace Varnik::Model;
    struct Case {
        const char* Name;
        std::shared_ptr<CardImageComponent> Picture;
        std::string Shown;
    };
    // All pictures are made while this array is built, before the first check. An expected "I5"
    // means the sixth of the template's eight sprites.
    const Case cases[] = {
        {"food Crab", factory->CreateFoodCard(PetFoodType::Crab), "I5"},
        {"food EnergyBall", factory->CreateFoodCard(PetFoodType::EnergyBall), "I0"},
        {"profession Spell", factory->CreateProfession(CardProfession::Spell), "I4"},
        {"game system ProtectCat", factory->CreateGameSystem(GameSystemEnum::ProtectCat), "I3"},
        {"skill Pop", factory->CreateSkill(SkillIcons::Pop), "I1"},
        // Past the end of the picture's list: its last image.
        {"skill Heart", factory->CreateSkill(SkillIcons::Heart), "I7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Picture);
        EXPECT_EQ(Shown(c.Picture), c.Shown);
    }
}

TEST_F(CardImages, AMissingCurrencyIsNoneCardWithOneErrorLineNamingTheKey) {
    auto gold = factory->CreateCurrencyCard(String("Gold"));
    ASSERT_TRUE(gold);
    // The owner's name is the template's path, so this shows that the currency's own template was
    // copied and not the fallback.
    EXPECT_EQ(gold->Owner()->Name(), "CurrencyCard/Gold");
    EXPECT_TRUE(logs.empty());

    // Without "NoneCard" there is nothing to show.
    EXPECT_FALSE(factory->CreateCurrencyCard(String("Ruby")));
    // The attempt above may have logged its own failure; clearing here makes the final check count
    // only the lines of the attempt with the fallback in place.
    logs.clear();
    // Registered after the start-up, so this also relies on the factory looking the fallback up on
    // each request.
    Picture("NoneCard", "", 0);
    auto ruby = factory->CreateCurrencyCard(String("Ruby"));
    ASSERT_TRUE(ruby);
    EXPECT_EQ(ruby->Owner()->Name(), "NoneCard");
    // Comparing the whole list checks the text and also that nothing else was logged, even though
    // a picture was returned.
    EXPECT_EQ(logs, std::vector<std::string>{"Init currency resource FAILED : Ruby"});
}

TEST_F(CardImages, LevelPicturesKeepTheirSeriesIconAndShowNoSprite) {
    // Replaces the fixture's template, whose "Template" sprite would otherwise show. With none to
    // begin with, "none" proves that the factory added no sprite.
    Picture(std::string(CardImagePrefabsFolder) + "LevelCardImage", "", 0);
    // No data service is offered yet, so the level cannot be looked up, but a picture still comes
    // back with an empty key.
    auto unknown = factory->CreateLevelCard(String("Main_404"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(Shown(unknown), "none");
    EXPECT_TRUE(unknown->Key().IsNullOrEmpty());

    auto data = std::make_shared<OneLevelData>();
    auto offer = DezMapper::Global()->Provide<Varnik::App::IDataService>(std::static_pointer_cast<Varnik::App::IDataService>(data));
    // The same key again, now with a service that answers null: the outcome must match the one
    // without a service.
    EXPECT_TRUE(factory->CreateLevelCard(String("Main_404"))->Key().IsNullOrEmpty());
    auto known = factory->CreateLevelCard(String("Main_1"));
    // The key kept is the series' icon, not the level key that was asked for.
    EXPECT_EQ(known->Key(), "Island_Spring");
    EXPECT_EQ(Shown(known), "none");
    // Takes the service back out of the global mapper, so it is no longer offered when the fixture
    // is torn down.
    offer->Dispose();
}

TEST_F(CardImages, PetAndHotpotPicturesShowTheArtsSpriteOrKeepTheTemplatesAndLogOncePerName) {
    struct Case {
        const char* Name;
        // A plain function pointer, which lambdas without captures convert to; that is why the
        // factory is passed in as an argument.
        std::shared_ptr<CardImageComponent> (*Make)(CardImageSubSystem&, const char*);
        const char* Key;
        std::string Shown;
        std::string Logged;  // empty: nothing
    };
    auto pet = [](CardImageSubSystem& f, const char* key) { return f.CreatePetCard(String(key)); };
    auto hotpot = [](CardImageSubSystem& f, const char* key) { return f.CreateHotpotCard(String(key)); };
    const Case cases[] = {
        {"pet in the art", pet, "Cat", "Cat", ""},
        {"pet not in the art", pet, "Ghost", "Template", "Resource not found : PetCard/Ghost"},
        {"hotpot in the art", hotpot, "Spicy", "Spicy", ""},
        {"hotpot not in the art", hotpot, "Bland", "Template", "Resource not found : Hotpot/Bland"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared once per case and not per picture: three pictures of a missing name must leave
        // one line between them, not three.
        logs.clear();
        for (int i = 0; i < 3; ++i) {
            auto picture = c.Make(*factory, c.Key);
            ASSERT_TRUE(picture);
            EXPECT_EQ(Shown(picture), c.Shown);
            // The picture keeps the requested key even when the art has no such sprite and the
            // template's own stays on show.
            EXPECT_EQ(picture->Key(), c.Key);
        }
        EXPECT_EQ(logs, c.Logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Logged});
    }
    // The producer itself keeps its error for other callers.
    EXPECT_THROW(DezMapper::Global()->Produce<Platform::Sprite>(String("PetCard/Ghost")), Tessil::ArgumentException);
}

TEST_F(CardImages, AMissingPictureTemplateGivesNoneAndLogsNothing) {
    auto& templates = engine->Templates();
    // Makes sure the path is one the fixture registered, so the call below replaces that template
    // instead of adding an unrelated one under a mistyped path.
    ASSERT_TRUE(templates.Contains(std::string(CardImagePrefabsFolder) + "FoodImage"));
    // A template without the picture component is no picture either.
    templates.Register(std::string(CardImagePrefabsFolder) + "FoodImage",
                       [](Platform::Engine& e) { return e.CreateDetachedObject("Plain"); });
    EXPECT_FALSE(factory->CreateFoodCard(Varnik::Model::PetFoodType::Crab));
    // The rejected copy may be destroyed only at the end of a frame, so one step passes before it
    // is looked for.
    Step();
    EXPECT_FALSE(engine->Find("Plain"));  // the copy went
    EXPECT_TRUE(logs.empty());
}

}  // namespace
