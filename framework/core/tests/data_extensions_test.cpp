// Loading data files and the LZ4-wrapped form of the data.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/tests/data_load_compare.h"
#include "framework/core/tests/data_test_support.h"

using namespace Tessil;
using namespace TessilTest;

namespace {

std::vector<uint8_t> Wrap(std::string_view text) {
    std::vector<uint8_t> out(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))));
    int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(out.data() + 4), static_cast<int>(text.size()),
                                 static_cast<int>(out.size() - 4));
    uint32_t len = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<uint8_t>(len >> (8 * i));
    out.resize(4 + static_cast<std::size_t>(n));
    return out;
}

std::vector<uint8_t> WithHeader(std::vector<uint8_t> bytes, uint32_t length) {
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
    return bytes;
}

class DataExtensionsTest : public DataTest {
public:
    void TearDown() override {
        DataExtensions::SetMaxUncompressedLength(DataExtensions::DefaultMaxUncompressedLength);
        for (const auto& p : _files) std::filesystem::remove(p);
        DataTest::TearDown();
    }
    std::string WriteFile(const std::string& name, std::span<const uint8_t> bytes) {
        auto path = (std::filesystem::temp_directory_path() /
                     (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                        .string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        _files.push_back(path);
        return path;
    }
    std::vector<std::string> _files;
};

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST_F(DataExtensionsTest, CompressedDataLoadsLikeThePlainText) {
    DataExtensions::LoadCompressed(Wrap(FixtureJson()), DataConflictMode::Override);
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("A|k1"))->Number, 1);
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("T.k3"))->Number, 3);
    EXPECT_EQ(DataStorage::GetObjects<Leaf>().size(), 5u);
    EXPECT_EQ(DataStorage::GetRawData(String("Scripts"))->size(), 3u);

    DataLayer layer;
    auto collection = DataExtensions::LoadCollectionCompressed(
        layer, Wrap(R"({"AssetKey":"C","Data":[{"Key":"x","Component":[{"@type":"Test.ktype|Leaf","Number":7}]}]})"),
        DataConflictMode::Default);
    EXPECT_EQ(collection->Layer(), &layer);
    EXPECT_EQ(layer.GetObject<Leaf>(String("C|x"))->Number, 7);
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("C|x")), nullptr);
}

TEST_F(DataExtensionsTest, MalformedCompressedDataIsRefused) {
    const std::string text = FixtureJson();
    const auto good = Wrap(text);
    auto trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short header", {1, 0, 0}},
        // Refused from the header alone, before the buffer is made.
        {"negative length", WithHeader(good, 0xFFFFFFFFu)},
        {"most negative length", WithHeader(good, 0x80000000u)},
        {"huge length", WithHeader(good, 0x7FFFFFFFu)},
        {"length too long for the block", WithHeader(good, static_cast<uint32_t>(text.size() + 1))},
        {"length too short for the block", WithHeader(good, static_cast<uint32_t>(text.size() - 1))},
        {"bytes after the block", trailing},
        {"header without block", {4, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DataExtensions::DecompressText(c.bytes), DataException);
        EXPECT_THROW(DataExtensions::LoadCompressed(c.bytes, DataConflictMode::Override), DataException);
    }
    EXPECT_TRUE(DataStorage::GetObjects<Leaf>().empty());

    // The limit is the caller's to set.
    DataExtensions::SetMaxUncompressedLength(static_cast<int32_t>(text.size() - 1));
    EXPECT_THROW(DataExtensions::DecompressText(good), DataException);
    DataExtensions::SetMaxUncompressedLength(static_cast<int32_t>(text.size()));
    EXPECT_EQ(DataExtensions::DecompressText(good), text);
    EXPECT_THROW(DataExtensions::SetMaxUncompressedLength(-1), ArgumentOutOfRangeException);

    EXPECT_EQ(DataExtensions::DecompressText(Wrap("")), "");
}

