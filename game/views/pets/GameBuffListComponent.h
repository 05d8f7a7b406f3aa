#pragma once
// A side's buff row and its buff cards. The buff models (TazenBuff,
// TazenBuffList) decide hp, damage and removal on the rules' scheduler; the
// row makes a card per buff and places it, and each card shows its pet (or
// the skill icon, or the shield), its level, attack and remaining hp, and
// plays its effects. Nothing here calls the rules back.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Model {
class PetInfo;
}

namespace Varnik::Views {

class BoardComponent;
class GameBuffComponent;
class SpriteLibraryComponent;

class GameBuffListComponent final : public Platform::Component, public Game::IBuffListView {
    TESSIL_CLASS(GameBuffListComponent, Platform::Component)
public:
    static constexpr float EnterDuration = 0.5f;

    GameBuffListComponent() = default;

    float StepOffset = 0.9f;
    std::weak_ptr<BoardComponent> Board;
    std::weak_ptr<SpriteLibraryComponent> BuffImageLibrary;
    Game::PlayerSides Side = Game::PlayerSides::MySide;
    std::shared_ptr<Platform::SceneObject> GameBuffType;

    void SetRow(std::shared_ptr<Game::TazenBuffList> row) { _row = std::move(row); }
    void Attach(Game::ViewTrace* trace);

    // ---- the rules' row view
    Game::TazenBuffList* BuffListMain() const noexcept override { return _row.get(); }
    std::weak_ptr<Game::IBuffView> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& card) override;
    std::weak_ptr<Game::IBuffView> CreateShield(int32_t hp) override;
    void StartBuffEnterEffect(Game::TazenBuff* buff, Game::OriginPositionTypes anchor) override;
    void StartBuffReplaceEffect(Game::TazenBuff* buff) override;
    void UpdateBuffPositions(bool tween, float delay, float duration) override;

    // The world position of the card of the buff at `index`; none without one.
    std::optional<Platform::Vector3> GetBuffGlobalPosition(int32_t index) const;
    Platform::Vector3 SlotPosition(int32_t index) const { return Platform::Vector3(index * StepOffset, 0, 0); }

private:
    std::shared_ptr<GameBuffComponent> NewCard(const char* call, int32_t hp,
                                               const std::shared_ptr<Model::PlayerPetItem>& card);
    GameBuffComponent* ViewOf(const Game::TazenBuff* buff) const;

    ViewRecord _record;
    Game::ViewTrace* _trace = nullptr;
    std::shared_ptr<Game::TazenBuffList> _row;
    // Every card made, kept (as the rules' handles expect) after its object is gone.
    std::vector<std::shared_ptr<GameBuffComponent>> _cards;
    int64_t _made = 0;
};

class GameBuffComponent final : public Tessil::LudraDez::DezBehaviour, public Game::IBuffView {
    TESSIL_CLASS(GameBuffComponent, Tessil::LudraDez::DezBehaviour)
public:
    // The shield's picture among the icons.
    static constexpr int32_t ShieldImageIndex = 40;
    static constexpr const char* ShieldTip = "护盾";

    GameBuffComponent() = default;
    GameBuffComponent(const GameBuffComponent& other)
        : Tessil::LudraDez::DezBehaviour(other), Game::IBuffView(other) {}

    // ---- scene parts, found by name under the card when it wakes
    Platform::Handle<Tessil::LudraDez::IndexedImage> ImageDisplay, StepDisplay, CardLevelBg;
    Platform::Handle<Platform::SpriteRenderer> PetDisplay;
    Platform::Handle<Platform::SceneObject> AttackIcon;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> AttackDamage, CardLevelText;
    // The ice over a frozen buff (a template; none shows no ice).
    std::shared_ptr<Platform::SceneObject> WrapIceType;

    void Bind(const std::shared_ptr<GameBuffListComponent>& row, Game::ViewTrace* trace, int64_t id);
    void Awake() override;
    void OnDestroy() override;

    // What the card was made for: a pet card, or a shield of `hp`.
    void SetMadeFor(std::shared_ptr<Model::PlayerPetItem> card, bool shield) {
        _card = std::move(card);
        _shield = shield;
    }
    // Shows the model once the row sees it (its set-up and pending hp).
    void Reveal(const Game::TazenBuff& buff);

    // ---- the rules' buff view
    void ClearSumRecord() override;
    void HighlightEffect(Game::IBoardView& board) override;
    void ReadyAttackEffect(float scale, float duration) override;
    void ScaleUpDownEffect(float scale, float duration) override;
    void SetWrap(Game::PieceWrapType wrap, Game::PieceWrapType oldWrap) override;
    void ShowBuffDamage(Game::IBoardView& board, int32_t damage) override;
    void UpdateHp(bool shake) override;
    Game::TazenBuff* BuffMain() const noexcept override;
    bool IsAlive() const noexcept override { return !_gone; }
    void DamageDestroy(Game::IBoardView& board, float delay) override;
    void ScaleZeroDestroy(float delay, float duration) override;

    // ---- the card's own toolkit
    // A missing library is an argument-null error ("library").
    void SetupBuffView(const Game::TazenBuff& buff, SpriteLibraryComponent* library);
    void ShowHp(int32_t hp, bool shake);
    void StartShakeEffect(float strength, float rotate, float vibrator);
    void StopShakeEffect();
    void ScaleZeroEffect(float delay, float duration, std::function<void()> callBack);
    void DamageEffect(float strength);
    void ScaleReset();
    // ScaleUpDownEffect's look, for the views' own use (only the rules' calls are counted).
    void Pulse(float scale, float duration);
    Platform::SceneObject* GetImageTransform() const;

    int32_t SumDamage() const noexcept { return _sumDamage; }
    const std::shared_ptr<Platform::SceneObject>& Highlight() const noexcept { return _highLight; }
    const std::shared_ptr<Platform::SceneObject>& Wrap() const noexcept { return _wrap; }
    const std::string& Tip() const noexcept { return _tip; }

private:
    void FindParts();
    void ShowPetCard(const Game::TazenBuff& buff, const Model::PetInfo& info, const Model::PlayerPetItem& card,
                     SpriteLibraryComponent& library);
    void ShowAttack(const Game::TazenBuff& buff, const Model::PlayerPetItem& card);
    void PlaySound(const char* key) const;

    std::weak_ptr<GameBuffListComponent> _row;
    ViewRecord _record;
    std::shared_ptr<Model::PlayerPetItem> _card;
    bool _shield = false;
    bool _revealed = false;
    std::optional<bool> _pendingHp;  // an hp shown before the card knew its model (the shake flag)
    std::shared_ptr<Platform::SceneObject> _highLight;
    std::shared_ptr<Platform::SceneObject> _wrap;
    int32_t _sumDamage = 0;
    Platform::Vector3 _imgOriginPosition;
    std::string _tip;
    bool _gone = false;
};

}  // namespace Varnik::Views
