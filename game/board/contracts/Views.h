#pragma once
// The views as the rules see them: one abstract class per scene component the
// board, the pieces and the skills call. Views only show: nothing the rules
// decide reads a view, and nothing the rules wait for waits on a view's
// callback (the rules time it on the game scheduler with the durations of
// LookDurations.h). What is still answered serves looks (where a piece's
// picture stands, the anchors around the board). The real views implement
// these over the engine, the headless ones record every call, and the null
// ones (game/headless/NullViews.h) do nothing at all.
//
// Operations that only show something are listed once per view in a table
// (`OP(name, (parameters), (arguments))`), from which both the abstract class
// and the headless recorder are made; operations that answer or own
// something are declared by hand.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class IBoardView;
class IPieceView;
class IPetView;
class IPetListView;
class IBuffView;
class IEffectObject;
class PieceMatch;

// What a piece view may ask of the piece it shows (the board's piece
// implements it). The piece's life is the rules': it ends when its pop would
// end, and only then tells its view to go.
class IPieceViewClient {
public:
    virtual ~IPieceViewClient() = default;
    virtual int32_t PieceId() const noexcept = 0;
    virtual Infos::PopStyles PopStyle() const noexcept = 0;
};

// ---------------------------------------------------------------- board

#define VARNIK_BOARD_VIEW_OPS(OP)                                                                          \
    OP(InitializeBattleMatchPreview, (const std::shared_ptr<Model::BattleMatchInfo>& match), (match))      \
    OP(SetupBattleMatchAssessment, (), ())                                                                 \
    OP(SetupBattleStart, (), ())                                                                           \
    OP(SetupDefenseSetup, (), ())                                                                          \
    OP(HideGoalBar, (), ())                                                                                \
    OP(ShowGoalBar, (), ())                                                                                \
    OP(HideLevelGoal, (), ())                                                                              \
    OP(HideGoalRewardPreview, (), ())                                                                      \
    OP(HideMyBar, (), ())                                                                                  \
    OP(ShowMyInfoText, (const Tessil::String& text), (text))                                               \
    OP(HideMyInfoText, (), ())                                                                             \
    OP(ShowOpponentInfoText, (const Tessil::String& text), (text))                                         \
    OP(HideOpponentInfoText, (), ())                                                                       \
    OP(ShowDebugLevelText, (const Tessil::String& text), (text))                                           \
    OP(CreateRowLogicEffects, (), ())                                                                      \
    OP(DestroyRowLogicEffects, (), ())                                                                     \
    OP(UpdateScore, (), ())                                                                                \
    OP(PlaySound_Compo, (), ())                                                                            \
    OP(HandleWinFinal, (), ())                                                                             \
    OP(HandleLoseFinal, (), ())                                                                            \
    OP(SetPiecePosition, (TazenPiece * piece, Vector3 position, bool global), (piece, position, global))   \
    OP(CreateReduceHpPop, (int32_t u, int32_t v, int32_t value), (u, v, value))                            \
    OP(CreateReduceStepPop, (int32_t total), (total))                                                      \
    OP(MakeBlastingBG, (int32_t u, int32_t v, int32_t bgIndex, bool shake), (u, v, bgIndex, shake))        \
    OP(MakeHitEffectUV, (int32_t u, int32_t v, int32_t amount), (u, v, amount))                            \
    OP(MakeDishPopEffectUV, (int32_t u, int32_t v, int32_t amount), (u, v, amount))                        \
    OP(StartEffectActorUV, (int32_t u, int32_t v, const Tessil::String& name), (u, v, name))               \
    OP(CreatePopScore, (int32_t u, int32_t v, int32_t value), (u, v, value))                               \
    OP(CreatePopScore, (Vector3 position, int32_t value), (position, value))                               \
    OP(CreateAdditionalPopScore, (int32_t u, int32_t v, int32_t value), (u, v, value))                     \
    OP(CreateAdditionalPopScore, (Vector3 position, int32_t value), (position, value))                     \
    OP(CreateTargetPopScore, (int32_t u, int32_t v, int32_t value), (u, v, value))                         \
    OP(CreateTargetPopScore, (Vector3 position, int32_t value), (position, value))                         \
    OP(ShowStickSiblingPopEffect, (int32_t u, int32_t v), (u, v))                                          \
    OP(CreateAttackAreaEffect, (int32_t u, int32_t v), (u, v))                                             \
    OP(CreateDefendAreaEffect, (int32_t u, int32_t v), (u, v))                                             \
    OP(UpdateMyBorder, (), ())                                                                             \
    OP(ClearMyBorderDisplay, (), ())                                                                       \
    OP(ShowTargetHints, (float delay), (delay))                                                            \
    OP(ClearTargetHighLight, (), ())                                                                       \
    OP(UpdateSkillWindow, (bool skillEnabled), (skillEnabled))                                             \
    OP(CloseSkillTipsWindow, (), ())                                                                       \
    OP(ShowMyPetSkillPanel, (TazenPet * pet), (pet))                                                       \
    OP(ShowDefenderSkillPanel, (TazenPet * pet), (pet))                                                    \
    OP(ClearSkillAiming, (), ())                                                                           \
    OP(ClearStickTouchAiming, (), ())                                                                      \
    OP(HideUnaimedFoodsAndObstacles, (), ())                                                               \
    OP(ShowSkillAiming, (int32_t u, int32_t v, bool highLightMyArea), (u, v, highLightMyArea))             \
    OP(ShowSkillAiming,                                                                                    \
       (int32_t u, int32_t v, IEffectObject * effect, bool highLightMyArea, float offsetX, float offsetY), \
       (u, v, effect, highLightMyArea, offsetX, offsetY))                                                  \
    OP(TutortialShowPiecesByTypeId, (const Tessil::String& typeId, LayerId layer, DirectionType direction), \
       (typeId, layer, direction))                                                                         \
    OP(TutorialShowPieceDrag, (Int2 from, Int2 to), (from, to))                                            \
    OP(TutorialHighLightPieces, (const std::vector<Int2>& positions, LayerId layer, bool multiple),        \
       (positions, layer, multiple))                                                                       \
    OP(TutorialCancelHighlight, (LayerId layer), (layer))                                                \
    /* the board's stick hints changed (recalculated with `calc`): redraw them */                         \
    OP(CheckShowStickHint, (bool calc), (calc))                                                            \
    OP(CheckShowTouchHint, (bool calc), (calc))

