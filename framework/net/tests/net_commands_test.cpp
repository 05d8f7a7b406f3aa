/*
 * Runs commands against a session whose user the test chooses, then covers command families,
 * session properties, users and server events. ExecuteCommand is the common path: it checks the
 * request and the caller, calls the pre hook, the body and then the post or error hook, and
 * returns a reply, an ErrorResult or None. The public fields of ProbeCommand steer that path and
 * its Hooks record it. Counters belong to the command object and add up over the calls of one
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/environment/NetworkTypes.h"
#include "framework/net/NetworkCommand.h"
#include "framework/net/NetworkServer.h"
#include "framework/net/testing/NetTestRecords.h"
#include "framework/net/testing/RecordingDevice.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using NetTest::TestReply;
using NetTest::TestRequest;

namespace {

// Shows up in the class name that the log prints, as in NetCommandsTest.ProbeCommand.
constexpr const char* TessilNamespace = "NetCommandsTest";

// A session without a server or a transport: it drops what is sent and answers fixed values that
// the tests look for again in messages and logs.
class TestSession final : public NetworkSession {
public:
    // Set directly by the tests; null means that nobody is logged in.
    std::shared_ptr<NetworkUser> CurrentUser;
    NetworkServer* Server() const override { return nullptr; }
    EndPointPtr RemoteEndPoint() const override {
        return std::make_shared<const IPEndPoint>(IPAddress::Parse("10.1.2.3"), 5555);
    }
    EndPointPtr LocalEndPoint() const override { return nullptr; }
    bool Connected() const override { return true; }
    String SessionId() const override { return String("S1"); }
    DateTime StartTime() const override { return DateTime(); }
    std::shared_ptr<NetworkUser> User() const override { return CurrentUser; }
    void User(std::shared_ptr<NetworkUser> user) override { CurrentUser = std::move(user); }
    void Send(const Value&, NetworkDeliveryMethods, int32_t) override {}
    DateTime GetLastIncomingTime() const override { return DateTime(); }
    DateTime GetLastIncomingTime(int32_t) const override { return DateTime(); }
    void Close() override {}

protected:
    std::shared_ptr<void> GetServiceObject(std::type_index) override { return nullptr; }
};

// A plain NetworkUser holds no claims, so a claim check that has to pass needs this subclass.
class ClaimedUser final : public NetworkUser {
public:
    ClaimedUser() : NetworkUser(String("alice")) {}
    const std::vector<String>& Claims() const override { return _claims; }

private:
    std::vector<String> _claims{String("Admin")};
};

// Ways the body of ProbeCommand can end: a reply, a null reply, or one of three exceptions.
// Execute here means throwing an ExecuteException, not an ordinary run.
enum class Body { Reply, Nothing, Execute, NotImplemented, Other };

// A command whose checks and body the test sets.
using ProbeBase = NetworkCommandOf<TestRequest, TestReply>;
class ProbeCommand final : public ProbeBase {
    TESSIL_CLASS(ProbeCommand, ProbeBase)
    bool Public = false, Group = false;
    // While this is null, no claim is asked for.
    String ClaimText;
    // At -1 no operation log is written; the OperationLogs test raises it to 2.
    int32_t LogLevel = -1;
    Body What = Body::Reply;
    std::vector<std::string> Hooks;

    String FullName() const override { return String("NetTest.Probe"); }
    bool IsPublicCommand() const override { return Public; }
    bool IsNetworkGroupCommand() const override { return Group; }
    String Claim() const override { return ClaimText; }
    int32_t OperationLogLevel() const override { return LogLevel; }
    String OperationLogCategory() const override { return String("probe"); }
    void OnPreExecute(NetworkSession*, const INetworkInfo&) override { Hooks.push_back("pre"); }
    void OnPostExecute(NetworkSession*, const INetworkInfo&, const Value&) override { Hooks.push_back("post"); }
    void OnError(NetworkSession*, const INetworkInfo&, const std::shared_ptr<ErrorResult>& e) override {
        Hooks.push_back("error " + e->StatusCode.str());
    }

protected:
    std::shared_ptr<TestReply> Execute(NetworkSession*, const INetworkInfo&,
                                       const std::shared_ptr<TestRequest>& request) override {
        switch (What) {
            case Body::Reply: return NetTest::MakeReply(request->Id);
            case Body::Nothing: return nullptr;
            case Body::Execute: throw ExecuteException(std::string("DataNotFound"), std::string("no such level"));
            case Body::NotImplemented: throw CommandNotImplementedException();
            case Body::Other: throw std::runtime_error("database on fire");
        }
        // Reached only if What holds none of the listed values; without it, control could run off
        // the end of the function.
        return nullptr;
    }
};

// Has no reply type and so no result to pass on: Runs counts the calls of the body, and Posted
// must stay false.
class OneWayCommand final : public NetworkCommandOf<TestRequest> {
public:
    int Runs = 0;
    bool Posted = false;
    String FullName() const override { return String("NetTest.OneWay"); }
    bool IsPublicCommand() const override { return true; }
    int32_t OperationLogLevel() const override { return 0; }
    void OnPostExecute(NetworkSession*, const INetworkInfo&, const Value&) override { Posted = true; }

protected:
    void Execute(NetworkSession*, const INetworkInfo&, const std::shared_ptr<TestRequest>&) override { ++Runs; }
};

// Overrides no body at all.
class BareCommand final : public NetworkCommandOf<TestRequest, TestReply> {
public:
    String FullName() const override { return String("NetTest.Bare"); }
    bool IsPublicCommand() const override { return true; }
};

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetTest::RegisterNetTestFamily();
        // The switch is shared by all commands, so it is reset before and after each test to keep
        // one test's setting from changing the messages another expects.
        NetworkCommand::ReturnExceptionMessage().store(false);
    }
    void TearDown() override { NetworkCommand::ReturnExceptionMessage().store(false); }
    // The key names TestRequest whatever the body is, which lets a test send a body that does not
    // match it.
    static NetworkInfo Request(Value body) {
        return NetworkInfo(String("NetTest.ktype|TestRequest"), std::move(body), NetworkDeliveryMethods::ReliableOrdered, 1);
    }
    static NetworkInfo Request() { return Request(Value(NetTest::MakeRequest(3))); }
    // Gives "none" when the reply is not an ErrorResult, so a table can list successes and
    // failures in one column.
    static std::string Code(const Value& reply) {
        auto e = reply.ObjectAs<ErrorResult>();
        return e ? e->StatusCode.str() : std::string("none");
    }
    static std::string Message(const Value& reply) {
        auto e = reply.ObjectAs<ErrorResult>();
        return e ? e->Message.str() : std::string("none");
    }
    ScopedDevice device;
    TestSession session;
    ProbeCommand command;
};

}  // namespace

// The network group user passes both the claim check and the group check. Others are refused by a
// group command, need to be logged in unless the command is public, and need the exact claim even
// then: "admin" does not match "Admin".
TEST_F(CommandTest, ChecksDecideWhoMayRun) {
    struct Case {
        const char* Name;
        bool Public, Group;
        const char* Claim;
        std::shared_ptr<NetworkUser> User;
        const char* Code;
        const char* Message;
    };
    auto plain = std::make_shared<NetworkUser>(String("bob"));
    auto admin = std::make_shared<ClaimedUser>();
    const std::vector<Case> cases{
        {"group user with a claim", false, false, "Admin", NetworkGroupUser::Default(), "none", ""},
        {"group user, group command", false, true, nullptr, NetworkGroupUser::Default(), "none", ""},
        {"group command, plain user", false, true, nullptr, plain, "NetworkGroupUserOnly",
         "10.1.2.3 is not in network group."},
        {"no user, not public", false, false, nullptr, nullptr, "NotLoggedIn", "NotLoggedIn"},
        {"no user, public", true, false, nullptr, nullptr, "none", ""},
        {"no user, public with claim", true, false, "Admin", nullptr, "NoPermission", "NoPermission"},
        {"plain user holds no claims", false, false, "Admin", plain, "NoPermission", "NoPermission"},
        {"user holding the claim", false, false, "Admin", admin, "none", ""},
        {"claim is exact", false, false, "admin", admin, "NoPermission", "NoPermission"},
    };
    for (const Case& c : cases) {
        command.Public = c.Public;
        command.Group = c.Group;
        command.ClaimText = String(c.Claim);
        session.CurrentUser = c.User;
        const Value reply = command.ExecuteCommand(&session, Request());
        EXPECT_EQ(Code(reply), c.Code) << c.Name;
        if (std::string(c.Code) == "none") {
            ASSERT_TRUE(reply.ObjectAs<TestReply>()) << c.Name;
        } else {
            // Refusals without a text of their own repeat the code as the message.
            EXPECT_EQ(Message(reply), c.Message) << c.Name;
            EXPECT_EQ(reply.ObjectAs<ErrorResult>()->Location, RecordingDevice::TestLocation) << c.Name;
        }
    }
    EXPECT_EQ(command.Counter(), static_cast<int32_t>(cases.size()));
    // The counter adds up over the table: of its nine rows, five are refused.
    EXPECT_EQ(command.ErrorCounter(), 5);
    // A null session is a mistake of the caller, so it throws and does not become a reply.
    EXPECT_THROW(command.CheckAuthentication(nullptr, Request()), ArgumentNullException);
}

// An exception from the body does not leave ExecuteCommand but comes back as an ErrorResult. A
// null reply is treated as a failure as well.
TEST_F(CommandTest, EveryFailureBecomesTheReply) {
    command.Public = true;
    struct Case {
        Body What;
        bool ExceptionMessages;
        const char* Code;
        const char* Message;
    };
    // Body::Other appears twice to show the switch: the text of an unexpected exception is
    // replaced by the code unless ReturnExceptionMessage is set, and then "database on fire" is
    // passed on. An ExecuteException passes its text on even with the switch off.
    for (const Case& c : {Case{Body::Execute, false, "DataNotFound", "no such level"},
                          Case{Body::NotImplemented, false, "ServerNotImplemented", "Network command is not implemented."},
                          Case{Body::Other, false, "ServerInternalError", "ServerInternalError"},
                          Case{Body::Other, true, "ServerInternalError", "database on fire"},
                          Case{Body::Nothing, false, "ServerNoResponse", "Result is empty."}}) {
        command.What = c.What;
        NetworkCommand::ReturnExceptionMessage().store(c.ExceptionMessages);
        command.Hooks.clear();
        const Value reply = command.ExecuteCommand(&session, Request());
        EXPECT_EQ(Code(reply), c.Code);
        EXPECT_EQ(Message(reply), c.Message);
        // A failed run calls the error hook in place of the post hook.
        EXPECT_EQ(command.Hooks, (std::vector<std::string>{"pre", std::string("error ") + c.Code}));
    }
    EXPECT_EQ(command.ErrorCounter(), 5);
    EXPECT_TRUE(device->HasText("Network command is not implemented : NetCommandsTest.ProbeCommand (NetCommandsTest)"));
    // Every error leaves a warning network entry under the session, channel id the command's class.
    std::size_t warnings = 0;
    for (const auto& l : device->NetworkLogs())
        if (l.Type == LogMessageType::Warning && l.SessionId == "S1" && l.ChannelId == "ProbeCommand") ++warnings;
    // One warning for each of the five failing rows.
    EXPECT_EQ(warnings, 5u);
    EXPECT_TRUE(device->OperationLogs().empty()) << "level -1 writes no operation log";
}

// A body of another class and an empty body are both answered with UnknownRequest before any hook
// runs. Such calls are counted, but not as errors: 3 calls, 0 errors.
TEST_F(CommandTest, OnlyTheExactRequestClassRuns) {
    command.Public = true;
    EXPECT_EQ(Code(command.ExecuteCommand(&session, Request(Value(std::make_shared<NetTest::DerivedReply>())))),
              "UnknownRequest");
    EXPECT_EQ(Code(command.ExecuteCommand(&session, Request(Value()))), "UnknownRequest");
    EXPECT_EQ(Message(command.ExecuteCommand(&session, Request(Value()))), "");
    EXPECT_TRUE(command.Hooks.empty());
    EXPECT_EQ(command.ErrorCounter(), 0);
    EXPECT_EQ(command.Counter(), 3);
}

// The answer is None, which here is a success and not the ServerNoResponse error that a command
// with a reply type gives for a null reply.
TEST_F(CommandTest, OneWayCommandAnswersNothing) {
    OneWayCommand oneWay;
    const Value reply = oneWay.ExecuteCommand(&session, Request());
    EXPECT_TRUE(reply.IsNone());
    EXPECT_EQ(oneWay.Runs, 1);
    EXPECT_FALSE(oneWay.Posted);
    EXPECT_TRUE(device->OperationLogs().empty());
    EXPECT_EQ(oneWay.ErrorCounter(), 0);
    EXPECT_EQ(oneWay.ResultType(), nullptr);
}

// Execute may be left out of a subclass, so the gap shows only when the command runs. It is
// reported as ServerInternalError, not as the ServerNotImplemented that
// CommandNotImplementedException gives.
TEST_F(CommandTest, CommandWithoutABodyIsAnInternalError) {
    BareCommand bare;
    const Value reply = bare.ExecuteCommand(&session, Request());
    EXPECT_EQ(Code(reply), "ServerInternalError");
}

// One run succeeds and one throws. Both leave an operation log, which differ in Successful.
TEST_F(CommandTest, OperationLogs) {
    command.Public = true;
    command.LogLevel = 2;
    session.CurrentUser = std::make_shared<NetworkUser>(String("bob"));
    command.ExecuteCommand(&session, Request());
    command.What = Body::Execute;
    command.ExecuteCommand(&session, Request());
    auto logs = device->OperationLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].Level, 2);
    EXPECT_EQ(logs[0].Category, "probe");
    EXPECT_EQ(logs[0].UserId, "bob");
    EXPECT_EQ(logs[0].Ip, "10.1.2.3:5555");
    EXPECT_TRUE(logs[0].Successful);
    EXPECT_FALSE(logs[1].Successful);
    EXPECT_TRUE(logs[0].Data.ObjectAs<TestRequest>());

    session.CurrentUser = NetworkGroupUser::Default();
    // Neither the network group user nor a missing user gets an operation log: the call returns
    // false and the count stays at 2.
    EXPECT_FALSE(command.AddOperationLog(&session, Value(NetTest::MakeRequest(1)), true, 0, String()));
    session.CurrentUser = nullptr;
    EXPECT_FALSE(command.AddOperationLog(&session, Value(), true, 0, String()));
    EXPECT_EQ(device->OperationLogs().size(), 2u);
}

// Registering the same command again does not add it twice, so three calls leave two commands.
TEST_F(CommandTest, Families) {
    NetworkCommandFamily family(String("Game"));
    EXPECT_EQ(family.ToString(), "Game");
    EXPECT_EQ(family.Versions(), (std::vector<String>{String("0")}));
    auto a = std::make_shared<BareCommand>();
    family.RegisterCommand(a);
    family.RegisterCommand(a);
    family.RegisterCommand(std::make_shared<OneWayCommand>());
    EXPECT_EQ(family.Commands().size(), 2u);
    EXPECT_THROW(family.RegisterCommand(nullptr), ArgumentNullException);
    EXPECT_THROW(family.RegisterVersion(String("")), ArgumentNullException);
    family.RegisterVersion(String("1.2"));
    // Version "0" is only a default: the first version registered replaces it, giving {1.2} and
    // not {0, 1.2}.
    EXPECT_EQ(family.Versions(), (std::vector<String>{String("1.2")}));
    EXPECT_EQ(a->Description(), "");
}

// A property is filed under the type argument, not under the class of the object. One NetworkUser
// can therefore be stored under Object as well, and a lookup for NetworkGroupUser still finds
// nothing.
TEST(SessionTest, PropertiesAreKeyedByTheTypeArgument) {
    TestSession session;
    EXPECT_EQ(session.GetProperty<Object>(), nullptr);
    // Storing null where nothing was set must not create the table.
    session.SetProperty<Object>(nullptr);
    EXPECT_FALSE(session.HasPropertyTable());
    auto first = std::make_shared<NetworkUser>(String("one"));
    auto second = std::make_shared<NetworkUser>(String("two"));
    session.SetProperty<NetworkUser>(first);
    session.SetProperty<NetworkUser>(second);
    EXPECT_EQ(session.GetProperty<NetworkUser>(), second);
    session.SetProperty<Object>(first);
    EXPECT_EQ(session.GetProperty<Object>(), first);
    EXPECT_EQ(session.GetProperty<NetworkGroupUser>(), nullptr);
    // Storing null over an existing property clears it.
    session.SetProperty<NetworkUser>(nullptr);
    EXPECT_EQ(session.GetProperty<NetworkUser>(), nullptr);
    EXPECT_EQ(session.GetName(), "S1");
}

TEST(SessionTest, UsersAndTheNetworkGroup) {
    EXPECT_THROW(std::make_shared<NetworkUser>(String()), ArgumentNullException);
    NetworkUser bob(String("bob"));
    EXPECT_EQ(bob.GetName(), "bob");
    EXPECT_TRUE(bob.Claims().empty());
    EXPECT_TRUE(bob.Token().IsNull());
    bob.Token(String("t"));
    EXPECT_EQ(bob.Token(), "t");
    EXPECT_EQ(NetworkGroupUser::Default()->UserId(), "#NetworkGroupUser");
    // Compares pointers: both calls return the same shared user.
    EXPECT_EQ(NetworkGroupUser::Default(), NetworkGroupUser::Default());
}

TEST(SessionTest, ServerRaisesSessionEventsWithItselfAsSender) {
    // The smallest server that can be created. It never starts, because session events can be
    // raised without a running server.
    class Server final : public NetworkServer {
    public:
        bool IsStarted() const override { return false; }
        void Start() override {}
        void Stop() override {}
    } server;
    auto session = std::make_shared<TestSession>();
    server.OnSessionOpened(session, String("quiet"));  // no handler: nothing happens
    std::vector<std::string> seen;
    server.SessionOpened.Add([&](Object* sender, const NetworkSessionEventArgs& e) {
        EXPECT_EQ(sender, &server);
        EXPECT_EQ(e.Session(), session);
        seen.push_back("opened " + e.Reason().str());
    });
    server.SessionClosed.Add([&](Object*, const NetworkSessionEventArgs& e) { seen.push_back("closed " + e.Reason().str()); });
    server.OnSessionOpened(session, String("hello"));
    server.OnSessionClosed(session, String("bye"));
    EXPECT_EQ(seen, (std::vector<std::string>{"opened hello", "closed bye"}));
    NetworkLogEventArgs log(LogMessageType::Warning, NetworkDirection::Upload, String("S"), String("C"), Value(1));
    EXPECT_EQ(log.Message, Value(1));
}
