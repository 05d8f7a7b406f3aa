#pragma once
// Shared by the board tests: a level mode whose level, seed, step limit,
// scene, replay and towers the test chooses, piece types declared in the
// configuration's XML form, and a board over headless views with a draw
// ledger attached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikBoardTest {

using namespace Varnik::Game;
using Varnik::Infos::LevelInfo;
using Varnik::Model::PlayerSides;


// A map code of 64 entries, all `fill` but the cells given.
inline Tessil::String Code(const std::string& fill, std::vector<std::pair<Int2, std::string>> cells = {}) {
    std::vector<std::string> e(64, fill);
    for (auto& [c, t] : cells) e[static_cast<std::size_t>(c.V * 8 + c.U)] = t;
    std::string out;
    for (std::size_t i = 0; i < e.size(); ++i) out += (i ? "," : "") + e[i];
    return Tessil::String(out);
}

class BoardTest : public VarnikPieceTest::PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Board.reset();
        Level = std::make_shared<LevelInfo>();
        Level->Key = Tessil::String("Level_Board");
        Level->WinCondition = std::make_shared<Varnik::Infos::LevelWinCondition_PopPiece>();
        Mode = std::make_shared<VarnikGameTest::TestGameMode>(Level);
        Mode->SeedValue = 7;
        Mode->Profession = Varnik::Model::CardProfession::Neutral;
    }
    // Main-layer food A, B, C; a main-layer rock; a down-layer floor and
    // blocker; an up-layer deadly and a poppable lock; the attack-area piece.
    static void AddStandardPieces() {
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_C</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<IsBlockingStickUp>true</IsBlockingStickUp></P>"
            "<P><Key>Piece_Floor</Key><Layer>Down</Layer><IsBlockingStickUp>true</IsBlockingStickUp></P>"
            "<P><Key>Piece_Block</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Piece_Chain</Key><Layer>Up</Layer><IsLock>true</IsLock>"
            "<IsBlockingStickUp>true</IsBlockingStickUp></P>"
            "<P><Key>Piece_Rope</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "<P><Key>Piece_Attack</Key><Layer>Area</Layer></P>"
            "<P><Key>Piece_Num9</Key><Layer>Main</Layer></P>");
        SetRules("<AttackAreaPiece>Piece_Attack</AttackAreaPiece><InitialStepShieldMultiplier>0.5"
                 "</InitialStepShieldMultiplier>");
    }
    void SetSpawn(const std::vector<std::string>& keys) {
        Level->Pieces.clear();
        for (const auto& k : keys) {
            auto s = std::make_shared<Varnik::Infos::PieceSetup>();
            s->Piece = Tessil::String(k);
            Level->Pieces.push_back(s);
        }
    }
    // A board over the current mode, set up, with the ledger counting its draws.
    TazenBoard& Start() {
        Board.reset();
        GamePlays::SetLevel(Mode);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Ledger = &Ledger;
        services.Environment = Env;
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Lines.clear();
        Board->InitializeBoard();
        Ledger.Reset();
        return *Board;
    }
    TazenPiece* Put(LayerId layer, int32_t u, int32_t v, const char* key) {
        return Board->GetLayer(layer)->CreatePiece(u, v, Tessil::String(key), false);
    }
    static std::string KeyAt(BoardLayer& layer, int32_t u, int32_t v) {
        TazenPiece* p = layer.GetPiece(u, v);
        return p ? p->TypeId().str() : "";
    }
    int32_t PieceCount(BoardLayer& layer) {
        int32_t n = 0;
        for (TazenPiece* p : layer.FindPieces([](TazenPiece&) { return true; })) n += p ? 1 : 0;
        return n;
    }

    DrawLedger Ledger;
    // The world outside the board, when a test gives one.
    IBoardEnvironment* Env = nullptr;
    std::shared_ptr<LevelInfo> Level;
    std::shared_ptr<VarnikGameTest::TestGameMode> Mode;
};

}  // namespace VarnikBoardTest
