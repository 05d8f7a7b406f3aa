// The pet row's energy: immediate and animated gains, the side's store of
// energy balls, the tests of full energy, and the landings of the flights.
// The row view flies the energy; what a landing does is written here once.
#include <algorithm>
#include <limits>
#include <string>

#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/helpers/SeededRandom.h"
#include "game/board/BoardLayer.h"
#include "game/board/BoardParts.h"
#include "game/board/GamePlays.h"
#include "game/board/MatchContext.h"
#include "game/board/contracts/BoardEnvironment.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/LookDurations.h"
#include "game/board/contracts/Views.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/BuffConfig.h"
#include "game/skills/SkillExtensions.h"
#include "game/skills/TazenPetList.h"
#include "gui/types/GuiTypes.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

// The sum is taken in 64 bits, where two int32 values cannot overflow, and then clamped back:
// 2147483647 + 1 stays 2147483647. The counters and the ball store add through here because plain
// signed overflow is undefined.
int32_t SatAdd(int32_t a, int32_t b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The pet holds its view weakly, so the view is locked for the length of the call. When the view
// is gone the call is skipped and the energy rules carry on without a picture.
template <class F>
void WithView(const TazenPet& pet, F f) {
    if (auto v = pet.PetView.lock()) f(*v);
}

// Full for feeding: a usable skill with nothing missing.
bool IsFull(const TazenPet& pet) { return pet.Skill && !pet.SkillDisabled && pet.EnergyRest < 1; }

Tessil::String EnergyFullKey(PlayerSides side) {
    return Tessil::String(side == PlayerSides::MySide ? Functions::GuiTypes::MyPetEnergyFull
                                                      : Functions::GuiTypes::DefenderPetEnergyFull);
}

}  // namespace

// The limit is worked out on every call, so an ability gained in mid-match counts at once. Only
// MySide gets the extra room: with a base of 10 and a bonus of 5, that side stores 15 and the
// other still 10.
int32_t TazenPetList::EnergyBallStorageMax() const {
    const auto& config = BuffConfig();
    int32_t max = config.StorageEnergyMax;
    if (Side == PlayerSides::MySide) {
        auto mode = CurrentMatch::Mode();
        if (mode && mode->GetCharacterAbility(Model::CharacterAbilities::EnergyBallStorage))
            max = SatAdd(max, config.PfsMoreEnergyBallStorage);
    }
    return max;
}

// The action form names the pet by its key, while the event form tells only which side has a full
// pet. The view's pulse plays in both cases, even when the row has no host.
void TazenPetList::RaiseEnergyFull(TazenPet& pet, bool asAction) {
    if (_host) {
        if (asAction) _host->Environment().DoControllerAction(EnergyFullKey(Side), pet.PetKey());
        else _host->Environment().DoControllerEvent(EnergyFullKey(Side));
    }
    WithView(pet, [](IPetView& v) { v.ScaleUpDownEffect(); });
}

// ---------------------------------------------------------------- immediate

bool TazenPetList::FillEnergyAll(int32_t count) {
    // A zero or negative count stops here, so the loop below can only add and the counter never
    // moves backwards.
    if (EnergyDisabled || count < 1) return false;
    int32_t sum = 0;
    // Walks a copy of the row, because a full pet raises a controller action in mid-loop and
    // whatever answers it may change the row. Iterating the member itself would then be invalid.
    for (const auto& pet : std::vector<PetPtr>(_inBoardPets)) {
        // Each pet that accepts adds the whole count, not the part it was short of: a count of 5
        // taken by three pets makes the sum 15. Pets that refuse add nothing.
        if (pet->IncreaseEnergy(count)) sum = SatAdd(sum, count);
        // A pet that was full already hears it again.
        if (!pet->IsEnergyMax()) WithView(*pet, [](IPetView& v) { v.EnergyFillEffect(); });
        else RaiseEnergyFull(*pet, true);
    }
    EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, sum);
    return sum > 0;
}

