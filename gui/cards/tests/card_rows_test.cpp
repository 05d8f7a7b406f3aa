// Reward rows and their card pictures: the rows' order and amounts against
// the player data cache, the rarity sort, the quest icon rows, and the
// factory operation each kind of row asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/net/testing/FakeTransport.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/shell/ICardImageFactory.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "model/quest/QuestIcons.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "protocol/ProtocolFormatter.h"

namespace {

using namespace Varnik::Model;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Helpers::CardImageFactoryHelper;
using Varnik::Helpers::ResourceType;
using Varnik::Helpers::RewardReceiveItem;
using Varnik::Views::CardImageComponent;
using Tessil::String;
namespace Q = Varnik::QuestModel;

// Records each call as "Operation(argument)" and answers with a new picture
// that has a type badge of six sprites.
class RecordingFactory final : public VarnikScripts::GuiComponent::ICardImageFactory {
public:
    // The factory keeps only a reference, so the engine has to outlive it; the tests pass the
    // fixture's engine to a factory local to the test body.
    explicit RecordingFactory(Platform::Engine& engine) : _engine(engine) {}
    // Every operation adds exactly one entry, in call order. Nothing here empties the list, so a
    // test that compares it row by row clears it before each row.
    std::vector<std::string> Calls;

    Picture CreateCurrencyCard(const String& key) override { return Make("CreateCurrencyCard(" + key.str() + ")"); }
    Picture CreateSkill(SkillIcons v) override { return Make("CreateSkill(" + Name(v) + ")"); }
    // The one operation that bypasses Make: the call is recorded but no picture comes back. This
    // lets a test tell "the factory was not asked" from "the factory was asked and gave nothing".
    Picture CreateStickCard(const String& key) override {
        Calls.push_back("CreateStickCard(" + key.str() + ")");
        return nullptr;
    }
    Picture CreatePetCard(const String& key) override { return Make("CreatePetCard(" + key.str() + ")"); }
    Picture CreateLevelCard(const String& key) override { return Make("CreateLevelCard(" + key.str() + ")"); }
    Picture CreateHotpotCard(const String& key) override { return Make("CreateHotpotCard(" + key.str() + ")"); }
    Picture CreateFoodCard(PetFoodType v) override { return Make("CreateFoodCard(" + Name(v) + ")"); }
    Picture CreateGameSystem(GameSystemEnum v) override { return Make("CreateGameSystem(" + Name(v) + ")"); }
    Picture CreatePiece(const String& key) override { return Make("CreatePiece(" + key.str() + ")"); }
    Picture CreateProfession(CardProfession v) override { return Make("CreateProfession(" + Name(v) + ")"); }

private:
    template <class E>
    static std::string Name(E v) {
        // The name comes from the enum's class record, so a recorded call reads "CreateSkill(Pop)"
        // and not a bare number.
        return Tessil::ClassOf<E>().EnumName(static_cast<int64_t>(v));
    }
    // Records the call first, then builds the smallest scene tree a card picture needs: a root
    // with the component, a card child with an image, and a badge child with an image and an
    // indexed image.
    Picture Make(std::string call) {
        Calls.push_back(std::move(call));
        auto root = _engine.CreateObject("Picture");
        auto picture = root->AddComponent<CardImageComponent>();
        // Both children take their names from CardImageComponent's own constants, so the tree
        // stays in step with the component if a name changes.
        _engine.CreateObject(CardImageComponent::CardChildName, root.get())->AddComponent<Platform::Image>();
        auto badge = _engine.CreateObject(CardImageComponent::CardTypeChildName, root.get());
        badge->AddComponent<Platform::Image>();
        auto indexed = badge->AddComponent<Tessil::LudraDez::IndexedImage>();
        // Each sprite's key carries its index, "Badge0" to "Badge5", so the key on the badge image
        // tells which index was picked.
        for (int i = 0; i < 6; ++i) indexed->sprites.push_back(std::make_shared<Platform::Sprite>("Badge" + std::to_string(i)));
        return picture;
    }
    Platform::Engine& _engine;
};

// Builds a reward card from a pet key alone. The key is not looked up here, so a key without a
// definition, such as "Pet.Unknown", can be used on purpose.
std::shared_ptr<CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = String(key);
    auto card = std::make_shared<CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

// Builds the player's own record of a pet. CardNum is what the player holds with the reward
// already counted in, and IsNew is the flag CreateCard is expected to hand back for this pet.
std::shared_ptr<PlayerPetItem> Owned(const char* key, int32_t cards, bool isNew) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->CardNum = cards;
    pet->IsNew = isNew;
    return pet;
}

