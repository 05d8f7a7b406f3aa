#pragma once
// Shared by the piece tests: a headless board view over a manual clock, a
// board, definitions built in code, a device that holds queued actions until
// the test drains them, and a mode whose character abilities are chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tests/FakeResourceLoader.h"
#include "config/GameConfigInfo.h"
#include "config/ResourceLoader.h"
#include "config/tests/ConfigTestSupport.h"
#include "config/InfoManagers.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/PieceGroup.h"
#include "framework/core/testing/CollectingDevice.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/environment/Device.h"
#include "framework/core/environment/Environment.h"
#include "game/board/FrameScheduler.h"
#include "game/board/GameModes.h"
#include "game/board/GamePlays.h"
#include "game/headless/HeadlessViews.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenPiece.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikPieceTest {

using namespace Varnik::Game;
using Varnik::Infos::PieceInfo;

// Queued main-thread actions wait for the test's Pump, as on the game's
// main loop; log entries are kept for the test to read.
class QueueDevice final : public Tessil::Testing::CollectingDevice {
public:
    QueueDevice() : CollectingDevice(Queueing::WhenPumped, "pieces") {}
};

// A goal whose targets are the pieces of one key.
class KeyGoal final : public ILevelGoal {
public:
    Tessil::String TargetKey;
    bool TowerMode() const override { return false; }
    void InitializeLevel(IBoardParts*, std::shared_ptr<Varnik::Infos::LevelInfo>) override {}
    void InitializeCounter() override {}
    void DoPreview() override {}
    void HidePreview() override {}
    bool HandleCollect(TazenPiece*, Callback) override { return false; }
    bool IsTargetPiece(TazenPiece* piece) override { return piece && IsTargetPieceType(piece->TypeId(), false); }
    bool IsTargetPieceType(const Tessil::String& typeId, bool) override {
        return !TargetKey.IsNullOrEmpty() && typeId == TargetKey;
    }
    int32_t RestTargetCount() const override { return 0; }
    int32_t RestTowerCount() const override { return 0; }
    bool CalculateLevelClear() override { return false; }
    bool IsLevelCleared() const override { return false; }
    bool CheckScoreWin() override { return false; }
};

// The test mode with a fixed seed, a level with empty maps whose goal is to
// pop pieces, and dish floating as its one character ability when asked.
inline std::shared_ptr<VarnikGameTest::TestGameMode> MakeAbilityMode(bool dishFloating, int32_t seed = 12345) {
    auto mode = std::make_shared<VarnikGameTest::TestGameMode>("Level_Test");
    mode->SeedValue = seed;
    mode->SetAbility(Varnik::Model::CharacterAbilities::DishFloating, dishFloating);
    return mode;
}

inline std::shared_ptr<PieceInfo> Def(const char* key, const std::function<void(PieceInfo&)>& set = {}) {
    auto info = std::make_shared<PieceInfo>();
    info->Key = Tessil::String(key);
    if (set) set(*info);
    return info;
}

inline std::shared_ptr<PieceInfo> Food(const char* key = "Piece_Food_Sushi") {
    return Def(key, [](PieceInfo& d) {
        d.Layer = Varnik::Infos::LayerId::Main;
        d.IsFood = true;
        d.CanPutInStick = true;
        d.CanMatch = true;
    });
}

class PieceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTables();
        Varnik::Infos::ResourceLoader::SetCurrent(std::make_shared<Varnik::Infos::FakeResourceLoader>());
        Device = std::make_shared<QueueDevice>();
        Tessil::Environment::InitializeDevice(Device);
        Trace.SetTime(&Time);
        Trace.SetKinds(TraceAll);
        Trace.SetSink([this](const std::string& l) { Lines.push_back(l); });
        View = std::make_unique<HeadlessBoardView>(Context);
        MakeBoard(false);
    }
    // A set-up board with empty layers, its generator seeded with `seed`,
    // under a mode that floats dishes when `dishFloating`.
    void MakeBoard(bool dishFloating, int32_t seed = 12345) {
        Board.reset();
        GamePlays::SetLevel(MakeAbilityMode(dishFloating, seed));
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        Lines.clear();
    }
    void TearDown() override {
        Board.reset();
        View.reset();
        Tessil::Environment::ResetForTests();
        ResetTables();
        Varnik::Infos::ResourceLoader::SetCurrent(nullptr);
    }
    // Records of the piece, group and rules tables, as the configuration holds them.
    static void AddPieces(const std::string& xml) {
        auto doc = Varnik::Infos::Testing::Parse("<s>" + xml + "</s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), true);
    }
    static void AddGroup(const std::string& key, const std::vector<std::string>& pieces) {
        std::string xml = "<s><G><Key>" + key + "</Key><Pieces>";
        for (const auto& p : pieces) xml += "<String>" + p + "</String>";
        auto doc = Varnik::Infos::Testing::Parse(xml + "</Pieces></G></s>");
        Varnik::Infos::PieceGroupManager::Global().ReadXml(doc->document_element(), true);
    }
    static void SetRules(const std::string& fields) {
        auto doc = Varnik::Infos::Testing::Parse("<s><C><Key>default</Key>" + fields + "</C></s>");
        Varnik::Infos::GameConfigInfoManager::Global().ReadXml(doc->document_element(), true);
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
    }
    static std::shared_ptr<PieceInfo> Stored(const char* key) {
        return Varnik::Infos::PieceInfoManager::Global().GetInfo(Tessil::String(key), true);
    }
    static void ResetTables() {
        GamePlays::ResetForTests();
        Varnik::Infos::GameConfigInfoManager::Global().Clear();
        Varnik::Infos::GameConfigInfo::ResetDefaultForTests();
        Varnik::Infos::PieceInfoManager::Global().Clear();
        Varnik::Infos::PieceGroupManager::Global().Clear();
        Tessil::DataStorage::ResetForTests();
    }

    // A piece with its own view, made as the board makes them.
    TazenPiece& Make(std::shared_ptr<PieceInfo> info) {
        TazenPiece* p = Arena.Create(View->CreatePiece());
        p->InitializePieceInfo(std::move(info));
        return *p;
    }
    // The view calls made since the last look whose text contains `call`.
    std::vector<std::string> Calls(const std::string& call) {
        std::vector<std::string> out;
        for (const auto& l : Lines)
            if (l.find(call) != std::string::npos) out.push_back(l.substr(l.find(' ', l.find(" f=") + 1) + 1));
        return out;
    }

    FrameScheduler Scheduler;
    ManualGameTime Time;
    ViewTrace Trace;
    std::vector<std::string> Lines;
    HeadlessContext Context{Scheduler, Time, Trace};
    std::shared_ptr<QueueDevice> Device;
    KeyGoal Goal;
    std::unique_ptr<HeadlessBoardView> View;
    std::unique_ptr<TazenBoard> Board;
    PieceArena<TazenPiece> Arena;
};

}  // namespace VarnikPieceTest