namespace {

// The fullest pet not yet full, first of equals; never one at energy 0.
TazenPetList::PetPtr ChooseHigherOne(const std::vector<TazenPetList::PetPtr>& pets) {
    TazenPetList::PetPtr best;
    for (const auto& pet : pets) {
        // Energy 0 is left out on purpose of the rule that this gain tops up a pet already
        // charging; a row of empty pets therefore yields no pet at all.
        if (!pet->Skill || pet->IsEnergyMax() || pet->Energy() <= 0) continue;
        // The strict comparison keeps the earlier pet on a tie: energies 3, 7, 7 choose the second
        // pet.
        if (!best || pet->Energy() > best->Energy()) best = pet;
    }
    return best;
}

}  // namespace

// Without a suitable pet the count is zeroed, so the counter stays as it is and the answer is
// false. With one, the counter takes the full count whatever the pet was still missing.
bool TazenPetList::FillEnergyForHigherOne(int32_t count) {
    if (EnergyDisabled) return false;
    auto pet = ChooseHigherOne(_inBoardPets);
    if (!pet) count = 0;
    else pet->IncreaseEnergy(count);
    EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, count);
    return count > 0;
}

// Searches every pet of the list, not just those on the board, and hands over exactly the missing
// amount. The gain stays out of the row's increment counters.
void TazenPetList::FillEnergyMaxForPet(const Tessil::String& petKey) {
    for (const auto& pet : std::vector<PetPtr>(_allPets))
        if (pet->PetKey() == petKey && pet->PetItem) pet->IncreaseEnergy(pet->EnergyRest);
}

// Each pet is given its own EnergyRest, so one missing 3 gets 3 and one missing 8 gets 8. Like the
// single-pet form, it leaves the counters alone.
void TazenPetList::FillEnergyMaxForAll() {
    for (const auto& pet : std::vector<PetPtr>(_inBoardPets)) pet->IncreaseEnergy(pet->EnergyRest);
}

// The starting amount depends on the side and goes through FillEnergyAll, so it also counts in
// EnergyIncrementCounter. The views are refreshed at the end even when the ability gives nothing.
void TazenPetList::SetInitialEnergy() {
    if (EnergyDisabled) return;
    if (auto ability = CurrentMatch::Ability()) {
        const int32_t initial =
            Side == PlayerSides::MySide ? ability->Attack_InitialEnergy : ability->Defend_InitialEnergy;
        if (initial > 0) FillEnergyAll(initial);
    }
    UpdateSkillEnergy();
}

void TazenPetList::MaximunEnergy() {
    if (EnergyDisabled) return;
    for (const auto& pet : _inBoardPets) pet->MaximunEnergy();
}

void TazenPetList::EnsureHalfEnergy() {
    if (EnergyDisabled) return;
    for (const auto& pet : _inBoardPets) pet->EnsureHalfEnergy();
}

void TazenPetList::UpdateSkillEnergy() {
    for (const auto& pet : _inBoardPets) WithView(*pet, [](IPetView& v) { v.UpdateEnergy(); });
}

// ---------------------------------------------------------------- flights

void TazenPetList::HoldBoard(float duration, std::function<void()> callback) {
    // The timer runs 0.1 s longer than the flight, so energy sent with the same duration has
    // landed before the board moves again: a 0.5 s flight holds it for 0.6 s. Without a board
    // there is no timer, and the callback does not run.
    auto* board = Board();
    if (!board) return;
    PopperExtension::CreatePopperTimer(*board, OriginPositionTypes::Stick, Side, duration + 0.1f, std::move(callback));
}

