#pragma once
// The defender's stick in a battle and two small stick views: the burst on a
// popped cell's four neighbours, and the panel of the current stick's
// numbers. The defender's stick kind, powers and strike are the rules'
// (DefenderStick): the damage lands on their scheduler after the wind-up and
// the hit; this view animates the same strike and calls nothing back.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace Varnik::ClientModel {
class StickInfoTipsVo;
}

namespace Varnik::Views {

class BoardComponent;

class StickDefendComponent final : public Tessil::LudraDez::DezBehaviour, public Game::IStickDefendView {
    TESSIL_CLASS(StickDefendComponent, Tessil::LudraDez::DezBehaviour)
public:
    // The wind-up, the hit and the way back.
    static constexpr float WindUp = 0.3f, Hit = 0.3f, Back = 0.3f;
    // The stick's pictures are "Sticks/" followed by the kind's image index.
    static std::string StickSpriteKey(int32_t imageIndex);

    StickDefendComponent() = default;

    std::weak_ptr<BoardComponent> Board;
    Platform::Handle<Platform::SpriteRenderer> Shape;
    float TargetXBuff = -1.5f, TargetXStep = -3.0f, ReadyTargetY = 2.0f, TargetY = -4.0f;
    float OriginY = 0, OriginZ = 0;

    void Attach(Game::ViewTrace* trace) { _record.Attach(trace, "stickDefend", 0); }
    void Start() override;

    // ---- the rules' defender stick view
    void SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem,
                    const std::shared_ptr<Model::StickInfo>& info) override;
    void DoAttack(bool onBuffs, int32_t amount, int32_t additionalPower) override;

    void StartStickTouchEffect(int32_t amount);
    // The kind shown, none before a set-up or when the default kind is missing.
    const std::shared_ptr<Model::StickInfo>& Info() const noexcept { return _info; }
    // The picture's index shown; -1 for none.
    int32_t ShownImageIndex() const noexcept { return _shownIndex; }
    // The projectile of the last strike with added power (none without).
    const std::shared_ptr<Platform::SceneObject>& LastProjectile() const noexcept { return _projectile; }

private:
    void FlyAddedPower(bool onBuffs);

    ViewRecord _record;
    std::shared_ptr<Model::StickInfo> _info;
    std::shared_ptr<Model::PlayerPetItem> _petItem;
    int32_t _shownIndex = -1;
    std::shared_ptr<Platform::SceneObject> _projectile;
};

// A four-armed burst on a cell whose neighbours the stick pops; restartable.
class StickSiblingPopEffect final : public Platform::Component {
    TESSIL_CLASS(StickSiblingPopEffect, Platform::Component)
public:
    static constexpr float Spread = 0.6f, SpreadTime = 0.3f, FadeDelay = 0.2f, FadeTime = 0.6f;

    StickSiblingPopEffect() = default;
    // The arms, found by name ("Up", "Down", "Left", "Right") when the effect wakes.
    Platform::Handle<Platform::SpriteRenderer> SiblingEffectUp, SiblingEffectDown, SiblingEffectLeft,
        SiblingEffectRight;

    void Awake() override;
    void SiblingPopEffect();

private:
    Platform::Vector3 _siblingEffectOriginPosUp, _siblingEffectOriginPosDown, _siblingEffectOriginPosLeft,
        _siblingEffectOriginPosRight;
};

// The panel of the current stick's numbers, shown by a StickInfoTipsVo handed
// to the global mapper; it closes as soon as the pointer is held down.
class StickInfoTips final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(StickInfoTips, Tessil::LudraDez::DezBehaviour)
public:
    StickInfoTips() : Tessil::LudraDez::DezBehaviour(false) {}

    Platform::Handle<Platform::Text> InfoText;
    // Where the board is found when the mapper offers none.
    std::weak_ptr<BoardComponent> Board;

    void Awake() override;
    void Update() override;
    void ShowInfo(const std::shared_ptr<ClientModel::StickInfoTipsVo>& vo);

private:
    void Hide();
};

}  // namespace Varnik::Views
