#pragma once
// A scene view's entry in the game's view trace: every call the rules make on
// the view is counted (and written when views are traced) as the recording
// views do, so a game shown in the scene reports the same calls as headless.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "game/board/MathHelper.h"
#include "game/board/contracts/Views.h"
#include "game/headless/ViewTrace.h"
#include "platform/engine/Math.h"
#include "game/views/ViewsNamespace.h"

namespace Varnik::Views {

// The names the rules' view tables use, for the scene views that expand them.
using Game::Color;
using Game::DirectionType;
using Game::Ease;
using Game::IBoardView;
using Game::IEffectObject;
using Game::Int2;
using Game::LayerId;
using Game::PieceMatch;
using Game::PieceWrapType;
using Game::TazenPet;
using Game::TazenPiece;
using Game::Vector3;

// The rules' and the engine's positions.
inline Platform::Vector3 ToEngine(Game::Vector3 v) noexcept { return Platform::Vector3(v.x, v.y, v.z); }
inline Game::Vector3 FromEngine(Platform::Vector3 v) noexcept { return Game::Vector3{v.x, v.y, v.z}; }

class ViewRecord {
public:
    // `object` is a literal.
    void Attach(Game::ViewTrace* trace, std::string_view object, int64_t id) noexcept {
        _trace = trace;
        _object = object;
        _id = id;
    }
    int64_t Id() const noexcept { return _id; }
    template <class... A>
    void operator()(std::string_view call, const std::tuple<A...>& args) const {
        if (_trace) _trace->Record(Game::TraceKind::View, _object, _id, call, args);
    }

private:
    Game::ViewTrace* _trace = nullptr;
    std::string_view _object;
    int64_t _id = 0;
};

// A rules' call on a scene view: recorded, then shown by the view's
// Look(call, arguments), which picks the calls it draws by name.
#define VARNIK_SCENE_SHOWN_OP(name, params, args)    \
    void name params override {                      \
        const auto callArgs_ = std::forward_as_tuple args; \
        _record(#name, callArgs_);                   \
        Look(std::string_view(#name), callArgs_);    \
    }

}  // namespace Varnik::Views
