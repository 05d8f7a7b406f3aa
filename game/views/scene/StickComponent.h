#pragma once
// The player's stick in the scene and the reader of the pointer for board
// moves. Each frame, inside the session's input phase, it reads the engine's
// pointer snapshot and feeds the board input: a press, the release (a tap on
// a cell, a tap on the stick's action area), and while held the drags over
// the board or the stick's slide sideways; without a pointer the stick
// returns to its rest height. It lays out the stick's pieces and slides the
// stick out and in when its kind changes. Its object is a child of the board
// view's, so its local coordinates are board coordinates.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "game/board/contracts/Views.h"
#include "game/views/ViewsNamespace.h"
#include "game/views/scene/RuleCompletions.h"
#include "game/views/scene/ViewRecord.h"
#include "platform/engine/SceneObject.h"

namespace Varnik::Game {
class GameSession;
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
    float PierceScaleValue = 1.5f;
    float PierceScaleDurationValue = 0.3f;
    float PierceEffectDurationValue = 0.3f;
    std::shared_ptr<Platform::SceneObject> MatchPopParticleType;

    void Awake() override;
    void Start() override;
    // The frame's pointer (see above); the board view runs it.
    void ReadPointer(Game::GameSession& session);

    // ---- geometry (board-local)
    float GetStickInitialY() const override;
    float GetStickInvisibleY() const;
    float HomeX() const;
    bool IsInActionArea(int32_t u, int32_t v) const;
    Platform::Vector3 LocalPosition() const;

    // ---- the rules' stick view
    VARNIK_STICK_VIEW_OPS(VARNIK_SCENE_SHOWN_OP)
    float PierceScale() const noexcept override { return PierceScaleValue; }
    float PierceScaleDuration() const noexcept override { return PierceScaleDurationValue; }
    float PierceEffectDuration() const noexcept override { return PierceEffectDurationValue; }
    // The scene has no pierce effect template yet.
    Tessil::String PierceEffect() const override { return Tessil::String(); }
    int32_t LastU() const noexcept override { return _lastU; }
    int32_t LastV() const noexcept override { return _lastV; }
    void SetLastUV(int32_t u, int32_t v) override;
    Game::TazenPiece* FocusPiece() const noexcept override { return _focus; }
    void FocusPiece(Game::TazenPiece* piece) override;
    int32_t GetStickU() const override;
    int32_t GetStickV() const override;
    void UpdateLocalPosition(float x, float y) override;
    void DisableStick(bool animate, Game::Callback callBack) override;
    void SetupStick(const std::shared_ptr<Model::StickInfo>& info, bool animate, Game::Callback aniOutCallBack,
                    Game::Callback aniInCallBack) override;

    void Attach(Game::ViewTrace* trace, Game::GameScheduler* scheduler, Game::LivenessToken::Watch schedulerAlive);
    void SetInvisiblePosition();

private:
    template <class... A>
    void Look(std::string_view call, const std::tuple<A...>& args);
    void LookPlain(std::string_view call);
    void LayOutPieces(bool tween);
    void TakePiece(Game::TazenPiece* piece);
    void GivePiece(Game::TazenPiece* piece);
    void PlaceStick(float x, float y);

    void Press(Game::GameSession& session, Game::Vector3 p);
    void Release(Game::GameSession& session, Game::Vector3 p);
    void LevelClearRelease(Game::Vector3 p);
    void BoardDrag(Game::GameSession& session, Game::Vector3 p, bool moveStick);
    void StickSlide(Game::Vector3 p);
    void ReturnToRest(Game::GameSession& session);

    ViewRecord _record;
    RuleCompletions _completions;
    float _stickZ = 0;
    // The rules' cells and focus: what they set is what they read back.
    int32_t _lastU = -1, _lastV = -1;
    Game::TazenPiece* _focus = nullptr;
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
        } else if constexpr (std::is_same_v<T, Game::TazenPiece*>) {
            if (call == "SetupStickPiece") TakePiece(std::get<0>(args));
            else if (call == "UnsetStickPiece") GivePiece(std::get<0>(args));
        }
    }
}

}  // namespace Varnik::Views
