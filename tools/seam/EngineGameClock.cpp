/*
 * Ties the game scheduler to the engine's frame, from registration in the constructor to removal
 * in the destructor. Each frame the core gets both deltas, and what has finished is handed on with
 * its moment and sequence number. The engine, not this code, then runs it.
 */
#include "tools/seam/EngineGameClock.h"

#include <exception>

namespace Varnik::Seam {

EngineGameScheduler::EngineGameScheduler(Platform::Engine& engine)
    : _engine(engine), _core([&engine] { return engine.NextSequence(); }) {
    _engine.AddFrameTimed(this);
}

EngineGameScheduler::~EngineGameScheduler() { _engine.RemoveFrameTimed(this); }

void EngineGameScheduler::AdvanceFrame(Platform::Engine& engine, std::vector<Platform::DueCall>& due) {
    _due.clear();
    _core.Advance(static_cast<float>(engine.DeltaOf(Platform::TimeKind::Scaled)),
                  static_cast<float>(engine.DeltaOf(Platform::TimeKind::Unscaled)), _due);
    for (auto& d : _due) {
        Platform::DueCall call;
        call.Moment = d.Moment;
        call.Sequence = d.Sequence;
        call.Call = [this, fn = std::move(d.Call)] {
            try {
                fn();
            } catch (const std::exception& e) {
                // With no handler set, the exception passes on to the engine.
                if (!_onFailure) throw;
                _onFailure(e.what());
            } catch (...) {
                if (!_onFailure) throw;
                _onFailure("an unknown exception");
            }
        };
        due.push_back(std::move(call));
    }
    _due.clear();
}

}  // namespace Varnik::Seam
