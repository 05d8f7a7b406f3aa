// The board view's effects on the board: pop-in backgrounds of blasts and
// closed areas, area creation effects, row winds, target pulses, effect
// actors on cells and the combo sound. All of them only show: none calls the
// rules back (a closed area's action is the rules', on their scheduler).
#include "config/LevelInfo.h"
#include "game/board/BoardLayer.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/views/IEffectActorManager.h"
#include "game/views/RandomSprite.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/EffectActorKeys.h"

namespace Varnik::Views {

using Platform::SceneObject;

namespace {

constexpr float TargetPulseScale = 1.5f;
constexpr float TargetPulseDuration = 0.15f;
// One pulse is two yoyo legs, out and back. Two pulses make 4 legs of 0.15 s, so 0.6 s after the
// delay, and the even number brings the piece back to its starting size.
constexpr int32_t TargetPulseTimes = 2;
constexpr float BlastShakeRotation = 5.0f;

// Null for a missing piece, a piece without a view, or a view that is not a PieceComponent;
// callers skip the effect then.
std::shared_ptr<PieceComponent> ViewOf(const Game::TazenPiece* piece) {
    return piece ? std::dynamic_pointer_cast<PieceComponent>(piece->PieceView()) : nullptr;
}

// Grows the piece's object to `scale` times its size and back, `times` times.
void PulsePiece(const Game::TazenPiece* piece, float delay) {
    auto view = ViewOf(piece);
    SceneObject* obj = view ? view->Owner() : nullptr;
    if (!obj) return;
    // The target is worked out from the size at the time of the call: (1, 1, 1) goes to (1.5, 1.5,
    // 1), with the depth scale left alone.
    const Platform::Vector3 s = obj->LocalScale();
    obj->GetEngine()
        .Tweens()
        .Scale(*obj, Platform::Vector3(s.x * TargetPulseScale, s.y * TargetPulseScale, s.z), TargetPulseDuration)
        ->SetDelay(delay)
        .SetLoops(2 * TargetPulseTimes, Platform::LoopType::Yoyo);
}

void ShakePiece(const Game::TazenPiece* piece, float duration) {
    // Pieces that a blast would not pop stay still, so the shaking shows which ones are affected.
    if (!piece || !piece->CanPop() || !piece->CanPopByBlast()) return;
    auto view = ViewOf(piece);
    SceneObject* obj = view ? view->Owner() : nullptr;
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (!obj || !(duration > 0)) return;
    // Turns only about the z axis, so the piece wobbles within the board's plane.
    obj->GetEngine().Tweens().ShakeRotation(*obj, duration, Platform::Vector3(0, 0, BlastShakeRotation), 30, 90, true);
}

}  // namespace

// ---------------------------------------------------------------- backgrounds

void BoardComponent::DrawBlastingBG(int32_t u, int32_t v, int32_t bgIndex, bool shake) {
    // The background comes in any case; the shake flag concerns only the pieces on the cell.
    PopInBackground(u, v, bgIndex, 0.0f);
    if (!shake) return;
    Game::TazenBoard* board = BoardMain();
    if (!board) return;
    // The same length that PopInBackground passes as its hold: an indicate duration of 0.5 s gives
    // 0.8 s. Change both together to keep pieces and background in step.
    const float wait = board->GetBlastIndicateDuration() + 0.3f;
    // The cell may hold a piece on the main layer, on the down layer or on both. Empty places come
    // back as null and are skipped.
    ShakePiece(board->LayerMain().GetPiece(u, v), wait);
    ShakePiece(board->LayerDown().GetPiece(u, v), wait);
}

// Creates one background and hands it to BoardMarks, which animates and finally destroys it. No
// reference is kept here, so it cannot be recalled once started.
void BoardComponent::PopInBackground(int32_t u, int32_t v, int32_t spriteIndex, float delay) {
    if (!Owner() || !EffectTypes || !EffectTypes->BlastBGType) return;
    Platform::Engine& engine = GetEngine();
    auto bg = engine.Instantiate(*EffectTypes->BlastBGType, nullptr, false);
    if (auto random = bg->GetComponent<Helpers::RandomSprite>()) random->UpdateIndex(spriteIndex);
    bg->SetParent(Owner(), true);
    // Set after the parenting, which keeps the world placement and so rewrites the local one. The
    // depth is one unit below the down layer's z value.
    bg->SetLocalPosition(CellLocal(u, v, Units.LayerDownZ - 1.0f) + PieceComponent::ShapeOffsetValue);
    Game::TazenBoard* board = BoardMain();
    // Without a board the indicate duration counts as 0, leaving a hold of 0.3 s.
    BoardMarks::PopInBackground(*bg, delay, (board ? board->GetBlastIndicateDuration() : 0.0f) + 0.3f);
}

// Rows run downwards, so v lowers y. With cells of 1 by 1, cell (2, 3) lands at x 2.5, y -3.5 and
// z LayerAreaZ - 10.9. The 0.3 per row gives each row its own depth, so effects in neighbouring
// rows do not share one.
void BoardComponent::CreateAreaEffect(const std::shared_ptr<SceneObject>& type, int32_t u, int32_t v) {
    auto space = EffectSpace.lock();
    if (!type || !space) return;
    auto effect = GetEngine().Instantiate(*type, nullptr, false);
    effect->SetParent(space.get(), true);
    // The effect space stands at the units' corner.
    effect->SetLocalPosition(Platform::Vector3(static_cast<float>(u) * Units.CellWidth + 0.5f,
                                     -static_cast<float>(v) * Units.CellHeight - 0.5f,
                                     Units.LayerAreaZ - 0.3f * static_cast<float>(v) - 10.0f));
}

// ---------------------------------------------------------------- rows

void BoardComponent::DrawRowLogicEffects() {
    Game::TazenBoard* board = BoardMain();
    const auto& level = board ? board->PlayingLevel() : nullptr;
    // The row effect is used only when the piece object type is set as well; otherwise no row gets
    // one.
    const auto& type = EffectTypes && EffectTypes->PieceObjectType ? EffectTypes->RowLogicType : nullptr;
    for (int32_t r = 0; r < BoardMarks::RowCount; ++r) {
        // Each slot is emptied before any test, so a repeated call replaces the effects instead of
        // stacking them, and a missing level or type leaves all rows clear.
        _marks.SetRowEffect(r, nullptr);
        if (!level || !type) continue;
        const Infos::RowLogicTypes logic = level->GetRowLogic(r);
        // Rows with any other logic have no effect and keep their emptied slot.
        if (logic != Infos::RowLogicTypes::WindLeft && logic != Infos::RowLogicTypes::WindRight) continue;
        auto effect = GetEngine().Instantiate(*type, nullptr, false);
        const float y = -static_cast<float>(r) * Units.CellHeight;
        const bool left = logic == Infos::RowLogicTypes::WindLeft;
        // The two winds start on opposite sides, 16 units from the middle, at the same height for
        // the same row.
        effect->SetLocalPosition(Platform::Vector3(left ? 16.0f : -16.0f, y - 2.7f, -7.0f));
        // Blowing the other way: the left wind turned half about the vertical axis.
        if (!left)
            effect->SetLocalRotation(effect->LocalRotation() * Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        // From here the marks hold the effect and destroy it when its slot is replaced or cleared.
        _marks.SetRowEffect(r, effect);
    }
}

// ---------------------------------------------------------------- pulses, actors, sound

void BoardComponent::DrawTargetHints(float delay) {
    // Pulses the goal's pieces on both layers. They share one delay, so they beat together.
    // Without a board or a level goal nothing moves.
    Game::TazenBoard* board = BoardMain();
    if (!board || !board->LevelGoal()) return;
    for (Game::BoardLayer* layer : {&board->LayerMain(), &board->LayerDown()})
        for (int32_t u = 0; u < layer->SizeU(); ++u)
            for (int32_t v = 0; v < layer->SizeV(); ++v) {
                const Game::TazenPiece* p = layer->GetPiece(u, v);
                // The small flag is asked along with the type, as a small piece may count
                // differently from a full one of the same type.
                if (p && board->GetIsTargetPieceType(p->PrimaryTypeId(), p->IsSmall())) PulsePiece(p, delay);
            }
}

// Does nothing without a global player or an owner. The actor is placed relative to the owner, at
// the cell's main-layer position with a fixed offset.
void BoardComponent::StartEffectActorUV(int32_t u, int32_t v, const std::string& name) {
    auto player = IEffectActorManager::Global();
    if (!player || !Owner()) return;
    player->StartBatch(Owner(), name, CellLocal(u, v, Units.LayerMainZ) + Platform::Vector3(0.5f, -0.5f, -10.0f), 1.0f, false);
}

// Only 0 and 1 have keys of their own; every other amount, negative ones included, gets the
// rainbow.
std::string_view BoardComponent::DishPopActorKey(int32_t amount) noexcept {
    if (amount == 0) return Data::EffectActorKeys::BlastLine;
    if (amount == 1) return Data::EffectActorKeys::BlastCross;
    return Data::EffectActorKeys::BlastRainbow;
}

// Keeps the name within the existing sounds: 20 gives "Game_Pop20", 21 and above "Game_Pop8", and
// 0 or less "Game_Pop1".
std::string BoardComponent::ComboSoundName(int32_t combo) {
    // The sounds run from 1 to 20; a longer combo plays the eighth again.
    int32_t n = combo;
    if (n >= 21) n = 8;
    if (n < 1) n = 1;
    return "Game_Pop" + std::to_string(n);
}

void BoardComponent::PlaySoundCombo() {
    Game::TazenBoard* board = BoardMain();
    if (!board) return;
    // The combo is read from the round's statistics at this moment, so the rules must have counted
    // the pop before they ask for the sound.
    Client::Rexes::PlaySound().Invoke(Tessil::String(ComboSoundName(board->StatsRound().Combo)));
}

}  // namespace Varnik::Views
