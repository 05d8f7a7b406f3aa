/*
 * Plays the defender's strike, the burst around a popped cell and the stick's numbers panel with
 * the engine's tweens and scene objects. One DoAttack call sets a strike going, which then runs on
 * tweens alone: the touch effect starts from inside the sequence, and added power flies beside it
 * as a projectile. Start must run before a strike, because it captures the rest place the stick
 * returns to; the burst likewise replays from places captured in Awake. A value handed to the
 * mapper reopens the panel, and a held pointer closes it.
 */
#include "game/views/stick/StickDefendComponent.h"

#include <algorithm>

#include "game/board/MatchContext.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/TazenBuff.h"
#include "game/skills/TazenBuffList.h"
#include "game/views/EffectHelper.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/SceneSprites.h"
#include "gui/viewmodels/CardVos.h"
#include "model/definitions/EffectActorInfo.h"
#include "model/definitions/StickInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "texts/ClientText.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using Game::OriginPositionTypes;
using Game::PlayerSides;
using P3 = Platform::Vector3;

namespace {

Helpers::OriginPositionTypes HelperAnchor(OriginPositionTypes type) {
    // The number is kept and only the type changes, so both enums must give each anchor the same
    // value.
    return static_cast<Helpers::OriginPositionTypes>(static_cast<int32_t>(type));
}

// The anchor of the first buff of `list` that `pick` accepts, else `fallback`.
template <class Pick>
OriginPositionTypes BuffAnchor(const Game::TazenBuffList* list, OriginPositionTypes fallback, Pick pick) {
    if (!list) return fallback;
    for (const auto& buff : list->Buffs())
        if (buff && pick(*buff)) return buff->PositionType;
    return fallback;
}

}  // namespace

std::string StickDefendComponent::StickSpriteKey(int32_t imageIndex) { return "Sticks/" + std::to_string(imageIndex); }

void StickDefendComponent::Start() {
    DezBehaviour::Start();
    if (Platform::SceneObject* self = Owner()) {
        if (!Shape)
            if (auto shape = self->FindChild("Shape")) Shape = shape->GetComponent<Platform::SpriteRenderer>();
        // Only height and depth are kept, since each strike chooses its own x. An object placed at
        // (1, 9, -5) gives OriginY 9 and OriginZ -5.
        OriginY = self->LocalPosition().y;
        OriginZ = self->LocalPosition().z;
    }
}

void StickDefendComponent::SetupStick(const std::shared_ptr<Model::PlayerPetItem>& petItem,
                                      const std::shared_ptr<Model::StickInfo>& info) {
    _record("SetupStick", std::forward_as_tuple(petItem, info));
    _petItem = petItem;
    _info = info;
    // A default kind still missing from the configuration shows no picture.
    _shownIndex = _info ? _info->ImageIndex : -1;
    if (auto shape = Shape.Lock())
        shape->SpriteAsset = _info ? SceneSprite(StickSpriteKey(_shownIndex)) : nullptr;
}

void StickDefendComponent::DoAttack(bool onBuffs, int32_t amount, int32_t additionalPower) {
    _record("DoAttack", std::forward_as_tuple(onBuffs, amount, additionalPower));
    Platform::SceneObject* self = Owner();
    if (!self) return;
    const float x = onBuffs ? TargetXBuff : TargetXStep;
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    // Puts the stick at its start at once. The moves below keep this x, so the stick travels only
    // up and down.
    self->SetLocalPosition(P3(x, OriginY, OriginZ));
    std::weak_ptr<StickDefendComponent> weak = Self<StickDefendComponent>();
    // A new strike does not stop a running one. The rules land the damage
    // when the wind-up and the hit are over (DefenderStick::StrikeHitDelay):
    // one sequence keeps the steps on that time.
    auto windUp = tweens.LocalMove(*self, P3(x, ReadyTargetY, OriginZ), WindUp);
    windUp->SetEase(Platform::Ease::OutQuint);
    auto hit = tweens.LocalMove(*self, P3(x, TargetY, OriginZ), Hit);
    hit->SetEase(Platform::Ease::Linear);
    auto back = tweens.LocalMove(*self, P3(x, OriginY, OriginZ), Back);
    back->SetEase(Platform::Ease::Linear);
    auto seq = tweens.NewSequence();
    // Appended steps run one after the other: the wind-up until 0.3 s, the hit until 0.6 s, then
    // the callback, then the way back until 0.9 s. The callback must stay between hit and back,
    // for it reads the stick's position at the bottom of the strike.
    seq->Append(windUp).Append(hit);
    // The sequence may outlast the component, so the callback holds it weakly and does nothing
    // once it is gone.
    seq->AppendCallback([weak, amount] {
        if (auto me = weak.lock()) me->StartStickTouchEffect(amount);
    });
    seq->Append(back);
    // Lets go of the previous strike's projectile first, so that LastProjectile stays empty when
    // this strike has no added power or none could be made.
    _projectile.reset();
    if (additionalPower >= 1) FlyAddedPower(onBuffs);
}

