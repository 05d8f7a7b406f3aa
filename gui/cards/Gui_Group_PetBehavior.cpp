/*
 * Lays out two lists of card items on a shared grid: the player's pets outside the focusing deck,
 * and the pets not owned. PerformDisplay stores the pets and draws at once if the group has
 * started. A redraw filters and sorts the list, takes over cards from the last draw, makes those
 * lacking, destroys the leftovers and writes the height to the group's span, which the page reads.
 * Update then shows or hides cards by their seen height. A set focusing key replaces the owned
 * group's normal layout with a single sliding card.
 */
#include "gui/cards/Gui_Group_PetBehavior.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <tuple>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/SceneObjectHelper.h"
#include "gui/shell/Gui_SpanBehavior.h"
#include "gui/shell/LayoutKinds.h"
#include "model/definitions/PetInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/ICardDeckService.h"
#include "registry/IDataService.h"
#include "framework/reactive/DezListeners.h"
#include "model/registry/ModelData.h"
#include "registry/Rexes.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Model::CardProfession;
using Varnik::Model::PlayerPetItem;
using Platform::Vector3;

namespace {

void LogError(const std::string& text) { Tessil::Logs::LogError(Tessil::LogMessage(text)); }

// Null is accepted because a redraw leaves empty entries in its old list where cards were taken
// over.
void DestroyCard(const std::shared_ptr<Gui_CardItemBehavior>& card) {
    if (!card) return;
    if (auto obj = card->OwnerShared())
        if (auto* engine = Platform::Engine::Current()) engine->Destroy(obj);
}

}  // namespace

// The index runs left to right, then down. Index 5 is column 1, row 1: x = 78 - 118 = -40 and y =
// -130.
Vector3 PetGroupGrid::Position(size_t index) {
    const auto column = static_cast<float>(index % Columns);
    const auto row = static_cast<float>(index / Columns);
    return Vector3(column * ColumnWidth + Left, -RowHeight * row, 0);
}

// 0.25 is one over the four columns and must change along with Columns. A begun row counts as
// whole: 5 cards give ceil(1.25) = 2 rows, a height of 260; no cards give 0.
float PetGroupGrid::RowsHeight(size_t count) {
    return std::ceil(static_cast<float>(count) * 0.25f) * RowHeight;
}

void PetGroupGrid::Place(Gui_CardItemBehavior& card, size_t index) {
    if (auto* obj = card.Owner()) {
        obj->SetLocalPosition(Position(index));
        obj->SetLocalScale(Vector3(CardScale, CardScale, 1));
    }
}

// Null stands for no mapper, a producer that throws (logged), a view of another type, or a card
// without a scene object. A card that is returned therefore has an owner.
std::shared_ptr<Gui_CardItemBehavior> PetGroupGrid::NewCard(Platform::SceneObject& parent, const Tessil::String& id) {
    auto mapper = Tessil::Dez::Mapping::DezMapper::Global();
    if (!mapper) return nullptr;
    std::shared_ptr<Varnik::Views::ICardItemView> view;
    try {
        view = mapper->Produce<Varnik::Views::ICardItemView>(id);
    } catch (const std::exception& e) {
        LogError(std::string("The pet group's card item: ") + e.what());
        return nullptr;
    }
    auto card = std::dynamic_pointer_cast<Gui_CardItemBehavior>(view);
    if (!card || !card->Owner()) return nullptr;
    card->Owner()->SetParent(&parent, true);
    return card;
}

SeenHeights::SeenHeights(const Platform::Engine& engine) : _camera(Platform::Camera::Main(engine)) {}

float SeenHeights::Y(const Platform::SceneObject& space, Vector3 world) const {
    if (!_camera) return world.y;
    const Vector3 screen = Platform::Canvas::WorldToScreenPoint(space, world);
    return _camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0)).y;
}

float PetGroupGrid::SeenY(const Platform::SceneObject& space, Vector3 world) {
    return SeenHeights(space.GetEngine()).Y(space, world);
}

// Runs over hidden cards as well, so a card scrolled back into the band is shown again. Code that
// hides a card for another reason must stop these calls first, as FocusingLayout does with
// _posUpdate.
void PetGroupGrid::ShowInBand(Gui_CardItemBehavior& card, const SeenHeights& seen) {
    auto* obj = card.Owner();
    if (!obj) return;
    const float y = seen.Y(*obj);
    obj->SetActive(y > VisibleMinY && y < VisibleMaxY);
}

