#include "game/views/pets/BattleViewsScene.h"

#include <memory>
#include <string>

#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "game/views/Libraries.h"
#include "game/views/RandomSprite.h"
#include "game/views/indicator/IndicatorScene.h"
#include "game/views/pets/GameBuffListComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/pets/GamePetListComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSprites.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/stick/StickDefendComponent.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

namespace {
using Platform::SceneObject;
using P3 = Platform::Vector3;
using ObjectPtr = std::shared_ptr<SceneObject>;

std::shared_ptr<Platform::Sprite> SpriteOf(const std::string& key) { return SceneSprite(key); }

// The indexed pictures of a buff card, each prefix and a number from 0, and
// the food energy pictures.
constexpr const char* kBuffIcons = "Buffs/Icon_";
constexpr const char* kBuffHp = "Buffs/Hp_";
constexpr int32_t kBuffHpCount = 10;
constexpr const char* kBuffRare = "Buffs/Rare_";
constexpr int32_t kBuffRareCount = 4;
constexpr const char* kEnergyPicture = "Effects/Energy_";

// In the scene under a scene object, else a part of a template.
ObjectPtr Child(Platform::Engine& engine, SceneObject& parent, const char* name, P3 at = P3()) {
    ObjectPtr obj;
    if (parent.InScene()) {
        obj = engine.CreateObject(name, &parent);
    } else {
        obj = engine.CreateDetachedObject(name);
        obj->SetParent(&parent, false);
    }
    obj->SetLocalPosition(at);
    return obj;
}

std::shared_ptr<Platform::SpriteRenderer> Draw(SceneObject& obj, const std::string& key, int32_t order = 5) {
    auto r = obj.AddComponent<Platform::SpriteRenderer>();
    r->SpriteAsset = SpriteOf(key);
    r->SortingOrder = order;
    return r;
}

// An indexed picture of `count` sprites "prefix + i", showing the first.
void Indexed(SceneObject& obj, const std::string& prefix, int32_t count) {
    obj.AddComponent<Platform::Image>();
    auto image = obj.AddComponent<Tessil::LudraDez::IndexedImage>();
    for (int32_t i = 0; i < count; ++i) image->sprites.push_back(SpriteOf(prefix + std::to_string(i)));
    image->currentSprite = 0;
}

}  // namespace

namespace {

// A widget of a card: its rectangle `size` centred where it stands.
ObjectPtr Widget(Platform::Engine& engine, SceneObject& parent, const char* name, P3 at, Platform::Vector2 size) {
    auto obj = Child(engine, parent, name, at);
    obj->AddComponent<Platform::RectTransform>()->SizeDelta = size;
    return obj;
}

std::shared_ptr<Platform::Image> Picture(SceneObject& obj, const std::string& key,
                                         Platform::Color color = Platform::Color::White()) {
    auto image = obj.AddComponent<Platform::Image>();
    image->SpriteAsset = SpriteOf(key);
    image->GraphicColor = color;
    image->RaycastTarget = false;
    return image;
}

std::shared_ptr<Platform::Text> Label(SceneObject& obj, int32_t size) {
    auto text = obj.AddComponent<Platform::Text>();
    text->FontSize = size;
    text->Alignment = Platform::TextAnchor::MiddleCenter;
    text->RaycastTarget = false;
    return text;
}

}  // namespace

