/*
 * Runs one side's pet row in a battle and the stored-energy counter beside it. Calls from the
 * rules reach the row, which looks up each pet's card through the pet's own view pointer and
 * either places it in a slot or starts a flight. A flight is a picture made by CreateEnergyPicture
 * and steered by FlyPicture, which tracks its updater in a list until it lands. Balls leaving the
 * counter take the same path through the row, while the counter's preview balls fly on an updater
 * of their own. The model is read for layout and numbers and is never written here.
 */
#include "game/views/pets/GamePetListComponent.h"

#include <algorithm>
#include <cmath>

#include "config/GameConfigInfo.h"
#include "game/board/contracts/LookDurations.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/EffectHelper.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "gui/viewmodels/CardVos.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using Game::OriginPositionTypes;
using Game::PlayerSides;
using P3 = Platform::Vector3;
using Updaters = std::vector<std::shared_ptr<FxUpdates::CurvedGoalUpdater>>;

namespace {

// Converts by number, not by name, so the two enums must give the same value to the same anchor. A
// value changed in just one of them would send flights to the wrong place without a compile error.
Helpers::OriginPositionTypes HelperAnchor(OriginPositionTypes type) {
    return static_cast<Helpers::OriginPositionTypes>(static_cast<int32_t>(type));
}

void PlaySound(const char* key) { Client::Rexes::PlaySound().Invoke(Tessil::String(key)); }

}  // namespace

// The record's name is picked from Side at this moment, so Side has to be set first. CreatePet
// hands _trace to each card it makes, so a card created before this call is bound without the
// trace.
void GamePetListComponent::Attach(Game::ViewTrace* trace) {
    _trace = trace;
    _record.Attach(trace, Side == PlayerSides::MySide ? "pets.My" : "pets.Defender", 0);
}

void GamePetListComponent::Start() {
    DezBehaviour::Start();
    // The counter starts hidden and stays so until UpdateValue finds something to show.
    if (auto counter = Counter(); counter && counter->Owner()) counter->Owner()->SetActive(false);
}

Game::TazenBoard* GamePetListComponent::BoardMain() const noexcept {
    auto board = Board.lock();
    return board ? board->BoardMain() : nullptr;
}

// ---------------------------------------------------------------- cards and slots

std::weak_ptr<Game::IPetView> GamePetListComponent::CreatePet(bool fillIn) {
    Platform::SceneObject* self = Owner();
    if (!self || !GamePetType) throw Tessil::InvalidOperationException("The pet row has no pet card template.");
    auto obj = GetEngine().Instantiate(*GamePetType, self, false);
    auto card = obj->GetComponent<GamePetComponent>();
    if (!card) throw Tessil::InvalidOperationException("The pet card template has no pet card view.");
    // Ids count from 1 in order of creation: the third card gets 3. They stay unique because
    // _cards only ever grows.
    const auto id = static_cast<int64_t>(_cards.size()) + 1;
    card->Bind(Self<GamePetListComponent>(), _trace, id);
    _record("CreatePet", std::forward_as_tuple(fillIn, id));
    P3 at = GetPetPosition(0, false);
    if (fillIn) at.x += FillInPosition;
    obj->SetLocalPosition(at);
    _cards.push_back(card);
    // The result shares ownership with the card but points at its IPetView side. It is returned as
    // a weak pointer, so the entry in _cards is what keeps the view reachable for the caller.
    return std::shared_ptr<Game::IPetView>(card, card.get());
}

// Gives null for a null pet, a pet whose view is gone, or a view of another class, so callers have
// one check to make. The lock ends on return: the raw pointer is for immediate use, and code that
// runs later must hold a weak pointer instead, as AniFillEnergy does.
GamePetComponent* GamePetListComponent::ViewOf(const Game::TazenPet* pet) const {
    if (!pet) return nullptr;
    auto view = pet->PetView.lock();
    return dynamic_cast<GamePetComponent*>(view.get());
}

