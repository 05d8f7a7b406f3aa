/*
 * Pins the contract of the futures through which network calls report back. A future takes one
 * outcome, a result or an error, and runs the matching callbacks, whether they were registered
 * before or after it. Completion normally calls them on the completing thread, or queues them for
 * the device's pump on request. The error, empty and wrapped variants keep the same registration
 * interface, typed and untyped, but differ in where the outcome comes from.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/net/Futures.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using Tessil::Networking::Testing::ScopedDevice;

namespace {

std::shared_ptr<ErrorResult> Error(const char* code) {
    return std::make_shared<ErrorResult>(String(code), String(), String());
}

}  // namespace

TEST(FutureTest, LateCallbacksFollowTheOutcome) {
    Future<int> result;
    std::vector<std::string> seen;
    result.SetResult(7);
    // The outcome is already known, so the callback runs inside this call and the error callback
    // below is not kept for later.
    result.OnResult([&](const int& v) { seen.push_back("result " + std::to_string(v)); });
    result.OnError([&](const auto&) { seen.push_back("error"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"result 7"}));

    Future<int> failed;
    seen.clear();
    failed.SetError(Error("TimeOut"));
    failed.OnResult([&](const int&) { seen.push_back("result"); });
    failed.OnError([&](const std::shared_ptr<ErrorResult>& e) { seen.push_back(e->StatusCode.str()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"TimeOut"}));
    EXPECT_EQ(failed.State(), ResultTypes::Error);
}

TEST(FutureTest, FirstCompletionWins) {
    Future<int> f;
    std::vector<std::string> seen;
    f.OnResult([&](const int& v) { seen.push_back(std::to_string(v)); });
    f.OnError([&](const auto&) { seen.push_back("error"); });
    f.OnProgress([&](const std::any&) { seen.push_back("progress"); });
    // Progress is passed on only while the future is open, so the second progress report below
    // goes unheard, just like the second result and the late error.
    f.SetProgress(std::any(1));
    f.SetResult(1);
    f.SetResult(2);
    f.SetError(Error("ClientError"));
    f.SetProgress(std::any(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"progress", "1"}));
}

TEST(FutureTest, CallbacksRunInOrderAndNullOnesAreIgnored) {
    Future<int> f;
    std::vector<int> order;
    // Null callbacks are skipped without breaking the chain; storing them would make completion
    // call an empty function.
    f.OnResult(nullptr).OnError(nullptr).OnProgress(nullptr);
    for (int i = 0; i < 3; ++i) f.OnResult([&order, i](const int&) { order.push_back(i); });
    f.SetResult(0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(FutureTest, FailingCallbackStillLetsTheOthersRun) {
    Future<int> f;
    std::vector<int> ran;
    // Each callback records itself before throwing, so the list shows who ran even when the call
    // failed.
    f.OnResult([&](const int&) { ran.push_back(1); throw std::runtime_error("first"); });
    f.OnResult([&](const int&) { ran.push_back(2); throw std::runtime_error("second"); });
    f.OnResult([&](const int&) { ran.push_back(3); });
    try {
        // The first exception is held back until the remaining callbacks have run and is then
        // rethrown here; the second one does not surface. The outcome stands despite the failure.
        f.SetResult(5);
        FAIL() << "the failure reaches whoever completed the future";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(f.State(), ResultTypes::Result);
}

TEST(FutureTest, QueuedCompletionRunsOnTheMainThreadQueue) {
    ScopedDevice device;
    Future<int> f;
    std::vector<std::string> order;
    f.OnResult([&](const int& v) { order.push_back("first " + std::to_string(v)); });
    f.OnResult([&](const int&) { order.push_back("second"); });
    // The flag defers the callbacks already registered, but the future counts as completed at
    // once. That is why a callback added before the pump overtakes the two that were waiting.
    f.SetResult(3, true);
    EXPECT_TRUE(order.empty());
    // Registered between completion and the drain: runs at once, before the queued ones.
    f.OnResult([&](const int&) { order.push_back("late"); });
    device->Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "first 3", "second"}));

    Future<int> e;
    int errors = 0;
    e.OnError([&](const auto&) { ++errors; });
    e.SetError(Error("TimeOut"), true);
    EXPECT_EQ(errors, 0);
    device->Pump();
    EXPECT_EQ(errors, 1);
}

TEST(FutureTest, UntypedCallbacksSeeTheValueBoxed) {
    NetTest::RegisterNetTestFamily();
    Future<std::shared_ptr<NetTest::TestReply>> f;
    IFuture& untyped = f;
    Value seen;
    // The untyped side receives a Value inside the std::any, not the shared pointer the future is
    // typed with. A std::any holding another type would make this cast throw.
    untyped.OnResult([&](const std::any& v) { seen = std::any_cast<Value>(v); });
    auto reply = NetTest::MakeReply(1);
    f.SetResult(reply);
    // Boxing keeps the object's identity: the same reply comes out, not an equal copy.
    EXPECT_EQ(seen.ObjectAs<NetTest::TestReply>(), reply);
}

TEST(FutureTest, RegistrationRacingCompletionLosesNoCallbackAndCallsNoneTwice) {
    // Repeats the race many times, as a single round may not interleave registration with
    // completion. A callback must either be found by SetResult or run on registration: missing
    // both gives a count of 0, hitting both gives 2.
    for (int round = 0; round < 200; ++round) {
        auto f = std::make_shared<Future<int>>();
        constexpr int kCallbacks = 50;
        std::vector<std::atomic<int>> calls(kCallbacks);
        std::atomic<bool> go{false};
        std::thread registrar([&] {
            // Spins so that the registrar starts as close as possible to the SetResult call below.
            while (!go.load()) {
            }
            for (int i = 0; i < kCallbacks; ++i) f->OnResult([&calls, i](const int&) { calls[i].fetch_add(1); });
        });
        go.store(true);
        f->SetResult(round);
        // After the join both sides are finished, so the counts are final and the captured locals
        // are no longer used by the thread.
        registrar.join();
        for (int i = 0; i < kCallbacks; ++i) ASSERT_EQ(calls[i].load(), 1) << "round " << round << " callback " << i;
    }
}

TEST(ErrorFutureTest, ConstructorsAndImmediateErrors) {
    struct Case {
        std::shared_ptr<ErrorFuture<int>> Future;
        const char* Code;
        const char* Message;
        const char* Location;
    };
    // A null pointer in the expected columns means that the part was not given and has to come
    // back as a null String, not as some default text.
    const std::vector<Case> cases{
        {std::make_shared<ErrorFuture<int>>(StatusCodes::ChannelNotIdle), "ChannelNotIdle", nullptr, nullptr},
        {std::make_shared<ErrorFuture<int>>(StatusCodes::TimeOut, String("late")), "TimeOut", "late", nullptr},
        {std::make_shared<ErrorFuture<int>>(StatusCodes::Full, String("m"), String("here")), "Full", "m", "here"},
        {std::make_shared<ErrorFuture<int>>(String("Custom")), "Custom", nullptr, nullptr},
        {std::make_shared<ErrorFuture<int>>(String("Custom"), String("m")), "Custom", "m", nullptr},
        {std::make_shared<ErrorFuture<int>>(String("Custom"), String("m"), String("l")), "Custom", "m", "l"},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<ErrorResult>> seen;
        c.Future->OnError([&](const std::shared_ptr<ErrorResult>& e) { seen.push_back(e); });
        // The cast selects the untyped registration, which must deliver the very same record as
        // the typed one.
        static_cast<IFuture&>(*c.Future).OnError([&](const std::shared_ptr<ErrorResult>& e) { seen.push_back(e); });
        // A result or progress call would add a null entry, so the size check of 2 below also
        // proves that neither happened.
        c.Future->OnResult([&](const int&) { seen.push_back(nullptr); }).OnProgress([&](const std::any&) {
            seen.push_back(nullptr);
        });
        ASSERT_EQ(seen.size(), 2u) << c.Code;
        EXPECT_EQ(seen[0], seen[1]) << "the same record every time";
        EXPECT_EQ(seen[0]->StatusCode, String(c.Code));
        EXPECT_EQ(seen[0]->Message, String(c.Message));
        EXPECT_EQ(seen[0]->Location, String(c.Location));
    }
    auto held = std::make_shared<ErrorResult>();
    std::shared_ptr<ErrorResult> seen;
    // The future is a temporary that is gone after this statement, so the callback has to run
    // during registration for the record to be seen.
    ErrorFuture<int>(held).OnError([&](const auto& e) { seen = e; });
    EXPECT_EQ(seen, held);
}

TEST(EmptyFutureTest, SharedPerTypeAndSilent) {
    // The instance is shared by everyone asking for the same type, so it must not hold on to
    // callbacks or state from one caller; it stays silent on both interfaces.
    EXPECT_EQ(Networking::EmptyFuture<int>::Empty(), Networking::EmptyFuture<int>::Empty());
    int calls = 0;
    Networking::EmptyFuture<int>::Empty()->OnResult([&](const int&) { ++calls; }).OnError([&](const auto&) { ++calls; });
    IFuture& untyped = *Networking::EmptyFuture<int>::Empty();
    untyped.OnResult([&](const std::any&) { ++calls; }).OnError([&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(WrappedFutureTest, CastsResultsAndReportsCastFailuresToTheUntypedErrorCallback) {
    NetTest::RegisterNetTestFamily();
    using Reply = std::shared_ptr<NetTest::TestReply>;
    EXPECT_THROW(WrappedFuture<Reply>(nullptr), ArgumentNullException);

    struct Case {
        Value Delivered;
        bool Result;
        std::string Message;
    };
    // A derived reply passes the cast. A null value does not: it is reported as a failed cast and
    // does not reach the callback as an empty pointer.
    const std::vector<Case> cases{
        {Value(NetTest::MakeReply(1)), true, ""},
        {Value(std::make_shared<NetTest::DerivedReply>()), true, ""},
        {Value(), false, "Can not cast null to TestReply."},
        {Value(NetTest::MakePush(1)), false, "Can not cast TestPush to TestReply."},
    };
    for (const Case& c : cases) {
        auto inner = std::make_shared<Future<Value>>();
        WrappedFuture<Reply> wrapped(inner);
        int results = 0;
        std::vector<std::string> typedErrors, untypedErrors;
        wrapped.OnError([&](const auto& e) { typedErrors.push_back(e->Message.str()); });
        static_cast<IFuture&>(wrapped).OnError([&](const auto& e) {
            untypedErrors.push_back(e->StatusCode.str() + "|" + e->Message.str() + "|" +
                                    (e->Location.IsNull() ? "unset" : "set"));
        });
        wrapped.OnResult([&](const Reply& r) {
            // A failed assertion leaves only this lambda, so the result would then go uncounted
            // and the check on the count would fail too.
            ASSERT_TRUE(r);
            ++results;
        });
        inner->SetResult(c.Delivered);
        EXPECT_EQ(results, c.Result ? 1 : 0) << c.Message;
        // The inner future did succeed, so a failed cast is not an error to the typed callbacks.
        // Code that listens only there hears neither a result nor an error.
        EXPECT_TRUE(typedErrors.empty()) << c.Message;
        if (c.Result) {
            EXPECT_TRUE(untypedErrors.empty());
        } else {
            // The report carries a status code and a message naming both types, but no location.
            EXPECT_EQ(untypedErrors, (std::vector<std::string>{"InvalidCast|" + c.Message + "|unset"}));
        }
    }
}

TEST(WrappedFutureTest, ForwardsErrorsAndProgressToTheInnerFuture) {
    auto inner = std::make_shared<Future<Value>>();
    WrappedFuture<int> wrapped(inner);
    int errors = 0, progress = 0, untyped = 0;
    wrapped.OnError([&](const auto&) { ++errors; }).OnProgress([&](const std::any&) { ++progress; });
    static_cast<IFuture&>(wrapped).OnResult([&](const std::any&) { ++untyped; });
    inner->SetProgress(std::any(1));
    inner->SetError(Error("TimeOut"));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(progress, 1);
    // An error from the inner future reaches the wrapper's error callback once and leaves the
    // untyped result callback alone.
    EXPECT_EQ(untyped, 0);
}
