#include "client/QuestProgressBatcher.h"

#include <exception>
#include <utility>

#include "client/ProtocolSender.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/net/NetworkClient.h"

namespace Varnik::Client {

QuestProgressBatcher::QuestProgressBatcher(SenderSource sender) : _sender(std::move(sender)) {
    if (!_sender) throw Tessil::ArgumentNullException("sender");
}

void QuestProgressBatcher::Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& item) {
    if (!item) throw Tessil::ArgumentNullException("item");
    {
        std::lock_guard<std::mutex> guard(_state->Lock);
        _state->Pending.push_back(item);
    }
    TrySend();
}

void QuestProgressBatcher::Update() { TrySend(); }

std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>> QuestProgressBatcher::Pending() const {
    std::lock_guard<std::mutex> guard(_state->Lock);
    return _state->Pending;
}

void QuestProgressBatcher::TrySend() {
    Protocol::Updaters::ProtocolSender* sender = _sender();
    if (!sender) return;
    auto* client = dynamic_cast<Tessil::Networking::NetworkClient*>(sender->Request());
    // Not connected: sending would only fail at once and log a warning each step.
    if (!client || !client->IsConnected() || client->IsChannelBusy(ProgressChannel)) return;

    // Nothing made on a step with nothing to send: this runs every frame.
    std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>> items;
    {
        std::lock_guard<std::mutex> guard(_state->Lock);
        if (_state->Pending.empty()) return;
        items.swap(_state->Pending);
    }
    auto request = std::make_shared<Protocol::ModifyQuestProgress>();
    request->Items = std::move(items);
    std::weak_ptr<State> weak = _state;
    auto putBack = [weak, request](const std::shared_ptr<Tessil::ErrorResult>&) {
        auto state = weak.lock();
        if (!state) return;
        std::lock_guard<std::mutex> guard(state->Lock);
        // Behind whatever was handed in meanwhile, to go with the next send.
        state->Pending.insert(state->Pending.end(), request->Items.begin(), request->Items.end());
    };
    try {
        sender->SendModifyQuestProgress(request, Tessil::Networking::NetworkDeliveryMethods::Default, ProgressChannel)
            ->OnError(putBack);
    } catch (const std::exception& e) {
        // Nothing went out: the items keep their place at the head for the next try.
        {
            std::lock_guard<std::mutex> guard(_state->Lock);
            _state->Pending.insert(_state->Pending.begin(), request->Items.begin(), request->Items.end());
        }
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Quest progress not sent: ") + e.what()));
    }
}

}  // namespace Varnik::Client
