/*
 * Runs whole resource update passes: fetch the number and MD5 lists, compare them with the
 * accepted pair, clean the download folder, fetch what changed, then store the lists as accepted.
 * Published files are turned into list XML and served bodies; a fixture starts a pass and steps
 * the engine until a callback counts into an Outcome. Log lines and callbacks share one vector, so
 * their order can be checked. The queue, cache and path configuration are process-wide, so the
 * fixtures reset them. One fixture fetches through a fake client, the one derived from it through
 * libcurl and a loopback server.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/DownloadManager.h"
#include "app/ResourceDownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "app/testing/VersionLists.h"
#include "framework/core/base/Exceptions.h"
#include "helpers/FileHelper.h"
#include "helpers/PathConfig.h"
#include "platform/engine/Engine.h"
#include "platform/services/testing/FakeHttpClient.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Varnik::AssetsBundles {
namespace {

namespace fs = std::filesystem;
using Helpers::FileHelper;
using Helpers::PathConfig;
using Platform::Services::Testing::FakeHttpClient;
using Platform::Services::Testing::FakeResponse;
using Platform::Services::Testing::ReadWhole;
using Platform::Services::Testing::WriteWhole;
using Varnik::App::Testing::ListedFile;
using Varnik::App::Testing::Md5ListXml;
using Varnik::App::Testing::Md5Of;
using Varnik::App::Testing::NumListXml;
using Tessil::LogMessageType;
using Lines = std::vector<std::string>;

// A file as the server publishes it.
struct Published {
    std::string Name;
    // Version number for the number list. A pass considers a file only if this differs from the
    // accepted number or the file is new.
    int32_t Num = 1;
    std::string Body;
    // When false, the file is still served and numbered but has no MD5 entry, and a pass then
    // neither fetches nor verifies it.
    bool InMd5List = true;
};

// Keeps the given order, which the tests rely on when they compare fetch order. The MD5 is
// computed from the body, so changing a body is enough to change its listed MD5.
std::vector<ListedFile> ListOf(const std::vector<Published>& files) {
    std::vector<ListedFile> list;
    for (const Published& f : files)
        list.push_back({f.Name, f.Num, f.InMd5List ? std::optional<std::string>(Md5Of(f.Body)) : std::nullopt});
    return list;
}

// Counts callbacks instead of flagging them, so a pass that reports twice shows up as {2, 0} or
// {1, 1} and fails the comparison.
struct Outcome {
    int Successes = 0;
    int Failures = 0;
    bool operator==(const Outcome&) const = default;
};

// Lets a failed comparison print the two counts in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << o.Successes << " success(es), " << o.Failures << " failure(s)";
}

// A fresh engine, queue, cache and path configuration over a temporary data
// folder; the queue fetches through a fake client. Every on-screen log line
// and every callback of a pass land in `lines`, in order.
class ResourceUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("varnik-res-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "data");
        // The resets come before the new sources and the client are installed, since they would
        // otherwise wipe them again.
        PathConfig::ResetForTests();
        const std::string data = (_root / "data").string();
        PathConfig::SetResourceUrlSource([] { return std::string("http://res.example/"); });
        PathConfig::SetPersistentDataSource([data] { return data; });
        DownloadManager::ResetForTests();
        ResourceVersionCache::Instance().Clear();
        engine = std::make_unique<Platform::Engine>();
        fake = std::make_shared<FakeHttpClient>();
        DownloadManager::SetHttpClient(fake);
        // Captures the fixture, so TearDown has to reset both log owners before the fixture is
        // destroyed.
        const auto record = [this](LogMessageType type, const std::string& text) {
            static constexpr const char* Marks[] = {"D ", "I ", "W ", "E "};
            // The mask keeps the index within the four marks whatever the type's value; a value of
            // 3 gives "E ".
            lines.push_back(Marks[static_cast<int>(type) & 3] + text);
        };
        DownloadManager::SetUiLog(record);
        FileHelper::SetUiLog(record);
    }
    void TearDown() override {
        // The queue is reset first, while the engine and the paths it works with still exist.
        // Tests that loop over cases also call TearDown and SetUp themselves, so the pair has to
        // work repeatedly within one test.
        DownloadManager::ResetForTests();
        FileHelper::ResetForTests();
        ResourceVersionCache::Instance().Clear();
        engine.reset();
        PathConfig::ResetForTests();
        fs::remove_all(_root);
    }

    void Frames(int n) {
        // Fixed steps of a sixtieth of a second: with the fake client, progress depends on the
        // number of frames and not on real time.
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    static std::string Downloaded(const std::string& name) { return PathConfig::DownloadedPath() + name; }
    static std::string Url(const std::string& name) { return PathConfig::ConverToUrl(name); }
    // A later response for the same name replaces the earlier one, which is how a refused file is
    // made available again. More steps keep a fetch in flight for longer, so a test can act in the
    // middle of it.
    void Serve(const std::string& name, std::string body, int32_t steps = 1) {
        FakeResponse r;
        r.Body = std::move(body);
        r.Steps = steps;
        fake->SetResponse(Url(name), r);
    }
    void Refuse(const std::string& name) {
        FakeResponse r;
        r.Status = 404;
        r.Error = "The requested URL returned error: 404";
        fake->SetResponse(Url(name), r);
    }
    // Takes raw XML, so a test can serve lists that NumListXml and Md5ListXml would not produce.
    void ServeLists(const std::string& numXml, const std::string& md5Xml) {
        Serve(ResourceDownloadManager::ServerNumList, numXml);
        Serve(ResourceDownloadManager::ServerMd5List, md5Xml);
    }
    void Publish(const std::vector<Published>& files, int32_t steps = 1) {
        // The step count applies to the files only; the lists use the default of one. Files from
        // an earlier Publish stay served, but the new lists no longer name them.
        for (const Published& f : files) Serve(f.Name, f.Body, steps);
        ServeLists(NumListXml(ListOf(files)), Md5ListXml(ListOf(files)));
    }
    static void Put(const std::string& path, const std::string& body) {
        fs::create_directories(fs::path(path).parent_path());
        WriteWhole(path, body);
    }

    // Starts a pass whose callbacks count into `outcome` and note themselves in `lines`.
    void Start(ResourceDownloadManager& manager, Outcome& outcome) {
        // Both callbacks hold a reference to the outcome, so it has to outlive the pass or the
        // manager, whichever ends first.
        manager.DownLoadVersionInfo(
            [this, &outcome] {
                ++outcome.Successes;
                lines.push_back("SUCCESS");
            },
            [this, &outcome] {
                ++outcome.Failures;
                lines.push_back("FAIL");
            });
    }
    // One pass to its end (bounded), then a few frames more to catch a late callback.
    Outcome Run(ResourceDownloadManager& manager) {
        Outcome outcome;
        Start(manager, outcome);
        // Stops at the first callback of either kind. A pass that never ends leaves {0, 0} after
        // 400 frames, which fails the callers' comparisons instead of hanging the test.
        for (int i = 0; i < 400 && outcome.Successes + outcome.Failures == 0; ++i) Frames(1);
        Frames(10);
        return outcome;
    }
    Outcome RunNew() {
        // The manager is destroyed on return, so whatever the next RunNew knows of this pass comes
        // from the cache and the disk.
        ResourceDownloadManager manager;
        return Run(manager);
    }
    // The files (not the lists) requested since `from`, relative to the resource address.
    std::vector<std::string> FilesRequested(size_t from = 0) const {
        std::vector<std::string> files;
        // Each requested address is expected to begin with this base; cutting off its length
        // leaves the bare name, such as "c.ab". The fake client keeps this record, so the loopback
        // tests count requests at the server instead.
        const std::string base = PathConfig::AssetsUrl();
        const auto& requested = fake->Requested();
        for (size_t i = from; i < requested.size(); ++i) {
            const std::string name = requested[i].substr(base.size());
            if (name != ResourceDownloadManager::ServerNumList && name != ResourceDownloadManager::ServerMd5List)
                files.push_back(name);
        }
        return files;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // A search that may only start at position 0 matches nothing but a true prefix; the
        // comparison then adds 1 or 0.
        for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    fs::path _root;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<FakeHttpClient> fake;
    Lines lines;
};

// Expected lines; one that ends in "*" matches every line it begins.
void ExpectLines(const Lines& actual, const Lines& expected) {
    // A wrong count leaves this function at once, so the loop never indexes past the actual lines.
    // The caller still runs on.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& e = expected[i];
        // The star itself is dropped on both sides: "E abc*" compares the first five characters of
        // the actual line with "E abc". An actual line shorter than that simply compares unequal.
        if (!e.empty() && e.back() == '*')
            EXPECT_EQ(actual[i].substr(0, e.size() - 1), e.substr(0, e.size() - 1)) << "line " << i;
        else
            EXPECT_EQ(actual[i], e) << "line " << i;
    }
}

// ---------------------------------------------------------------- lists

TEST(ResourceListParseTest, EntriesInDocumentOrderFirstOneCounting) {
    // Element names, comments and loose text are ignored and spaces around a number are trimmed.
    // The second z.ab, with 9, loses to the first, with 7. The last number is the largest that
    // fits in 32 signed bits.
    const std::string num =
        "<whatever><!-- note --><F FileName=\"z.ab\" Num=\" 7 \"/>text<G FileName=\"a.ab\" Num=\"-3\"/>"
        "<F FileName=\"z.ab\" Num=\"9\"/><F FileName=\"m/k.ab\" Num=\"2147483647\"/></whatever>";
    const VersionNumList nums = ResourceDownloadManager::ParseNumText(num);
    EXPECT_EQ(nums.Entries(), (std::vector<VersionNumList::Entry>{{"z.ab", 7}, {"a.ab", -3}, {"m/k.ab", 2147483647}}));

    // A missing MD5 attribute gives an empty string, where a missing Num would be an error. The
    // second b.ab is dropped here too, so "X" stays.
    const std::string md5 = "<r><e FileName=\"b.ab\" MD5=\"X\"/><e FileName=\"a.ab\"/><e FileName=\"b.ab\" MD5=\"Y\"/></r>";
    const VersionMd5List md5s = ResourceDownloadManager::ParseMD5Text(md5);
    EXPECT_EQ(md5s.Entries(), (std::vector<VersionMd5List::Entry>{{"b.ab", "X"}, {"a.ab", ""}}));
    // A well-formed list without entries is valid and gives an empty result.
    EXPECT_TRUE(ResourceDownloadManager::ParseNumText("<r/>").empty());
}

TEST(ResourceListParseTest, BadListsThrow) {
    const std::string tooMany = [] {
        std::string xml = "<r>";
        // The loop includes the limit, so the list holds exactly one entry too many.
        for (size_t i = 0; i <= ResourceDownloadManager::MaxListEntries; ++i)
            xml += "<e FileName=\"f" + std::to_string(i) + ".ab\" Num=\"1\"/>";
        return xml + "</r>";
    }();
    // The comment's spaces alone fill the byte limit and the tags push the text over it. The list
    // is otherwise valid and has no entries, so only its size can be refused.
    const std::string tooLarge = "<r><!--" + std::string(ResourceDownloadManager::MaxListBytes, ' ') + "--></r>";
    // Each row is built to break one rule. The name rows keep every file inside the download
    // folder and stop a list from naming the list files or the folder that holds the accepted
    // copies.
    const struct {
        const char* Case;
        std::string Xml;
    } cases[] = {
        {"malformed", "<r><e FileName=\"a.ab\" Num=\"1\"></r>"},
        {"no number", "<r><e FileName=\"a.ab\" Num=\"one\"/></r>"},
        {"beyond 32 bits", "<r><e FileName=\"a.ab\" Num=\"2147483648\"/></r>"},
        {"fraction", "<r><e FileName=\"a.ab\" Num=\"1.5\"/></r>"},
        {"missing Num", "<r><e FileName=\"a.ab\"/></r>"},
        {"missing FileName", "<r><e Num=\"1\"/></r>"},
        {"climbing", "<r><e FileName=\"../../x\" Num=\"1\"/></r>"},
        {"rooted", "<r><e FileName=\"/etc/x\" Num=\"1\"/></r>"},
        {"backslash", "<r><e FileName=\"a\\b.ab\" Num=\"1\"/></r>"},
        {"empty part", "<r><e FileName=\"a//b.ab\" Num=\"1\"/></r>"},
        {"a list's own name", "<r><e FileName=\"VersionMD5.xml\" Num=\"1\"/></r>"},
        {"an accepted list", "<r><e FileName=\"Version/VersionNum.xml\" Num=\"1\"/></r>"},
        {"the lists' folder", "<r><e FileName=\"Version\" Num=\"1\"/></r>"},
        {"entity", "<!DOCTYPE r [<!ENTITY e \"a.ab\">]><r><e FileName=\"&e;\" Num=\"1\"/></r>"},
        {"too many entries", tooMany},
        {"too large", tooLarge},
    };
    // Number lists may fail with any standard exception, because syntax, number and name errors
    // need not share a type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_THROW(ResourceDownloadManager::ParseNumText(c.Xml), std::exception);
    }
    // The name rule holds for MD5 lists as well, here with the exact type. An empty MD5 is
    // allowed, so only the climbing path can be the cause.
    EXPECT_THROW(ResourceDownloadManager::ParseMD5Text("<r><e FileName=\"a/../../b\" MD5=\"\"/></r>"),
                 Tessil::DataException);
}

TEST_F(ResourceUpdateTest, TheAcceptedListsReachTheCacheOnlyWhenBothParse) {
    // A recognisable earlier state: it must survive both failed reads below unchanged.
    const std::map<std::string, int32_t> before{{"old.ab", 5}};
    ResourceVersionCache::Instance().SetVersionNum(&before);
    EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo());  // none yet
    EXPECT_EQ(ResourceVersionCache::Instance().VersionNum, before);

    const std::string folder = Downloaded("Version/");
    Put(folder + "VersionNum.xml", NumListXml({{"a.ab", 3, std::nullopt}}));
    // The number list beside it is good, but the e element here is never closed. The cache must
    // keep old.ab, so neither list may be stored until both have parsed.
    Put(folder + "VersionMD5.xml", "<r><e FileName=\"a.ab\" MD5=\"A\"></r>");
    EXPECT_FALSE(ResourceDownloadManager::ParseDownloadedVersionInfo());
    EXPECT_EQ(ResourceVersionCache::Instance().VersionNum, before);

    // With the second list repaired, both maps are replaced as a whole: old.ab is gone and not
    // merged with a.ab.
    Put(folder + "VersionMD5.xml", Md5ListXml({{"a.ab", 3, "A"}}));
    EXPECT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
    EXPECT_EQ(ResourceVersionCache::Instance().VersionNum, (std::map<std::string, int32_t>{{"a.ab", 3}}));
    EXPECT_EQ(ResourceVersionCache::Instance().VersionMD5, (std::map<std::string, std::string>{{"a.ab", "A"}}));
}

// ---------------------------------------------------------------- one pass

TEST_F(ResourceUpdateTest, FirstStartFetchesTheListedFilesInListOrderAfterTheCleanUp) {
    // Leftovers at the top and in a subfolder, and files that carry a list's name. The clean-up
    // deletes the first two but spares a list name even in a subfolder.
    Put(Downloaded("old.ab"), "stale");
    Put(Downloaded("sub/deep.ab"), "stale");
    Put(Downloaded("sub/VersionMD5.xml"), "kept by its name");
    Put(Downloaded("VersionNum.xml"), "an old fresh copy");
    // The order is deliberately not alphabetical, so fetching in list order cannot be confused
    // with fetching in sorted order.
    const std::vector<Published> files{
        {"c.ab", 2, "gamma"}, {"a.ab", 1, "alpha"}, {"nomd5.ab", 1, "never", false}, {"b.ab", 3, "beta"}};
    Publish(files);

    ResourceDownloadManager manager;
    EXPECT_EQ(Run(manager), (Outcome{1, 0}));
    // nomd5.ab is missing because it has no MD5 entry, although it is new in the number list and
    // the server has it.
    EXPECT_EQ(FilesRequested(), (std::vector<std::string>{"c.ab", "a.ab", "b.ab"}));
    // The queue runs one fetch at a time; a failing file can therefore stop those behind it.
    EXPECT_EQ(fake->MaxConcurrent(), 1);
    const std::string accepted = Downloaded("Version/");
    // The two errors at the start are normal on a first run, as there are no accepted lists to
    // read, and they do not end the pass. The 4 and the 3 are the entries of the number and MD5
    // lists. The accepted copies are written after the last file, so a pass that breaks off
    // earlier accepts nothing and the next one compares with the old state.
    ExpectLines(lines, {
                           "D 开始读取本地资源描述...",
                           "E 读取VersionNum.xml失败: *",
                           "E 读取VersionMD5.xml失败: *",
                           "D 下载资源版本信息",
                           "I 下载成功: " + Url("Version/VersionNum.xml"),
                           "D 成功下载资源版本信息",
                           "D 完成解析版本信息",
                           "I 下载成功: " + Url("Version/VersionMD5.xml"),
                           "D 成功下载资源MD5",
                           "D 完成解析资源MD5",
                           "D 开始比较资源版本",
                           "D 更新资源版本 4 ：True",
                           "D 更新资源MD5:3 ：True",
                           "D 删除无用文件",
                           "I 下载成功: " + Url("c.ab"),
                           "I 成功下载资源：c.ab",
                           "I 下载成功: " + Url("a.ab"),
                           "I 成功下载资源：a.ab",
                           "I 下载成功: " + Url("b.ab"),
                           "I 成功下载资源：b.ab",
                           "D 写入成功" + accepted + "VersionNum.xml",
                           "D 写入成功" + accepted + "VersionMD5.xml",
                           "SUCCESS",
                       });
    EXPECT_FALSE(fs::exists(Downloaded("old.ab")));
    EXPECT_FALSE(fs::exists(Downloaded("sub/deep.ab")));
    EXPECT_TRUE(fs::is_directory(Downloaded("sub")));
    EXPECT_EQ(ReadWhole(Downloaded("sub/VersionMD5.xml")), "kept by its name");
    EXPECT_EQ(ReadWhole(Downloaded("b.ab")), "beta");
    EXPECT_FALSE(fs::exists(Downloaded("nomd5.ab")));
    // The accepted copies hold the served text unchanged, not a list rebuilt from the parsed
    // entries.
    EXPECT_EQ(ReadWhole(accepted + "VersionNum.xml"), NumListXml(ListOf(files)));
    EXPECT_EQ(ReadWhole(accepted + "VersionMD5.xml"), Md5ListXml(ListOf(files)));
    const auto& cache = ResourceVersionCache::Instance();
    // nomd5.ab makes the difference: it counts among the numbers but has no MD5.
    EXPECT_EQ(cache.VersionNum.size(), 4u);
    EXPECT_EQ(cache.VersionMD5.size(), 3u);
    // The names stay readable after the pass has ended, while the counter of outstanding files is
    // down to zero.
    EXPECT_EQ(manager.UpdateList(), (std::vector<std::string>{"c.ab", "a.ab", "b.ab"}));
    EXPECT_EQ(manager.TotalDown(), 0);
    // The file missing from the MD5 list is never verified either.
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
}

TEST_F(ResourceUpdateTest, ASecondPassFetchesWhatChangedInNumberAndMd5) {
    const std::vector<Published> first{{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}};
    // A file is fetched when its number is new or changed and its listed MD5 is new or changed
    // too. Promoted tells whether the new lists become the accepted ones, which takes a change in
    // the number list. So new numbers over equal bodies promote without a fetch, while a new MD5
    // under an old number does nothing. Md5Check is the result of verifying the disk against the
    // cache afterwards.
    const struct {
        const char* Case;
        std::vector<Published> Second;
        std::vector<std::string> Fetched;
        bool Promoted;
        bool Md5Check;
    } cases[] = {
        {"identical", first, {}, false, true},
        {"numbers only", {{"a.ab", 2, "alpha"}, {"b.ab", 2, "beta"}}, {}, true, true},
        {"MD5 alone changed", {{"a.ab", 1, "alpha2"}, {"b.ab", 1, "beta"}}, {}, false, true},
        // a's new MD5 reaches the cache with b's change, but a is not fetched.
        {"MD5 changed beside a change", {{"a.ab", 1, "alpha2"}, {"b.ab", 2, "beta2"}}, {"b.ab"}, true, false},
        {"changed and new", {{"c.ab", 1, "gamma"}, {"a.ab", 1, "alpha"}, {"b.ab", 2, "beta2"}}, {"c.ab", "b.ab"}, true, true},
        {"changed but not in the MD5 list", {{"a.ab", 1, "alpha"}, {"b.ab", 2, "beta2", false}}, {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Gives each case an empty folder, cache and fake client, so no case starts from the lists
        // accepted by the one before.
        TearDown();
        SetUp();
        Publish(first);
        ASSERT_EQ(RunNew(), (Outcome{1, 0}));
        // Named by no list, so its removal shows that the clean-up runs even when the lists are
        // identical.
        Put(Downloaded("stray.ab"), "not listed");
        Publish(c.Second);
        // Requests of the first pass lie before this mark and are left out of the comparison.
        const size_t mark = fake->Requested().size();
        lines.clear();

        ResourceDownloadManager manager;
        EXPECT_EQ(Run(manager), (Outcome{1, 0}));
        EXPECT_EQ(FilesRequested(mark), c.Fetched);
        EXPECT_EQ(manager.IsNewVersion(), c.Promoted);
        // Promotion writes two files, the number list and the MD5 list; without it neither is
        // touched.
        EXPECT_EQ(CountPrefix("D 写入成功"), c.Promoted ? 2 : 0);
        // The lists expected to stand afterwards, on disk and in the cache: the new ones if
        // promoted, otherwise still those of the first pass.
        const auto& shown = c.Promoted ? c.Second : first;
        EXPECT_EQ(ReadWhole(Downloaded("Version/VersionNum.xml")), NumListXml(ListOf(shown)));
        EXPECT_EQ(ReadWhole(Downloaded("Version/VersionMD5.xml")), Md5ListXml(ListOf(shown)));
        EXPECT_EQ(ResourceVersionCache::Instance().VersionNum.size(), shown.size());
        EXPECT_FALSE(fs::exists(Downloaded("stray.ab")));
        // Where b.ab changed but lost its MD5 entry, the disk still holds the old body; the check
        // passes because an unlisted file is not looked at.
        EXPECT_EQ(ResourceDownloadManager::Md5ConsistencyCheck(), c.Md5Check);
        if (c.Fetched.empty()) {
            // Success comes at once after the clean-up (and the copies).
            const auto at = std::find(lines.begin(), lines.end(), "D 删除无用文件");
            ASSERT_NE(at, lines.end());
            // Counted from the clean-up line to the end: that line, two copies and SUCCESS make 4;
            // without copies only 2 remain.
            EXPECT_EQ(lines.end() - at, c.Promoted ? 4 : 2) << ::testing::PrintToString(lines);
            EXPECT_EQ(lines.back(), "SUCCESS");
        }
    }
}

TEST_F(ResourceUpdateTest, ADroppedFileGoesWithTheCleanUpAfterThePromotingPass) {
    Publish({{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}});
    ASSERT_EQ(RunNew(), (Outcome{1, 0}));
    // b.ab leaves the list while a.ab gets a new number over the same body, so this pass promotes
    // its lists without fetching a file.
    Publish({{"a.ab", 2, "alpha"}});
    ASSERT_EQ(RunNew(), (Outcome{1, 0}));
    EXPECT_EQ(ReadWhole(Downloaded("b.ab")), "beta");  // still there during the dropping pass
    // The accepted and the served lists now agree and neither names b.ab, so the clean-up of this
    // third pass removes it.
    ASSERT_EQ(RunNew(), (Outcome{1, 0}));
    EXPECT_FALSE(fs::exists(Downloaded("b.ab")));
    EXPECT_EQ(ReadWhole(Downloaded("a.ab")), "alpha");
}

TEST_F(ResourceUpdateTest, TheMd5CheckComparesExactlyAndReadsOnlyInsideTheFolder) {
    Put(Downloaded("good.ab"), "payload");
    Put(Downloaded("sub/deep.ab"), "deep");
    Put((_root / "data" / "outside.ab").string(), "outside");
    // The list row below gives this link the right digest of its target, so only the way out of
    // the folder can fail it.
    fs::create_symlink(_root / "data" / "outside.ab", Downloaded("link.ab"));
    const std::string good = Md5Of("payload");
    std::string lower = good;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Makes sure the digest contains a letter; with digits alone the lower-case row would equal
    // the matching one and test nothing.
    ASSERT_NE(lower, good);
    // An empty MD5 means the file is not checked, so even a missing one passes. A real digest for
    // a missing file fails, as does a correct digest for a file reached by climbing out of the
    // folder.
    const struct {
        const char* Case;
        std::map<std::string, std::string> List;
        bool Passes;
    } cases[] = {
        {"empty list", {}, true},
        {"matching", {{"good.ab", good}, {"sub/deep.ab", Md5Of("deep")}}, true},
        {"lower-case digits", {{"good.ab", lower}}, false},
        {"another digest", {{"good.ab", Md5Of("other")}}, false},
        {"empty MD5 of a missing file", {{"missing.ab", ""}, {"good.ab", good}}, true},
        {"missing file", {{"missing.ab", good}}, false},
        {"climbing name", {{"../outside.ab", Md5Of("outside")}}, false},
        {"link out of the folder", {{"link.ab", Md5Of("outside")}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Only the MD5 map is replaced: the check takes its names and digests from the cache and
        // not from the accepted list on disk.
        ResourceVersionCache::Instance().SetVersionMd5(&c.List);
        EXPECT_EQ(ResourceDownloadManager::Md5ConsistencyCheck(), c.Passes);
    }
}

// ---------------------------------------------------------------- failures

TEST_F(ResourceUpdateTest, ABadListFailsThePassBeforeAnythingIsFetchedOrDeleted) {
    const std::string goodNum = NumListXml({{"a.ab", 1, std::nullopt}});
    const std::string goodMd5 = Md5ListXml({{"a.ab", 1, "A"}});
    // Line is the error expected for the list that failed. The number list is read first, so rows
    // with a bad one pair it with a good MD5 list, and the other way round.
    const struct {
        const char* Case;
        std::string Num;
        std::string Md5;
        const char* Line;
    } cases[] = {
        {"malformed number list", "<r><e FileName=\"a.ab\" Num=\"1\"></r>", goodMd5, "E 下载资源版本出错"},
        {"no integer", "<r><e FileName=\"a.ab\" Num=\"99999999999\"/></r>", goodMd5, "E 下载资源版本出错"},
        {"climbing name", "<r><e FileName=\"../../x\" Num=\"1\"/></r>", goodMd5, "E 下载资源版本出错"},
        {"entity", "<!DOCTYPE r [<!ENTITY e \"a.ab\">]><r><e FileName=\"&e;\" Num=\"1\"/></r>", goodMd5,
         "E 下载资源版本出错"},
        {"too large", "<r><!--" + std::string(ResourceDownloadManager::MaxListBytes, ' ') + "--></r>", goodMd5,
         "E 下载资源版本出错"},
        {"malformed MD5 list", goodNum, "<r><e FileName=\"a.ab\" MD5=\"A\"", "E 下载资源MD5出错"},
        {"climbing MD5 name", goodNum, "<r><e FileName=\"../../x\" MD5=\"A\"/></r>", "E 下载资源MD5出错"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The fixture is not rebuilt between these cases, because a pass that fails on a list must
        // leave nothing behind that could affect the next.
        lines.clear();
        // No list names this file, so a clean-up would delete it; that it stays shows the pass
        // ended before that step.
        Put(Downloaded("stray.ab"), "stays");
        ServeLists(c.Num, c.Md5);
        // The file is available, so a fetch begun by mistake would succeed and appear among the
        // requests.
        Serve("a.ab", "alpha");
        const size_t mark = fake->Requested().size();
        EXPECT_EQ(RunNew(), (Outcome{0, 1}));
        EXPECT_TRUE(FilesRequested(mark).empty());
        EXPECT_EQ(ReadWhole(Downloaded("stray.ab")), "stays");
        EXPECT_FALSE(fs::exists(Downloaded("Version")));
        // The climbing names must not leave a file beside the data folder either.
        EXPECT_FALSE(fs::exists(_root / "x"));
        const auto at = std::find(lines.begin(), lines.end(), c.Line);
        ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
        // The parse error follows at Error, then the failure callback, and nothing else.
        ASSERT_EQ(lines.end() - at, 3) << ::testing::PrintToString(lines);
        // The text of the parse error is left open; it only has to be logged as an error and hold
        // something beyond the two-character mark.
        EXPECT_EQ(at[1].substr(0, 2), "E ");
        EXPECT_GT(at[1].size(), 2u);
        EXPECT_EQ(at[2], "FAIL");
    }
}

TEST_F(ResourceUpdateTest, AFailedFetchFailsThePassOnceAndDropsItsQueuedFiles) {
    const std::vector<Published> files{{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}, {"c.ab", 1, "gamma"}};
    // Refused is the name answered with 404. Fetched lists the files requested up to the failure,
    // the refused one included, since it was asked for before it failed.
    const struct {
        const char* Case;
        std::string Refused;
        const char* Line;
        std::vector<std::string> Fetched;
    } cases[] = {
        {"number list", ResourceDownloadManager::ServerNumList, "E 下载资源版本出错", {}},
        {"MD5 list", ResourceDownloadManager::ServerMd5List, "E 下载资源MD5出错", {}},
        {"second file", "b.ab", "E 下载资源失败：b.ab", {"a.ab", "b.ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TearDown();
        SetUp();
        Publish(files);
        Refuse(c.Refused);
        EXPECT_EQ(RunNew(), (Outcome{0, 1}));
        // One failure line per pass: files dropped from the queue are not reported as failures of
        // their own.
        EXPECT_EQ(Count(c.Line), 1);
        EXPECT_EQ(lines.back(), "FAIL");
        EXPECT_FALSE(fs::exists(Downloaded("Version")));
        // The queue moves on with the next task; the failed pass's files are gone from it.
        Serve("other.txt", "other");
        // An unrelated task, added directly to the queue, shows that the failure neither blocks
        // the queue nor leaves old tasks in front of it.
        int others = 0;
        DownloadManager::AddDownloadAndSaveTask(
            "other.txt", [&](const std::shared_ptr<DownloadTask>&) { ++others; }, nullptr);
        // More frames than the new task needs, so a leftover file of the failed pass would have
        // time to be requested as well.
        Frames(20);
        EXPECT_EQ(others, 1);
        auto fetched = c.Fetched;
        fetched.push_back("other.txt");
        // For the refused second file this expects a.ab, b.ab and other.txt; c.ab was queued
        // behind b.ab and must never be asked for.
        EXPECT_EQ(FilesRequested(), fetched);
        EXPECT_EQ(DownloadManager::GetDownloadCount(), 0);
    }
}

TEST_F(ResourceUpdateTest, ARetryFromInsideTheFailureCallbackRunsToItsEnd) {
    Publish({{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}});
    Refuse("b.ab");
    ResourceDownloadManager manager;
    Outcome outcome;
    manager.DownLoadVersionInfo([&] { ++outcome.Successes; },
                                [&] {
                                    // Runs inside the manager's own failure call. The same manager
                                    // is started again before that call returns, so it has to be
                                    // finished with the old pass and able to take new callbacks
                                    // while one of them is running.
                                    ++outcome.Failures;
                                    // Has to come before the restart, or the second pass would
                                    // meet the same 404.
                                    Serve("b.ab", "beta");
                                    manager.DownLoadVersionInfo([&] { ++outcome.Successes; },
                                                                [&] { ++outcome.Failures; });
                                });
    // Plain frames instead of Run, which would count the first failure as the end; here the second
    // pass has to finish too.
    Frames(100);
    EXPECT_EQ(outcome, (Outcome{1, 1}));
    // a.ab is requested again although the first pass had saved it: that pass accepted no lists,
    // so the retry still sees every file as new.
    EXPECT_EQ(FilesRequested(), (std::vector<std::string>{"a.ab", "b.ab", "a.ab", "b.ab"}));
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
}

TEST_F(ResourceUpdateTest, ANewPassDropsTheResultsAndTasksOfTheRunningOne) {
    // Four steps per file leave frames in which a.ab has been requested but has not arrived.
    Publish({{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}, {"c.ab", 1, "gamma"}}, 4);
    ResourceDownloadManager manager;
    Outcome first;
    Start(manager, first);
    // Stops at the first file request, which is the moment the second pass has to interrupt.
    for (int i = 0; i < 200 && FilesRequested().empty(); ++i) Frames(1);
    ASSERT_EQ(FilesRequested(), (std::vector<std::string>{"a.ab"}));  // a in flight, b and c queued
    Outcome second;
    Start(manager, second);
    for (int i = 0; i < 400 && second.Successes + second.Failures == 0; ++i) Frames(1);
    // Extra frames for a late result of the first pass to appear, if it were still delivered.
    Frames(20);
    // An interrupted pass reports neither success nor failure; whoever starts a new one gets no
    // word about the old.
    EXPECT_EQ(first, (Outcome{0, 0}));
    EXPECT_EQ(second, (Outcome{1, 0}));
    // The first pass's a finished but counted nothing; b and c ran once, for the second pass.
    EXPECT_EQ(FilesRequested(), (std::vector<std::string>{"a.ab", "a.ab", "b.ab", "c.ab"}));
    // a.ab was requested twice but logged as a success once, so the late arrival of the first
    // request was not taken for the second pass.
    EXPECT_EQ(Count("I 成功下载资源：a.ab"), 1);
    EXPECT_EQ(manager.TotalDown(), 0);

    // A manager that goes away mid-pass takes its queued files along and calls nothing.
    Publish({{"a.ab", 2, "alpha2"}, {"b.ab", 2, "beta2"}}, 4);
    const size_t mark = fake->Requested().size();
    // Declared outside the block, so the callbacks' reference would still be valid if one were
    // called after the manager is gone.
    Outcome gone;
    {
        ResourceDownloadManager shortLived;
        Start(shortLived, gone);
        for (int i = 0; i < 200 && FilesRequested(mark).empty(); ++i) Frames(1);
        ASSERT_EQ(FilesRequested(mark), (std::vector<std::string>{"a.ab"}));
    }
    // Long enough for a.ab to finish and for b.ab to start, had it stayed in the queue.
    Frames(40);
    EXPECT_EQ(gone, (Outcome{0, 0}));
    EXPECT_EQ(FilesRequested(mark), (std::vector<std::string>{"a.ab"}));
    EXPECT_EQ(DownloadManager::GetDownloadCount(), 0);
}

TEST_F(ResourceUpdateTest, AcceptedListsAreWrittenOnlyIntoARealFolder) {
    Publish({{"a.ab", 1, "alpha"}});
    // A folder where the accepted number list goes: the copy fails, and so does the pass.
    fs::create_directories(Downloaded("Version/VersionNum.xml"));
    // All fetches succeed here; it is the final step of writing the accepted list that turns the
    // pass into a failure.
    EXPECT_EQ(RunNew(), (Outcome{0, 1}));
    EXPECT_EQ(CountPrefix("E 写入失败"), 1);
    EXPECT_EQ(lines.back(), "FAIL");
    // The cache keeps the lists that were accepted before.
    EXPECT_TRUE(ResourceVersionCache::Instance().VersionNum.empty());
    // Clears the obstacle, so the next pass starts without a Version folder.
    fs::remove_all(Downloaded("Version"));

    // A link in place of the folder is cleaned up as a name: nothing lands outside.
    const fs::path outside = _root / "outside";
    fs::create_directories(outside);
    // Writing through this link would put the accepted lists into the outside folder.
    fs::create_directory_symlink(outside, Downloaded("Version"));
    lines.clear();
    EXPECT_EQ(RunNew(), (Outcome{1, 0}));
    EXPECT_TRUE(fs::is_empty(outside));
    // The status is taken of the name itself, without following a link, so this holds only if a
    // real folder has replaced the link.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(Downloaded("Version"))));
    // The lists can be read back from the new folder, so they were written there and not merely
    // reported as written.
    EXPECT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
}

TEST_F(ResourceUpdateTest, TheCleanUpAndTheWipeNeverFollowLinks) {
    Publish({{"keep.ab", 1, "kept"}});
    ASSERT_EQ(RunNew(), (Outcome{1, 0}));
    const fs::path outside = _root / "outside";
    // Two targets outside the folder. The inner file shares its name with a listed one, so it also
    // shows whether a link is followed when names match.
    Put((outside / "target.ab").string(), "target");
    Put((outside / "inner" / "keep.ab").string(), "inner");
    Put(Downloaded("junk.ab"), "junk");
    Put(Downloaded("sub/junk.ab"), "junk");
    fs::create_symlink(outside / "target.ab", Downloaded("file-link.ab"));
    fs::create_directory_symlink(outside / "inner", Downloaded("folder-link"));

    ASSERT_EQ(RunNew(), (Outcome{1, 0}));  // identical lists: only the clean-up acts
    EXPECT_FALSE(fs::exists(Downloaded("junk.ab")));
    EXPECT_FALSE(fs::exists(Downloaded("sub/junk.ab")));
    // Asks about the link and not its target: with a plain exists, a link left behind after its
    // target was deleted would already count as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Downloaded("file-link.ab"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Downloaded("folder-link"))));
    EXPECT_EQ(ReadWhole(Downloaded("keep.ab")), "kept");
    // Both targets are intact, so the clean-up removed the links and did not reach through them.
    EXPECT_EQ(ReadWhole((outside / "target.ab").string()), "target");
    EXPECT_EQ(ReadWhole((outside / "inner" / "keep.ab").string()), "inner");

    // A link again, this time in a subfolder and under a listed name, for the wipe to remove.
    fs::create_symlink(outside / "target.ab", Downloaded("sub/keep.ab"));
    ResourceDownloadManager manager;
    lines.clear();
    manager.DeleteAllFilesAndReset();
    // The wipe writes one line and calls no callback, since it belongs to no pass.
    EXPECT_EQ(lines, (Lines{"D 删除全部资源"}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Downloaded("sub/keep.ab"))));
    EXPECT_TRUE(fs::is_directory(Downloaded("sub")));
    EXPECT_TRUE(fs::is_directory(Downloaded("Version")));
    EXPECT_TRUE(fs::is_empty(Downloaded("sub")));
    // Unlike the clean-up, the wipe also takes the accepted lists. The folders themselves stay,
    // emptied.
    EXPECT_TRUE(fs::is_empty(Downloaded("Version")));
    EXPECT_FALSE(fs::exists(Downloaded("keep.ab")));
    EXPECT_EQ(ReadWhole((outside / "target.ab").string()), "target");
    // The cache is emptied together with the disk; otherwise the next pass would find the numbers
    // unchanged and fetch nothing.
    EXPECT_TRUE(ResourceVersionCache::Instance().VersionNum.empty());
    EXPECT_TRUE(ResourceVersionCache::Instance().VersionMD5.empty());
}

// ---------------------------------------------------------------- over HTTP

// The update over libcurl against a loopback server that serves "served/".
class LoopbackResourceTest : public ResourceUpdateTest {
protected:
    using Server = Platform::Services::Testing::LoopbackHttpServer;
    void SetUp() override {
        // The base comes first: it makes the root folder and resets the process-wide state. Its
        // fake client and address are then replaced by the ones below.
        ResourceUpdateTest::SetUp();
        // The lists are written here without creating folders first, so the Version folder has to
        // exist beforehand.
        fs::create_directories(_root / "served" / "Android" / "Version");
        server = std::make_unique<Server>((_root / "served").string());
        const std::string base = server->BaseUrl();
        PathConfig::SetResourceUrlSource([base] { return base; });
        UseClient({});
    }
    void TearDown() override {
        // The queue is reset while the server still runs, so no transfer is left without its other
        // end. The base resets it a second time, which does no harm.
        DownloadManager::ResetForTests();
        server.reset();
        ResourceUpdateTest::TearDown();
    }
    void UseClient(Platform::Services::HttpLimits limits) {
        // Overrides the caller's timeouts but keeps its other limits, such as the body cap. Two
        // seconds let a stalled transfer fail well within the 20 that a pass may take.
        limits.ConnectTimeoutSeconds = 2;
        limits.LowSpeedTimeSeconds = 2;
        DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));
    }
    std::string ServedPath(const std::string& name) const { return (_root / "served" / "Android" / name).string(); }
    void PublishServed(const std::vector<Published>& files) {
        for (const Published& f : files) Put(ServedPath(f.Name), f.Body);
        WriteWhole(ServedPath(ResourceDownloadManager::ServerNumList), NumListXml(ListOf(files)));
        WriteWhole(ServedPath(ResourceDownloadManager::ServerMd5List), Md5ListXml(ListOf(files)));
    }
    // Counts since the server started, so the figures in a test add up over all its passes.
    int Requests(const std::string& name) const { return server->RequestCount("/Android/" + name); }
    // One pass to its end, frames with real time between them, for at most 20 s.
    Outcome RunOverHttp(ResourceDownloadManager& manager) {
        Outcome outcome;
        Start(manager, outcome);
        // Bounded by the clock and not by frames, because a socket transfer needs real time
        // however quickly the engine is stepped.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (outcome.Successes + outcome.Failures == 0 && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(5);
        return outcome;
    }
    Outcome RunOverHttp() {
        ResourceDownloadManager manager;
        return RunOverHttp(manager);
    }
    static std::string Sample(const char* name) { return ReadWhole(std::string(VARNIK_SOURCE_DIR) + "/content/sample/" + name); }
    std::unique_ptr<Server> server;
};

TEST_F(LoopbackResourceTest, ARetryFetchesEachFileOnceAndSucceedsOnce) {
    PublishServed({{"a.ab", 1, "alpha"}, {"b.ab", 1, "beta"}, {"c.ab", 1, "gamma"}});
    // The server answers b.ab with status 500, an error in the middle of the list: a.ab is already
    // saved and c.ab still waits.
    server->SetRule("/Android/b.ab", {Server::Behaviour::Status, 500, ""});
    ResourceDownloadManager manager;
    EXPECT_EQ(RunOverHttp(manager), (Outcome{0, 1}));
    EXPECT_EQ(Requests("a.ab"), 1);
    // One request only: neither the queue nor the manager repeats a failed file by itself, so a
    // retry is up to the caller.
    EXPECT_EQ(Requests("b.ab"), 1);
    EXPECT_EQ(Requests("c.ab"), 0);

    // An empty rule restores normal serving of the file.
    server->SetRule("/Android/b.ab", {});
    EXPECT_EQ(RunOverHttp(manager), (Outcome{1, 0}));
    EXPECT_EQ(Requests(ResourceDownloadManager::ServerNumList), 2);
    EXPECT_EQ(Requests(ResourceDownloadManager::ServerMd5List), 2);
    // Totals over both passes: a.ab comes again because the failed pass accepted nothing, and c.ab
    // stands at 1 because the first pass never reached it.
    EXPECT_EQ(Requests("a.ab"), 2);
    EXPECT_EQ(Requests("b.ab"), 2);
    EXPECT_EQ(Requests("c.ab"), 1);
    EXPECT_EQ(Count("SUCCESS"), 1);
    EXPECT_EQ(Count("FAIL"), 1);
    EXPECT_EQ(manager.UpdateList(), (std::vector<std::string>{"a.ab", "b.ab", "c.ab"}));
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
}

TEST_F(LoopbackResourceTest, AFileBeyondTheQueuesCapFailsThePass) {
    Platform::Services::HttpLimits limits;
    // The five bytes of small.ab fit under this cap and the 20000 of big.ab do not, so the pass
    // fails at its second file.
    limits.MaxSavedBodyBytes = 4096;
    UseClient(limits);
    PublishServed({{"small.ab", 1, "small"}, {"big.ab", 1, std::string(20000, 'b')}});
    EXPECT_EQ(RunOverHttp(), (Outcome{0, 1}));
    EXPECT_EQ(Count("E 下载资源失败：big.ab"), 1);
    // No partial file stays under the final name, where it could be taken for a finished download.
    EXPECT_FALSE(fs::exists(Downloaded("big.ab")));
    EXPECT_FALSE(fs::exists(Downloaded("Version")));
}

TEST_F(LoopbackResourceTest, SampleBundlesDownloadUpdateAndRecover) {
    std::vector<Published> bundles{
        {"data.ab", 1, Sample("data.json")}, {"config.ab", 1, Sample("config.xml")}, {"text.ab", 1, Sample("text.xml")}};
    // An empty sample would make the comparisons of content below meaningless.
    ASSERT_FALSE(bundles[0].Body.empty());
    PublishServed(bundles);

    // The boot's first run: everything arrives and checks out.
    EXPECT_EQ(RunOverHttp(), (Outcome{1, 0}));
    for (const auto& b : bundles) {
        EXPECT_EQ(Requests(b.Name), 1) << b.Name;
        EXPECT_EQ(ReadWhole(Downloaded(b.Name)), b.Body) << b.Name;
    }
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());

    // The server changes one bundle: a later boot reads the accepted lists and fetches that one only.
    ResourceVersionCache::Instance().Clear();
    // Clearing the cache stands for a restart: the files are still on disk, and what was accepted
    // has to be read back from there.
    ASSERT_TRUE(ResourceDownloadManager::ParseDownloadedVersionInfo());
    // Number and body both change, as either alone would not lead to a fetch; the new body gives
    // the new MD5.
    bundles[2].Num = 2;
    bundles[2].Body += "<!-- revised -->\n";
    PublishServed(bundles);
    EXPECT_EQ(RunOverHttp(), (Outcome{1, 0}));
    // Still the one request from the first run, which shows that the lists read back from disk
    // were used in the comparison.
    EXPECT_EQ(Requests("data.ab"), 1);
    EXPECT_EQ(Requests("config.ab"), 1);
    EXPECT_EQ(Requests("text.ab"), 2);
    EXPECT_EQ(ReadWhole(Downloaded("text.ab")), bundles[2].Body);
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());

    // A file spoiled on disk fails the check; the wipe and a new pass bring it back.
    WriteWhole(Downloaded("config.ab"), "spoiled");
    // The size and date of the file play no part in this expectation; it is the content that no
    // longer gives the listed MD5.
    EXPECT_FALSE(ResourceDownloadManager::Md5ConsistencyCheck());
    ResourceDownloadManager manager;
    // Needed before the new pass: the lists are unchanged, so without the wipe the pass would see
    // nothing to fetch and leave the spoiled file in place.
    manager.DeleteAllFilesAndReset();
    EXPECT_EQ(RunOverHttp(manager), (Outcome{1, 0}));
    // Fetched again although its number never changed, because after the wipe each listed file
    // counts as new.
    EXPECT_EQ(Requests("config.ab"), 2);
    EXPECT_EQ(ReadWhole(Downloaded("config.ab")), bundles[1].Body);
    EXPECT_TRUE(ResourceDownloadManager::Md5ConsistencyCheck());
}

}  // namespace
}  // namespace Varnik::AssetsBundles
