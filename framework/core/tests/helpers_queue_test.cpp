/*
 * Checks the action queue, the dispose collector, the object pools and the event list, mostly by
 * recording calls in a vector and comparing their order. Tests that need the error log or the
 * global environment use a fixture that installs a recording device and resets the environment
 * before and after. Actions given to QueuedAction::Do land in that device's queue and run on the
 * test's own thread when it calls Update. Several tests change a queue, collector or list from
 * inside one of its own callbacks, to pin down which changes count in the round under way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/helpers/ActionQueue.h"
#include "framework/core/helpers/DisposeCollector.h"
#include "framework/core/helpers/ObjectPool.h"
#include "framework/core/helpers/Pool.h"
#include "framework/core/types/Object.h"

using Tessil::DisposeCollector;
using Tessil::DisposeCollectorPtr;
using Tessil::Collections::ActionQueue;
using Tessil::Collections::Pool;
using Tessil::Extensions::ObjectPool;
using ::testing::ElementsAre;

namespace {

// A platform device whose main-thread queue is an ActionQueue and which keeps
// the error log entries.
class QueueDevice : public Tessil::Device {
public:
    // Public so that a test drains it itself; a queued action waits until Update is called.
    ActionQueue Queue;

    // Returns a copy made under the lock, so the caller can go through it while other threads
    // still log.
    std::vector<std::string> Errors() {
        std::lock_guard<std::mutex> guard(_lock);
        return _errors;
    }

    std::string Location() const override { return "test"; }
    float Time() const override { return 0.0f; }
    void ObjectCreate(const Tessil::Object*) override {}
    void QueueAction(std::function<void()> action) override { Queue.QueueAction(std::move(action)); }
    void AddLog(Tessil::LogMessageType type, const Tessil::LogMessage& message) override {
        // Other levels are dropped, so the tests can compare the exact list of errors.
        if (type != Tessil::LogMessageType::Error) return;
        std::lock_guard<std::mutex> guard(_lock);
        _errors.push_back(message.Text);
    }
    void AddNetworkLog(Tessil::LogMessageType, Tessil::NetworkDirection, const Tessil::String&, const Tessil::String&,
                       const Tessil::LogMessage&) override {}
    void AddOperationLog(int32_t, const Tessil::String&, const Tessil::String&, const Tessil::String&,
                         const Tessil::LogMessage&, bool) override {}
    Tessil::String GetEnvironmentConfig(std::string_view) override { return Tessil::String(); }
    std::shared_ptr<void> GetService(const std::type_info&) override { return nullptr; }

private:
    // Guards _errors alone; Queue is used without it.
    std::mutex _lock;
    std::vector<std::string> _errors;
};

// Installs a fresh QueueDevice for each test. The aliases further down give the fixture one suite
// name per subject.
class WithQueueDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left before the new device goes in.
        Tessil::Environment::ResetForTests();
        device = std::make_shared<QueueDevice>();
        Tessil::Environment::InitializeDevice(device);
    }
    void TearDown() override { Tessil::Environment::ResetForTests(); }

    // Kept under its concrete type, so that tests reach Queue and Errors, which the Device
    // interface does not offer here.
    std::shared_ptr<QueueDevice> device;
};

}  // namespace

// ---------------------------------------------------------------- ActionQueue

TEST(ActionQueueTest, ActionsQueuedDuringADrainRunInTheNextOne) {
    ActionQueue q;
    std::vector<std::string> log;
    q.QueueAction([&] {
        log.push_back("first");
        q.QueueAction([&] { log.push_back("queued by first"); });
    });
    q.QueueAction([&] { log.push_back("second"); });
    // The batch is fixed when Update starts: it holds "first" and "second", and what "first"
    // queues waits for the next call.
    q.Update();
    EXPECT_THAT(log, ElementsAre("first", "second"));
    q.Update();
    EXPECT_THAT(log, ElementsAre("first", "second", "queued by first"));
    q.Update();  // empty
    EXPECT_EQ(log.size(), 3u);
}

TEST(ActionQueueTest, NestedUpdateDrainsWhatWasQueuedSinceTheSnapshot) {
    ActionQueue q;
    std::vector<int> order;
    q.QueueAction([&] {
        order.push_back(1);
        q.QueueAction([&] { order.push_back(3); });
        // The outer Update has already taken both of its actions, so this one finds only the push
        // of 3. Then 4 follows, and 5 runs when the outer batch goes on.
        q.Update();
        order.push_back(4);
    });
    q.QueueAction([&] { order.push_back(5); });
    q.Update();
    EXPECT_THAT(order, ElementsAre(1, 3, 4, 5));
}

TEST(ActionQueueTest, AbsentActionFailsAndQueuesNothing) {
    ActionQueue q;
    try {
        // The refusal comes at the call, where the caller can be told, and not later in a drain.
        q.QueueAction(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    q.Update();
}

using ActionQueueLogTest = WithQueueDevice;

TEST_F(ActionQueueLogTest, FailingActionIsLoggedAndTheRestOfTheBatchRuns) {
    ActionQueue q;
    std::vector<int> ran;
    q.QueueAction([&] { ran.push_back(1); });
    q.QueueAction([] { throw std::runtime_error("boom"); });
    // Not a std::exception, so there is no message to take. It must still be caught and logged,
    // and only the number of entries covers it below.
    q.QueueAction([] { throw 42; });
    q.QueueAction([&] { ran.push_back(4); });
    EXPECT_NO_THROW(q.Update());
    EXPECT_THAT(ran, ElementsAre(1, 4));
    const auto errors = device->Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "boom");

    // The lock is free again: another thread queues without blocking.
    auto other = std::async(std::launch::async, [&] { q.QueueAction([&] { ran.push_back(5); }); });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The other thread only queued the action. The push of 5 runs here, so ran is touched by this
    // thread alone.
    q.Update();
    EXPECT_THAT(ran, ElementsAre(1, 4, 5));
}

using QueuedActionTest = WithQueueDevice;

TEST_F(QueuedActionTest, ProducersOnManyThreadsKeepTheirOrder) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 25000;  // 100,000 actions in all
    // One list for each producer. The actions run in Update on this thread, so the lists need no
    // lock although many threads queue them.
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p) {
        // p is captured by value, because the loop changes it while the new thread may not have
        // read it yet.
        threads.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                // i is copied for the same reason: the action runs after the producer's loop has
                // moved on.
                Tessil::QueuedAction::Do([&seen, p, i] { seen[static_cast<size_t>(p)].push_back(i); });
            }
            // Counted after the producer's last Do, so once done reaches kProducers all the
            // actions are in the queue.
            done.fetch_add(1);
        });
    }
    // The main thread drains while the producers run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (done.load() < kProducers && std::chrono::steady_clock::now() < deadline) device->Queue.Update();
    // The drain loop may end with actions still queued. Joining first means that nothing more is
    // added, and one further Update takes the rest, since these actions queue nothing themselves.
    for (auto& t : threads) t.join();
    device->Queue.Update();
    for (int p = 0; p < kProducers; ++p) {
        const auto& got = seen[static_cast<size_t>(p)];
        // The size is asserted first, so that the indexing below stays in range.
        ASSERT_EQ(got.size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        // Order is promised within one producer only; how the producers interleave is left open.
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i) << "producer " << p;
    }
}

// ------------------------------------------------------------ DisposeCollector

namespace {

// Holds the release events in order. The objects below keep a reference to it, so it must outlive
// them.
struct Tally {
    std::vector<std::string> events;
};

class Disposable : public Tessil::IDisposable {
public:
    Disposable(Tally& tally, std::string name, bool fail = false)
        : _tally(tally), _name(std::move(name)), _fail(fail) {}
    void Dispose() override {
        // Recorded before the throw, so a failing release still shows in the list.
        _tally.events.push_back("dispose " + _name);
        if (_fail) throw std::runtime_error("cannot dispose " + _name);
    }

private:
    Tally& _tally;
    std::string _name;
    bool _fail;
};

// A framework object that is also disposable.
class DisposableObject : public Tessil::Object, public Tessil::IDisposable {
public:
    // keepBaseDestroy chooses whether Destroy goes on to the framework's own version, which is
    // what leads to Dispose; without it only "destroy" is recorded.
    DisposableObject(Tally& tally, bool keepBaseDestroy) : _tally(tally), _keepBase(keepBaseDestroy) {}
    void Destroy() override {
        _tally.events.push_back("destroy");
        if (_keepBase) Tessil::Object::Destroy();
    }
    void Dispose() override { _tally.events.push_back("dispose object"); }

private:
    Tally& _tally;
    bool _keepBase;
};

}  // namespace

TEST(DisposeCollectorTest, AdditionMakesTheCollectorWhenNeeded) {
    Tally tally;
    auto x = std::make_shared<Disposable>(tally, "x");
    DisposeCollectorPtr absent;

    // A null pointer on the left stands for an empty set, and the first real item makes the
    // collector.
    DisposeCollectorPtr c = absent + x;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Count(), 1);
    // A null item is no reason to make one, so the result stays absent.
    EXPECT_EQ(absent + std::shared_ptr<Disposable>(), nullptr);
    EXPECT_EQ(absent + nullptr, nullptr);

    // A list does make a collector, even when it has no items.
    DisposeCollectorPtr empty = absent + std::vector<std::shared_ptr<Disposable>>{};
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);

    // The collector is changed in place and returned, not copied. Duplicates are kept, so x counts
    // twice and is disposed twice.
    DisposeCollectorPtr same = c + x;
    EXPECT_EQ(same, c);
    EXPECT_EQ(c->Count(), 2);
    c->Dispose();
    EXPECT_THAT(tally.events, ElementsAre("dispose x", "dispose x"));

    DisposeCollectorPtr held;
    held += std::vector<std::shared_ptr<Disposable>>{x, nullptr, std::make_shared<Disposable>(tally, "y")};
    // The null in the list is passed over, so three entries leave two held.
    EXPECT_EQ(held->Count(), 2);
}

TEST(DisposeCollectorTest, SubtractionGivesAbsentOnceEmpty) {
    Tally tally;
    auto x = std::make_shared<Disposable>(tally, "x");
    auto y = std::make_shared<Disposable>(tally, "y");

    DisposeCollectorPtr c = DisposeCollectorPtr() + x;
    // Taking away something that is not held changes nothing and gives back the same collector.
    EXPECT_EQ(c - y, c);
    // Removing the last item returns null, but c itself still points to the collector, now empty.
    EXPECT_EQ(c - x, nullptr);
    EXPECT_EQ(c->Count(), 0);
    // An emptied collector gives null even when the item was not in it.
    EXPECT_EQ(c - y, nullptr);

    DisposeCollectorPtr d = DisposeCollectorPtr() + x + y + x;
    // x, y, x becomes y, x, so the list subtracted below takes both remaining items and leaves d
    // absent.
    d -= x;  // the first x only
    EXPECT_EQ(d->Count(), 2);
    EXPECT_TRUE(d->Contains(x));
    d = d - std::vector<std::shared_ptr<Disposable>>{y, x};
    EXPECT_EQ(d, nullptr);
}

using DisposeCollectorLogTest = WithQueueDevice;

TEST_F(DisposeCollectorLogTest, FailingReleaseIsLoggedAndTheRestReleased) {
    Tally tally;
    DisposeCollectorPtr c;
    c += std::make_shared<Disposable>(tally, "a");
    c += std::make_shared<Disposable>(tally, "b", true);
    c += std::make_shared<Disposable>(tally, "c");
    c += std::make_shared<int>(3);  // neither object nor disposable: left alone
    EXPECT_NO_THROW(c->Dispose());
    EXPECT_THAT(tally.events, ElementsAre("dispose a", "dispose b", "dispose c"));
    // The failure reaches the log as the exception's own text, and "c" is released after it all
    // the same.
    EXPECT_THAT(device->Errors(), ElementsAre("cannot dispose b"));
    EXPECT_EQ(c->Count(), 0);
    // The first call emptied the collector, so this one adds no event.
    c->Dispose();
    EXPECT_EQ(tally.events.size(), 3u);
}

TEST(DisposeCollectorTest, FrameworkObjectIsReleasedOnceThroughDestroy) {
    Tally tally;
    DisposeCollectorPtr c;
    c += std::make_shared<DisposableObject>(tally, true);
    c->Dispose();
    // "dispose object" comes from within the base Destroy. A further Dispose by the collector
    // itself would add a third entry.
    EXPECT_THAT(tally.events, ElementsAre("destroy", "dispose object"));

    tally.events.clear();
    // This object does not forward Destroy, so a lone "destroy" shows that the collector does not
    // call Dispose on a framework object.
    std::shared_ptr<Tessil::IDisposable> asDisposable = std::make_shared<DisposableObject>(tally, false);
    c += asDisposable;  // held through its disposable face, still a framework object
    c->Dispose();
    EXPECT_THAT(tally.events, ElementsAre("destroy"));
}

TEST(DisposeCollectorTest, ChangesDuringDisposeReleaseNothingTwice) {
    Tally tally;
    DisposeCollectorPtr c;
    auto late = std::make_shared<Disposable>(tally, "late");
    auto second = std::make_shared<Disposable>(tally, "second");

    // Changes the collector while the collector is disposing it: adds one item, removes another
    // and disposes again.
    class Meddler : public Tessil::IDisposable {
    public:
        Meddler(Tally& t, DisposeCollectorPtr& c, std::shared_ptr<Disposable> add, std::shared_ptr<Disposable> remove)
            : _t(t), _c(c), _add(std::move(add)), _remove(std::move(remove)) {}
        void Dispose() override {
            _t.events.push_back("dispose meddler");
            _c += _add;
            _c->RemoveFirst(_remove);  // already taken for this walk
            _c->Dispose();             // nested: releases only what was added since
        }

    private:
        Tally& _t;
        DisposeCollectorPtr& _c;
        std::shared_ptr<Disposable> _add, _remove;
    };

    c += std::make_shared<Meddler>(tally, c, late, second);
    c += second;
    c->Dispose();
    // The walk has taken the meddler and "second". The meddler adds "late", its removal of
    // "second" comes too late to matter, and the nested Dispose releases "late" before the outer
    // walk reaches "second".
    EXPECT_THAT(tally.events, ElementsAre("dispose meddler", "dispose late", "dispose second"));
    EXPECT_EQ(c->Count(), 0);
    c->Dispose();
    EXPECT_EQ(tally.events.size(), 3u);
}

// ------------------------------------------------------------------- Pools

TEST(PoolTest, LastRecycledComesFirst) {
    Pool<std::shared_ptr<std::vector<int>>> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    pool.Recycle(a);
    pool.Recycle(b);
    // Last in, first out: a went back before b, so b comes out first.
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // The pool is empty again, so this is a new object. a and b are still held here, so its
    // address cannot be one of theirs.
    auto fresh = pool.Get();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);

    Pool<std::vector<int>> lists;
    std::vector<int> scratch;
    // Reserving makes data() point to a real buffer. Moving a vector passes that buffer on, so the
    // same address coming out shows that no copy was made.
    scratch.reserve(64);
    const int* storage = scratch.data();
    lists.Recycle(std::move(scratch));
    auto again = lists.Get();
    EXPECT_EQ(again.data(), storage);  // the buffer is reused
    EXPECT_EQ(lists.Count(), 0);
}

namespace {

struct Widget {
    int id = 0;
};

// Counts the hook calls, to be set against the number of objects the factory makes.
class CountingPool : public ObjectPool<Widget> {
public:
    explicit CountingPool(Creation creation) : ObjectPool<Widget>(std::move(creation)) {}
    // Leaves the base without a factory, which is allowed; passing a null one to the other
    // constructor throws.
    CountingPool() = default;  // no factory
    int created = 0;
    int recycled = 0;

protected:
    void OnCreate(const std::shared_ptr<Widget>&) override { ++created; }
    void OnRecycle(const std::shared_ptr<Widget>&) override { ++recycled; }
};

}  // namespace

TEST(ObjectPoolTest, MaxSizeLimitsWhatIsKept) {
    int next = 0;
    CountingPool pool([&] {
        auto w = std::make_shared<Widget>();
        // next counts factory runs only, while created counts each object handed out.
        w->id = ++next;
        return w;
    });
    EXPECT_EQ(pool.MaxSize(), 0);
    pool.MaxSize(2);
    auto a = pool.GetObject();
    auto b = pool.GetObject();
    auto c = pool.GetObject();
    EXPECT_EQ(pool.created, 3);
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_TRUE(pool.Recycle(b));
    // The pool already holds its two objects, so c is refused and OnRecycle is not called for it.
    EXPECT_FALSE(pool.Recycle(c));
    EXPECT_EQ(pool.recycled, 2);
    EXPECT_EQ(pool.GetObject(), b);
    EXPECT_EQ(pool.created, 4);  // OnCreate also for reused objects
    EXPECT_EQ(next, 3);

    // Zero and below mean no limit: a is still in the pool, and five more are accepted at each
    // setting.
    for (int limit : {0, -1}) {
        pool.MaxSize(limit);
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(pool.Recycle(std::make_shared<Widget>()));
    }
    try {
        pool.Recycle(nullptr);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "obj");
    }
}

TEST(ObjectPoolTest, AbsentFactoryOrProduct) {
    EXPECT_THROW(ObjectPool<Widget>(nullptr), Tessil::ArgumentNullException);
    // A factory may return null. GetObject passes that on, and OnCreate is not called for it.
    CountingPool nothing([] { return std::shared_ptr<Widget>(); });
    EXPECT_EQ(nothing.GetObject(), nullptr);
    EXPECT_EQ(nothing.created, 0);
    CountingPool noFactory;
    EXPECT_EQ(noFactory.GetObject(), nullptr);
    EXPECT_EQ(noFactory.created, 0);
}

// ------------------------------------------------------------------ Events

TEST(EventListTest, HandlersRunOverASnapshot) {
    using Args = Tessil::EventArgs<int>;
    Tessil::EventList<Tessil::Object*, const Args&> changed;
    std::vector<std::string> calls;
    // Zero is the id that Add returns for a null handler. The first handler captures this variable
    // by reference, so it sees the real id assigned below.
    Tessil::EventList<Tessil::Object*, const Args&>::HandlerId second = 0;

    changed.Add([&](Tessil::Object*, const Args& e) {
        calls.push_back("first " + std::to_string(e.Value));
        changed.Remove(second);  // still called in this round
        changed.Add([&](Tessil::Object*, const Args&) { calls.push_back("added"); });
    });
    second = changed.Add([&](Tessil::Object*, const Args&) { calls.push_back("second"); });
    Tessil::EventArgsHandler<int> typed = [&](Tessil::Object* sender, const Args& e) {
        calls.push_back(sender == nullptr ? "typed " + std::to_string(e.Value) : "?");
    };
    // The returned object takes the handler off the list when it is disposed, so no id needs to be
    // kept.
    auto subscription = changed.Subscribe(typed);

    // The round runs over the three handlers present at its start. "second" is called although it
    // was just removed, and "added" is not called yet.
    changed.Invoke(nullptr, Args(7));
    EXPECT_THAT(calls, ElementsAre("first 7", "second", "typed 7"));

    calls.clear();
    subscription->Dispose();
    // The list now holds "first" and one "added". Removing second again does nothing, and another
    // "added" joins, which makes the count of 3 below.
    changed.Invoke(nullptr, Args(8));
    // "first" adds one more handler on each round.
    EXPECT_THAT(calls, ElementsAre("first 8", "added"));
    EXPECT_EQ(changed.Count(), 3);
}

TEST(EventListTest, SubscriptionMayOutliveTheList) {
    std::shared_ptr<Tessil::IDisposable> subscription;
    {
        Tessil::EventList<> list;
        subscription = list.Subscribe([] {});
        EXPECT_EQ(list.Count(), 1);
        // A null handler is not stored, and 0 comes back in place of an id.
        EXPECT_EQ(list.Add(nullptr), 0u);
        EXPECT_EQ(list.Count(), 1);
    }
    // The list is gone by now, so disposing must cope without it, and a second call must do
    // nothing more.
    subscription->Dispose();
    subscription->Dispose();
}
