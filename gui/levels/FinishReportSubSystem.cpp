/*
 * Resends the report kept in LocalLevelRequest after a game login and clears that slot once the
 * server has settled it. SendStored checks the value and sends it by its type; the reply lands in
 * Answered or Failed, which both end the sending state that keeps a second login from sending
 * twice.
 */
#include "gui/levels/FinishReportSubSystem.h"

#include <exception>
#include <memory>
#include <string>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "gui/levels/FinishReports.h"
#include "protocol/BattleMessages.h"
#include "protocol/LevelMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Client::Rexes;

namespace {

// The stored report is gone or replaced by another: only the very one sent
// is removed.
void ForgetIfStill(const Tessil::Value& sent) {
    const Tessil::Value now = Rexes::LocalLevelRequest().Value();
    // The slot may have been emptied while the request was on its way.
    if (now.IsNone()) return;
    if (now.AsObject() == sent.AsObject()) Rexes::LocalLevelRequest().Value(Tessil::Value());
}

}  // namespace

void FinishReportSubSystem::OnStart() {
    DezModule::OnStart();
    Listeners += Rexes::GameServerLoggedIn().AddActionListener([this] { SendStored(); });
}

void FinishReportSubSystem::SendStored() {
    if (_sending) return;
    const Tessil::Value stored = Rexes::LocalLevelRequest().Value();
    if (stored.IsNone()) return;
    if (!FinishReports::IsReport(stored)) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("The stored level request is no finish report; it is removed."));
        Rexes::LocalLevelRequest().Value(Tessil::Value());
        return;
    }
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    // The reply handlers reach the module through this weak pointer, which expires with the member
    // _alive, and they carry the value sent, so the slot can be compared with it later.
    std::weak_ptr<FinishReportSubSystem*> alive = _alive;
    auto answered = [alive, stored](const auto&) {
        if (auto me = alive.lock()) (*me)->Answered(stored);
    };
    auto failed = [alive, stored](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (auto me = alive.lock()) (*me)->Failed(stored, error);
    };
    // Set before the send, so that a reply arriving within the call still finds it true and its
    // reset is the last word.
    _sending = true;
    try {
        if (auto level = stored.ObjectAs<Varnik::Protocol::FinishLevel>()) {
            sender->SendFinishLevel(level, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult(answered)
                .OnError(failed);
        } else if (auto battle = stored.ObjectAs<Varnik::Protocol::FinishBattle>()) {
            sender->SendFinishBattle(battle, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel)
                ->OnResult(answered)
                .OnError(failed);
        }
    } catch (const std::exception& e) {
        // After a throw no reply is awaited, so the flag must fall here or later logins would send
        // nothing. The stored value stays for them.
        _sending = false;
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("The stored finish report was not sent: ") + e.what()));
    }
}

void FinishReportSubSystem::Answered(const Tessil::Value& sent) {
    _sending = false;
    ForgetIfStill(sent);
}

void FinishReportSubSystem::Failed(const Tessil::Value& sent, const std::shared_ptr<Tessil::ErrorResult>& error) {
    _sending = false;
    const Tessil::String status = error ? error->StatusCode : Tessil::String();
    // The report stays stored and goes out again at the next login. A null error or an empty
    // status does not pass this test and counts as a refusal.
    if (FinishReports::IsFrameworkStatus(status)) return;
    Tessil::Logs::LogWarning(Tessil::LogMessage("The game server refused the stored finish report: " +
                                                (error ? error->ToString() : std::string("no error"))));
    ForgetIfStill(sent);
}

}  // namespace VarnikScripts::GuiComponent
