#pragma once
// The base of every pet skill. A skill keeps what its effect needs (side, pet
// card and definition, effect actor, value and power), its own seeded random
// source and a small cast state. Subclasses change behaviour only through the
// virtual hooks; the entry points below call them, and every check, aiming
// preview and cast first reseeds the random source with the skill seed, so
// the aim marks what the cast takes and a replay repeats the same draws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "config/InfoEnums.h"
#include "framework/core/base/EventArgs.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/contracts/Effects.h"
#include "game/pieces/PieceActionTypes.h"
#include "game/pieces/PieceTypes.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"
#include "model/registry/ModelEnums.h"

namespace Varnik::Game {

enum class TazenSkillState : int32_t { None = 0, CastInitialize = 1, Casting = 2 };

class TazenSkill {
public:
    using SkillStatusCode = Model::SkillStatusCode;

    TazenSkill();
    virtual ~TazenSkill();
    TazenSkill(const TazenSkill&) = delete;
    TazenSkill& operator=(const TazenSkill&) = delete;

    // Fields, in declaration order.
    PlayerSides Side = PlayerSides::MySide;
    OriginPositionTypes PositionType = OriginPositionTypes::None;
    PopIntent Intent = PopIntent::Skill;
    Model::SkillOpenAreaMode SkillAreaMode = Model::SkillOpenAreaMode::None;
    std::shared_ptr<Model::PlayerPetItem> PetItem;
    std::shared_ptr<Model::PetInfo> Info;
    std::shared_ptr<Model::EffectActorInfo> EffectActor;
    std::shared_ptr<Model::EffectEmitterInfo> MainEmitter;
    int32_t SkillValue = 0;
    int32_t SkillPower = 0;
    Tessil::Helpers::SeededRandom Random;
    Tessil::EventList<> SkillStarted;
    Tessil::EventList<> SkillFinished;

    // Virtual hooks, in slot order, with the base behaviour.
    virtual AreaModes AreaMode() const { return AreaModes::All; }
    virtual AreaModes OppositeAreaMode() const { return AreaModes::All; }
    virtual bool RequireUndoStickAction() const { return true; }
    virtual bool AutoMatchPopStick() const { return true; }
    virtual void OnInitialize() {}
    virtual SkillStatusCode OnCheckSkill(IBoardParts& board);
    virtual void OnShowSkillAiming(IBoardParts& board);
    virtual void OnHideSkillAiming(IBoardParts& board);
    virtual SkillStatusCode OnDoSkill(IBoardParts& board);
    virtual void OnUpdateSkillCasting(IBoardParts& board);
    virtual int32_t GetPieceCountMax() const { return SkillValue; }

    // The card must have a definition (the factory makes no skill otherwise).
    void Initialize(std::shared_ptr<Model::PlayerPetItem> petItem, PlayerSides side,
                    Model::SkillOpenAreaMode skillAreaMode, int32_t skillValue, int32_t skillPower);
    // The defend actor on the defender side, the attack actor otherwise; null for none.
    std::shared_ptr<Model::EffectActorInfo> GetEffectActorInfo() const;
    int32_t GetPieceCountMax(int32_t max) const;

    static constexpr OriginPositionTypes FocusPosition() noexcept { return OriginPositionTypes::SkillFocus; }
    TazenSkillState State() const noexcept { return _state; }
    bool IsSkillCasting() const noexcept { return _state == TazenSkillState::Casting; }
    int32_t Seed() const noexcept { return _seed; }
    void UpdateSeed(int32_t seed) noexcept { _seed = seed; }
    // The main emitter's, or 0.75 s, 3 and 0 without one.
    float Duration() const noexcept;
    float CurvePower() const noexcept;
    float DelayTimeSpan() const noexcept;
    // False for the buff and weapon skills of the side.
    bool ConsumeOneStep() const;

    // Entry points (a null board is an argument error).
    SkillStatusCode CheckSkill(IBoardParts* board);
    void ShowSkillAiming(IBoardParts* board);
    void HideSkillAiming(IBoardParts* board);
    SkillStatusCode CastSkill(IBoardParts* board);
    void UpdateSkillCasting(IBoardParts* board);

    // Ends the current cast; reports the start first when it had not been
    // reported. Does nothing while idle.
    void FinishSkill();
    // The board stands still for `duration` seconds of game time, then the
    // cast that asked finishes.
    void DelayFinishSkill(IBoardParts& board, float duration);

    // The flying object of one hit: the attack actor's projectile at the
    // side's skill focus, else the board's standard image effect there.
    EffectHandle CreateEffect(IBoardParts& board);
    EffectHandle CreateEffect(IEffectActors& effects, const EffectTypes& types);
    // The picture of the dish about to be made; null for None and Line.
    EffectHandle CreateDishShape(IBoardParts& board, Infos::DishTypes dishType);
    static EffectHandle CreateDishShape(IEffectActors& effects, const EffectTypes& types, Infos::DishTypes dishType);

    // The class's own name (the factory's tables name every class).
    virtual std::string_view SkillClassName() const { return "TazenSkill"; }

    // Counts casts: a finish queued or timed by one cast ends only that cast.
    uint64_t CastGeneration() const noexcept { return _castGeneration; }

private:
    void StartSkill(IBoardParts& board);
    void ResetRandom() noexcept { Random.Seed(_seed); }
    // A finish that ends only the cast of `generation`, and only while the skill lives.
    std::function<void()> FinishFor(uint64_t generation);

    TazenSkillState _state = TazenSkillState::None;
    int32_t _seed = 0;
    uint64_t _castGeneration = 0;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Varnik::Game