std::weak_ptr<Platform::SceneObject> GamePetListComponent::Slot(int32_t index) const {
    switch (index) {
        case 0: return Position1;
        case 1: return Position2;
        case 2: return Position3;
        case 3: return Position4;
        default: return {};
    }
}

// Slots are numbered 0 to 3. Any other index, or a slot object that no longer exists, gives the
// zero vector rather than an error.
P3 GamePetListComponent::GetPetPosition(int32_t index, bool global) const {
    auto slot = Slot(index).lock();
    if (!slot) return P3();
    return global ? slot->Position() : slot->LocalPosition();
}

Game::Vector3 GamePetListComponent::GetCastPositon() const {
    auto cast = PositionCast.lock();
    return cast ? FromEngine(cast->LocalPosition()) : Game::Vector3{};
}

void GamePetListComponent::MovePetToFillInPosition(Game::TazenPet* pet) {
    // Recorded before the guards, so the trace also counts a call that finds no card to move.
    _record("MovePetToFillInPosition", std::forward_as_tuple(pet));
    GamePetComponent* view = ViewOf(pet);
    if (!view || !view->Owner()) return;
    P3 at = view->Owner()->LocalPosition();
    // Shifts from where the card is now, not from its slot, so two calls in a row move it by 800.
    at.x += FillInPosition;
    view->Owner()->SetLocalPosition(at);
}

void GamePetListComponent::SetPetPosition(Game::TazenPet* pet, int32_t index) {
    _record("SetPetPosition", std::forward_as_tuple(pet, index));
    GamePetComponent* view = ViewOf(pet);
    if (view && view->Owner()) view->Owner()->SetLocalPosition(GetPetPosition(index, false));
}

// Earlier motion has to end first, both the card view's own placement and the tweens on the card,
// or it would go on pulling the card away from the new target. Without a tween the card jumps and
// duration and delay are ignored. With one, the scale starts at once and only the move waits for
// the delay.
void GamePetListComponent::PlaceCard(Platform::SceneObject& card, P3 local, float scale, bool tween,
                                     float duration, float delay) {
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    if (auto view = card.GetComponent<GamePetComponent>()) view->StopPlacement();
    tweens.Kill(&card);
    if (!tween) {
        card.SetLocalScale(P3(scale, scale, scale));
        card.SetLocalPosition(local);
        return;
    }
    tweens.Scale(card, scale, duration)->SetDelay(0.0f);
    tweens.LocalMove(card, local, duration)->SetDelay(std::max(0.0f, delay)).SetEase(Platform::Ease::OutQuad);
}

void GamePetListComponent::UpdatePetsPosition(bool tween, bool ignoreCasted) {
    _record("UpdatePetsPosition", std::forward_as_tuple(tween, ignoreCasted));
    if (!_row) return;
    const auto& board = _row->InBoardPets();
    const float move = Game::LookDurations::PetsReposition;
    for (size_t i = 0; i < board.size(); ++i) {
        const auto& pet = board[i];
        GamePetComponent* view = ViewOf(pet.get());
        if (!view || !view->Owner()) continue;
        // A skipped pet still uses up its index. If pet 1 is casting, pet 2 still goes to slot 2
        // after 0.4 s and nobody closes the gap.
        if (ignoreCasted && pet->State == Game::GamePetState::SkillCasted) continue;
        const auto slot = static_cast<int32_t>(i);
        PlaceCard(*view->Owner(), GetPetPosition(slot, false), 1.0f, tween, move, static_cast<float>(i) * SlotDelay);
    }
    // With no library pet this is null, ViewOf passes the null on, and the method ends after the
    // in-board cards.
    auto first = _row->GetFirstInLibPet();
    GamePetComponent* view = ViewOf(first.get());
    if (!view || !view->Owner()) return;
    Platform::SceneObject& card = *view->Owner();
    card.SetAsFirstSibling();
    // A card that was hidden is first put 400 to the right of the fourth slot, so a tweened call
    // slides it in from there. A card already showing moves on from its present place instead.
    if (!card.ActiveSelf()) {
        card.SetActive(true);
        P3 at = GetPetPosition(3, false);
        at.x += FillInPosition;
        card.SetLocalPosition(at);
        view->RefreshLook();
    }
    // The delay of 0.6 s follows on from the in-board slots, which start at 0, 0.2 and 0.4 s, so
    // this card sets off last.
    PlaceCard(card, GetPetPosition(3, false), LibraryScale, tween, move, LibraryDelay);
}

