/*
 * Supplies the lookup behind every table command, two ready-made set-ups and the readers of the
 * request log. A TableCommand passes its request to Answer, which logs it, copies the type's entry
 * under the lock and acts on the copy afterwards. PlayLevels empties table entries instead, so
 * that the level rules' commands can answer. Log and ChannelsOf each read the inherited request
 * log, and Count goes through Log.
 */
#include "app/testing/LoopbackGameServer.h"

#include <memory>

#include "protocol/CustomDataMessages.h"
#include "protocol/VitalityMessages.h"

namespace Varnik::App::Testing {

Tessil::Value LoopbackGameServer::Answer(const Tessil::RuntimeClass* type, const Tessil::Networking::INetworkInfo& info) {
    LogRequest(type->Name(), info.Channel());
    // The entry is copied so that the answer function runs with _tableLock released; one that
    // called Taken or Reply under the lock would block on its own mutex.
    Entry entry;
    {
        std::lock_guard<std::mutex> g(_tableLock);
        auto it = _table.find(type);
        // PlayLevels erases entries without withdrawing their commands, so a lookup can miss. Such
        // a request is logged but not added to _taken.
        if (it == _table.end()) return Tessil::Value();
        entry = it->second;
        _taken.emplace_back(type, info.Body());
    }
    switch (entry.What) {
        case Kind::Reply: {
            Tessil::Value reply = entry.Answer(info.Body());
            // The command declares no result type, so an empty value would pass for silence;
            // throwing keeps a null reply distinct from Silence.
            if (reply.IsNone()) throw Tessil::ExecuteException("ServerNoResponse", "Result is empty.");
            return reply;
        }
        case Kind::Refuse:
            throw Tessil::ExecuteException(entry.Status, entry.Message);
        case Kind::Silence:
            break;
    }
    return Tessil::Value();
}

void LoopbackGameServer::PlayLevels() {
    {
        std::lock_guard<std::mutex> g(_tableLock);
        for (const auto* type : {&Protocol::StartLevel::StaticClass(), &Protocol::FinishLevel::StaticClass(),
                                 &Protocol::UpdateShipPosition::StaticClass()})
            _table.erase(type);
    }
    const int64_t player = PlayerId();
    ShapeLogins([this, player](Model::GameData& record, std::vector<std::shared_ptr<Model::PlayerLevelItem>>& levels) {
        _levels.ShapeLogin(player, record, levels);
    });
    // Every connection is the one player's.
    _levels.AddCommands(
        Server(), [player](Tessil::Networking::NetworkSession*) { return std::optional<int64_t>(player); },
        [this](const std::string& type, int32_t channel) { LogRequest(type, channel); });
}

void LoopbackGameServer::AnswerDailyClock() {
    Reply<Protocol::VitalityRecover, Protocol::VitalityRecoverResult>([this](const Protocol::VitalityRecover&) {
        auto result = std::make_shared<Protocol::VitalityRecoverResult>();
        result->Success = true;
        result->RecoverTime = Tessil::DateTime(ServerTicks.load(), Tessil::DateTimeKind::Utc);
        return result;
    });
    Reply<Protocol::DailyResetTime, Protocol::DailyResetTimeResult>([this](const Protocol::DailyResetTime&) {
        auto result = std::make_shared<Protocol::DailyResetTimeResult>();
        result->Success = true;
        // A day is added to the current time, not rounded to midnight: noon on 1 January gives
        // noon on 2 January.
        result->Time = Tessil::DateTime(ServerTicks.load(), Tessil::DateTimeKind::Utc).AddDays(1);
        return result;
    });
}

std::vector<std::string> LoopbackGameServer::Log() const {
    std::vector<std::string> lines;
    for (const auto& r : Requests()) lines.push_back(r.Type + " on channel " + std::to_string(r.Channel));
    return lines;
}

int LoopbackGameServer::Count(std::string_view line) const {
    int n = 0;
    // Only whole lines match: "GetBattleBrief on channel 5" does not count one on channel 51.
    for (const auto& l : Log()) n += l == line;
    return n;
}

std::vector<int32_t> LoopbackGameServer::ChannelsOf(std::string_view type) const {
    std::vector<int32_t> channels;
    for (const auto& r : Requests())
        if (r.Type == type) channels.push_back(r.Channel);
    return channels;
}

}  // namespace Varnik::App::Testing
