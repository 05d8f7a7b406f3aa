// The board view's marks: stick touch marks, skill aiming and the dimming of
// the pieces not aimed at, target highlights and the attack area's border.
#include <algorithm>
#include <memory>
#include <vector>

#include "config/GameConfigInfo.h"
#include "game/board/BoardLayer.h"
#include "game/board/MatchContext.h"
#include "game/board/StickHint.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/pieces/TazenStick.h"
#include "game/views/indicator/IndicatorComponent.h"
#include "game/views/scene/BoardComponent.h"
#include "game/views/scene/PieceComponent.h"
#include "game/views/scene/SceneSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

namespace {

constexpr float AimOffsetX = 0.5f;
constexpr float AimOffsetY = -0.5f;
constexpr float DimmedOpacity = 0.4f;

bool IsAimable(const Game::TazenPiece& p) { return p.IsFood() || p.IsObstacle() || p.IsBoss() || p.IsRainbow(); }

std::shared_ptr<PieceComponent> ViewOf(const Game::TazenPiece* piece) {
    return piece ? std::dynamic_pointer_cast<PieceComponent>(piece->PieceView()) : nullptr;
}

// Calls `act` with the view of every aimable piece of the main layer that no
// skill mark aims at, row by row.
template <class Act>
void ForEachUnaimedView(Game::TazenBoard& board, const std::vector<std::weak_ptr<PieceComponent>>& aimed, Act act) {
    const auto isAimed = [&aimed](const PieceComponent* view) {
        return std::any_of(aimed.begin(), aimed.end(),
                           [view](const std::weak_ptr<PieceComponent>& a) { return a.lock().get() == view; });
    };
    Game::BoardLayer& layer = board.LayerMain();
    for (int32_t v = 0; v < layer.SizeV(); ++v)
        for (int32_t u = 0; u < layer.SizeU(); ++u) {
            Game::TazenPiece* p = layer.GetPiece(u, v);
            if (!p || !IsAimable(*p)) continue;
            auto view = ViewOf(p);
            if (view && !isAimed(view.get())) act(*view);
        }
}

// The piece's pictures at white with `alpha`, their tweens stopped.
void SetImageOpacity(PieceComponent& view, float alpha) {
    Platform::SceneObject* obj = view.Owner();
    if (!obj) return;
    Platform::TweenSystem& tweens = obj->GetEngine().Tweens();
    for (const auto& sprite : obj->GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
        tweens.Kill(sprite.get());
        sprite->SpriteColor = Platform::Color(1, 1, 1, alpha);
    }
}

}  // namespace

Platform::Vector3 BoardComponent::CellLocal(int32_t u, int32_t v, float layerZ) const noexcept {
    return Platform::Vector3(Units.OffsetX + static_cast<float>(u) * Units.CellWidth,
                             Units.OffsetY - static_cast<float>(v) * Units.CellHeight,
                             layerZ - 0.3f * static_cast<float>(v));
}

bool BoardComponent::HasGameResult() const {
    const Game::TazenBoard* board = BoardMain();
    return !board || board->GameResult() != Game::GameResults::None;
}

// ---------------------------------------------------------------- stick touches

void BoardComponent::ShowStickTouchAiming() {
    const Game::TazenBoard* board = BoardMain();
    const Game::TazenStick* stick = StickMain();
    auto mode = Game::CurrentMatch::Mode();
    Game::StickHintCollection* hints = board ? board->StickHints() : nullptr;
    if (HasGameResult() || !mode || !mode->StickTouch() || (stick && stick->IsFull()) || !hints) {
        _marks.ClearTouchMarks();
        return;
    }
    std::vector<BoardMarks::Cell> cells;
    if (Client::Rexes::TutorialStickTouchDisabled().Value()) {
        _marks.ClearTouchMarks();
    } else {
        for (const auto& hint : hints->TouchHints) {
            cells.emplace_back(hint.Position.U, hint.Position.V);
            ShowStickTouchAiming(hint.Position.U, hint.Position.V, AimOffsetX, AimOffsetY);
        }
    }
    _marks.KeepTouchMarks(cells);
}

void BoardComponent::ShowStickTouchAiming(int32_t u, int32_t v, float offsetX, float offsetY) {
    if (!Owner() || !EffectTypes || !EffectTypes->StickTouchEffectType) return;
    _marks.ShowTouchMark(*Owner(), *EffectTypes->StickTouchEffectType, {u, v},
                         CellLocal(u, v, Units.LayerMainZ) + Platform::Vector3(offsetX, offsetY, 0));
}

void BoardComponent::RefreshMarks() {
    if (!_matchOpen) return;
    Game::MatchScope scope(_session->Context());
    // The rules name the new hints before they work them out: the marks are
    // drawn from them once the rules' step is over.
    if (_stickHintChecked) {
        _stickHintChecked = false;
        ShowStickHintStep();
    }
    if (_touchHintsChanged) {
        _touchHintsChanged = false;
        ShowStickTouchAiming();
    }
    if (HasGameResult() && _marks.Count() > 0) {
        _marks.ClearAll();
        _aimedPieces.clear();
    }
}