void GamePetListComponent::UpdatePreviewPosition_InLibPets(bool tween) {
    _record("UpdatePreviewPosition_InLibPets", std::forward_as_tuple(tween));
    if (!_row) return;
    const auto& lib = _row->InLibPets();
    for (size_t i = 0; i < lib.size(); ++i) {
        GamePetComponent* view = ViewOf(lib[i].get());
        if (!view || !view->Owner()) continue;
        view->Owner()->SetActive(true);
        const auto slot = static_cast<int32_t>(i);
        PlaceCard(*view->Owner(), GetPetPosition(slot, false), 1.0f, tween, Game::LookDurations::PetsReposition,
                  static_cast<float>(i) * SlotDelay);
    }
}

void GamePetListComponent::UpdatePreviewPosition(bool tween, float duration, float delay) {
    _record("UpdatePreviewPosition", std::forward_as_tuple(tween, duration, delay));
    if (!_row) return;
    // The pets' preview state is the rules'; this lays them out.
    auto layOut = [&](const std::vector<Game::TazenPetList::PetPtr>& pets, Platform::Vector2 offset, bool move) {
        for (size_t i = 0; i < pets.size(); ++i) {
            GamePetComponent* view = ViewOf(pets[i].get());
            if (!view || !view->Owner()) continue;
            Platform::SceneObject& card = *view->Owner();
            card.SetActive(true);
            card.SetAsLastSibling();
            if (!move) continue;
            P3 at = GetPetPosition(static_cast<int32_t>(i), false);
            at.x += offset.x;
            at.y += offset.y;
            PlaceCard(card, at, 1.0f, tween, duration, delay);
        }
    };
    layOut(_row->InLibPets(), InLibPreviewOffset, true);
    // With an empty library the in-board pets stay in their slots.
    layOut(_row->InBoardPets(), InBoardPreviewOffset, _row->InLibPetCount() > 0);
}

void GamePetListComponent::FadeInFromOtherList(Game::IPetListView* other) {
    _record("FadeInFromOtherList", std::tuple<>());
    if (!_row) return;
    // When the other view is not a row of this class there is no starting slot to borrow, and the
    // cards glide in from wherever they are.
    auto* from = dynamic_cast<GamePetListComponent*>(other);
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    const auto& board = _row->InBoardPets();
    // Card i moves after i x 0.2 s; the rules hold the row until the last is home.
    const float fade = Game::LookDurations::PetFadeIn;
    for (size_t i = 0; i < board.size(); ++i) {
        GamePetComponent* view = ViewOf(board[i].get());
        if (!view || !view->Owner()) continue;
        Platform::SceneObject& card = *view->Owner();
        const auto slot = static_cast<int32_t>(i);
        // World positions are needed here because the start is a slot of the other row and the
        // goal a slot of this one; local values of two rows can't be compared.
        const P3 target = GetPetPosition(slot, true);
        view->StopPlacement();
        tweens.Scale(card, 1.0f, fade);
        // Every card is put on its starting slot right away, before its delay runs, so the later
        // cards wait in the other row's slots until their turn.
        if (from) card.SetPosition(from->GetPetPosition(slot, true));
        tweens.Move(card, target, fade)
            ->SetDelay(static_cast<float>(i) * SlotDelay)
            .SetEase(Platform::Ease::InOutQuad);
    }
}

void GamePetListComponent::ShowCardInfo(Game::TazenPet* pet) {
    _record("ShowCardInfo", std::forward_as_tuple(pet));
    if (!pet) return;
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = pet->PetItem;
    vo->EquipIndex = 0;
    vo->State = ClientModel::CardUseState::Show;
    Handle<ClientModel::CardInfoVo>(vo);
}

