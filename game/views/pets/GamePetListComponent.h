#pragma once
// A side's pet row in a battle: it makes the pet cards, lays them out in the
// row's four slots (three in the board, the first library pet small beside
// them), lays out the pre-battle preview, slides the defender's cards in, and
// flies the energy pictures from the board to the pets and the ball counter.
// The row's model (TazenPetList) lands every flight and holds the board while
// they are in the air on the rules' scheduler; this view flies the pictures
// for the same durations and calls nothing back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "game/board/contracts/Views.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/views/EffectBoardView.h"
#include "game/views/FxUpdates.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Views {

class BoardComponent;
class EnergyBallComponent;
class GamePetComponent;

class GamePetListComponent final : public Tessil::LudraDez::DezBehaviour, public Game::IPetListView {
    TESSIL_CLASS(GamePetListComponent, Tessil::LudraDez::DezBehaviour)
public:
    // How far beside its slot a filled-in pet starts.
    static constexpr float FillInPosition = 400.0f;
    static constexpr float SlotDelay = 0.2f;      // between two in-board slots
    static constexpr float LibraryDelay = 0.6f;   // the waiting library pet
    static constexpr float LibraryScale = 0.6f;

    GamePetListComponent() = default;

    // ---- scene values
    std::weak_ptr<BoardComponent> Board;
    // Where the flights are made and aimed; the board view when none is set.
    std::weak_ptr<Helpers::IEffectBoardView> EffectBoard;
    Game::PlayerSides Side = Game::PlayerSides::MySide;
    std::shared_ptr<Platform::SceneObject> GamePetType;
    // The energy picture that flies (a template name; none flies without it).
    std::string PieceEnergyEffectType;
    std::weak_ptr<Platform::SceneObject> Position1, Position2, Position3, Position4, PositionCast;
    Platform::Vector2 InBoardPreviewOffset, InLibPreviewOffset;
    std::weak_ptr<EnergyBallComponent> EnergyBall;

    // The match's row model and the trace its calls are counted in.
    void SetRow(std::shared_ptr<Game::TazenPetList> row) { _row = std::move(row); }
    void Attach(Game::ViewTrace* trace);

    void Start() override;

    // ---- the rules' row view
    void MovePetToFillInPosition(Game::TazenPet* pet) override;
    void SetPetPosition(Game::TazenPet* pet, int32_t index) override;
    void UpdatePetsPosition(bool tween, bool ignoreCasted) override;
    void UpdatePreviewPosition_InLibPets(bool tween) override;
    void UpdatePreviewPosition(bool tween, float duration, float delay) override;
    void ShowCardInfo(Game::TazenPet* pet) override;
    void UpdateEnergyBall() override;
    void SetEnergyBallUsePreview(Game::TazenPet* pet) override;
    void CancelEnergyBallUsePreview() override;
    void AniFillEnergyBall(Game::Vector3 position, int32_t count, float duration) override;
    void AniFillEnergyBallToPet(Game::TazenPet* pet, int32_t count, bool toSkillFocusPosition, bool increaseEnergy,
                                float duration) override;
    void AniFillEnergy(Game::Vector3 position, int32_t count, int32_t foodIndex, Game::TazenPet* pet,
                       float duration) override;
    Game::TazenBoard* BoardMain() const noexcept override;
    Game::TazenPetList* PetListMain() const noexcept override { return _row.get(); }
    void FadeInFromOtherList(Game::IPetListView* other) override;
    std::weak_ptr<Game::IPetView> CreatePet(bool fillIn) override;
    Game::Vector3 GetCastPositon() const override;

