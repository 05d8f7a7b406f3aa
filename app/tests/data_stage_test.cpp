/*
 * Loads the sample content and altered copies of it through DataStage, and checks the summary, the
 * error or the stored scripts that come out. Load fills a store that is reached through static
 * calls, so the tests query it right after their own Load and hold no handle to it. The fixture
 * gives each test a private copy of the sample, in which a test replaces, adds or removes files
 * before loading.
 */
#include <gtest/gtest.h>
#include <lz4.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/DataStage.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/data/DataStorage.h"

using Varnik::App::DataStage;
namespace fs = std::filesystem;

namespace {

const fs::path Sample = fs::path(VARNIK_SOURCE_DIR) / "content" / "sample";

// A content folder of its own: a copy of the sample with one file replaced.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("varnik-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Copying a folder this way takes the files directly inside it but not folders nested
        // deeper, so scripts comes along one level deep.
        for (const auto& e : fs::directory_iterator(Sample)) fs::copy(e.path(), _dir / e.path().filename());
    }
    void TearDown() override { fs::remove_all(_dir); }
    void Write(const char* name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so a Load that follows
        // sees the whole text. Binary mode keeps every byte as given, which the compressed data
        // needs.
        std::ofstream(_dir / name, std::ios::binary | std::ios::trunc) << text;
    }
    // Gives the message of an E thrown by Load. An exception of another type passes through and
    // fails the test, and a load that succeeds gives a marker text, so comparing with the marker
    // tells whether anything was thrown.
    template <class E>
    std::string ErrorOf() {
        try {
            DataStage::Load(_dir);
        } catch (const E& e) {
            return e.what();
        }
        return "<no error>";
    }
    fs::path _dir;
};

}  // namespace

TEST(DataStageSample, LoadsTheSampleContent) {
    auto summary = DataStage::Load(Sample);
    EXPECT_GE(summary.RuleRecords, 1);
    EXPECT_GE(summary.Levels, 1);
    EXPECT_GT(summary.PieceTypes, 10);
    EXPECT_GT(summary.PieceGroups, 0);
    EXPECT_GT(summary.NpcNames, 0);
    EXPECT_TRUE(summary.MissingAssets.empty());
    auto text = DataStage::Describe(summary);
    EXPECT_NE(text.find("piece type(s)"), std::string::npos);
}

TEST_F(ContentFolder, MissingDefaultRulesRecordStopsTheBoot) {
    // All four sections are present but empty, so the load gets past looking them up and stops at
    // the missing record.
    Write(DataStage::ConfigAsset, "<data><Config/><Level/><Piece/><PieceGroup/></data>");
    EXPECT_EQ(ErrorOf<Tessil::InvalidOperationException>(), "Default game config is not defined.");
}

TEST_F(ContentFolder, MissingSectionIsReported) {
    Write(DataStage::ConfigAsset, "<data><Config/></data>");
    EXPECT_NE(ErrorOf<Tessil::Exception>(), "<no error>");
}

TEST_F(ContentFolder, HostileConfigurationIsRefused) {
    Write(DataStage::ConfigAsset, "<!DOCTYPE data [<!ENTITY a \"aaaa\">]><data>&a;</data>");
    EXPECT_NE(ErrorOf<std::exception>(), "<no error>");
    Write(DataStage::ConfigAsset, "<data><Config>");
    EXPECT_NE(ErrorOf<std::exception>(), "<no error>");
}

TEST_F(ContentFolder, MalformedDataFileIsAnError) {
    Write(DataStage::DataAsset, "{\"DataCollection\": [");
    EXPECT_NE(ErrorOf<std::exception>(), "<no error>");
}

TEST_F(ContentFolder, MissingAssetsAreSkippedAndListed) {
    fs::remove(_dir / DataStage::TextAsset);
    fs::remove(_dir / DataStage::DataAsset);
    auto summary = DataStage::Load(_dir);
    EXPECT_EQ(summary.MissingAssets, (std::vector<std::string>{DataStage::TextAsset, DataStage::DataAsset}));
}

// A data file may begin with the UTF-8 byte order mark, as some editors save
// it: in either form it loads what the file without the mark loads.
TEST_F(ContentFolder, DataFileBehindAByteOrderMarkLoadsAsWithout) {
    const std::string expected = DataStage::Describe(DataStage::Load(Sample));
    // With no definitions loaded, both descriptions could agree while the data file was ignored.
    ASSERT_EQ(expected.find("Definitions: 0 "), std::string::npos) << expected;
    std::ifstream in(Sample / DataStage::DataAsset, std::ios::binary);
    const std::string marked = "\xEF\xBB\xBF" + std::string(std::istreambuf_iterator<char>(in), {});
    Write(DataStage::DataAsset, marked);
    EXPECT_EQ(DataStage::Describe(DataStage::Load(_dir)), expected);

    // Builds the compressed form: four bytes of length, lowest byte first, then the LZ4 block. The
    // buffer takes the worst case size and is cut to the real one afterwards.
    std::string packed(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(marked.size()))), '\0');
    const int n = LZ4_compress_default(marked.data(), packed.data() + 4, static_cast<int>(marked.size()),
                                       static_cast<int>(packed.size() - 4));
    ASSERT_GT(n, 0);
    // A length of 70000, 0x11170, is written as the bytes 70 11 01 00.
    for (int i = 0; i < 4; ++i) packed[static_cast<std::size_t>(i)] = static_cast<char>(marked.size() >> (8 * i));
    packed.resize(4 + static_cast<std::size_t>(n));
    // With both forms in the folder the result would not show which one was loaded.
    fs::remove(_dir / DataStage::DataAsset);
    Write(DataStage::CompressedDataAsset, packed);
    EXPECT_EQ(DataStage::Describe(DataStage::Load(_dir)), expected);
}

TEST(DataStageFolder, MissingFolderIsAnArgumentError) {
    EXPECT_THROW(DataStage::Load("/nonexistent/varnik"), Tessil::ArgumentException);
}

TEST_F(ContentFolder, ScriptsAreStoredUnderTutorialByTheirNameWithoutJs) {
    fs::create_directories(_dir / "scripts");
    Write("scripts/Lesson.ktrigger.js", "var a = 1;");
    Write("scripts/notes.txt", "not a script");
    DataStage::Load(_dir);
    const auto stored = Tessil::DataStorage::GetRawData(Tessil::String("Tutorial/Lesson.ktrigger"));
    ASSERT_TRUE(stored && !stored->empty());
    EXPECT_EQ(stored->front()->Data, Tessil::String("var a = 1;"));
    // notes.txt does not end in ".js" and is passed over. The check accepts null or an empty list
    // as nothing stored.
    const auto none = Tessil::DataStorage::GetRawData(Tessil::String("Tutorial/notes.txt"));
    EXPECT_TRUE(!none || none->empty());
    const auto scripts = DataStage::ReadScripts(_dir);
    // An empty list counts as sorted, so this has to be checked first.
    ASSERT_FALSE(scripts.empty());
    EXPECT_TRUE(std::is_sorted(scripts.begin(), scripts.end(),
                               [](const auto& a, const auto& b) { return a.Key < b.Key; }));
}

TEST(DataStageSample, StoresTheSampleGlobalController) {
    DataStage::Load(Sample);
    const auto stored = Tessil::DataStorage::GetRawData(Tessil::String("Tutorial/ClientGlobalController.ktrigger"));
    ASSERT_TRUE(stored && !stored->empty());
    EXPECT_NE(stored->front()->Data.str().find("CheckSetUsername"), std::string::npos);
}