// ---------------------------------------------------------------- the counter

void GamePetListComponent::UpdateEnergyBall() {
    _record("UpdateEnergyBall", std::tuple<>());
    if (auto counter = Counter(); counter && _row) counter->UpdateValue(_row->EnergyBall);
}

void GamePetListComponent::SetEnergyBallUsePreview(Game::TazenPet* pet) {
    _record("SetEnergyBallUsePreview", std::forward_as_tuple(pet));
    // The last argument leaves the digits alone: pressing a pet moves the counter and starts the
    // preview balls, but the number still shows what is stored.
    if (auto counter = Counter(); counter && pet) counter->SetUsePreview(pet->EnergyRest, pet->PositionType, Side, false);
}

void GamePetListComponent::CancelEnergyBallUsePreview() {
    _record("CancelEnergyBallUsePreview", std::tuple<>());
    if (auto counter = Counter()) counter->CancelUsePreview();
}

// ---------------------------------------------------------------- flights

std::shared_ptr<Helpers::IEffectBoardView> GamePetListComponent::FlightBoard() const {
    if (auto board = EffectBoard.lock()) return board;
    auto board = Board.lock();
    if (!board || !board->Owner()) return nullptr;
    return std::shared_ptr<Helpers::IEffectBoardView>(board, board.get());
}

// Returns null without a board, a template name or a created image, and FlyPicture accepts that
// null. The projectile is optional: it becomes a child of the picture so that it travels along,
// and without an effect manager the picture flies alone.
std::shared_ptr<Platform::SceneObject> GamePetListComponent::CreateEnergyPicture(P3 world, int32_t spriteIndex) {
    auto board = FlightBoard();
    if (!board || PieceEnergyEffectType.empty()) return nullptr;
    auto picture = Helpers::EffectHelper::CreateImageEffect(*board, PieceEnergyEffectType, 2, spriteIndex);
    if (!picture) return nullptr;
    picture->SetPosition(world + P3(0.5f, -0.5f, 0));
    if (auto actors = IEffectActorManager::Global())
        if (auto projectile = actors->StartAsProjectile(std::string(Data::EffectActorKeys::FillEnergy), true))
            projectile->SetParent(picture.get(), false);
    return picture;
}

void GamePetListComponent::FlyPicture(const std::shared_ptr<Platform::SceneObject>& picture, OriginPositionTypes anchor,
                                      PlayerSides side, float duration, float curvePower, Updaters& flights,
                                      std::function<void()> landed, bool rulesCountThisFrame) {
    auto board = FlightBoard();
    // Without a picture no flight is tracked and landed never runs, so the sounds and pulses that
    // callers tie to the landing are left out too.
    if (!board || !picture) return;
    // Each flight removes exactly itself from the list it is tracked in.
    auto self = std::make_shared<std::weak_ptr<FxUpdates::CurvedGoalUpdater>>();
    std::weak_ptr<Platform::SceneObject> weakPicture = picture;
    auto arrive = [self, weakPicture, &flights, alive = std::weak_ptr<Platform::Component>(Self<Platform::Component>()),
                   landed = std::move(landed)] {
        auto pic = weakPicture.lock();
        if (pic) {
            Platform::Engine& engine = pic->GetEngine();
            // The projectile outlives the picture for its impact; the picture's own image goes with it.
            for (const auto& child : std::vector<std::shared_ptr<Platform::SceneObject>>(pic->Children())) {
                if (child->NameText() == "image") continue;
                child->SetParent(pic->Parent(), true);
                child->SendMessage("Impact");
                engine.Destroy(child, 2.0f);
            }
            engine.Destroy(pic);
        }
        // The picture is cleaned up whether or not the row still exists, but nothing past this
        // point may run without it. flights is a plain reference, to the row's own _effectUpdaters
        // when AniFillEnergy starts the flight, and would dangle once the row is gone.
        if (alive.expired()) return;
        auto me = self->lock();
        auto it = std::find(flights.begin(), flights.end(), me);
        // The flight leaves the list before landed runs, so a callback that asks IsUpdaterRunning
        // no longer counts the flight that has just ended.
        if (it != flights.end()) flights.erase(it);
        if (landed) landed();
    };
    auto updater = Helpers::EffectHelper::CurveMoveToOriginPosition(*board, *picture, HelperAnchor(anchor), side,
                                                                    P3(1, 1, 1), duration, curvePower, arrive);
    *self = updater;
    // The box and the list must both be filled before the first step below. Should that step
    // already finish the flight, arrive looks for its own updater in the list.
    flights.push_back(updater);
    // The picture's updater only runs from the next frame: a first step here
    // keeps it from landing a frame after the rules land it.
    if (updater && rulesCountThisFrame) updater->Update(*picture);
}

