// The pet row's side of casting: choosing the pet, moving its card to the
// cast position, paying, stepping the cast and turning a finished cast into
// shields, attacks, extra cards and buffs.
#include <algorithm>
#include <limits>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Numeric.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchCommands.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenBuffList.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

// Runs `f` on the pet's card view only while that view still exists. The pet doesn't own its view,
// so callers needn't test for a missing one: the call then does nothing.
template <class F>
void WithView(const TazenPet& pet, F f) {
    if (auto v = pet.PetView.lock()) f(*v);
}

// Adds in 64 bits and clamps the sum to the `int32_t` range, so a counter at 2147483647 stays
// there when 1 is added instead of overflowing.
int32_t SatAdd(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr float FocusDelay = 0.2f;
constexpr float FocusMove = 0.3f;
constexpr float FocusWait = 0.4f;
constexpr float BallToCardDuration = 0.5f;
constexpr float MoveOutDelay = 0.2f;

// A missing ability and an ability without a value both give 0, which the shield step of a
// finished cast takes as nothing to create. The template lets attack and defend abilities share
// the lookup.
template <class Ability>
int32_t AbilityInt(const Model::PlayerPetItem& card, Ability ability) {
    if (!card.HasPetBuffOrAbility(ability)) return 0;
    const auto value = card.GetAbilityValue(ability);
    return value ? Tessil::SaturatingTruncate<int32_t>(*value) : 0;
}

}  // namespace

// Refuses while another pet holds the cast, for a pet that is not on the board, or when its skill
// check fails. Success means only that the cast has begun: `DoCastSkill` checks and pays later and
// can still be refused without this caller hearing of it.
TazenPetList::SkillStatusCode TazenPetList::ShowAndCastSkill(int32_t index) {
    if (CastingPet) return SkillStatusCode::OtherSkillCasting;
    auto pet = GetTazenPet(index);
    if (!pet || !pet->Skill || pet->State != GamePetState::InBoard) return SkillStatusCode::SkillNotExsit;
    const auto status = pet->CheckSkill();
    if (!SkillExtensions::CanSkillCast(status)) return status;

    // The row is claimed before any flight or timer starts, so a second request is answered with
    // OtherSkillCasting.
    CastingPet = pet;
    CastingPetIndex = index;
    // Holds `UpdateSkillCasting` back during the card's move. Without it, the next update would
    // find a skill that isn't casting yet and clear `CastingPet` before the cast began.
    IsSkillFocusing = true;
    // The stored balls that make the pet castable fly to its card now; they
    // are paid at the cast.
    if (pet->IsEnergyMax() && pet->EnergyRest > 0)
        FlyEnergyBallsToPet(pet.get(), pet->EnergyRest, true, false, BallToCardDuration);

    auto* board = Board();
    // The focus delay holds the board like any other running action.
    if (board) PopperExtension::CreatePopperTimer(*board, OriginPositionTypes::None, PlayerSides::MySide, FocusDelay, nullptr);
    auto view = pet->PetView.lock();
    if (view && board) {
        // A weak pointer, so the pending move does not keep the pet alive by itself.
        std::weak_ptr<TazenPet> weak = pet;
        view->MoveFocus(board->BoardView(), PetListView->GetCastPositon(), FocusDelay, FocusMove, FocusWait);
        // The cast waits for the whole move: 0.2 + 0.3 + 0.4 gives 0.9 seconds. The delay runs
        // through `Later` rather than a callback of the view, so the rules don't depend on the
        // view finishing.
        Later(std::max(0.0f, FocusDelay) + std::max(0.0f, FocusMove) + std::max(0.0f, FocusWait), [this, weak] {
            // A row reloaded during the move casts nothing.
            auto p = weak.lock();
            // Being alive is not enough: the pet must still be the one the row is casting.
            if (p && p == CastingPet) DoCastSkill();
        });
    } else {
        // With no view or no board there is no move to wait for, so the cast runs inside this
        // call, and a refusal may already have cleared `CastingPet` when it returns.
        DoCastSkill();
    }
    return SkillStatusCode::Success;
}

