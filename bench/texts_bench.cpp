// Display-text lookups: the enum key selection (a table read, no allocation),
// and full lookups in a store of 1,000 text records, found and missing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/core/data/DataStorage.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelFormatter.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace {

using namespace Varnik;

// Fills both text collections once per process. Every benchmark here calls it ahead of its loop,
// so whichever runs first pays for the set-up and the timed iterations find the store filled.
void Fill() {
    static bool done = false;
    if (done) return;
    done = true;
    Model::ModelFormatter::Initialize();
    auto texts = std::make_shared<Tessil::DataCollection>(Tessil::String("ClientText"), Tessil::String("ClientText"));
    auto add = [&](const std::string& key, const char* text) {
        auto row = std::make_shared<Tessil::DataObject>(Tessil::String(key));
        auto record = std::make_shared<Model::ClientTextInfo>();
        record->Text = Tessil::String(text);
        record->Description = Tessil::String("还差{0}金币，要用{1}钻石补足吗？");
        row->Add(record);
        texts->AddDataObject(row);
    };
    // The keys run from Filler0 to Filler999, so with StartLevel the collection holds 1,001
    // records.
    for (int i = 0; i < 1000; ++i) add("Filler" + std::to_string(i), "填充");
    add("StartLevel", "开始关卡");
    Tessil::DataStorage::AddCollection(texts, Tessil::DataConflictMode::Override);
    auto enums = std::make_shared<Tessil::DataCollection>();
    // The key names the enum type and the value. NotEnoughGold is the one status code given a
    // record here, which the missing-text benchmark relies on.
    auto row = std::make_shared<Tessil::DataObject>(Tessil::String("Model.ktype|VarnikStatusCode.NotEnoughGold"));
    auto record = std::make_shared<Model::ClientTextInfo>();
    record->Text = Tessil::String("金币不足");
    record->Description = Tessil::String("还差{0}金币，要用{1}钻石补足吗？");
    row->Add(record);
    enums->AddDataObject(row);
    Tessil::DataStorage::AddCollection(enums, Tessil::DataConflictMode::Override);
}

void BM_EnumGetKey(benchmark::State& state) {
    Fill();
    int32_t v = 0;
    for (auto _ : state) {
        // GetKey returns a reference, so taking its address keeps a string copy out of the
        // measured time.
        benchmark::DoNotOptimize(&Model::Texts::VarnikStatusCodeText::GetKey(static_cast<Model::VarnikStatusCode>(v)));
        // The codes cycle through 0 to 71: after 71, (71 + 1) % 72 gives 0 again.
        v = (v + 1) % 72;
    }
}
BENCHMARK(BM_EnumGetKey);

void BM_EnumGetTextFound(benchmark::State& state) {
    Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(Model::Texts::VarnikStatusCodeText::GetText(Model::VarnikStatusCode::NotEnoughGold));
}
BENCHMARK(BM_EnumGetTextFound);

// Measures the lookup together with formatting: 120 and 3 are the arguments for the {0} and {1} of
// the stored description.
void BM_EnumGetDescriptionFormat(benchmark::State& state) {
    Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Model::Texts::VarnikStatusCodeText::GetDescriptionFormat(Model::VarnikStatusCode::NotEnoughGold, 120, 3));
}
BENCHMARK(BM_EnumGetDescriptionFormat);

// Fill adds no record for GoldIsFull, so this times the path where the text is absent.
void BM_EnumGetTextMissing(benchmark::State& state) {
    Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(Model::Texts::VarnikStatusCodeText::GetText(Model::VarnikStatusCode::GoldIsFull));
}
BENCHMARK(BM_EnumGetTextMissing);

void BM_ClientTextFound(benchmark::State& state) {
    Fill();
    for (auto _ : state) benchmark::DoNotOptimize(Data::ClientText::StartLevel());
}
BENCHMARK(BM_ClientTextFound);

// Fill gives this text no record either; compare with the StartLevel lookup in the same
// collection.
void BM_ClientTextMissing(benchmark::State& state) {
    Fill();
    for (auto _ : state) benchmark::DoNotOptimize(Data::ClientText::Boot_LoginGame_Start());
}
BENCHMARK(BM_ClientTextMissing);

}  // namespace