// Sets up four pet definitions, one hotpot definition and a player in the client's data cache. The
// player's amounts stand for the state after a reward was granted, so the helper has to work back
// to the amounts before it. The members below are constructed before the constructor's body runs,
// so the log and the host already exist when the registrations start.
class CardRows : public ::testing::Test {
protected:
    CardRows() {
        ModelFormatter::Initialize();
        Q::QuestModelFormatter::Initialize();
        Varnik::Protocol::ProtocolFormatter::Initialize();
        VarnikClientGlobal::InitializeClient(std::make_shared<Tessil::Networking::Testing::FakeTransport>());
        auto collection = std::make_shared<Tessil::DataCollection>();
        // Pet.Other shares its rarity with Pet.Normal to give the sort a tie. Pet.Unknown is not
        // in the list, which gives the sort a card without a definition.
        for (auto [key, rare] : {std::pair{"Pet.Normal", RareValue::Normal}, std::pair{"Pet.Other", RareValue::Normal},
                                 std::pair{"Pet.Rare", RareValue::Rare}, std::pair{"Pet.Legend", RareValue::Legend}}) {
            auto info = std::make_shared<PetInfo>();
            info->Enabled = true;
            info->Rare = rare;
            auto data = std::make_shared<Tessil::DataObject>(String(key));
            data->Add(info);
            collection->AddDataObject(data);
        }
        // Only Hotpot.Stew is defined. Its ImageKey is what Describe prints, so "Hotpot SR" in a
        // row shows that the slot's key was resolved to this definition.
        auto hotpot = std::make_shared<HotpotInfo>();
        hotpot->Type = HotpotTypes::Experience;
        hotpot->ImageKey = String("SR");
        auto data = std::make_shared<Tessil::DataObject>(String("Hotpot.Stew"));
        data->Add(hotpot);
        collection->AddDataObject(data);
        // Each test builds the fixture again and adds the same keys, so the mode has to let new
        // objects replace those already stored.
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);

        // Gold and Diamond cover the reward used below: 350 - 100 = 250 and 7 - 2 = 5. Experience
        // does not, as 30 - 80 would be -50, so its row keeps the 30 held.
        player->Gold = 350;
        player->Experience = 30;
        player->Diamond = 7;
        // Pet.Rare is left out so that the tests have a defined pet the player does not own; the
        // two others differ in IsNew.
        player->Pets = {Owned("Pet.Normal", 5, false), Owned("Pet.Legend", 1, true)};
        VarnikClientGlobal::DataCache()->SetData(player);
    }
    // Flattens a row to "kind what Total/Num" so that whole lists compare as text and a mismatch
    // is readable. DataAs gives null for a payload of another type, so at most one of the branches
    // fills in the middle part. A card row is expected to hold a CardPet.
    static std::string Describe(const std::shared_ptr<RewardReceiveItem>& row) {
        std::string kind = Tessil::ClassOf<ResourceType>().EnumName(static_cast<int64_t>(row->Type));
        std::string what;
        if (const auto* c = row->DataAs<CurrencyTypes>())
            what = Tessil::ClassOf<CurrencyTypes>().EnumName(static_cast<int64_t>(*c));
        if (const auto* card = row->DataAs<std::shared_ptr<CardInstance>>())
            what = std::dynamic_pointer_cast<CardPet>((*card)->Card)->Pet.str();
        // Two levels are checked: whether the row carries a hotpot payload, and whether that
        // payload points to a definition. A slot whose key has no definition passes the first and
        // prints "none".
        if (const auto* h = row->DataAs<std::shared_ptr<HotpotInfo>>()) what = *h ? (*h)->ImageKey.str() : "none";
        return kind + " " + what + " " + std::to_string(row->Total) + "/" + std::to_string(row->Num);
    }

    // Declared before the host because the host's initialiser takes it, and members are
    // initialised in the order of their declaration.
    std::shared_ptr<Tessil::Testing::CollectingDevice> log =
        std::make_shared<Tessil::Testing::CollectingDevice>(Tessil::Testing::CollectingDevice::Queueing::AtOnce, "Test");
    Varnik::App::Host host{{log, nullptr}};
    std::shared_ptr<GameData> player = std::make_shared<GameData>();
    Platform::Engine engine;
};

