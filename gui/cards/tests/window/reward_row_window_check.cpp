// A reward's row of card pictures and a greyed card beside its twin, made by
// the card image module over the sample's templates in a logged-in world and
// drawn offscreen: every picture is drawn in row order, left to right, and
// the greyed card's pixels are its twin's under the sample's grey tint.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/cards/CardImageFactoryHelper.h"
#include "gui/shell/ICardImageFactory.h"
#include "model/definitions/RewardInfo.h"
#include "model/registry/Cards.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;
using Varnik::Helpers::CardImageFactoryHelper;
using VarnikScripts::GuiComponent::ICardImageFactory;

std::shared_ptr<Varnik::Model::CardInstance> PetCard(const char* key, int32_t count) {
    auto pet = std::make_shared<Varnik::Model::CardPet>();
    pet->Pet = String(key);
    auto card = std::make_shared<Varnik::Model::CardInstance>();
    card->Card = pet;
    card->Count = count;
    return card;
}

int Channel(uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFF); }

class RewardRowWindow : public ::testing::Test, protected LoggedInWorld {};

TEST_F(RewardRowWindow, TheRowIsDrawnInOrderAndTheGreyedCardIsItsTwinTinted) {
    Start();
    auto check = engine->Templates().Instantiate("Test/LayoutCheck");
    ASSERT_TRUE(check) << "the sample's test layout is registered";
    auto panel = check->Find("Panel");
    ASSERT_TRUE(panel);
    auto factory = Tessil::Dez::Mapping::DezMapper::Global()->Get<ICardImageFactory>();
    ASSERT_TRUE(factory);

    auto reward = std::make_shared<Varnik::Model::RewardInfo>();
    reward->Gold = 100;
    reward->Cards = {PetCard("Pet.Dragon", 1), PetCard("Pet.Mole", 1)};
    const auto rows = CardImageFactoryHelper::CreateReceiveItems(reward);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> names;
    auto place = [&](const std::shared_ptr<Varnik::Views::CardImageComponent>& picture, const std::string& name,
                     float x, float y) {
        ASSERT_TRUE(picture);
        picture->Owner()->SetName(String(name));
        picture->Owner()->SetParent(panel.get(), false);
        picture->Owner()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({x, y});
        names.push_back(name);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bool isNew = false;
        place(CardImageFactoryHelper::CreateCard(factory.get(), rows[i], isNew), "Row" + std::to_string(i),
              -200.0f + 170.0f * static_cast<float>(i), 200);
    }
    bool isNew = false;
    auto twin = CardImageFactoryHelper::CreateCard(factory.get(), rows[2], isNew);
    auto greyed = CardImageFactoryHelper::CreateCard(factory.get(), rows[2], isNew);
    place(twin, "Twin", -100, -150);
    place(greyed, "Greyed", 100, -150);
    greyed->SetGray(true);
    Step();
    ASSERT_TRUE(greyed->Card() && greyed->Card()->SharedMaterial) << "the sample's grey material was produced";

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    int lastX = -1;
    for (int i = 0; i < 3; ++i) {
        const auto drawn = shot.ObjectRect("LayoutCheck/Panel/Row" + std::to_string(i));
        ASSERT_TRUE(drawn.has_value()) << i;
        EXPECT_GT(drawn->X, lastX) << "row order left to right";
        lastX = drawn->X;
    }
    const auto a = shot.ObjectRect("LayoutCheck/Panel/Twin/Card");
    const auto b = shot.ObjectRect("LayoutCheck/Panel/Greyed/Card");
    ASSERT_TRUE(a && b);
    // Above the middle, where the picture's placeholder label does not reach.
    const uint32_t plain = shot.PixelAt(a->X + a->Width / 2, a->Y + a->Height / 5);
    const uint32_t grey = shot.PixelAt(b->X + b->Width / 2, b->Y + b->Height / 5);
    // "#808080" tints the card's own colour, not what shows through its
    // translucent sprite: every channel clearly darker than the twin's, and
    // no darker than the whole pixel halved.
    for (int shift : {24, 16, 8}) {
        EXPECT_LT(Channel(grey, shift), Channel(plain, shift) - 8) << shift;
        EXPECT_GE(Channel(grey, shift), Channel(plain, shift) * 128 / 255 - 2) << shift;
    }
    // The grey is a tint, not a colour: the channels keep their order.
    ASSERT_NE(Channel(plain, 24), Channel(plain, 8)) << "the picture's colour has an order to keep";
    EXPECT_EQ(Channel(grey, 24) < Channel(grey, 8), Channel(plain, 24) < Channel(plain, 8));
}

}  // namespace