void GamePetListComponent::AniFillEnergy(Game::Vector3 position, int32_t count, int32_t foodIndex, Game::TazenPet* pet,
                                         float duration) {
    _record("AniFillEnergy", std::forward_as_tuple(position, count, foodIndex, pet, duration));
    if (!pet) return;
    // The energy lands in the rules when the flight's time is up; the picture only shows it.
    auto picture = CreateEnergyPicture(ToEngine(position), foodIndex);
    // The target comes from the pet's place in the row when the flight starts; a later change of
    // Index does not redirect it.
    const OriginPositionTypes goal =
        static_cast<OriginPositionTypes>(static_cast<int32_t>(Helpers::EffectHelper::GetOriginSkillPosition(pet->Index)));
    // A pet the energy leaves short of full shows the card's fill; a full one
    // hears the rules' energy-full pulse instead. The card finds its model
    // itself: the pet may have left the row while the picture flew.
    std::weak_ptr<GamePetComponent> card;
    if (GamePetComponent* view = ViewOf(pet)) card = view->Self<GamePetComponent>();
    FlyPicture(
        picture, goal, Side, duration, 3.0f, _effectUpdaters,
        [card] {
            // The model is looked up again on landing instead of capturing the pet pointer, which
            // might no longer be valid by then. If the card or its model is gone, the landing
            // shows nothing.
            auto view = card.lock();
            const Game::TazenPet* model = view ? view->PetMain() : nullptr;
            if (model && !model->IsEnergyMax()) view->ShowEnergyFill();
        },
        GetEngine().InFrame());
}

void GamePetListComponent::AniFillEnergyBall(Game::Vector3 position, int32_t count, float duration) {
    _record("AniFillEnergyBall", std::forward_as_tuple(position, count, duration));
    auto picture = CreateEnergyPicture(ToEngine(position), 0);
    std::weak_ptr<EnergyBallComponent> counter = EnergyBall;
    FlyPicture(
        picture, OriginPositionTypes::EnergyBall, Side, duration, 1.5f, _effectUpdaters,
        [counter] {
            // The pulse needs a living counter; the sound plays either way.
            if (auto c = counter.lock()) c->EnergyBallScaleUpDownEffect();
            PlaySound("Game_EnergyBall");
        },
        GetEngine().InFrame());
}

void GamePetListComponent::AniFillEnergyBallToPet(Game::TazenPet* pet, int32_t count, bool toSkillFocusPosition,
                                                  bool increaseEnergy, float duration) {
    _record("AniFillEnergyBallToPet", std::forward_as_tuple(pet, count, toSkillFocusPosition, increaseEnergy, duration));
    auto counter = Counter();
    if (!counter || !pet || !_row) return;
    const OriginPositionTypes goal = toSkillFocusPosition ? OriginPositionTypes::SkillFocus : pet->PositionType;
    // One by one, as the rules land them.
    for (int32_t i = 0; i < count; ++i)
        counter->FlyBallToPet(goal, pet->Side, static_cast<float>(i) * Game::LookDurations::EnergyBallGap, duration,
                              _effectUpdaters);
    // The number drops by the whole count at once, not ball by ball: with 5 stored and 2 sent it
    // shows 3 as soon as the first ball leaves. This relies on the row's EnergyBall still
    // including the balls being sent. It comes after the loop, and by then each launch has taken
    // its start position, so hiding the counter at 0 does not affect balls still waiting.
    counter->UpdateValue(_row->EnergyBall - count);
}

