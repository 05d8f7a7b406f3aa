// 10,000 pushes of a 1 KiB BSON+LZ4 body sent by the loopback server and cut,
// decoded and queued to the main thread by a TcpNetworkClient, against
// cutting and decoding the same frames from one memory buffer with the same
// filter and formatter.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/Environment.h"
#include "framework/net/TcpNetworkClient.h"
#include "framework/net/TessilPackageFilter.h"
#include "framework/net/testing/LoopbackServer.h"
#include "framework/net/testing/NetTestRecords.h"

using namespace Tessil;
using namespace Tessil::Networking;

namespace {

constexpr int kPushes = 10000;

// Counts what reaches the main-thread queue and drops it.
class CountingDevice final : public Device {
public:
    std::atomic<int64_t> Queued{0};
    std::string Location() const override { return "bench"; }
    float Time() const override { return 0.0f; }
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()>) override { Queued.fetch_add(1, std::memory_order_relaxed); }
    void AddLog(LogMessageType, const LogMessage&) override {}
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }
};

std::vector<uint8_t> Frames(const TessilPackageFilter& filter) {
    std::vector<uint8_t> all;
    BinaryDataWriter buffer;
    for (int i = 0; i < kPushes; ++i) {
        filter.Frame(buffer, Value(NetTest::MakeBlob(i, 1024)), NetworkDeliveryMethods::ReliableUnordered, 2);
        all.insert(all.end(), buffer.Buffer().begin(), buffer.Buffer().begin() + buffer.Offset());
    }
    return all;
}

void BM_MemoryCutAndDecode(benchmark::State& state) {
    NetTest::RegisterNetTestFamily();
    TessilPackageFilter filter;
    filter.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
    const std::vector<uint8_t> stream = Frames(filter);
    for (auto _ : state) {
        FrameReader reader(filter);
        int64_t packages = 0;
        // In reads of the size the socket thread uses.
        for (std::size_t at = 0; at < stream.size(); at += 64 * 1024) {
            const std::size_t n = std::min<std::size_t>(64 * 1024, stream.size() - at);
            reader.Process(std::span<const uint8_t>(stream.data() + at, n),
                           [&](ObjectPackageInfo&& p) { packages += p.Body().IsNone() ? 0 : 1; });
        }
        if (packages != kPushes) state.SkipWithError("lost packages");
    }
    state.SetItemsProcessed(state.iterations() * kPushes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemoryCutAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoopbackPushes(benchmark::State& state) {
    NetTest::RegisterNetTestFamily();
    auto device = std::make_shared<CountingDevice>();
    Environment::ResetForTests();
    Environment::InitializeDevice(device);
    {
        Testing::LoopbackServer server(PacketFormats::Bson, true);
        server.Start();
        const std::vector<uint8_t> stream = Frames(server.Filter());
        Client::TcpNetworkClient client(PacketFormats::Bson, true, false, true);
        client.Connect("127.0.0.1", server.Port());
        while (!client.IsConnected() || server.SessionCount() == 0) std::this_thread::yield();
        auto session = server.Sessions().front();
        for (auto _ : state) {
            const int64_t target = device->Queued.load() + kPushes;
            session->WriteRaw(stream);
            while (device->Queued.load(std::memory_order_relaxed) < target) std::this_thread::yield();
        }
        state.SetItemsProcessed(state.iterations() * kPushes);
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
    }
    Environment::ResetForTests();
}
BENCHMARK(BM_LoopbackPushes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
