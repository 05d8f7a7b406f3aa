#pragma once
// Shared by the line-match, move-hint and direction tests: the piece tests'
// set-up board, given a recording environment, a small piece table (five
// foods, a rainbow, a universal piece, an obstacle, blockers, areas and path
// pieces) and a way to lay a layer from rows of letters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardLayer.h"
#include "game/board/DrawLedger.h"
#include "game/board/TazenBoard.h"
#include "game/headless/HeadlessEffects.h"
#include "game/pieces/tests/PieceTestSupport.h"

namespace VarnikMatchTest {

using namespace Varnik::Game;

class MatchTest : public VarnikPieceTest::PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        AddPieces(
            "<P><Key>Piece_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_C</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_D</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_E</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_R</Key><Layer>Main</Layer><SpecialType>RainBow</SpecialType><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Piece_U</Key><Layer>Main</Layer><CanMatch>true</CanMatch><CanMatchAll>true</CanMatchAll></P>"
            "<P><Key>Piece_Stay</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Piece_Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanMatch>true</CanMatch></P>"
            "<P><Key>Piece_Stone</Key><Layer>Main</Layer></P>"
            "<P><Key>Piece_Wall</Key><Layer>Down</Layer><BlockPiece>true</BlockPiece></P>"
            "<P><Key>Piece_Lock</Key><Layer>Up</Layer><IsLock>true</IsLock></P>"
            "<P><Key>Piece_Hold</Key><Layer>Up</Layer><IsHolding>true</IsHolding></P>"
            "<P><Key>Piece_Swap</Key><Layer>Area</Layer><SpecialType>SwapArea</SpecialType></P>"
            "<P><Key>Piece_Attack</Key><Layer>Area</Layer></P>"
            "<P><Key>Piece_Closed</Key><Layer>Down</Layer></P>"
            // Path pieces of the direction layer: chains point one way; a
            // slider also names the way its pieces come in.
            "<P><Key>Piece_ChainUp</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType><Direction>Dir_Up</Direction></P>"
            "<P><Key>Piece_ChainDown</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType><Direction>Dir_Down</Direction></P>"
            "<P><Key>Piece_ChainLeft</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType><Direction>Dir_Left</Direction></P>"
            "<P><Key>Piece_ChainRight</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType><Direction>Dir_Right</Direction></P>"
            "<P><Key>Piece_ChainNone</Key><Layer>Direction</Layer><SpecialType>DirectionChain</SpecialType></P>"
            "<P><Key>Piece_SlideRight</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType><Direction>Dir_Right</Direction>"
            "<DirectionSource>Dir_Right</DirectionSource></P>"
            "<P><Key>Piece_SlideLeft</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType><Direction>Dir_Left</Direction>"
            "<DirectionSource>Dir_Left</DirectionSource></P>"
            "<P><Key>Piece_SlideDown</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType><Direction>Dir_Down</Direction>"
            "<DirectionSource>Dir_Down</DirectionSource></P>"
            "<P><Key>Piece_SlideUpFromLeft</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType><Direction>Dir_Up</Direction>"
            "<DirectionSource>Dir_Right</DirectionSource></P>"
            "<P><Key>Piece_SlideRightFromBelow</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType>"
            "<Direction>Dir_Right</Direction><DirectionSource>Dir_Up</DirectionSource></P>"
            "<P><Key>Piece_SlideNone</Key><Layer>Direction</Layer><SpecialType>DirectionSlider</SpecialType></P>");
        AddGroup("Stones", {"Piece_Stone"});
        SetRules(
            "<RainbowPiece>Piece_R</RainbowPiece><AttackAreaPiece>Piece_Attack</AttackAreaPiece>"
            "<ClosedAreaPiece>Piece_Closed</ClosedAreaPiece><StonePieces>Stones</StonePieces>");
        RemakeBoard(12345);
    }

    // A set-up board like the piece tests' one, with a recording environment
    // and the draw ledger attached; its level spawns A to E evenly.
    void RemakeBoard(int32_t seed) {
        Board.reset();
        GamePlays::SetLevel(VarnikPieceTest::MakeAbilityMode(false, seed));
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Environment = &Env;
        services.Ledger = &Draws;
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        SetSpawns({"Piece_A", "Piece_B", "Piece_C", "Piece_D", "Piece_E"});
        Lines.clear();
    }

    void SetSpawns(const std::vector<std::string>& keys) {
        auto& list = Board->PlayingLevel()->Pieces;
        list.clear();
        for (const auto& k : keys) {
            auto entry = std::make_shared<Varnik::Infos::PieceSetup>();
            entry->Piece = Tessil::String(k);
            list.push_back(entry);
        }
    }

    // Lays rows of letters on a layer: '.' leaves the cell empty, any other
    // letter puts a piece of "Piece_" plus that letter, as Key() names them.
    void Lay(BoardLayer& layer, const std::vector<std::string>& rows) {
        for (int32_t v = 0; v < static_cast<int32_t>(rows.size()); ++v)
            for (int32_t u = 0; u < static_cast<int32_t>(rows[static_cast<std::size_t>(v)].size()); ++u) {
                const char c = rows[static_cast<std::size_t>(v)][static_cast<std::size_t>(u)];
                if (c == '.') continue;
                ASSERT_NE(layer.CreatePiece(u, v, Key(c), false), nullptr) << Key(c).str();
            }
    }
    static Tessil::String Key(char c) {
        static const std::map<char, std::string> named = {
            {'S', "Piece_Stay"}, {'X', "Piece_Rock"}, {'W', "Piece_Wall"}, {'L', "Piece_Lock"},
            {'H', "Piece_Hold"}, {'Q', "Piece_Swap"}, {'K', "Piece_Attack"}, {'Z', "Piece_Closed"},
            {'^', "Piece_ChainUp"}, {'v', "Piece_ChainDown"}, {'<', "Piece_ChainLeft"}, {'>', "Piece_ChainRight"},
            {'o', "Piece_ChainNone"}, {'r', "Piece_SlideRight"}, {'l', "Piece_SlideLeft"}, {'d', "Piece_SlideDown"},
            {'u', "Piece_SlideUpFromLeft"}, {'k', "Piece_SlideRightFromBelow"}, {'n', "Piece_SlideNone"}};
        auto it = named.find(c);
        return Tessil::String(it != named.end() ? it->second : std::string("Piece_") + c);
    }
    // The main layer as rows of letters, '.' for empty (the inverse of Lay for the foods).
    std::vector<std::string> Rows(int32_t rows = 8) const {
        std::vector<std::string> out;
        BoardLayer& main = Board->LayerMain();
        for (int32_t v = 0; v < rows; ++v) {
            std::string row;
            for (int32_t u = 0; u < main.SizeU(); ++u) {
                const TazenPiece* p = main.GetPiece(u, v);
                row += p ? p->TypeId().str().substr(6, 1) : ".";
            }
            out.push_back(row);
        }
        return out;
    }
    // The trace lines since the last look that contain `text`.
    int32_t CountLines(const std::string& text) const {
        int32_t n = 0;
        for (const auto& l : Lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    HeadlessEnvironment Env{Context, {}};
    DrawLedger Draws;
};

}  // namespace VarnikMatchTest
