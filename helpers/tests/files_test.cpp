#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/IOException.h"
#include "helpers/FileHelper.h"
#include "helpers/MD5Helper.h"
#include "helpers/PathConfig.h"
#include "helpers/ResPathHelper.h"
#include "helpers/tests/HelpersTestSupport.h"

namespace fs = std::filesystem;
using Tessil::LogMessageType;
using Varnik::Helpers::FileHelper;
using Varnik::Helpers::MD5Helper;
using Varnik::Helpers::PathConfig;
using Varnik::Helpers::QualityResState;
using Varnik::Helpers::ResourcePlatform;
using Varnik::Helpers::ResPathHelper;
using Varnik::Model::ChestQuality;

namespace {

class FileHelperTest : public VarnikHelpersTest::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        FileHelper::SetUiLog([this](LogMessageType level, const std::string& text) { Ui.emplace_back(level, text); });
        // The folder the operations are given; its sibling must never change.
        fs::create_directories(Root / "inside");
        Write("outside.txt", "keep");
        Inside = Dir + "inside/";
    }
    void TearDown() override {
        FileHelper::ResetForTests();
        TempFolderTest::TearDown();
    }
    std::vector<std::pair<LogMessageType, std::string>> Ui;
    std::string Inside;
};

TEST(MD5HelperTest, DigestTextIsUpperHexPairsJoinedByDash) {
    EXPECT_EQ(MD5Helper::Digest("", 0), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    EXPECT_EQ(MD5Helper::Digest("abc", 3), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
}

class MD5FileTest : public VarnikHelpersTest::TempFolderTest {};

TEST_F(MD5FileTest, FilesOfEveryChunkCountGiveTheDigestOfTheirBytes) {
    Write("empty", "");
    Write("abc", "abc");
    // Crosses several read chunks, with a partial last one.
    std::string big(200 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
    Write("big", big);
    EXPECT_EQ(MD5Helper::Generate(Dir + "empty"), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    EXPECT_EQ(MD5Helper::Generate(Dir + "abc"), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
    const std::string digest = MD5Helper::Generate(Dir + "big");
    EXPECT_EQ(digest, MD5Helper::Digest(big.data(), big.size()));
    EXPECT_EQ(digest.size(), 47u);
    EXPECT_TRUE(Log->Texts(LogMessageType::Error).empty());
}

TEST_F(MD5FileTest, MissingFileOrFolderGivesEmptyTextAndOneErrorLine) {
    EXPECT_EQ(MD5Helper::Generate(Dir + "missing"), "");
    EXPECT_EQ(Log->Texts(LogMessageType::Error).size(), 1u);
    EXPECT_EQ(MD5Helper::Generate(Dir), "");
    EXPECT_EQ(Log->Texts(LogMessageType::Error).size(), 2u);
}

TEST_F(FileHelperTest, CopyOrReplaceLogsAndReportsEachOutcome) {
    Write("inside/a.txt", "new");
    Write("inside/b.txt", "old");
    EXPECT_TRUE(FileHelper::CopyOrReplaceFile(Inside + "b.txt", Inside + "a.txt"));
    EXPECT_EQ(Read("inside/b.txt"), "new");
    EXPECT_FALSE(FileHelper::CopyOrReplaceFile(Inside + "c.txt", Inside + "missing.txt"));
    EXPECT_FALSE(fs::exists(Root / "inside/c.txt"));
    ASSERT_EQ(Ui.size(), 2u);
    EXPECT_EQ(Ui[0], std::make_pair(LogMessageType::Debug, "写入成功" + Inside + "b.txt"));
    EXPECT_EQ(Ui[1], std::make_pair(LogMessageType::Error, "写入失败" + Inside + "c.txt"));
}

TEST_F(FileHelperTest, ReadFileJoinsByPathAppendAndLogsEachOutcome) {
    Write("inside/v.xml", "<list/>");
    // No trailing separator: the path append inserts one.
    EXPECT_EQ(FileHelper::ReadFile(Dir + "inside", "v.xml"), "<list/>");
    const Tessil::String missing = FileHelper::ReadFile(Inside, "none.xml");
    EXPECT_TRUE(missing.IsNull());
    ASSERT_EQ(Ui.size(), 2u);
    EXPECT_EQ(Ui[0], std::make_pair(LogMessageType::Debug, std::string("读取v.xml成功")));
    EXPECT_EQ(Ui[1].first, LogMessageType::Error);
    EXPECT_EQ(Ui[1].second.rfind("读取none.xml失败: ", 0), 0u) << Ui[1].second;
    EXPECT_GT(Ui[1].second.size(), std::string("读取none.xml失败: ").size());
}

TEST_F(FileHelperTest, NamesThatLeaveTheFolderAreRefusedBeforeTouchingFiles) {
    const std::vector<std::string> bad = {"../outside.txt", "a/../../outside.txt", "..", "/etc/passwd",
                                          "sub\\..\\x", std::string("x\0y", 3), "C:x"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileHelper::IsSafeName(name));
        EXPECT_FALSE(FileHelper::DeleteFiles(Inside, name));
        EXPECT_TRUE(FileHelper::ReadFile(Inside, name).IsNull());
        try {
            FileHelper::DeleteFile(Inside, name);
            ADD_FAILURE() << "DeleteFile accepted the name";
        } catch (const Tessil::ArgumentException& e) {
            EXPECT_EQ(e.ParamName(), "name");
        }
        EXPECT_THROW(FileHelper::CreaterFile(Inside, name, "x"), Tessil::ArgumentException);
        EXPECT_THROW(FileHelper::CreateassetbundleFile(Inside, name, {1, 2}, 2), Tessil::ArgumentException);
        EXPECT_THROW(FileHelper::CreateFolder(Inside, name), Tessil::ArgumentException);
        EXPECT_THROW(FileHelper::GetFileSize(Inside, name), Tessil::ArgumentException);
    }
    EXPECT_EQ(Read("outside.txt"), "keep");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Root)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"inside", "outside.txt"}));
    EXPECT_TRUE(fs::is_empty(Root / "inside"));
    for (const char* good : {"a.txt", "sub/a.txt", "a..b", "Download/"}) EXPECT_TRUE(FileHelper::IsSafeName(good)) << good;
}

