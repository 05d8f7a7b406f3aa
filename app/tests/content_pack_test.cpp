/*
 * Packs the sample content into bundles in a temporary folder, then opens the bundles and the two
 * version lists again and compares them with the source files. Most expected values are worked out
 * from the sample at run time, so edits to its file contents pass while changes to the packing do
 * not. Each test owns one output folder, and the helpers read whatever the last packing left
 * there, so a test has to pack before it asks for a member, a list or the store.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/DataStage.h"
#include "app/testing/ContentPack.h"
#include "framework/core/base/IOException.h"
#include "framework/core/data/DataExtensions.h"
#include "helpers/MD5Helper.h"
#include "platform/engine/BundleFile.h"
#include "platform/services/testing/ServicesTestSupport.h"

namespace Varnik::App {
namespace {

namespace fs = std::filesystem;
using Platform::Services::Testing::ReadWhole;
using Platform::Services::Testing::WriteWhole;

const fs::path Sample = fs::path(VARNIK_SOURCE_DIR) / "content" / "sample";

class ContentPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        _out = fs::temp_directory_path() / ("varnik-pack-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_out);
    }
    void TearDown() override { fs::remove_all(_out); }
    std::string Member(const char* bundle, const char* asset) const {
        const auto bytes = Platform::BundleFile::Open((_out / bundle).string())->Read(asset);
        return std::string(bytes.begin(), bytes.end());
    }
    // The entries of a list as (file name, attribute) in document order.
    std::vector<std::pair<std::string, std::string>> Entries(const char* list, const char* attribute) const {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((_out / list).c_str()));
        std::vector<std::pair<std::string, std::string>> out;
        for (auto e : doc.document_element().children())
            out.emplace_back(e.attribute("FileName").value(), e.attribute(attribute).value());
        return out;
    }
    // The packed store as JSON.
    nlohmann::json Store() const {
        const std::string store = Member("data.ab", "data");
        return nlohmann::json::parse(Tessil::DataExtensions::DecompressText(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(store.data()), store.size())));
    }
    // `json`'s collections followed by the sample's scripts, each under
    // "Tutorial/" and its name without ".js", in name order.
    static nlohmann::json WithSampleScripts(const std::string& json) {
        auto doc = nlohmann::json::parse(json);
        std::vector<fs::path> scripts;
        for (const auto& e : fs::directory_iterator(Sample / "scripts")) scripts.push_back(e.path());
        // A directory iterator gives entries in no set order, and the JSON comparison depends on
        // array order.
        std::sort(scripts.begin(), scripts.end());
        for (const auto& path : scripts) {
            // Cuts three characters without looking at them, so each file in the folder has to end
            // in ".js": "SampleLesson.ktrigger.js" has 24 characters and keeps the first 21.
            const std::string name = path.filename().string();
            // json::array makes Data a list even with one element; the inner braces of name and
            // value pairs become an object.
            doc["DataCollection"].push_back(
                {{"AssetKey", "Tutorial/" + name.substr(0, name.size() - 3)},
                 {"Data", nlohmann::json::array({{{"Key", "Script"}, {"RawData", ReadWhole(path.string())}}})}});
        }
        return doc;
    }
    fs::path _out;
};

TEST_F(ContentPackTest, TheSampleBecomesThreeBundlesAndTwoListsOverThem) {
    const auto files = ContentPack::Pack(Sample, _out);
    using Entry = std::pair<std::string, std::string>;
    std::vector<Entry> md5, nums;
    for (const auto& f : files) {
        const std::string digest = Helpers::MD5Helper::Generate((_out / f.FileName).string());
        // Sixteen digest bytes as two hex digits each, with 15 separators between them: 32 + 15 =
        // 47.
        ASSERT_EQ(digest.size(), 47u);
        EXPECT_EQ(f.MD5, digest);
        // Gathered in the order Pack returned the files, so the comparisons below also fix the
        // order of the list entries.
        md5.emplace_back(f.FileName, digest);
        nums.emplace_back(f.FileName, "1");
    }
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].FileName, "data.ab");
    EXPECT_EQ(Entries(ContentPack::MD5List, "MD5"), md5);
    EXPECT_EQ(Entries(ContentPack::NumList, "Num"), nums);

    // Each bundle's asset goes by the bundle's short name.
    EXPECT_EQ(Member("Sarnivo.ab", "Sarnivo"), ReadWhole((Sample / DataStage::ConfigAsset).string()));
    EXPECT_EQ(Member("Text.ab", "Text"), ReadWhole((Sample / DataStage::TextAsset).string()));
    EXPECT_EQ(Store(), WithSampleScripts(ReadWhole((Sample / DataStage::DataAsset).string())));
    EXPECT_EQ(Store()["DataCollection"].back()["AssetKey"], "Tutorial/SampleLesson.ktrigger");

    // Packing again gives the same bytes.
    const auto again = ContentPack::Pack(Sample, _out);
    EXPECT_EQ(ContentPack::MD5Map(again), ContentPack::MD5Map(files));
}

TEST_F(ContentPackTest, NumbersStoresAndExtraFilesAreTheCallersChoice) {
    ContentPackOptions options;
    options.Num = 4;
    // An entry in Nums wins over Num for that file alone; the other two bundles keep 4.
    options.Nums["Text.ab"] = 9;
    options.DataJson = "{\"DataCollection\": []}";
    auto files = ContentPack::Pack(Sample, _out, options);
    EXPECT_EQ(ContentPack::NumMap(files), (std::map<std::string, int32_t>{{"data.ab", 4}, {"Sarnivo.ab", 4}, {"Text.ab", 9}}));
    EXPECT_EQ(Store(), WithSampleScripts(*options.DataJson));
    // A script the given store already holds keeps its text.
    options.DataJson =
        R"({"DataCollection": [{"AssetKey": "Tutorial/SampleLesson.ktrigger", "Data": [{"Key": "Script", "RawData": "x"}]}]})";
    ContentPack::Pack(Sample, _out, options);
    const auto held = Store()["DataCollection"];
    // The sample's other scripts follow it, in name order.
    ASSERT_EQ(held.size(), 3u);
    // Two of the sample's three scripts are added, since the third is already held, and the held
    // one stays first with its own text.
    EXPECT_EQ(held[0]["Data"][0]["RawData"], "x");
    EXPECT_EQ(held[1]["AssetKey"], "Tutorial/ClientGlobalController.ktrigger");
    EXPECT_EQ(held[2]["AssetKey"], "Tutorial/FirstTapLesson.ktrigger");

    // Any file already in the folder can join the lists; a given MD5 stays.
    fs::create_directories(_out / "extra");
    WriteWhole((_out / "extra" / "a.txt").string(), "extra");
    files.push_back({"extra/a.txt", 2, {}});
    // No file of this name is ever written, so the call succeeds only because a given digest
    // spares the file from being hashed.
    files.push_back({"exempt.bin", 3, "00-11"});
    ContentPack::WriteVersionLists(_out, files);
    // The entry is passed without a digest and WriteVersionLists fills it in place; index 3 is the
    // first entry after the three bundles.
    EXPECT_EQ(files[3].MD5, Helpers::MD5Helper::Digest("extra", 5));
    const auto md5 = Entries(ContentPack::MD5List, "MD5");
    ASSERT_EQ(md5.size(), 5u);
    EXPECT_EQ(md5[4], (std::pair<std::string, std::string>{"exempt.bin", "00-11"}));
    EXPECT_EQ(Entries(ContentPack::NumList, "Num")[3], (std::pair<std::string, std::string>{"extra/a.txt", "2"}));

    // Neither a digest nor a file: there is nothing to hash, so the call throws.
    files.push_back({"missing.bin", 1, {}});
    EXPECT_THROW(ContentPack::WriteVersionLists(_out, files), Tessil::IOException);
    EXPECT_THROW(ContentPack::Pack(_out / "no-such-content", _out / "x"), Tessil::IOException);
}

}  // namespace
}  // namespace Varnik::App