// The fields are filled as Experience, Diamond, Gold, yet the rows come as Gold, Diamond,
// Experience, then hotpots, then cards, so the order is the helper's own.
TEST_F(CardRows, ARewardsRowsComeInRevealOrderWithTheAmountsBeforeIt) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Experience = 80;
    reward->Diamond = 2;
    reward->Gold = 100;
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->Hotpot = String("Hotpot.Stew");
    // Unlike the null entry, a slot whose key has no definition still gives a row of its own, with
    // an empty definition.
    auto lost = std::make_shared<HotpotSlotItem>();
    lost->Hotpot = String("Hotpot.Gone");
    reward->Hotpots = {slot, nullptr, lost};
    // The cards come back by rarity, Normal, Rare, Legend, and the null entry gives no row. Owned
    // totals are the held cards less the reward: 5 - 3 = 2 for Pet.Normal and 1 - 1 = 0 for
    // Pet.Legend.
    reward->Cards = {PetCard("Pet.Legend", 1), nullptr, PetCard("Pet.Normal", 3), PetCard("Pet.Rare", 2)};
    std::vector<std::string> rows;
    for (const auto& row : CardImageFactoryHelper::CreateReceiveItems(reward)) rows.push_back(Describe(row));
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Currency Gold 250/100", "Currency Diamond 5/2",
                        // Experience that a level-up spent shows what is held.
                        "Currency Experience 30/80", "Hotpot SR 1/1", "Hotpot none 1/1",
                        "Pet Pet.Normal 2/3",
                        // Not owned: Total 0 and a warning.
                        "Pet Pet.Rare 0/2", "Pet Pet.Legend 0/1"}));
    // Pet.Rare is the one card without a player record, so exactly one line may match. The search
    // is for a part of the line, so text around the message does not matter.
    int warnings = 0;
    for (const auto& line : log->Texts(Tessil::LogMessageType::Warning))
        warnings += line.find("PlayerPetItem not found in my card lib: Pet.Rare") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // No reward and a reward with nothing set both give an empty list; a currency without an
    // amount adds no row.
    EXPECT_TRUE(CardImageFactoryHelper::CreateReceiveItems(nullptr).empty());
    EXPECT_TRUE(CardImageFactoryHelper::CreateReceiveItems(std::make_shared<RewardInfo>()).empty());
}

// Rarity decides first and the smaller count comes first within it, so Normal 1, Normal 3, Legend
// 1. The Legend card goes last although its count is as low as the first one's.
TEST_F(CardRows, CardsSortByRarityThenCountAndOtherCardsFollowInTheirOrder) {
    const std::vector<std::shared_ptr<CardInstance>> given = {PetCard("Pet.Legend", 1), PetCard("Pet.Normal", 3),
                                                              PetCard("Pet.Normal", 1)};
    const auto sorted = CardImageFactoryHelper::SortRare(given);
    ASSERT_EQ(sorted.size(), 3u);
    // These compare pointers, so the sorted list must hold the very instances that were given, not
    // copies.
    EXPECT_EQ(sorted[0], given[2]);
    EXPECT_EQ(sorted[1], given[1]);
    EXPECT_EQ(sorted[2], given[0]);
    EXPECT_EQ(given[0]->Count, 1);  // the given list is left as it is
    EXPECT_EQ(std::dynamic_pointer_cast<CardPet>(given[0]->Card)->Pet, String("Pet.Legend"));

    // Equal rarity and count keep their order; a card without a pet
    // definition, another kind of card and an empty entry go last, in order.
    auto stick = std::make_shared<CardInstance>();
    stick->Card = std::make_shared<CardStick>();
    // Entries 4 and 5 tie on rarity and count and must stay in that order. Entry 1 follows them
    // despite its smaller count, as Rare outranks Normal. Entries 0, 2 and 3 cannot be ranked and
    // keep their order at the end.
    const std::vector<std::shared_ptr<CardInstance>> mixed = {PetCard("Pet.Unknown", 1), PetCard("Pet.Rare", 1),
                                                              stick, nullptr, PetCard("Pet.Other", 2),
                                                              PetCard("Pet.Normal", 2)};
    const auto order = CardImageFactoryHelper::SortRare(mixed);
    EXPECT_EQ(order, (std::vector<std::shared_ptr<CardInstance>>{mixed[4], mixed[5], mixed[1], mixed[0], mixed[2],
                                                                  mixed[3]}));
}

