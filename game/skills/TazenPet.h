#pragma once
// One pet card of one side in a game: the card and its definition, the skill
// the card gives on that side, and its energy. Energy is kept as the amount
// still missing (EnergyRest); the pet's row moves it between the library, the
// board row and the cast state, and the card's view shows it.
#include <cstdint>
#include <memory>

#include "framework/core/base/EventArgs.h"
#include "game/board/contracts/Views.h"
#include "game/skills/TazenSkill.h"
#include "model/definitions/PetInfo.h"
#include "model/player/PlayerPetItem.h"

namespace Varnik::Game {

enum class GamePetState : int32_t {
    None = 0, Preview = 1, InBoard = 2, InLib = 3, SkillAsk = 4, SkillCancelled = 5, SkillCasting = 6,
    SkillCasted = 7, Defeated = 8,
};

class TazenPet : public std::enable_shared_from_this<TazenPet> {
public:
    using SkillStatusCode = Model::SkillStatusCode;

    // A missing view is an argument error.
    explicit TazenPet(std::weak_ptr<IPetView> view);
    ~TazenPet();
    TazenPet(const TazenPet&) = delete;
    TazenPet& operator=(const TazenPet&) = delete;

    // Fields, in declaration order.
    std::weak_ptr<IPetView> PetView;
    TazenPetList* PetListMain = nullptr;
    IBoardParts* Board = nullptr;
    int32_t Index = 0;
    OriginPositionTypes PositionType = OriginPositionTypes::None;
    PlayerSides Side = PlayerSides::MySide;
    std::shared_ptr<Model::PlayerPetItem> PetItem;
    std::shared_ptr<Model::PetInfo> Info;
    std::shared_ptr<TazenSkill> Skill;
    bool SkillDisabled = false;
    GamePetState State = GamePetState::None;
    int32_t BonusTimes = 1;
    bool ExtraFillThisTurn = false;
    PetFoodType FavorateFood = PetFoodType::EnergyBall;
    int32_t EnergyMax = 0;
    int32_t EnergyRest = 0;
    bool CardBackMode = false;
    // Held down in the skill panel (its card shows it pressed).
    bool IsPressing = false;
    // Raised with the pet as sender.
    Tessil::EventList<TazenPet&> PetSkillStarted;
    Tessil::EventList<TazenPet&> PetSkillFinished;
    int32_t EnergyIncreasing = 0;

    Tessil::String PetKey() const { return PetItem ? PetItem->Pet : Tessil::String(); }
    int32_t Energy() const noexcept;
    // Full enough to cast: a usable skill, and nothing missing or the row's
    // stored balls cover what is missing.
    bool IsEnergyMax() const;
    bool IsEnergyFullyMax() const;
    bool IsEnergyMaxUsingEnergyBall() const { return IsEnergyMax() && EnergyRest > 0; }

    // A missing row is an argument error, a row without a board too.
    void Initialize(TazenPetList* petList, PlayerSides side, std::shared_ptr<Model::PlayerPetItem> petItem);
    void SetState(GamePetState state);
    bool IsFavorateFood(PetFoodType type) const noexcept;
    void UpdateIndex(int32_t index);
    bool CanSkillCast();
    SkillStatusCode CheckSkill();
    SkillStatusCode CastSkill();
    bool IsSkillCasting() const noexcept { return Skill && Skill->IsSkillCasting(); }
    bool IsBuffSkill() const;
    void UpdateSkillCasting(IBoardParts* board);
    void SetSkillDisabled(bool disabled);
    bool CanIncreaseEnergy(bool withIncreasingEnergy) const;
    bool IncreaseEnergy(int32_t count);
    void SetEnergy(int32_t energy);
    void MaximunEnergy();
    void EnsureHalfEnergy();
    void CoolDownEnergy();
    void DecreaseBonusTimes();

    void Skill_SkillStarted();
    void Skill_SkillFinished();

private:
    void ShowEnergy();

    Tessil::EventList<>::HandlerId _startedId = 0, _finishedId = 0;
};

}  // namespace Varnik::Game