TEST_F(FileHelperTest, DeleteFilesJoinsWithOneSlash) {
    Write("inside/x.bin", "1");
    Write("inside/y.bin", "1");
    EXPECT_TRUE(FileHelper::DeleteFiles(Dir + "inside", "x.bin"));
    EXPECT_TRUE(FileHelper::DeleteFiles(Inside, "y.bin"));
    EXPECT_FALSE(fs::exists(Root / "inside/x.bin"));
    EXPECT_FALSE(fs::exists(Root / "inside/y.bin"));
    EXPECT_FALSE(FileHelper::DeleteFiles(Inside, "x.bin"));
    EXPECT_FALSE(FileHelper::DeleteFiles(Dir + "nofolder", "x.bin"));
}

TEST_F(FileHelperTest, CreateFilesFoldersAndDelete) {
    EXPECT_EQ(FileHelper::CreateFolder(Inside, "Download/sub"), Inside + "Download/sub");
    EXPECT_TRUE(fs::is_directory(Root / "inside/Download/sub"));
    FileHelper::CreaterFile(Inside, "log.txt", "one");
    FileHelper::CreaterFile(Inside, "log.txt", "two");
    EXPECT_EQ(Read("inside/log.txt"), "one\ntwo\n");

    FileHelper::CreateassetbundleFile(Dir + "inside", "bundle", {1, 2, 3, 4}, 3);
    EXPECT_EQ(Read("inside/bundle"), std::string("\x01\x02\x03"));
    // An existing file stays as it is.
    FileHelper::CreateassetbundleFile(Inside, "bundle", {9}, 1);
    EXPECT_EQ(Read("inside/bundle"), std::string("\x01\x02\x03"));
    EXPECT_THROW(FileHelper::CreateassetbundleFile(Inside, "short", {1}, 2), Tessil::ArgumentOutOfRangeException);
    EXPECT_FALSE(fs::exists(Root / "inside/short"));

    FileHelper::DeleteFile(Inside, "bundle");
    EXPECT_FALSE(fs::exists(Root / "inside/bundle"));
    FileHelper::DeleteFile(Inside, "bundle");  // already gone: nothing happens
}

TEST_F(FileHelperTest, SizesCountWholeKilobytesPerFile) {
    for (const char* name : {"inside/a", "inside/b", "inside/sub/c"}) Write(name, std::string(1500, 'x'));
    Write("inside/small", std::string(1023, 'x'));
    EXPECT_EQ(FileHelper::GetAllFileSize(Inside), 3);
    EXPECT_EQ(FileHelper::GetAllFileSize(Dir + "nofolder"), 0);
    EXPECT_EQ(FileHelper::GetFileSize(Inside, "a"), 1);
    EXPECT_EQ(FileHelper::GetFileSize(Dir + "nofolder/", "a"), 0);
}