void StickDefendComponent::FlyAddedPower(bool onBuffs) {
    auto board = Board.lock();
    auto config = Model::ClientEffectConfig::Default();
    if (!board || !config) return;
    Game::TazenBoard* rules = board->BoardMain();
    const OriginPositionTypes from = BuffAnchor(rules ? rules->DefenderBuffList() : nullptr, OriginPositionTypes::Tower,
                                                [](const Game::TazenBuff& b) {
                                                    return b.HasPetAbility(Model::DefendAbilities::AdditionalStickAttackPower);
                                                });
    // Against buffs the aim is the first buff on my side whatever its ability, falling back to the
    // steps when the list is missing or empty; against steps the list is not consulted.
    const OriginPositionTypes to =
        onBuffs ? BuffAnchor(rules ? rules->MyBuffList() : nullptr, OriginPositionTypes::Step,
                             [](const Game::TazenBuff&) { return true; })
                : OriginPositionTypes::Step;
    auto projectile = Helpers::EffectHelper::CreateProjectileAtOriginPosition(
        *board, config->PopFoodEachStep.str(), HelperAnchor(from), PlayerSides::DefenderSide, true);
    if (!projectile) return;
    _projectile = projectile;
    std::weak_ptr<Platform::SceneObject> weak = projectile;
    // The 0.6 s of flight equal WindUp plus Hit (0.3 + 0.3), so the projectile arrives as the
    // stick strikes. The callback holds it weakly, as it may be destroyed in the air.
    Helpers::EffectHelper::CurveMoveToOriginPosition(*board, *projectile, HelperAnchor(to), PlayerSides::MySide,
                                                    P3(1, 1, 1), 0.6f, 3.0f, [weak] {
                                                        auto p = weak.lock();
                                                        if (!p) return;
                                                        p->SendMessage("Impact");
                                                        p->GetEngine().Destroy(p, 2.0f);
                                                    });
}

void StickDefendComponent::StartStickTouchEffect(int32_t amount) {
    auto board = Board.lock();
    auto actors = IEffectActorManager::Global();
    auto space = board ? board->EffectSpace.lock() : nullptr;
    if (!actors || !space || !Owner()) return;
    actors->StartBatch(space.get(), std::string(Data::EffectActorKeys::GetStickTouch(amount)), Owner()->Position(), 1.0f,
                       true);
}

// ---------------------------------------------------------------- the sibling burst

void StickSiblingPopEffect::Awake() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    const std::pair<Platform::Handle<Platform::SpriteRenderer>*, const char*> arms[] = {
        {&SiblingEffectUp, "Up"}, {&SiblingEffectDown, "Down"}, {&SiblingEffectLeft, "Left"}, {&SiblingEffectRight, "Right"}};
    for (const auto& [arm, name] : arms)
        if (!*arm)
            if (auto child = self->FindChild(name)) *arm = child->GetComponent<Platform::SpriteRenderer>();
    auto at = [](const Platform::Handle<Platform::SpriteRenderer>& arm) {
        auto r = arm.Lock();
        return r && r->Owner() ? r->Owner()->LocalPosition() : P3();
    };
    _siblingEffectOriginPosUp = at(SiblingEffectUp);
    _siblingEffectOriginPosDown = at(SiblingEffectDown);
    _siblingEffectOriginPosLeft = at(SiblingEffectLeft);
    _siblingEffectOriginPosRight = at(SiblingEffectRight);
    self->SetActive(false);
}