void BoardComponent::ShowStickHintStep() {
    Game::TazenBoard* board = BoardMain();
    const std::optional<bool> shown = board ? board->StickIndicatorsShown().HintShown : std::nullopt;
    // An earlier case of the check (no stick, a full stick, a step to finish)
    // showed its own indicator and left the marks as they were.
    if (!shown) return;
    if (auto hud = IndicatorView.lock()) {
        // The display's own calls: not the rules', not traced.
        if (*shown) hud->ShowStickHintIndicator();
        else hud->HideStickHintIndicators();
    }
    _touchHintsChanged = true;
}

// ---------------------------------------------------------------- skill aiming

void BoardComponent::DrawSkillAiming(int32_t u, int32_t v, bool highLightMyArea) {
    if (HasGameResult()) {
        DrawClearSkillAiming();
        return;
    }
    _marks.ClearTouchMarks();
    if (!Owner() || !EffectTypes || !EffectTypes->SkillAimEffectType) return;
    auto mark = GetEngine().Instantiate(*EffectTypes->SkillAimEffectType, Owner(), false);
    if (auto image = mark->FindChild("image"))
        if (auto sprite = image->GetComponent<Platform::SpriteRenderer>()) sprite->SortingOrder = 2;
    _marks.AddSkillMark(*Owner(), mark, CellLocal(u, v, Units.LayerMainZ) + Platform::Vector3(AimOffsetX, AimOffsetY, 0));
    if (Game::TazenBoard* board = BoardMain())
        if (auto view = ViewOf(board->LayerMain().GetPiece(u, v))) _aimedPieces.push_back(view);
    if (highLightMyArea) SetMyBorderFlashing(true);
}

void BoardComponent::ShowSkillAimingWith(int32_t u, int32_t v, Game::IEffectObject* effect, bool highLightMyArea,
                                         float offsetX, float offsetY) {
    if (HasGameResult()) {
        DrawClearSkillAiming();
        // Nobody else holds this mark any more: it goes rather than stays
        // unplaced and unowned.
        if (effect) effect->DestroyAfter(0);
        return;
    }
    // The rules' effect objects draw nothing in this scene: the view's own
    // skill mark stands on the cell in its place.
    if (!Owner() || !EffectTypes || !EffectTypes->SkillAimEffectType) return;
    auto mark = GetEngine().Instantiate(*EffectTypes->SkillAimEffectType, Owner(), false);
    _marks.AddSkillMark(*Owner(), mark, CellLocal(u, v, Units.LayerMainZ) + Platform::Vector3(offsetX, offsetY, 0));
    if (Game::TazenBoard* board = BoardMain())
        if (auto view = ViewOf(board->LayerMain().GetPiece(u, v))) _aimedPieces.push_back(view);
    if (highLightMyArea) SetMyBorderFlashing(true);
}

void BoardComponent::DrawUnaimedDimmed() {
    if (Game::TazenBoard* board = BoardMain())
        ForEachUnaimedView(*board, _aimedPieces, [](PieceComponent& view) { SetImageOpacity(view, DimmedOpacity); });
}

void BoardComponent::DrawClearSkillAiming() {
    _marks.ClearSkillMarks();
    // An aimed piece was never dimmed: it only loses its aim.
    if (Game::TazenBoard* board = BoardMain())
        ForEachUnaimedView(*board, _aimedPieces, [](PieceComponent& view) { SetImageOpacity(view, 1.0f); });
    _aimedPieces.clear();
    SetMyBorderFlashing(false);
    SetTargetHighLightFlashing(false);
    _marks.ClearHighlights();
    _touchHintsChanged = true;
}

// ---------------------------------------------------------------- targets and borders

void BoardComponent::ShowTargetHighLight(Game::TargetFindModes mode, TargetShowModes showMode, bool flashing) {
    _marks.ClearHighlights();
    if (showMode == TargetShowModes::None) return;
    Game::TazenBoard* board = BoardMain();
    if (!board || !Owner() || !EffectTypes || !EffectTypes->TargetHighLightType) return;
    Game::BoardLayer& main = board->LayerMain();
    for (int32_t v = 0; v < main.SizeV(); ++v)
        for (int32_t u = 0; u < main.SizeU(); ++u) {
            if (!board->GetIsTargetAdvanced(u, v, mode)) continue;
            if (showMode == TargetShowModes::InOrBesideMyArea && !main.GetIsInOrBesideAttackArea(u, v)) continue;
            _marks.AddHighlight(*Owner(), *EffectTypes->TargetHighLightType, CellLocal(u, v, Units.LayerAreaZ));
        }
    if (flashing) SetTargetHighLightFlashing(true);
}

void BoardComponent::DrawMyBorder() {
    _marks.ClearBorders();
    Game::TazenBoard* board = BoardMain();
    auto space = BorderSpace.lock();
    auto config = Infos::GameConfigInfo::Default();
    if (!board || !space || !config || !EffectTypes || !EffectTypes->PieceBorderType) return;
    for (const Game::BorderInfo& b : board->LayerArea().FindBorders(config->AttackAreaPiece)) {
        // The border space stands at the units' corner, so a cell's place
        // there is its top-left corner; a border stands on its cell's centre,
        // as the area effects do, and turns about it to face its side.
        const Platform::Vector3 local((static_cast<float>(b.U) + 0.5f) * Units.CellWidth,
                                      -(static_cast<float>(b.V) + 0.5f) * Units.CellHeight,
                                      Units.LayerAreaZ - 0.3f * static_cast<float>(b.V));
        if (!_marks.AddBorder(*space, *EffectTypes->PieceBorderType, local, b.Direction)) return;
    }
}

}  // namespace Varnik::Views
