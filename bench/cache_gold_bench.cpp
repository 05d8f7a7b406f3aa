// A gold push through the player data cache (the rule, its hook and the tree
// action with the rate mappings) against the tree's own refresh of the same
// path with the same eight listeners. Aim: the cache at 1.5× the refresh or less.
#include <benchmark/benchmark.h>

#include <memory>

#include "cache/GameDataCache.h"
#include "framework/reactive/DezTree.h"
#include "model/definitions/PlayerConfig.h"
#include "model/registry/ModelFormatter.h"

using namespace Varnik::Model;
using Tessil::Dez::DezPath;
using Tessil::Dez::VirtualDom::DezTree;

namespace {

int64_t g_sink = 0;

struct Setup {
    GameDataCache cache;
    std::shared_ptr<DezTree> tree = std::make_shared<DezTree>();
    DezPath gold = GameDataCache::Dez_GameData() + GameDataFields::Gold;

    Setup() {
        ModelFormatter::Initialize();
        auto config = std::make_shared<PlayerConfig>();
        auto level = std::make_shared<CharacterLevelConfig>();
        level->GoldStorageMax = 1000000;
        config->CharacterLevelConfigs = {level};
        config->MaxCardCeckCount = 2;
        PlayerConfig::Default(config);
        auto data = std::make_shared<GameData>();
        data->CharacterLevel = 1;
        cache.SetDez(tree);
        cache.SetData(data);
        for (int i = 0; i < 8; ++i)
            tree->AddDataListener<int32_t>(gold, Tessil::Delegate<void(int32_t)>([](int32_t g) { g_sink += g; }));
        tree->AddDataListener<float>(GameDataCache::Dez_Computed_GoldValueRate(),
                                     Tessil::Delegate<void(float)>([](float r) { g_sink += static_cast<int64_t>(r); }));
    }
    ~Setup() { PlayerConfig::Default(nullptr); }
};

void BM_CacheGoldPush(benchmark::State& state) {
    Setup s;
    int32_t value = 1;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;  // every push changes the amount
        s.cache.UpdateCurrency(CurrencyTypes::Gold, value);
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_CacheGoldPush);

void BM_TreeRefreshOfGold(benchmark::State& state) {
    Setup s;
    int32_t value = 1;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        s.cache.Data()->Gold = value;
        s.tree->UpdateData(s.gold);
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_TreeRefreshOfGold);

}  // namespace
