/*
 * Checks the vitality recovery whenever SecondAction fires. CheckVitality gathers the record, the
 * server clock and the configured period, lets Check decide on plain values, publishes the
 * progress and calls SendRecover if a request is due. A successful reply stores a new recovery
 * time in the cached record, and the next check measures from that time.
 */
#include "gui/shell/Gui_HeaderMediator.h"

#include <exception>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "model/definitions/PlayerConfig.h"
#include "model/definitions/TazenGameConfig.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;

namespace {

void LogError(const std::string& text) { Tessil::Logs::LogError(Tessil::LogMessage(text)); }

// The configured recovery time over the time-speed factor, in whole seconds;
// zero without a configuration.
Tessil::TimeSpan RecoverPeriod() {
    const auto player = Varnik::Model::PlayerConfig::Default();
    const auto game = Varnik::Model::TazenGameConfig::Default();
    // A missing configuration thus looks like a period of 0 s to CheckVitality, which logs it.
    if (!player || !game) return Tessil::TimeSpan::Zero();
    return game->GetTimeSpan(Tessil::TimeSpan::FromSeconds(player->VitalityRecoverTime));
}

// Whether a period of 0 s or less was logged in this process.
bool g_periodLogged = false;

}  // namespace

void Gui_HeaderMediator::ResetForTests() { g_periodLogged = false; }

VitalityCheck Gui_HeaderMediator::Check(Tessil::TimeSpan period, Tessil::TimeSpan rest, int32_t vitality,
                                        int32_t maxVitality) {
    VitalityCheck check;
    const bool full = vitality >= maxVitality;
    // Progress keeps its default of 1.0 when the vitality is full or the period is not positive,
    // which also avoids the division by zero. With a period of 300 s, a rest of 75 s gives 0.75
    // and an overdue rest of -30 s gives 1.1.
    if (!full && period.Ticks() > 0) check.Progress = static_cast<float>(1.0 - rest.TotalSeconds() / period.TotalSeconds());
    // A rest of exactly zero does not ask yet; the first negative one does.
    check.SendRequest = rest.Ticks() < 0 && !full;
    return check;
}

void Gui_HeaderMediator::OnInitialize() {
    // The lambda holds a bare pointer to the mediator, so the subscription kept in Listeners must
    // end before the mediator does.
    Listeners += Rexes::SecondAction().AddActionListener([this] { CheckVitality(); });
}

void Gui_HeaderMediator::CheckVitality() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return;
    const auto& clock = cache->ServerTime();
    // The rest is measured on the server's clock, so until there is one no progress is published.
    if (!clock) return;
    const auto& data = cache->Data();
    const Tessil::TimeSpan period = RecoverPeriod();
    if (period.Ticks() <= 0 && !g_periodLogged) {
        g_periodLogged = true;
        LogError("PlayerConfig.VitalityRecoverTime over TazenGameConfig.DebugTimeScale gives a vitality recovery "
                 "period of 0 s; the step counts as complete");
    }
    const Tessil::TimeSpan rest = clock->GetRestTimeSpan(data->LastVitalityRecoverTime, period);
    // The header's record; the cache's before the header was handed one.
    auto header = Target();
    // Only the vitality count comes from this record; the recovery time and the maximum are the
    // cache's. The header pointer stays in scope because the reference may point into the view.
    const auto& shown = header && header->DisplayedData() ? header->DisplayedData() : data;
    const VitalityCheck check = Check(period, rest, shown->Vitality, cache->GetMaxVitality());
    Rexes::UpdateVitalityRecoverProgress().Invoke(check.Progress);
    if (check.SendRequest) SendRecover();
}

void Gui_HeaderMediator::SendRecover() {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    using Sender = Varnik::Protocol::Updaters::ProtocolSender;
    Sender::FutureOf<Varnik::Protocol::VitalityRecoverResult> future;
    // A failure to send is logged and ends here, so it does not travel up into the code that fired
    // SecondAction.
    try {
        future = sender->SendVitalityRecover(std::make_shared<Varnik::Protocol::VitalityRecover>(),
                                             Tessil::Networking::NetworkDeliveryMethods::Default, RecoverChannel);
    } catch (const std::exception& e) {
        LogError(std::string("VitalityRecover: ") + e.what());
        return;
    }
    if (!future) return;
    future
        ->OnResult([](const std::shared_ptr<Varnik::Protocol::VitalityRecoverResult>& result) {
            // A refusal leaves the recovery time as it was, so the step stays overdue and a later
            // check asks again.
            if (!result || !result->Success) return;
            // The cache is looked up again because it may have changed while the request was under
            // way. Neither callback captures anything, so a late reply does not depend on the
            // mediator still existing.
            const auto& cache = VarnikClientGlobal::DataCache();
            if (!cache || !cache->Data()) return;
            cache->Data()->LastVitalityRecoverTime = result->RecoverTime;
            Rexes::UpdateVitality().Invoke();
        })
        .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) {
            LogError("VitalityRecover: " + (error ? error->ToString() : std::string("no result")));
        });
}

}  // namespace VarnikScripts::GuiComponent