// Works in two passes: first the pets that may eat this food are gathered in row order, then
// energy is flown to them. The answer is true only if at least one of them was not yet full at
// take-off.
bool TazenPetList::AniFillEnergyByFood(TazenPiece& piece, int32_t count, bool share, const TazenSkill* except,
                                       float duration) {
    if (EnergyDisabled) return false;
    const auto& info = piece.Info();
    // A piece without a definition counts as food 0, and 0 or less means that it feeds nobody.
    const int32_t food = info ? info->FavorateFoodIndex : 0;
    if (food <= 0) return false;
    std::vector<PetPtr> candidates;
    for (const auto& pet : _inBoardPets) {
        if (!pet->Info || !pet->Skill || pet->State != GamePetState::InBoard) continue;
        // Only a pet with a usable skill is dropped for being full; one whose skill is disabled
        // stays a candidate even with nothing missing.
        if (!pet->SkillDisabled && pet->EnergyRest <= 0) continue;
        // The excepted skill is matched by identity, so a second pet with the same kind of skill
        // can still be fed.
        if (pet->BonusTimes <= 0 || (except && pet->Skill.get() == except)) continue;
        // Any of three things lets the pet through: the row's any-food mode, a pet that likes Any,
        // or an exact match of the food number.
        if (!AnyFavFoodMode && pet->FavorateFood != PetFoodType::Any &&
            static_cast<int32_t>(pet->FavorateFood) != food)
            continue;
        candidates.push_back(pet);
    }
    // Sharing needs both the config switch and the caller's consent. Otherwise only the first
    // match in row order eats: three candidates shrink to one.
    if (!(BuffConfig().SameFoodEnergyShare && share) && candidates.size() > 1) candidates.resize(1);
    // A piece that has no view sends its energy from the zero position.
    Vector3 from{};
    if (auto view = piece.PieceView()) from = view->GetPosition(true);
    bool any = false;
    for (const auto& pet : candidates) {
        // FlyEnergy answers 0 for a pet that was already full. Such a flight still takes place,
        // but it enters neither counter and does not make the call succeed.
        const int32_t sent = FlyEnergy(from, count, food, pet.get(), duration);
        if (sent < 1) continue;
        EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, sent);
        EnergyIncrementByFoodCounter = SatAdd(EnergyIncrementByFoodCounter, sent);
        any = true;
    }
    if (!any) return false;
    // Once the game has a result the energy still flies, but the board is no longer held for it.
    if (Board() && Board()->GameResult() == GameResults::None) HoldBoard(duration, nullptr);
    return true;
}

namespace {

// Shared by the fill-all and fill-first flights. The counter comes in by reference so that the
// row's own total grows with each flight that is sent.
template <class Pick>
bool FlyToPets(TazenPetList& row, const std::vector<TazenPetList::PetPtr>& pets, Vector3 position, int32_t count,
               float duration, Pick pickFirstOnly, int32_t& counter) {
    bool any = false;
    for (const auto& pet : pets) {
        // Full pets are passed over before take-off, so here they get no flight at all, unlike in
        // a direct call of FlyEnergy.
        if (pet->State != GamePetState::InBoard || pet->IsEnergyMax()) continue;
        const int32_t sent = row.FlyEnergy(position, count, 0, pet.get(), duration);
        if (sent >= 1) {
            counter = SatAdd(counter, sent);
            any = true;
        }
        // The loop ends at the first pet that passed the test above, not at the first pet in the
        // row: if the first is full, the second gets the energy.
        if (pickFirstOnly) break;
    }
    return any;
}

}  // namespace

bool TazenPetList::AniFillEnergyAll(Vector3 position, int32_t count, float duration) {
    if (count < 1 || EnergyDisabled) return false;
    // The board is held only when something took off; a row of full pets leaves it free.
    if (!FlyToPets(*this, _inBoardPets, position, count, duration, false, EnergyIncrementCounter)) return false;
    HoldBoard(duration, nullptr);
    return true;
}

bool TazenPetList::AniFillEnergyFirst(Vector3 position, int32_t count, float duration) {
    if (count < 1 || EnergyDisabled) return false;
    if (!FlyToPets(*this, _inBoardPets, position, count, duration, true, EnergyIncrementCounter)) return false;
    HoldBoard(duration, nullptr);
    return true;
}

// Uses the same choice as FillEnergyForHigherOne, but the energy arrives only at landing. This
// flight does not hold the board.
bool TazenPetList::AniFillEnergyForHigherOne(Vector3 position, int32_t count, float duration) {
    if (EnergyDisabled) return false;
    auto pet = ChooseHigherOne(_inBoardPets);
    if (!pet) return false;
    const int32_t sent = FlyEnergy(position, count, 0, pet.get(), duration);
    if (sent == 0) return false;
    EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, sent);
    return true;
}

// Starts the balls at the side's base position; the overload that takes a position does the real
// work.
bool TazenPetList::AniFillEnergyBall(int32_t count, float duration) {
    auto* board = Board();
    if (!board) return false;
    return AniFillEnergyBall(board->BoardView().GetOriginPosition(OriginPositionTypes::Base, Side, true), count,
                             duration);
}