// CreateReceiveItem picks the row's kind from the icon's runtime type and gives null when there is
// nothing to show.
TEST_F(CardRows, QuestIconsGiveOneRowOfTheirKind) {
    auto currency = std::make_shared<Q::QuestIcon_Currency>();
    currency->Currency = CurrencyTypes::Ring;
    auto row = CardImageFactoryHelper::CreateReceiveItem(currency);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Type, ResourceType::Currency);
    EXPECT_EQ(*row->DataAs<CurrencyTypes>(), CurrencyTypes::Ring);

    auto pet = std::make_shared<Q::QuestIcon_Pet>();
    pet->Pet = String("Pet.Rare");
    row = CardImageFactoryHelper::CreateReceiveItem(pet);
    ASSERT_TRUE(row);
    // A quest icon names a pet without an amount, so Num is 0, and Total is 0 as well.
    EXPECT_EQ(Describe(row), "Pet Pet.Rare 0/0");
    // An empty key and a default-constructed one are checked apart; neither gives a row, and the
    // icon below takes the same way out.
    EXPECT_FALSE(CardImageFactoryHelper::CreateReceiveItem_Pet(String("")));
    EXPECT_FALSE(CardImageFactoryHelper::CreateReceiveItem_Pet(String()));
    pet->Pet = String();
    EXPECT_FALSE(CardImageFactoryHelper::CreateReceiveItem(pet));

    auto hotpot = std::make_shared<Q::QuestIcon_Hotpot>();
    hotpot->Type = HotpotTypes::Gold;
    hotpot->Rare = RareValue::Legend;
    row = CardImageFactoryHelper::CreateReceiveItem(hotpot);
    ASSERT_TRUE(row);
    // Copies the shared pointer out of the row, so the definition stays alive on its own.
    const auto info = *row->DataAs<std::shared_ptr<HotpotInfo>>();
    EXPECT_EQ(info->ImageKey, String("SSR"));
    EXPECT_EQ(info->Type, HotpotTypes::Gold);
    EXPECT_EQ(info->Rare, RareValue::Legend);
    EXPECT_EQ(row->Total, 1);
    EXPECT_EQ(row->Num, 1);
    // The image key follows from the rarity alone. Legend is covered above, and the last entry is
    // a value outside the named rarities, which gives an empty key and no exception.
    const std::pair<RareValue, const char*> keys[] = {
        {RareValue::Normal, "N"}, {RareValue::Rare, "R"}, {RareValue::Epic, "SR"}, {static_cast<RareValue>(8), ""}};
    for (const auto& [rare, key] : keys) {
        // The row is a temporary that ends with this statement, so the definition's shared pointer
        // is copied before the check reads it.
        auto made = *CardImageFactoryHelper::CreateReceiveItem_Hotpot(HotpotTypes::Card, rare)
                         ->DataAs<std::shared_ptr<HotpotInfo>>();
        EXPECT_EQ(made->ImageKey.str(), key);
    }

    auto piece = std::make_shared<Q::QuestIcon_Piece>();
    piece->PieceKey = String("Piece.Tower");
    row = CardImageFactoryHelper::CreateReceiveItem(piece);
    // A piece row's payload is the key itself, not a definition looked up by it.
    EXPECT_EQ(*row->DataAs<String>(), String("Piece.Tower"));
    auto system = std::make_shared<Q::QuestIcon_GameSystem>();
    system->System = GameSystemEnum::RingCat;
    EXPECT_EQ(CardImageFactoryHelper::CreateReceiveItem(system)->Type, ResourceType::GameSystem);
    EXPECT_FALSE(CardImageFactoryHelper::CreateReceiveItem(nullptr));
}