#define VARNIK_VIEW_DECLARE_OP(name, params, args) virtual void name params = 0;

class IStickView;
class IStickDefendView;
class IIndicatorView;
class IBuffListView;

class IBoardView {
public:
    virtual ~IBoardView() = default;
    VARNIK_BOARD_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)

    // What the board view shows and holds.
    virtual TazenBoard* BoardMain() const noexcept = 0;
    virtual TazenStick* StickMain() const noexcept = 0;
    virtual IStickView& Stick() noexcept = 0;
    virtual IStickDefendView& StickDefend() noexcept = 0;
    virtual IPetListView& MyPetListMain() noexcept = 0;
    virtual IPetListView& DefenderPetListMain() noexcept = 0;
    virtual IBuffListView& MyBuffListMain() noexcept = 0;
    virtual IBuffListView& DefenderBuffListMain() noexcept = 0;
    virtual IIndicatorView& Indicator() noexcept = 0;
    virtual const EffectTypes& GetEffectTypes() const noexcept = 0;

    // The board's units and cell positions are the rules' (BoardUnits, from
    // TazenBoard::Units); the view draws at them.

    // A new piece view in the board's piece space; the board binds it to the
    // piece it makes in its arena and keeps only this weak handle.
    virtual std::weak_ptr<IPieceView> CreatePiece() = 0;
    // Where the anchors around the board stand (effects start and land there).
    virtual Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) const = 0;
    virtual Vector3 GetBuffPosition(PlayerSides side, int32_t slot, bool global) const = 0;
    // After `delay`, grows a closing mark on the cell over LookDurations::CloseAreaGrow.
    virtual void CreateCloseAreaIndicate(int32_t u, int32_t v, float delay) = 0;
};

// ---------------------------------------------------------------- piece