// Adds one refusal to `ShowAndCastSkill`: a card with a buff duration is not cast automatically
// while the side's buff row is full. The busy test comes first, so OtherSkillCasting wins over
// BuffIsFull.
TazenPetList::SkillStatusCode TazenPetList::AutoShowAndCastSkill(int32_t index) {
    if (CastingPet) return SkillStatusCode::OtherSkillCasting;
    auto pet = GetTazenPet(index);
    if (pet && pet->Skill && pet->State == GamePetState::InBoard && pet->PetItem &&
        pet->PetItem->GetBuffDuration(0) > 0) {
        auto* buffs = _host ? _host->GetBuffList(Side) : nullptr;
        if (buffs && buffs->IsBuffFull()) return SkillStatusCode::BuffIsFull;
    }
    return ShowAndCastSkill(index);
}

void TazenPetList::DoCastSkill() {
    if (!CastingPet) return;
    // A local owner, because the refusal path clears `CastingPet` and still needs the pet
    // afterwards.
    PetPtr pet = CastingPet;
    auto* board = Board();
    if (board) board->BoardView().Indicator().HideSkillText();
    // From here on `UpdateSkillCasting` may step this cast or release the row.
    IsSkillFocusing = false;

    // The status is judged again because the check in `ShowAndCastSkill` can lie the whole focus
    // move in the past.
    const auto status = pet->CastSkill();
    if (!SkillExtensions::CanSkillCast(status)) {
        // A refused cast frees the row, yet its card is still marked SkillCasted and moves out.
        // The last used skill, the controller event and the counters stay untouched.
        CastingPet = nullptr;
        CastingPetIndex = -1;
        pet->SetState(GamePetState::SkillCasted);
        WithView(*pet, [](IPetView& v) {
            v.UpdateEnergy();
            v.MoveOut(MoveOutDelay);
        });
        return;
    }
    for (const auto& p : _inBoardPets) WithView(*p, [](IPetView& v) { v.UpdateState(); });
    LastUsedSkill = pet->Skill;
    LastUsedSkillIndex = pet->Index;
    if (_host) {
        const bool mine = Side == PlayerSides::MySide;
        _host->Environment().DoControllerEvent(
            Tessil::String(mine ? Functions::GuiTypes::SkillUsedAttack : Functions::GuiTypes::SkillUsedDefend));
        // One cast raises the same side's counter twice, once in the level's statistics and once
        // in the round's.
        auto grow = [mine](Model::LevelStats& s) {
            auto& counter = mine ? s.MySkillCasted : s.OpponentSkillCasted;
            counter = SatAdd(counter, 1);
        };
        grow(_host->StatsLevel());
        grow(_host->StatsRound());
    }
}

// Steps the running skill and frees the row once that skill no longer reports casting. A skill
// that ends during this step frees the row in the same call.
void TazenPetList::UpdateSkillCasting() {
    if (!CastingPet || IsSkillFocusing) return;
    auto* board = Board();
    if (CastingPet->Skill && CastingPet->Skill->IsSkillCasting()) CastingPet->Skill->UpdateSkillCasting(board);
    // `CastingPet` is tested afresh because the step above may have changed it.
    if (CastingPet && CastingPet->Skill && CastingPet->Skill->IsSkillCasting()) return;
    if (board) board->BoardView().ClearSkillAiming();
    CastingPet = nullptr;
    CastingPetIndex = -1;
}

void TazenPetList::Pet_PetClicked(IPetView* sender) {
    if (!sender) return;
    // The card's pet is the one holding that view; a view that knows its pet
    // names it too.
    PetPtr pet;
    for (const auto& p : _allPets)
        if (p->PetView.lock().get() == sender) pet = p;
    if (!pet) pet = Live(sender->PetMain());
    if (!pet) return;
    IBoardParts* board = Board();
    IMatchCommands* commands = board ? board->Services().Commands : nullptr;
    if (!commands) {
        PressCard(pet);
        return;
    }
    // The command carries the place among all pets, not the board index, so cards still in the
    // library can be named too. The third card of my side posts side 0 and card 2.
    const auto card = std::find(_allPets.begin(), _allPets.end(), pet) - _allPets.begin();
    commands->Post(MatchCommand{"petCard",
                                {{"side", Side == PlayerSides::DefenderSide ? 1 : 0},
                                 {"card", static_cast<int32_t>(card)}}});
}

