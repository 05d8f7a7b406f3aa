// Request/reply round trips over loopback: a TcpNetworkClient sends a
// request to the loopback game server, which answers it, one at a time;
// against a plain-socket echo written here that moves the same number of
// bytes each way over the same loopback ("ratio_to_echo" is the echo's round
// trip time over the framework's: 1 would be the sockets' own speed). Then
// 10,000 pushes of a 1 KiB BSON+LZ4 body sent by the server and cut, decoded
// and queued to the main thread by the client, against cutting and decoding
// the same frames from one memory buffer with the same filter and formatter.
// And round trips as the client program reads its replies: the main thread
// runs what was queued to it once a frame at the engine's fixed step (50
// frames a second), so a reply waits for the next frame, against the plain
// echo and against the plain echo handed over at the same step.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <linux/futex.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/net/NetworkCommand.h"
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

// The client program's device as the network sees it (app's console device):
// network log entries are taken and not shown, and queued actions go to the
// main thread's queue. The main thread here is woken at once for them,
// where the program's runs them at its next fixed step. The wake-up is one
// futex word: a waiting main thread costs the queueing thread one wake call
// and itself one wait, where a condition variable and its mutex would add a
// second wake on the main thread's way back to the queue; the program's own
// main thread has no such wait at all.
class MainThreadDevice final : public Device {
public:
    std::string Location() const override { return "bench"; }
    float Time() const override { return 0.0f; }
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()> action) override {
        _queue.QueueAction(std::move(action));
        if (_pending.exchange(1, std::memory_order_seq_cst) == 0 && _sleeping.load(std::memory_order_seq_cst))
            Futex(FUTEX_WAKE_PRIVATE, 1, nullptr);
    }
    void AddLog(LogMessageType, const LogMessage&) override {}
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

    int64_t Sleeps = 0;  // the main thread's waits in the kernel, a wake-up each

    // On the main thread: waits until something is queued (false at the
    // deadline) and runs it.
    bool RunQueued(std::chrono::steady_clock::time_point deadline) {
        while (_pending.exchange(0, std::memory_order_acq_rel) == 0) {
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) return false;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            _sleeping.store(true, std::memory_order_seq_cst);
            // Sleeps only while nothing is pending; a wake-up between the
            // check and the call makes the call return at once.
            if (_pending.load(std::memory_order_seq_cst) == 0) {
                ++Sleeps;
                Futex(FUTEX_WAIT_PRIVATE, 0, &timeout);
            }
            _sleeping.store(false, std::memory_order_relaxed);
        }
        _queue.Update();
        return true;
    }
    // Runs whatever is still queued, waiting for nothing.
    void Drain() {
        while (RunQueued(std::chrono::steady_clock::now())) {
        }
    }

private:
    long Futex(int op, uint32_t value, const timespec* timeout) {
        return ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&_pending), op, value, timeout, nullptr, 0);
    }

    Collections::ActionQueue _queue;
    std::atomic<uint32_t> _pending{0};  // 1: something queued that the main thread has not run yet
    std::atomic<bool> _sleeping{false};  // the main thread is in (or about to enter) its wait
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
};

// The client program's main thread as it really takes replies: queued
// actions wait in the engine's main-thread queue, which its frame runs once
// every fixed step; nothing wakes it when a reply comes. Frames fall on a
// fixed schedule from the first; a frame that starts late does not make the
// next one early.
class FixedStepDevice final : public Device {
public:
    explicit FixedStepDevice(std::chrono::milliseconds step) : _step(step) {}

    std::string Location() const override { return "bench"; }
    float Time() const override { return 0.0f; }
    void ObjectCreate(const Object*) override {}
    void QueueAction(std::function<void()> action) override { _queue.QueueAction(std::move(action)); }
    void AddLog(LogMessageType, const LogMessage&) override {}
    void AddNetworkLog(LogMessageType, NetworkDirection, const String&, const String&, const LogMessage&) override {}
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view) override { return String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }


    // On the main thread: sleeps to the next frame and runs the queue there;
    // false, without waiting, when that frame falls after the deadline.
    bool RunQueued(std::chrono::steady_clock::time_point deadline) {
        const auto now = std::chrono::steady_clock::now();
        if (_next == std::chrono::steady_clock::time_point{}) _next = now;
        if (_next > deadline) return false;
        std::this_thread::sleep_until(_next);
        _next += _step;
        if (_next < now) _next = now + _step;
        _queue.Update();
        return true;
    }
    // Runs whatever is still queued, now.
    void Drain() { _queue.Update(); }

