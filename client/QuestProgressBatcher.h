#pragma once
// Gathers the quest progress that the in-battle quest conditions count and
// sends it in batches: at most one ModifyQuestProgress is in flight, on
// channel 5, sent only while that channel is idle. Items handed in meanwhile
// wait and go together with the next send; when a send fails, its items go
// back behind them, so no increment is lost. Items are never merged.
//
// Handle and Update run on the main thread. A failed send may be reported on
// the socket's thread (a dropped connection fails the parked request there),
// so the pending list has a lock; it is never held while sending.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "protocol/QuestMessages.h"

namespace Varnik::Protocol::Updaters {
class ProtocolSender;
}

namespace Varnik::Client {

class QuestProgressBatcher {
public:
    static constexpr int32_t ProgressChannel = 5;

    // The sender once the game client exists, else null.
    using SenderSource = std::function<Protocol::Updaters::ProtocolSender*()>;

    // ArgumentNullException("sender") for a missing function.
    explicit QuestProgressBatcher(SenderSource sender);
    QuestProgressBatcher(const QuestProgressBatcher&) = delete;
    QuestProgressBatcher& operator=(const QuestProgressBatcher&) = delete;

    // Appends the item and tries to send at once. ArgumentNullException("item") for none.
    void Handle(const std::shared_ptr<Protocol::ModifyQuestProgressItem>& item);
    // Each fixed step: tries to send.
    void Update();

    // The items waiting to be sent, oldest first.
    std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>> Pending() const;

private:
    using Items = std::vector<std::shared_ptr<Protocol::ModifyQuestProgressItem>>;
    // Shared with the callbacks of the sent requests, which may outlive the batcher.
    struct State {
        std::mutex Lock;
        Items Pending;  // guarded by Lock
    };

    void TrySend();

    const SenderSource _sender;
    const std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Varnik::Client
