#pragma once
// The scene view of one board piece: made by the board view from the piece
// template, bound once to its piece, shown by kind (its shape with the
// "image" child, or an empty dish with the ready-to-blast effect), placed on
// its cell and drawn in its render order. Its pops, entries, state looks and
// motions show what the rules decided, over the rules' durations; the piece
// ends itself and then tells it to go, and an animation still running then is
// cut. When its object goes, it cleans up once.
//
// The looks live in three files besides this one's: PiecePops.cpp (pops,
// collection and entry), PieceVisuals.cpp (dishes, power and rainbow looks,
// wraps, hit points, particles, image colours) and PieceMotion.cpp (pulses,
// fake moves, shakes, floating, hints, focus, notices, direction and fan).
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Game {
class TazenPiece;
}

namespace Varnik::Helpers {
class RandomSprite;
}

namespace Tessil::LudraDez {
class DigiSprite;
}

namespace Platform {
class SpriteRenderer;
}

namespace Varnik::Views {

class BoardComponent;
class EffectTypeComponent;

// A rules' call on the piece view: recorded, then shown by its look of the
// same name (nothing once the view is going).
#define VARNIK_PIECE_SHOWN_OP(name, params, args)    \
    void name params override {                      \
        _record(#name, std::forward_as_tuple args);  \
        if (!_destroy) name##Look args;              \
    }
#define VARNIK_PIECE_LOOK_DECLARE(name, params, args) void name##Look params;

class PieceComponent final : public Platform::Component, public Game::IPieceView {
    TESSIL_CLASS(PieceComponent, Platform::Component)
public:
    static constexpr Platform::Vector3 ShapeScale_Normal{0.89f, 0.89f, 0.89f};
    static constexpr Platform::Vector3 ShapeScale_Small{0.534f, 0.534f, 0.534f};
    static constexpr Platform::Vector3 ShapeOffsetValue{0.5f, -0.5f, 0.0f};
    static constexpr Platform::Vector3 ActionOffset{0.5f, -0.5f, -1.0f};
    static constexpr int32_t MaxEffectCount = 40;
    static constexpr int32_t PieceFlyingRenderOrder = 101;
    static constexpr int32_t PieceHighlightRenderOrder = 3;
    static constexpr Platform::Vector3 PowerEffectOffset{0.0f, 0.0f, 0.25f};
    static constexpr Platform::Vector3 HpDigiOffset{1.4f, 0.0f, -4.0f};
    static constexpr Platform::Vector3 ParticleOffset{0.5f, -0.5f, -7.0f};
    static constexpr const char* StoveSmokeName = "StoveSmokeEffect";
    static constexpr const char* RandomFanName = "Piece_RandomFan(Clone)";

    PieceComponent() = default;
    // A copy (the template's instance) is bound to nothing.
    PieceComponent(const PieceComponent& other)
        : Platform::Component(other), PopStarCount(other.PopStarCount), EffectTypes(other.EffectTypes) {}

    int32_t PopStarCount = 1;
    // The scene's table, which holds this view's own template: not owned.
    std::weak_ptr<EffectTypeComponent> EffectTypes;

    // Set by the board view that made it.
    void Attach(BoardComponent* board, Game::ViewTrace* trace, int64_t id);

    Game::TazenPiece* PieceMain() const noexcept { return _pieceMain; }
    std::shared_ptr<Platform::SceneObject> Shape() const { return _shape.lock(); }
    std::shared_ptr<Platform::SceneObject> ShapeImage() const { return _image.lock(); }
    std::shared_ptr<Platform::SceneObject> DishEffect() const { return _dishEffect.lock(); }
    std::shared_ptr<Platform::SceneObject> DynamicEffect() const { return _dynamicEffect.lock(); }
    std::shared_ptr<Platform::SceneObject> PowerEffect() const { return _powerEffect.lock(); }
    std::shared_ptr<Platform::SceneObject> Wrap() const { return _wrap.lock(); }
    std::shared_ptr<Platform::SceneObject> TargetNotice() const { return _targetNoticeEffect.lock(); }
    std::shared_ptr<Platform::SceneObject> BlockingNotice() const { return _blockingNoticeEffect.lock(); }
    std::shared_ptr<Helpers::RandomSprite> MatchNotice() const { return _matchNoticeEffect.lock(); }
    std::shared_ptr<Tessil::LudraDez::DigiSprite> HpDigi() const { return _hpDigi.lock(); }
    bool WrongWaving() const noexcept { return _wrongWaving; }
    Platform::Vector3 ShapeSizeScale() const noexcept;
    int32_t RenderOrder() const;

    // ---- what other views of the scene do to it (not the rules' calls)
    void Place(Game::Vector3 position, bool global);
    void StopDynamicEffect();
    void SetImageOpacity(float alpha);
    void SetImageFadeYoyo(float target, float duration);
    void SetImageColorYoyo(Platform::Color color, float target, float duration);
    void StopImageFadeAnimation();
    void SetDishImageVisible(bool visible);
    // The defence set-up's focus: the same notice object as ShowFocus's.
    void ShowMoveFocus();
    // The only end of the focus notice.
    void DisableFocus();
    // A tutorial's spotlight as the board view draws it: the highlight render
    // order, with `focus` the focus mark too; and its end (render order 0, no
    // focus mark). Nothing once the view is going.
    void ShowSpotlight(bool focus) {
        if (_destroy) return;
        SetRenderOrderHighLightLook();
        if (focus) ShowFocusLook();
    }
    void EndSpotlight() {
        if (_destroy) return;
        SetRenderOrderLook(0);
        HideFocusLook();
    }

    // ---- the rules' piece view
    VARNIK_PIECE_VIEW_OPS(VARNIK_PIECE_SHOWN_OP)
    void InitializePiece(Game::IPieceViewClient* piece) override;
    void ForgetPiece(const Game::IPieceViewClient* piece) noexcept override {
        if (_piece == piece) {
            _piece = nullptr;
            _pieceMain = nullptr;
        }
    }
    Game::Vector3 GetPosition(bool global) const override;
    void SetPosition(Game::Vector3 position, bool global) override;
    Game::Vector3 ShapeOffset() const noexcept override { return {0.5f, -0.5f, 0.0f}; }
    bool IsAlive() const noexcept override { return _viewAlive && !_destroy; }
    void KillMoves() override;
    void MoveTo(Game::Vector3 target, Game::Ease easeX, Game::Ease easeY, float duration, float delay) override;
    void DoPop(Game::IBoardView& board, bool doDestroy) override;
    void GravityPop(Game::IBoardView& board, bool doDestroy) override;
    void ScaleInPop(Game::IBoardView& board, bool doDestroy, float delay) override;
    void ScaleBeforeCollect() override;
    void DoRandomFan() override;
    void Destroy() override;

    void OnDestroy() override;

private:
    VARNIK_PIECE_VIEW_OPS(VARNIK_PIECE_LOOK_DECLARE)
    void Show(const Game::TazenPiece& piece);
    void InitializeEmptyDish(Infos::DishTypes dishType);

    // ---- pops (PiecePops.cpp)
    void PopByStyle(Game::IBoardView& board, bool doDestroy, Infos::PopStyles style);
    void StandardPop(Game::IBoardView& board, bool doDestroy);
    void FoodPop(Game::IBoardView& board, bool doDestroy);
    void HitPop(Game::IBoardView& board, bool doDestroy, std::string_view actorKey);
    void GravityPopLook(bool doDestroy);
    void UnlockPop(bool doDestroy);
    void CustomPop(bool doDestroy);
    void ScaleInPopLook(bool doDestroy, float delay);
    void ScaleBeforeCollectLook();
    // The pop's end look of a piece that has no shape to shrink: the whole
    // piece is out of sight at once, and its object goes when the rules end it.
    void HideAtOnce();
    // The board view's effect space, where pop particles outlive the piece.
    Platform::SceneObject* EffectSpaceOf(Game::IBoardView& board) const;

    // ---- state visuals (PieceVisuals.cpp)
    void MakeCompondDish(const std::shared_ptr<Platform::SceneObject>& dishTemplate, int32_t backLight);
    void ShowHpDigi(int32_t value);
    void HideHpDigi();
    std::shared_ptr<Platform::SpriteRenderer> ImageRenderer() const;

    // ---- motion (PieceMotion.cpp)
    // The focus notice: made from `type` when missing (one object for both
    // focus kinds), then switched on.
    void SwitchFocusNoticeOn(const std::shared_ptr<Platform::SceneObject>& type);
    void FocusShortNow();

    // ---- shared
    void KillShapeTweens();
    void ApplyDestroyShape();
    void ApplyParentLayer();
    void CleanUp();

    BoardComponent* _board = nullptr;
    ViewRecord _record;
    Game::IPieceViewClient* _piece = nullptr;
    Game::TazenPiece* _pieceMain = nullptr;
    std::weak_ptr<Platform::SceneObject> _shape, _image, _wrap, _powerEffect, _blockingNoticeEffect,
        _targetNoticeEffect, _dishEffect, _dynamicEffect;
    std::weak_ptr<Helpers::RandomSprite> _matchNoticeEffect;
    std::weak_ptr<Tessil::LudraDez::DigiSprite> _hpDigi;
    bool _wrongWaving = false;
    bool _viewAlive = true;
    bool _destroy = false;
};

}  // namespace Varnik::Views