#define VARNIK_PIECE_VIEW_OPS(OP)                                                                        \
    OP(SetRenderOrder, (int32_t order), (order))                                                         \
    OP(SetRenderOrderFlying, (), ())                                                                     \
    OP(SetRenderOrderHighLight, (), ())                                                                  \
    OP(ShowFocus, (), ())                                                                                \
    OP(HideFocus, (), ())                                                                                \
    OP(ShowFocusShort, (float delay), (delay))                                                           \
    OP(ScaleTo, (float scale), (scale))                                                                  \
    OP(StartShakeEffect, (float strength, float rotate, float vibrator), (strength, rotate, vibrator))   \
    OP(StopShakeEffect, (), ())                                                                          \
    OP(SmallShake, (float strength), (strength))                                                         \
    OP(ReadyBlastEffect, (), ())                                                                         \
    OP(RainbowHaloEffect, (), ())                                                                        \
    OP(ShowSideBlockingNotice, (), ())                                                                   \
    OP(DishTipsBitMove, (), ())                                                                          \
    OP(WrongEffect, (float strength, float duration), (strength, duration))                              \
    OP(ScaleUpDownEffect, (float scale, float duration, int32_t times, float delay),                     \
       (scale, duration, times, delay))                                                                  \
    OP(ScaleUpDownRepeatedly, (float scale, float duration, float delay), (scale, duration, delay))      \
    OP(ScaleEnterEffect, (float duration, float delay), (duration, delay))                               \
    OP(ScaleSqueeze, (), ())                                                                             \
    OP(ScaleToOrigin, (float duration), (duration))                                                      \
    OP(ScaleToZero, (float duration), (duration))                                                        \
    OP(SetVisible, (bool visible), (visible))                                                            \
    OP(FakeMove, (IBoardView & board, int32_t uFrom, int32_t vFrom, float duration, Ease ease),         \
       (board, uFrom, vFrom, duration, ease))                                                            \
    OP(FakeMove, (float x, float y, float duration, Ease ease), (x, y, duration, ease))                  \
    OP(FakePushForce, (float offsetX, float offsetY, float duration), (offsetX, offsetY, duration))      \
    OP(AddFloatingParticle, (), ())                                                                      \
    OP(BackLightEffect, (int32_t index), (index))                                                        \
    OP(BossTianGouSkill, (), ())                                                                         \
    OP(ChangeToGarbageEffect, (), ())                                                                    \
    OP(DirectionMove, (IBoardView & board, Int2 target, float rotation, float size),                    \
       (board, target, rotation, size))                                                                  \
    OP(HideDirectionLight, (), ())                                                                       \
    OP(DirectionIndicate, (), ())                                                                        \
    OP(DirectionIndicateOff, (), ())                                                                     \
    OP(ShowMatchNotice, (int32_t matchCount), (matchCount))                                              \
    OP(HideMatchNotice, (), ())                                                                          \
    OP(StopShapeEffect, (bool resetScale), (resetScale))                                                 \
    OP(DestroyShape, (), ())                                                                             \
    OP(SetImageIndex, (int32_t index), (index))                                                          \
    OP(HideRandomFan, (), ())                                                                            \
    OP(HintEffect, (DirectionType dir, bool focus), (dir, focus))                                        \
    OP(StartEffectActor, (const Tessil::String& name), (name))                                           \
    OP(HitEffect, (), ())                                                                                \
    OP(MakeCompondDish_Hori, (), ())                                                                     \
    OP(MakeCompondDish_Vert, (), ())                                                                     \
    OP(MakeCompondDish_Around, (), ())                                                                   \
    OP(MakeCompondDish_Cross, (), ())                                                                    \
    OP(UnmakeCompondDishPiece, (), ())                                                                   \
    OP(MakePowerPiece, (), ())                                                                           \
    OP(MakeRainbowPiece, (), ())                                                                         \
    OP(SetFloating, (float offset, float duration), (offset, duration))                                  \
    OP(StopFloatingEffect, (), ())                                                                       \
    OP(SetSmall, (bool small), (small))                                                                  \
    OP(SetStoveSmokeParticle, (int32_t level), (level))                                                  \
    OP(RemoveStoveSmokeParticle, (), ())                                                                 \
    OP(SetWrap, (PieceWrapType wrap, PieceWrapType oldWrap), (wrap, oldWrap))                            \
    OP(UpdateHp, (int32_t hp, bool showNumber), (hp, showNumber))                                        \
    OP(SetParentLayer, (LayerId layer), (layer))                                                         \
    OP(DetachFromParent, (), ())

