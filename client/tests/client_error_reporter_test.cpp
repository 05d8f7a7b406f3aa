// Client error reports on a game client whose transport is the test: one
// report per step on channel 6 while connected, idle and logged in, oldest
// first, bounded, scrubbed, and never about their own sending.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/ClientErrorReporter.h"
#include "client/tests/ClientTestSupport.h"

using namespace Tessil;
using namespace Tessil::Networking;
using namespace Tessil::Networking::Testing;
using namespace Varnik::Protocol;
using namespace VarnikClientTest;
using Varnik::Client::ClientErrorReporter;

namespace {

// The reporter under test gets callables that read this fixture's state when called, so a test can
// log out or cut the connection after the reporter is built and the next step sees it.
class ClientErrorReporterTest : public ClientFixture {
protected:
    // The callables capture the fixture pointer, so the reporter must not outlive the fixture; the
    // tests keep it in a local variable.
    std::unique_ptr<ClientErrorReporter> Make(std::size_t capacity = ClientErrorReporter::DefaultCapacity) {
        return std::make_unique<ClientErrorReporter>([this] { return sender.get(); }, [this] { return loggedIn; },
                                                     [] { return String("http://res.example/"); }, capacity);
    }
    // The reports sent so far.
    std::vector<std::shared_ptr<DebugClientError>> Sent() const {
        // The list is rebuilt from all captured frames on every call, so the counts below are
        // totals since the start of the test, not the reports of the last step.
        std::vector<std::shared_ptr<DebugClientError>> sent;
        for (const auto& frame : client->Frames()) {
            auto report = frame.Object.ObjectAs<DebugClientError>();
            if (!report) continue;
            EXPECT_EQ(frame.Channel, 6);
            EXPECT_EQ(frame.Method, NetworkDeliveryMethods::ReliableOrdered);
            sent.push_back(report);
        }
        return sent;
    }
    // Completes the request pending on channel 6. Until this happens the channel counts as busy
    // and a further step sends nothing.
    void Answer() { Reply(std::make_shared<DebugClientErrorResult>(), 6); }
    // Counts matching lines instead of only finding one, which lets a test prove that a warning
    // was written exactly once.
    int WarningsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& log : device->PlainLogs())
            if (log.Type == LogMessageType::Warning && log.Text.find(part) != std::string::npos) ++n;
        return n;
    }

    bool loggedIn = true;
};

}  // namespace

// Reporting only queues; a step moves at most one report onto the wire. The second error therefore
// needs both an answer to the first and another step.
TEST_F(ClientErrorReporterTest, TwoErrorsOfOneFrameGoOutOldestFirstOnePerFreeChannel) {
    auto reporter = Make();
    reporter->Report("first", "at A()");
    reporter->Report("second", "at B()");
    reporter->Update();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Error, "first");
    EXPECT_EQ(sent[0]->Detial, "at A()");
    EXPECT_EQ(sent[0]->Operator, "zu");
    EXPECT_EQ(sent[0]->AppVersion, "0.869");
    EXPECT_EQ(sent[0]->ResUrl, "http://res.example/");
    // Channel 6 still waits for the first reply.
    reporter->Update();
    EXPECT_EQ(Sent().size(), 1u);
    Answer();
    // The answer only frees the channel. It does not send the next report by itself, so the total
    // stays at one until the following step.
    EXPECT_EQ(Sent().size(), 1u);
    reporter->Update();
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]->Error, "second");
    EXPECT_EQ(reporter->PendingCount(), 0u);
    // Nothing left: a step sends nothing.
    Answer();
    reporter->Update();
    EXPECT_EQ(Sent().size(), 2u);
}

// The address callable reads a local variable that changes between the calls, which shows whether
// it is asked at report time or at send time.
TEST_F(ClientErrorReporterTest, AReportKeepsTheResourceAddressOfItsMoment) {
    std::string url = "http://res.one/";
    ClientErrorReporter reporter([this] { return sender.get(); }, [this] { return loggedIn; },
                                 [&url] { return String(url); });
    loggedIn = false;
    reporter.Report("early", "");
    url = "http://res.two/";
    reporter.Report("later", "");
    // The address changes once more before anything is sent, so a reporter that asked for it while
    // sending could not produce either expected value.
    url = "";
    loggedIn = true;
    reporter.Update();
    Answer();
    reporter.Update();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->ResUrl, "http://res.one/");
    EXPECT_EQ(sent[1]->ResUrl, "http://res.two/");
}

// The conditions are taken away one at a time: first the login while connected, then the
// connection while logged in, so each is shown to block sending by itself.
TEST_F(ClientErrorReporterTest, ReportsWaitForTheGameLoginAndTheConnection) {
    auto reporter = Make();
    loggedIn = false;
    reporter->Report("before login", "");
    reporter->Update();
    EXPECT_TRUE(Sent().empty());
    loggedIn = true;
    client->SetConnected(false);
    reporter->Update();
    EXPECT_TRUE(Sent().empty());
    // The two blocked steps must leave the report queued: it is neither lost nor counted twice,
    // and it goes out once both conditions hold.
    EXPECT_EQ(reporter->PendingCount(), 1u);
    // Waiting costs no log line per step.
    EXPECT_FALSE(device->HasTextContaining("connection is closed"));
    client->SetConnected(true);
    reporter->Update();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]->Error, "before login");
    // No game client yet: nothing to send with.
    ClientErrorReporter early([] { return static_cast<ProtocolSender*>(nullptr); }, [] { return true; },
                              [] { return String(); });
    // This reporter claims to be logged in, so the null sender is all that holds it back. The step
    // must tolerate that and keep the report.
    early.Report("early", "");
    EXPECT_NO_THROW(early.Update());
    EXPECT_EQ(early.PendingCount(), 1u);
}