TEST_F(FileHelperTest, OperationsThatPassFailuresOnReportThemAsIOErrors) {
    Write("inside/blocker", "x");
    Write("inside/dir/child", "x");
    EXPECT_THROW(FileHelper::GetFileSize(Inside, "missing"), Tessil::IOException);
    EXPECT_THROW(FileHelper::CreateFolder(Inside, "blocker/sub"), Tessil::IOException);
    EXPECT_THROW(FileHelper::DeleteFile(Inside, "dir"), Tessil::IOException);
    EXPECT_THROW(FileHelper::CreaterFile(Inside, "nofolder/log.txt", "x"), Tessil::IOException);
    EXPECT_TRUE(fs::exists(Root / "inside/dir/child"));
}

TEST_F(FileHelperTest, FolderSizeDoesNotFollowLinks) {
    Write("inside/a", std::string(2048, 'x'));
    fs::create_directory_symlink(Root / "inside", Root / "inside/loop");
    fs::create_symlink(Root / "inside/a", Root / "inside/alias");
    EXPECT_EQ(FileHelper::GetAllFileSize(Inside), 2);
}

class PathConfigTest : public ::testing::Test {
protected:
    void TearDown() override { PathConfig::ResetForTests(); }
};

TEST_F(PathConfigTest, AssetsUrlByPlatform) {
    struct Case {
        ResourcePlatform platform;
        std::string url;
        std::string expected;
    } cases[] = {
        {ResourcePlatform::Desktop, "http://res", "http://resAndroid/"},
        {ResourcePlatform::Desktop, "http://res/", "http://res/Android/"},
        {ResourcePlatform::Android, "http://res", "http://res/Android/"},
        {ResourcePlatform::Android, "http://res/", "http://res/Android/"},
        {ResourcePlatform::IOS, "http://res", "http://res/IOS/"},
    };
    for (const Case& c : cases) {
        PathConfig::SetPlatform(c.platform);
        PathConfig::SetResourceUrlSource([&] { return c.url; });
        EXPECT_EQ(PathConfig::AssetsUrl(), c.expected) << c.url;
    }
    PathConfig::SetPlatform(ResourcePlatform::Android);
    PathConfig::SetResourceUrlSource([] { return std::string("http://r"); });
    EXPECT_EQ(PathConfig::ConverToUrl("data/v.xml"), "http://r/Android/data/v.xml");
}

TEST_F(PathConfigTest, LocalPathsAreCachedOnceComputed) {
    std::string persistent = "/data/app";
    PathConfig::SetPersistentDataSource([&] { return persistent; });
    EXPECT_EQ(PathConfig::LocalFilePath(), "/data/app/");
    EXPECT_EQ(PathConfig::DownloadedPath(), "/data/app/Download/");
    persistent = "/elsewhere";
    EXPECT_EQ(PathConfig::LocalFilePath(), "/data/app/");
    EXPECT_EQ(PathConfig::DownloadedPath(), "/data/app/Download/");
}

TEST(ResPathHelperTest, ChestAndCurrencyPaths) {
    EXPECT_EQ(ResPathHelper::GetChestQualityPath(ChestQuality::Gold, QualityResState::open), "Chest/Quality3_open");
    EXPECT_EQ(ResPathHelper::GetChestTexture(ChestQuality::Gold, true), "Chest/Quality0_open");
    EXPECT_EQ(ResPathHelper::GetChestQualityPath(ChestQuality::Quality1, QualityResState::close), "Chest/Quality1_close");
    EXPECT_EQ(ResPathHelper::GetChestQualityPath(ChestQuality::Quality5, QualityResState::little), "Chest/Quality5_little");
    EXPECT_EQ(ResPathHelper::GetChestQualityPath(ChestQuality::Diamond, QualityResState::little), "Chest/Quality3_little");
    EXPECT_EQ(ResPathHelper::GetChestTexture(ChestQuality::Quality4, false), "Chest/Quality4_close");
    const int32_t expected[] = {1, 2, 3, 4, 5, 0, 0, 0, 0};
    for (int q = 0; q < 9; ++q) EXPECT_EQ(ResPathHelper::GetChestIndex(static_cast<ChestQuality>(q)), expected[q]);
    EXPECT_EQ(ResPathHelper::GetCurrencyTexture("Gold", true), "Currency/Gold_open");
    EXPECT_EQ(ResPathHelper::GetCurrencyTexture("Ring", false), "Currency/Ring_close");
}

}  // namespace