    // ---- the row's layout and flights
    Platform::Vector3 GetPetPosition(int32_t index, bool global) const;
    // Flights of this row's pictures still in the air (the counter's preview flights are not).
    bool IsUpdaterRunning() const noexcept { return !_effectUpdaters.empty(); }
    bool IsUpdaterIdle() const noexcept { return _effectUpdaters.empty(); }
    const std::vector<std::shared_ptr<GamePetComponent>>& Cards() const noexcept { return _cards; }
    // The picture of one flight under the board view, with its projectile; none without a template.
    std::shared_ptr<Platform::SceneObject> CreateEnergyPicture(Platform::Vector3 world, int32_t spriteIndex);
    // Flies `picture` to an anchor of `side` and ends it there; the flight is
    // tracked in `flights`. `rulesCountThisFrame`: the rules count the current
    // frame into the same flight, so the picture takes its first step now.
    void FlyPicture(const std::shared_ptr<Platform::SceneObject>& picture, Game::OriginPositionTypes anchor,
                    Game::PlayerSides side, float duration, float curvePower,
                    std::vector<std::shared_ptr<FxUpdates::CurvedGoalUpdater>>& flights, std::function<void()> landed,
                    bool rulesCountThisFrame);

private:
    GamePetComponent* ViewOf(const Game::TazenPet* pet) const;
    std::weak_ptr<Platform::SceneObject> Slot(int32_t index) const;
    void PlaceCard(Platform::SceneObject& card, Platform::Vector3 local, float scale, bool tween, float duration,
                   float delay);
    std::shared_ptr<EnergyBallComponent> Counter() const { return EnergyBall.lock(); }
    std::shared_ptr<Helpers::IEffectBoardView> FlightBoard() const;

    ViewRecord _record;
    Game::ViewTrace* _trace = nullptr;
    std::shared_ptr<Game::TazenPetList> _row;
    std::vector<std::shared_ptr<GamePetComponent>> _cards;
    std::vector<std::shared_ptr<FxUpdates::CurvedGoalUpdater>> _effectUpdaters;
};

// The row's stored-energy counter: a floating ball with a digit counter.
class EnergyBallComponent final : public Platform::Component {
    TESSIL_CLASS(EnergyBallComponent, Platform::Component)
public:
    EnergyBallComponent() = default;

    std::weak_ptr<BoardComponent> Board;
    std::weak_ptr<GamePetListComponent> Row;
    Platform::Handle<Platform::SceneObject> Shape;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> EnergyText;
    float SinSpeed = 2.0f;
    // The float's 10 is in the art's pixels: one of the 80 pixels of a cell
    // (720 pixels across the scene's 9 units), so the ball bobs an eighth of
    // a cell.
    static constexpr float BobUnit = 1.0f / 80.0f;
    static constexpr float PreviewFlight = 0.5f;

    void Awake() override;
    void Update() override;

    // The count shown: never below 0; white below the storage maximum, yellow
    // from it on; the counter is shown only above 0.
    void UpdateValue(int32_t value);
    // While a pet is pressed: balls keep flying to it and the counter moves beside it.
    void SetUsePreview(int32_t value, Game::OriginPositionTypes anchor, Game::PlayerSides side, bool doRestPreview);
    void CancelUsePreview();
    void EnergyBallScaleUpDownEffect();
    // One ball from the counter to the pet's slot (or the cast position), after `delay`.
    void FlyBallToPet(Game::OriginPositionTypes goal, Game::PlayerSides side, float delay, float duration,
                      std::vector<std::shared_ptr<FxUpdates::CurvedGoalUpdater>>& flights);

    int32_t CurrentValue() const noexcept { return _currentValue; }
    bool IsPreviewing() const noexcept { return _previewing; }
    Platform::Color TextColor() const noexcept { return _textColor; }

private:
    void StartPreviewFlight();

    Platform::Vector3 _initPosition, _initLocalPosition;
    int32_t _currentValue = 0;
    bool _previewing = false;
    Game::OriginPositionTypes _previewAnchor = Game::OriginPositionTypes::None;
    Game::PlayerSides _previewSide = Game::PlayerSides::MySide;
    std::shared_ptr<FxUpdates::CurvedGoalUpdater> _previewUpdater;
    Platform::Color _textColor = Platform::Color::White();
};

}  // namespace Varnik::Views
