// The definition store the sample content loads into, written out in one
// canonical text and compared with the copy checked in beside this test. Any
// change to how data files are read must leave every collection, row, raw
// entry, record value and index exactly as it was.
//
// To write the copy afresh (only when the content itself changes):
//   VARNIK_WRITE_STORE_DUMP=1 build/app/varnik_app_tests --gtest_filter='DefinitionStore*'
#include <gtest/gtest.h>
#include <lz4.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DataStage.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"

using namespace Tessil;
namespace fs = std::filesystem;

namespace {

const fs::path Sample = fs::path(VARNIK_SOURCE_DIR) / "content" / "sample";
const fs::path Expected = fs::path(VARNIK_SOURCE_DIR) / "app" / "tests" / "definition_store.dump";

std::string Quoted(const String& s) { return s.IsNull() ? "<absent>" : "'" + s.str() + "'"; }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

void DumpRow(const DataObject& row, std::ostringstream& o) {
    o << "  row " << Quoted(row.Key()) << " asset " << Quoted(row.AssetKey()) << " id " << Quoted(row.DataId())
      << "\n";
    for (const auto& part : row.Components()) {
        JsonDataWriter w;
        ObjectType::WriteObject(w, Value(part.ComponentObject));
        o << "    " << part.ComponentType->Name() << " " << w.ToString(false).str() << "\n";
    }
}

void DumpCollection(const DataCollection& c, std::ostringstream& o) {
    o << "collection " << Quoted(c.AssetMainKey()) << " " << Quoted(c.TableId()) << " rows " << c.Count() << "\n";
    for (const auto& raw : c.RawDatas()) o << "  raw " << Quoted(raw->Name) << " " << Quoted(raw->Data) << "\n";
    for (const auto& row : c.DataObjects()) DumpRow(*row, o);
}

// Collections in file order (as the store files them: by table id, else by
// asset key), then every registered class's index of the current layer.
std::string DumpStore() {
    std::ostringstream o;
    std::vector<const DataCollection*> dumped;
    const JsonValue doc = JsonDataReader::Parse(ReadAll(Sample / Varnik::App::DataStage::DataAsset));
    for (const auto& c : doc.at("DataCollection")) {
        String id = c.contains("TableId") ? String(c["TableId"].get<std::string>()) : String();
        String key = c.contains("AssetKey") ? String(c["AssetKey"].get<std::string>()) : String();
        auto collection = DataStorage::GetCollection(!id.IsNullOrEmpty() ? id : key);
        if (!collection) continue;
        DumpCollection(*collection, o);
        dumped.push_back(collection.get());
    }
    // A collection without keys is not kept; its rows live on in the indexes.
    std::vector<const DataObject*> orphans;
    for (const auto& family : ObjectType::Families())
        for (const auto& info : family->TypeInfos()) {
            if (!info->IsClass()) continue;
            for (const auto& obj : DataStorage::GetObjects(info->Type())) {
                auto row = DataStorage::GetDataObject(Value(obj));
                if (!row) {
                    o << "record without a row " << info->Type()->Name() << "\n";
                    continue;
                }
                if (row->Collection() && std::find(dumped.begin(), dumped.end(), row->Collection()) == dumped.end()) {
                    DumpCollection(*row->Collection(), o);
                    dumped.push_back(row->Collection());
                }
                if (!row->Collection() && std::find(orphans.begin(), orphans.end(), row.get()) == orphans.end()) {
                    orphans.push_back(row.get());
                    DumpRow(*row, o);
                }
            }
        }
    for (const auto& family : ObjectType::Families()) {
        for (const auto& info : family->TypeInfos()) {
            if (!info->IsClass()) continue;
            const auto objects = DataStorage::GetObjects(info->Type());
            if (objects.empty()) continue;
            o << "index " << info->Type()->Name() << " " << objects.size() << "\n";
            const auto assetKeys = DataStorage::GetAssetKeys(info->Type());
            const auto dataIds = DataStorage::GetDataIds(info->Type());
            for (const auto& k : assetKeys) o << "  asset " << Quoted(k) << "\n";
            for (const auto& k : dataIds) o << "  id " << Quoted(k) << "\n";
        }
    }
    return o.str();
}

}  // namespace

TEST(DefinitionStore, TheSampleStoreIsExactlyTheCheckedInDump) {
    const uint64_t checked = Detail::CheckedJsonLoads();
    Varnik::App::DataStage::Load(Sample);
    // The sample is read in pieces, not the checked way.
    EXPECT_EQ(Detail::CheckedJsonLoads(), checked);
    const std::string dump = DumpStore();
    ASSERT_GT(dump.size(), 1000u);
    if (std::getenv("VARNIK_WRITE_STORE_DUMP")) {
        std::ofstream(Expected, std::ios::binary | std::ios::trunc) << dump;
        GTEST_SKIP() << "dump written to " << Expected;
    }
    const std::string expected = ReadAll(Expected);
    ASSERT_FALSE(expected.empty()) << "no dump at " << Expected;
    if (dump == expected) return;
    // The first line that differs says where.
    std::istringstream a(dump), b(expected);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) {
            ADD_FAILURE() << "line " << line << "\n loaded:   " << (ga ? la : "<end>")
                          << "\n expected: " << (gb ? lb : "<end>");
            break;
        }
    }
}

TEST(DefinitionStore, TheCompressedSampleLoadsTheSameStore) {
    // The same text through the LZ4 body path.
    Varnik::App::DataStage::Load(Sample);
    const std::string plain = DumpStore();
    const std::string text = ReadAll(Sample / Varnik::App::DataStage::DataAsset);
    std::vector<uint8_t> packed(4 + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(text.size()))));
    const int n = LZ4_compress_default(text.data(), reinterpret_cast<char*>(packed.data() + 4),
                                       static_cast<int>(text.size()), static_cast<int>(packed.size() - 4));
    ASSERT_GT(n, 0);
    for (int i = 0; i < 4; ++i) packed[static_cast<std::size_t>(i)] = static_cast<uint8_t>(text.size() >> (8 * i));
    packed.resize(4 + static_cast<std::size_t>(n));
    DataStorage::Clear();
    DataExtensions::LoadCompressed(packed, DataConflictMode::Override);
    EXPECT_EQ(DumpStore(), plain);
}

TEST(DefinitionStore, TheSampleReadOnSeveralThreadsLoadsTheSameStore) {
    // Large files read their collections on several threads: the sample is
    // below that size, so the threshold is lowered to take it that way, laid
    // out as in the folder and on one line as the packer writes it.
    Varnik::App::DataStage::Load(Sample);
    const std::string plain = DumpStore();
    const std::string text = ReadAll(Sample / Varnik::App::DataStage::DataAsset);
    const std::string oneLine = JsonDataReader::Parse(text).dump();
    // Three readers, however many processors this thread is offered.
    const Detail::ReadCollectionsTogetherFrom together(1, 3);
    for (const std::string* form : {&text, &oneLine}) {
        DataStorage::Clear();
        const uint64_t concurrent = Detail::ConcurrentJsonLoads();
        const uint64_t checked = Detail::CheckedJsonLoads();
        DataStorage::Load(String(*form), DataConflictMode::Override);
        EXPECT_EQ(Detail::CheckedJsonLoads(), checked);
        EXPECT_GT(Detail::ConcurrentJsonLoads(), concurrent);
        EXPECT_EQ(DumpStore(), plain) << (form == &text ? "laid out" : "on one line");
    }
}