ObjectPtr BattleViewsScene::PetCardTemplate(Platform::Engine& engine) {
    // Widgets in the row's pixels; the group, which rises while the card is
    // pressed, draws the card's own pixels CardGroupScale times larger.
    using V2 = Platform::Vector2;
    auto card = engine.CreateDetachedObject("GamePet");
    auto group = Child(engine, *card, "Group");
    group->SetLocalScale(P3(CardGroupScale, CardGroupScale, CardGroupScale));
    const V2 art(CardWidth, CardHeight), glow(CardWidth + 6, CardHeight + 6);
    const P3 centre(0, CardArtY, 0);
    Picture(*Widget(engine, *group, "LightImage", centre, glow), "Pets/ReadyLight");
    // The holder stays invisible behind the card face it carries.
    Picture(*Widget(engine, *group, "PetImage", P3(), art), "Pets/CardHolder", Platform::Color(1, 1, 1, 0));
    Picture(*Widget(engine, *group, "LightReadyImage", centre, glow), "Pets/ReadyFlash");
    // The energy bar under the card, its count below it.
    auto bar = Widget(engine, *group, "EnergyProgress", P3(0, CardBottom - 2, 0), V2(CardWidth, 3));
    Picture(*bar, "UI/Black", Platform::Color(1, 1, 1, 0.6f));
    auto progress = bar->AddComponent<Tessil::LudraDez::ProgressBarComponent>();
    // A full bar stays filled: the card has no picture of its own for it.
    progress->DisableLightOnFull = true;
    auto slider = Picture(*Widget(engine, *bar, "Slider", P3(), V2(CardWidth, 3)), "UI/White",
                          Platform::Color(1, 0.85f, 0.2f, 1));
    slider->Type = Platform::ImageType::Filled;
    slider->Fill = Platform::FillMethod::Horizontal;
    slider->SetFillAmount(0);
    progress->Slider = slider;
    progress->PercentTxt = Label(*Widget(engine, *bar, "Text", P3(0, -5, 0), V2(CardWidth + 8, 7)), 6);
    // The tips bubbles: above my side's cards, below the defender's.
    for (const auto& [name, y] : {std::pair{"TipsGroupAttack", 34.0f}, std::pair{"TipsGroupDefend", CardBottom - 16}}) {
        auto tips = Widget(engine, *group, name, P3(0, y, 0), V2(64, 11));
        Picture(*tips, "UI/Panel");
        Label(*Widget(engine, *tips, "Text", P3(), V2(62, 10)), 6);
    }
    // The press area over the picture, last so that it is hit first (its
    // button is the card's own, made when the card wakes).
    auto press = Widget(engine, *group, "PetButton", centre, art);
    Picture(*press, "UI/White", Platform::Color(1, 1, 1, 1.0f / 255.0f))->RaycastTarget = true;
    card->AddComponent<GamePetComponent>();
    return card;
}

ObjectPtr BattleViewsScene::BuffCardTemplate(Platform::Engine& engine, const std::shared_ptr<EffectTypeComponent>& types) {
    auto card = engine.CreateDetachedObject("GameBuff");
    Indexed(*Child(engine, *card, "ImageDisplay"), kBuffIcons, GameBuffComponent::ShieldImageIndex + 1);
    Draw(*Child(engine, *card, "PetDisplay"), "Buffs/Pet");
    Indexed(*Child(engine, *card, "StepDisplay", P3(0.3f, -0.3f, -0.1f)), kBuffHp, kBuffHpCount);
    Draw(*Child(engine, *card, "AttackIcon", P3(-0.3f, -0.3f, -0.1f)), "Buffs/Attack");
    Child(engine, *card, "AttackDamage", P3(-0.2f, -0.3f, -0.1f))->AddComponent<Tessil::LudraDez::DigiImageGroup>();
    Child(engine, *card, "CardLevelText", P3(0.3f, 0.3f, -0.1f))->AddComponent<Tessil::LudraDez::DigiImageGroup>();
    Indexed(*Child(engine, *card, "CardLevelBg", P3(0.3f, 0.3f, -0.05f)), kBuffRare, kBuffRareCount);
    auto view = card->AddComponent<GameBuffComponent>();
    if (types) view->WrapIceType = types->WrapIceType;
    return card;
}