bool TazenPetList::AniFillEnergyBall(OriginPositionTypes anchor, int32_t count, float duration) {
    auto* board = Board();
    if (!board) return false;
    Vector3 p = board->BoardView().GetOriginPosition(anchor, Side, true);
    p.x -= 0.5f;
    p.y += 0.5f;
    return AniFillEnergyBall(p, count, duration);
}

// The count is first cut to the room left in the store, and the ball eater is then served out of
// that cut. With a limit of 10, 7 stored and 5 offered, 3 balls remain; an eater missing 2 takes 2
// and 1 flies to the store.
bool TazenPetList::AniFillEnergyBall(Vector3 position, int32_t count, float duration) {
    const int32_t storageMax = EnergyBallStorageMax();
    if (EnergyDisabled || EnergyBall >= storageMax) return false;
    int32_t n = std::min(count, SatAdd(storageMax, -EnergyBall));
    if (n < 1) return false;
    // The ball eater takes its balls straight from the store's side.
    for (const auto& pet : _inBoardPets) {
        // IsFull asks for a usable skill, so an eater whose skill is disabled passes this test
        // even at full energy. The maximum below then makes its share 0.
        if (pet->State != GamePetState::InBoard || pet->FavorateFood != PetFoodType::EnergyBall || IsFull(*pet))
            continue;
        const int32_t b = std::min(n, std::max(0, pet->EnergyRest));
        if (b > 0) {
            FlyEnergyBallsToPet(pet.get(), b, false, true, duration);
            EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, b);
            n -= b;
        }
        // Only the first eater that fits is served; what it leaves goes to the store, not to a
        // second eater.
        break;
    }
    // Every ball is a flight of its own, so the stored number climbs one by one as they land,
    // while the counter already rises at take-off.
    for (int32_t i = 0; i < n; ++i) {
        PetListView->AniFillEnergyBall(position, 1, duration);
        // Balls in the air are not yet part of EnergyBall. If two volleys overlap, the clamp in
        // IncreaseEnergyBall at landing is what keeps the store within its limit.
        Fly(duration, [this] { IncreaseEnergyBall(1); }, CompletionRule::Updater);
        EnergyIncrementCounter = SatAdd(EnergyIncrementCounter, 1);
    }
    // The pet states are refreshed when the hold ends, 0.1 s after the balls were due, so that
    // they see the new store.
    HoldBoard(duration, [this] { UpdatePetStates(); });
    return true;
}

// Every change of the store passes through here and ends between 0 and the limit: 9 stored plus 3
// with a limit of 10 gives 10.
void TazenPetList::IncreaseEnergyBall(int32_t value) {
    const int32_t max = EnergyBallStorageMax();
    EnergyBall = SatAdd(EnergyBall, value);
    // The inner maximum covers a negative limit, which leaves an empty store and not a negative
    // one.
    if (EnergyBall > max) EnergyBall = std::max(0, max);
    if (EnergyBall < 0) EnergyBall = 0;
    PetListView->UpdateEnergyBall();
    // The event depends on the pets and not on the direction of the change, so spending balls
    // raises it too while a castable pet is full.
    if (IsAnyPetEnergyFull() && _host) _host->Environment().DoControllerEvent(EnergyFullKey(Side));
}

// Spending is a negative gain, so it shares the clamp and the view update: taking 5 from a store
// of 3 leaves 0.
void TazenPetList::DecreaseEnergyBall(int32_t value) {
    // -INT32_MIN does not exist: the smallest value adds as much as the store holds.
    IncreaseEnergyBall(value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -value);
}

// ---------------------------------------------------------------- tests

bool TazenPetList::IsAllEnergyMax() const {
    // An empty row answers true, as all_of does for an empty range; a pet not in the InBoard state
    // makes it false.
    return std::all_of(_inBoardPets.begin(), _inBoardPets.end(),
                       [](const auto& p) { return p->State == GamePetState::InBoard && p->IsEnergyMax(); });
}

