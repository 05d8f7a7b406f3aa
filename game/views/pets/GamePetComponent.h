#pragma once
// One pet card of a battle's pet row. The pet model (TazenPet) and the row's
// model decide everything; this view shows the model's state (the card face,
// the energy bar, the ready light, the tips bubble, the pressed lift) and
// plays the focus move before a cast and the move out of the row for the
// durations the rules use. It calls nothing back: the rules time the landing
// of every move on their own scheduler.
//
// The card face is a card item view produced through the global mapper; with
// no producer the card has no face and every call on it is skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "game/board/contracts/Views.h"
#include "game/skills/TazenPet.h"
#include "game/views/ViewsNamespace.h"
#include "gui/viewmodels/ViewObject.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

class ICardItemView;
class GamePetListComponent;

class GamePetComponent final : public Tessil::LudraDez::DezBehaviour, public Game::IPetView {
    TESSIL_CLASS(GamePetComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr float EnergyIconScale = 1.6f;
    static constexpr float EnergyIconScaleUp = 2.5f;
    // How far a pressed card rises (mine) or drops (the defender's).
    static constexpr float PressLift = 10.0f;
    // MoveOut's drop (mine) or rise (the defender's).
    static constexpr float MoveOutDistance = 300.0f;
    static constexpr float FocusScale = 1.5f;

    GamePetComponent() = default;
    GamePetComponent(const GamePetComponent& other)
        : Tessil::LudraDez::DezBehaviour(other), Game::IPetView(other), CardScale(other.CardScale) {}

    float CardScale = 0.25f;
    Game::GamePetState DebugState = Game::GamePetState::None;

    // ---- scene parts, found under the card by name when it wakes ("Group",
    // and under it "PetImage", "LightImage", "LightReadyImage",
    // "TipsGroupAttack", "TipsGroupDefend" with a Text child each, "EnergyProgress",
    // and "PetButton", the press area, which gets its button then)
    Platform::Handle<Platform::SceneObject> Group, PetImage, LightImage, LightReadyImage, TipsGroupAttack,
        TipsGroupDefend;
    Platform::Handle<Platform::Text> TipsTextAttack, TipsTextDefend;
    Platform::Handle<Platform::Button> PetButton;
    Platform::Handle<Tessil::LudraDez::ProgressBarComponent> EnergyProgress;

    // The row that made this card, and its place in the view trace.
    void Bind(const std::shared_ptr<GamePetListComponent>& row, Game::ViewTrace* trace, int64_t id);
    int64_t TraceId() const noexcept { return _record.Id(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the rules' pet view
    void ShowPet() override;
    void HidePet() override;
    void SetCardBackMode(bool back) override;
    void UpdateCardBackMode() override;
    void UpdateState() override;
    void UpdateEnergy() override;
    void SetCardDeckProfession(Game::CardProfession profession) override;
    void OverrideFoodType(Game::PetFoodType food) override;
    void CancelOverrideFoodType() override;
    void SetColorDisabled(bool disabled) override;
    void SetFingerTipsShow(bool show) override;
    void StartFlashEffect() override;
    void EnergyFillEffect() override;
    void ScaleUpDownEffect() override;
    void ShowUseHint(float delay) override;
    Game::TazenPet* PetMain() const noexcept override;
    void SetIsPressing(bool pressing) override;
    void SetPetClicked(std::function<void(Game::IPetView&)> handler) override { _clicked = std::move(handler); }
    void MoveOut(float delay) override;
    void MoveFocus(Game::IBoardView& board, Game::Vector3 target, float delay, float moveDuration, float wait) override;

    // ---- the view's own toolkit
    void SetLightAniEffect(bool light);
    void StopLightEffect();
    void StopLightReadyEffect();
    // Shows `message` in the bubble of the pet's side for `duration` seconds;
    // a new message restarts the timer.
    void ShowTips(const Tessil::String& message, float duration);
    void HideTips();
    void SetGray(bool gray);
    void TouchShakeEffect();
    Platform::Vector3 GetPosition(bool global) const;
    void SetPosition(Platform::Vector3 position, bool global);
    // Shows `pet` without a row (a card outside the battle's rows); a row's
    // listing is used otherwise.
    void UseModel(Game::TazenPet* pet) noexcept { _ownModel = pet; }
    // Stops the placement's tweens, the focus move and the move out among them.
    void StopPlacement();
    // The model's look again (a card the row brings back into view).
    void RefreshLook() { ShowCurrentState(); }
    // A tap on the card: the row's handler hears it.
    void Click();
    // EnergyFillEffect's look, for the views' own use (only the rules' calls are counted).
    void ShowEnergyFill();

    // ---- what tests and the row read
    bool IsLighting() const noexcept { return _lighting; }
    bool IsPressing() const noexcept { return _pressing; }
    const std::shared_ptr<ICardItemView>& CardItem() const noexcept { return _cardItemBehavior; }
    Game::PlayerSides Side() const;
    // The flash last started (its effect actor key), empty for none.
    const std::string& LastFlash() const noexcept { return _lastFlash; }

private:
    void FindParts();
    void MarkOrigin();
    // The model, once the row lists it; the deferred card face is shown then.
    Game::TazenPet* Model();
    // The looks of the recorded operations, for the view's own use: only the
    // rules' calls are counted in the trace.
    void ShowCurrentState();
    void ShowCardBack(bool back);
    void ShowModelCardBack();
    void Flash();
    void ShowState(const Game::TazenPet& pet);
    void ShowInBoard(const Game::TazenPet& pet);
    void SetLook(bool active, ClientModel::CardUseState use, bool gray, bool energy, bool level);
    void PlaySound(const char* key) const;
    void KillTweens(Platform::SceneObject* obj) const;


    std::weak_ptr<GamePetListComponent> _row;
    ViewRecord _record;
    std::shared_ptr<ICardItemView> _cardItemBehavior;
    bool _faceShown = false;
    std::function<void(Game::IPetView&)> _clicked;
    bool _lighting = false;
    std::optional<float> _originY;
    Platform::Vector3 _cardOriginPosition, _lightOriginPosition;
    bool _pressing = false;
    std::string _lastFlash;
    Game::TazenPet* _ownModel = nullptr;
    std::shared_ptr<Platform::Sequence> _placement;
};

}  // namespace Varnik::Views