void TazenPetList::PressCard(const PetPtr& pet) {
    if (!pet) return;
    auto mode = CurrentMatch::Mode();
    // The defence set-up is handled before the state tests, so a card shows its info there even
    // when it is not on the board.
    if (mode && mode->IsDefenseSetup()) {
        PetListView->ShowCardInfo(pet.get());
        return;
    }
    if (pet->State != GamePetState::InBoard || CastingPet || IsSkillFocusing || !_host) return;
    if (Side == PlayerSides::DefenderSide) _host->ShowDefenderSkillPanel(pet->Index);
    else _host->ShowMyPetSkillPanel(pet->Index);
}

void TazenPetList::Pet_PetSkillStarted(TazenPet&) {}

// Cleans up the board row first, then tries `count` fills. One success is enough: with 3 asked and
// only 1 filled, the sound, the notice and the new layout still follow. With none, only the
// failure notice is shown.
bool TazenPetList::FillCardsAfterCast(const TazenPet* caster, int32_t count, const char* notice) {
    CleanUpInboardPets(nullptr, false);
    bool any = false;
    for (int32_t i = 0; i < count; ++i)
        if (FillOnePet(caster, true)) any = true;
    if (!any) {
        ShowNotice("Game_Notice_FillCardFailed");
        return false;
    }
    PlaySound("Game_Card");
    ShowNotice(notice);
    PetListView->UpdatePetsPosition(true, true);
    return true;
}

void TazenPetList::Pet_PetSkillFinished(TazenPet& sender) {
    // Turns the reference into an owner, so the pet outlives the card changes below. A pet that
    // has left the row triggers nothing.
    PetPtr pet = Live(&sender);
    if (!pet) return;
    WithView(*pet, [](IPetView& v) {
        v.UpdateEnergy();
        v.MoveOut(MoveOutDelay);
    });
    const auto card = pet->PetItem;
    auto* board = Board();
    // Without a card no effects follow, but the abilities are still recalculated if there is a
    // host.
    if (!card || !_host) {
        if (_host) _host->CalculateAbility();
        return;
    }
    TazenBuffList* buffs = _host->GetBuffList(Side);
    const PlayerSides other = Side == PlayerSides::MySide ? PlayerSides::DefenderSide : PlayerSides::MySide;

    auto shield = [&](int32_t value) {
        if (value <= 0 || !buffs) return;
        buffs->GetOrCreateShield(OriginPositionTypes::SkillFocus, value, false);
        ShowNotice("Game_Notice_CreateShield");
    };
    // The extra attack needs positive damage and something damageable among the other side's
    // buffs; otherwise neither attack nor notice appears.
    auto assault = [&](bool has) {
        if (!has || !board) return;
        const int32_t damage = card->GetAttack(0);
        if (damage <= 0 || !_host->ContainsDamagableBuff(other)) return;
        PopperExtension::CreateBuffAttack(*board, Side, card, damage, card->GetGroupAttack(0), 0.0f);
        ShowNotice("Game_Notice_AssaultAttack");
    };
    // The larger refill wins: a card with both abilities gets 3 fills, not 4.
    auto cards = [&](bool all, bool one) {
        if (all) FillCardsAfterCast(pet.get(), 3, "Game_Notice_FillCardAll");
        else if (one) FillCardsAfterCast(pet.get(), 1, "Game_Notice_FillCard1");
    };
    // A skill of type CreateBuff or CreateWeapon gets no duration buff here, but its multiple buff
    // is still checked.
    auto buffAndMultiple = [&](bool buffSkill) {
        if (!buffs) return;
        if (!buffSkill && card->GetBuffDuration(0) > 0) buffs->CreateBuff(card, OriginPositionTypes::SkillFocus);
        const int32_t multiple = card->GetMultiple(0);
        if (multiple > 0) buffs->CreateMultipleBuff(card, OriginPositionTypes::SkillFocus, multiple);
    };

    // The two sides read separate ability enums, so each branch repeats the same order: shield,
    // attack, cards, buffs. My side adds the half shield and the stick flag reset.
    if (Side == PlayerSides::DefenderSide) {
        using A = Model::DefendAbilities;
        shield(AbilityInt(*card, A::SkillCastCreateShield));
        assault(card->HasPetBuffOrAbility(A::SkillCastAttack));
        cards(card->HasPetBuffOrAbility(A::SkillCastFillCardAll), card->HasPetBuffOrAbility(A::SkillCastFillCard1));
        const auto type = pet->Info ? pet->Info->DefendSkill : Model::DefendSkillTypes::None;
        buffAndMultiple(type == Model::DefendSkillTypes::CreateBuff || type == Model::DefendSkillTypes::CreateWeapon);
    } else {
        using A = Model::AttackAbilities;
        shield(AbilityInt(*card, A::SkillCastCreateShield));
        auto mode = CurrentMatch::Mode();
        if (buffs && mode && mode->GetCharacterAbility(Model::CharacterAbilities::CastSkillAddHalfShield)) {
            // Half the buff duration becomes the shield value, with the fraction dropped: a
            // duration of 7 gives 3.
            const int32_t half = Tessil::SaturatingTruncate<int32_t>(0.5f * card->GetBuffDuration(PlayerSides::MySide, 0));
            buffs->GetOrCreateShield(OriginPositionTypes::Stick, half, true);
        }
        assault(card->HasPetBuffOrAbility(A::SkillCastAttack));
        cards(card->HasPetBuffOrAbility(A::SkillCastFillCardAll), card->HasPetBuffOrAbility(A::SkillCastFillCard1));
        if (card->HasPetBuffOrAbility(A::StickAttackTwice)) _host->ResetMyStickAttackTwiceFlag();
        const auto type = pet->Info ? pet->Info->AttackSkill : Model::AttackSkillTypes::None;
        buffAndMultiple(type == Model::AttackSkillTypes::CreateBuff || type == Model::AttackSkillTypes::CreateWeapon);
    }
    // Comes last so that the recalculation sees the shields, cards and buffs made above.
    _host->CalculateAbility();
}

