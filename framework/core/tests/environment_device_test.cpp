/*
 * Tests the environment layer: which device is installed, how logs, queued actions, time, config
 * and services reach it, and the small types beside it such as futures, log messages and status
 * codes. The static calls (Logs, LocalTime, QueuedAction, Environment) hold no target of their own
 * in these tests; they go to the device last installed, or to a default one that discards logs and
 * runs actions at once. RecordingDevice stands in for a platform device and keeps what it
 * receives, so a test can inspect it afterwards. The installed device is shared by the whole
 * process, so the fixture resets it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Future.h"
#include "framework/core/environment/LocalTime.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/NetworkTypes.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/Results.h"

using namespace Tessil;

namespace {

struct Entry {
    LogMessageType type;
    std::string text;
    bool isError;
};

// Answers with fixed values and stores the calls a test wants to look at. Object creation and
// operation logs are ignored, so nothing can be asserted about them through this class.
class RecordingDevice : public Device {
public:
    std::string Location() const override { return "test-device"; }
    float Time() const override { return 12.5f; }
    void ObjectCreate(const Object*) override {}
    // The action is only stored. A test must call it itself, which makes the gap between queueing
    // and running visible.
    void QueueAction(std::function<void()> action) override { queued.push_back(std::move(action)); }
    // A device takes log calls from any thread.
    void AddLog(LogMessageType type, const LogMessage& message) override {
        // Needed by the concurrent install test, where eight threads log to whichever device won.
        // Only the log list is guarded; network and queued are filled from a single thread here.
        std::lock_guard<std::mutex> g(lock);
        logs.push_back({type, message.ToString(), message.IsError()});
    }
    void AddNetworkLog(LogMessageType type, NetworkDirection direction, const String& sessionId, const String& channelId,
                       const LogMessage& message) override {
        network.push_back(Fmt(type, direction, sessionId, channelId, message));
    }
    void AddOperationLog(int32_t, const String&, const String&, const String&, const LogMessage&, bool) override {}
    String GetEnvironmentConfig(std::string_view key) override {
        // Every key but "Server" yields a default-built String.
        return key == "Server" ? String("127.0.0.1") : String();
    }
    std::shared_ptr<void> GetService(const std::type_info& type) override {
        // The shared_ptr<std::string> converts to shared_ptr<void>, which drops the type. The
        // typeid check is what makes it valid for the caller to cast the pointer back to
        // std::string.
        if (type == typeid(std::string)) return service;
        return nullptr;
    }

    // Flattens one network log call into "type/direction/session/channel/text", with both enums as
    // numbers, so a single string comparison covers every argument and its order.
    static std::string Fmt(LogMessageType t, NetworkDirection d, const String& s, const String& c, const LogMessage& m) {
        return std::to_string(static_cast<int>(t)) + "/" + std::to_string(static_cast<int>(d)) + "/" + s.str() + "/" +
               c.str() + "/" + m.ToString();
    }

    std::mutex lock;
    std::vector<Entry> logs;
    std::vector<std::string> network;
    std::vector<std::function<void()>> queued;
    std::shared_ptr<std::string> service = std::make_shared<std::string>("the service");
};

class EnvironmentTest : public ::testing::Test {
protected:
    // Without the reset, a device installed by one test would still be in place for the next, and
    // that test's own install would throw SecurityException.
    void TearDown() override { Environment::ResetForTests(); }
};

}  // namespace

// Built from a code alone, the exception uses the code's name as both message and status. With a
// text the two differ, and the status may also be given as a plain string that is no enum member.
TEST(StatusCodesTest, ExecuteExceptionCarriesTheName) {
    const ExecuteException e(StatusCodes::TimeOut);
    EXPECT_EQ(e.Message(), "TimeOut");
    EXPECT_EQ(e.StatusCode(), "TimeOut");
    const ExecuteException m(StatusCodes::DataNotFound, "no such card");
    EXPECT_EQ(m.Message(), "no such card");
    EXPECT_EQ(m.StatusCode(), "DataNotFound");
    const ExecuteException t("GameCode", "text");
    EXPECT_EQ(t.StatusCode(), "GameCode");
    EXPECT_EQ(ToString(StatusCodes::DataOperationFailed), "DataOperationFailed");
    EXPECT_EQ(ToString(StatusCodes::None), "None");
    // A value without a name is printed as its number instead of failing.
    EXPECT_EQ(ToString(static_cast<StatusCodes>(7)), "7");
    EXPECT_EQ(static_cast<int>(StatusCodes::ResourceNotFound), 43);
    StatusCodes c{};
    EXPECT_TRUE(TryParseStatusCodes("ConnectionClosed", c));
    EXPECT_EQ(c, StatusCodes::ConnectionClosed);
    // Parsing is case-sensitive: the same letters in lower case do not match.
    EXPECT_FALSE(TryParseStatusCodes("connectionclosed", c));
}

TEST_F(EnvironmentTest, DefaultDeviceRunsQueuedActionsAtOnce) {
    int runs = 0;
    QueuedAction::Do([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    QueuedAction::Do(nullptr);  // ignored
    EXPECT_EQ(Environment::Location(), "");
    // The missing setting is an absent String, which is not the same as an empty one.
    EXPECT_TRUE(Environment::GetConfig("Server").IsNull());
    EXPECT_EQ(Environment::GetService<std::string>(), nullptr);
    Logs::LogError("dropped");  // discarded, must not fail
}

TEST_F(EnvironmentTest, DefaultDeviceTimeFollowsTheClock) {
    auto clock = std::make_shared<ManualClock>();
    // The manual clock must be in place before the device is built, because the device takes its
    // starting point at construction. Advancing 2.5 seconds then reads as exactly 2.5, with no
    // real waiting.
    Clock::SetForTests(clock);
    DefaultDevice device;  // its clock starts now
    clock->Advance(TimeSpan::FromSeconds(2.5));
    EXPECT_FLOAT_EQ(device.Time(), 2.5f);
    // The clock is replaced for the whole process, so it is put back here for the tests that
    // follow.
    Clock::ResetForTests();
}

TEST_F(EnvironmentTest, LogsReachTheInstalledDeviceWithTheirLevel) {
    auto device = std::make_shared<RecordingDevice>();
    Environment::InitializeDevice(device);
    Logs::LogDebug("d");
    Logs::LogInfo(std::string("i"));
    Logs::LogWarning(std::string_view("w"));
    Logs::LogError(String("e"));
    Logs::AddLog(static_cast<LogMessageType>(9), "odd level");
    try {
        // The exception is really thrown, since LogError(e) has to run inside a handler for the
        // message to count as an error. An exception object that was never thrown gives only its
        // text.
        throw InvalidOperationException("broken");
    } catch (const std::exception& e) {
        Logs::LogError(e);
    }
    // ASSERT rather than EXPECT, because the lines below index the vector and would read past its
    // end if a log were lost.
    ASSERT_EQ(device->logs.size(), 6u);
    EXPECT_EQ(device->logs[0].type, LogMessageType::Debug);
    EXPECT_EQ(device->logs[1].type, LogMessageType::Info);
    EXPECT_EQ(device->logs[2].type, LogMessageType::Warning);
    EXPECT_EQ(device->logs[3].type, LogMessageType::Error);
    EXPECT_EQ(device->logs[3].text, "e");
    EXPECT_EQ(static_cast<int>(device->logs[4].type), 9);  // passed on unchanged
    EXPECT_EQ(device->logs[5].text, "broken");
    EXPECT_TRUE(device->logs[5].isError);
    EXPECT_FALSE(device->logs[0].isError);

    Logs::AddNetworkLog(LogMessageType::Info, NetworkDirection::Upload, String("s1"), String("c2"), "packet");
    ASSERT_EQ(device->network.size(), 1u);
    // The first 1 is the number of Info and the second that of Upload, followed by session,
    // channel and text.
    EXPECT_EQ(device->network[0], "1/1/s1/c2/packet");

    EXPECT_EQ(Environment::Location(), "test-device");
    EXPECT_FLOAT_EQ(LocalTime::Time(), 12.5f);
    EXPECT_EQ(Environment::GetConfig("Server"), "127.0.0.1");
    auto svc = Environment::GetService<std::string>();
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(*svc, "the service");

    int runs = 0;
    QueuedAction::Do([&] { ++runs; });
    EXPECT_EQ(runs, 0);  // later, on the main thread
    ASSERT_EQ(device->queued.size(), 1u);
    // Runs the stored action by hand, in place of the main loop: runs goes from 0 to 1 only now.
    device->queued[0]();
    EXPECT_EQ(runs, 1);
}

TEST_F(EnvironmentTest, InstallsOnePlatformDeviceOnce) {
    auto first = std::make_shared<RecordingDevice>();
    auto second = std::make_shared<RecordingDevice>();
    try {
        // The null device is refused before anything is installed, so the install of first below
        // still succeeds.
        Environment::InitializeDevice(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "device");
    }
    Environment::InitializeDevice(first);
    // Installing the same device again is harmless; only a different one is refused, and the
    // default device counts as different too.
    EXPECT_NO_THROW(Environment::InitializeDevice(first));
    EXPECT_THROW(Environment::InitializeDevice(second), SecurityException);
    EXPECT_EQ(Environment::GetDevice(), first);
    EXPECT_THROW(Environment::InitializeDevice(DefaultDevice::Default()), SecurityException);
    EXPECT_EQ(Environment::GetDevice(), first);
}

// Eight threads race to install their own device. One wins, the other seven get SecurityException
// and swallow it, so the counter ends at 1 whatever the scheduling.
TEST_F(EnvironmentTest, ConcurrentInstallsLeaveExactlyOneDevice) {
    std::vector<std::shared_ptr<RecordingDevice>> devices(8);
    for (auto& d : devices) d = std::make_shared<RecordingDevice>();
    std::atomic<int> installed{0};
    std::vector<std::thread> threads;
    // The lambda copies d, so each thread holds its own reference to its device, while installed
    // is shared and therefore atomic.
    for (auto& d : devices)
        threads.emplace_back([&, d] {
            try {
                Environment::InitializeDevice(d);
                ++installed;
            } catch (const SecurityException&) {
            }
            // Logged by winners and losers alike, so logging runs while other threads may still be
            // installing.
            Logs::LogInfo("from a thread");
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(installed.load(), 1);
}

TEST(FutureTest, SettledFutures) {
    int calls = 0;
    // The empty future is settled without a result or an error, so neither callback runs.
    EmptyFuture::Empty()->OnResult([&](const std::any&) { ++calls; }).OnError([&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 0);

    ResultFuture<int> five(5);
    std::vector<int> seen;
    // The future already has its value, so each callback runs during registration. OnResult
    // returns the future, which allows the chain.
    five.OnResult([&](const int& v) { seen.push_back(v); }).OnResult([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{5, 5}));
    // Through the untyped interface the same value arrives wrapped in std::any and must be cast
    // back to int.
    IFuture& untyped = five;
    untyped.OnResult([&](const std::any& v) { seen.push_back(std::any_cast<int>(v)); });
    EXPECT_EQ(seen.size(), 3u);
    // A future settled with a result calls neither the error nor the progress callback.
    five.OnError([&](const auto&) { ++calls; }).OnProgress([&](const std::any&) { ++calls; });
    EXPECT_EQ(calls, 0);
    five.OnResult(nullptr);  // an absent callback is ignored
}

TEST(NetworkTypesTest, PackagesAndEmptyLog) {
    ChannelPackageEventArgs e(std::string("body"), 3);
    EXPECT_EQ(std::any_cast<std::string>(e.Package()), "body");
    EXPECT_EQ(e.Channel(), 3);
    e.Channel(4);
    EXPECT_EQ(e.Channel(), 4);
    EmptyNetworkLog::Empty()->AddNetworkLog(LogMessageType::Info, NetworkDirection::Download, String(), String(), "x");
    // Both calls return the same shared instance.
    EXPECT_EQ(EmptyNetworkLog::Empty(), EmptyNetworkLog::Empty());
    EXPECT_THROW(throw CommandNotImplementedException(), NotImplementedException);
}

TEST(LogMessageTest, FromErrors) {
    const LogMessage fromPtr(std::make_exception_ptr(InvalidCastException()));
    EXPECT_TRUE(fromPtr.IsError());
    EXPECT_EQ(fromPtr.ToString(), "Specified cast is not valid.");
    // Unlike the thrown case, there is no exception in flight here, so only the text can be taken
    // from the reference.
    const InvalidOperationException notThrown("not thrown");
    const LogMessage fromRef(notThrown);
    EXPECT_EQ(fromRef.Text, "not thrown");
    EXPECT_FALSE(fromRef.IsError());  // no exception object to keep outside a handler
}

TEST(LogMessageTest, CarriesTheLoggedObjectBesideItsText) {
    auto error = std::make_shared<ErrorResult>(String("TimeOut"), String("secret detail"), String());
    const LogMessage message("ErrorResult", Value(error));
    EXPECT_TRUE(message.HasData());
    // Compares pointers: the message refers to the very object that was logged, not to a copy of
    // it.
    EXPECT_EQ(message.Data.ObjectAs<ErrorResult>(), error);
    EXPECT_EQ(message.ToString(), "ErrorResult") << "the text names the object, it does not show it";
    EXPECT_FALSE(message.IsError());
    EXPECT_FALSE(LogMessage("plain").HasData());
}

namespace {
struct Declared {
    TESSIL_MULTITHREAD_SECURITY(ReadonlySecure);
};
}  // namespace

TEST(MultiThreadSecurityTest, DeclarationIsAConstant) {
    // Checked by the compiler, so the macro must yield a constant expression. If it did not, this
    // file would fail to build rather than fail at run time.
    static_assert(Declared::MultiThreadSecurity.SecurityMethod() == MultiThreadSecurityMethods::ReadonlySecure);
    MultiThreadSecurityAttribute a(MultiThreadSecurityMethods::Insecure);
    a.SecurityMethod(MultiThreadSecurityMethods::LockedSecure);
    EXPECT_EQ(a.SecurityMethod(), MultiThreadSecurityMethods::LockedSecure);
    EXPECT_EQ(static_cast<int>(MultiThreadSecurityMethods::Insecure), 5);
}
