// The protocol sender on a network client whose transport does nothing:
// a push delivered with no subscriber, with one, and with no sender bound at
// all; a send through the sender against the client's own Send.
#include <benchmark/benchmark.h>

#include <memory>

#include "client/ProtocolSender.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/NetTestRecords.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "protocol/ProtocolFormatter.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Varnik::Protocol;
using Varnik::Protocol::Updaters::ProtocolSender;

namespace {

// Each benchmark builds its own, so no subscription or binding carries over. The formatters are
// initialized before any record is made or sent.
struct Setup {
    Setup() {
        NetTest::RegisterNetTestFamily();
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::QuestModel::QuestModelFormatter::Initialize();
        ProtocolFormatter::Initialize();
        client.LogEvent(false);
        client.ReportConnected();
    }
    // Declared before the sender, so the client is destroyed after it.
    Testing::FakeTransport client{32, 32, false};
    ProtocolSender sender;
};

// The flags add one layer at a time, so the difference between two runs is the cost of binding or
// of the subscriber.
void Deliver(benchmark::State& state, bool bound, bool subscribed) {
    Setup s;
    if (bound) s.sender.SetRequester(&s.client);
    int64_t calls = 0;
    if (subscribed)
        s.sender.CurrencyUpdateNotifyNotify.Subscribe([&](const std::shared_ptr<CurrencyUpdateNotify>&) { ++calls; });
    // The key and the record are made once, so the loop times delivery alone.
    const String key = ObjectType::GetTypeKey(&CurrencyUpdateNotify::StaticClass());
    const Value push(std::make_shared<CurrencyUpdateNotify>());
    for (auto _ : state) s.client.NotifyPacket(key, push, NetworkDeliveryMethods::ReliableUnordered, 0);
    benchmark::DoNotOptimize(calls);
    // Unbinds the sender while the client it points to still exists.
    s.sender.SetRequester(nullptr);
}

void BM_PushWithoutSender(benchmark::State& state) { Deliver(state, false, false); }
void BM_PushNobodyListens(benchmark::State& state) { Deliver(state, true, false); }
void BM_PushOneSubscriber(benchmark::State& state) { Deliver(state, true, true); }

// Uses the same kind of request, delivery method and final argument as BM_SendThroughClient, so
// the gap between them is what the sender adds.
void BM_SendThroughSender(benchmark::State& state) {
    Setup s;
    s.sender.SetRequester(&s.client);
    auto request = std::make_shared<HeartBeat>();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.sender.SendHeartBeat(request, NetworkDeliveryMethods::Unreliable, 3));
    s.sender.SetRequester(nullptr);
}

void BM_SendThroughClient(benchmark::State& state) {
    Setup s;
    // One request object is sent again and again, which keeps its allocation out of the time.
    auto request = std::make_shared<HeartBeat>();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.client.Send<HeartBeatResult>(Value(request), NetworkDeliveryMethods::Unreliable, 3));
}

}  // namespace

BENCHMARK(BM_PushWithoutSender);
BENCHMARK(BM_PushNobodyListens);
BENCHMARK(BM_PushOneSubscriber);
BENCHMARK(BM_SendThroughSender);
BENCHMARK(BM_SendThroughClient);