namespace {

void RegisterEnergyPicture(Platform::Engine& engine) {
    if (engine.Templates().Contains(BattleViewsScene::EnergyPictureTemplate)) return;
    engine.Templates().Register(BattleViewsScene::EnergyPictureTemplate, [](Platform::Engine& e) {
        auto picture = e.CreateDetachedObject("PieceEnergy");
        auto image = e.CreateDetachedObject("image");
        image->SetParent(picture.get(), false);
        Draw(*image, std::string(kEnergyPicture) + "0", 2);
        auto sprites = image->AddComponent<Helpers::RandomSprite>();
        for (int32_t i = 0; i < BattleViewsScene::EnergyPictureCount; ++i)
            sprites->Sprites.push_back(SpriteOf(kEnergyPicture + std::to_string(i)));
        return picture;
    });
}

// One side's pet row: slots where the board's skill anchors are, the cast
// position, and the energy counter at the side's ball anchor. The row is a
// canvas placed in the world and laid out in reference pixels (the 720 that
// the scene's 9 units span): its cards are widgets, and their moves are
// counted in those pixels.
std::shared_ptr<GamePetListComponent> PetRow(Platform::Engine& engine, BoardComponent& board, Game::PlayerSides side,
                                             const ObjectPtr& cardTemplate) {
    const bool mine = side == Game::PlayerSides::MySide;
    SceneObject& root = *board.Owner();
    auto rowObj = Child(engine, root, mine ? "MyPetList" : "DefenderPetList", P3(0, 0, -1));
    const float unit = IndicatorScene::TextUnit;
    rowObj->SetLocalScale(P3(unit, unit, unit));
    IndicatorScene::AddWorldCanvas(*rowObj);
    // A place given in scene units, in the row's pixels.
    const auto px = [unit](float x, float y) { return P3(x / unit, y / unit, 0); };
    auto row = rowObj->AddComponent<GamePetListComponent>();
    row->Board = board.Self<BoardComponent>();
    row->Side = side;
    row->GamePetType = cardTemplate;
    row->PieceEnergyEffectType = BattleViewsScene::EnergyPictureTemplate;
    const float y = mine ? -5.0f : 7.0f;
    row->Position1 = Child(engine, *rowObj, "Position1", px(2, y));
    row->Position2 = Child(engine, *rowObj, "Position2", px(3, y));
    row->Position3 = Child(engine, *rowObj, "Position3", px(4, y));
    row->Position4 = Child(engine, *rowObj, "Position4", px(5, y));
    row->PositionCast = Child(engine, *rowObj, "PositionCast", px(0, mine ? -1.0f : 3.0f));
    row->InBoardPreviewOffset = Platform::Vector2(-2 / unit, 0);
    row->InLibPreviewOffset = Platform::Vector2(-2 / unit, (mine ? -1.0f : 1.0f) / unit);
    // The counter is a sprite of the scene, in its units, beside the row.
    auto ballObj = Child(engine, root, mine ? "MyEnergyBall" : "DefenderEnergyBall", P3(-3.5f, mine ? -4.5f : 7.0f, -1));
    Draw(*Child(engine, *ballObj, "Shape"), "Pets/EnergyBall");
    auto textObj = Child(engine, *ballObj, "EnergyText", P3(0, -0.5f, -0.1f));
    // The digits are images: a canvas in the world draws them.
    IndicatorScene::AddWorldCanvas(*textObj);
    IndicatorScene::DigitRow(engine, *textObj, 0.3f);
    auto ball = ballObj->AddComponent<EnergyBallComponent>();
    ball->Board = row->Board;
    ball->Row = row;
    row->EnergyBall = ball;
    return row;
}

std::shared_ptr<GameBuffListComponent> BuffRow(Platform::Engine& engine, BoardComponent& board, Game::PlayerSides side,
                                               const ObjectPtr& cardTemplate,
                                               const std::shared_ptr<SpriteLibraryComponent>& library) {
    const bool mine = side == Game::PlayerSides::MySide;
    auto rowObj = Child(engine, *board.Owner(), mine ? "MyBuffList" : "DefenderBuffList",
                        P3(-3.5f, mine ? -6.3f : 8.3f, -1));
    auto row = rowObj->AddComponent<GameBuffListComponent>();
    row->Board = board.Self<BoardComponent>();
    row->Side = side;
    row->GameBuffType = cardTemplate;
    row->BuffImageLibrary = library;
    return row;
}

}  // namespace