class IPieceView {
public:
    virtual ~IPieceView() = default;
    VARNIK_PIECE_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)

    // Binds the view to its piece, once; a missing piece or a second binding fails.
    virtual void InitializePiece(IPieceViewClient* piece) = 0;
    // The piece is going before its view: the view calls it no more (a pop
    // still playing when the board goes would otherwise reach freed memory).
    virtual void ForgetPiece(const IPieceViewClient* piece) noexcept = 0;
    virtual Vector3 GetPosition(bool global) const = 0;
    virtual void SetPosition(Vector3 position, bool global) = 0;
    // The offset of the piece's shape picture inside its view.
    virtual Vector3 ShapeOffset() const noexcept = 0;
    // False once the view is gone.
    virtual bool IsAlive() const noexcept = 0;
    // After `delay`, moves the local position to `target` over `duration`, X
    // with `easeX` and Y with `easeY` (Z at once). KillMoves stops it. The
    // piece times what waits for the move (TazenPiece::MoveTo).
    virtual void KillMoves() = 0;
    virtual void MoveTo(Vector3 target, Ease easeX, Ease easeY, float duration, float delay) = 0;

    // The pops last as LookDurations says (PopStyleDuration, GravityFall,
    // ScaleInPop); with `doDestroy` the piece ends when they would, and then
    // calls Destroy.
    // The pop animation of the piece's pop style.
    virtual void DoPop(IBoardView& board, bool doDestroy) = 0;
    // With `doDestroy`: falls off the board; nothing without it.
    virtual void GravityPop(IBoardView& board, bool doDestroy) = 0;
    // With `doDestroy`: after `delay`, shrinks to nothing in 0.3 s.
    virtual void ScaleInPop(IBoardView& board, bool doDestroy, float delay) = 0;
    // The swell before a collect (LookDurations::ScaleBeforeCollect).
    virtual void ScaleBeforeCollect() = 0;
    virtual void DoRandomFan() = 0;
    // Stops the view's effects and removes it (the piece has ended).
    virtual void Destroy() = 0;
};

// ---------------------------------------------------------------- stick

#define VARNIK_STICK_VIEW_OPS(OP)                                            \
    OP(HideFocus, (), ())                                                    \
    OP(SetInitialPosition, (), ())                                           \
    OP(UpdatePiecesPosition, (bool tween), (tween))                          \
    OP(ShakeEffect, (), ())                                                  \
    /* copies of a board match's pieces fly to the stick, which pops them */ \
    OP(StickPopBackEffect, (const PieceMatch& match), (match))               \
    OP(SetupStickPiece, (TazenPiece * piece), (piece))                       \
    OP(UnsetStickPiece, (TazenPiece * piece), (piece))                       \
    OP(StartMatchPopParticleEffect, (), ())                                  \
    /* the last touched cell (TazenStick::LastU, LastV) */                   \
    OP(SetLastUV, (int32_t u, int32_t v), (u, v))                            \
    /* the piece that shows the focus mark (TazenStick::FocusPiece) */       \
    OP(FocusPiece, (TazenPiece * piece), (piece))                            \
    /* the stick at (x, y) in the board's plane, keeping its depth */        \
    OP(UpdateLocalPosition, (float x, float y), (x, y))

// The stick's state and place are the rules' (TazenStick); the view shows them.
class IStickView {
public:
    virtual ~IStickView() = default;
    VARNIK_STICK_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)

    // Takes the stick away (sliding out in LookDurations::StickSlideOut when animated).
    virtual void DisableStick(bool animate) = 0;
    // Shows a new stick kind: the old one slides out, then the new one in
    // (LookDurations::StickSwap each), or both at once without animation.
    virtual void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate) = 0;
};

// The defender's stick: the rules (DefenderStick) decide and land its strikes.
#define VARNIK_STICK_DEFEND_VIEW_OPS(OP)                                                                    \
    /* shows the stick kind fitted for the pet (the default without one) */                                 \
    OP(SetupStick, (const std::shared_ptr<Model::PlayerPetItem>& petItem,                                  \
                    const std::shared_ptr<Model::StickInfo>& info),                                        \
       (petItem, info))                                                                                     \
    /* a strike on my buffs or my steps with the touch effect of `amount`; an `additionalPower` of 1 or     \
       more flies as a projectile */                                                                        \
    OP(DoAttack, (bool onBuffs, int32_t amount, int32_t additionalPower), (onBuffs, amount, additionalPower))

class IStickDefendView {
public:
    virtual ~IStickDefendView() = default;
    VARNIK_STICK_DEFEND_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)
};

// ---------------------------------------------------------------- HUD

