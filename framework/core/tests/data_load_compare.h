#pragma once
// Test support for the fast data readers: a load observed whole (what it
// leaves, the error it raises, the errors it logs) and compared with the same
// text loaded by the JSON reader over the library's whole tree.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/codecs/JsonDataWriter.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataJsonText.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/tests/data_test_support.h"
#include "framework/core/types/ObjectType.h"

namespace TessilTest {

inline std::string QuotedText(const Tessil::String& s) { return s.IsNull() ? "<null>" : "'" + s.str() + "'"; }

// Everything a load leaves: the lines its describer writes, the error raised
// (type and text) and the errors logged meanwhile.
struct LoadOutcome {
    std::vector<std::string> Lines;
    std::string Error;
    std::vector<std::string> Logged;
};

template <class F>
LoadOutcome ObserveLoad(LogDevice& log, F&& load) {
    LoadOutcome o;
    const std::size_t before = log.Errors().size();
    try {
        load(o.Lines);
    } catch (const std::exception& e) {
        o.Error = std::string(typeid(e).name()) + ": " + e.what();
    }
    const auto texts = log.ErrorTexts();
    o.Logged.assign(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    return o;
}

inline void ExpectSameLoad(const LoadOutcome& fast, const LoadOutcome& tree) {
    EXPECT_EQ(fast.Lines, tree.Lines);
    EXPECT_EQ(fast.Error, tree.Error);
    EXPECT_EQ(fast.Logged, tree.Logged);
}

// A collection's keys, raw entries and rows with their records written out whole.
inline void DescribeCollection(const Tessil::DataCollection& c, std::vector<std::string>& lines) {
    using namespace Tessil;
    lines.push_back("collection " + QuotedText(c.AssetMainKey()) + " " + QuotedText(c.TableId()));
    for (const auto& raw : c.RawDatas()) lines.push_back("  raw " + QuotedText(raw->Name) + " " + QuotedText(raw->Data));
    for (const auto& row : c.DataObjects()) {
        lines.push_back("  row " + QuotedText(row->Key()) + " " + QuotedText(row->AssetKey()) + " " +
                        QuotedText(row->DataId()));
        for (const auto& part : row->Components()) {
            JsonDataWriter w;
            ObjectType::WriteObject(w, Value(part.ComponentObject));
            lines.push_back("    " + part.ComponentType->Name() + " " + w.ToString(false).str());
        }
    }
}

// A whole data file loaded into a layer by the fast path and by the tree
// reader; `describe` writes what the layer holds. The fast load's outcome and
// how many times it went the checked way.
struct FastLoad {
    LoadOutcome Outcome;
    uint64_t CheckedLoads = 0;
};

template <class Describe>
FastLoad ExpectLayerLoadsAsTheTree(LogDevice& log, const std::string& text, Describe describe) {
    using namespace Tessil;
    const String json(text);
    const uint64_t checkedBefore = Detail::CheckedJsonLoads();
    LoadOutcome fast = ObserveLoad(log, [&](std::vector<std::string>& lines) {
        DataLayer layer;
        layer.Load(json, DataConflictMode::Override);
        describe(layer, lines);
    });
    const uint64_t checked = Detail::CheckedJsonLoads() - checkedBefore;
    LoadOutcome tree = ObserveLoad(log, [&](std::vector<std::string>& lines) {
        DataLayer layer;
        layer.Load(JsonDataReader::Create(json.view()).get(), DataConflictMode::Override);
        describe(layer, lines);
    });
    ExpectSameLoad(fast, tree);
    return {std::move(fast), checked};
}

// One collection's text loaded by the fast path and by the tree reader.
inline void ExpectCollectionLoadsAsTheTree(LogDevice& log, const std::string& text) {
    using namespace Tessil;
    LoadOutcome fast = ObserveLoad(
        log, [&](std::vector<std::string>& lines) { DescribeCollection(*DataCollection::LoadJson(String(text)), lines); });
    LoadOutcome tree = ObserveLoad(log, [&](std::vector<std::string>& lines) {
        DescribeCollection(*DataCollection::LoadReader(JsonDataReader::Create(text).get()), lines);
    });
    ExpectSameLoad(fast, tree);
}

// A case's name as a test name: letters and digits kept, the rest '_'.
inline std::string CaseTestName(const char* name) {
    std::string out;
    for (const char ch : std::string(name)) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

}  // namespace TessilTest