// Runs one row of each kind through CreateCard and checks three results together: the single
// factory call, whether a picture came back, and the new flag.
TEST_F(CardRows, EachKindOfRowAsksTheFactoryForItsPicture) {
    RecordingFactory factory(engine);
    // The stick and level rows are built by hand and carry no data; the factory is still asked,
    // with nothing between the brackets.
    auto stick = std::make_shared<RewardReceiveItem>();
    stick->Type = ResourceType::Stick;
    auto level = std::make_shared<RewardReceiveItem>();
    level->Type = ResourceType::Level;
    // Its Type stays at the default, for which the factory must not be asked.
    auto none = std::make_shared<RewardReceiveItem>();
    struct Case {
        std::shared_ptr<RewardReceiveItem> Row;
        const char* Call;
        bool Made, IsNew;
    };
    // The three pet rows cover the sources of the flag: owned and seen, owned and new, and not
    // owned. The hotpot row shows how its key is built from the image key, SSR giving
    // "Hotpot.Hotpot_SSR".
    const Case cases[] = {
        {CardImageFactoryHelper::CreateReceiveItem_Currency(CurrencyTypes::Gold), "CreateCurrencyCard(Gold)", true,
         false},
        {CardImageFactoryHelper::CreateReceiveItem_Pet(String("Pet.Normal")), "CreatePetCard(Pet.Normal)", true, false},
        {CardImageFactoryHelper::CreateReceiveItem_Pet(String("Pet.Legend")), "CreatePetCard(Pet.Legend)", true, true},
        // A pet the player has not got is new.
        {CardImageFactoryHelper::CreateReceiveItem_Pet(String("Pet.Rare")), "CreatePetCard(Pet.Rare)", true, true},
        {stick, "CreateStickCard()", false, false},
        {level, "CreateLevelCard()", true, false},
        {CardImageFactoryHelper::CreateReceiveItem_Skill(SkillIcons::Pop), "CreateSkill(Pop)", true, false},
        {CardImageFactoryHelper::CreateReceiveItem_Food(PetFoodType::Sushi), "CreateFoodCard(Sushi)", true, false},
        {CardImageFactoryHelper::CreateReceiveItem_GameSystem(GameSystemEnum::GoldCat), "CreateGameSystem(GoldCat)",
         true, false},
        {CardImageFactoryHelper::CreateReceiveItem_Piece(String("Piece.Tower")), "CreatePiece(Piece.Tower)", true,
         false},
        {CardImageFactoryHelper::CreateReceiveItem_Profession(CardProfession::Spell), "CreateProfession(Spell)", true,
         false},
        {CardImageFactoryHelper::CreateReceiveItem_Hotpot(HotpotTypes::Gold, RareValue::Legend),
         "CreateHotpotCard(Hotpot.Hotpot_SSR)", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Call);
        factory.Calls.clear();
        // Starts as true so that a row expecting false passes only if CreateCard writes the flag
        // itself.
        bool isNew = true;
        auto picture = CardImageFactoryHelper::CreateCard(&factory, c.Row, isNew);
        EXPECT_EQ(factory.Calls, std::vector<std::string>{c.Call});
        EXPECT_EQ(picture != nullptr, c.Made);
        EXPECT_EQ(isNew, c.IsNew);
    }
    // Cleared so that the emptiness check further down speaks for these two calls alone.
    factory.Calls.clear();
    bool isNew = true;
    EXPECT_FALSE(CardImageFactoryHelper::CreateCard(&factory, none, isNew));
    EXPECT_FALSE(CardImageFactoryHelper::CreateCard(&factory, nullptr, isNew));
    EXPECT_FALSE(isNew);
    EXPECT_TRUE(factory.Calls.empty());
    // The row here would give null by itself, so the exception shows that the factory argument is
    // checked before the row's kind is considered.
    try {
        CardImageFactoryHelper::CreateCard(nullptr, none, isNew);
        FAIL() << "no factory";
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "factory");
    }
}

// The badge index depends on the hotpot type. Card, Strengthen and All share index 1, while the
// five other types have an index of their own.
TEST_F(CardRows, AHotpotCardsBadgeShowsItsType) {
    RecordingFactory factory(engine);
    const std::pair<HotpotTypes, const char*> badges[] = {
        {HotpotTypes::Vitality, "Badge0"}, {HotpotTypes::Card, "Badge1"},       {HotpotTypes::Strengthen, "Badge1"},
        {HotpotTypes::All, "Badge1"},      {HotpotTypes::Diamond, "Badge2"},    {HotpotTypes::Experience, "Badge3"},
        {HotpotTypes::Gold, "Badge4"},     {HotpotTypes::Ring, "Badge5"}};
    for (const auto& [type, badge] : badges) {
        bool isNew = false;
        // The rarity is the same in each round, so a change of badge can come only from the type.
        auto picture = CardImageFactoryHelper::CreateCard(
            &factory, CardImageFactoryHelper::CreateReceiveItem_Hotpot(type, RareValue::Rare), isNew);
        ASSERT_TRUE(picture && picture->CardType());
        // The image sits on the same object as the badge's indexed image, where Make put it, and
        // its sprite is what the player would see.
        auto image = picture->CardType()->Owner()->GetComponent<Platform::Image>();
        ASSERT_TRUE(image && image->SpriteAsset);
        EXPECT_EQ(image->SpriteAsset->Key, badge);
    }
}

}  // namespace