#define VARNIK_INDICATOR_VIEW_OPS(OP)                                                       \
    OP(UpdateBackground, (int32_t index, SceneColorMode mode), (index, mode))              \
    OP(UpdateProfession, (PlayerSides side, CardProfession profession), (side, profession)) \
    OP(SetAutoFillClosed, (bool closed), (closed))                                          \
    OP(SetSettingButtonVisible, (bool visible), (visible))                                  \
    OP(UpdateStepText, (int32_t step, bool red), (step, red))                               \
    OP(UpdateStepShieldText, (int32_t shield, bool ani), (shield, ani))                     \
    OP(UpdateStickNumText, (int32_t current, int32_t max), (current, max))                  \
    OP(HideStickNumText, (), ())                                                            \
    OP(UpdateStickNumVisible, (bool visible), (visible))                                    \
    OP(HideStickIndicators, (), ())                                                         \
    OP(UpdateDishLenText, (int32_t dishLen), (dishLen))                                     \
    OP(UpdateScoreRate, (float scoreRate), (scoreRate))                                     \
    OP(UpdateStepTime, (int32_t seconds), (seconds))                                        \
    OP(HideStepTime, (), ())                                                                \
    OP(UpdateRestTime, (Tessil::TimeSpan span, bool exTime), (span, exTime))                \
    OP(HideRestTime, (), ())                                                                \
    OP(ShowNotifyText, (const Tessil::String& text, bool big), (text, big))                 \
    OP(ShowSmallNotifyText, (const Tessil::String& text), (text))                           \
    OP(ShowBuffAttack, (), ())                                                              \
    OP(ShowRank, (int32_t rank), (rank))                                                    \
    OP(ShowCombo, (int32_t combo), (combo))                                                 \
    OP(ShowOneStepCombo, (), ())                                                            \
    OP(HideCombo, (), ())                                                                   \
    OP(ShowLevelClear, (), ())                                                              \
    OP(ShowStickFull, (bool matched), (matched))                                            \
    OP(ShowUndo, (), ())                                                                    \
    OP(HideUndo, (), ())                                                                    \
    OP(HideMatchCount, (), ())                                                              \
    OP(ShowReduceOneStep, (), ())                                                           \
    OP(ShowStickDownRing, (), ())                                                           \
    OP(ShowClickToMoveDown, (), ())                                                         \
    OP(ShowStickReadyToPop, (int32_t count), (count))                                       \
    OP(ShowPopping, (), ())                                                                 \
    OP(ShowBlackScreen, (float alpha, float duration), (alpha, duration))                   \
    OP(HideBlackScreen, (float duration), (duration))                                       \
    OP(ShakeMainBody, (float strength), (strength))                                         \
    OP(ShakeStep, (float strength), (strength))                                             \
    OP(ShowDefendEditStart, (), ())                                                         \
    OP(HideSkillText, (), ())

class IIndicatorView {
public:
    virtual ~IIndicatorView() = default;
    VARNIK_INDICATOR_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)
    // White, scaling up.
    virtual void ShowBigNotifyText(const Tessil::String& text) = 0;
    // In `color`; it lasts LookDurations::BigNotifyScaleUp + BigNotifyHold.
    virtual void ShowBigNotifyText(const Tessil::String& text, Color color) = 0;
};

// ---------------------------------------------------------------- pets

#define VARNIK_PET_VIEW_OPS(OP)                                                    \
    OP(ShowPet, (), ())                                                            \
    OP(HidePet, (), ())                                                            \
    OP(SetCardBackMode, (bool back), (back))                                       \
    OP(UpdateCardBackMode, (), ())                                                 \
    OP(UpdateState, (), ())                                                        \
    OP(UpdateEnergy, (), ())                                                       \
    OP(SetCardDeckProfession, (CardProfession profession), (profession))           \
    OP(OverrideFoodType, (PetFoodType food), (food))                               \
    OP(CancelOverrideFoodType, (), ())                                             \
    OP(SetColorDisabled, (bool disabled), (disabled))                              \
    OP(SetFingerTipsShow, (bool show), (show))                                     \
    OP(StartFlashEffect, (), ())                                                   \
    OP(EnergyFillEffect, (), ())                                                   \
    OP(ScaleUpDownEffect, (), ())                                                  \
    OP(ShowUseHint, (float delay), (delay))

class IPetView {
public:
    virtual ~IPetView() = default;
    VARNIK_PET_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)
    virtual TazenPet* PetMain() const noexcept = 0;
    // The pressed look of the card in the skill panel (TazenPet::IsPressing).
    virtual void SetIsPressing(bool pressing) = 0;
    // The card's tap; the sender is the card view.
    virtual void SetPetClicked(std::function<void(IPetView&)> handler) = 0;
    // After `delay`, slides the card out of the row (LookDurations::PetMoveOut).
    virtual void MoveOut(float delay) = 0;
    // After `delay`, moves the card to `target` in `moveDuration`, then holds it `wait`.
    virtual void MoveFocus(IBoardView& board, Vector3 target, float delay, float moveDuration, float wait) = 0;
};