TEST_F(DataExtensionsTest, FilesPlainAndCompressed) {
    const std::string text = FixtureJson();
    auto plain = WriteFile("data-plain.json", Bytes(text));
    auto packed = WriteFile("data-packed.lz4", Wrap(text));

    DataExtensions::LoadFromFile(String(plain), false, DataConflictMode::Override);
    auto fromPlain = DataStorage::GetObjects<Leaf>().size();
    DataStorage::Clear();
    DataExtensions::LoadFromFile(String(packed), true, DataConflictMode::Override);
    EXPECT_EQ(DataStorage::GetObjects<Leaf>().size(), fromPlain);
    EXPECT_EQ(fromPlain, 5u);

    auto one = WriteFile("one.json", Bytes(R"({"AssetKey":"One","Data":[{"Key":"a","Component":[{"@type":"Test.ktype|Leaf","Number":5}]}]})"));
    auto loose = DataExtensions::LoadJsonFile(String(one), false);
    EXPECT_EQ(loose->Layer(), nullptr);
    EXPECT_EQ(loose->GetObject<Leaf>(String("a"))->Number, 5);
    auto held = DataExtensions::LoadCollectionFromFile(String(one), false, DataConflictMode::Default);
    EXPECT_EQ(held->Layer(), DataStorage::CurrentLayer().get());
    EXPECT_EQ(DataStorage::GetObject<Leaf>(String("One|a"))->Number, 5);

    // A plain file read as compressed is refused by its header or its block.
    EXPECT_THROW(DataExtensions::LoadFromFile(String(plain), true, DataConflictMode::Override), DataException);
    EXPECT_THROW(DataExtensions::LoadFromFile(String(plain + ".missing"), false, DataConflictMode::Override),
                 Exception);
    EXPECT_THROW(DataExtensions::LoadJsonFile(String(), false), ArgumentNullException);
}

TEST_F(DataExtensionsTest, TheLimitIsNamedWithTheSizeAndAppliesToFilesOfBothForms) {
    const std::string text = FixtureJson();
    const auto size = static_cast<int32_t>(text.size());
    EXPECT_EQ(DataExtensions::MaxUncompressedLength(), DataExtensions::DefaultMaxUncompressedLength);
    DataExtensions::SetMaxUncompressedLength(size - 1);
    const std::string over = std::to_string(size) + " bytes, over the limit of " + std::to_string(size - 1) + " bytes.";
    auto message = [](auto&& load) {
        try {
            load();
        } catch (const DataException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { DataExtensions::DecompressText(Wrap(text)); }), "Compressed data expands to " + over);
    EXPECT_EQ(message([&] { DataExtensions::DecompressText(WithHeader(Wrap(text), 0x80000000u)); }),
              "Compressed data announces a negative length: -2147483648");

    auto plain = WriteFile("data-plain.json", Bytes(text));
    auto packed = WriteFile("data-packed.lz4", Wrap(text));
    EXPECT_EQ(message([&] { DataExtensions::LoadFromFile(String(plain), false, DataConflictMode::Override); }),
              "The data file holds " + over);
    EXPECT_EQ(message([&] { DataExtensions::LoadFromFile(String(packed), true, DataConflictMode::Override); }),
              "Compressed data expands to " + over);
    EXPECT_TRUE(DataStorage::GetObjects<Leaf>().empty());

    // A compressed file is refused by its own length only when no text below
    // the limit could pack into it.
    std::vector<uint8_t> padded = Wrap(text);
    padded.resize(static_cast<std::size_t>(4 + (size - 1) + (size - 1) / 255 + 17), 0);
    auto long_ = WriteFile("data-long.lz4", padded);
    EXPECT_EQ(message([&] { DataExtensions::LoadFromFile(String(long_), true, DataConflictMode::Override); }),
              "The data file holds " + std::to_string(padded.size()) + " bytes, over the limit of " +
                  std::to_string(padded.size() - 1) + " bytes.");

    DataExtensions::SetMaxUncompressedLength(size);
    DataExtensions::LoadFromFile(String(plain), false, DataConflictMode::Override);
    EXPECT_EQ(DataStorage::GetObjects<Leaf>().size(), 5u);
}


// A text that begins with the UTF-8 byte order mark is read past it, as the
// JSON library reads it, on every way into the store: what the text without
// the mark gives, the same way (the mark sends nothing the checked way),
// never an empty store. The files: the fixture, the fixture with a number
// the fast way refuses (read the checked way), and the sample content's
// definitions.
const std::string Mark = "\xEF\xBB\xBF";

std::string WithHugeNumber(std::string text) {
    const std::string at = R"({"Key":"rawonly")";
    return text.insert(text.find(at), R"({"Key":"huge","Component":[{"@type":"Test.ktype|Leaf","Number":18446744073709551616}]},)");
}