bool TazenPetList::IsAllEnergyFullyMax() const {
    // Stricter than IsAllEnergyMax: each pet must also have a skill that is not disabled. An empty
    // row is true here as well.
    return std::all_of(_inBoardPets.begin(), _inBoardPets.end(),
                       [](const auto& p) { return p->State == GamePetState::InBoard && IsFull(*p); });
}

bool TazenPetList::IsAnyPetEnergyFull() {
    for (const auto& pet : _inBoardPets)
        if (pet->CanSkillCast() && pet->IsEnergyMax()) return true;
    return false;
}

int32_t TazenPetList::GetEnergyMatchedPetCount(const Infos::PieceInfo* info) const {
    const int32_t food = info ? info->FavorateFoodIndex : 0;
    if (food < 1) return 0;
    int32_t n = 0;
    for (const auto& pet : _inBoardPets) {
        if (!pet->CanIncreaseEnergy(true)) continue;
        // The food is read from the pet's definition, whereas AniFillEnergyByFood reads the pet's
        // own field. A pet without a definition is treated as a ball eater.
        const auto liked = pet->Info ? pet->Info->FavorateFood : PetFoodType::EnergyBall;
        if (AnyFavFoodMode || static_cast<int32_t>(liked) == food || liked == PetFoodType::Any) ++n;
    }
    return n;
}

// A key without a piece definition reaches the overload as null, which reads it as food 0 and
// answers false.
bool TazenPetList::ContainsFavorateFood(const Tessil::String& key) const {
    auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
    return ContainsFavorateFood(info.get(), nullptr);
}

bool TazenPetList::ContainsFavorateFood(const Infos::PieceInfo* info, const TazenSkill* except) const {
    const int32_t food = info ? info->FavorateFoodIndex : 0;
    if (food < 1) return false;
    for (const auto& pet : _inBoardPets) {
        if (pet->State != GamePetState::InBoard || !pet->Info) continue;
        // The definition's food must equal the piece's number exactly; the any-food mode plays no
        // part in this test.
        if (static_cast<int32_t>(pet->Info->FavorateFood) != food) continue;
        if (except && pet->Skill.get() == except) continue;
        if (IsFull(*pet)) continue;
        return true;
    }
    return false;
}

std::vector<Tessil::String> TazenPetList::FindFavorateFoods() const {
    std::vector<Tessil::String> keys;
    const auto& foods = BuffConfig().FavorateFoods;
    for (const auto& pet : _inBoardPets) {
        if (pet->State != GamePetState::InBoard || !pet->Info || IsFull(*pet)) continue;
        const auto food = pet->Info->FavorateFood;
        // Any and EnergyBall name no single food piece, so they have no key to offer.
        if (food == PetFoodType::Any || food == PetFoodType::EnergyBall) continue;
        // The food number serves as the index into the config list, and one beyond its end is
        // dropped. Two pets with the same food put its key in the list twice.
        const auto i = static_cast<std::size_t>(food);
        if (i < foods.size()) keys.push_back(foods[i]);
    }
    return keys;
}

// Both counters are cleared together because the food counter is a part of the total: each gain by
// food is added to both.
void TazenPetList::ResetEnergyCounter() {
    EnergyIncrementCounter = 0;
    EnergyIncrementByFoodCounter = 0;
}

void TazenPetList::SetAnyFavFoodMode(bool mode) {
    // Views hear only of a real change, so setting the same mode twice does not override or cancel
    // twice.
    if (mode == AnyFavFoodMode) return;
    AnyFavFoodMode = mode;
    for (const auto& pet : _allPets)
        WithView(*pet, [mode](IPetView& v) {
            if (mode) v.OverrideFoodType(PetFoodType::Any);
            else v.CancelOverrideFoodType();
        });
}

// ---------------------------------------------------------------- flights

void TazenPetList::Later(float seconds, std::function<void()> fn) {
    // A plain delay: unlike Fly, it is not counted in _flights. Without a board the function is
    // dropped.
    IBoardParts* board = Board();
    if (!board) return;
    board->Scheduler().After(seconds, this, _alive.Guard(std::move(fn)));
}