// ---------------------------------------------------------------- the counter

void EnergyBallComponent::Awake() {
    if (Platform::SceneObject* self = Owner()) {
        // This is the home that CancelUsePreview returns to, so it has to be read before any
        // preview moves the counter.
        _initPosition = self->Position();
        _initLocalPosition = self->LocalPosition();
        if (!Shape) Shape = self->FindChild("Shape");
        if (!EnergyText)
            if (auto text = self->FindChild("EnergyText")) EnergyText = text->GetComponent<Tessil::LudraDez::DigiImageGroup>();
    }
}

void EnergyBallComponent::Update() {
    // Only the inner shape bobs, by at most 10 / 80 = 0.125 units up and down. The counter object
    // itself is left to the tweens, so bobbing and travelling don't overwrite each other.
    if (auto shape = Shape.Lock())
        shape->SetLocalPosition(P3(0, std::sin(GetEngine().Time() * SinSpeed) * 10.0f * BobUnit, 0));
    // The updater pointer is empty once a preview ball has landed, so the next one starts then and
    // at most one is tracked at a time. If a start fails, the pointer stays empty and the next
    // frame tries again.
    if (_previewing && !_previewUpdater) StartPreviewFlight();
}

void EnergyBallComponent::UpdateValue(int32_t value) {
    _currentValue = std::max(0, value);
    _textColor = _currentValue < SceneGameConfig().StorageEnergyMax ? Platform::Color::White()
                                                                     : Platform::Color(1, 1, 0.14f, 1);
    if (auto text = EnergyText.Lock()) {
        text->UpdateText(Tessil::String(std::to_string(_currentValue)));
        text->UpdateColor(_textColor);
    }
    // The rules store balls in a row without pets too; nothing there can
    // spend them, so no counter shows.
    auto row = Row.lock();
    // A row that is gone counts as one without pets, which hides the counter.
    const Game::TazenPetList* pets = row ? row->PetListMain() : nullptr;
    const bool hasPets = pets && !pets->AllPets().empty();
    if (Platform::SceneObject* self = Owner()) self->SetActive(_currentValue > 0 && hasPets);
}

void EnergyBallComponent::SetUsePreview(int32_t value, OriginPositionTypes anchor, PlayerSides side, bool doRestPreview) {
    _previewAnchor = anchor;
    _previewSide = side;
    _previewing = true;
    if (doRestPreview)
        if (auto text = EnergyText.Lock()) {
            // Changes only the display: _currentValue keeps the real count so that the preview can
            // be undone. With 5 stored and a value of 7 this shows 0, not -2.
            text->UpdateText(Tessil::String(std::to_string(std::max(0, _currentValue - value))));
            text->UpdateColor(Platform::Color(1, 0, 0, 1));
        }
    // Anchor and side must be stored before this, because the flight reads them from the fields.
    // An earlier preview ball may still be in the air; it finishes its own flight, but the new one
    // takes its place in _previewUpdater.
    StartPreviewFlight();
    auto board = Board.lock();
    Platform::SceneObject* self = Owner();
    if (!board || !self) return;
    const P3 goal = ToEngine(board->GetOriginPosition(anchor, side, true)) + P3(0, -1, 0);
    // Ends the move of an earlier preview or cancel, which would otherwise compete with this one
    // for the position.
    GetEngine().Tweens().Kill(self);
    GetEngine().Tweens().Move(*self, goal, 0.5f)->SetEase(Platform::Ease::OutQuad);
}