std::string SampleData() {
    std::ifstream in(std::string(VARNIK_SOURCE_DIR) + "/content/sample/data.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every collection the text names, as the store holds it.
void DescribeNamed(const DataLayer& layer, const std::string& text, std::vector<std::string>& lines) {
    const JsonValue doc = JsonDataReader::Parse(text);
    for (const auto& c : doc["DataCollection"]) {
        for (const char* key : {"AssetKey", "TableId"}) {
            if (!c.contains(key) || !c[key].is_string()) continue;
            if (auto collection = layer.GetCollection(String(c[key].get<std::string>()))) DescribeCollection(*collection, lines);
        }
    }
}

struct MarkedFile {
    const char* Name;
    std::string Json;
    std::string Collection;  // one collection of it alone
    bool Checked;            // read the checked way
};

std::vector<MarkedFile> MarkedFiles() {
    const auto first = [](const std::string& json) { return JsonDataReader::Parse(json)["DataCollection"][0].dump(); };
    return {{"the fixture", FixtureJson(), first(FixtureJson()), false},
            {"the fixture with a number beyond 64 bits", WithHugeNumber(FixtureJson()), WithHugeNumber(first(FixtureJson())),
             true},
            {"the sample definitions", SampleData(), first(SampleData()), false}};
}

struct LoadPath {
    const char* Name;
    // What loading the file's text that way leaves; one collection's text
    // when `collection`.
    std::function<void(DataExtensionsTest&, const std::string& text, std::vector<std::string>& lines)> Load;
    bool Collection;
};

TEST_F(DataExtensionsTest, AByteOrderMarkIsReadPastOnEveryWayIn) {
    const auto describedLayer = [](auto load) {
        return [load](DataExtensionsTest&, const std::string& text, std::vector<std::string>& lines) {
            DataLayer layer;
            load(layer, text);
            DescribeNamed(layer, text.substr(text.find('{')), lines);
        };
    };
    const LoadPath paths[] = {
        {"a layer's load", describedLayer([](DataLayer& layer, const std::string& text) {
             layer.Load(String(text), DataConflictMode::Override);
         }),
         false},
        {"a layer's load on several threads", describedLayer([](DataLayer& layer, const std::string& text) {
             const Detail::ReadCollectionsTogetherFrom together(1, 3);
             layer.Load(String(text), DataConflictMode::Override);
         }),
         false},
        {"the LZ4 form", describedLayer([](DataLayer& layer, const std::string& text) {
             DataExtensions::LoadCompressed(layer, Wrap(text), DataConflictMode::Override);
         }),
         false},
        {"an LZ4 file", [](DataExtensionsTest& test, const std::string& text, std::vector<std::string>& lines) {
             DataLayer layer;
             DataExtensions::LoadFromFile(layer, String(test.WriteFile("marked.lz4", Wrap(text))), true,
                                          DataConflictMode::Override);
             DescribeNamed(layer, text.substr(text.find('{')), lines);
         },
         false},
        {"one collection", [](DataExtensionsTest&, const std::string& text, std::vector<std::string>& lines) {
             DescribeCollection(*DataCollection::LoadJson(String(text)), lines);
         },
         true},
        {"one collection in the LZ4 form", [](DataExtensionsTest&, const std::string& text, std::vector<std::string>& lines) {
             DataLayer layer;
             DescribeCollection(*DataExtensions::LoadCollectionCompressed(layer, Wrap(text), DataConflictMode::Override), lines);
         },
         true},
    };
    for (const MarkedFile& file : MarkedFiles()) {
        for (const LoadPath& path : paths) {
            SCOPED_TRACE(std::string(file.Name) + " by " + path.Name);
            const std::string& text = path.Collection ? file.Collection : file.Json;
            const auto observe = [&](const std::string& t, uint64_t& checked) {
                const uint64_t before = Detail::CheckedJsonLoads();
                LoadOutcome o = ObserveLoad(*Log, [&](std::vector<std::string>& lines) { path.Load(*this, t, lines); });
                checked = Detail::CheckedJsonLoads() - before;
                return o;
            };
            uint64_t checkedPlain = 0, checkedMarked = 0;
            const LoadOutcome plain = observe(text, checkedPlain);
            const LoadOutcome marked = observe(Mark + text, checkedMarked);
            EXPECT_TRUE(marked.Error.empty()) << marked.Error;
            EXPECT_GT(marked.Lines.size(), 1u);
            ExpectSameLoad(marked, plain);
            EXPECT_EQ(checkedMarked, checkedPlain);
            EXPECT_EQ(checkedMarked, file.Checked ? 1u : 0u);
        }
    }
}

}  // namespace
