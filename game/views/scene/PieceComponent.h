#pragma once
// The scene view of one board piece: made by the board view from the piece
// template, bound once to its piece, shown by kind (its shape with the
// "image" child, or an empty dish with the ready-to-blast effect), placed on
// its cell and drawn in its render order. Its moves and pops show what the
// rules decided, over the rules' durations; the piece ends itself and then
// tells it to go. When its object goes, it cleans up once.
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Game {
class TazenPiece;
}

namespace Varnik::Views {

class BoardComponent;
class EffectTypeComponent;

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
    Platform::Vector3 ShapeSizeScale() const noexcept;
    int32_t RenderOrder() const;

    // ---- what other views of the scene do to it (not the rules' calls)
    void Place(Game::Vector3 position, bool global);
    void StopDynamicEffect();

    // ---- the rules' piece view
    VARNIK_PIECE_VIEW_OPS(VARNIK_SCENE_SHOWN_OP)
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
    template <class... A>
    void Look(std::string_view call, const std::tuple<A...>& args);
    void Show(const Game::TazenPiece& piece);
    void LookPlain(std::string_view call);
    void LookNumber(std::string_view call, int32_t value);
    void LookSwitch(std::string_view call, bool value);
    void ApplyRenderOrder(int32_t order);
    void ApplyImageIndex(int32_t index);
    void ApplyStopShapeEffect(bool resetScale);
    void ApplyReadyBlastEffect();
    void ApplyDestroyShape();
    void ApplyParentLayer();
    void CleanUp();

    BoardComponent* _board = nullptr;
    ViewRecord _record;
    Game::IPieceViewClient* _piece = nullptr;
    Game::TazenPiece* _pieceMain = nullptr;
    std::weak_ptr<Platform::SceneObject> _shape, _image, _dishEffect, _dynamicEffect;
    bool _viewAlive = true;
    bool _destroy = false;
    bool _small = false;
};

template <class... A>
void PieceComponent::Look(std::string_view call, const std::tuple<A...>& args) {
    if constexpr (sizeof...(A) == 0) {
        LookPlain(call);
    } else if constexpr (sizeof...(A) == 1) {
        using T = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        if constexpr (std::is_same_v<T, int32_t>) LookNumber(call, std::get<0>(args));
        else if constexpr (std::is_same_v<T, bool>) LookSwitch(call, std::get<0>(args));
        else if constexpr (std::is_same_v<T, Game::LayerId>) {
            if (call == "SetParentLayer") ApplyParentLayer();
        }
    }
}

}  // namespace Varnik::Views
