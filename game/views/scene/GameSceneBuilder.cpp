#include "game/views/scene/GameSceneBuilder.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "config/InfoManagers.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/FxUpdates.h"
#include "game/views/HaloEffects.h"
#include "game/views/MotionComponents.h"
#include "game/views/RandomSprite.h"
#include "game/views/indicator/GoalBars.h"
#include "game/views/indicator/IndicatorScene.h"
#include "game/views/magic/MagicItemBar.h"
#include "game/views/pets/BattleViewsScene.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneMatch.h"
#include "game/views/scene/BoardUIComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneGoalView.h"
#include "game/views/scene/SceneSprites.h"
#include "game/views/scene/SceneSupport.h"
#include "game/views/scene/StickComponent.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/PetInfo.h"
#include "model/registry/ModelData.h"
#include "game/views/windows/SkillTips.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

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
    // The level goals' bar above the board: the pop-piece goal's four
    // counters in a row 1.5 units apart, each icon at its counter's origin
    // (where the rules' flights aim: the headless goal view's places) with
    // its count, or its tick once done, at the icon's lower right corner;
    // the battle's tower to their right. The score bar sits above the icons.
    {"LevelGoal", "", Vector3(-3, 6, 0), ""},
    {"LevelGoalFrame", "LevelGoal", Vector3(2.25f, 0, 0.5f), "Scene/LevelGoalBar"},
    {"LevelGoalText", "LevelGoal", Vector3(2.25f, 1, 0), "Scene/LevelGoalCaption"},
    {"GoalCounter1", "LevelGoal", Vector3(0, 0, 0), ""},
    {"GoalCounter2", "LevelGoal", Vector3(1.5f, 0, 0), ""},
    {"GoalCounter3", "LevelGoal", Vector3(3, 0, 0), ""},
    {"GoalCounter4", "LevelGoal", Vector3(4.5f, 0, 0), ""},
    {"GoalCount1", "GoalCounter1", Vector3(0.45f, -0.35f, 0), ""},
    {"GoalCount2", "GoalCounter2", Vector3(0.45f, -0.35f, 0), ""},
    {"GoalCount3", "GoalCounter3", Vector3(0.45f, -0.35f, 0), ""},
    {"GoalCount4", "GoalCounter4", Vector3(0.45f, -0.35f, 0), ""},
    {"GoalFinish1", "GoalCounter1", Vector3(0.45f, -0.35f, 0), "Scene/LevelGoalTick"},
    {"GoalFinish2", "GoalCounter2", Vector3(0.45f, -0.35f, 0), "Scene/LevelGoalTick"},
    {"GoalFinish3", "GoalCounter3", Vector3(0.45f, -0.35f, 0), "Scene/LevelGoalTick"},
    {"GoalFinish4", "GoalCounter4", Vector3(0.45f, -0.35f, 0), "Scene/LevelGoalTick"},
    {"LevelGoalTower", "", Vector3(3.5f, 6, 0), "Scene/LevelGoalTower"},
    {"LevelGoalTowerText", "LevelGoalTower", Vector3(0.5f, -0.35f, 0), ""},
    {"EffectTypes", "", Vector3(0, 0, 0), ""},
    {"LevelTest", "", Vector3(0, 0, 0), ""},
    {"Game", "", Vector3(0, 0, 0), ""},
    // The windows over the board: the manager, and the skill tips with its parts.
    {"WindowManager", "", Vector3(0, 0, -20), ""},
    {"Windows", "", Vector3(0, 0, -20), ""},
    {"SkillTips", "Windows", Vector3(0, 0, 0), ""},
    {"SkillPanel", "SkillTips", Vector3(0.25f, 0.25f, 0), ""},
    {"SkillModeImage", "SkillTips", Vector3(-2.5f, 1, 0), ""},
    {"SkillImage", "SkillTips", Vector3(-2.5f, 0, 0), ""},
    {"IntroTxt", "SkillTips", Vector3(0.5f, 0.5f, 0), ""},
    {"CastButton", "SkillTips", Vector3(1.5f, -1, 0), ""},
    {"CloseBtn", "SkillTips", Vector3(3, 1.5f, 0), ""},
    {"NoticeBG", "SkillTips", Vector3(0, 2.5f, 0), ""},
    {"NoticeText", "NoticeBG", Vector3(0, 0, 0), ""},
};

