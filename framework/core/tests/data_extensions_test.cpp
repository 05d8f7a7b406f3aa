// Loading data files and the LZ4-wrapped form of the data.
#include <gtest/gtest.h>
#include <lz4.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "framework/core/data/DataExtensions.h"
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
protected:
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

}  // namespace
