// Reading the rules record from XML, plain and with junk child elements up to
// about the 8 MiB document limit: the time per child stays flat, because each
// record's children are walked once rather than once per field.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "config/GameConfigInfo.h"

namespace {

void BM_RulesWithJunkChildren(benchmark::State& state) {
    const auto junk = static_cast<std::size_t>(state.range(0));
    std::string xml = "<GameConfigInfo><Key>default</Key>";
    xml.reserve(junk * 4 + 64);
    for (std::size_t i = 0; i < junk; ++i) xml += "<j/>";
    xml += "<OverflowPunish>7</OverflowPunish></GameConfigInfo>";
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node e = doc.document_element();
    for (auto _ : state) {
        auto rules = Varnik::Infos::GameConfigInfo::XmlReadGameConfigInfo(e, nullptr, "GameConfigInfo.default");
        benchmark::DoNotOptimize(rules);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (junk + 2)));
}
// 2,000,000 empty elements of four bytes is the 8 MiB limit.
BENCHMARK(BM_RulesWithJunkChildren)->Arg(0)->Arg(1000)->Arg(100000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

}  // namespace
