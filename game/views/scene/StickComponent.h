#pragma once
// The player's stick in the scene and the reader of the pointer for board
// moves. Each frame, inside the session's input phase, it reads the engine's
// pointer snapshot and feeds the board input: a press, the release (a tap on
// a cell, a tap on the stick's action area), and while held the drags over
// the board or the stick's slide sideways, each as a match command applied
// at once and recorded by the session (so that a game played by hand
// replays); without a pointer the stick returns to its rest height. It lays out the stick's pieces and slides the
// stick out and in when its kind changes. Its object is a child of the board
// view's, so its local coordinates are board coordinates. The stick's cells,
// focus and rest height are the rules' (TazenStick); this view shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Game {
class GameSession;
class TazenStick;
}

namespace Varnik::Views {

class BoardComponent;
class RandomSpriteRenderer;

class StickComponent final : public Platform::Component, public Game::IStickView {
    TESSIL_CLASS(StickComponent, Platform::Component)
public:
    StickComponent() = default;

    std::weak_ptr<BoardComponent> Board;
    float StickBackSpeed = 0.1f;
    float PieceOffsetX = 0, PieceOffsetY = 0;
    float PieceSpan = 0.8f;
    float PieceMoveDuration = 0.1f;
    // A pop-back copy's flight into the stick.
    static constexpr float PopBackFlightDuration = 0.5f;
    // The scene's look of a pierce, handed to the rules' stick when the match
    // opens (the rules pass them back to the views that show the pierce).
    float PierceScale = 1.5f;
    float PierceScaleDuration = 0.3f;
    float PierceEffectDuration = 0.3f;
    std::shared_ptr<Platform::SceneObject> MatchPopParticleType;

    void Awake() override;
    void Start() override;
    // The frame's pointer (see above); the board view runs it.
    void ReadPointer(Game::GameSession& session);

    // ---- geometry (board-local)
    // The rules' rest height of the stick (0 before the match).
    float GetStickInitialY() const;
    float GetStickInvisibleY() const;
    float HomeX() const;
    bool IsInActionArea(int32_t u, int32_t v) const;
    Platform::Vector3 LocalPosition() const;

    // ---- the rules' stick view
    VARNIK_STICK_VIEW_OPS(VARNIK_SCENE_SHOWN_OP)
    void DisableStick(bool animate) override;
    void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate) override;

    void Attach(Game::ViewTrace* trace);
    // Gives the match's stick this scene's pierce look.
    void HandLookTo(Game::TazenStick& stick) const;
    void SetInvisiblePosition();

private:
    template <class... A>
    void Look(std::string_view call, const std::tuple<A...>& args);
    void LookPlain(std::string_view call);
    void LayOutPieces(bool tween);
    void TakePiece(Game::TazenPiece* piece);
    void GivePiece(Game::TazenPiece* piece);
    void PlaceStick(float x, float y);
    void FlyPopBackCopies(const Game::PieceMatch& match);

    void Press(Game::GameSession& session, Game::Vector3 p);
    void Release(Game::GameSession& session, Game::Vector3 p);
    void LevelClearRelease(Game::Vector3 p);
    void BoardDrag(Game::GameSession& session, Game::Vector3 p, bool moveStick);
    void StickSlide(Game::GameSession& session, Game::Vector3 p);
    void ReturnToRest(Game::GameSession& session);

    Game::TazenStick* Rules() const noexcept;

    ViewRecord _record;
    float _stickZ = 0;
    // The pointer's press, of this view's own.
    float _lastY = 0, _lastStickY = 0;
    int32_t _downU = -1, _downV = -1, _pointerU = -1, _pointerV = -1;
    bool _lastPosInBoard = false;
    bool _pressingMoved = false;
};

template <class... A>
void StickComponent::Look(std::string_view call, const std::tuple<A...>& args) {
    if constexpr (sizeof...(A) == 0) {
        LookPlain(call);
    } else if constexpr (sizeof...(A) == 1) {
        using T = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        if constexpr (std::is_same_v<T, bool>) {
            if (call == "UpdatePiecesPosition") LayOutPieces(std::get<0>(args));
        } else if constexpr (std::is_same_v<T, Game::PieceMatch>) {
            if (call == "StickPopBackEffect") FlyPopBackCopies(std::get<0>(args));
        } else if constexpr (std::is_same_v<T, Game::TazenPiece*>) {
            if (call == "SetupStickPiece") TakePiece(std::get<0>(args));
            else if (call == "UnsetStickPiece") GivePiece(std::get<0>(args));
        }
    } else if constexpr (sizeof...(A) == 2) {
        using X = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        if constexpr (std::is_same_v<X, float>) {
            if (call == "UpdateLocalPosition") PlaceStick(std::get<0>(args), std::get<1>(args));
        }
    }
}

}  // namespace Varnik::Views