TEST_F(ClientErrorReporterTest, OnlyErrorsAreReported) {
    auto reporter = Make();
    reporter->ReportLog(LogMessageType::Warning, "low memory", "");
    reporter->ReportLog(LogMessageType::Info, "scene loaded", "");
    reporter->ReportLog(LogMessageType::Debug, "step", "");
    // Checked before the error is logged, so the count of one below can come only from the error.
    EXPECT_EQ(reporter->PendingCount(), 0u);
    reporter->ReportLog(LogMessageType::Error, "failed", "trace");
    EXPECT_EQ(reporter->PendingCount(), 1u);
}

TEST_F(ClientErrorReporterTest, SecretsLeaveOnlyMasked) {
    auto reporter = Make();
    // Three notations are covered: a key with an equals sign ended by a comma, a quoted JSON
    // value, and a key with a colon whose value runs to the end of the text.
    reporter->Report("Login refused: MD5=abc, retry", R"(at Login({"Password":"hunter2"}) OpToken: tok-1)");
    reporter->Update();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Only the value is replaced. The key, the comma and the words after it must survive, or the
    // report would lose its use for diagnosis.
    EXPECT_EQ(sent[0]->Error, "Login refused: MD5=******, retry");
    EXPECT_EQ(sent[0]->Detial, R"(at Login({"Password":"******"}) OpToken: ******)");
    EXPECT_EQ(sent[0]->Error.str().find("abc"), std::string::npos);
}

TEST_F(ClientErrorReporterTest, AFullQueueDropsTheOldestAndSaysSoOnce) {
    // With room for three, reports 1 and 2 are pushed out by 4 and 5, which leaves 3, 4 and 5
    // queued and a drop count of 2.
    auto reporter = Make(3);
    for (int i = 1; i <= 5; ++i) reporter->Report("error " + std::to_string(i), "");
    EXPECT_EQ(reporter->PendingCount(), 3u);
    EXPECT_EQ(reporter->DroppedCount(), 2u);
    reporter->Update();
    EXPECT_EQ(WarningsContaining("Client error reports dropped: 2"), 1);
    // The step above already sent error 3. Rounds one and two send errors 4 and 5, and the third
    // finds the queue empty, giving three reports in total.
    for (int i = 0; i < 3; ++i) {
        Answer();
        reporter->Update();
    }
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]->Error, "error 3");
    EXPECT_EQ(sent[2]->Error, "error 5");
    // Searches for any drop warning, whatever its count, so a repeat in one of the later steps
    // would be noticed.
    EXPECT_EQ(WarningsContaining("dropped"), 1);
    // A new overflow is told of anew, with its own count.
    for (int i = 0; i < 4; ++i) reporter->Report("again", "");
    Answer();
    reporter->Update();
    // Four reports into an empty queue of three lose one. The warning gives only the new loss, 1,
    // while the running total becomes 2 + 1 = 3.
    EXPECT_EQ(WarningsContaining("Client error reports dropped: 1"), 1);
    EXPECT_EQ(reporter->DroppedCount(), 3u);
}

TEST_F(ClientErrorReporterTest, AnErrorLoggedWhileAReportIsSentIsNotQueuedAgain) {
    auto reporter = Make();
    // Whatever the sending logs comes back through the log hook on this thread.
    auto hook = client->ChannelSending.Subscribe([&](Object*, const ChannelPackageEventArgs&) {
        // If this error were queued, sending it would log another one, and the reporter would feed
        // itself without end.
        reporter->ReportLog(LogMessageType::Error, "send failed", "at Send()");
    });
    reporter->Report("real", "");
    reporter->Update();
    EXPECT_EQ(Sent().size(), 1u);
    // Zero means that the real report left and the error logged during its sending was discarded.
    EXPECT_EQ(reporter->PendingCount(), 0u);
    // The handler refers to local variables of this test, so it is removed before they go away.
    hook->Dispose();
    // Outside a send, reports are taken as usual.
    reporter->ReportLog(LogMessageType::Error, "later", "");
    EXPECT_EQ(reporter->PendingCount(), 1u);
}

TEST_F(ClientErrorReporterTest, ReportsComeFromAnyThread) {
    // The capacity lies well above the 4 * 100 reports made here, so no overflow can hide a report
    // lost to a race.
    auto reporter = Make(1000);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) reporter->Report("threaded", "");
        });
    // All threads must have finished before the count is read; otherwise a smaller number would
    // prove nothing.
    for (auto& t : threads) t.join();
    EXPECT_EQ(reporter->PendingCount(), 400u);
}

TEST_F(ClientErrorReporterTest, RefusesMissingParts) {
    // This local hides the fixture's member of the same name. Every constructor call below has
    // exactly one bad argument, so each exception can be traced to it.
    auto sender = [] { return static_cast<ProtocolSender*>(nullptr); };
    auto yes = [] { return true; };
    auto url = [] { return String(); };
    EXPECT_THROW(ClientErrorReporter(nullptr, yes, url), ArgumentNullException);
    EXPECT_THROW(ClientErrorReporter(sender, nullptr, url), ArgumentNullException);
    EXPECT_THROW(ClientErrorReporter(sender, yes, nullptr), ArgumentNullException);
    EXPECT_THROW(ClientErrorReporter(sender, yes, url, 0), ArgumentOutOfRangeException);
}