// ---- owned pets

LayoutKindDef Gui_Group_PetBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_PetBehavior>("Gui_Group_PetBehavior", {});
}

Gui_Group_PetBehavior::Pets Gui_Group_PetBehavior::ListedPets(const Pets& pets, Varnik::Model::CardDeckTypes deck,
                                                               CardProfession deckProfession) {
    Pets listed;
    for (auto& entry : Listed(pets, deck, deckProfession)) listed.push_back(std::move(entry.pet));
    return listed;
}

std::vector<Gui_Group_PetBehavior::ListedPet> Gui_Group_PetBehavior::Listed(const Pets& pets,
                                                                            Varnik::Model::CardDeckTypes deck,
                                                                            CardProfession deckProfession) {
    const auto& cache = VarnikClientGlobal::DataCache();
    // The deck's profession first, then by profession value; then rarity,
    // then unlock level; equal pets keep their order. A pet without
    // definition counts as not enabled and is left out (it would draw nothing).
    // Each pet's definition is read once here and kept with it: lookups per
    // comparison or per drawing step would dominate a long list's redraw.
    using Key = std::tuple<int, int, int, int>;
    std::vector<std::pair<Key, ListedPet>> keyed;
    keyed.reserve(pets.size());
    for (const auto& pet : pets) {
        if (!pet) continue;
        // A record without a key would fail the redraw half-way: it is left out.
        if (pet->Pet.IsNullOrEmpty()) {
            LogError("Pet: an owned pet without a key is left out of the card page");
            continue;
        }
        auto info = pet->GetPetObject();
        if (!info || !info->GetIsEnabled()) continue;
        if (cache && cache->IsPetEquiped(deck, pet->Pet)) continue;
        // The deck's own profession becomes -1 and so sorts ahead of values from 0 up. With a deck
        // profession of 2, pets of professions 0, 2, 1 get 0, -1, 1 and are listed as 2, 0, 1.
        const int profession = info->Profession == deckProfession ? -1 : static_cast<int>(info->Profession);
        const Key key(0, profession, static_cast<int>(info->Rare), static_cast<int>(info->UnlockCharacterLevel));
        keyed.emplace_back(key, ListedPet{pet, std::move(info)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ListedPet> listed;
    listed.reserve(keyed.size());
    for (auto& [key, entry] : keyed) listed.push_back(std::move(entry));
    return listed;
}

void Gui_Group_PetBehavior::PerformDisplay(Pets pets) {
    _pets = std::move(pets);
    _hasData = true;
    if (IsStarted()) UpdateDisplay();
}

void Gui_Group_PetBehavior::Start() {
    const Platform::Handle<Gui_Group_PetBehavior> weak(Self<Gui_Group_PetBehavior>());
    auto focus = Rexes::FocusingPetCard();
    // A change of the focusing key alone redraws the group, which is how it moves between its two
    // layouts. The callback locks the handle each time and does nothing once the group is gone.
    Listeners += Tessil::Dez::Operators::DezTreeListener<Tessil::String>::Create(
                     Tessil::Dez::VirtualDom::DezTree::Global(), focus.Path())
                     ->Subscribe([weak](const Tessil::String&) {
                         if (auto me = weak.Lock()) me->UpdateDisplay();
                     });
    ViewBehaviour::Start();
}

void Gui_Group_PetBehavior::OnDestroy() {
    ViewBehaviour::OnDestroy();
    for (const auto& card : _cards) DestroyCard(card);
    _cards.clear();
}

std::shared_ptr<Gui_SpanBehavior> Gui_Group_PetBehavior::Span() const { return GetComponent<Gui_SpanBehavior>(); }

void Gui_Group_PetBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const Tessil::String focus = Rexes::FocusingPetCard().Value();
    if (focus.IsNullOrEmpty())
        NormalLayout();
    else
        FocusingLayout(focus);
}

// Old cards are set aside, claimed by key one by one, and only the unclaimed are destroyed at the
// end. A card's object name is its pet key, which FocusingLayout relies on too, so the name must
// not be changed elsewhere.
void Gui_Group_PetBehavior::NormalLayout() {
    auto deck = Varnik::Model::CardDeckTypes::AttackA;
    auto profession = CardProfession::Neutral;
    if (auto decks = Get<Varnik::App::ICardDeckService>()) {
        decks->UpdateFocusingCardDeck();
        deck = decks->FocusingCardDeck();
    }
    const auto& cache = VarnikClientGlobal::DataCache();
    if (cache && cache->Data()) {
        const auto& list = cache->Data()->CardDecks;
        const auto index = static_cast<size_t>(deck);
        if (index < list.size() && list[index]) profession = list[index]->Profession;
    }
    const auto listed = Listed(_pets, deck, profession);

    // The cards drawn before, found by pet key: a redraw of the same list
    // finds each at its own place, so the index by name is built only when
    // one is not there.
    std::vector<std::shared_ptr<Gui_CardItemBehavior>> previous = std::move(_cards);
    _cards.clear();
    // A card that died since the last draw is dropped here, so the code below may use Owner() of
    // each remaining entry unchecked.
    for (auto& card : previous)
        if (card && (!card->IsAlive() || !card->Owner())) card.reset();
    std::map<std::string, size_t> byName;
    bool indexed = false;
    // Moving the pointer out empties the entry, so no card is given out twice and the closing loop
    // destroys only unclaimed ones. With old cards A, B, C and a new list A, C, the first is found
    // in place; the second meets B at place 1, builds the index and takes C from place 2; B is
    // destroyed.
    auto take = [&](size_t at, const Tessil::String& key) -> std::shared_ptr<Gui_CardItemBehavior> {
        if (at < previous.size() && previous[at] && previous[at]->Owner()->GetName() == key)
            return std::move(previous[at]);
        if (!indexed) {
            // Entries already taken are null and skipped; if two cards share a name, emplace keeps
            // the first.
            for (size_t k = 0; k < previous.size(); ++k)
                if (previous[k]) byName.emplace(previous[k]->Owner()->GetName().str(), k);
            indexed = true;
        }
        auto it = byName.find(key.str());
        if (it == byName.end() || !previous[it->second]) return nullptr;
        return std::move(previous[it->second]);
    };

    for (const auto& [pet, info] : listed) {
        std::shared_ptr<Gui_CardItemBehavior> card = take(_cards.size(), pet->Pet);
        if (!card && Owner())
            card = PetGroupGrid::NewCard(*Owner(), Tessil::String(CardIdPrefix + std::to_string(_cards.size())));
        if (!card) continue;
        // The place comes from the cards drawn so far, not from the list position, so a card that
        // could not be made leaves no gap.
        const size_t i = _cards.size();
        _cards.push_back(card);
        auto* obj = card->Owner();
        if (obj->GetName() != pet->Pet) obj->SetName(pet->Pet);
        // FocusingLayout or ShowInBand may have left a reused card inactive.
        if (!obj->ActiveSelf()) obj->SetActive(true);
        card->CancelOverrideFoodType(info.get());
        PetGroupGrid::Place(*card, i);
        card->SetUseState(Varnik::ClientModel::CardUseState::UnEquip);
        card->PerformDisplay(pet, info);
        card->SetCardDeckProfession(profession, true, info.get());
    }
    for (const auto& card : previous) DestroyCard(card);
    // The listed cards lead the children, the last listed first; a redraw of
    // the same list finds them in place and moves none.
    if (auto* owner = Owner()) {
        const auto n = static_cast<int32_t>(_cards.size());
        bool inPlace = owner->ChildCount() >= n;
        // For listed A, B, C the children should begin C, B, A, so child k is compared with card n
        // - 1 - k. Putting each card first, in list order, gives that very order.
        for (int32_t k = 0; inPlace && k < n; ++k)
            inPlace = owner->GetChild(k).get() == _cards[static_cast<size_t>(n - 1 - k)]->Owner();
        if (!inPlace)
            for (const auto& card : _cards) card->Owner()->SetAsFirstSibling();
    }

    _posUpdate = true;
    if (auto span = Span()) span->Height = PetGroupGrid::RowsHeight(_cards.size()) + SpanPadding;
}

// Works on the cards of the last normal layout and creates none; with no card of that name the
// layout stays as it was.
void Gui_Group_PetBehavior::FocusingLayout(const Tessil::String& key) {
    std::shared_ptr<Gui_CardItemBehavior> focus;
    for (const auto& card : _cards)
        if (card && card->Owner() && card->Owner()->GetName().str() == key.str()) {
            focus = card;
            break;
        }
    if (!focus) return;
    _focusingCard = focus;
    for (const auto& card : _cards)
        if (card != focus && card->Owner()) card->Owner()->SetActive(false);
    // Update would otherwise switch the hidden cards inside the band back on.
    _posUpdate = false;
    auto* obj = focus->Owner();
    obj->SetActive(true);
    if (auto menu = focus->MenuBtn.Lock()) menu->Interactable = false;
    auto& tweens = GetEngine().Tweens();
    // Ends a slide still running on this object, so that two moves do not pull at it together.
    tweens.Kill(obj);
    tweens.LocalMove(*obj, Vector3(0, 0, 0), FocusSlideDuration);
}

void Gui_Group_PetBehavior::Update() {
    if (!_posUpdate) return;
    // Skips every other call: the counter goes to 1 (return), then 2 (run, back to 0), which
    // halves the work of reading the cards' heights.
    if (++_updateTime < 2) return;
    _updateTime = 0;
    const SeenHeights seen(GetEngine());
    for (const auto& card : _cards)
        if (card) PetGroupGrid::ShowInBand(*card, seen);
}

// ---- pets not owned

LayoutKindDef Gui_Group_UnopenPetBehavior::LayoutKind() {
    return LayoutKindOf<Gui_Group_UnopenPetBehavior>("Gui_Group_UnopenPetBehavior", {});
}

void Gui_Group_UnopenPetBehavior::PerformDisplay(Pets pets) {
    _pets = std::move(pets);
    _hasData = true;
    if (IsStarted()) UpdateDisplay();
}

void Gui_Group_UnopenPetBehavior::OnDestroy() {
    ViewBehaviour::OnDestroy();
    for (const auto& card : _cards) DestroyCard(card);
    _cards.clear();
    _byInfo.clear();
}

// Reuse goes by definition here: _byInfo pairs each PetInfo with its card and the pointers are
// compared, so a definition handed over as a new object gets a new card and the old card is
// destroyed.
void Gui_Group_UnopenPetBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    std::vector<Tessil::String> owned;
    for (const auto& pet : _pets)
        if (pet) owned.push_back(pet->Pet);
    std::vector<std::shared_ptr<Varnik::Model::PetInfo>> infos;
    if (auto data = Get<Varnik::App::IDataService>()) infos = data->GetPetInfosExceptWith(owned);
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) {
        // Null entries sort behind the others; testing them first also keeps the lines below from
        // reading through null.
        if (!a || !b) return static_cast<bool>(a) && !b;
        if (a->Rare != b->Rare) return a->Rare < b->Rare;
        return a->UnlockCharacterLevel < b->UnlockCharacterLevel;
    });

    auto span = GetComponent<Gui_SpanBehavior>();
    if (span) span->Height = 0;
    // Cleared after the move because a moved-from vector has no promised contents; the loop fills
    // it anew.
    auto kept = std::move(_byInfo);
    _byInfo.clear();
    _cards.clear();
    for (const auto& info : infos) {
        if (!info) continue;
        // A pet not owned is absent from the player's list, so a temporary record with its key is
        // made for the card to draw.
        auto pet = std::make_shared<PlayerPetItem>();
        pet->Pet = Varnik::Model::ModelData::DataIdOf(info);
        if (pet->Pet.IsNullOrEmpty()) {
            LogError("Pet: a pet definition without a key is left out of the card page");
            continue;
        }
        std::shared_ptr<Gui_CardItemBehavior> card;
        auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == info; });
        if (it != kept.end()) {
            card = it->second;
            // What stays in kept after the loop is no longer listed and is destroyed.
            kept.erase(it);
        } else if (Owner()) {
            card = PetGroupGrid::NewCard(*Owner(), Tessil::String());
        }
        if (!card || !card->IsAlive() || !card->Owner()) continue;
        const size_t i = _cards.size();
        _cards.push_back(card);
        _byInfo.emplace_back(info, card);
        // The object gets the text from GetPetName, not the pet's key; this group never looks its
        // cards up by name.
        card->Owner()->SetName(Tessil::String(Varnik::TextHelper::GetPetName(info)));
        PetGroupGrid::Place(*card, i);
        card->SetUseState(Varnik::ClientModel::CardUseState::Unopen);
        card->PerformDisplay(pet);
    }
    for (const auto& entry : kept) DestroyCard(entry.second);
    if (span) span->Height = PetGroupGrid::RowsHeight(_cards.size());
}

void Gui_Group_UnopenPetBehavior::Update() {
    const SeenHeights seen(GetEngine());
    for (const auto& card : _cards)
        if (card) PetGroupGrid::ShowInBand(*card, seen);
}

}  // namespace VarnikScripts::GuiComponent