void EnergyBallComponent::CancelUsePreview() {
    _previewing = false;
    // Writes the stored count again to bring back the digits and colour that a rest preview may
    // have replaced. A preview ball already in the air still lands; clearing the flag above only
    // stops new ones.
    UpdateValue(_currentValue);
    if (Platform::SceneObject* self = Owner()) {
        GetEngine().Tweens().Kill(self);
        GetEngine().Tweens().Move(*self, _initPosition, 0.5f)->SetEase(Platform::Ease::OutQuad);
    }
}

void EnergyBallComponent::EnergyBallScaleUpDownEffect() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(self);
    // A pulse cut short leaves the ball partly enlarged, so the scale is reset before the next
    // one. The two yoyo loops then go from 1 to 1.2 and back to 1 in 0.3 s, and repeated hits
    // never add up.
    self->SetLocalScale(P3(1, 1, 1));
    tweens.Scale(*self, 1.2f, 0.15f)->SetEase(Platform::Ease::OutQuad).SetLoops(2, Platform::LoopType::Yoyo);
}

void EnergyBallComponent::StartPreviewFlight() {
    auto board = Board.lock();
    auto actors = IEffectActorManager::Global();
    Platform::SceneObject* self = Owner();
    if (!board || !actors || !self) return;
    auto projectile = actors->StartAsProjectile(std::string(Data::EffectActorKeys::FillEnergy), true);
    auto space = board->EffectSpace.lock();
    if (!projectile) return;
    if (space) projectile->SetParent(space.get(), false);
    projectile->SetPosition(self->Position());
    std::weak_ptr<Platform::SceneObject> weakProjectile = projectile;
    std::weak_ptr<EnergyBallComponent> weak = Self<EnergyBallComponent>();
    auto self_ = std::make_shared<std::weak_ptr<FxUpdates::CurvedGoalUpdater>>();
    auto updater = Helpers::EffectHelper::CurveMoveToOriginPosition(
        *board, *projectile, HelperAnchor(_previewAnchor), _previewSide, P3(1, 1, 1), PreviewFlight, 1.5f,
        [weakProjectile, weak, self_] {
            if (auto p = weakProjectile.lock()) p->GetEngine().Destroy(p);
            auto me = weak.lock();
            // A ball clears the pointer only if it is still the current one. Without the
            // comparison, an older ball landing after a new SetUsePreview would drop the newer
            // flight, and Update would start another too early.
            if (me && me->_previewUpdater == self_->lock()) me->_previewUpdater = nullptr;
        });
    *self_ = updater;
    _previewUpdater = updater;
}

void EnergyBallComponent::FlyBallToPet(OriginPositionTypes goal, PlayerSides side, float delay, float duration,
                                       Updaters& flights) {
    auto row = Row.lock();
    Platform::SceneObject* self = Owner();
    if (!row || !self) return;
    // The rules count the frame of their call into each ball's time; the
    // delay and the flight here start counting from the next one, so the
    // launch makes up that frame whenever the call came in a frame.
    const bool inFrame = GetEngine().InFrame();
    // The start position is copied now and the row is held weakly, so a delayed ball leaves from
    // where the counter stood at the call, even if it has since moved or been hidden. If the row
    // is gone by then, the launch does nothing.
    auto launch = [row = std::weak_ptr<GamePetListComponent>(row), at = self->Position(), goal, side, duration,
                   &flights, inFrame] {
        auto r = row.lock();
        if (!r) return;
        // CreateEnergyPicture adds (0.5, -0.5) to the position it is given, so the same offset is
        // taken off first. A counter at (3, 2) passes (2.5, 2.5) and the picture starts at (3, 2).
        auto picture = r->CreateEnergyPicture(at - P3(0.5f, -0.5f, 0), 0);
        r->FlyPicture(picture, goal, side, duration, 1.5f, flights, [] { PlaySound("Game_EnergyBall"); }, inFrame);
    };
    if (delay <= 0) launch();
    else GetEngine().Tweens().DelayedCall(delay, launch);
}

}  // namespace Varnik::Views
