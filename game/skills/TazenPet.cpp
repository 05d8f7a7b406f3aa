/*
 * Carries one pet card through a match: it loads the card's definition and skill, fills its
 * energy, casts, and starts filling again. Initialize has to come first, since it links the row
 * and board, creates the skill and hooks the skill's start and finish events, which then drive
 * State. EnergyRest holds what is still missing, so gains are subtracted from it and zero means
 * full. The view is held weakly, and once it is gone its updates are simply skipped.
 */
#include "game/skills/TazenPet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/core/base/Exceptions.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Game {

namespace {

// Subtracts in 64 bits and clamps to the int32 range, since signed overflow is undefined:
// INT32_MIN minus 1 stays INT32_MIN.
int32_t SatSub(int32_t a, int32_t b) {
    const int64_t d = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

template <class F>
void WithView(const std::weak_ptr<IPetView>& view, F f) {
    if (auto v = view.lock()) f(*v);
}

}  // namespace

TazenPet::TazenPet(std::weak_ptr<IPetView> view) : PetView(std::move(view)) {
    if (PetView.expired()) throw Tessil::ArgumentNullException("petComp");
}

// The skill is shared and may outlive the pet, while its handlers capture a raw this, so both are
// removed here.
TazenPet::~TazenPet() {
    if (Skill) {
        Skill->SkillStarted.Remove(_startedId);
        Skill->SkillFinished.Remove(_finishedId);
    }
}

int32_t TazenPet::Energy() const noexcept { return SatSub(EnergyMax, EnergyRest); }

// The row's stored balls count as energy: with 3 missing and 4 balls the pet is ready, with 2
// balls it is not. Nothing is spent before CastSkill.
bool TazenPet::IsEnergyMax() const {
    if (!Skill || SkillDisabled) return false;
    if (EnergyRest < 1) return true;
    return PetListMain && PetListMain->EnergyBall >= EnergyRest;
}

bool TazenPet::IsEnergyFullyMax() const { return Skill && !SkillDisabled && EnergyRest < 1; }

void TazenPet::Initialize(TazenPetList* petList, PlayerSides side, std::shared_ptr<Model::PlayerPetItem> petItem) {
    if (!petList) throw Tessil::ArgumentNullException("petList");
    if (!petList->Board()) throw Tessil::ArgumentException("the pet row has no board", "petList");
    PetListMain = petList;
    Board = petList->Board();
    Side = side;
    PetItem = std::move(petItem);
    // A card naming a pet this client lacks keeps the record defaults: food
    // EnergyBall, no skill, no energy to fill.
    Info = PetItem ? PetItem->GetPetObject() : nullptr;
    Skill = SkillManager::CreateSkill(side, PetItem);

    auto mode = CurrentMatch::Mode();
    CardBackMode = side == PlayerSides::DefenderSide && mode && !mode->ShowDefenderCards();

    BonusTimes = 1;
    if (PetItem) {
        EnergyMax = EnergyRest = std::max(0, PetItem->GetSkillEnergy(side, 0));
        WithView(PetView, [](IPetView& v) { v.ShowPet(); });
        switch (PetItem->GetRare()) {
            case Model::RareValue::Normal: BonusTimes = 1; break;
            case Model::RareValue::Rare: BonusTimes = 2; break;
            case Model::RareValue::Epic: BonusTimes = 3; break;
            case Model::RareValue::Legend: BonusTimes = 4; break;
            default: BonusTimes = 1; break;
        }
    } else {
        WithView(PetView, [](IPetView& v) { v.HidePet(); });
    }

    FavorateFood = Info ? Info->FavorateFood : PetFoodType::EnergyBall;
    const auto deckProfession = mode ? mode->GetCardDeckProfession(side) : Model::CardProfession::Neutral;
    // A pet whose profession differs from the deck's takes EnergyBall instead of its own food,
    // while a neutral pet keeps its own. Without a mode the deck counts as Neutral, so every
    // non-neutral pet falls back.
    if (Info && Info->Profession != Model::CardProfession::Neutral && Info->Profession != deckProfession)
        FavorateFood = PetFoodType::EnergyBall;

    WithView(PetView, [&](IPetView& v) {
        v.SetCardDeckProfession(deckProfession);
        v.UpdateEnergy();
        v.UpdateCardBackMode();
    });

    if (Skill) {
        _startedId = Skill->SkillStarted.Add([this] { Skill_SkillStarted(); });
        _finishedId = Skill->SkillFinished.Add([this] { Skill_SkillFinished(); });
    }
}

// Any call, even with the same state, clears EnergyIncreasing, so CanIncreaseEnergy counts pending
// gains from zero again.
void TazenPet::SetState(GamePetState state) {
    State = state;
    EnergyIncreasing = 0;
    WithView(PetView, [](IPetView& v) { v.UpdateState(); });
}

bool TazenPet::IsFavorateFood(PetFoodType type) const noexcept {
    return FavorateFood == PetFoodType::Any || FavorateFood == type;
}

void TazenPet::UpdateIndex(int32_t index) {
    Index = index;
    // Slots 0 to 2 map onto the enum values from Skill1 on, which therefore have to stay
    // consecutive. Any other index leaves the last position in place.
    if (index >= 0 && index <= 2)
        PositionType = static_cast<OriginPositionTypes>(static_cast<int32_t>(OriginPositionTypes::Skill1) + index);
    if (Skill) Skill->PositionType = PositionType;
}

bool TazenPet::CanSkillCast() {
    return Skill && State == GamePetState::InBoard && SkillExtensions::CanSkillCast(CheckSkill());
}

TazenPet::SkillStatusCode TazenPet::CheckSkill() {
    if (!Skill) return SkillStatusCode::SkillNotExsit;
    if (SkillDisabled) return SkillStatusCode::SkillDisabled;
    if (!IsEnergyMax()) return SkillStatusCode::InCD;
    if (Skill->IsSkillCasting()) return SkillStatusCode::SkillCasting;
    return Skill->CheckSkill(Board);
}

TazenPet::SkillStatusCode TazenPet::CastSkill() {
    if (!Skill) return SkillStatusCode::SkillNotExsit;
    if (SkillDisabled) return SkillStatusCode::SkillDisabled;
    if (!IsEnergyMax()) return SkillStatusCode::InCD;
    if (Skill->IsSkillCasting()) return SkillStatusCode::SkillCasting;
    const auto status = Skill->CastSkill(Board);
    // A refused cast returns before balls or energy are touched, so it costs nothing.
    if (!SkillExtensions::CanSkillCast(status)) return status;
    // Balls pay only for the part still missing: with EnergyMax 10 and EnergyRest 3, three balls
    // go and EnergyRest then returns to 10.
    if (EnergyRest > 0 && PetListMain) {
        const int32_t used = EnergyRest;
        PetListMain->IncreaseEnergyBall(-used);
        if (auto* host = PetListMain->Host())
            host->Environment().DoControllerAction(
                Tessil::String(Side == PlayerSides::MySide ? Functions::GuiTypes::AttackerUseEnergyBall
                                                           : Functions::GuiTypes::DefenderUseEnergyBall),
                Tessil::String(std::to_string(used)));
    }
    EnergyRest = EnergyMax;
    return status;
}

bool TazenPet::IsBuffSkill() const {
    if (!Info) return false;
    return Side == PlayerSides::MySide ? Info->AttackSkill == Model::AttackSkillTypes::CreateBuff
                                       : Info->DefendSkill == Model::DefendSkillTypes::CreateBuff;
}

void TazenPet::UpdateSkillCasting(IBoardParts* board) {
    if (Skill && Skill->IsSkillCasting()) Skill->UpdateSkillCasting(board);
}

void TazenPet::SetSkillDisabled(bool disabled) {
    if (disabled != SkillDisabled) {
        SkillDisabled = disabled;
        WithView(PetView, [disabled](IPetView& v) { v.SetColorDisabled(disabled); });
    }
    WithView(PetView, [](IPetView& v) { v.SetFingerTipsShow(false); });
}

bool TazenPet::CanIncreaseEnergy(bool withIncreasingEnergy) const {
    if (!Info || !Skill || State != GamePetState::InBoard) return false;
    if (!SkillDisabled && EnergyRest < 1) return false;
    if (BonusTimes <= 0) return false;
    // With the flag set, pending gains count as already received: 5 missing and 5 pending gives
    // false.
    return !withIncreasingEnergy || SatSub(EnergyRest, EnergyIncreasing) > 0;
}

bool TazenPet::IncreaseEnergy(int32_t count) {
    if (State != GamePetState::InBoard || BonusTimes < 1) return false;
    // Excess is dropped: 2 missing and a count of 5 leaves 0, yet the controller action below
    // still carries 5. The statistics count calls, not points.
    EnergyRest = std::max(SatSub(EnergyRest, count), 0);
    ShowEnergy();
    if (auto* host = PetListMain ? PetListMain->Host() : nullptr) {
        const Tessil::String argument(std::to_string(count));
        if (Side == PlayerSides::DefenderSide) {
            host->Environment().DoControllerAction(Tessil::String(Functions::GuiTypes::DefenderAddFoodEnergy), argument);
        } else {
            host->Environment().DoControllerAction(Tessil::String(Functions::GuiTypes::AttackerAddFoodEnergy), argument);
            ++host->StatsLevel().FoodEnergyAdded;
            ++host->StatsRound().FoodEnergyAdded;
        }
    }
    return true;
}

// Takes the energy held, not the amount missing. With a maximum of 10, an energy of 3 leaves 7
// missing, 15 leaves 0 and -4 leaves 10.
void TazenPet::SetEnergy(int32_t energy) {
    EnergyRest = std::min(EnergyMax, std::max(SatSub(EnergyMax, energy), 0));
    ShowEnergy();
}

void TazenPet::MaximunEnergy() {
    if (BonusTimes > 0) EnergyRest = 0;
    ShowEnergy();
}

// Lifts energy to at least half and never lowers it. The division rounds down, so a maximum of 9
// leaves at most 4 missing, that is 5 held.
void TazenPet::EnsureHalfEnergy() {
    if (BonusTimes > 0 && EnergyRest > EnergyMax / 2) EnergyRest = EnergyMax / 2;
    ShowEnergy();
}

void TazenPet::CoolDownEnergy() {
    if (BonusTimes > 0) EnergyRest = EnergyMax;
    ShowEnergy();
}

// At zero, IncreaseEnergy and CanIncreaseEnergy refuse, and MaximunEnergy, EnsureHalfEnergy and
// CoolDownEnergy leave EnergyRest as it is.
void TazenPet::DecreaseBonusTimes() {
    if (BonusTimes > 0) {
        --BonusTimes;
        WithView(PetView, [](IPetView& v) { v.StartFlashEffect(); });
        if (auto* host = PetListMain ? PetListMain->Host() : nullptr)
            host->Environment().PlaySound(Tessil::String("Game_SkillCast_Me"));
    }
    WithView(PetView, [](IPetView& v) { v.UpdateState(); });
}

void TazenPet::Skill_SkillStarted() {
    SetState(GamePetState::SkillCasting);
    PetSkillStarted.Invoke(*this);
}

// SkillCasted is the state by which the row's CleanUpInboardPets picks the pets to send back to
// the library, and it is set before listeners are told.
void TazenPet::Skill_SkillFinished() {
    SetState(GamePetState::SkillCasted);
    PetSkillFinished.Invoke(*this);
}

void TazenPet::ShowEnergy() {
    WithView(PetView, [](IPetView& v) { v.UpdateEnergy(); });
}

}  // namespace Varnik::Game