private:
    const std::chrono::milliseconds _step;
    std::chrono::steady_clock::time_point _next{};
    Collections::ActionQueue _queue;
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

// Answers each request with a reply carrying its id.
class EchoCommand final : public NetworkCommandOf<NetTest::TestRequest, NetTest::TestReply> {
public:
    String FullName() const override { return String("NetTest.Echo"); }
    bool IsPublicCommand() const override { return true; }

protected:
    std::shared_ptr<NetTest::TestReply> Execute(NetworkSession*, const INetworkInfo&,
                                                const std::shared_ptr<NetTest::TestRequest>& request) override {
        return NetTest::MakeReply(request->Id, "echo");
    }
};

// The framed sizes of one request and one reply, as the filter frames them.
std::pair<std::size_t, std::size_t> FrameSizes() {
    NetTest::RegisterNetTestFamily();
    TessilPackageFilter filter;
    filter.Formatter(PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true));
    BinaryDataWriter buffer;
    filter.Frame(buffer, Value(NetTest::MakeRequest(1)), NetworkDeliveryMethods::Default, 1);
    const auto request = static_cast<std::size_t>(buffer.Offset());
    buffer.Reset();
    filter.Frame(buffer, Value(NetTest::MakeReply(1, "echo")), NetworkDeliveryMethods::Default, 1);
    return {request, static_cast<std::size_t>(buffer.Offset())};
}

