// One pop event through the client quest listeners of 50 quests, ten of whose
// conditions wait under the event's key, against asking those ten conditions
// directly in the same run. The popped piece is one no condition counts, so
// no item is made: "allocations_per_event" must stay 0, and the dispatch
// should cost at most about twice the direct calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientQuestListener.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/testing/CountingAllocator.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GamePlays.h"
#include "game/board/GameSession.h"
#include "game/board/PieceArena.h"
#include "game/headless/HeadlessViews.h"
#include "game/pieces/TazenPiece.h"
#include "gui/types/GuiTypes.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "quests/ClientConditions.h"
#include "quests/ModelClientFormatter.h"

namespace {

using Varnik::Model::PetFoodType;
using Varnik::QuestModel::PlayerQuest;
using Varnik::QuestModel::QuestConditionItem;
using Varnik::QuestModel::QuestInfo;

constexpr int QuestCount = 50;
// QuestCount has to be a multiple of this. 50 / 10 gives a step of 5, so quests 0, 5, up to 45 get
// the pop condition, ten in all. With 12 the step would be 4 and 13 quests would match, and the
// size check in the dispatch benchmark would reject the run.
constexpr int ListeningCount = 10;

// The state both benchmarks work on. Member order matters: Context is built from the three members
// above it and View from Context, so moving either up would pass on members not yet constructed.
struct World {
    Varnik::Game::FrameScheduler Scheduler;
    Varnik::Game::SessionTime Time;
    Varnik::Game::ViewTrace Trace;
    Varnik::Game::HeadlessContext Context{Scheduler, Time, Trace};
    Varnik::Game::HeadlessBoardView View{Context};
    Varnik::Game::PieceArena<Varnik::Game::TazenPiece> Arena;
    Varnik::Storage::ClientQuestListenerCollection Listeners;
    std::vector<std::shared_ptr<PlayerQuest>> Quests;
    // The same condition objects that go into the quest infos, not equal copies, so the direct
    // benchmark asks them without any search by key.
    std::vector<std::shared_ptr<Varnik::QuestModel::ClientQuestCondition>> Direct;
    std::unique_ptr<Tessil::FunctionContext> Event;

    // Registers the model types and empties the process-wide data and game state first, then
    // builds the quest data, the listeners and finally the one event that is replayed.
    World() {
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::QuestModel::QuestModelFormatter::Initialize();
        Varnik::Model::ModelClientFormatter::Initialize();
        Tessil::DataStorage::ResetForTests();
        Varnik::Game::GamePlays::ResetForTests();
        auto collection = std::make_shared<Tessil::DataCollection>();
        for (int q = 0; q < QuestCount; ++q) {
            auto item = std::make_shared<QuestConditionItem>();
            item->ValueMax = 100;
            if (q % (QuestCount / ListeningCount) == 0) {
                // Sushi pops: under every pop key.
                auto pop = std::make_shared<Varnik::Model::ClientCondition_PopFood>();
                pop->Food = PetFoodType::Sushi;
                pop->Intent = Varnik::Model::PopIntent::Any;
                item->ClientConditions.push_back(pop);
                Direct.push_back(pop);
            } else {
                // The other 40 quests are there to be passed over. If this condition were listed
                // under the pop key as well, the count of ten would no longer hold.
                item->ClientConditions.push_back(std::make_shared<Varnik::Model::ClientCondition_AddFoodEnergy>());
            }
            auto info = std::make_shared<QuestInfo>();
            info->Items.push_back(item);
            // One name used twice: it keys the data object holding the QuestInfo, and it is all
            // the PlayerQuest knows about its quest.
            const std::string key = "Quest_" + std::to_string(q);
            auto data = std::make_shared<Tessil::DataObject>(Tessil::String(key));
            data->Add(info);
            collection->AddDataObject(data);
            auto quest = std::make_shared<PlayerQuest>();
            quest->Quest = Tessil::String(key);
            // One progress entry for the single item pushed into the info above.
            quest->Progress.push_back(std::make_shared<Varnik::QuestModel::PlayerQuestProgress>());
            Quests.push_back(quest);
        }
        // Stored before the quests are added to Listeners, because a PlayerQuest carries only its
        // key and not the info with the conditions.
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        for (const auto& q : Quests) Listeners.AddQuest(q);

        auto crab = std::make_shared<Varnik::Infos::PieceInfo>();
        crab->Key = Tessil::String("Piece_Food_Crab");
        crab->IsFood = true;
        // Differs from the Sushi set on the conditions in Direct, which keeps the event from
        // counting for them.
        crab->FavorateFoodIndex = static_cast<int32_t>(PetFoodType::Crab);
        Varnik::Game::TazenPiece* piece = Arena.Create(View.CreatePiece());
        piece->InitializePieceInfo(crab);
        // The event wraps a bare pointer to the piece. Event is declared after Arena and is
        // therefore destroyed before it.
        Event = std::make_unique<Tessil::FunctionContext>(
            Tessil::String(std::string(Varnik::Functions::GuiTypes::PiecePopNormal)),
            Tessil::Value(std::make_shared<Varnik::Model::TazenPieceValue>(piece)));
    }
};

// Built on the first call and shared from then on. Both benchmarks call it ahead of their timed
// loop, so the set-up is not measured.
World& TheWorld() {
    static World world;
    return world;
}

void BM_DispatchThroughListeners(benchmark::State& state) {
    World& w = TheWorld();
    if (w.Listeners.ListenersOf(Varnik::Functions::GuiTypes::PiecePopNormal).size() != ListeningCount)
        state.SkipWithError("the listeners under the key are not the ten");
    // Read after the world exists and the listeners were looked up, so only allocations made by
    // the loop are counted.
    const std::size_t before = Tessil::Testing::AllocationCount();
    std::size_t events = 0;
    for (auto _ : state) {
        w.Listeners.DoAction(*w.Event);
        ++events;
    }
    const std::size_t allocated = Tessil::Testing::AllocationCount() - before;
    // When the check above has skipped the run, the loop makes no passes and events stays 0; the
    // test avoids dividing by it.
    state.counters["allocations_per_event"] = events ? static_cast<double>(allocated) / static_cast<double>(events) : 0;
}

void BM_AskTheTenConditionsDirectly(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        int32_t sum = 0;
        // Passes the same event as the dispatch does, so the gap between the two timings is what
        // the listener collection adds.
        for (const auto& c : w.Direct) sum += c->CheckCondition(w.Event.get());
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_DispatchThroughListeners);
BENCHMARK(BM_AskTheTenConditionsDirectly);