std::shared_ptr<Platform::Sprite> SpriteOf(std::string_view key) { return SceneSprite(key); }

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

// The drawn templates of the effect types.
constexpr std::string_view kDishHorizontal = "Effects/DishHorizontal", kDishVertical = "Effects/DishVertical",
                           kDishAround = "Effects/DishAround", kReadyBlast = "Effects/ReadyBlast",
                           kMatchPop = "Effects/MatchPop";
// The board view's marks and backgrounds.
constexpr std::string_view kStickTouch = "Effects/StickTouch", kSkillAim = "Effects/SkillAim",
                           kPieceBorder = "Effects/PieceBorder", kTargetHighLight = "Effects/TargetHighLight",
                           kBlastBG = "Effects/BlastBG", kBlastBG1 = "Effects/BlastBG1", kRowWind = "Effects/RowWind";
// The skill tips' pictures: its panel and buttons, the skill's sign (attack
// or shield) and its icon, "CardImage/Skill_" and a member of the icons.
constexpr std::string_view kWindowPanel = "UI/Panel", kWindowButton = "UI/Button",
                           kSkillAttack = "CardImage/Skill_Attack", kSkillShield = "CardImage/Skill_Shield",
                           kSkillNone = "CardImage/Skill_None", kSkillIcon = "CardImage/Skill_";
// The hit points' digits, "Digits/" and the digit.
constexpr std::string_view kDigits = "Digits/";

// A piece type's shape key: its resource key where it has one.
std::string PieceShapeKey(const Infos::PieceInfo& info) {
    return (info.ResourceKey.IsNullOrEmpty() ? info.Key : info.ResourceKey).str();
}

// The sounds the views play by name besides the combo's.
constexpr std::string_view kViewSounds[] = {
    "Game_Act_Bonus",   "Game_Attack_Mid",   "Game_BuffDestroy",  "Game_BuffEffect",      "Game_BuffPlace",
    "Game_EnergyBall",  "Game_GarbageTouch", "Game_IcePop",       "Game_PieceReplace",    "Game_SkillCast_Me",
    "Game_SkillEnergy", "Game_SkillReady_Me", "Game_SkillReady_Oppo", "UI_CloseBox",      "UI_PanelOpen",
    "Voice_BonusTime"};

// The sounds the rules play by name through the scene's board environment.
constexpr std::string_view kRulesSounds[] = {
    "Game_Act_Lose",   "Game_Attack_Mid",      "Game_Bomb",       "Game_Card",        "Game_DishIndicate",
    "Game_DishMake2",  "Game_DishPop",         "Game_Garbage",    "Game_HurryUp",     "Game_IcePop",
    "Game_PieceFly",   "Game_PieceInitialize", "Game_PieceReplace", "Game_PieceScoring", "Game_Pierce",
    "Game_RainbowBlast", "Game_RainbowIndicate", "Game_SkillCast_Me", "Game_Start",    "Voice_GameStart"};

// The stick's one shape among which it chooses.
constexpr std::string_view kStickShape = "Scene/Stick";

// The art's one plain effect look, for the pieces' pop particles, notices and lights.
constexpr std::string_view kEffectLook = "Effects/Standard";
std::shared_ptr<Platform::SceneObject> ImageMark(Platform::Engine& engine, std::string name, std::string_view key) {
    auto obj = engine.CreateDetachedObject(std::move(name));
    auto image = engine.CreateDetachedObject("image");
    image->SetParent(obj.get(), false);
    Draw(*image, key);
    return obj;
}

