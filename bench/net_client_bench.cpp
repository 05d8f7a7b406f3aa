// One request and its reply through the network client over a fake
// transport: encode into the client's buffer, park the future, deliver the
// reply (NotifyPacket, updater, future callback). Against it, the packet
// formatter's Encode of the same record into a reused writer alone. The
// first argument picks the formatter: 0 binary, 1 BSON with LZ4 (the servers'
// form); the second switches the client's network log entries (on in the
// game's clients; the default device discards them).
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/types/ObjectType.h"
#include "framework/net/NetworkClient.h"
#include "framework/net/testing/FakeTransport.h"
#include "framework/net/testing/NetTestRecords.h"

using namespace Tessil;
using namespace Tessil::Networking;

namespace {

std::shared_ptr<PacketFormatter> FormatterOf(int64_t arg) {
    return arg == 0 ? PacketFormatter::CreatePacketFormatter(PacketFormats::Binary)
                    : PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true);
}

class CountingUpdater final : public NetworkUpdaterOf<NetTest::TestReply> {
public:
    CountingUpdater() : NetworkUpdaterOf(ObjectType::GetTypeKey(&NetTest::TestReply::StaticClass())) {}
    int64_t Seen = 0;
    void Execute(NetworkClient&, const Value&, const std::shared_ptr<NetTest::TestReply>& r,
                 const INetworkInfo&) override {
        Seen += r->Id;
    }
};

void BM_EncodeOnly(benchmark::State& state) {
    NetTest::RegisterNetTestFamily();
    auto formatter = FormatterOf(state.range(0));
    const Value request(NetTest::MakeRequest(1, "small request"));
    BinaryDataWriter writer;
    for (auto _ : state) {
        writer.Reset();
        formatter->Encode(writer, request);
        benchmark::DoNotOptimize(writer.Offset());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeOnly)->Arg(0)->Arg(1);

void BM_SendAndReply(benchmark::State& state) {
    NetTest::RegisterNetTestFamily();
    Testing::FakeTransport client(32, 32, false);
    client.Formatter(FormatterOf(state.range(0)));
    client.SetName(String("Game"));
    client.SetConnected(true);
    client.LogEvent(state.range(1) != 0);
    auto updater = std::make_shared<CountingUpdater>();
    client.AddUpdater(updater);
    const Value request(NetTest::MakeRequest(1, "small request"));
    const Value reply(NetTest::MakeReply(1, "small reply"));
    const String key = ObjectType::GetTypeKey(&NetTest::TestReply::StaticClass());
    int64_t completed = 0;
    for (auto _ : state) {
        auto future = client.Send<NetTest::TestReply>(request, NetworkDeliveryMethods::Default, 1);
        future->OnResult([&completed](const std::shared_ptr<NetTest::TestReply>&) { ++completed; });
        client.NotifyPacket(key, reply, NetworkDeliveryMethods::ReliableOrdered, 1);
    }
    if (completed != static_cast<int64_t>(state.iterations())) state.SkipWithError("a reply was lost");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendAndReply)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0});

}  // namespace