#define VARNIK_PET_LIST_VIEW_OPS(OP)                                                                        \
    OP(MovePetToFillInPosition, (TazenPet * pet), (pet))                                                   \
    OP(SetPetPosition, (TazenPet * pet, int32_t index), (pet, index))                                      \
    OP(UpdatePetsPosition, (bool tween, bool ignoreCasted), (tween, ignoreCasted))                         \
    OP(UpdatePreviewPosition_InLibPets, (bool tween), (tween))                                             \
    OP(UpdatePreviewPosition, (bool tween, float duration, float delay), (tween, duration, delay))         \
    OP(ShowCardInfo, (TazenPet * pet), (pet))                                                              \
    OP(UpdateEnergyBall, (), ())                                                                           \
    OP(SetEnergyBallUsePreview, (TazenPet * pet), (pet))                                                   \
    OP(CancelEnergyBallUsePreview, (), ())                                                                 \
    /* one energy image from `position` to the ball store, in `duration` */                               \
    OP(AniFillEnergyBall, (Vector3 position, int32_t count, float duration), (position, count, duration))  \
    /* `count` balls one by one from the store to the pet */                                               \
    OP(AniFillEnergyBallToPet,                                                                             \
       (TazenPet * pet, int32_t count, bool toSkillFocusPosition, bool increaseEnergy, float duration),    \
       (pet, count, toSkillFocusPosition, increaseEnergy, duration))                                       \
    /* one energy image from `position` to the pet, in `duration` */                                       \
    OP(AniFillEnergy, (Vector3 position, int32_t count, int32_t foodIndex, TazenPet * pet, float duration), \
       (position, count, foodIndex, pet, duration))

class IPetListView {
public:
    virtual ~IPetListView() = default;
    VARNIK_PET_LIST_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)
    virtual TazenBoard* BoardMain() const noexcept = 0;
    virtual TazenPetList* PetListMain() const noexcept = 0;
    // The row's cards fade in from `other`'s; none: from where they stand.
    virtual void FadeInFromOtherList(IPetListView* other) = 0;
    // A new card view at the row's first slot (a fill-in one 400 units to its
    // right unless it is the next library card); the row binds it to its pet.
    virtual std::weak_ptr<IPetView> CreatePet(bool fillIn) = 0;
    virtual Vector3 GetCastPositon() const = 0;
};

// ---------------------------------------------------------------- buffs

#define VARNIK_BUFF_VIEW_OPS(OP)                                                            \
    OP(ClearSumRecord, (), ())                                                              \
    OP(HighlightEffect, (IBoardView & board), (board))                                      \
    OP(ReadyAttackEffect, (float scale, float duration), (scale, duration))                 \
    OP(ScaleUpDownEffect, (float scale, float duration), (scale, duration))                 \
    OP(SetWrap, (PieceWrapType wrap, PieceWrapType oldWrap), (wrap, oldWrap))               \
    OP(ShowBuffDamage, (IBoardView & board, int32_t damage), (board, damage))               \
    OP(UpdateHp, (bool shake), (shake))

class IBuffView {
public:
    virtual ~IBuffView() = default;
    VARNIK_BUFF_VIEW_OPS(VARNIK_VIEW_DECLARE_OP)
    virtual TazenBuff* BuffMain() const noexcept = 0;
    virtual bool IsAlive() const noexcept = 0;
    // Shakes, and after `delay` shows the destroyed effect and removes the view.
    virtual void DamageDestroy(IBoardView& board, float delay) = 0;
    // Shrinks after `delay` over `duration`; the view goes after both (at once for a delay of 0).
    virtual void ScaleZeroDestroy(float delay, float duration) = 0;
};

class IBuffListView {
public:
    virtual ~IBuffListView() = default;
    virtual TazenBuffList* BuffListMain() const noexcept = 0;
    // A new buff view in the row; the row sets its buff up and binds it.
    virtual std::weak_ptr<IBuffView> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& card) = 0;
    virtual std::weak_ptr<IBuffView> CreateShield(int32_t hp) = 0;
    // From the anchor to the buff's slot in 0.5 s.
    virtual void StartBuffEnterEffect(TazenBuff* buff, OriginPositionTypes anchor) = 0;
    virtual void StartBuffReplaceEffect(TazenBuff* buff) = 0;
    virtual void UpdateBuffPositions(bool tween, float delay, float duration) = 0;
};

}  // namespace Varnik::Game
