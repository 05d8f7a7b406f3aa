// What other threads may do at once: decode packets, queue actions for the
// main thread, look up and register types, run family initialisers. Every
// wait is bounded. Also run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/codecs/BinaryDataWriter.h"
#include "framework/core/codecs/PacketFormatter.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
using namespace TessilTest;
using Tessil::Collections::ActionQueue;
using namespace std::chrono_literals;

namespace {

// A one-shot signal with a bounded wait.
class Signal {
public:
    void Set() {
        std::lock_guard<std::mutex> g(_m);
        _set = true;
        _cv.notify_all();
    }
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> g(_m);
        return _cv.wait_for(g, timeout, [&] { return _set; });
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    bool _set = false;
};

TEST(ActionQueueThreads, AProducerNeverWaitsForARunningAction) {
    ActionQueue q;
    Signal running, queued;
    bool producerDoneWhileRunning = false;
    q.QueueAction([&] {
        running.Set();
        // The action runs until the producer has queued, or gives up.
        producerDoneWhileRunning = queued.WaitFor(5s);
    });
    std::thread producer([&] {
        if (!running.WaitFor(5s)) return;
        q.QueueAction([] {});
        queued.Set();
    });
    q.Update();
    producer.join();
    EXPECT_TRUE(producerDoneWhileRunning) << "the producer was held behind the running action";
}

TEST(ActionQueueThreads, OrderAndReentrancyAreKept) {
    ActionQueue q;
    std::vector<int> order;
    q.QueueAction([&] {
        order.push_back(1);
        q.QueueAction([&] { order.push_back(3); });
        q.Update();  // nested: runs what was queued since this batch was taken
        order.push_back(2);
    });
    q.QueueAction([&] { order.push_back(4); });
    q.Update();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST(DecodeThreads, FourSocketThreadsDecodeWhileTheMainThreadDrains) {
    RegisterTestFamily();
    auto formatter = PacketFormatter::CreatePacketFormatter(PacketFormats::Bson, true);
    auto sample = MakeEverything();
    BinaryDataWriter w;
    formatter->Encode(w, Value(sample));
    const std::vector<uint8_t> body = w.ToBytes();

    constexpr int kThreads = 4;
    constexpr int kPackets = 100;
    ActionQueue mainThread;
    std::atomic<int> finished{0};
    int received = 0, equal = 0;  // main thread only
    std::vector<std::thread> sockets;
    for (int t = 0; t < kThreads; ++t) {
        sockets.emplace_back([&, t] {
            // Each socket thread also registers a family of its own while the
            // others look types up.
            auto family = std::make_shared<TypeFamily>(String("Threads" + std::to_string(t) + ".ktype"));
            ObjectType::RegisterFamily(family);
            for (int i = 0; i < kPackets; ++i) {
                ObjectReadResult r = formatter->Decode(body, 0, static_cast<int32_t>(body.size()));
                mainThread.QueueAction([&, r = std::move(r)] {
                    ++received;
                    if (r && ObjectType::ObjectEquals(r.Object, ObjectType::CloneObject(r.Object, Value(), false)))
                        ++equal;
                });
            }
            finished.fetch_add(1);
        });
    }
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (finished.load() < kThreads && std::chrono::steady_clock::now() < deadline) {
        mainThread.Update();
        std::this_thread::yield();
    }
    for (auto& s : sockets) s.join();
    mainThread.Update();
    EXPECT_EQ(received, kThreads * kPackets);
    EXPECT_EQ(equal, kThreads * kPackets);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_TRUE(ObjectType::GetFamily(String("Threads" + std::to_string(t) + ".ktype")));
}

TEST(InitializeOnceThreads, RunsOnceWhoeverComesFirstAndToleratesReentry) {
    static std::atomic<int> state{0};
    std::atomic<int> runs{0};
    std::atomic<int> seenDone{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            ObjectType::InitializeOnce(state, [&] {
                runs.fetch_add(1);
                // A nested call on the same thread returns at once.
                ObjectType::InitializeOnce(state, [&] { runs.fetch_add(100); });
                std::this_thread::sleep_for(10ms);
            });
            // Whoever returns finds the work done.
            if (runs.load() == 1) seenDone.fetch_add(1);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(seenDone.load(), 8);
}

}  // namespace