bool ReadExactly(int fd, uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}
bool WriteAll(int fd, const uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t r = ::send(fd, p, n, MSG_NOSIGNAL);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}
void NoDelay(int fd) {
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A plain socket pair on loopback: a server thread that reads `request`
// bytes and writes `reply` bytes back until the connection ends, and `client`
// run on the connected socket; what `client` returns, or -1 without a socket.
template <class Client>
double WithPlainEcho(std::size_t request, std::size_t reply, Client&& client) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 1) != 0) {
        ::close(listener);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::thread server([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        NoDelay(fd);
        std::vector<uint8_t> in(request), out(reply, 0x5a);
        while (ReadExactly(fd, in.data(), in.size()) && WriteAll(fd, out.data(), out.size())) {
        }
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    double seconds = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        NoDelay(fd);
        seconds = client(fd);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    server.join();
    return seconds;
}

// Round trips of the plain pair: `request` bytes out, `reply` bytes back.
double PlainEchoSeconds(std::size_t request, std::size_t reply, int trips) {
    return WithPlainEcho(request, reply, [&](int fd) {
        std::vector<uint8_t> out(request, 0xa5), in(reply);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < trips; ++i)
            if (!WriteAll(fd, out.data(), out.size()) || !ReadExactly(fd, in.data(), in.size())) return -1.0;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

// The same echo with the client program's hand-over: a reader thread takes
// each reply off the socket and queues it to the waiting main thread (the
// same device and wake-up as the framework's client gets), which then writes
// the next request. The baseline for the client's own settings: it does the
// work the threads rule asks of every reply, and nothing of the framework.
template <class MainThread>
double PlainEchoHandedOverSeconds(std::size_t request, std::size_t reply, int trips, MainThread& mainThread) {
    return WithPlainEcho(request, reply, [&](int fd) {
        std::vector<uint8_t> out(request, 0xa5);
        int answered = 0;  // touched by the main thread only
        bool failed = false;
        std::thread reader([&] {
            std::vector<uint8_t> in(reply);
            for (int i = 0; i < trips; ++i) {
                const bool ok = ReadExactly(fd, in.data(), in.size());
                mainThread.QueueAction([&, ok] {
                    if (!ok) failed = true;
                    else if (++answered < trips && !WriteAll(fd, out.data(), out.size())) failed = true;
                });
                if (!ok) return;
            }
        });
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(10);
        failed = !WriteAll(fd, out.data(), out.size());
        while (!failed && answered < trips && mainThread.RunQueued(deadline)) {
        }
        double seconds = -1;
        if (!failed && answered == trips)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::shutdown(fd, SHUT_RDWR);
        reader.join();
        // What the reader queued after the last wait (a failed read's report).
        mainThread.Drain();
        return seconds;
    });
}

void BM_PlainSocketEcho(benchmark::State& state) {
    const auto [request, reply] = FrameSizes();
    constexpr int kTrips = 1000;
    for (auto _ : state) {
        const double s = PlainEchoSeconds(request, reply, kTrips);
        if (s < 0) {
            state.SkipWithError("no loopback socket");
            break;
        }
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kTrips);
    state.counters["request_bytes"] = static_cast<double>(request);
    state.counters["reply_bytes"] = static_cast<double>(reply);
}
BENCHMARK(BM_PlainSocketEcho)->Unit(benchmark::kMillisecond)->UseManualTime();

// One request at a time: each reply's callback sends the next request, as a
// handler may. With the client's own settings (as app/ makes its clients)
// every package is logged and the reply is queued to the main thread, which
// waits for it, runs the callback and so sends the next request: three
// threads take part in a trip. Without them the reply is handled on the
// client's socket thread: like the echo's two threads, each of the two socket
// threads waits in the kernel while the other works. Nobody spins: a waiting
// caller spinning on another core would share that core with the thread the
// kernel wakes beside it and time the scheduler, not the path. Both ends set
// TCP_NODELAY, as the echo's sockets do. Each iteration also times the plain
// echo of the same sizes and trips for the ratio.
class RequestChain : public std::enable_shared_from_this<RequestChain> {
public:
    // Runs the main thread's queue until the deadline (false once it has
    // passed); none when replies are handled on the socket thread.
    using MainThreadRun = std::function<bool(std::chrono::steady_clock::time_point)>;

    // `mainThread`: runs the queue the replies go to, called by Run.
    RequestChain(Client::TcpNetworkClient& client, MainThreadRun mainThread)
        : _client(client), _mainThread(std::move(mainThread)) {}

    // Sends `trips` requests one after another; the seconds from the first
    // send to the last reply, or a negative number when one went unanswered.
    double Run(int32_t firstId, int trips) {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _next = firstId;
            _last = firstId + trips - 1;
            _outcome = Outcome::Running;
        }
        const auto start = std::chrono::steady_clock::now();
        SendNext();
        if (_mainThread) {
            const auto deadline = start + std::chrono::seconds(10);
            while (!Finished() && _mainThread(deadline)) {
            }
        }
        std::unique_lock<std::mutex> guard(_lock);
        if (!_done.wait_for(guard, std::chrono::seconds(10), [&] { return _outcome != Outcome::Running; })) return -1;
        if (_outcome != Outcome::Answered) return -1;
        return std::chrono::duration<double>(_end - start).count();
    }

private:
    enum class Outcome { Running, Answered, Failed };

    bool Finished() {
        std::lock_guard<std::mutex> guard(_lock);
        return _outcome != Outcome::Running;
    }

    void SendNext() {
        const int32_t id = _next;
        auto future = _client.Send<NetTest::TestReply>(Value(NetTest::MakeRequest(id)),
                                                       NetworkDeliveryMethods::Default, 1);
        // The callbacks keep the chain: a reply or failure may come after a
        // timed-out Run, when the client fails what it still holds.
        future->OnResult([self = shared_from_this(), id](const std::shared_ptr<NetTest::TestReply>& reply) {
            if (reply->Id != id) return self->Finish(Outcome::Failed);
            if (id == self->_last) return self->Finish(Outcome::Answered);
            ++self->_next;
            self->SendNext();
        });
        future->OnError([self = shared_from_this()](const std::shared_ptr<ErrorResult>&) {
            self->Finish(Outcome::Failed);
        });
    }

    void Finish(Outcome outcome) {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard<std::mutex> guard(_lock);
        _end = now;
        _outcome = outcome;
        _done.notify_one();
    }

    Client::TcpNetworkClient& _client;
    const MainThreadRun _mainThread;
    int32_t _next = 0;  // touched by one thread at a time: each send follows the reply before it
    int32_t _last = 0;
    std::mutex _lock;
    std::condition_variable _done;
    Outcome _outcome = Outcome::Running;                 // guarded by _lock
    std::chrono::steady_clock::time_point _end;          // guarded by _lock
};

// `logEvent`: every package logged; `queueAction`: replies queued to the main
// thread (both on: the client program's settings).
void RequestReply(benchmark::State& state, bool logEvent, bool queueAction) {
    NetTest::RegisterNetTestFamily();
    auto device = std::make_shared<MainThreadDevice>();
    Environment::ResetForTests();
    Environment::InitializeDevice(device);
    const auto [requestBytes, replyBytes] = FrameSizes();
    constexpr int kTrips = 1000;
    double best = 1e9, bestEcho = 1e9, bestHanded = 1e9;
    {
        Testing::LoopbackServer server(PacketFormats::Bson, true);
        server.AddCommand(std::make_shared<EchoCommand>());
        server.Start();
        Client::TcpNetworkClient client(PacketFormats::Bson, true, logEvent, queueAction);
        client.Connect("127.0.0.1", server.Port());
        const auto connecting = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((!client.IsConnected() || server.SessionCount() == 0) && std::chrono::steady_clock::now() < connecting) {
            // The connection's report is queued to the main thread too.
            if (queueAction) device->RunQueued(std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            else std::this_thread::yield();
        }
        RequestChain::MainThreadRun mainThread;
        if (queueAction) mainThread = [&device](auto deadline) { return device->RunQueued(deadline); };
        auto chain = std::make_shared<RequestChain>(client, std::move(mainThread));
        int32_t id = 1;
        if (chain->Run(id, 100) < 0) state.SkipWithError("a request went unanswered");  // warm
        id += 100;
        int64_t chainSleeps = 0;
        for (auto _ : state) {
            const int64_t sleepsBefore = device->Sleeps;
            const double s = chain->Run(id, kTrips);
            chainSleeps += device->Sleeps - sleepsBefore;
            id += kTrips;
            if (s < 0) {
                state.SkipWithError("a request went unanswered");
                break;
            }
            state.SetIterationTime(s);
            best = std::min(best, s);
            const double echo = PlainEchoSeconds(requestBytes, replyBytes, kTrips);
            if (echo > 0) bestEcho = std::min(bestEcho, echo);
            if (queueAction) {
                const double handed = PlainEchoHandedOverSeconds(requestBytes, replyBytes, kTrips, *device);
                if (handed > 0) bestHanded = std::min(bestHanded, handed);
            }
        }
        // Beside the two socket threads' wake-ups that the echo's threads
        // have too, the main thread's: about one a trip.
        if (queueAction && state.iterations() > 0)
            state.counters["main_thread_wakeups_per_trip"] =
                static_cast<double>(chainSleeps) / static_cast<double>(state.iterations() * kTrips);
    }
    Environment::ResetForTests();
    state.SetItemsProcessed(state.iterations() * kTrips);
    state.counters["round_trip_us"] = best / kTrips * 1e6;
    state.counters["echo_round_trip_us"] = bestEcho / kTrips * 1e6;
    state.counters["ratio_to_echo"] = bestEcho / best;
    // Against the echo that hands its replies over the same way: the target's
    // baseline when replies go to the main thread.
    if (queueAction) {
        state.counters["echo_handed_over_round_trip_us"] = bestHanded / kTrips * 1e6;
        state.counters["ratio_to_handed_over_echo"] = bestHanded / best;
    }
}

// A trip's time is mostly the threads' wake-ups, whose cost on a virtual
// machine swings from one second to the next by a sixth of the ratio: each
// round-trip bench runs five times and reports the spread, the median being
// the figure to read ("ratio_to_echo_median").
#define VARNIK_ROUND_TRIPS(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true)

// With the client program's settings: logging on, replies to the main thread.
void BM_LoopbackRequestReply(benchmark::State& state) { RequestReply(state, true, true); }
VARNIK_ROUND_TRIPS(BM_LoopbackRequestReply);

// The transport alone: logging off, replies handled on the socket thread.
void BM_LoopbackRequestReplyOnSocketThread(benchmark::State& state) { RequestReply(state, false, false); }
VARNIK_ROUND_TRIPS(BM_LoopbackRequestReplyOnSocketThread);

// The client settings' cost taken apart. Replies queued to the main thread
// with logging off: against the transport alone, the price of the main
// thread's hand-over (its sleep and wake-up, one a trip).
void BM_LoopbackRequestReplyQueuedUnlogged(benchmark::State& state) { RequestReply(state, false, true); }
VARNIK_ROUND_TRIPS(BM_LoopbackRequestReplyQueuedUnlogged);

// Logging on with replies handled on the socket thread: against the transport
// alone, the price of logging a request and its reply.
void BM_LoopbackRequestReplyLoggedOnSocketThread(benchmark::State& state) { RequestReply(state, true, false); }
VARNIK_ROUND_TRIPS(BM_LoopbackRequestReplyLoggedOnSocketThread);

// With the client program's settings and its main thread as it is: replies
// wait in the queue for the next frame of the fixed step (the argument, in
// milliseconds: 20, the engine's 50 frames a second). A trip is then a frame
// at best, whatever the sockets cost: "frames_per_trip" is 1 when each reply
// is in by the frame after its request went out. Against the plain echo
// ("ratio_to_echo", the echo's trip over this one's: how much of the trip the
// step costs) and against the plain echo whose replies are handed to the
// same fixed-step main thread ("ratio_to_echo_at_step": 1 when the framework
// adds nothing that shows at this step).
void BM_LoopbackRequestReplyAtFixedStep(benchmark::State& state) {
    NetTest::RegisterNetTestFamily();
    const std::chrono::milliseconds step(state.range(0));
    auto device = std::make_shared<FixedStepDevice>(step);
    Environment::ResetForTests();
    Environment::InitializeDevice(device);
    const auto [requestBytes, replyBytes] = FrameSizes();
    // A trip takes a frame: fifty make a second at 50 frames a second.
    constexpr int kTrips = 50;
    double best = 1e9, bestEcho = 1e9, bestAtStep = 1e9;
    {
        Testing::LoopbackServer server(PacketFormats::Bson, true);
        server.AddCommand(std::make_shared<EchoCommand>());
        server.Start();
        Client::TcpNetworkClient client(PacketFormats::Bson, true, true, true);
        client.Connect("127.0.0.1", server.Port());
        const auto connecting = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((!client.IsConnected() || server.SessionCount() == 0) && std::chrono::steady_clock::now() < connecting)
            device->RunQueued(connecting);
        auto chain = std::make_shared<RequestChain>(client, [&device](auto deadline) { return device->RunQueued(deadline); });
        int32_t id = 1;
        if (chain->Run(id, 5) < 0) state.SkipWithError("a request went unanswered");  // warm
        id += 5;
        for (auto _ : state) {
            // The first request goes out from a frame, as a handler's does.
            device->RunQueued(std::chrono::steady_clock::now() + step);
            const double s = chain->Run(id, kTrips);
            id += kTrips;
            if (s < 0) {
                state.SkipWithError("a request went unanswered");
                break;
            }
            state.SetIterationTime(s);
            best = std::min(best, s);
            const double echo = PlainEchoSeconds(requestBytes, replyBytes, kTrips);
            if (echo > 0) bestEcho = std::min(bestEcho, echo);
            device->RunQueued(std::chrono::steady_clock::now() + step);
            const double atStep = PlainEchoHandedOverSeconds(requestBytes, replyBytes, kTrips, *device);
            if (atStep > 0) bestAtStep = std::min(bestAtStep, atStep);
        }
    }
    Environment::ResetForTests();
    const double stepSeconds = std::chrono::duration<double>(step).count();
    state.SetItemsProcessed(state.iterations() * kTrips);
    state.counters["step_ms"] = stepSeconds * 1e3;
    state.counters["round_trip_ms"] = best / kTrips * 1e3;
    state.counters["frames_per_trip"] = best / kTrips / stepSeconds;
    state.counters["echo_round_trip_us"] = bestEcho / kTrips * 1e6;
    state.counters["ratio_to_echo"] = bestEcho / best;
    state.counters["echo_at_step_round_trip_ms"] = bestAtStep / kTrips * 1e3;
    state.counters["ratio_to_echo_at_step"] = bestAtStep / best;
}
BENCHMARK(BM_LoopbackRequestReplyAtFixedStep)
    ->ArgName("step_ms")
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
