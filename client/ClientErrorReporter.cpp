/*
 * Queues client errors from the threads that raise them and sends them to the server one at a
 * time. Report masks credentials and appends to a bounded queue under _lock; Update takes at most
 * one entry per call and sends it once the connection, the channel and the game record allow.
 * Until then entries wait, and a full queue gives up its oldest. While Update is sending,
 * _sendingThread holds its thread id, so that Report ignores errors raised by the send itself.
 */
#include "client/ClientErrorReporter.h"

#include <exception>
#include <utility>

#include "client/ProtocolSender.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/net/CredentialMask.h"
#include "framework/net/NetworkClient.h"

namespace Varnik::Client {

using Tessil::Networking::CredentialMask;

ClientErrorReporter::ClientErrorReporter(SenderSource sender, Condition hasGameRecord, TextSource resUrl,
                                         std::size_t capacity)
    : _sender(std::move(sender)),
      _hasGameRecord(std::move(hasGameRecord)),
      _resUrl(std::move(resUrl)),
      _capacity(capacity) {
    if (!_sender) throw Tessil::ArgumentNullException("sender");
    if (!_hasGameRecord) throw Tessil::ArgumentNullException("hasGameRecord");
    if (!_resUrl) throw Tessil::ArgumentNullException("resUrl");
    // With a capacity of zero, Report would call pop_front on an empty queue, which is undefined
    // behaviour.
    if (_capacity == 0) throw Tessil::ArgumentOutOfRangeException("capacity");
}

void ClientErrorReporter::Report(std::string_view text, std::string_view stackTrace) {
    // The send's own failures would come back here and go out again, for ever.
    if (_sendingThread.load() == std::this_thread::get_id()) return;
    // Built before the lock is taken, so masking and the _resUrl callback never run under it. The
    // address is the one current at the time of the error, not at the time of sending.
    Entry entry{CredentialMask::Scrub(text), CredentialMask::Scrub(stackTrace), _resUrl()};
    std::lock_guard<std::mutex> guard(_lock);
    // With a capacity of 3 and A, B, C queued, reporting D removes A and leaves B, C, D.
    if (_queue.size() >= _capacity) {
        _queue.pop_front();
        ++_droppedUnlogged;
        _droppedTotal.fetch_add(1);
    }
    _queue.push_back(std::move(entry));
}

void ClientErrorReporter::ReportLog(Tessil::LogMessageType type, std::string_view text, std::string_view stackTrace) {
    if (type != Tessil::LogMessageType::Error) return;
    Report(text, stackTrace);
}

std::size_t ClientErrorReporter::PendingCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _queue.size();
}

void ClientErrorReporter::Update() {
    uint64_t dropped = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (_queue.empty() && _droppedUnlogged == 0) return;
        // Reading and zeroing under one lock means each drop is logged in just one warning;
        // _droppedTotal keeps counting.
        dropped = std::exchange(_droppedUnlogged, 0);
    }
    // Logged outside the lock, and as a warning so that it is never reported itself.
    if (dropped > 0)
        Tessil::Logs::LogWarning(Tessil::LogMessage("Client error reports dropped: " + std::to_string(dropped) +
                                                    " (the queue holds " + std::to_string(_capacity) + ")."));

    _sendingThread.store(std::this_thread::get_id());
    try {
        Protocol::Updaters::ProtocolSender* sender = _sender();
        auto* client = sender ? dynamic_cast<Tessil::Networking::NetworkClient*>(sender->Request()) : nullptr;
        if (client && client->IsConnected() && !client->IsChannelBusy(ReportChannel) && _hasGameRecord()) {
            Entry entry;
            bool taken = false;
            {
                std::lock_guard<std::mutex> guard(_lock);
                // Checked again because the lock was released after the first look, and that look
                // also passes on a drop count alone.
                if (!_queue.empty()) {
                    entry = std::move(_queue.front());
                    _queue.pop_front();
                    taken = true;
                }
            }
            if (taken) {
                auto report = std::make_shared<Protocol::DebugClientError>();
                report->Operator = Tessil::String(std::string(Operator));
                report->AppVersion = Tessil::String(std::string(AppVersion));
                report->ResUrl = std::move(entry.ResUrl);
                report->Error = Tessil::String(std::move(entry.Error));
                report->Detial = Tessil::String(std::move(entry.Detial));
                // Nobody listens for the reply: a report that fails on the way is lost.
                sender->SendDebugClientError(report, Tessil::Networking::NetworkDeliveryMethods::Default,
                                             ReportChannel);
            }
        }
    } catch (const std::exception& e) {
        Tessil::Logs::LogWarning(Tessil::LogMessage(std::string("Client error report not sent: ") + e.what()));
    } catch (...) {
        Tessil::Logs::LogWarning(Tessil::LogMessage("Client error report not sent."));
    }
    // Reached after success and after either catch. If the id stayed set, Report would discard
    // every later error from this thread.
    _sendingThread.store(std::thread::id());
}

}  // namespace Varnik::Client
