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

ObjectPtr BattleViewsScene::PetCardTemplate(Platform::Engine& engine) {
    auto card = engine.CreateDetachedObject("GamePet");
    auto group = Child(engine, *card, "Group");
    Draw(*Child(engine, *group, "PetImage"), "Pets/CardHolder")->SpriteColor = Platform::Color(1, 1, 1, 0);
    Draw(*Child(engine, *group, "LightImage"), "Pets/ReadyLight", 4);
    Draw(*Child(engine, *group, "LightReadyImage"), "Pets/ReadyFlash", 6);
    for (const char* tips : {"TipsGroupAttack", "TipsGroupDefend"})
        Child(engine, *Child(engine, *group, tips, P3(0, 1, 0)), "Text")->AddComponent<Platform::Text>();
    auto bar = Child(engine, *group, "EnergyProgress", P3(0, -0.6f, 0));
    auto progress = bar->AddComponent<Tessil::LudraDez::ProgressBarComponent>();
    auto slider = Child(engine, *bar, "Slider")->AddComponent<Platform::Image>();
    auto text = Child(engine, *bar, "Text")->AddComponent<Platform::Text>();
    progress->Slider = slider;
    progress->PercentTxt = text;
    card->AddComponent<GamePetComponent>();
    return card;
}

ObjectPtr BattleViewsScene::BuffCardTemplate(Platform::Engine& engine, const std::shared_ptr<EffectTypeComponent>& types) {
    auto card = engine.CreateDetachedObject("GameBuff");
    Indexed(*Child(engine, *card, "ImageDisplay"), "Buffs/Icon_", GameBuffComponent::ShieldImageIndex + 1);
    Draw(*Child(engine, *card, "PetDisplay"), "Buffs/Pet");
    Indexed(*Child(engine, *card, "StepDisplay", P3(0.3f, -0.3f, -0.1f)), "Buffs/Hp_", 10);
    Draw(*Child(engine, *card, "AttackIcon", P3(-0.3f, -0.3f, -0.1f)), "Buffs/Attack");
    Child(engine, *card, "AttackDamage", P3(-0.2f, -0.3f, -0.1f))->AddComponent<Tessil::LudraDez::DigiImageGroup>();
    Child(engine, *card, "CardLevelText", P3(0.3f, 0.3f, -0.1f))->AddComponent<Tessil::LudraDez::DigiImageGroup>();
    Indexed(*Child(engine, *card, "CardLevelBg", P3(0.3f, 0.3f, -0.05f)), "Buffs/Rare_", 4);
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
        Draw(*image, "Effects/Energy_0", 2);
        auto sprites = image->AddComponent<Helpers::RandomSprite>();
        for (int32_t i = 0; i < BattleViewsScene::EnergyPictureCount; ++i)
            sprites->Sprites.push_back(SpriteOf("Effects/Energy_" + std::to_string(i)));
        return picture;
    });
}

// One side's pet row: slots where the board's skill anchors are, the cast
// position, and the energy counter at the side's ball anchor.
std::shared_ptr<GamePetListComponent> PetRow(Platform::Engine& engine, BoardComponent& board, Game::PlayerSides side,
                                             const ObjectPtr& cardTemplate) {
    const bool mine = side == Game::PlayerSides::MySide;
    SceneObject& root = *board.Owner();
    auto rowObj = Child(engine, root, mine ? "MyPetList" : "DefenderPetList", P3(0, 0, -1));
    auto row = rowObj->AddComponent<GamePetListComponent>();
    row->Board = board.Self<BoardComponent>();
    row->Side = side;
    row->GamePetType = cardTemplate;
    row->PieceEnergyEffectType = BattleViewsScene::EnergyPictureTemplate;
    const float y = mine ? -5.0f : 7.0f;
    row->Position1 = Child(engine, *rowObj, "Position1", P3(2, y, 0));
    row->Position2 = Child(engine, *rowObj, "Position2", P3(3, y, 0));
    row->Position3 = Child(engine, *rowObj, "Position3", P3(4, y, 0));
    row->Position4 = Child(engine, *rowObj, "Position4", P3(5, y, 0));
    row->PositionCast = Child(engine, *rowObj, "PositionCast", P3(0, mine ? -1.0f : 3.0f, 0));
    row->InBoardPreviewOffset = Platform::Vector2(-2, 0);
    row->InLibPreviewOffset = Platform::Vector2(-2, mine ? -1.0f : 1.0f);
    auto ballObj = Child(engine, *rowObj, "EnergyBall", P3(-3.5f, mine ? -4.5f : 7.0f, 0));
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
