/*
 * Drives the download queue, the version cache and the assets manager frame by frame, and checks
 * which callbacks run, what is requested and which files end up on disk. The queue, the path
 * configuration and the version cache are process-wide, so the fixtures reset them around each
 * test and point them at a temporary folder. A test registers answers by URL, queues tasks, steps
 * the engine and then compares the recorded events in order. Most tests fetch through a fake
 * client that advances with the frames; the last group uses libcurl against a loopback server and
 * lets real time pass.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AssetsManager.h"
#include "app/DownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "framework/core/base/Exceptions.h"
#include "helpers/PathConfig.h"
#include "platform/engine/BundleFile.h"
#include "platform/engine/Engine.h"
#include "platform/services/testing/FakeHttpClient.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Varnik::AssetsBundles {
namespace {

namespace fs = std::filesystem;
using Helpers::PathConfig;
using Platform::Services::Testing::FakeHttpClient;
using Platform::Services::Testing::FakeResponse;
using Platform::Services::Testing::LogRecorder;
using Platform::Services::Testing::ReadWhole;
using Platform::Services::Testing::WriteWhole;
using Tessil::LogMessageType;
using Events = std::vector<std::string>;

// A fresh engine, queue and path configuration over a temporary data folder;
// the queue fetches through a fake client and its on-screen log is kept.
class DownloadTest : public ::testing::Test {
protected:
    // The state left by an earlier test is cleared before anything is configured, and the client
    // and log sink are installed after the queue's reset so that they apply to this test. The
    // process id and test name in the folder name keep test processes that run side by side out of
    // each other's files.
    void SetUp() override {
        _root = fs::temp_directory_path() / ("varnik-dl-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "data");
        PathConfig::ResetForTests();
        const std::string data = (_root / "data").string();
        PathConfig::SetResourceUrlSource([] { return std::string("http://res.example/"); });
        // The path is captured by value because the source is called long after this function's
        // local string is gone.
        PathConfig::SetPersistentDataSource([data] { return data; });
        DownloadManager::ResetForTests();
        ResourceVersionCache::Instance().Clear();
        engine = std::make_unique<Platform::Engine>();
        fake = std::make_shared<FakeHttpClient>();
        DownloadManager::SetHttpClient(fake);
        DownloadManager::SetUiLog([this](LogMessageType type, const std::string& text) { ui.push_back({type, text}); });
    }
    // Queue and cache are reset while the engine and fixture members still exist, since the log
    // sink captures this fixture. The folder goes last, once nothing set up here should still
    // write to it.
    void TearDown() override {
        DownloadManager::ResetForTests();
        ResourceVersionCache::Instance().Clear();
        engine.reset();
        PathConfig::ResetForTests();
        fs::remove_all(_root);
    }

    // Steps the engine n times by a nominal 1/60 s without sleeping, so 12 frames mean 12 updates
    // and not a fifth of a second of waiting. Transfers that need real time use FramesUntil
    // instead.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    std::string Downloaded(const std::string& name) const { return PathConfig::DownloadedPath() + name; }
    std::string Url(const std::string& name) const { return PathConfig::ConverToUrl(name); }
    // The answer is filed under the full URL, so it matches a task queued by name as well as one
    // queued by URL. A larger step count keeps the transfer running over more frames, which lets a
    // test act in the middle of it.
    void Serve(const std::string& name, std::string body, int32_t steps = 1) {
        FakeResponse r;
        r.Body = std::move(body);
        r.Steps = steps;
        fake->SetResponse(Url(name), r);
    }
    void Refuse(const std::string& name, int64_t status = 404) {
        FakeResponse r;
        r.Status = status;
        r.Error = "The requested URL returned error: " + std::to_string(status);
        fake->SetResponse(Url(name), r);
    }
    // Keeps a reference to the event list but its own copy of the text. The list must therefore
    // outlive every frame in which the callback could run; here frames are stepped only inside the
    // test body that owns the list.
    DownloadManager::Callback Note(Events& events, std::string text) {
        return [&events, text](const std::shared_ptr<DownloadTask>&) { events.push_back(text); };
    }
    // Matches the whole line and its type, not a part of the text.
    bool UiHas(LogMessageType type, const std::string& text) const {
        for (const auto& l : ui)
            if (l.Type == type && l.Text == text) return true;
        return false;
    }

    fs::path _root;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<FakeHttpClient> fake;
    std::vector<Platform::Services::Testing::LoggedLine> ui;
};

// ---------------------------------------------------------------- queue

TEST_F(DownloadTest, TasksRunOneAtATimeInQueueOrder) {
    Events events;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Serve(name, std::string("body of ") + name);
    int finished = 0;
    DownloadManager::AddFinishAll([&] { ++finished; });
    for (const std::string name : {"a.txt", "b.txt", "c.txt"}) {
        // The name is captured by copy because the loop variable ends with each pass, while the
        // callbacks run later, inside Frames. The request count in the event is what proves the
        // order: if b.txt were requested before a.txt had reported, the first event would read
        // "after 2 requests".
        DownloadManager::AddDownloadAndSaveTask(
            name,
            [&, name](const std::shared_ptr<DownloadTask>& task) {
                // The next task has not been requested while this one reports.
                events.push_back(name + " done after " + std::to_string(fake->Requested().size()) + " requests");
                EXPECT_EQ(task->Response->FinalUrl(), Url(name));
                EXPECT_EQ(task->Name.str(), name);
            },
            Note(events, name + " failed"));
    }
    // No frame has run yet, so all three tasks still count.
    EXPECT_EQ(DownloadManager::GetDownloadCount(), 3);
    Frames(12);
    EXPECT_EQ(events, (Events{"a.txt done after 1 requests", "b.txt done after 2 requests", "c.txt done after 3 requests"}));
    EXPECT_EQ(fake->Requested(), (std::vector<std::string>{Url("a.txt"), Url("b.txt"), Url("c.txt")}));
    EXPECT_EQ(fake->MaxConcurrent(), 1);
    EXPECT_EQ(ReadWhole(Downloaded("b.txt")), "body of b.txt");
    // Raised once for the whole drained queue, not once for each of the three tasks.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(UiHas(LogMessageType::Info, "下载成功: " + Url("a.txt")));

    // FinishAll subscribers were dropped once raised.
    Serve("d.txt", "d");
    // Both callbacks may be null; the task still runs and leaves the count at 0.
    DownloadManager::AddDownloadAndSaveTask("d.txt", nullptr, nullptr);
    Frames(4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(DownloadManager::GetDownloadCount(), 0);
}

// A failed task is removed, but the tasks behind it wait until something is queued again. Here
// a.txt succeeds, b.txt fails and c.txt stays put however many frames pass; adding d.txt then
// releases c.txt first and d.txt after it, and b.txt is not tried again.
TEST_F(DownloadTest, AFailureStopsTheQueueUntilTheNextQueueingOperation) {
    LogRecorder log;
    Events events;
    Serve("a.txt", "a");
    Refuse("b.txt");
    Serve("c.txt", "c");
    Serve("d.txt", "d");
    for (const std::string name : {"a.txt", "b.txt", "c.txt"})
        DownloadManager::AddDownloadAndSaveTask(name, Note(events, name + " ok"), Note(events, name + " error"));
    Frames(20);
    EXPECT_EQ(events, (Events{"a.txt ok", "b.txt error"}));
    // The one task left is c.txt: a.txt has finished and b.txt was taken out when it failed.
    EXPECT_EQ(DownloadManager::GetDownloadCount(), 1);
    EXPECT_FALSE(fs::exists(Downloaded("b.txt")));
    EXPECT_TRUE(UiHas(LogMessageType::Error, "下载中断: b.txt"));
    bool logged = false;
    // The log line carries the full URL, whereas the on-screen line above carries only the name.
    for (const auto& l : log.Lines()) logged |= l.Type == LogMessageType::Error && l.Text == "Download Failed: " + Url("b.txt");
    EXPECT_TRUE(logged);

    DownloadManager::AddDownloadAndSaveTask("d.txt", Note(events, "d.txt ok"), Note(events, "d.txt error"));
    Frames(10);
    EXPECT_EQ(events, (Events{"a.txt ok", "b.txt error", "c.txt ok", "d.txt ok"}));
}

// Covers re-entry into the queue: b.txt is added while a.txt is still reporting its failure. That
// call has to count as the queueing that restarts a stopped queue, yet must not disturb the
// removal of a.txt. Nothing else is queued afterwards, so without the restart "b ok" would never
// appear.
TEST_F(DownloadTest, ATaskQueuedInsideAnErrorCallbackStartsOnceTheFailedTaskIsGone) {
    Events events;
    Refuse("a.txt");
    Serve("b.txt", "b");
    DownloadManager::AddDownloadAndSaveTask("a.txt", Note(events, "a ok"), [&](const std::shared_ptr<DownloadTask>&) {
        events.push_back("a error");
        DownloadManager::AddDownloadAndSaveTask("b.txt", Note(events, "b ok"), Note(events, "b error"));
    });
    Frames(10);
    EXPECT_EQ(events, (Events{"a error", "b ok"}));
}

// An exception from a result callback is caught and written to the log, and does not count as a
// failed download: the queue goes straight on to b.txt instead of stopping as it does after a
// refused request.
TEST_F(DownloadTest, ThrowingCallbacksAreLoggedAndTheQueueMovesOn) {
    LogRecorder log;
    Events events;
    Serve("a.txt", "a");
    Serve("b.txt", "b");
    DownloadManager::AddDownloadAndSaveTask(
        "a.txt", [](const std::shared_ptr<DownloadTask>&) { throw std::runtime_error("boom"); }, nullptr);
    DownloadManager::AddDownloadAndSaveTask("b.txt", Note(events, "b ok"), nullptr);
    Frames(10);
    EXPECT_EQ(events, (Events{"b ok"}));
    bool logged = false;
    for (const auto& l : log.Lines()) logged |= l.Text.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The four-argument form separates what is requested from where it is saved:
// "Version/VersionNum.xml" is fetched but lands directly in the download folder, overwriting "old"
// and creating no Version folder. The three-argument form uses one name for both, so Cards/Deep
// has to be created on the way.
TEST_F(DownloadTest, SavedBodiesGoUnderTheSavePathReplacingFilesAndMakingFolders) {
    Serve("Version/VersionNum.xml", "<nums/>");
    Serve("Cards/Deep/x.ab", "new");
    fs::create_directories(PathConfig::DownloadedPath());
    WriteWhole(Downloaded("VersionNum.xml"), "old");
    Events events;
    DownloadManager::AddDownloadAndSaveTask("Version/VersionNum.xml", "VersionNum.xml", Note(events, "nums"), nullptr);
    DownloadManager::AddDownloadAndSaveTask("Cards/Deep/x.ab", Note(events, "x"), nullptr);
    Frames(10);
    EXPECT_EQ(events, (Events{"nums", "x"}));
    EXPECT_EQ(fake->Requested().front(), PathConfig::ConverToUrl("Version/VersionNum.xml"));
    EXPECT_EQ(ReadWhole(Downloaded("VersionNum.xml")), "<nums/>");
    EXPECT_FALSE(fs::exists(Downloaded("Version")));
    EXPECT_EQ(ReadWhole(Downloaded("Cards/Deep/x.ab")), "new");
}

TEST_F(DownloadTest, UnsafeNamesFailBeforeAnyRequest) {
    const fs::path outside = _root / "outside";
    fs::create_directories(outside);
    fs::create_directories(PathConfig::DownloadedPath());
    // The names tried through this link contain nothing unusual as text, so only looking at the
    // folders on disk shows that they lead elsewhere.
    fs::create_directory_symlink(outside, Downloaded("link"));
    // The explicit length 3 keeps the embedded zero byte; built from the literal alone, the string
    // would end at "a" and be an ordinary name.
    for (const std::string& name : std::vector<std::string>{"../x", "/etc/x", "a\\b", "a//b", "", "a/./b", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        Serve(name, "payload");
        int errors = 0;
        // Each name is tried twice, first as both request name and save path, then as save path
        // only behind the ordinary name "ok.txt". Two errors and an empty request list show that
        // both forms are checked before the client is involved.
        DownloadManager::AddDownloadAndSaveTask(name, nullptr, [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        DownloadManager::AddDownloadAndSaveTask("ok.txt", name, nullptr, [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        Frames(4);
        EXPECT_EQ(errors, 2);
        EXPECT_TRUE(fake->Requested().empty());
        EXPECT_EQ(DownloadManager::GetDownloadCount(), 0);
    }
    // A folder that a link leads out of the download folder.
    for (const std::string name : {"link/x.ab", "link/sub/x.ab"}) {
        SCOPED_TRACE(name);
        Serve(name, "payload");
        int errors = 0;
        DownloadManager::AddDownloadAndSaveTask(name, nullptr, [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        Frames(4);
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(fake->Requested().empty());
    }
    // Checked after both link names, so it also shows that no "sub" folder was created behind the
    // link.
    EXPECT_TRUE(fs::is_empty(outside));
}

// With 6 steps, 3 frames bring the transfer to 3/6, shown as "50.00%". Both retry calls must leave
// it alone: no reconnect wait begins, and a single request and a single "ok" follow. The finished
// text is "100%", without the decimals of the running form.
TEST_F(DownloadTest, RetryWhileATransferRunsDoesNothing) {
    Serve("slow.txt", "slow", 6);
    Events events;
    DownloadManager::AddDownloadAndSaveTask("slow.txt", Note(events, "ok"), Note(events, "error"));
    Frames(3);
    EXPECT_EQ(DownloadManager::GetCurrentProcessText(), "50.00%");
    EXPECT_FLOAT_EQ(DownloadManager::GetCurrentProcess(), 0.5f);
    DownloadManager::RetryDownload();
    DownloadManager::DownloadAgain();
    EXPECT_EQ(DownloadManager::reconnectWaiting(), 0.0f);
    Frames(10);
    EXPECT_EQ(events, (Events{"ok"}));
    EXPECT_EQ(fake->Requested().size(), 1u);
    EXPECT_EQ(DownloadManager::GetCurrentProcessText(), "100%");
    EXPECT_EQ(DownloadManager::GetCurrentProcess(), 1.0f);
}

// Both slow tasks take 4 steps and are stopped after 2 frames, so each is cut off in mid-transfer.
// The stop is shown on screen, but neither the result nor the error callback runs. Unlike a
// failure, the first call moves on to the next task at once.
TEST_F(DownloadTest, StoppingForgetsTasksWithoutReports) {
    Serve("a.txt", "a", 4);
    Serve("b.txt", "b", 4);
    Serve("c.txt", "c");
    Events events;
    DownloadManager::AddDownloadAndSaveTask("a.txt", Note(events, "a ok"), Note(events, "a error"));
    DownloadManager::AddDownloadAndSaveTask("b.txt", Note(events, "b ok"), Note(events, "b error"));
    Frames(2);
    DownloadManager::StopAndStartNextTask();  // a is dropped, b starts
    EXPECT_TRUE(UiHas(LogMessageType::Error, "下载中断: a.txt"));
    Frames(2);
    DownloadManager::StopAndClearTask();
    Frames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(DownloadManager::GetDownloadCount(), 0);
    // Dropping a task must also end its transfer in the client, not just remove it from the queue.
    EXPECT_EQ(fake->RunningCount(), 0);
    EXPECT_FALSE(fs::exists(Downloaded("a.txt")));
    DownloadManager::AddDownloadAndSaveTask("c.txt", Note(events, "c ok"), nullptr);
    Frames(4);
    EXPECT_EQ(events, (Events{"c ok"}));
}

// The first call takes a name that is turned into a URL, the second a complete URL. The first
// callback assigns and the second appends, so the doubled text appears only if both succeed in
// queue order.
TEST_F(DownloadTest, UnsavedTasksKeepTheBodyInTheResponse) {
    Serve("list.xml", "<list/>");
    std::string body;
    DownloadManager::AddDownloadTask("list.xml", [&](const std::shared_ptr<DownloadTask>& t) { body = t->Response->Text(); }, nullptr);
    DownloadManager::AddDownloadUrlTask(Url("list.xml"), [&](const std::shared_ptr<DownloadTask>& t) { body += t->Response->Text(); }, nullptr);
    Frames(8);
    EXPECT_EQ(body, "<list/><list/>");
    EXPECT_FALSE(fs::exists(Downloaded("list.xml")));
}

// ---------------------------------------------------------------- version cache

TEST(ResourceVersionCacheTest, ListsAndShortNames) {
    // This test has no fixture, so it clears the shared instance itself, before and after, to keep
    // its lists from reaching other tests.
    auto& cache = ResourceVersionCache::Instance();
    cache.Clear();
    const std::map<std::string, int32_t> nums{{"data.ab", 4}};
    cache.SetVersionNum(&nums);
    EXPECT_EQ(cache.GetVersionNum("data.ab"), 4);
    // A file that is not listed has version 1.
    EXPECT_EQ(cache.GetVersionNum("other.ab"), 1);
    EXPECT_TRUE(cache.ContainsFile("data.ab"));
    // Version information files count as contained without being listed. They are recognised by
    // exact name, so the same name behind a folder is not one of them.
    EXPECT_TRUE(cache.ContainsFile("VersionMD5.xml"));
    EXPECT_FALSE(cache.ContainsFile("other.ab"));
    EXPECT_TRUE(ResourceVersionCache::IsVersionInfoFile("VersionNum.xml"));
    EXPECT_FALSE(ResourceVersionCache::IsVersionInfoFile("Version/VersionNum.xml"));
    try {
        // Written as try and catch rather than EXPECT_THROW so that the parameter name in the
        // exception can be checked too.
        cache.SetVersionMd5(nullptr);
        ADD_FAILURE();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "map");
    }

    // The short name is the part just before the extension, with any folder kept: "data.ab" gives
    // "data", "ui.main.ab" gives "main" and "Cards/pets.ab" gives "Cards/pets". The leading "ui"
    // is not a short name, so looking it up gives an empty string rather than an exception.
    const std::map<std::string, std::string> md5{{"data.ab", "1"}, {"ui.main.ab", "2"}, {"Cards/pets.ab", "3"}};
    cache.SetVersionMd5(&md5);
    EXPECT_EQ(cache.ConvertToAssetBundleName("data"), "data.ab");
    EXPECT_EQ(cache.ConvertToAssetBundleName("main"), "ui.main.ab");
    EXPECT_EQ(cache.ConvertToAssetBundleName("Cards/pets"), "Cards/pets.ab");
    EXPECT_EQ(cache.ConvertToAssetBundleName("ui"), "");
    // The map outlives a new list until Clear.
    const std::map<std::string, std::string> other{{"fresh.ab", "9"}};
    cache.SetVersionMd5(&other);
    EXPECT_EQ(cache.ConvertToAssetBundleName("data"), "data.ab");
    cache.Clear();
    EXPECT_TRUE(cache.VersionNum.empty());
    EXPECT_EQ(cache.ConvertToAssetBundleName("data"), "");

    // Two kinds of list are rejected: one where two files share the short name "data", and one
    // with a name that has no extension. The lookup is repeated because the first failure must not
    // leave a partly built map that would answer the second call.
    for (const auto& bad : {std::map<std::string, std::string>{{"a.data.ab", "1"}, {"b.data.ab", "2"}},
                            std::map<std::string, std::string>{{"noextension", "1"}}}) {
        cache.Clear();
        cache.SetVersionMd5(&bad);
        EXPECT_THROW(cache.ConvertToAssetBundleName("data"), Tessil::DataException);
        EXPECT_THROW(cache.ConvertToAssetBundleName("data"), Tessil::DataException);
    }
    cache.Clear();
}

// ---------------------------------------------------------------- assets

class AssetsTest : public DownloadTest {
protected:
    // The base fixture clears the version cache, so the list has to be set after it. Being a
    // member, the list is still alive when TearDown clears the cache.
    void SetUp() override {
        DownloadTest::SetUp();
        md5 = {{"data.ab", "m1"}, {"ui.main.ab", "m2"}};
        ResourceVersionCache::Instance().SetVersionMd5(&md5);
    }
    // Builds a bundle with one member. The result is made from a byte range, so zero bytes inside
    // the bundle do not cut it short.
    static std::string Bundle(const std::string& member, const std::string& text) {
        const auto bytes = Platform::BundleWriter().Add(member, std::string_view(text)).Finish();
        return std::string(bytes.begin(), bytes.end());
    }
    // Records the name the manager passes back, which is the short name the caller asked for
    // ("main") and not the bundle's file name ("ui.main.ab").
    AssetBundles::AssetsManager::Callback Say(Events& events, std::string text) {
        return [&events, text](const std::string& name) { events.push_back(text + " " + name); };
    }
    std::map<std::string, std::string> md5;
};

// No frame is stepped, so the event can only come from within the call itself.
TEST_F(AssetsTest, APresentBundleLoadsBeforeTheCallReturns) {
    fs::create_directories(PathConfig::DownloadedPath());
    const std::string bytes = Bundle("data", "{}");
    WriteWhole(Downloaded("data.ab"), bytes);
    AssetBundles::AssetsManager assets;
    Events events;
    assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error"));
    EXPECT_EQ(events, (Events{"ok data"}));
    EXPECT_TRUE(fake->Requested().empty());
    ASSERT_TRUE(assets.GetResource("data"));
    EXPECT_EQ(assets.GetResource("data")->Text(), "{}");
    EXPECT_TRUE(assets.IsResLoaded("data"));
}

TEST_F(AssetsTest, AMissingBundleIsFetchedOnceAndTheFirstCallbacksStay) {
    Serve("ui.main.ab", Bundle("main", "ui"));
    AssetBundles::AssetsManager assets;
    Events events;
    assets.DownloadAsync("main", Say(events, "first"), Say(events, "first error"));
    EXPECT_TRUE(assets.IsResLoading("main"));
    // Asking for a resource that is still loading returns null and writes two error lines, but
    // does not disturb the load.
    EXPECT_EQ(assets.GetResource("main"), nullptr);
    EXPECT_TRUE(UiHas(LogMessageType::Error, "<GetResource Failed> Res not exist, res.Name = main"));
    EXPECT_TRUE(UiHas(LogMessageType::Error, "<GetResource Failed> The res is still loading"));
    // The bundle is already loading, so this call adds no request and its callbacks are not kept;
    // only "first main" is reported.
    assets.DownloadAsync("main", Say(events, "second"), Say(events, "second error"));
    Frames(6);
    EXPECT_EQ(events, (Events{"first main"}));
    EXPECT_EQ(fake->Requested(), (std::vector<std::string>{Url("ui.main.ab")}));
    EXPECT_EQ(assets.GetResource("main")->Text(), "ui");
    EXPECT_TRUE(fs::exists(Downloaded("ui.main.ab")));
}

// Callbacks registered for a name survive a failed load. The second attempt therefore reports
// through "error1" although "error2" was passed, and only Reset makes room for "error3".
TEST_F(AssetsTest, TheErrorCallbackStaysUntilReset) {
    Refuse("data.ab");
    AssetBundles::AssetsManager assets;
    Events events;
    assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error1"));
    Frames(6);
    assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error2"));
    Frames(6);
    EXPECT_EQ(events, (Events{"error1 data", "error1 data"}));
    assets.Reset();
    assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error3"));
    Frames(6);
    EXPECT_EQ(events.back(), "error3 data");
}

// Covers two failures without a transfer: "unlisted" has no entry in the version list, and "data"
// has a file on disk that cannot be read as a bundle. The second is not fetched again to replace
// the bad file. Each failure writes one on-screen error, hence 2.
TEST_F(AssetsTest, NamesWithoutASoundBundleFailAtOnce) {
    fs::create_directories(PathConfig::DownloadedPath());
    WriteWhole(Downloaded("data.ab"), "this is no bundle");
    AssetBundles::AssetsManager assets;
    Events events;
    assets.DownloadAsync("unlisted", Say(events, "ok"), Say(events, "error"));
    assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error"));
    EXPECT_EQ(events, (Events{"error unlisted", "error data"}));
    EXPECT_TRUE(fake->Requested().empty());
    size_t errors = 0;
    for (const auto& l : ui) errors += l.Type == LogMessageType::Error;
    EXPECT_EQ(errors, 2u);
    EXPECT_NE(ui.back().Text.find("\"data.ab\""), std::string::npos) << ui.back().Text;
}

TEST_F(AssetsTest, ListedNamesOutsideTheDownloadFolderAreNotOpened) {
    fs::create_directories(PathConfig::DownloadedPath());
    // The file holds a well-formed bundle, so the message checked below tells a refusal based on
    // the name apart from a failed read. In the listed name, "x/.." cancels out and the second
    // ".." climbs out of the download folder.
    WriteWhole((_root / "data" / "evil.ab").string(), Bundle("evil", "outside"));
    // The short name of "x/../../evil.ab" is "/evil".
    const std::map<std::string, std::string> list{{"x/../../evil.ab", "1"}};
    // Clearing comes first because short names from the list given in SetUp could otherwise
    // outlive the new one.
    ResourceVersionCache::Instance().Clear();
    ResourceVersionCache::Instance().SetVersionMd5(&list);
    AssetBundles::AssetsManager assets;
    Events events;
    assets.DownloadAsync("/evil", Say(events, "ok"), Say(events, "error"));
    EXPECT_EQ(events, (Events{"error /evil"}));
    EXPECT_NE(ui.back().Text.find("unsafe file name"), std::string::npos) << ui.back().Text;
    EXPECT_TRUE(fake->Requested().empty());
}

// The clash concerns only "data", but it makes the whole list unusable, so "other" fails as well.
// The manager turns the exception from the short-name lookup into an error callback.
TEST_F(AssetsTest, ABadVersionListFailsEveryLoadWithoutThrowing) {
    const std::map<std::string, std::string> clash{{"a.data.ab", "1"}, {"b.data.ab", "2"}};
    ResourceVersionCache::Instance().Clear();
    ResourceVersionCache::Instance().SetVersionMd5(&clash);
    AssetBundles::AssetsManager assets;
    Events events;
    EXPECT_NO_THROW(assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error")));
    EXPECT_NO_THROW(assets.DownloadAsync("other", Say(events, "ok"), Say(events, "error")));
    EXPECT_EQ(events, (Events{"error data", "error other"}));
    EXPECT_NE(ui.back().Text.find("same short name"), std::string::npos) << ui.back().Text;
}

TEST_F(AssetsTest, TheVersionedCacheLoadsOncePerVersion) {
    const std::map<std::string, int32_t> nums{{"data.ab", 7}};
    ResourceVersionCache::Instance().SetVersionNum(&nums);
    Serve("data.ab", Bundle("data", "cached"));
    auto cache = std::make_shared<Platform::Services::VersionedDownloadCache>(fake, (_root / "cache").string());
    Events events;
    {
        AssetBundles::AssetsManager assets(cache);
        assets.AsyncLoadRoutine("data", AssetBundles::AssetsManager::AnyType);
        EXPECT_TRUE(assets.GetLoadingRequest("data"));
        // The load is already under way here, and the callbacks still receive its result: "ok
        // data" is the one event recorded.
        assets.DownloadAsync("data", Say(events, "ok"), Say(events, "error"));  // only registers
        Frames(6);
        EXPECT_EQ(assets.GetResource("data")->Text(), "cached");
        EXPECT_FALSE(assets.IsResLoading("data"));
    }
    // The first manager is gone by now, so the resource cannot come from its memory. The version
    // is still 7 and the cache object is shared, so the second load succeeds without another
    // request.
    AssetBundles::AssetsManager again(cache);
    again.DownloadAsync("x", nullptr, nullptr);
    again.AsyncLoadRoutine("data", AssetBundles::AssetsManager::AnyType);
    Frames(4);
    EXPECT_EQ(again.GetResource("data")->Text(), "cached");
    EXPECT_EQ(events, (Events{"ok data"}));
    EXPECT_EQ(fake->Requested(), (std::vector<std::string>{Url("data.ab")}));
}

// ---------------------------------------------------------------- over HTTP

// The queue over libcurl against a loopback server.
class LoopbackDownloadTest : public DownloadTest {
protected:
    using Server = Platform::Services::Testing::LoopbackHttpServer;
    // Replaces the fake client and the example address that the base fixture installed, so it must
    // run after it. The short limits make a stalled transfer fail after about a second of silence,
    // well inside the 15 s that FramesUntil allows.
    void SetUp() override {
        DownloadTest::SetUp();
        fs::create_directories(_root / "served" / "Android");
        server = std::make_unique<Server>((_root / "served").string());
        const std::string base = server->BaseUrl();
        PathConfig::SetResourceUrlSource([base] { return base; });
        Platform::Services::HttpLimits limits;
        limits.ConnectTimeoutSeconds = 2;
        limits.LowSpeedTimeSeconds = 1;
        DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));
    }
    // The queue is reset while the server still answers, and the server stops before the base
    // fixture deletes the folder it serves from.
    void TearDown() override {
        DownloadManager::ResetForTests();
        server.reset();
        DownloadTest::TearDown();
    }
    void Put(const std::string& name, const std::string& body) {
        WriteWhole((_root / "served" / "Android" / name).string(), body);
    }
    // Frames with real time between them until `done`, for at most 15 s.
    void FramesUntil(const std::function<bool()>& done) {
        // The steady clock keeps the limit independent of changes to the system time. The short
        // sleep gives the server and the sockets time to progress between frames. When time runs
        // out, the assertion ends only this helper, and the calling test carries on.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    std::unique_ptr<Server> server;
};

TEST_F(LoopbackDownloadTest, FailedTransfersReportOnceAndLeaveNoFile) {
    using B = Server::Behaviour;
    Put("ok.bin", "fine");
    // Bodies of 300000 bytes leave something to cut off for the two rules that break a transfer
    // midway.
    for (const char* name : {"missing.bin", "stall.bin", "drop.bin", "error.bin"}) Put(name, std::string(300000, 'q'));
    fs::remove((_root / "served" / "Android" / "missing.bin"));
    server->SetRule("/Android/stall.bin", {B::StallMidBody, 0, ""});
    server->SetRule("/Android/drop.bin", {B::DropMidBody, 0, ""});
    server->SetRule("/Android/error.bin", {B::Status, 500, ""});
    // A redirect must not lead from HTTP to a local file, so this ends as an error like the
    // others.
    server->SetRule("/Android/to-passwd", {B::Redirect, 0, "file:///etc/passwd"});
    for (const char* name : {"missing.bin", "stall.bin", "drop.bin", "error.bin", "to-passwd"}) {
        SCOPED_TRACE(name);
        int errors = 0, results = 0;
        DownloadManager::AddDownloadAndSaveTask(
            name, [&](const std::shared_ptr<DownloadTask>&) { ++results; },
            [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        FramesUntil([&] { return DownloadManager::GetDownloadCount() == 0; });
        // Extra frames after the queue has emptied would bring out a second report or a repeated
        // request.
        Frames(3);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(results, 0);
        EXPECT_EQ(server->RequestCount(std::string("/Android/") + name), 1);
        // The folder must exist but be empty, which shows that the bytes received before a break
        // leave no partial file behind.
        ASSERT_TRUE(fs::exists(PathConfig::DownloadedPath()));
        EXPECT_TRUE(fs::is_empty(PathConfig::DownloadedPath()));
    }
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        int errors = 0;
        DownloadManager::AddDownloadUrlTask(url, nullptr, [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        FramesUntil([&] { return DownloadManager::GetDownloadCount() == 0; });
        EXPECT_EQ(errors, 1);
    }
    // No frames are stepped here: a rejected name is reported before the queueing call returns.
    for (const char* name : {"../x", "/etc/x", "a\\b", "a//b"}) {
        int errors = 0;
        DownloadManager::AddDownloadAndSaveTask(name, nullptr, [&](const std::shared_ptr<DownloadTask>&) { ++errors; });
        EXPECT_EQ(errors, 1);
    }
    const int before = server->RequestCount();
    std::string saved;
    // The file is read inside the callback, which shows that it is complete in its final place by
    // the time success is reported. It also shows that the queue still works after all the
    // failures above.
    DownloadManager::AddDownloadAndSaveTask(
        "ok.bin", [&](const std::shared_ptr<DownloadTask>&) { saved = ReadWhole(Downloaded("ok.bin")); }, nullptr);
    FramesUntil([&] { return !saved.empty(); });
    EXPECT_EQ(saved, "fine");
    EXPECT_EQ(server->RequestCount(), before + 1);
}

}  // namespace
}  // namespace Varnik::AssetsBundles
