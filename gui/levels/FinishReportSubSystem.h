#pragma once
// Sends a finish report left under "level" of the local save (the client
// closed, or lost its game connection, while the win window was sending):
// once after each game login, on channel 1. Its result, or a refusal by the
// game server, removes it; a framework failure (a transport failure, a busy
// channel) keeps it for the next login. A stored value that is no finish
// report is removed with a warning. Made at start-up, after the network
// modules.
#include <cstdint>

#include "framework/core/types/Results.h"
#include "framework/core/types/Value.h"
#include "framework/ludra/LudraDezApplication.h"
#include "gui/levels/LevelsNamespace.h"

namespace VarnikScripts::GuiComponent {

class FinishReportSubSystem final : public Tessil::LudraDez::DezModule {
    TESSIL_CLASS(FinishReportSubSystem, Tessil::LudraDez::DezModule)
    static constexpr int32_t RequestChannel = 1;

    FinishReportSubSystem() = default;
    void OnStart() override;

    // Sends what "level" holds, when it is a report and none is on its way.
    void SendStored();
    bool Sending() const noexcept { return _sending; }

private:
    void Answered(const Tessil::Value& sent);
    void Failed(const Tessil::Value& sent, const std::shared_ptr<Tessil::ErrorResult>& error);

    bool _sending = false;
    // Replies after this module is gone do nothing.
    std::shared_ptr<FinishReportSubSystem*> _alive = std::make_shared<FinishReportSubSystem*>(this);
};

}  // namespace VarnikScripts::GuiComponent
