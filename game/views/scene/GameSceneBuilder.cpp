#include "game/views/scene/GameSceneBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "config/InfoManagers.h"
#include "game/views/RandomSprite.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

namespace {
using Platform::Vector3;

// The board object's local space is the pick grid's: its cells span x -4 to 4
// and y 4 down to -4, the stick rests under them at y -5.5. The piece space
// (and the spaces of borders and effects, placed by layer coordinates) starts
// at the board's top-left corner, where a layer's cell (0, 0) is drawn (the
// board view puts them at its units' corner). The board and the stick sit in
// the middle of the camera's 9 x 16 units.
const std::vector<SceneObjectEntry> kObjects = {
    {"Main Camera", "", Vector3(0, 0, -10), ""},
    {"Background", "", Vector3(0, 0, 10), "Scene/Background"},
    {"Board", "", Vector3(0, 0.5f, 0), "Scene/BoardFrame"},
    {"PieceSpace", "Board", Vector3(-4, 4, 0), ""},
    {"BorderSpace", "Board", Vector3(-4, 4, 0), ""},
    {"EffectSpace", "Board", Vector3(-4, 4, 0), ""},
    {"PopScoreSpace", "Board", Vector3(-4, 4, -8), ""},
    {"Stick", "Board", Vector3(0, -11, -5), ""},
    {"StickShape", "Stick", Vector3(0, 0, 0), "Scene/Stick"},
    {"TowerPosition", "Board", Vector3(0, 6.5f, 0), ""},
    {"StepPosition", "Board", Vector3(-3, -7.5f, 0), ""},
    {"ScoreReducePosition", "Board", Vector3(3, 6.5f, 0), ""},
    {"MyEnergyBallPosition", "Board", Vector3(-3.5f, -4.5f, 0), ""},
    {"DefenderEnergyBallPosition", "Board", Vector3(-3.5f, 7, 0), ""},
    {"BoardCenterPosition", "Board", Vector3(0, 1, 0), ""},
    {"MySkillCastPosition", "Board", Vector3(0, -1, 0), ""},
    {"DefenderSkillCastPosition", "Board", Vector3(0, 3, 0), ""},
    {"MySkill1", "Board", Vector3(2, -5, 0), ""},
    {"MySkill2", "Board", Vector3(3, -5, 0), ""},
    {"MySkill3", "Board", Vector3(4, -5, 0), ""},
    {"DefenderSkill1", "Board", Vector3(2, 7, 0), ""},
    {"DefenderSkill2", "Board", Vector3(3, 7, 0), ""},
    {"DefenderSkill3", "Board", Vector3(4, 7, 0), ""},
    {"EffectTypes", "", Vector3(0, 0, 0), ""},
    {"LevelTest", "", Vector3(0, 0, 0), ""},
    {"Game", "", Vector3(0, 0, 0), ""},
};

std::shared_ptr<Platform::Sprite> SpriteOf(std::string_view key) {
    return std::make_shared<Platform::Sprite>(std::string(key));
}

void Draw(Platform::SceneObject& obj, std::string_view key, int32_t order = 0) {
    auto renderer = obj.AddComponent<Platform::SpriteRenderer>();
    renderer->SpriteAsset = SpriteOf(key);
    renderer->SortingOrder = order;
}

// A detached template of one drawn object.
std::shared_ptr<Platform::SceneObject> Mark(Platform::Engine& engine, std::string name, std::string_view key) {
    auto obj = engine.CreateDetachedObject(std::move(name));
    Draw(*obj, key);
    return obj;
}

void RegisterTemplates(Platform::Engine& engine, EffectTypeComponent& types) {
    types.DishHorizontalType = Mark(engine, "DishHorizontal", "Effects/DishHorizontal");
    types.DishVerticalType = Mark(engine, "DishVertical", "Effects/DishVertical");
    types.DishAroundType = Mark(engine, "DishAround", "Effects/DishAround");
    types.BlastEffectType = Mark(engine, "BlastEffect", "Effects/ReadyBlast");
    types.MatchPopParticleType = Mark(engine, "MatchPopParticle", "Effects/MatchPop");
    auto piece = engine.CreateDetachedObject("PieceObject");
    auto view = piece->AddComponent<PieceComponent>();
    types.PieceObjectType = piece;
    // Every piece type's shape: its picture on an "image" child.
    for (const auto& info : Infos::PieceInfoManager::Global().ToArray()) {
        if (!info) continue;
        const std::string key = (info->ResourceKey.IsNullOrEmpty() ? info->Key : info->ResourceKey).str();
        const std::string path = "Pieces/" + key;
        if (engine.Templates().Contains(path)) continue;
        engine.Templates().Register(path, [key](Platform::Engine& e) {
            auto shape = e.CreateDetachedObject("Shape_" + key);
            auto image = e.CreateDetachedObject("image");
            image->SetParent(shape.get(), false);
            Draw(*image, GameSceneBuilder::PieceSpriteKey(key));
            image->AddComponent<Helpers::RandomSprite>()->Sprites.push_back(SpriteOf(GameSceneBuilder::PieceSpriteKey(key)));
            return shape;
        });
    }
}

void Build(Platform::Engine& engine, const std::function<void(Platform::Engine&)>& configure) {
    std::map<std::string_view, std::shared_ptr<Platform::SceneObject>, std::less<>> made;
    for (const auto& e : kObjects) {
        Platform::SceneObject* parent = e.Parent.empty() ? nullptr : made.at(e.Parent).get();
        auto obj = engine.CreateObject(std::string(e.Name), parent);
        obj->SetLocalPosition(e.Position);
        if (!e.Key.empty()) Draw(*obj, e.Key, -10);
        made.emplace(e.Name, obj);
    }
    auto cameraObj = made.at("Main Camera");
    cameraObj->SetTag("MainCamera");
    auto camera = cameraObj->AddComponent<Platform::Camera>();
    camera->OrthographicSize = GameSceneBuilder::CameraSize;

    auto types = made.at("EffectTypes")->AddComponent<EffectTypeComponent>();
    RegisterTemplates(engine, *types);
    if (auto piece = types->PieceObjectType) piece->GetComponent<PieceComponent>()->EffectTypes = types;

    // The stick first: the board's start asks it for its geometry.
    auto stick = made.at("Stick")->AddComponent<StickComponent>();
    stick->MatchPopParticleType = types->MatchPopParticleType;
    // The newest piece sits at the stick's upper end, the others below it.
    stick->PieceOffsetY = 2.0f;
    made.at("StickShape")->AddComponent<Helpers::RandomSprite>()->Sprites.push_back(SpriteOf("Scene/Stick"));
    auto board = made.at("Board")->AddComponent<BoardComponent>();
    stick->Board = board;
    board->EffectTypes = types;
    board->StickView = stick;
    board->PieceSpace = made.at("PieceSpace");
    board->BorderSpace = made.at("BorderSpace");
    board->EffectSpace = made.at("EffectSpace");
    board->PopScoreSpace = made.at("PopScoreSpace");
    board->TowerPosition = made.at("TowerPosition");
    board->StepPosition = made.at("StepPosition");
    board->ScoreReducePosition = made.at("ScoreReducePosition");
    board->MyEnergyBallPosition = made.at("MyEnergyBallPosition");
    board->DefenderEnergyBallPosition = made.at("DefenderEnergyBallPosition");
    board->BoardCenterPosition = made.at("BoardCenterPosition");
    board->MySkillCastPosition = made.at("MySkillCastPosition");
    board->DefenderSkillCastPosition = made.at("DefenderSkillCastPosition");
    for (const char* n : {"MySkill1", "MySkill2", "MySkill3"}) board->MySkillPositions.push_back(made.at(n));
    for (const char* n : {"DefenderSkill1", "DefenderSkill2", "DefenderSkill3"})
        board->DefenderSkillPositions.push_back(made.at(n));
    // The corner of cell (0, 0): the board's top-left corner. A piece's picture
    // hangs below and right of its cell's corner, so row v is picked where it
    // is drawn.
    board->Units.OffsetX = -4.0f;
    board->Units.OffsetY = 4.0f;

    made.at("LevelTest")->AddComponent<LevelTestComponent>();
    auto game = made.at("Game");
    game->AddComponent<GameComponent>();
    game->AddComponent<InputComponent>()->Board = board;
    game->AddComponent<MainTouchComponent>();
    if (configure) configure(engine);
}
}  // namespace

const std::vector<SceneObjectEntry>& GameSceneBuilder::Objects() { return kObjects; }

std::string GameSceneBuilder::PieceSpriteKey(std::string_view pieceKey) { return "Pieces/" + std::string(pieceKey); }

void GameSceneBuilder::Register(Platform::Engine& engine, std::function<void(Platform::Engine&)> configure) {
    engine.Scenes().Register(SceneName, [configure = std::move(configure)](Platform::Engine& e) { Build(e, configure); });
}

}  // namespace Varnik::Views
