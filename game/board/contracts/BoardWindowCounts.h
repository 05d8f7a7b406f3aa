#pragma once
// The windows open on each layer as an environment hands them to the board's
// gates: those its host holds open (set before the match) plus those the
// views count, saturated at the largest count. Every environment that feeds
// the gates uses this one tally, so that a headless run and the game scene
// open and close the same windows at the same moments.
#include <cstdint>
#include <map>
#include <utility>

#include "game/board/contracts/BoardEnvironment.h"

namespace Varnik::Game {

class BoardWindowCounts {
public:
    // The host's windows (added to those the views count).
    void SetPreset(std::map<WindowLayers, int32_t> windows) { _preset = std::move(windows); }
    // The gates the counts go to (none: kept until gates come). The host's
    // windows go first, then each layer the views have counted, summed.
    void Attach(BoardGates* gates) {
        _gates = gates;
        if (!gates) return;
        for (const auto& [layer, count] : _preset) gates->SetWindowCount(layer, count);
        for (const auto& entry : _shown) Push(entry.first);
    }
    // The windows popped on a layer as the views count them; the gates hear it at once.
    void SetShown(WindowLayers layer, int32_t count) {
        _shown[layer] = count > 0 ? count : 0;
        Push(layer);
    }

private:
    void Push(WindowLayers layer) const {
        if (!_gates) return;
        const auto preset = _preset.find(layer);
        const auto shown = _shown.find(layer);
        const int64_t total = int64_t{preset == _preset.end() ? 0 : preset->second} +
                              int64_t{shown == _shown.end() ? 0 : shown->second};
        _gates->SetWindowCount(layer, static_cast<int32_t>(total > INT32_MAX ? INT32_MAX : total));
    }

    std::map<WindowLayers, int32_t> _preset, _shown;
    BoardGates* _gates = nullptr;
};

// An environment whose windows reach the session's gates through the tally:
// the host's windows and those the views count (the scene's window manager,
// or a headless runner's stand-in for it).
class WindowCountingEnvironment : public IBoardEnvironment {
public:
    void AttachGates(BoardGates* gates) override { _windows.Attach(gates); }
    // The windows the host holds open (added to those the views count).
    void SetWindows(std::map<WindowLayers, int32_t> windows) { _windows.SetPreset(std::move(windows)); }
    // The windows popped on a layer as the views count them; the gates hear it at once.
    void SetViewWindows(WindowLayers layer, int32_t count) { _windows.SetShown(layer, count); }

private:
    BoardWindowCounts _windows;
};

}  // namespace Varnik::Game
