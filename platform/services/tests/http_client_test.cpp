/*
 * Runs the curl-based client against a loopback server and checks what each transfer leaves in
 * memory, on disk and in its request object. The base fixture gives each test a served folder, an
 * output folder and a server, and the client makes progress only while the test calls Step, mostly
 * through Run. A derived fixture replaces the client's clock so that transfer deadlines can pass
 * without real waiting. The server's request counts show whether an address was fetched at all,
 * which the redirect and cache tests depend on. The limits test needs no server and only turns
 * settings into limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/services/HttpClient.h"
#include "platform/services/Settings.h"
#include "platform/services/VersionedDownloadCache.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Platform::Services {
namespace {

namespace fs = std::filesystem;
using Testing::LoopbackHttpServer;
using Testing::ReadWhole;
using Testing::WriteWhole;
using Behaviour = LoopbackHttpServer::Behaviour;

// A served folder and a download folder, both removed afterwards.
class HttpClientTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so test processes running side by
    // side do not share files. Leftovers under the same name are removed first, and the server
    // starts last, once the folder it serves exists.
    void SetUp() override {
        _root = fs::temp_directory_path() / ("varnik-http-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "served");
        fs::create_directories(_root / "out");
        WriteWhole(Served("hello.txt"), "hello world");
        server = std::make_unique<LoopbackHttpServer>(Served(""));
    }
    // The server goes before the folder, so it is not left serving files that are being deleted.
    void TearDown() override {
        server.reset();
        fs::remove_all(_root);
    }
    std::string Served(const std::string& name) const { return (_root / "served" / name).string(); }
    std::string Out(const std::string& name) const { return (_root / "out" / name).string(); }
    // Lists every entry of the output folder, temporaries included, which is how the tests notice
    // a file left behind. The order is whatever the directory gives, so exact comparisons are made
    // only with at most one name.
    std::vector<std::string> OutFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_root / "out")) names.push_back(e.path().filename().string());
        return names;
    }

    // Short limits let the stalled transfers end by themselves within the 15 s that Run allows:
    // one second of low speed is enough to fail them.
    static HttpLimits QuickLimits() {
        HttpLimits limits;
        limits.ConnectTimeoutSeconds = 2;
        limits.LowSpeedTimeSeconds = 1;
        return limits;
    }
    // Steps until the request is done, for at most 15 s.
    static void Run(IHttpClient& client, const HttpRequest& request) {
        // The steady clock bounds the wait, so a transfer that hangs fails the test instead of
        // blocking it. The ASSERT leaves only this function; the caller goes on and checks the
        // outcome for itself.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
            client.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    fs::path _root;
    std::unique_ptr<LoopbackHttpServer> server;
};

TEST_F(HttpClientTest, BodyInMemoryWithFinalAddressAfterRedirect) {
    // The redirect points back at the same server, so the final address differs from the requested
    // one while the body is the known text of hello.txt.
    server->SetRule("/moved", {Behaviour::Redirect, 0, server->BaseUrl() + "hello.txt"});
    CurlHttpClient client(QuickLimits());
    auto request = client.Get(server->BaseUrl() + "moved");
    // Get only starts the request; nothing is finished until the client is stepped.
    EXPECT_FALSE(request->IsDone());
    Run(client, *request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "hello world");
    EXPECT_EQ(request->FinalUrl(), server->BaseUrl() + "hello.txt");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(client.RunningCount(), 0);
}

TEST_F(HttpClientTest, SavedBodyReplacesTheTargetAndLeavesNoTemporary) {
    // An older file already holds the target name, so the check covers replacement and not just
    // creation.
    WriteWhole(Out("hello.txt"), "old");
    CurlHttpClient client(QuickLimits());
    auto request = client.Get(server->BaseUrl() + "hello.txt", Out("hello.txt"));
    Run(client, *request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(ReadWhole(Out("hello.txt")), "hello world");
    // A body saved to a file is not kept in memory as well.
    EXPECT_TRUE(request->Bytes().empty());
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"hello.txt"});
}

TEST_F(HttpClientTest, FailedTransfersLeaveTheTargetAsItWas) {
    // 256 << 10 is 262144 bytes, long enough for a stall or a drop to fall in the middle of the
    // body.
    WriteWhole(Served("big.bin"), std::string(256 << 10, 'x'));
    struct Case {
        const char* Name;
        Behaviour Kind;
        int Status;
        const char* ErrorPart;
    };
    // An empty ErrorPart is found in any string, so for the stalls and the drop only the failure
    // itself is checked, while the status cases must name their number.
    const Case cases[] = {
        {"404", Behaviour::Status, 404, "404"},
        {"500", Behaviour::Status, 500, "500"},
        {"stall mid-body", Behaviour::StallMidBody, 0, ""},
        {"stall before headers", Behaviour::StallBeforeHeaders, 0, ""},
        {"drop mid-body", Behaviour::DropMidBody, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The index of the case, taken from its address in the array, gives each one its own path:
        // the first is /case0/big.bin, the second /case1/big.bin. Rules and request counts are
        // kept by path, so the cases do not mix.
        const std::string path = std::string("/case") + std::to_string(&c - cases) + "/big.bin";
        fs::create_directories(Served("case" + std::to_string(&c - cases)));
        fs::copy_file(Served("big.bin"), Served(path.substr(1)), fs::copy_options::overwrite_existing);
        server->SetRule(path, {c.Kind, c.Status, ""});
        // Each case runs once without a target and once with one. A failure must leave the folder
        // empty in the first round, and in the second leave only big.bin with its old content.
        for (const bool existing : {false, true}) {
            fs::remove_all(_root / "out");
            fs::create_directories(_root / "out");
            if (existing) WriteWhole(Out("big.bin"), "previous");
            CurlHttpClient client(QuickLimits());
            auto request = client.Get(server->BaseUrl() + path.substr(1), Out("big.bin"));
            Run(client, *request);
            EXPECT_FALSE(request->Succeeded());
            EXPECT_NE(request->Error().find(c.ErrorPart), std::string::npos) << request->Error();
            EXPECT_EQ(OutFiles(), existing ? std::vector<std::string>{"big.bin"} : std::vector<std::string>{});
            if (existing) {
                EXPECT_EQ(ReadWhole(Out("big.bin")), "previous");
            }
        }
        // One request for each of the two rounds: a failed transfer is not tried again behind the
        // caller's back.
        EXPECT_EQ(server->RequestCount(path), 2);
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    // The first request here is plain HTTP and allowed; the scheme is wrong only in the redirect's
    // target. Checking the address given to Get would therefore not be enough.
    server->SetRule("/to-file", {Behaviour::Redirect, 0, "file:///etc/passwd"});
    server->SetRule("/to-ftp", {Behaviour::Redirect, 0, "ftp://127.0.0.1/x"});
    for (const std::string& url : {std::string("ftp://127.0.0.1/x"), std::string("file:///etc/passwd"),
                                  server->BaseUrl() + "to-file", server->BaseUrl() + "to-ftp"}) {
        SCOPED_TRACE(url);
        CurlHttpClient client(QuickLimits());
        auto memory = client.Get(url);
        // The same address is tried with and without a save path, since the two keep their bodies
        // in different places and neither may hold anything afterwards.
        auto saved = client.Get(url, Out("x"));
        Run(client, *memory);
        Run(client, *saved);
        EXPECT_FALSE(memory->Succeeded());
        EXPECT_TRUE(memory->Bytes().empty());
        EXPECT_FALSE(saved->Succeeded());
        EXPECT_TRUE(OutFiles().empty());
    }
    // Both the memory and the saved request reached the server, so it was the redirect that was
    // refused and not the first address.
    EXPECT_EQ(server->RequestCount("/to-file"), 2);
}

TEST_F(HttpClientTest, BodiesAreCapped) {
    // One byte over the memory cap is the smallest body that has to fail. The saved body has 5000
    // bytes against a limit lowered to 4096, which avoids writing a file as large as the default
    // limit.
    WriteWhole(Served("huge.bin"), std::string(HttpLimits::MaxMemoryBodyBytes + 1, 'y'));
    WriteWhole(Served("small.bin"), std::string(5000, 'z'));
    HttpLimits limits = QuickLimits();
    limits.MaxSavedBodyBytes = 4096;
    CurlHttpClient client(limits);
    auto memory = client.Get(server->BaseUrl() + "huge.bin");
    auto saved = client.Get(server->BaseUrl() + "small.bin", Out("small.bin"));
    Run(client, *memory);
    Run(client, *saved);
    EXPECT_FALSE(memory->Succeeded());
    // The part that arrived before the cap was reached is dropped too, so a caller cannot take a
    // cut body for a whole one.
    EXPECT_TRUE(memory->Bytes().empty());
    EXPECT_FALSE(saved->Succeeded());
    EXPECT_TRUE(OutFiles().empty());
}

TEST_F(HttpClientTest, AbortEndsTheTransferAndRemovesItsTemporary) {
    // The server holds back its headers, so the transfer is certain to be still running when it is
    // aborted.
    server->SetRule("/hello.txt", {Behaviour::StallBeforeHeaders, 0, ""});
    CurlHttpClient client(QuickLimits());
    auto request = client.Get(server->BaseUrl() + "hello.txt", Out("hello.txt"));
    // One step is enough for the temporary to appear; the target does not exist yet, so the single
    // entry cannot be anything else.
    client.Step();
    EXPECT_EQ(OutFiles().size(), 1u);  // the temporary
    client.Abort(request);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_EQ(client.RunningCount(), 0);
}

TEST_F(HttpClientTest, SavingIntoAMissingFolderFailsAtOnce) {
    CurlHttpClient client(QuickLimits());
    auto request = client.Get(server->BaseUrl() + "hello.txt", Out("missing/hello.txt"));
    // No Step has been called: the request comes back from Get already failed, and the server
    // never hears of it.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(server->RequestCount(), 0);
}

// A reply without a length that sends a byte every half second passes the
// low-speed limit; only the transfer's deadline ends it. The deadline is read
// on the test's clock, moved by hand once bytes have come.
class HttpDeadlineTest : public HttpClientTest {
protected:
    void SetUp() override {
        // The base SetUp creates the server, so the rule can only be set after it.
        HttpClientTest::SetUp();
        server->SetRule("/slow.txt", {Behaviour::Trickle, 0, ""});
    }
    // The returned function reads this fixture's members at each call, so a client built with it
    // must not outlive the fixture. Time stands still for that client until a test changes
    // elapsed.
    CurlHttpClient::SteadyNow Clock() {
        return [this] { return start + elapsed; };
    }
    // Steps until `request` has `bytes` or is done, for at most 15 s of real time.
    static void StepUntilReceived(IHttpClient& client, const HttpRequest& request, uint64_t bytes) {
        // This limit uses the real clock, not the fixture's, because the bytes arrive in real time
        // while the test clock stands still.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!request.IsDone() && request.ReceivedBytes() < bytes && std::chrono::steady_clock::now() < until) {
            client.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The low-speed time is raised to 30 s, longer than the 15 s a test waits for bytes, so that
    // the deadline is what ends the transfer.
    static HttpLimits Limits(int64_t seconds, int64_t bytesPerSecond) {
        HttpLimits limits = QuickLimits();
        limits.LowSpeedTimeSeconds = 30;
        limits.TransferTimeSeconds = seconds;
        limits.TransferBytesPerSecond = bytesPerSecond;
        return limits;
    }

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration elapsed{};
};

TEST_F(HttpDeadlineTest, ATricklingReplyEndsAsFailedAtItsDeadlineLeavingNoFile) {
    WriteWhole(Out("slow.txt"), "previous");
    // One second to start with and one more for every 1024 bytes, so the few bytes of a trickle
    // add next to nothing.
    CurlHttpClient client(Limits(1, 1024), Clock());
    auto memory = client.Get(server->BaseUrl() + "slow.txt");
    auto saved = client.Get(server->BaseUrl() + "slow.txt", Out("slow.txt"));
    StepUntilReceived(client, *memory, 1);
    StepUntilReceived(client, *saved, 1);
    ASSERT_GE(memory->ReceivedBytes(), 1u);
    ASSERT_GE(saved->ReceivedBytes(), 1u);
    // Real time has passed while the bytes came, but the test clock has not moved, so both
    // transfers must still be running.
    client.Step();
    EXPECT_EQ(client.RunningCount(), 2);

    // 1100 ms is past the first second; the extra 100 ms would take about 102 bytes at 1024 bytes
    // per second.
    elapsed = std::chrono::milliseconds(1100);
    client.Step();
    for (const auto* request : {memory.get(), saved.get()}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("deadline"), std::string::npos) << request->Error();
    }
    EXPECT_TRUE(memory->Bytes().empty());
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"slow.txt"});
    EXPECT_EQ(ReadWhole(Out("slow.txt")), "previous");
    EXPECT_EQ(client.RunningCount(), 0);
}

TEST_F(HttpDeadlineTest, EveryByteReceivedEarnsTheTransferMoreTime) {
    // One second to start with, and one more for every byte.
    CurlHttpClient client(Limits(1, 1), Clock());
    auto request = client.Get(server->BaseUrl() + "slow.txt");
    // The two bytes have to be there before the clock moves, since with none received the deadline
    // would be at 1 s and the step at 2.9 s would end the transfer.
    StepUntilReceived(client, *request, 2);
    ASSERT_GE(request->ReceivedBytes(), 2u);

    elapsed = std::chrono::milliseconds(2900);  // within 1 s + 2 bytes' 2 s
    client.Step();
    EXPECT_FALSE(request->IsDone()) << request->Error();

    elapsed = std::chrono::seconds(1000);  // more than its bytes can have earned
    client.Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Error().find("deadline"), std::string::npos) << request->Error();
}

TEST(HttpLimitsTest, LimitsComeFromTheSettings) {
    MemorySettings settings;
    settings.Set(HttpSettingKeys::ConnectTimeout, "3");
    settings.Set(HttpSettingKeys::LowSpeedTime, "7");
    // A negative limit and, below, a rate of zero are not taken over; the defaults stay in force.
    settings.Set(HttpSettingKeys::LowSpeedLimit, "-5");
    settings.Set(HttpSettingKeys::MaxSavedBody, "1048576");
    settings.Set(HttpSettingKeys::TransferTime, "5");
    settings.Set(HttpSettingKeys::TransferBytesPerSecond, "0");
    const HttpLimits limits = HttpLimits::FromSettings(settings);
    EXPECT_EQ(limits.TransferTimeSeconds, 5);
    EXPECT_EQ(limits.TransferBytesPerSecond, HttpLimits{}.TransferBytesPerSecond);
    EXPECT_EQ(limits.ConnectTimeoutSeconds, 3);
    EXPECT_EQ(limits.LowSpeedTimeSeconds, 7);
    EXPECT_EQ(limits.LowSpeedLimitBytes, HttpLimits{}.LowSpeedLimitBytes);
    EXPECT_EQ(limits.MaxSavedBodyBytes, 1048576u);
    // Without any setting the saved body may have 512 << 20 bytes, which is 536870912.
    EXPECT_EQ(HttpLimits::FromSettings(MemorySettings()).MaxSavedBodyBytes, uint64_t{512} << 20);
}

TEST_F(HttpClientTest, VersionedCacheServesAVersionOnceAndDropsOlderOnes) {
    auto client = std::make_shared<CurlHttpClient>(QuickLimits());
    VersionedDownloadCache cache(client, Out("cache"));
    const std::string url = server->BaseUrl() + "hello.txt";
    // The cache is asked before anything is fetched, so a later yes can only come from the
    // download.
    EXPECT_FALSE(cache.IsVersionCached(url, 3));
    auto first = cache.Fetch(url, 3);
    Run(*client, *first);
    ASSERT_TRUE(first->Succeeded()) << first->Error();
    EXPECT_TRUE(cache.IsVersionCached(url, 3));
    EXPECT_EQ(ReadWhole(first->SavePath()), "hello world");

    // The second fetch is not stepped: it comes back finished with the same path, and the count of
    // one request shows that the file was reused.
    auto again = cache.Fetch(url, 3);
    EXPECT_TRUE(again->Succeeded());
    EXPECT_EQ(again->SavePath(), first->SavePath());
    EXPECT_EQ(server->RequestCount(), 1);

    auto newer = cache.Fetch(url, 4);
    Run(*client, *newer);
    ASSERT_TRUE(newer->Succeeded());
    // The old version is dropped only after the new one has succeeded, so a usable file exists
    // throughout. The version passed in is the one that is kept.
    cache.DropOtherVersions(url, 4);
    EXPECT_FALSE(cache.IsVersionCached(url, 3));
    EXPECT_TRUE(cache.IsVersionCached(url, 4));
    EXPECT_EQ(server->RequestCount(), 2);
}

}  // namespace
}  // namespace Platform::Services