// Releases the other board pets first, so at most one of them is pressed. An index that names no
// pet only releases.
void TazenPetList::SetGamePetPressing(int32_t index) {
    for (int32_t i = 0; i < InBoardPetCount(); ++i)
        if (i != index) {
            TazenPet& other = *_inBoardPets[static_cast<std::size_t>(i)];
            other.IsPressing = false;
            WithView(other, [](IPetView& v) { v.SetIsPressing(false); });
        }
    // Cancelled before the early returns below, or the preview of the pet pressed earlier would
    // remain.
    PetListView->CancelEnergyBallUsePreview();
    auto pet = GetTazenPet(index);
    if (!pet) return;
    pet->IsPressing = true;
    WithView(*pet, [](IPetView& v) { v.SetIsPressing(true); });
    auto* board = Board();
    // Aiming and the ball preview appear only on my side, and only for a pet whose energy suffices
    // to cast.
    if (Side != PlayerSides::MySide || !pet->Skill || !pet->IsEnergyMax() || !board) return;
    pet->Skill->ShowSkillAiming(board);
    if (pet->EnergyRest > 0) PetListView->SetEnergyBallUsePreview(pet.get());
}

void TazenPetList::UnsetGamePetPressing() {
    auto* board = Board();
    for (const auto& pet : _inBoardPets) {
        auto view = pet->PetView.lock();
        if (!view) continue;
        // Read before the flag is reset, since only a pet that was pressed has its aiming hidden.
        const bool wasPressed = pet->IsPressing;
        pet->IsPressing = false;
        view->SetIsPressing(false);
        if (wasPressed && pet->Skill && board) pet->Skill->HideSkillAiming(board);
    }
    PetListView->CancelEnergyBallUsePreview();
    if (Side == PlayerSides::MySide && board) board->BoardView().ClearSkillAiming();
}

bool TazenPetList::GetGamePetIsPressing(int32_t index) const {
    auto pet = GetTazenPet(index);
    if (!pet) return false;
    return pet->IsPressing;
}

}  // namespace Varnik::Game
