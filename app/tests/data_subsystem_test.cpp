/*
 * Runs the data module as the start-up does: content is packed into bundles, listed in the version
 * cache, taken in by the download queue and read into global stores, and the tests then look at
 * the loaded flag, the on-screen log, the data service and the local save. The base fixture builds
 * this world over a temporary folder with a fake HTTP client; one derived fixture loads a small
 * fixture store first, another puts a loopback server behind the queue. Bundles already in the
 * download folder finish inside the action, while requested ones need engine steps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "app/DataStage.h"
#include "app/DataSubSystem.h"
#include "app/Host.h"
#include "app/DownloadManager.h"
#include "app/ResourceVersionCache.h"
#include "app/testing/ContentPack.h"
#include "config/InfoManagers.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "helpers/PathConfig.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "platform/engine/Engine.h"
#include "platform/services/Preferences.h"
#include "platform/services/testing/FakeHttpClient.h"
#include "platform/services/testing/LoopbackHttpServer.h"
#include "platform/services/testing/ServicesTestSupport.h"
#include "platform/services/ServiceSet.h"
#include "registry/AppPrefs.h"
#include "registry/Rexes.h"

namespace Varnik::App {
namespace {

namespace fs = std::filesystem;
using AssetsBundles::DownloadManager;
using AssetsBundles::ResourceVersionCache;
using Client::Rexes;
using Helpers::PathConfig;
using Platform::Services::Testing::FakeHttpClient;
using Platform::Services::Testing::FakeResponse;
using Platform::Services::Testing::LogRecorder;
using Platform::Services::Testing::WriteWhole;
using Tessil::LogMessageType;
using Tessil::String;
using Keys = std::vector<std::string>;

const fs::path Sample = fs::path(VARNIK_SOURCE_DIR) / "content" / "sample";

// A small store with the five collections the module indexes. Series and
// main levels carry table ids, so their data ids ("MainLevel.M1") differ
// from their keys; pets B, C, E and F tie on rarity and unlock rank.
std::string Pet(const char* key, bool enabled, bool abandoned, const char* rare, int rank) {
    return std::string("{\"Key\": \"") + key + "\", \"Component\": [{\"@type\": \"Model.ktype|PetInfo\", \"Enabled\": " +
           (enabled ? "true" : "false") + ", \"Abandoned\": " + (abandoned ? "true" : "false") + ", \"Rare\": \"" +
           rare + "\", \"UnlockRankLevel\": " + std::to_string(rank) + "}]}";
}
// The series is named by its data id, "LevelSeries.S1", and not by its bare key, "S1"; the tests
// expect the same form back from GetLevelSeriesKey.
std::string Level(const char* key, const char* type, const char* series) {
    return std::string("{\"Key\": \"") + key + "\", \"Component\": [{\"@type\": \"Model.ktype|LevelBasicInfo\", " +
           "\"LevelType\": \"" + type + "\", \"Series\": \"" + series + "\"}]}";
}
std::string Text(const char* key, const char* text) {
    return std::string("{\"Key\": \"") + key + "\", \"Component\": [{\"@type\": \"Model.ktype|ClientTextInfo\", " +
           "\"Text\": \"" + text + "\"}]}";
}
// Joins finished rows into one collection. A null table leaves TableId out; with one, the row "M1"
// of table "MainLevel" gets the data id "MainLevel.M1".
std::string Collection(const char* key, const char* table, const std::vector<std::string>& rows) {
    std::string s = std::string("{\"AssetKey\": \"") + key + "\", ";
    if (table) s += std::string("\"TableId\": \"") + table + "\", ";
    s += "\"Data\": [";
    for (size_t i = 0; i < rows.size(); ++i) s += (i ? ", " : "") + rows[i];
    return s + "]}";
}
// Without M2 the store also loses pet A, so one flag changes both an index and a pet list: M3
// moves from place 2 to place 1 among the main levels, and five listed pets remain of six.
std::string FixtureStore(bool withM2 = true) {
    std::vector<std::string> main{Level("M1", "Main", "LevelSeries.S1")};
    if (withM2) main.push_back(Level("M2", "Main", "LevelSeries.S1"));
    main.push_back(Level("M3", "Main", "LevelSeries.S2"));
    std::vector<std::string> pets{Pet("A", true, false, "Rare", 1),   Pet("B", true, false, "Normal", 5),
                                  Pet("Off", false, false, "Normal", 1), Pet("C", true, false, "Normal", 5),
                                  Pet("D", true, false, "Normal", 2),  Pet("Gone", true, true, "Normal", 1),
                                  Pet("E", true, false, "Normal", 5),  Pet("F", true, false, "Normal", 5)};
    if (!withM2) pets.erase(pets.begin());
    // The order is part of the expected results. Main levels stand before side levels, so series
    // S1 reads M1, M2, X2 and S2 reads M3, X1. X1 stands before X2 but belongs to the later
    // series, which sets collection order and series order against each other.
    const std::vector<std::string> collections{
        Collection("LevelSeries", "LevelSeries",
                   {"{\"Key\": \"S1\", \"Component\": [{\"@type\": \"Model.ktype|LevelSeries\", \"Icon\": \"s1\"}]}",
                    "{\"Key\": \"S2\", \"Component\": [{\"@type\": \"Model.ktype|LevelSeries\", \"Icon\": \"s2\"}]}"}),
        Collection("Pet", "Pet", pets),
        Collection("MainLevel", "MainLevel", main),
        Collection("SideLevel", "SideLevel",
                   {Level("X1", "Side", "LevelSeries.S2"), Level("X2", "Side", "LevelSeries.S1")}),
        Collection("StoryReward", nullptr, {Text("Story.1", "story")}),
        Collection("LoadingTipsText", nullptr, {Text("Tip.0", "tip zero"), Text("Tip.1", "tip one"), Text("Tip.2", "tip two")}),
    };
    std::string s = "{\"DataCollection\": [";
    for (size_t i = 0; i < collections.size(); ++i) s += (i ? ", " : "") + collections[i];
    return s + "]}";
}

struct UiLine {
    LogMessageType Type;
    std::string Text;
};

// A fresh registry, mapper, engine, download queue and preferences over a
// temporary data folder, the module made and started as the start-up does,
// and every on-screen log line kept (the queue's lines go there too, as the
// boot wires them).
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("varnik-datamodule-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root / "data");
        host.emplace();
        const std::string data = (_root / "data").string();
        PathConfig::SetResourceUrlSource([] { return std::string("http://res.example/"); });
        // The path is captured by value because the callback is called after SetUp has returned.
        PathConfig::SetPersistentDataSource([data] { return data; });
        engine = std::make_unique<Platform::Engine>();
        fake = std::make_shared<FakeHttpClient>();
        DownloadManager::SetHttpClient(fake);
        DownloadManager::SetUiLog([](LogMessageType type, const std::string& text) {
            Rexes::AddUiLog().Invoke(type, String(text));
        });
        // Listening starts before the module is made, so lines from its start are kept too. The
        // listener holds this fixture by pointer, so its subscription has to be disposed before
        // the fixture goes away.
        keep.push_back(Rexes::AddUiLog().AddActionListener(
            [this](LogMessageType type, String text) { ui.push_back({type, text.str()}); }));
        module = host->Add<DataSubSystem>(prefs);
        Tessil::LudraDez::DezModule::StartAction().Invoke();
    }
    void TearDown() override {
        // The module hears the destroy action while the engine, the host and the log listener
        // still exist. After that the fixture lets go of the module first, then the engine, then
        // the host, and removes the folder last.
        Tessil::LudraDez::DezModule::DestroyAction().Invoke();
        for (auto& k : keep) k->Dispose();
        keep.clear();
        host->Stop();
        module.reset();
        engine.reset();
        host.reset();
        fs::remove_all(_root);
    }

    // The bundle files in the download folder, listed in the version cache.
    std::vector<PackedFile> PackIntoDownloads(const ContentPackOptions& options = {}) {
        // Packing and listing belong together: the version cache has to hold the digests of the
        // files that now lie in the folder.
        auto files = ContentPack::Pack(Sample, PathConfig::DownloadedPath(), options);
        List(files);
        return files;
    }
    static void List(const std::vector<PackedFile>& files) {
        const auto md5 = ContentPack::MD5Map(files);
        const auto nums = ContentPack::NumMap(files);
        ResourceVersionCache::Instance().Clear();
        ResourceVersionCache::Instance().SetVersionMd5(&md5);
        ResourceVersionCache::Instance().SetVersionNum(&nums);
    }
    // Replaces one bundle of the download folder with one holding `asset`.
    void PutBundle(const std::string& file, const std::string& member, const std::string& asset) {
        // List is not called again, so the version cache still holds the digest of the packed file
        // this one replaces.
        const auto bytes = ContentPack::Bundle(
            member, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(asset.data()), asset.size()));
        WriteWhole(PathConfig::DownloadedPath() + file, std::string(bytes.begin(), bytes.end()));
    }
    void Serve(const std::string& file) {
        FakeResponse r;
        // Reads the file now, so it has to be in the download folder when this is called; a test
        // may delete it right after and the response keeps the body.
        r.Body = Platform::Services::Testing::ReadWhole(PathConfig::DownloadedPath() + file);
        fake->SetResponse(PathConfig::ConverToUrl(file), r);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(1.0f / 60);
    }
    bool Flag() const { return Rexes::IsAssetBundleLoaded().Value(); }
    bool UiHas(LogMessageType type, const std::string& text) const {
        for (const auto& l : ui)
            if (l.Type == type && l.Text == text) return true;
        return false;
    }
    // The Error lines of the on-screen log that begin with `prefix`.
    Keys UiErrors(const std::string& prefix) const {
        Keys out;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        for (const auto& l : ui)
            if (l.Type == LogMessageType::Error && l.Text.rfind(prefix, 0) == 0) out.push_back(l.Text);
        return out;
    }
    static Keys ErrorLines(const LogRecorder& log) {
        Keys out;
        for (const auto& l : log.Lines())
            if (l.Type == LogMessageType::Error) out.push_back(l.Text);
        return out;
    }
    static Keys KeysOf(const std::vector<std::shared_ptr<Model::PetInfo>>& pets) {
        Keys out;
        // Asks the store for each object's data id, so pets come out as "Pet.A" and not as the
        // bare "A".
        for (const auto& p : pets) out.push_back(Tessil::DataStorage::GetDataId(Tessil::Value(p)).str());
        return out;
    }
    IDataService& Service() {
        // Found through the global mapper and not through module, so the module's registration is
        // tested as well. The local pointer is dropped on return, and the reference lasts only as
        // long as another owner keeps the service.
        auto service = Tessil::Dez::Mapping::DezMapper::Global()->Get<IDataService>();
        if (!service) throw std::runtime_error("the module offers no data service");
        return *service;
    }

    fs::path _root;
    std::optional<Varnik::App::Host> host;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<FakeHttpClient> fake;
    // Shared with the module, so a test can plant a save here before the first pass and look up
    // afterwards what was written.
    std::shared_ptr<Platform::Services::MemoryPreferences> prefs = std::make_shared<Platform::Services::MemoryPreferences>();
    std::shared_ptr<DataSubSystem> module;
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
    std::vector<UiLine> ui;
};

// In the order the module reports them, since the log is compared line by line. The fixture
// store's SideLevel has no line of its own here.
const Keys MissingCollections{"LevelSeries data not found.", "Pet data not found.", "MainLevel data not found.",
                              "StoryReward data not found.", "LoadingTipsText data not found."};

// ---------------------------------------------------------------- passes

TEST_F(DataModuleTest, BundlesOnTheDeviceAreReadBeforeTheDownloadActionReturns) {
    PackIntoDownloads();
    LogRecorder log;
    // No frame is stepped in this test: with all three files on the device the whole pass, reading
    // included, has to finish inside this call and send no request.
    Rexes::DownloadAssetbundle().Invoke();
    EXPECT_TRUE(Flag());
    EXPECT_EQ(module->RemainingBundles(), 0);
    EXPECT_TRUE(fake->Requested().empty());
    Keys lines;
    for (const auto& l : ui) lines.push_back(l.Text);
    // The count is what is still outstanding after each arrival: 2, 1, then 0. Reading begins only
    // after the line with 0.
    EXPECT_EQ(lines, (Keys{"开始下载资源", "下载资源成功：data count:2", "下载资源成功：Sarnivo count:1",
                           "下载资源成功：Text count:0", "读取数据(V2)", "读取数据(V3)", "完成读取资源"}));
    EXPECT_EQ(ui.front().Type, LogMessageType::Info);
    EXPECT_EQ(ui[1].Type, LogMessageType::Debug);
    // Every collection the module fetches is in the sample: its story
    // rewards, and the loading tips the doors show.
    EXPECT_EQ(ErrorLines(log), Keys{});
    ASSERT_TRUE(module->StoryRewardData());
    EXPECT_EQ(module->StoryRewardData()->Count(), 2);
    module->SetRandomSource([](int32_t, int32_t) { return 0; });
    EXPECT_EQ(module->GetRandomLoadingTips().str(), "三个相同的食物连成一线就能消除，一次消除越多得分越高。");
    // The battle cache was built on the loaded battle configuration.
    ASSERT_TRUE(Model::BattleConfig::Default());
    // Summarize describes what the pass left in the global stores and Load fills those same
    // stores, so the first description has to be taken before Load runs. Put into a single
    // EXPECT_EQ, the two calls could run in either order.
    const std::string read = DataStage::Describe(DataStage::Summarize());
    EXPECT_EQ(read, DataStage::Describe(DataStage::Load(Sample)));
}

TEST_F(DataModuleTest, AFailedBundleStopsThePassUntilTheNextPassRequestsAllThree) {
    PackIntoDownloads();
    Serve("data.ab");
    Serve("Sarnivo.ab");
    Serve("Text.ab");
    FakeResponse refused;
    refused.Status = 404;
    refused.Error = "The requested URL returned error: 404";
    fake->SetResponse(PathConfig::ConverToUrl("Sarnivo.ab"), refused);
    fs::remove(PathConfig::DownloadedPath() + "data.ab");
    fs::remove(PathConfig::DownloadedPath() + "Sarnivo.ab");
    // Set beforehand, so the later check shows that the pass itself took the flag down.
    Rexes::IsAssetBundleLoaded().Value(true);

    // "Text" is on the device, "data" arrives, "Sarnivo" fails.
    Rexes::DownloadAssetbundle().Invoke();
    // Of the three only Text is done, straight from the folder, although it comes last in the
    // pass. The frames then bring data, which leaves 1, and the failure of Sarnivo does not count
    // it down.
    EXPECT_EQ(module->RemainingBundles(), 2);
    Frames(20);
    EXPECT_FALSE(Flag());
    EXPECT_EQ(module->RemainingBundles(), 1);
    EXPECT_TRUE(UiHas(LogMessageType::Error, "下载资源失败：Sarnivo count:1"));
    EXPECT_FALSE(UiHas(LogMessageType::Debug, "读取数据(V2)"));
    // More frames change nothing: the failed bundle is not tried again within the pass.
    Frames(20);
    EXPECT_EQ(module->RemainingBundles(), 1);

    // The next pass starts over with all three.
    Serve("Text.ab");
    // Sarnivo.ab was deleted above, so it has to be packed again before Serve can read it and put
    // a good response in place of the 404. The earlier response for data.ab still fits, as packing
    // the same content gives the same bytes.
    PackIntoDownloads();
    Serve("Sarnivo.ab");
    for (const char* f : {"data.ab", "Sarnivo.ab", "Text.ab"}) fs::remove(PathConfig::DownloadedPath() + f);
    Rexes::DownloadAssetbundle().Invoke();
    EXPECT_EQ(module->RemainingBundles(), 3);
    Frames(30);
    EXPECT_EQ(module->RemainingBundles(), 0);
    EXPECT_TRUE(Flag());
    EXPECT_TRUE(UiHas(LogMessageType::Debug, "完成读取资源"));
}

TEST_F(DataModuleTest, LocalDataWithoutAPassReadsNothingAndKeepsTheFlag) {
    Rexes::IsAssetBundleLoaded().Value(true);
    LogRecorder log;
    // No bundle was loaded before this call, so the three lookups fail on screen, and the store
    // text and the five collections fail in the log. The read still runs to its last line, and the
    // flag keeps the value set above.
    Rexes::InitializeLocalData().Invoke();
    for (const char* name : {"Text", "Sarnivo", "data"})
        EXPECT_TRUE(UiHas(LogMessageType::Error, std::string("<GetResource Failed> Res not exist, res.Name = ") + name))
            << name;
    Keys expected{"S3Data not found : data"};
    expected.insert(expected.end(), MissingCollections.begin(), MissingCollections.end());
    EXPECT_EQ(ErrorLines(log), expected);
    EXPECT_TRUE(UiHas(LogMessageType::Debug, "完成读取资源"));
    EXPECT_TRUE(Tessil::DataStorage::GetObjects<Model::PetInfo>().empty());
    EXPECT_FALSE(Model::BattleConfig::Default());
    EXPECT_TRUE(Flag());
}

// ---------------------------------------------------------------- bad content

TEST_F(DataModuleTest, BadContentEndsInAReportedFailureNotAnException) {
    struct Case {
        const char* Name;
        const char* File;
        const char* Member;
        std::string Asset;
        const char* Cause;  // a part of the reported message
    };
    // The header is the unpacked length, lowest byte first: ff ff ff 7f is 0x7fffffff, so
    // 2147483647 bytes are claimed for a block of four.
    std::string hugeHeader("\xff\xff\xff\x7f", 4);
    hugeHeader += "xxxx";
    // The bad block is given with an explicit length because its header holds zero bytes, at which
    // a plain C string would end.
    const std::vector<Case> cases{
        {"no default rules", "Sarnivo.ab", "Sarnivo.xml", "<data><Config/><Level/><Piece/><PieceGroup/></data>",
         "Default game config is not defined."},
        {"a missing section", "Sarnivo.ab", "Sarnivo.xml", "<data><Config/></data>", "数据表不存在"},
        {"no root data", "Sarnivo.ab", "Sarnivo.xml", "<root><Config/></root>", "数据表不存在"},
        {"malformed XML", "Sarnivo.ab", "Sarnivo.xml", "<data><Config>", ""},
        {"an entity", "Sarnivo.ab", "Sarnivo.xml", "<!DOCTYPE data [<!ENTITY a \"aaaa\">]><data>&a;</data>", ""},
        {"names without section", "Text.ab", "Text.xml", "<data/>", "数据表不存在"},
        {"a bad block", "data.ab", "data.bytes", std::string("\x10\x00\x00\x00garbage!", 11), "corrupted"},
        {"a huge header", "data.ab", "data.bytes", hugeHeader, "expands to"},
        {"no header", "data.ab", "data.bytes", "ab", "shorter than its header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ui.clear();
        // Packing afresh undoes the bad bundle of the case before, so each case has just one.
        PackIntoDownloads();
        PutBundle(c.File, c.Member, c.Asset);
        Rexes::IsAssetBundleLoaded().Value(true);
        EXPECT_NO_THROW(Rexes::DownloadAssetbundle().Invoke());
        EXPECT_FALSE(Flag());
        const std::string asset = std::string(c.File).substr(0, std::string(c.File).find('.'));
        const Keys failures = UiErrors("读取数据失败：");
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].rfind("读取数据失败：" + asset + " ", 0), 0u) << failures[0];
        EXPECT_NE(failures[0].find(c.Cause), std::string::npos) << failures[0];
        EXPECT_FALSE(UiHas(LogMessageType::Debug, "完成读取资源"));
        // The same content through the local-data action fails the same way.
        ui.clear();
        EXPECT_NO_THROW(Rexes::InitializeLocalData().Invoke());
        EXPECT_EQ(UiErrors("读取数据失败：").size(), 1u);
    }
}

TEST_F(DataModuleTest, AFailedReadInsideTheQueueLetsTheQueueGoOn) {
    PackIntoDownloads();
    PutBundle("Sarnivo.ab", "Sarnivo.xml", "<data><Config/><Level/><Piece/><PieceGroup/></data>");
    // Serve takes the bad bundle from the folder before it is deleted there, so it arrives by
    // request and is the last of the three. The read therefore runs inside the queue's callback,
    // where an escaping exception could keep next.txt from arriving.
    Serve("Sarnivo.ab");
    fs::remove(PathConfig::DownloadedPath() + "Sarnivo.ab");
    FakeResponse next;
    next.Body = "next";
    fake->SetResponse(PathConfig::ConverToUrl("next.txt"), next);

    Rexes::DownloadAssetbundle().Invoke();
    bool nextArrived = false;
    DownloadManager::AddDownloadAndSaveTask(
        "next.txt", [&](const std::shared_ptr<AssetsBundles::DownloadTask>&) { nextArrived = true; }, nullptr);
    Frames(20);
    EXPECT_TRUE(nextArrived);
    EXPECT_FALSE(Flag());
    EXPECT_EQ(UiErrors("读取数据失败：Sarnivo Default game config is not defined.").size(), 1u);
}

// ---------------------------------------------------------------- the data service

class DataServiceTest : public DataModuleTest {
protected:
    void SetUp() override {
        DataModuleTest::SetUp();
        ContentPackOptions options;
        options.DataJson = FixtureStore();
        // The files are in the download folder, so the pass is over when the action returns. If
        // the flag is not up, the failed assertion here keeps the test body from running.
        PackIntoDownloads(options);
        Rexes::DownloadAssetbundle().Invoke();
        ASSERT_TRUE(Flag());
    }
    static std::shared_ptr<Model::PlayerLevelItem> Item(const char* level) {
        auto item = std::make_shared<Model::PlayerLevelItem>();
        if (level) item->Level = String(level);
        return item;
    }
};

TEST_F(DataServiceTest, PetsComeInCollectionOrderAndInAStableRarityOrder) {
    auto& s = Service();
    ASSERT_TRUE(s.GetPetCard(String("A")));
    EXPECT_EQ(s.GetPetCard(String("A"))->Rare, Model::RareValue::Rare);
    EXPECT_TRUE(s.GetPetCard(String("Off")));  // a card of any state
    EXPECT_FALSE(s.GetPetCard(String("Nope")));
    EXPECT_FALSE(s.GetPetCard(String()));
    // Off is disabled and Gone is abandoned, so six of the eight stored pets are listed, in store
    // order.
    EXPECT_EQ(KeysOf(s.PetInfos()), (Keys{"Pet.A", "Pet.B", "Pet.C", "Pet.D", "Pet.E", "Pet.F"}));
    // Normal before Rare, then by unlock rank; B, C, E and F tie and keep
    // their collection order.
    const Keys ordered{"Pet.D", "Pet.B", "Pet.C", "Pet.E", "Pet.F", "Pet.A"};
    // A has rank 1, the lowest in the list, and still comes last, because rarity is compared
    // first. The repeated call checks that ordering the list does not disturb what the service
    // holds.
    EXPECT_EQ(KeysOf(s.GetPetInfosExceptWith({})), ordered);
    EXPECT_EQ(KeysOf(s.GetPetInfosExceptWith({})), ordered);
    EXPECT_EQ(KeysOf(s.GetPetInfosExceptWith({String("Pet.B"), String("Pet.A"), String("Pet.Off")})),
              (Keys{"Pet.D", "Pet.C", "Pet.E", "Pet.F"}));
}

TEST_F(DataServiceTest, LevelsAndSeriesAreFoundByTheirDataIds) {
    auto& s = Service();
    ASSERT_EQ(s.Series().size(), 2u);
    EXPECT_EQ(s.Series()[1]->Icon.str(), "s2");
    ASSERT_TRUE(s.MainLevelData());
    EXPECT_EQ(s.MainLevelData()->Count(), 3);
    ASSERT_TRUE(s.StoryRewardData());
    EXPECT_EQ(s.StoryRewardData()->Count(), 1);

    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.M2")), 1);
    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.Nope")), -1);
    // A side level exists in the store but has no place among the main levels, so it gives -1 like
    // an unknown id.
    EXPECT_EQ(s.GetMainLevelIndex(String("SideLevel.X1")), -1);
    try {
        s.GetMainLevelIndex(String(""));
        ADD_FAILURE() << "no error for an empty key";
    } catch (const Tessil::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "levelKey");
    }
    EXPECT_THROW(s.GetMainLevelIndex(String()), Tessil::ArgumentNullException);

    EXPECT_EQ(s.GetLevelSeriesIndex(String("LevelSeries.S2")), 1);
    for (const String& key : {String(""), String(), String("LevelSeries.Nope")}) EXPECT_EQ(s.GetLevelSeriesIndex(key), -1);
    // Series S1 holds M1, M2 and X2, in the store's order.
    EXPECT_EQ(s.GetLevelIndexInSeries(String("SideLevel.X2")), 2);
    EXPECT_EQ(s.GetLevelIndexInSeries(String("MainLevel.M3")), 0);
    EXPECT_EQ(s.GetLevelIndexInSeries(String("Nope")), -1);
    EXPECT_EQ(s.GetLevelSeries(String("SideLevel.X1")), s.Series()[1]);
    EXPECT_FALSE(s.GetLevelSeries(String("Nope")));
    EXPECT_EQ(s.GetLevelSeriesKey(String("SideLevel.X1")).str(), "LevelSeries.S2");
    EXPECT_TRUE(s.GetLevelSeriesKey(String("Nope")).IsNull());
}

TEST_F(DataServiceTest, SideLevelsCompareBySeriesThenByPlaceInTheSeries) {
    auto& s = Service();
    struct Case {
        const char* First;
        const char* Second;
        int32_t Expected;
    };
    // The series decides first, then the place in it. X1 is at place 1 of series 1 and X2 at place
    // 2 of series 0, so X1 is the greater in spite of its smaller place. X2 and M2 share series 0,
    // where place 2 follows place 1. An unknown id on either side gives 0.
    for (const Case& c : std::vector<Case>{{"SideLevel.X1", "SideLevel.X2", 1},
                                           {"SideLevel.X2", "SideLevel.X1", -1},
                                           {"MainLevel.M1", "MainLevel.M2", -1},
                                           {"SideLevel.X2", "MainLevel.M2", 1},
                                           {"MainLevel.M2", "MainLevel.M2", 0},
                                           {"Nope", "MainLevel.M1", 0},
                                           {"MainLevel.M1", "Nope", 0},
                                           {"", "MainLevel.M1", 0}}) {
        SCOPED_TRACE(std::string(c.First) + " vs " + c.Second);
        EXPECT_EQ(s.CompareSideLevel(String(c.First), String(c.Second)), c.Expected);
        EXPECT_EQ(s.CompareSideLevel(Item(c.First), Item(c.Second)), c.Expected);
    }
    EXPECT_EQ(s.CompareSideLevel(Item(nullptr), Item("MainLevel.M1")), 0);
    EXPECT_EQ(s.CompareSideLevel(std::shared_ptr<Model::PlayerLevelItem>(), Item("MainLevel.M1")), 0);

    std::vector<std::shared_ptr<Model::PlayerLevelItem>> list{Item("SideLevel.X1"), Item("Nope"), Item("SideLevel.X2"),
                                                              Item("MainLevel.M1"), nullptr, Item("MainLevel.M3")};
    // CompareSideLevel calls an unknown level equal to whatever it meets, so it cannot place one
    // by itself; the sort has to put unknown levels and null items behind the known ones. As
    // (series, place), the known ones are M1 (0,0), X2 (0,2), M3 (1,0) and X1 (1,1).
    s.SortSideLevel(list);
    Keys sorted;
    for (const auto& i : list) sorted.push_back(i ? i->Level.str() : "<none>");
    EXPECT_EQ(sorted, (Keys{"MainLevel.M1", "SideLevel.X2", "MainLevel.M3", "SideLevel.X1", "Nope", "<none>"}));
}

TEST_F(DataServiceTest, LoadingTipsDrawFromTheEnginesSource) {
    auto& s = Service();
    // Unseeded by default; seeded here to compare with a twin of the same seed.
    engine->Random().Seed(9);
    Platform::VisualRandom twin;
    twin.Seed(9);
    const char* texts[] = {"tip zero", "tip one", "tip two"};
    // Both generators stay in step only if each tip takes exactly one draw of Range(0, 3), made on
    // the engine's own generator.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.GetRandomLoadingTips().str(), texts[twin.Range(0, 3)]);

    std::vector<std::pair<int32_t, int32_t>> asked;
    module->SetRandomSource([&](int32_t min, int32_t max) {
        asked.emplace_back(min, max);
        return 2;
    });
    EXPECT_EQ(s.GetRandomLoadingTips().str(), "tip two");
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    // Gives 3, one past the last index, so this covers a source that breaks the range it was asked
    // for.
    module->SetRandomSource([](int32_t, int32_t max) { return max; });
    EXPECT_EQ(s.GetRandomLoadingTips().str(), "");
}

TEST_F(DataServiceTest, ReadingAgainRebuildsEveryIndexFromTheNewStore) {
    auto& s = Service();
    ASSERT_EQ(s.GetMainLevelIndex(String("MainLevel.M3")), 2);
    ASSERT_EQ(KeysOf(s.GetPetInfosExceptWith({})).back(), "Pet.A");
    ContentPackOptions options;
    options.DataJson = FixtureStore(false);
    PackIntoDownloads(options);
    Rexes::DownloadAssetbundle().Invoke();
    ASSERT_TRUE(Flag());
    // M2 is gone, so M3 moves up from 2 to 1, and A, formerly last, has left the pet order.
    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.M2")), -1);
    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.M3")), 1);
    EXPECT_FALSE(s.GetPetCard(String("A")));
    EXPECT_EQ(KeysOf(s.GetPetInfosExceptWith({})), (Keys{"Pet.D", "Pet.B", "Pet.C", "Pet.E", "Pet.F"}));

    // The sample store, without the fixture's collections, answers nothing
    // from the old one: only its own pets, series and main levels.
    PackIntoDownloads();
    Rexes::DownloadAssetbundle().Invoke();
    ASSERT_TRUE(Flag());
    EXPECT_FALSE(s.GetPetCard(String("B")));
    const Keys samplePets = KeysOf(s.PetInfos());
    EXPECT_FALSE(samplePets.empty());
    for (const auto& key : samplePets) EXPECT_EQ(key.rfind("Pet.", 0), 0u) << key;
    for (const char* old : {"Pet.A", "Pet.B", "Pet.C", "Pet.D", "Pet.E", "Pet.F"})
        EXPECT_EQ(std::count(samplePets.begin(), samplePets.end(), old), 0) << old;
    ASSERT_EQ(s.Series().size(), 1u);
    EXPECT_EQ(s.GetLevelSeriesIndex(String("LevelSeries.S1")), -1);
    // The sample's own ids carry no table prefix here: "Series_1" and "Level_1_3" are found as
    // they stand.
    EXPECT_EQ(s.GetLevelSeriesIndex(String("Series_1")), 0);
    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.M3")), -1);
    EXPECT_EQ(s.GetMainLevelIndex(String("Level_1_3")), 2);
}

// ---------------------------------------------------------------- the local save

TEST_F(DataModuleTest, TheLevelRequestNeedsALoadedSave) {
    auto request = std::make_shared<Model::PlayerLevelItem>();
    request->Level = String("MainLevel.M1");
    // No pass has run, so no save is loaded yet; the value is dropped, and the None after the
    // later pass shows it was not kept for later either.
    Rexes::LocalLevelRequest().Value(Tessil::Value(request));
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
    EXPECT_FALSE(prefs->HasKey("level"));

    PackIntoDownloads();
    Rexes::DownloadAssetbundle().Invoke();
    ASSERT_TRUE(module->LocalStorage);
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
    Rexes::LocalLevelRequest().Value(Tessil::Value(std::string("pending")));
    EXPECT_EQ(Rexes::LocalLevelRequest().Value(), Tessil::Value(std::string("pending")));
    EXPECT_NE(prefs->GetString("level").find("pending"), std::string::npos);
    // A kind the save cannot hold is refused with a line, and the entry stays.
    Rexes::LocalLevelRequest().Value(Tessil::Value(Tessil::DateTime(2024, 1, 1, 0, 0, 0, 0, Tessil::DateTimeKind::Utc)));
    EXPECT_EQ(UiErrors("保存本地存档失败：").size(), 1u);
    EXPECT_EQ(Rexes::LocalLevelRequest().Value(), Tessil::Value(std::string("pending")));
}

TEST_F(DataModuleTest, AnUnreadableSaveIsReplacedByAnEmptyOneAndSaysWhatWasLost) {
    // Has to be planted before the first pass, which is when the save is read. The text is XML
    // that breaks off and cannot be parsed.
    prefs->SetString("level", "<SaveData><serializedData>");
    PackIntoDownloads();
    Rexes::DownloadAssetbundle().Invoke();
    EXPECT_TRUE(Flag());
    const Keys lost = UiErrors("本地存档无法读取，已改用空存档，其中待确认的关卡请求已丢失：");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_GT(lost[0].size(), std::string("本地存档无法读取，已改用空存档，其中待确认的关卡请求已丢失：").size());
    ASSERT_TRUE(module->LocalStorage);
    EXPECT_EQ(module->LocalStorage->Count(), 0u);
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());
    Rexes::LocalLevelRequest().Value(Tessil::Value(int32_t{7}));
    // Reads the save again from the preferences, so the 7 shows that the replacement save was
    // written there.
    Rexes::InitializeLocalData().Invoke();
    EXPECT_EQ(Rexes::LocalLevelRequest().Value(), Tessil::Value(int32_t{7}));
}

TEST_F(DataModuleTest, WithoutAStoreOfItsOwnTheSaveLivesInTheInstalledPreferences) {
    // Made without preferences and never added to the host, so ReadAssetBundleData is called on it
    // directly and has to look for the installed ones, which at first do not exist.
    DataSubSystem other;
    other.ReadAssetBundleData();
    ASSERT_TRUE(other.LocalStorage);
    EXPECT_EQ(other.LocalStorage->Count(), 0u);
    ASSERT_EQ(UiErrors("本地存档无法读取").size(), 1u);
    EXPECT_NE(UiErrors("本地存档无法读取")[0].find("The preferences are not installed."), std::string::npos);

    auto services = Platform::Services::ServiceSet::InMemory();
    Client::AppPrefs::Install(services.Preferences, services.Paths);
    SaveData saved;
    saved[DataSubSystem::LevelRequestKey] = std::string("pending");
    saved.SavePrefs(*services.Preferences);
    ui.clear();
    EXPECT_TRUE(other.ReadAssetBundleData());
    EXPECT_TRUE(UiErrors("本地存档无法读取").empty());
    EXPECT_EQ(other.LocalStorage->Get(DataSubSystem::LevelRequestKey), SaveValue(std::string("pending")));
}

// ---------------------------------------------------------------- over HTTP

// The packed content served by a loopback HTTP server and fetched by the
// download queue over libcurl.
class DataModuleOverHttp : public DataModuleTest {
protected:
    using Server = Platform::Services::Testing::LoopbackHttpServer;
    void SetUp() override {
        DataModuleTest::SetUp();
        // The server's root is the parent folder: requests come in under /Android/, as the request
        // counts below show.
        served = _root / "served" / "Android";
        fs::create_directories(served);
        server = std::make_unique<Server>((_root / "served").string());
        const std::string base = server->BaseUrl();
        PathConfig::SetResourceUrlSource([base] { return base; });
        Platform::Services::HttpLimits limits;
        limits.ConnectTimeoutSeconds = 2;
        limits.LowSpeedTimeSeconds = 1;
        // Replaces the fake client, so responses set on fake have no effect in these tests. Both
        // limits are far below the 15 seconds FramesUntil waits.
        DownloadManager::SetHttpClient(std::make_shared<Platform::Services::CurlHttpClient>(limits));
    }
    void TearDown() override {
        // Clears the queue while the server is still running, and stops the server before the base
        // fixture removes the folder it serves from.
        DownloadManager::ResetForTests();
        server.reset();
        DataModuleTest::TearDown();
    }
    // Frames with real time between them until `done`, for at most 15 s.
    void FramesUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            // Unlike with the fake, transfers need real time, which stepping alone would not give
            // them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failure returns from this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(done());
    }
    fs::path served;
    std::unique_ptr<Server> server;
};

TEST_F(DataModuleOverHttp, ThePackedSampleDownloadsAndReadsAsTheContentFolderDoes) {
    // Packed where the server reads and not into the download folder, so all three bundles have to
    // be requested.
    List(ContentPack::Pack(Sample, served));
    Rexes::DownloadAssetbundle().Invoke();
    EXPECT_EQ(module->RemainingBundles(), 3);
    FramesUntil([this] { return Flag(); });
    for (const char* f : {"/Android/data.ab", "/Android/Sarnivo.ab", "/Android/Text.ab"})
        EXPECT_EQ(server->RequestCount(f), 1) << f;
    const std::string read = DataStage::Describe(DataStage::Summarize());

    // The pending request lands in the preference and is there after reading again.
    auto request = std::make_shared<Model::PlayerLevelItem>();
    request->Level = String("Level_1_2");
    request->Star = 3;
    Rexes::LocalLevelRequest().Value(Tessil::Value(request));
    EXPECT_NE(prefs->GetString("level").find("Level_1_2"), std::string::npos);
    Rexes::InitializeLocalData().Invoke();
    auto back = Rexes::LocalLevelRequest().Value().ObjectAs<Model::PlayerLevelItem>();
    ASSERT_TRUE(back);
    // A different object with the same contents: the request was rebuilt from the saved text and
    // not handed back from memory.
    EXPECT_NE(back, request);
    EXPECT_EQ(back->Level.str(), "Level_1_2");
    EXPECT_EQ(back->Star, 3);

    EXPECT_EQ(read, DataStage::Describe(DataStage::Load(Sample)));
}

TEST_F(DataModuleOverHttp, TheServiceAnswersForPetsAndLevelsOfAPackedStore) {
    ContentPackOptions options;
    options.DataJson = FixtureStore();
    List(ContentPack::Pack(Sample, served, options));
    Rexes::DownloadAssetbundle().Invoke();
    FramesUntil([this] { return Flag(); });
    auto& s = Service();
    ASSERT_TRUE(s.GetPetCard(String("D")));
    EXPECT_EQ(s.GetPetCard(String("D"))->UnlockRankLevel, 2);
    EXPECT_EQ(s.PetInfos().size(), 6u);
    EXPECT_EQ(s.GetMainLevelIndex(String("MainLevel.M3")), 2);
    // X1 and M3 share series S2, at places 1 and 0.
    EXPECT_EQ(s.CompareSideLevel(String("SideLevel.X1"), String("MainLevel.M3")), 1);
    EXPECT_GT(Infos::PieceInfoManager::Global().Count(), 0);
}

}  // namespace
}  // namespace Varnik::App