void RegisterTemplates(Platform::Engine& engine, EffectTypeComponent& types) {
    types.DishHorizontalType = Mark(engine, "DishHorizontal", kDishHorizontal);
    types.DishVerticalType = Mark(engine, "DishVertical", kDishVertical);
    types.DishAroundType = Mark(engine, "DishAround", kDishAround);
    types.BlastEffectType = Mark(engine, "BlastEffect", kReadyBlast);
    types.MatchPopParticleType = Mark(engine, "MatchPopParticle", kMatchPop);
    // The pieces' pop particles: stars thrown by their updater, smoke and bursts that go by themselves.
    types.PopStarType = Mark(engine, "PopStar", kEffectLook);
    types.PopStarType->AddComponent<FxUpdates::FxUpdateComponent>();
    types.SmokeEffectType = Mark(engine, "PopSmoke", kEffectLook);
    types.SmokeEffectType->AddComponent<ScaleDownDestroyComponent>();
    types.PopEffectType = Mark(engine, "FoodPop", kEffectLook);
    // A piece's hit points: digit renderers cloned from a picture-less
    // template child, half a cell apart at half size over the piece.
    types.HpDigiType = engine.CreateDetachedObject("HpDigi");
    types.HpDigiType->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    {
        auto digits = types.HpDigiType->AddComponent<Tessil::LudraDez::DigiSprite>();
        auto digit = engine.CreateDetachedObject("DigiFontImage");
        digit->SetParent(types.HpDigiType.get(), false);
        auto renderer = digit->AddComponent<Platform::SpriteRenderer>();
        renderer->SortingOrder = 5;
        digits->DigiFontImage = renderer;
        std::shared_ptr<Platform::Sprite>* numbers[] = {&digits->Number0, &digits->Number1, &digits->Number2,
                                                        &digits->Number3, &digits->Number4, &digits->Number5,
                                                        &digits->Number6, &digits->Number7, &digits->Number8,
                                                        &digits->Number9};
        for (int32_t d = 0; d < 10; ++d) *numbers[d] = SpriteOf(std::string(kDigits) + std::to_string(d));
    }
    // A stove's smoke: a slow grey rise whose rate the stove's level sets.
    types.StoveSmokeType = engine.CreateDetachedObject("StoveSmoke");
    {
        auto smoke = types.StoveSmokeType->AddComponent<Platform::ParticleSystem>();
        smoke->SpriteAsset = SpriteOf(std::string(kEffectLook));
        smoke->StartSize = 0.25f;
        smoke->StartSpeed = 0.6f;
        smoke->StartLifetime = 1.2f;
        smoke->StartColor = Platform::Color(0.8f, 0.8f, 0.8f, 0.6f);
        smoke->SortingOrder = 4;
    }
    types.RainbowHaloEffectType = Mark(engine, "RainbowHalo", kEffectLook);
    types.RainbowHaloEffectType->AddComponent<ScaleDownDestroyComponent>()->Duration = 1.0f;
    types.WrapIceType = Mark(engine, "WrapIce", kEffectLook);
    types.TargetNoticeType = Mark(engine, "TargetNotice", kEffectLook);
    types.MoveNoticeType = Mark(engine, "MoveNotice", kEffectLook);
    types.BlockingNoticeType = Mark(engine, "BlockingNotice", kEffectLook);
    types.MatchingNoticeType = Mark(engine, "MatchingNotice", kEffectLook);
    for (int i = 0; i < 5; ++i)
        types.MatchingNoticeType->GetOrAddComponent<Helpers::RandomSprite>()->Sprites.push_back(
            SpriteOf(kEffectLook));
    types.PowerPieceEffectType = engine.CreateDetachedObject("PowerPieceEffect");
    auto light = engine.CreateDetachedObject("image");
    light->SetParent(types.PowerPieceEffectType.get(), false);
    Draw(*light, kEffectLook);
    for (int i = 0; i < 3; ++i) light->GetOrAddComponent<Helpers::RandomSprite>()->Sprites.push_back(SpriteOf(kEffectLook));
    // The board view's marks carry their picture on an "image" child; the
    // blast background on its root, chosen by index.
    types.StickTouchEffectType = ImageMark(engine, "StickTouch", kStickTouch);
    types.SkillAimEffectType = ImageMark(engine, "SkillAim", kSkillAim);
    types.PieceBorderType = ImageMark(engine, "PieceBorder", kPieceBorder);
    types.TargetHighLightType = Mark(engine, "TargetHighLight", kTargetHighLight);
    types.BlastBGType = Mark(engine, "BlastBG", kBlastBG);
    types.BlastBGType->AddComponent<Helpers::RandomSprite>()->Sprites = {SpriteOf(kBlastBG), SpriteOf(kBlastBG1)};
    types.RowLogicType = Mark(engine, "RowWind", kRowWind);
    // The area creation effects shrink away by themselves.
    types.AttackAreaCreateEffectType = Mark(engine, "AttackAreaCreate", kEffectLook);
    types.AttackAreaCreateEffectType->AddComponent<ScaleDownDestroyComponent>();
    types.DefendAreaCreateEffectType = Mark(engine, "DefendAreaCreate", kEffectLook);
    types.DefendAreaCreateEffectType->AddComponent<ScaleDownDestroyComponent>();
    auto piece = engine.CreateDetachedObject("PieceObject");
    auto view = piece->AddComponent<PieceComponent>();
    types.PieceObjectType = piece;
    // Every piece type's shape: its picture on an "image" child.
    for (const auto& info : Infos::PieceInfoManager::Global().ToArray()) {
        if (!info) continue;
        const std::string key = PieceShapeKey(*info);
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

// A score pop: its number rises a cell and a half over the board and goes.
std::shared_ptr<Platform::SceneObject> PopScore(Platform::Engine& engine, std::string name) {
    auto obj = engine.CreateDetachedObject(std::move(name));
    // The pop scales itself: its text sits on a child, in pixels, under the
    // pop's own canvas.
    IndicatorScene::AddWorldCanvas(*obj);
    auto label = engine.CreateDetachedObject("Text");
    label->SetParent(obj.get(), false);
    auto text = IndicatorScene::AddText(*label, 36, 240).Lock();
    text->RichText = false;
    auto pop = obj->AddComponent<PopScoreComponent>();
    pop->ScoreText = text;
    pop->DistanceY = 1.5f;
    return obj;
}

using Made = SceneObjects;

// The rules' effect types (the board view's table) as image effects.
void RegisterEffectTypes(Platform::Engine& engine, const Game::EffectTypes& types) {
    const std::pair<const std::string*, std::string_view> looks[] = {{&types.StandardEffectType, kEffectLook},
                                                                     {&types.DishHorizontalType, kDishHorizontal},
                                                                     {&types.DishVerticalType, kDishVertical},
                                                                     {&types.DishAroundType, kDishAround}};
    for (const auto& [name, key] : looks)
        if (!name->empty()) engine.Templates().Register(*name, ImageMark(engine, *name, key));
}

void AddLevelGoal(const Made& made, BoardComponent& board) {
    auto bar = made.at("LevelGoal");
    IndicatorScene::AddWorldCanvas(*bar);
    // The counts are badges on their icons' corners: the bar's texts are
    // drawn after the icons.
    bar->GetComponent<Platform::Canvas>()->SortingOrder = SceneGoalView::IconSortingOrder + 1;
    auto goal = bar->AddComponent<SceneGoalView>();
    for (int32_t i = 0; i < SceneGoalView::CounterCount; ++i) {
        const std::string n = std::to_string(i + 1);
        auto text = IndicatorScene::AddText(*made.at("GoalCount" + n), 28, 120).Lock();
        text->RichText = false;
        auto tick = made.at("GoalFinish" + n);
        tick->SetActive(false);
        goal->Counters[static_cast<std::size_t>(i)] = {made.at("GoalCounter" + n), text, tick};
    }
    goal->LevelGoalText = made.at("LevelGoalText");
    goal->Tower = made.at("LevelGoalTower");
    auto towerText = IndicatorScene::AddText(*made.at("LevelGoalTowerText"), 28, 160).Lock();
    towerText->RichText = false;
    goal->GoalText = towerText;
    // Shown when the level's goal asks.
    made.at("LevelGoalText")->SetActive(false);
    made.at("LevelGoalTower")->SetActive(false);
    bar->SetActive(false);
    board.LevelGoalView = goal;
}

std::vector<std::string> SkillIconKeys() {
    std::vector<std::string> keys;
    for (const auto& member : TessilEnumClass(static_cast<Model::SkillIcons*>(nullptr)).EnumMembers())
        keys.push_back(std::string(kSkillIcon) + std::string(member.Name));
    return keys;
}

// A widget of the windows' canvas: `size` units, centred on its object.
std::shared_ptr<Platform::Image> WindowPicture(Platform::SceneObject& obj, Platform::Vector2 size, std::string_view key) {
    obj.GetOrAddComponent<Platform::RectTransform>()->SizeDelta = size;
    auto image = obj.GetOrAddComponent<Platform::Image>();
    if (!key.empty()) image->SpriteAsset = SpriteOf(key);
    image->RaycastTarget = false;
    return image;
}

// A button with its caption, in the windows' units.
std::shared_ptr<Platform::Button> WindowButton(Platform::Engine& engine, Platform::SceneObject& obj,
                                               Platform::Vector2 size, const char* caption) {
    WindowPicture(obj, size, kWindowButton)->RaycastTarget = true;
    auto label = engine.CreateObject(std::string(obj.NameText()) + "Text", &obj);
    IndicatorScene::AddText(*label, 26, size.x / IndicatorScene::TextUnit).Lock()->Content = caption;
    return obj.AddComponent<Platform::Button>();
}

void AddWindows(Platform::Engine& engine, const Made& made) {
    RegisterWindowTemplates(engine);
    made.at("WindowManager")->AddComponent<WindowManagerComponent>();
    // The windows' pictures and texts are drawn through a canvas placed in
    // the world, in the scene's units, over the board (the mask a window
    // puts under itself among them).
    IndicatorScene::AddWorldCanvas(*made.at("Windows"));
    auto tipsObj = made.at("SkillTips");
    // On the assist layer: moves go on while it shows, the stick's tap does not.
    tipsObj->AddComponent<PopUpWindowComponent>()->Layer = Game::WindowLayers::Assist;
    auto tips = tipsObj->AddComponent<SkillTipsComponent>();
    WindowPicture(*made.at("SkillPanel"), Platform::Vector2(8, 4), kWindowPanel);
    tips->CastButton = WindowButton(engine, *made.at("CastButton"), Platform::Vector2(2.4f, 0.9f), "释放");
    tips->CloseBtn = WindowButton(engine, *made.at("CloseBtn"), Platform::Vector2(0.8f, 0.8f), "×");
    // The sign of a pet's skill, or of an ability only.
    tips->SkillModeImage = WindowPicture(*made.at("SkillModeImage"), Platform::Vector2(0.8f, 0.8f), kSkillAttack);
    tips->SkillTypeGroup = {SpriteOf(kSkillAttack), SpriteOf(kSkillShield)};
    // The skill's icon, one picture per member of the icons.
    WindowPicture(*made.at("SkillImage"), Platform::Vector2(1.2f, 1.2f), kSkillNone);
    auto icon = made.at("SkillImage")->AddComponent<Tessil::LudraDez::IndexedImage>();
    for (const std::string& key : SkillIconKeys()) icon->sprites.push_back(SpriteOf(key));
    tips->SkillImage = icon;
    auto intro = IndicatorScene::AddText(*made.at("IntroTxt"), 24, 400);
    intro.Lock()->Alignment = Platform::TextAnchor::MiddleLeft;
    tips->IntroTxt = intro;
    tips->NoticeBG = made.at("NoticeBG");
    WindowPicture(*made.at("NoticeBG"), Platform::Vector2(6, 0.8f), kWindowPanel);
    tips->NoticeText = IndicatorScene::AddText(*made.at("NoticeText"), 24, 460);
}

void Build(Platform::Engine& engine, const std::function<void(Platform::Engine&)>& configure) {
    Made made;
    MakeSceneObjects(engine, kObjects, -10, made);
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
    made.at("StickShape")->AddComponent<Helpers::RandomSprite>()->Sprites.push_back(SpriteOf(kStickShape));
    auto board = made.at("Board")->AddComponent<BoardComponent>();
    stick->Board = board;
    board->UI = made.at("Board")->AddComponent<BoardUIComponent>();
    board->EffectTypes = types;
    RegisterEffectTypes(engine, board->GetEffectTypes());
    AddLevelGoal(made, *board);
    board->StickView = stick;
    board->PieceSpace = made.at("PieceSpace");
    board->BorderSpace = made.at("BorderSpace");
    board->EffectSpace = made.at("EffectSpace");
    board->PopScoreSpace = made.at("PopScoreSpace");
    board->PopScoreType = PopScore(engine, "PopScore");
    board->AdditionalPopScoreType = PopScore(engine, "AdditionalPopScore");
    board->TargetPopScoreType = PopScore(engine, "TargetPopScore");
    board->ReduceHpPopScoreType = PopScore(engine, "ReduceHpPopScore");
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
    // hangs below and right of its cell's corner, and the pick grid's row v
    // lies above its offset, so the grid stands one cell lower: row v is
    // picked where it is drawn.
    board->Units.OffsetX = -4.0f;
    board->Units.OffsetY = 4.0f;
    board->OffsetX = board->Units.OffsetX;
    board->OffsetY = board->Units.OffsetY - board->Units.CellHeight;

    // The display starts after the board, which readies it first.
    const SceneDisplay display = IndicatorScene::Build(engine);
    board->IndicatorView = display.Indicator;
    board->GoalBar = display.GoalBar;
    board->MyBar = display.MyBar;
    board->RewardPanel = display.RewardPanel;
    board->MyInfoText = display.MyInfoText.Lock();
    board->OpponentInfoText = display.OpponentInfoText.Lock();
    board->DebugInfoText = display.DebugInfoText.Lock();
    BattleViewsScene::Add(engine, *board);

    made.at("LevelTest")->AddComponent<LevelTestComponent>();
    auto game = made.at("Game");
    game->AddComponent<GameComponent>();
    game->AddComponent<InputComponent>()->Board = board;
    game->AddComponent<MainTouchComponent>();
    AddWindows(engine, made);
    // The item bar is the board UI's switchable group.
    auto items = MagicItemBar::Build(engine).Lock();
    Platform::SceneObject* group = items ? items->Owner() : nullptr;
    if (auto ui = board->UI.lock(); ui && group) ui->SkillGroup = group->weak_from_this();
    if (configure) configure(engine);
}
}  // namespace

const std::vector<SceneObjectEntry>& GameSceneBuilder::Objects() { return kObjects; }

std::string GameSceneBuilder::PieceSpriteKey(std::string_view pieceKey) { return "Pieces/" + std::string(pieceKey); }

GameSceneBuilder::ArtKeys GameSceneBuilder::SceneArtKeys() {
    // What the scene's builders ask for: the scene built once in an engine of its own.
    // It leaves the process as it found it: the scene's first start marks the
    // application started, and its components offer themselves to the global
    // mapper; an engine's end runs no hooks, so the objects are destroyed
    // before it goes, or a later scene would find this one's level test.
    {
        const bool started = Client::Rexes::ApplicationStarted().Value();
        // The match the scene's board shows while it is built; it outlives the scene.
        SceneMatch match;
        Platform::Engine scratch;
        Register(scratch, [&match](Platform::Engine& e) {
            if (auto board = e.FindObjectOfType<BoardComponent>()) match.Show(*board);
        });
        scratch.Scenes().LoadScene(SceneName);
        scratch.Step(0.0f);
        // Templates are built on first use: build each once.
        for (const std::string& path : scratch.Templates().Paths()) scratch.Templates().TryGet(path);
        const auto roots = scratch.RootObjects();
        for (const auto& root : roots)
            if (root && root->IsAlive()) scratch.DestroyImmediate(root.get());
        Client::Rexes::ApplicationStarted().Value(started);
    }
    std::set<std::string> sprites = SceneSpriteKeysAskedFor(), sounds;
    for (const auto& e : kObjects)
        if (!e.Key.empty()) sprites.emplace(e.Key);
    // The sounds the views play by name: the combo's, the display's and the windows'.
    for (int32_t combo = 1; combo <= 20; ++combo) sounds.emplace("Audio2/" + BoardComponent::ComboSoundName(combo));
    for (std::string_view k : kViewSounds) sounds.emplace("Audio2/" + std::string(k));
    for (std::string_view k : kRulesSounds) sounds.emplace("Audio2/" + std::string(k));
    for (const auto& info : Infos::PieceInfoManager::Global().ToArray()) {
        if (!info) continue;
        sprites.emplace(PieceSpriteKey(PieceShapeKey(*info)));
        for (const Tessil::String* s : {&info->CreationSound, &info->PopSound})
            if (!s->IsNullOrEmpty()) sounds.emplace("Audio2/" + s->str());
    }
    ArtKeys keys;
    keys.Sprites.assign(sprites.begin(), sprites.end());
    // The scene's own objects draw no text: the default font is all it needs.
    keys.Fonts = {"default"};
    keys.Sounds.assign(sounds.begin(), sounds.end());
    return keys;
}

std::vector<std::string> GameSceneBuilder::SceneSpriteKeys() {
    std::set<std::string> keys;
    const auto add = [&keys](const auto& list) {
        for (const auto& k : list) keys.emplace(k);
    };
    for (const auto* table : {&kObjects, &IndicatorScene::Objects()})
        for (const auto& e : *table)
            if (!e.Key.empty()) keys.emplace(e.Key);
    // The templates' and the scene's components' pictures.
    add(std::initializer_list<std::string_view>{kDishHorizontal, kDishVertical, kDishAround, kReadyBlast, kMatchPop,
                                                kEffectLook, kStickTouch, kSkillAim, kPieceBorder, kTargetHighLight,
                                                kBlastBG, kBlastBG1, kRowWind, kStickShape, kWindowPanel, kWindowButton,
                                                kSkillAttack, kSkillShield, kSkillNone});
    for (int32_t d = 0; d < 10; ++d) keys.emplace(std::string(kDigits) + std::to_string(d));
    add(SkillIconKeys());
    add(IndicatorScene::SpriteKeys());
    add(BattleViewsScene::SpriteKeys());
    for (const auto& b : MagicItemBar::Buttons()) keys.emplace(b.SpriteKey);
    // Every piece type's picture (the goal icons show them too).
    for (const auto& info : Infos::PieceInfoManager::Global().ToArray())
        if (info) keys.emplace(PieceSpriteKey(PieceShapeKey(*info)));
    return {keys.begin(), keys.end()};
}

void GameSceneBuilder::Register(Platform::Engine& engine, std::function<void(Platform::Engine&)> configure) {
    engine.Scenes().Register(SceneName, [configure = std::move(configure)](Platform::Engine& e) { Build(e, configure); });
    // Readied ahead, the scene's pictures are uploaded while the doors close
    // on the way to it, not in its first frame.
    engine.Scenes().SetPreparation(SceneName, Preparation());
}

Platform::ScenePreparation GameSceneBuilder::Preparation(std::vector<std::string> warm) {
    Platform::ScenePreparation ready;
    // What the scene draws as it opens and as its game plays and ends, its
    // tables' first; not the skill tips' icons nor a battle's buff and pet
    // pictures, which only some games show: those upload when first drawn.
    ready.Sprites = [] {
        std::vector<std::string> keys;
        std::set<std::string> seen;
        for (const auto& pet : Model::ModelData::DataIds<Model::PetInfo>()) seen.insert(pet.str());
        const auto add = [&](std::string key) {
            if (!key.empty() && seen.insert(key).second) keys.push_back(std::move(key));
        };
        for (const auto* table : {&kObjects, &IndicatorScene::Objects()})
            for (const auto& e : *table) add(std::string(e.Key));
        for (std::string& k : SceneSpriteKeys())
            if (k.rfind("CardImage/", 0) != 0 && k.rfind("Buffs/", 0) != 0) add(std::move(k));
        return keys;
    };
    if (warm.empty()) return ready;
    struct Warm {
        std::vector<std::string> Paths;
        std::size_t Next = 0;
        Platform::Engine* On = nullptr;
    };
    auto state = std::make_shared<Warm>();
    state->Paths = std::move(warm);
    ready.Step = [state](Platform::Engine& engine) {
        state->On = &engine;
        if (state->Next < state->Paths.size()) (void)engine.Templates().ReadyCopy(state->Paths[state->Next++]);
        if (state->Next < state->Paths.size()) return true;
        // Built templates stay, and so do copies the load did not take: the
        // next readying finds each at once.
        state->Next = 0;
        return false;
    };
    // The copies go; the templates, made once, stay.
    ready.Drop = [state] {
        if (state->On)
            for (const std::string& path : state->Paths) state->On->Templates().DropCopy(path);
        state->Next = 0;
    };
    return ready;
}

}  // namespace Varnik::Views