void TazenPetList::Fly(float seconds, std::function<void()> landed, CompletionRule rule) {
    IBoardParts* board = Board();
    if (!board) return;
    // Counted before scheduling and uncounted at landing, so _flights is the number still under
    // way. The decrement comes before the landing function, which therefore no longer sees its own
    // flight.
    ++_flights;
    board->Scheduler().After(
        seconds, this,
        _alive.Guard([this, landed = std::move(landed)] {
            --_flights;
            if (landed) landed();
        }),
        rule);
}

int32_t TazenPetList::FlyEnergy(Vector3 position, int32_t count, int32_t foodIndex, TazenPet* pet, float duration) {
    // The picture starts at once, while the energy itself is added only when the timer of the same
    // duration lands.
    PetListView->AniFillEnergy(position, count, foodIndex, pet, duration);
    // A pet full at take-off still gets the flight and its energy; only the
    // answer (what the counters count) says it was full.
    const int32_t sent = IsEnergyMax(pet) ? 0 : count;
    // Paired with the -1 at landing, so EnergyIncreasing tells how many flights are on their way
    // to this pet.
    AddEnergyIncreasing(pet, 1);
    Fly(
        duration,
        [this, pet, count] {
            // The raw pointer may be out of date by now. Each helper called here looks the pet up
            // through Live and does nothing when it finds none, so the pointer must not be used
            // directly.
            AddEnergyIncreasing(pet, -1);
            IncreaseEnergy(pet, count);
            // A pet left short of full shows the fill itself, as its view lands the picture.
            if (IsEnergyMax(pet)) OnEnergyFull(pet);
        },
        CompletionRule::Updater);
    return sent;
}

void TazenPetList::FlyEnergyBallsToPet(TazenPet* pet, int32_t count, bool toSkillFocusPosition, bool increaseEnergy,
                                       float duration) {
    PetListView->AniFillEnergyBallToPet(pet, count, toSkillFocusPosition, increaseEnergy, duration);
    for (int32_t i = 0; i < count; ++i) {
        // Ball 0 lands after the duration and each further one a gap later, so the third arrives
        // at duration plus two gaps.
        const float at = static_cast<float>(i) * LookDurations::EnergyBallGap + duration;
        Fly(
            at,
            [this, pet, increaseEnergy] {
                // Without increaseEnergy the flights are still timed and counted but bring
                // nothing. The increment counter is left to the caller, as AniFillEnergyBall does.
                if (increaseEnergy) IncreaseEnergy(pet, 1);
            },
            CompletionRule::Updater);
    }
}

void TazenPetList::FadeInFromOtherList(const TazenPetList* other, std::function<void()> onComplete) {
    // The view starts the fade even without a board; only the timed completion needs one.
    PetListView->FadeInFromOtherList(other ? other->PetListView : nullptr);
    IBoardParts* board = Board();
    if (!board) return;
    // Over in real time, counted from here, with or without cards: the last
    // card is home after 0.9 s of game time, so by then at any speed-up.
    ++_flights;
    // Counted in _flights like any other flight, but timed by the unscaled clock, so a change of
    // game speed does not move the completion.
    board->Scheduler().AfterUnscaled(LookDurations::PetFadeInComplete, this,
                                     _alive.Guard([this, onComplete = std::move(onComplete)] {
                                         --_flights;
                                         if (onComplete) onComplete();
                                     }));
}

// ---------------------------------------------------------------- landings

bool TazenPetList::IsEnergyMax(TazenPet* pet) const {
    auto live = Live(pet);
    return live && live->IsEnergyMax();
}

void TazenPetList::AddEnergyIncreasing(TazenPet* pet, int32_t delta) {
    // The floor of 0 keeps an unmatched landing from making the number of incoming flights
    // negative.
    if (auto live = Live(pet)) live->EnergyIncreasing = std::max(0, SatAdd(live->EnergyIncreasing, delta));
}

void TazenPetList::IncreaseEnergy(TazenPet* pet, int32_t count) {
    if (auto live = Live(pet)) live->IncreaseEnergy(count);
}

void TazenPetList::OnEnergyFull(TazenPet* pet) {
    // Landings use the event form, which names only the side; FillEnergyAll uses the action form
    // with the pet's key.
    if (auto live = Live(pet)) RaiseEnergyFull(*live, false);
}

}  // namespace Varnik::Game
