#pragma once
// Small components of the game scene that show nothing: the level test that a
// scene started without the boot plays, the scene's table of effect and piece
// templates, and three components kept for the scene's data only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/board/GameModes.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Infos {
class GameConfigInfo;
}

namespace Varnik::Views {

// The loaded game configuration, or its defaults before one is loaded.
const Infos::GameConfigInfo& SceneGameConfig();

class BoardComponent;

// The test game of a scene entered directly: the board view makes the debug
// game mode of these fields when the scene starts before any boot.
class LevelTestComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(LevelTestComponent, Tessil::LudraDez::DezBehaviour)
public:
    LevelTestComponent() = default;
    LevelTestComponent(const LevelTestComponent&) = default;

    Tessil::String DebugLevel = Tessil::String("SideLevel.S_001_01");
    int32_t TargetScore = 10000;
    int32_t StepLimit = 30;
    Model::CardProfession MyProfession = Model::CardProfession::Neutral;
    int32_t MyCharacterLevel = 1;
    bool MyPetEnabled = true;
    std::array<GameModes::LevelTestPet, 6> MyPets{};
    Model::CardProfession DefenderProfession = Model::CardProfession::Neutral;
    int32_t DefenderCharacterLevel = 1;
    bool DefenderPetEnabled = true;
    std::array<GameModes::LevelTestPet, 6> DefenderPets{};

    // Whether the platform has a keyboard: not a phone's. The debug keys are
    // added only there.
    bool DesktopPlatform = true;

    void Start() override;

    // A development hook, off by default: the run seed of the main line's
    // boards in this process. A level's board then draws its seed from a
    // source started at it, as the direct scene draws its own from --seed,
    // so one pin gives one board (a level with a fixed seed keeps its own);
    // replays and battles keep the seeds they carry. 0 is none: the normal
    // seed. The program's road script sets it; nothing a server or a layout
    // sends reaches it.
    static void PinSeed(int32_t seed) noexcept;
    static int32_t PinnedSeed() noexcept;

    // The debug game mode's record: the fields above; empty pet keys are
    // skipped by the mode, and a side with pets off gets none.
    GameModes::LevelTestSettings Settings() const;
};

// The scene's table of templates (detached scene objects made by the scene's
// builder); an absent one is none.
class EffectTypeComponent final : public Platform::Component {
    TESSIL_CLASS(EffectTypeComponent, Platform::Component)
public:
    EffectTypeComponent() = default;
    EffectTypeComponent(const EffectTypeComponent&) = default;

    using Template = std::shared_ptr<Platform::SceneObject>;
    Template PieceObjectType, BlastBGType, PopEffectType, PopStarType, SmokeEffectType, PowerPieceEffectType,
        BlockingNoticeType, TargetNoticeType, MoveNoticeType, MatchingNoticeType, DishHorizontalType,
        DishVerticalType, DishAroundType, BlastEffectType, RainbowHaloEffectType, HpDigiType, StoveSmokeType,
        MatchPopParticleType, RowLogicType, FloatingType, HighlightType, StandardEffectType, PieceEnergyEffectType,
        StickTouchEffectType, SkillAimEffectType, PieceBorderType, TargetHighLightType, AttackAreaCreateEffectType,
        DefendAreaCreateEffectType, WrapIceType;
};

// Components of the scene's data only: none acts when the scene starts or on
// a frame, and nothing reads them.
class GameComponent final : public Platform::Component {
    TESSIL_CLASS(GameComponent, Platform::Component)
};

class InputComponent final : public Platform::Component {
    TESSIL_CLASS(InputComponent, Platform::Component)
public:
    std::weak_ptr<BoardComponent> Board;
    int32_t DownU = 0, DownV = 0, LastU = 0, LastV = 0;
    bool PressingMoved = false;
};

class MainTouchComponent final : public Platform::Component {
    TESSIL_CLASS(MainTouchComponent, Platform::Component)
public:
    Platform::Vector2 OriginTouch, LastTouch;
    Platform::Vector3 OriginMain, totalTouch;
    std::weak_ptr<Platform::SceneObject> MainPanel;
    float LeftOrRight = 0, MoveAbs = 0;
};

}  // namespace Varnik::Views
