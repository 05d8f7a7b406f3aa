#include "game/views/scene/ScenarioGestures.h"

#include <algorithm>

#include "game/board/MatchContext.h"
#include "game/headless/ScenarioBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/views/scene/BoardComponent.h"
#include "platform/engine/Input.h"

namespace Varnik::Views {

using namespace Varnik::Game;

namespace {

Platform::KeyCode DigitKey(int32_t d) {
    return static_cast<Platform::KeyCode>(static_cast<int32_t>(Platform::KeyCode::Alpha0) + d);
}

constexpr Platform::KeyCode KeyW = static_cast<Platform::KeyCode>(static_cast<int32_t>(Platform::KeyCode::A) + ('w' - 'a'));

}  // namespace

bool ScenarioGestures::IsMovingDrag(const ScenarioInput& in) {
    if (in.Kind != "drag") return false;
    const auto& v = in.Values;
    return v.at("fromU") != v.at("toU") || v.at("fromV") != v.at("toV");
}

ScenarioInput ScenarioGestures::AsApplied(const ScenarioInput& in, const GameSession& session) {
    ScenarioInput applied = in;
    applied.When = ScenarioInput::Timing::Frame;
    // A moving drag's press and move come before the frame its release is taken on.
    applied.Frame = session.FrameCount() + (IsMovingDrag(in) ? 2 : 1);
    return applied;
}

bool ScenarioGestures::IsDeviceInput(const std::string& kind) {
    return kind == "tap" || kind == "tapStick" || kind == "drag" || kind == "debugPiece" || kind == "debugWin";
}

bool ScenarioGestures::Due(const ScenarioInput& in, const BoardComponent* board, const GameSession& session,
                           float stepDt, float timeScale) {
    if (!board || !session.IsOpen()) return false;
    switch (in.When) {
        case ScenarioInput::Timing::At: {
            // The session's time after the coming frame's advance.
            const float delta = stepDt * timeScale;
            return session.TimeExact() + static_cast<double>(delta > 0 ? delta : 0.0f) >= in.At;
        }
        case ScenarioInput::Timing::WhenIdle: return MatchIsIdle(session);
        case ScenarioInput::Timing::Frame: {
            // A drag is pressed a frame early, so that its move lands in its frame.
            const int64_t lead = IsMovingDrag(in) ? 1 : 0;
            return session.FrameCount() + 1 >= in.Frame - lead;
        }
    }
    return false;
}

bool ScenarioGestures::Feed(BoardComponent* board, const GameSession& session, float stepDt, float timeScale,
                            Platform::Input& input, const Taken& taken) {
    // A drag's release may share its frame with a following tap (a press and
    // a release of one frame read as a tap either way); any other gesture
    // waits for a frame of its own.
    const bool releaseOnly = _frames.size() == 1 && _lastFrameIsRelease;
    if (_frames.empty() || releaseOnly) {
        bool device = false, queued = false;
        while (board && _next < _inputs.size()) {
            const ScenarioInput& in = _inputs[_next];
            const bool isDevice = IsDeviceInput(in.Kind);
            // One gesture a frame: inputs keep their order, those before the
            // gesture run before the pointer, those after it after.
            if (isDevice && device) break;
            // Whether the board waits is known only once the inputs queued
            // here have reached the rules (a battle's start, a stick pop):
            // an input that waits for it is due a frame later at the soonest.
            if (queued && in.When == ScenarioInput::Timing::WhenIdle) break;
            if (isDevice && releaseOnly && in.Kind != "tap" && in.Kind != "tapStick" && !(in.Kind == "drag" && !IsMovingDrag(in)))
                break;
            if (!Due(in, board, session, stepDt, timeScale)) break;
            ++_next;
            queued = true;
            if (taken) taken(in, isDevice, device);
            if (!isDevice) continue;
            device = true;
            const auto& v = in.Values;
            auto at = [board](int32_t u, int32_t vv) {
                const auto p = board->CellScreenPoint(u, vv);
                return p ? Platform::Vector2(p->x, p->y) : Platform::Vector2();
            };
            if (in.Kind == "tap" || (in.Kind == "drag" && !IsMovingDrag(in))) {
                // A drag that stays on its cell presses and releases there: a tap.
                const bool tap = in.Kind == "tap";
                const auto p = at(v.at(tap ? "u" : "fromU"), v.at(tap ? "v" : "fromV"));
                _frames.push_back([p](Platform::Input& i) {
                    i.FeedPointerPosition(p);
                    i.FeedPointerDown();
                    i.FeedPointerUp();
                });
            } else if (in.Kind == "tapStick") {
                // On the stick's action area, in the stick's own column when it
                // stands there, so that a tap never slides it.
                const Game::TazenStick* stick = board->StickMain();
                const int32_t u = std::clamp(stick ? stick->GetStickU() : 3, 2, board->BoardSizeU - 3);
                const auto p = at(u, board->BoardSizeV + 2);
                _frames.push_back([p](Platform::Input& i) {
                    i.FeedPointerPosition(p);
                    i.FeedPointerDown();
                    i.FeedPointerUp();
                });
            } else if (in.Kind == "drag") {
                const auto from = at(v.at("fromU"), v.at("fromV"));
                const auto to = at(v.at("toU"), v.at("toV"));
                _frames.push_back([from](Platform::Input& i) {
                    i.FeedPointerPosition(from);
                    i.FeedPointerDown();
                });
                _frames.push_back([to](Platform::Input& i) { i.FeedPointerPosition(to); });
                _frames.push_back([](Platform::Input& i) { i.FeedPointerUp(); });
                _lastFrameIsRelease = true;
            } else if (in.Kind == "debugPiece") {
                auto index = v.find("index");
                const Platform::KeyCode key = DigitKey((index == v.end() ? 0 : index->second) + 1);
                const auto p = at(v.at("u"), v.at("v"));
                _frames.push_back([p, key](Platform::Input& i) {
                    i.FeedPointerPosition(p);
                    i.FeedKeyDown(key);
                    i.FeedKeyUp(key);
                });
            } else if (in.Kind == "debugWin") {
                _frames.push_back([](Platform::Input& i) {
                    i.FeedKeyDown(KeyW);
                    i.FeedKeyUp(KeyW);
                });
            }
        }
    }
    if (_frames.empty()) return false;
    // The frames of this one: a pending release first, then the new gesture's.
    const size_t take = releaseOnly && _frames.size() > 1 ? 2 : 1;
    for (size_t i = 0; i < take; ++i) {
        auto frame = std::move(_frames.front());
        _frames.erase(_frames.begin());
        frame(input);
    }
    if (_frames.empty()) _lastFrameIsRelease = false;
    return true;
}

}  // namespace Varnik::Views