void StickSiblingPopEffect::SiblingPopEffect() {
    Platform::SceneObject* self = Owner();
    if (!self) return;
    self->SetActive(true);
    Platform::TweenSystem& tweens = GetEngine().Tweens();
    std::weak_ptr<Platform::SceneObject> weakSelf = OwnerShared();
    const std::tuple<Platform::Handle<Platform::SpriteRenderer>*, P3, P3> arms[] = {
        {&SiblingEffectUp, _siblingEffectOriginPosUp, P3(0, Spread, 0)},
        {&SiblingEffectDown, _siblingEffectOriginPosDown, P3(0, -Spread, 0)},
        {&SiblingEffectLeft, _siblingEffectOriginPosLeft, P3(-Spread, 0, 0)},
        {&SiblingEffectRight, _siblingEffectOriginPosRight, P3(Spread, 0, 0)}};
    for (const auto& [arm, origin, spread] : arms) {
        auto r = arm->Lock();
        if (!r || !r->Owner()) continue;
        Platform::SceneObject& obj = *r->Owner();
        // Moves are tied to the object and the fade to the renderer, so both are killed. A fade
        // left from an earlier burst would otherwise keep dimming the arm and hide the whole
        // object in the middle of the new burst.
        tweens.Kill(&obj);
        tweens.Kill(r.get());
        // The move is relative, so it has to begin at the captured place: an arm at 0.5 ends at
        // 1.1 each time, whereas a restart from there would end at 1.7.
        obj.SetLocalPosition(origin);
        r->SpriteColor = Platform::Color::White();
        tweens.LocalMove(obj, spread, SpreadTime)->SetRelative().SetEase(Platform::Ease::OutQuad);
        auto fade = Platform::WidgetTweens::FadeTo(tweens, *r, 0.0f, FadeTime);
        // The fade starts at 0.2 s, while the arm still moves until 0.3 s, and ends at 0.8 s.
        fade->SetDelay(FadeDelay).SetEase(Platform::Ease::Linear);
        // All arms share the same times, so one completion is enough to hide the object.
        if (arm == &SiblingEffectRight)
            fade->OnComplete([weakSelf] {
                if (auto o = weakSelf.lock()) o->SetActive(false);
            });
    }
}

// ---------------------------------------------------------------- the stick's numbers

namespace {
// Given to the mapper in place of the panel itself. Its weak reference keeps the registration from
// holding the panel alive, and a value that comes after the panel is gone is dropped.
class TipsHandler final : public Tessil::Dez::Mapping::IDezHandler<ClientModel::StickInfoTipsVo> {
public:
    explicit TipsHandler(std::weak_ptr<StickInfoTips> tips) : _tips(std::move(tips)) {}
    void Handle(const std::shared_ptr<ClientModel::StickInfoTipsVo>& value) override {
        if (auto t = _tips.lock()) t->ShowInfo(value);
    }

private:
    std::weak_ptr<StickInfoTips> _tips;
};
}  // namespace

void StickInfoTips::Awake() {
    DezBehaviour::Awake();
    if (!InfoText)
        if (Platform::SceneObject* self = Owner()) InfoText = self->GetComponentInChildren<Platform::Text>(true);
    ProvideHandler<ClientModel::StickInfoTipsVo>(std::make_shared<TipsHandler>(Self<StickInfoTips>()));
    Hide();
}

void StickInfoTips::Hide() {
    if (Platform::SceneObject* self = Owner()) self->SetActive(false);
}

void StickInfoTips::Update() {
    if (GetEngine().GetInput().GetPointer(0)) Hide();
}

// The value only serves as a signal: its contents are ignored and the numbers are read from the
// rules' stick at this moment, so they do not change while the panel stays open.
void StickInfoTips::ShowInfo(const std::shared_ptr<ClientModel::StickInfoTipsVo>& vo) {
    (void)vo;
    auto scene = Board.lock();
    auto board = Get<Game::TazenBoard>();
    Game::TazenBoard* rules = board ? board.get() : (scene ? scene->BoardMain() : nullptr);
    Game::TazenStick* stick = rules ? rules->StickMain() : nullptr;
    // Without a board (or its stick) there are no numbers to show.
    if (!stick) {
        Hide();
        return;
    }
    // Ability() is read from the current match, so an open session's context is made current until
    // the function returns. Without an open session no scope is made.
    std::optional<Game::MatchScope> scope;
    if (scene && scene->HasSession() && scene->Session().IsOpen()) scope.emplace(scene->Session().Context());
    const auto& ability = Game::CurrentMatch::Ability();
    using Data::ClientText;
    const std::string text = ClientText::GetStickInfo_StickLengthFormat(stick->StickSize) + "\r\n" +
                             ClientText::GetStickInfo_StickNumFoodFormat(stick->PieceCount()) + "\r\n" +
                             ClientText::GetStickInfo_StickTouchPowerFormat(stick->StickAttackPower) + "\r\n" +
                             ClientText::GetStickInfo_DishLengthFormat(ability ? ability->Attack_DishLength : 0);
    if (Platform::SceneObject* self = Owner()) self->SetActive(true);
    if (auto t = InfoText.Lock()) t->Content = text;
}

}  // namespace Varnik::Views