std::vector<std::string> BattleViewsScene::SpriteKeys() {
    std::vector<std::string> keys = {"Pets/ReadyLight", "Pets/CardHolder", "Pets/ReadyFlash", "UI/Black", "UI/White",
                                      "UI/Panel", "Buffs/Pet", "Buffs/Attack", "Pets/EnergyBall",
                                      "Effects/SiblingPop", StickDefendComponent::StickSpriteKey(0)};
    const auto indexed = [&keys](const std::string& prefix, int32_t count) {
        for (int32_t i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    };
    indexed(kBuffIcons, GameBuffComponent::ShieldImageIndex + 1);
    indexed(kBuffHp, kBuffHpCount);
    indexed(kBuffRare, kBuffRareCount);
    indexed(kEnergyPicture, EnergyPictureCount);
    for (int32_t d = 0; d < 10; ++d) keys.push_back("Digits/" + std::to_string(d));
    keys.insert(keys.end(), {"Digits/Percent", "Digits/Minus"});
    for (const auto& key : Model::ModelData::DataIds<Model::PetInfo>())
        if (!key.IsNullOrEmpty()) keys.push_back(key.str());
    return keys;
}

void BattleViewsScene::Add(Platform::Engine& engine, BoardComponent& board) {
    if (!board.Owner()) return;
    RegisterEnergyPicture(engine);
    auto petCard = PetCardTemplate(engine);
    board.MyPetList = PetRow(engine, board, Game::PlayerSides::MySide, petCard);
    board.DefenderPetList = PetRow(engine, board, Game::PlayerSides::DefenderSide, petCard);

    // Pet pictures by pet key: "Pets/" and the key, for every pet the content defines.
    auto libraryObj = Child(engine, *board.Owner(), "BuffImageLibrary");
    auto library = libraryObj->AddComponent<SpriteLibraryComponent>();
    for (const auto& key : Model::ModelData::DataIds<Model::PetInfo>())
        if (!key.IsNullOrEmpty()) library->SpriteLibrary.push_back(SpriteOf(key.str()));
    auto buffCard = BuffCardTemplate(engine, board.EffectTypes);
    board.MyBuffList = BuffRow(engine, board, Game::PlayerSides::MySide, buffCard, library);
    board.DefenderBuffList = BuffRow(engine, board, Game::PlayerSides::DefenderSide, buffCard, library);

    auto stickObj = Child(engine, *board.Owner(), "StickDefend", P3(0, 9, -5));
    Draw(*Child(engine, *stickObj, "Shape"), StickDefendComponent::StickSpriteKey(0));
    auto stick = stickObj->AddComponent<StickDefendComponent>();
    stick->Board = board.Self<BoardComponent>();
    board.StickDefendView = stick;

    SceneObject* effects = board.EffectSpace.lock().get();
    auto burstObj = Child(engine, effects ? *effects : *board.Owner(), "StickSiblingPopEffect");
    for (const auto& [name, at] : {std::pair{"Up", P3(0, 0.5f, 0)}, std::pair{"Down", P3(0, -0.5f, 0)},
                                   std::pair{"Left", P3(-0.5f, 0, 0)}, std::pair{"Right", P3(0.5f, 0, 0)}})
        Draw(*Child(engine, *burstObj, name, at), "Effects/SiblingPop", 8);
    board.SiblingPopEffect = burstObj->AddComponent<StickSiblingPopEffect>();

    auto tipsObj = engine.CreateObject("StickInfoTips");
    Child(engine, *tipsObj, "InfoText")->AddComponent<Platform::Text>();
    tipsObj->AddComponent<StickInfoTips>()->Board = board.Self<BoardComponent>();
}

}  // namespace Varnik::Views
