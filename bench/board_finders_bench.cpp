// The layered finders on a full 8 x 8 board of food, against a baseline of
// the same run: one listing of the main layer (`TazenBoard::FindMainPieces`
// with All) collected into a vector and shuffled with `RandomHelper::Shuffle`.
// The finders list a layer per condition and shuffle each taken layer, so
// their cost is counted in baselines: aim for at most 6 of them for the
// energy finder (count 3) and 15 for the across finder (count 5).
#include <benchmark/benchmark.h>

#include <memory>

#include "config/GameConfigInfo.h"
#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/ResourceLoader.h"
#include "config/tests/FakeResourceLoader.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/helpers/RandomHelper.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/board/headless/HeadlessViews.h"
#include "game/pieces/PieceFinders.h"

using namespace Varnik::Game;
using Tessil::Helpers::SeededRandom;

namespace {

class NoGoal final : public ILevelGoal {
public:
    bool TowerMode() const override { return false; }
    void InitializeLevel(TazenBoard*, std::shared_ptr<Varnik::Infos::LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece*) override { return false; }
    bool IsTargetPieceType(const Tessil::String&, bool) override { return false; }
    int32_t RestTargetCount() const override { return 0; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

class BenchMode final : public Varnik::GameModes::TazenGameMode {
public:
    BenchMode() {
        _level->Key = Tessil::String("Level_Bench");
        _level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
    }
    int32_t Seed() const override { return 4242; }
    std::shared_ptr<Varnik::Infos::LevelInfo> PlayingLevel() const override { return _level; }
    int32_t GetStepLimit() const override { return 20; }
    int32_t GetStarScore(int32_t) const override { return 0; }
    std::string GetDisplayName(PlayerSides) const override { return "bench"; }
    int32_t GetCharacterLevel(PlayerSides) const override { return 1; }
    Varnik::Model::CardProfession GetCardDeckProfession(PlayerSides) const override {
        return Varnik::Model::CardProfession::Cooking;
    }
    Varnik::GameModes::PetItem GetPet(PlayerSides, int32_t) const override { return nullptr; }
    Varnik::GameModes::PetList GetPets(PlayerSides) const override { return {}; }

private:
    std::shared_ptr<Varnik::Infos::LevelInfo> _level = std::make_shared<Varnik::Infos::LevelInfo>();
};

// A set-up board whose main layer is full of four foods, with a small attack
// area in the bottom-left corner.
struct FullBoard {
    FrameScheduler Scheduler;
    ManualGameTime Time;
    ViewTrace Trace;
    HeadlessContext Context{Scheduler, Time, Trace};
    NoGoal Goal;
    std::unique_ptr<HeadlessBoardView> View;
    std::unique_ptr<TazenBoard> Board;

    FullBoard() {
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<Varnik::Infos::FakeResourceLoader>());
        auto pieces = Tessil::NodeQuery::XmlNodeReader::LoadXml(
            "<s><P><Key>F0</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F1</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F2</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>F3</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Area_Attack</Key><Layer>Area</Layer></P></s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(pieces->document_element(), true);
        auto rules = Tessil::NodeQuery::XmlNodeReader::LoadXml(
            "<s><C><Key>default</Key><AttackAreaPiece>Area_Attack</AttackAreaPiece></C></s>");
        Varnik::Infos::GameConfigInfoManager::Global().ReadXml(rules->document_element(), true);
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
        GamePlays::SetLevel(std::make_shared<BenchMode>());
        View = std::make_unique<HeadlessBoardView>(Context);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        Board = std::make_unique<TazenBoard>(*View, services);
        Board->InitializeBoard();
        const char* keys[] = {"F0", "F1", "F2", "F3"};
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                Board->LayerMain().SetPiece(u, v, Board->CreatePiece(Tessil::String(keys[(u * 3 + v) % 4])));
        for (Int2 c : {Int2(0, 7), Int2(1, 7), Int2(0, 6)})
            Board->LayerArea().SetPiece(c.U, c.V, Board->CreatePiece(Tessil::String("Area_Attack")));
    }
};

FullBoard& Shared() {
    static FullBoard board;
    return board;
}

void Baseline_ListAndShuffle(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    for (auto _ : state) {
        std::vector<TazenPiece*> all = board.FindMainPieces([](TazenPiece&) { return true; }, AreaModes::All);
        Tessil::Helpers::RandomHelper::Shuffle(all, rnd);
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(Baseline_ListAndShuffle);

void FindPiecesToReplaceEnergy_Count3(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    for (auto _ : state) {
        auto got = PieceFinderExtensions::FindPiecesToReplaceEnergy(board, rnd, 3, AreaModes::All, Tessil::String());
        benchmark::DoNotOptimize(got.data());
    }
}
BENCHMARK(FindPiecesToReplaceEnergy_Count3);

void FindAreaAcross_Count5(benchmark::State& state) {
    TazenBoard& board = *Shared().Board;
    SeededRandom rnd(1);
    for (auto _ : state) {
        auto got = PieceFinderExtensions::FindAreaAcross(board, rnd, 5);
        benchmark::DoNotOptimize(got.data());
    }
}
BENCHMARK(FindAreaAcross_Count5);

}  // namespace
