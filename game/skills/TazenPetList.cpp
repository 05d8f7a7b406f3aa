// The pet row: loading, the script operations, filling the board row, states
// and queries.
#include "game/skills/TazenPetList.h"

#include <algorithm>

#include "config/LevelInfo.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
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
#include "game/pieces/TazenPiece.h"
#include "game/skills/SkillExtensions.h"
#include "model/registry/LevelResults.h"

namespace Varnik::Game {

namespace {

template <class F>
void WithView(const TazenPet& pet, F f) {
    if (auto v = pet.PetView.lock()) f(*v);
}

bool HasTaunt(const TazenPet& pet) {
    if (!pet.PetItem) return false;
    return pet.Side == PlayerSides::MySide ? pet.PetItem->HasPetAbility(Model::AttackAbilities::Taunt)
                                           : pet.PetItem->HasPetAbility(Model::DefendAbilities::Taunt);
}

void Erase(std::vector<TazenPetList::PetPtr>& list, const TazenPet* pet) {
    list.erase(std::remove_if(list.begin(), list.end(), [pet](const auto& p) { return p.get() == pet; }), list.end());
}

}  // namespace

TazenPetList::TazenPetList(IPetListView* view, IPetRowHost* host) : PetListView(view), _host(host) {
    if (!view) throw Tessil::ArgumentNullException("petListComp");
}

// Views and pets may live on through other references, and their handlers capture this. Pets
// deleted earlier were already unhooked by DeleteGamePets.
TazenPetList::~TazenPetList() {
    for (const auto& p : _allPets) Unsubscribe(*p);
}

IBoardParts* TazenPetList::Board() const { return _board ? _board : PartsOf(PetListView->BoardMain()); }

// ---------------------------------------------------------------- loading

void TazenPetList::SetSeed(int32_t seed) {
    _rndSeed = seed;
    _rnd.Seed(seed);
}

// Leaves the pet in the InLib state and records it in _allPets only, so the caller still has to
// put it in the board or library list. The view has to be alive here, or the pet's constructor
// throws.
TazenPetList::PetPtr TazenPetList::CreateGamePet(const std::shared_ptr<Model::PlayerPetItem>& card, bool fillIn) {
    auto view = PetListView->CreatePet(fillIn);
    auto pet = std::make_shared<TazenPet>(view);
    pet->Initialize(this, Side, card);
    Subscribe(*pet);
    pet->SetState(GamePetState::InLib);
    WithView(*pet, [&](IPetView& v) { v.SetCardBackMode(pet->CardBackMode); });
    _allPets.push_back(pet);
    return pet;
}

void TazenPetList::Subscribe(TazenPet& pet) {
    if (auto v = pet.PetView.lock()) v->SetPetClicked([this](IPetView& sender) { Pet_PetClicked(&sender); });
    pet.PetSkillStarted.Add([this](TazenPet& sender) { Pet_PetSkillStarted(sender); });
    pet.PetSkillFinished.Add([this](TazenPet& sender) { Pet_PetSkillFinished(sender); });
}

// Clears the pet's two event lists entirely, so handlers added by other listeners go as well.
void TazenPetList::Unsubscribe(TazenPet& pet) {
    if (auto v = pet.PetView.lock()) v->SetPetClicked(nullptr);
    pet.PetSkillStarted.Clear();
    pet.PetSkillFinished.Clear();
}

void TazenPetList::ReloadAllPets(int32_t shuffleSeed) {
    auto mode = CurrentMatch::Mode();
    ReloadAllPets(shuffleSeed, mode ? mode->GetPets(Side) : std::vector<std::shared_ptr<Model::PlayerPetItem>>{});
}

void TazenPetList::ReloadAllPets(int32_t shuffleSeed, const std::vector<std::shared_ptr<Model::PlayerPetItem>>& cards) {
    if (!Board()) throw Tessil::NullReferenceException("TazenPetList.ReloadAllPets: the row has no board");
    DeleteAllGamePets(false);
    _defeatedPets.clear();
    auto mode = CurrentMatch::Mode();
    if (mode) {
        for (const auto& card : cards) {
            if (!card) continue;
            CreateGamePet(card, false);
        }
        // Only a positive seed shuffles, and the mode has to allow it. The shuffle works on
        // _allPets before the library copies it, so both share the new order.
        if (shuffleSeed > 0 && mode->ShuffleCards()) {
            Tessil::Helpers::SeededRandom shuffle(shuffleSeed);
            Tessil::Helpers::RandomHelper::Shuffle(_allPets, shuffle);
        }
    }
    // All pets start in the library, and the deal then takes them from its front.
    // PickUpFirstPetInLib erases what it returns, so each pet ends up in exactly one of the two
    // lists.
    _inLibPets = _allPets;
    for (int32_t i = 0; i < NumMaxPetInBoard; ++i) {
        auto pet = PickUpFirstPetInLib(nullptr, false);
        if (!pet) break;
        pet->SetState(GamePetState::InBoard);
        _inBoardPets.push_back(pet);
    }
    ReindexBoardPets();
    SortBoardSiblings();
    PetListView->UpdatePetsPosition(false, false);
    // Restarting from the stored seed makes the skill seeds independent of draws made before the
    // reload.
    _rnd.Seed(_rndSeed);
    NextSkillSeed();
}

// Each pet with a skill takes two draws, in _allPets order, and one without takes none. The order
// and number of pets therefore decide which seed a skill gets.
void TazenPetList::NextSkillSeed() {
    for (const auto& pet : _allPets) {
        if (!pet->Skill) continue;
        const int32_t a = _rnd.NextInt();
        const int32_t b = _rnd.NextInt();
        pet->Skill->UpdateSeed(a ^ b);
    }
}

// Unhooks each pet before its view is hidden or moved, so the row gets no more clicks from it, and
// keeps it once in _retiredPets so that the object outlives its place in the row. Only the passed
// list is emptied; callers clear the others themselves.
void TazenPetList::DeleteGamePets(std::vector<PetPtr>& list, bool tween) {
    const auto copy = list;
    for (const auto& pet : copy) {
        if (!pet) continue;
        Unsubscribe(*pet);
        if (std::find(_retiredPets.begin(), _retiredPets.end(), pet) == _retiredPets.end())
            _retiredPets.push_back(pet);
        auto view = pet->PetView.lock();
        if (!view) continue;
        // The row view owns its card views; moving out ends in the view's own removal.
        if (tween) view->MoveOut(0.0f);
        else view->HidePet();
    }
    list.clear();
}

void TazenPetList::DeleteAllGamePets(bool tween) {
    DeleteGamePets(_allPets, tween);
    _inLibPets.clear();
    _inBoardPets.clear();
    _defeatedPets.clear();
    // _allPets is empty by now, so Live finds nothing and a casting pet is dropped together with
    // its index.
    if (CastingPet && !Live(CastingPet.get())) {
        CastingPet = nullptr;
        CastingPetIndex = -1;
    }
}

void TazenPetList::AddGamePet(const std::shared_ptr<Model::PlayerPetItem>& petItem, bool tween) {
    if (!petItem) return;
    // A card whose key is already in the row, on the board or in the library, is ignored, because
    // key lookups return only the first match.
    if (GetTazenPet(petItem->Pet)) return;
    auto pet = CreateGamePet(petItem, true);
    if (InBoardPetCount() < NumMaxPetInBoard) {
        pet->SetState(GamePetState::InBoard);
        _inBoardPets.push_back(pet);
    } else {
        _inLibPets.push_back(pet);
    }
    ReindexBoardPets();
    PetListView->UpdatePetsPosition(tween, false);
    NextSkillSeed();
}

bool TazenPetList::RemoveGamePet(const Tessil::String& key, bool tween) {
    auto pet = GetTazenPet(key);
    if (!pet) return false;
    Erase(_inLibPets, pet.get());
    Erase(_inBoardPets, pet.get());
    Erase(_allPets, pet.get());
    // DeleteGamePets empties the list it is given, so it gets a list of its own; the local pointer
    // keeps the pet alive after the three erasures. The freed board slot is not refilled here, the
    // remaining pets only close up.
    std::vector<PetPtr> one{pet};
    DeleteGamePets(one, tween);
    if (CastingPet == pet) {
        CastingPet = nullptr;
        CastingPetIndex = -1;
    }
    ReindexBoardPets();
    PetListView->UpdatePetsPosition(false, false);
    return true;
}

void TazenPetList::PreviewAllPets(float delay) {
    for (const auto& pet : _allPets) {
        pet->SetState(GamePetState::Preview);
        WithView(*pet, [](IPetView& v) { v.SetCardBackMode(false); });
    }
    PetListView->UpdatePetsPosition(false, false);
    PetListView->UpdatePreviewPosition_InLibPets(false);
    PetListView->UpdatePreviewPosition(true, 0.3f, delay);
}

void TazenPetList::FinishPreviewAllPets() {
    for (const auto& pet : _allPets) WithView(*pet, [](IPetView& v) { v.UpdateCardBackMode(); });
    for (const auto& pet : _inBoardPets) {
        pet->SetState(GamePetState::InBoard);
        WithView(*pet, [](IPetView& v) { v.UpdateEnergy(); });
    }
    for (const auto& pet : _inLibPets) {
        pet->SetState(GamePetState::InLib);
        WithView(*pet, [](IPetView& v) {
            v.UpdateCardBackMode();
            v.UpdateEnergy();
        });
    }
    PetListView->UpdatePetsPosition(true, false);
    // Starts at 1 so that the first library card, the next in line to be dealt, stays in view
    // while the rest slide away.
    for (std::size_t i = 1; i < _inLibPets.size(); ++i)
        if (auto v = _inLibPets[i]->PetView.lock()) v->MoveOut(0.0f);
}

// ---------------------------------------------------------------- filling

void TazenPetList::ReindexBoardPets() {
    // Index and position follow the list order, so this has to run after each change of
    // _inBoardPets. IndexOfInBoardPet returns the stored Index and would otherwise be stale.
    for (std::size_t i = 0; i < _inBoardPets.size(); ++i) _inBoardPets[i]->UpdateIndex(static_cast<int32_t>(i));
}

void TazenPetList::SortBoardSiblings() {
    // The first board pet is drawn on top: the sibling order itself is the
    // view's business, told by placing each pet at its slot.
    const int32_t n = InBoardPetCount();
    for (int32_t i = 0; i < n; ++i)
        PetListView->SetPetPosition(_inBoardPets[static_cast<std::size_t>(i)].get(), n - 1 - i);
}

// Settles the board after casting: a cancelled pet returns to InBoard and keeps its slot, a cast
// one goes to the end of the library, and pets in other states stay. After an erase i is not
// advanced, because the next pet has moved into its place.
void TazenPetList::CleanUpInboardPets(const TazenPet* except, bool moveOutAni) {
    for (std::size_t i = 0; i < _inBoardPets.size();) {
        PetPtr pet = _inBoardPets[i];
        if (pet.get() == except) {
            ++i;
            continue;
        }
        if (!pet) {
            _inBoardPets.erase(_inBoardPets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (pet->State == GamePetState::SkillCancelled) {
            pet->SetState(GamePetState::InBoard);
            ++i;
            continue;
        }
        if (pet->State == GamePetState::SkillCasted) {
            _inBoardPets.erase(_inBoardPets.begin() + static_cast<std::ptrdiff_t>(i));
            _inLibPets.push_back(pet);
            // The slide may end after the pet was deleted, so the callback holds it weakly and
            // also asks Live: a pet kept in _retiredPets still passes the lock but is no longer
            // part of the row.
            auto toLibrary = [this, weak = std::weak_ptr<TazenPet>(pet)] {
                auto p = weak.lock();
                if (!p || !Live(p.get())) return;
                // A small library can deal the card out again before its
                // slide ends; it then stands on the board and stays there.
                if (std::find(_inLibPets.begin(), _inLibPets.end(), p) == _inLibPets.end()) return;
                PetListView->SetPetPosition(p.get(), 0);
                p->SetState(GamePetState::InLib);
                WithView(*p, [&](IPetView& v) { v.SetCardBackMode(p->CardBackMode); });
            };
            auto view = pet->PetView.lock();
            if (moveOutAni && view) {
                view->MoveOut(0.0f);
                Later(LookDurations::PetMoveOut, std::move(toLibrary));
            } else {
                toLibrary();
            }
            continue;
        }
        ++i;
    }
    ReindexBoardPets();
}

// Takes the pet out of the library, so the caller has to place it or it stands in neither list.
// Extra fills pass over pets that one has already dealt this turn. Null means that no pet
// qualifies.
TazenPetList::PetPtr TazenPetList::PickUpFirstPetInLib(const TazenPet* except, bool exceptExtraFill) {
    for (std::size_t i = 0; i < _inLibPets.size(); ++i) {
        const auto& pet = _inLibPets[i];
        if (pet.get() == except) continue;
        if (exceptExtraFill && pet->ExtraFillThisTurn) continue;
        PetPtr picked = pet;
        _inLibPets.erase(_inLibPets.begin() + static_cast<std::ptrdiff_t>(i));
        return picked;
    }
    return nullptr;
}

TazenPetList::PetPtr TazenPetList::PickUpRandomPetInLib() {
    // An empty library returns before the draw and so does not advance the board's random
    // sequence.
    if (_inLibPets.empty()) return nullptr;
    auto* board = Board();
    if (!board) throw Tessil::NullReferenceException("TazenPetList.PickUpRandomPetInLib: the row has no board");
    const int32_t i = board->Random().Range(0, InLibPetCount());
    if (i < 0 || i >= InLibPetCount()) return nullptr;
    PetPtr picked = _inLibPets[static_cast<std::size_t>(i)];
    _inLibPets.erase(_inLibPets.begin() + i);
    return picked;
}

bool TazenPetList::FillOnePet(const TazenPet* except, bool extraFill) {
    if (InBoardPetCount() >= NumMaxPetInBoard) return false;
    auto pet = PickUpFirstPetInLib(except, extraFill);
    if (!pet) return false;
    if (!pet->PetItem) throw Tessil::NullReferenceException("pet item is null : ");
    // Read now because ReindexBoardPets overwrites Index at the end. A pet with Index 3 keeps its
    // card where it stands, while any other is first moved to the fill-in position.
    const bool shownNext = pet->Index == 3;
    pet->SetState(GamePetState::InBoard);
    if (!shownNext) PetListView->MovePetToFillInPosition(pet.get());
    // A taunt pet enters at the front and shifts the others: T joining A and B gives T, A, B. A
    // later taunt pet goes ahead of an earlier one.
    if (HasTaunt(*pet)) _inBoardPets.insert(_inBoardPets.begin(), pet);
    else _inBoardPets.push_back(pet);
    if (extraFill) pet->ExtraFillThisTurn = true;

    std::optional<float> initial = Side == PlayerSides::MySide
                                       ? pet->PetItem->GetAbilityValue(Model::AttackAbilities::InitialEnergy)
                                       : pet->PetItem->GetAbilityValue(Model::DefendAbilities::InitialEnergy);
    // Runs after the pet has joined _inBoardPets, so the newcomer is on the board when the energy
    // is handed out. The value is cut to a whole number: 2.9 fills 2.
    if (initial && *initial > 0.0f) FillEnergyAll(Tessil::SaturatingTruncate<int32_t>(*initial));

    WithView(*pet, [](IPetView& v) { v.UpdateEnergy(); });
    ReindexBoardPets();
    return true;
}

void TazenPetList::FillPets() {
    // Cast pets return to the library first, which frees their slots and also makes them available
    // to this refill: if the library was empty, a pet that was just cast is dealt straight back.
    CleanUpInboardPets(nullptr, true);
    bool any = false;
    while (InBoardPetCount() < NumMaxPetInBoard && !_inLibPets.empty()) {
        if (!FillOnePet(nullptr, false)) break;
        any = true;
    }
    if (any) PlaySound("Game_Card");
    SortBoardSiblings();
    PetListView->UpdatePetsPosition(true, false);
}

bool TazenPetList::FillExtraPets(int32_t count) {
    if (count <= 0) return false;
    // Cleans up without the slide, so cast pets are already in the InLib state when dealing
    // starts. If the board is full, or each library pet has had its extra fill this turn, nothing
    // is dealt and the failure notice is shown.
    CleanUpInboardPets(nullptr, false);
    bool any = false;
    for (int32_t i = 0; i < count; ++i)
        if (FillOnePet(nullptr, true)) any = true;
    if (!any) {
        ShowNotice("Game_Notice_FillCardFailed");
        return false;
    }
    PlaySound("Game_Card");
    ShowNotice(count > 2 ? "Game_Notice_FillCardAll" : "Game_Notice_FillCard1");
    PetListView->UpdatePetsPosition(true, true);
    return true;
}

void TazenPetList::BringPetToBoard(const Tessil::String& petKey) {
    if (IndexOfInBoardPet(petKey) >= 0) return;
    if (std::none_of(_inLibPets.begin(), _inLibPets.end(), [&](const auto& p) { return p->PetKey() == petKey; }))
        return;
    // Each round sends the front pet away and refills; the row cycles through
    // its library at most once, so the loop is bounded by the pet count.
    const std::size_t rounds = _allPets.size();
    for (std::size_t r = 0; r < rounds && IndexOfInBoardPet(petKey) < 0; ++r) {
        // Marking the front pet SkillCasted makes FillPets send it to the library's end and deal
        // the next one. With a full board A, B, C and a library D, E without taunts, asking for E
        // gives B, C, D after one round and C, D, E after two.
        if (!_inBoardPets.empty()) _inBoardPets.front()->SetState(GamePetState::SkillCasted);
        FillPets();
    }
}

void TazenPetList::AniFakeMoveOutAllPets() {
    for (const auto& pet : _inBoardPets)
        if (auto v = pet->PetView.lock()) v->MoveOut(0.0f);
    for (const auto& pet : _inLibPets) {
        pet->Index = 0;
        pet->PositionType = OriginPositionTypes::Skill1;
        if (pet->Skill) pet->Skill->PositionType = OriginPositionTypes::Skill1;
        WithView(*pet, [](IPetView& v) { v.HidePet(); });
    }
}

void TazenPetList::HandleNewTurn() {
    for (const auto& pet : _allPets) pet->ExtraFillThisTurn = false;
}

// ---------------------------------------------------------------- states

void TazenPetList::SetInBoardPetsState(GamePetState state) {
    for (const auto& pet : _inBoardPets) pet->SetState(state);
}

void TazenPetList::UpdatePetStates() {
    for (const auto& pet : _allPets) WithView(*pet, [](IPetView& v) { v.UpdateState(); });
}

void TazenPetList::ShowUseHints() {
    int32_t n = 0;
    for (const auto& pet : _inBoardPets) {
        if (!pet->CanSkillCast()) continue;
        // n counts ready pets, not slots: if only the first and third can cast, their delays are 0
        // and 0.1.
        const float delay = 0.1f * static_cast<float>(n++);
        WithView(*pet, [delay](IPetView& v) { v.ShowUseHint(delay); });
    }
}

void TazenPetList::ShowFingerTips(int32_t index) {
    if (auto pet = GetTazenPet(index)) WithView(*pet, [](IPetView& v) { v.SetFingerTipsShow(true); });
}

void TazenPetList::CloseFingerTips() {
    for (const auto& pet : _inBoardPets) WithView(*pet, [](IPetView& v) { v.SetFingerTipsShow(false); });
}

// ---------------------------------------------------------------- queries

const TazenPetList::PetPtr& TazenPetList::GetInBoardPetAt(int32_t i) const {
    // Throws on a bad index, where GetTazenPet(index) returns null. The returned reference points
    // into the list and holds only until the list changes.
    if (i < 0 || i >= InBoardPetCount()) throw Tessil::ArgumentOutOfRangeException("index");
    return _inBoardPets[static_cast<std::size_t>(i)];
}

const TazenPetList::PetPtr& TazenPetList::GetInLibPetAt(int32_t i) const {
    if (i < 0 || i >= InLibPetCount()) throw Tessil::ArgumentOutOfRangeException("index");
    return _inLibPets[static_cast<std::size_t>(i)];
}

TazenPetList::PetPtr TazenPetList::GetTazenPet(int32_t index) const {
    if (index < 0 || index >= InBoardPetCount()) return nullptr;
    return _inBoardPets[static_cast<std::size_t>(index)];
}

TazenPetList::PetPtr TazenPetList::GetTazenPet(const Tessil::String& key) const {
    for (const auto& pet : _allPets)
        if (pet->PetItem && pet->PetItem->Pet == key) return pet;
    return nullptr;
}

std::shared_ptr<TazenSkill> TazenPetList::GetSkill(int32_t index) const {
    auto pet = GetTazenPet(index);
    return pet ? pet->Skill : nullptr;
}

int32_t TazenPetList::IndexOfInBoardPet(const Tessil::String& key) const {
    // The card is tested as well, because PetKey gives an empty string for a pet without one,
    // which could otherwise match the key.
    for (const auto& pet : _inBoardPets)
        if (pet->PetKey() == key && pet->PetItem) return pet->Index;
    return -1;
}

// Looks at energy only, stored balls included. IsAnySkillReady also requires the InBoard state and
// the skill's own check, so it can be false while this returns a pet.
TazenPetList::PetPtr TazenPetList::GetFirstReadySkill() const {
    for (const auto& pet : _inBoardPets)
        if (pet->IsEnergyMax()) return pet;
    return nullptr;
}

TazenPetList::PetPtr TazenPetList::GetFirstInLibPet() const { return _inLibPets.empty() ? nullptr : _inLibPets[0]; }

// Keeps one entry per slot, with an empty key for a pet without a card, so positions match the
// board. The library and defeated lists leave such pets out.
std::vector<Tessil::String> TazenPetList::GetInBoardPetKeys() const {
    std::vector<Tessil::String> keys;
    for (const auto& pet : _inBoardPets) keys.push_back(pet->PetKey());
    return keys;
}

std::vector<Tessil::String> TazenPetList::GetInLibraryPetKeys() const {
    std::vector<Tessil::String> keys;
    for (const auto& pet : _inLibPets)
        if (pet->PetItem) keys.push_back(pet->PetKey());
    return keys;
}

std::vector<Tessil::String> TazenPetList::GetDefeatedPetKeys() const {
    std::vector<Tessil::String> keys;
    for (const auto& pet : _defeatedPets)
        if (pet->PetItem) keys.push_back(pet->PetKey());
    return keys;
}

TazenPetList::PetPtr TazenPetList::FindGamePet(Model::AttackAbilities ability) const {
    for (const auto& pet : _inBoardPets)
        if (pet->PetItem && pet->PetItem->HasPetAbility(ability)) return pet;
    return nullptr;
}

TazenPetList::PetPtr TazenPetList::FindGamePet(Model::DefendAbilities ability) const {
    for (const auto& pet : _inBoardPets)
        if (pet->PetItem && pet->PetItem->HasPetAbility(ability)) return pet;
    return nullptr;
}

// The first match in board order gives the position. Without one, this overload falls back to Step
// and the defend overload to None.
OriginPositionTypes TazenPetList::FindPosition(Model::AttackAbilities ability) const {
    auto pet = FindGamePet(ability);
    return pet ? pet->PositionType : OriginPositionTypes::Step;
}

OriginPositionTypes TazenPetList::FindPosition(Model::DefendAbilities ability) const {
    auto pet = FindGamePet(ability);
    return pet ? pet->PositionType : OriginPositionTypes::None;
}

bool TazenPetList::IsAnySkillReady() const {
    for (const auto& pet : _inBoardPets)
        if (pet->CanSkillCast()) return true;
    return false;
}

// Turns a raw pointer into a shared one by comparing addresses, without dereferencing it, so it
// can be asked about a pet that no longer exists. Only pets in _allPets count as live.
TazenPetList::PetPtr TazenPetList::Live(const TazenPet* pet) const {
    if (!pet) return nullptr;
    for (const auto& p : _allPets)
        if (p.get() == pet) return p;
    return nullptr;
}

void TazenPetList::ShowNotice(const char* clientTextKey) {
    if (_host) _host->ShowBigNotice(clientTextKey);
}

void TazenPetList::PlaySound(const char* name) {
    if (_host) _host->Environment().PlaySound(Tessil::String(name));
}

}  // namespace Varnik::Game
