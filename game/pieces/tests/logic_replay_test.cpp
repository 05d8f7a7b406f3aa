// Ten steps of a seeded board with stove, freezer, cloner, water and spawn
// point, driven through the pieces' step hooks: the layers and the draws of
// each step repeat exactly for the same seed.
#include <algorithm>
#include <sstream>

#include "game/pieces/tests/logic_fixture.h"

namespace VarnikPieceTest {
namespace {

class LogicReplay : public LogicTest {
protected:
    struct Run {
        std::vector<std::string> Layers;
        std::vector<std::vector<int32_t>> Draws;
        std::vector<std::string> StoveCell;
        std::vector<std::string> PlantCell;
        std::vector<int> Iced;
    };

    Run Play(int32_t seed) {
        MakeBoard(false, seed);
        SetSpawns({"Food_A", "Food_B"});
        Put(1, 1, "Stove", LayerId::Down);
        Put(1, 1, "Food_A");
        Put(5, 1, "Freezer");
        Put(5, 0, "Food_A");
        Put(6, 1, "Food_B");
        Put(3, 5, "Slime");
        Put(6, 6, "Water", LayerId::Down);
        Put(6, 5, "Plant1");
        Put(0, 6, "Spawner", LayerId::Down);
        Varnik::Game::DrawLedger ledger;
        ledger.Attach(Board->Random(), "board");
        Run run;
        for (int step = 0; step < 10; ++step) {
            std::vector<int32_t> draws;
            ledger.SetSink([&](const Varnik::Game::DrawLedger::Draw& d) { draws.push_back(static_cast<int32_t>(d.Value)); });
            // The step's first move-down, then the new step, each to the
            // pieces standing at its start, layer by layer, column by column.
            for (auto hook : {&TazenPiece::Send_OnPieceAction, &TazenPiece::Send_OnNewStep}) {
                // Pieces live in the board's arena for the board's life.
                std::vector<TazenPiece*> pieces;
                for (LayerId id : {LayerId::Main, LayerId::Down, LayerId::Up})
                    for (int32_t u = 0; u < 8; ++u)
                        for (int32_t v = 0; v < 8; ++v)
                            if (TazenPiece* p = Board->GetLayer(id)->GetPiece(u, v)) pieces.push_back(p);
                for (TazenPiece* p : pieces)
                    if (!p->Popped && p->IsInBoard()) (p->*hook)(*Board);
            }
            ledger.SetSink({});
            run.Draws.push_back(draws);
            run.Layers.push_back(Snapshot());
            run.StoveCell.push_back(KeyAt(1, 1));
            run.PlantCell.push_back(KeyAt(6, 5));
            run.Iced.push_back(static_cast<int>((Board->LayerMain().GetPiece(5, 0)->WrapType == PieceWrapType::Ice) +
                                                (Board->LayerMain().GetPiece(6, 1)->WrapType == PieceWrapType::Ice)));
        }
        ledger.Detach(Board->Random());
        return run;
    }
    std::string Snapshot() {
        std::ostringstream out;
        for (LayerId id : {LayerId::Main, LayerId::Down})
            for (int32_t v = 0; v < 8; ++v) {
                for (int32_t u = 0; u < 8; ++u) {
                    TazenPiece* p = Board->GetLayer(id)->GetPiece(u, v);
                    out << (p ? p->TypeId().str() : ".");
                    if (p && p->WrapType == PieceWrapType::Ice) out << "*";
                    out << ' ';
                }
                out << '\n';
            }
        return out.str();
    }
};

TEST_F(LogicReplay, TenStepsRepeatExactlyForTheSameSeed) {
    AddPieces(
        "<P><Key>Slime</Key><Layer>Main</Layer><CloneMode>EmptyNeignborOne</CloneMode><CloneTarget>Goo</CloneTarget></P>"
        "<P><Key>Goo</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
        "<P><Key>Water</Key><Layer>Down</Layer><SpecialType>Water</SpecialType></P>"
        "<P><Key>Plant1</Key><Layer>Main</Layer><IsPlant>true</IsPlant></P>"
        "<P><Key>Plant2</Key><Layer>Main</Layer><IsPlant>true</IsPlant></P>"
        "<P><Key>Spawner</Key><Layer>Down</Layer><SpawnLibrary>Default</SpawnLibrary></P>");
    AddGroup("Plants", {"Plant1", "Plant2"});
    CacheGroup("Plants");
    const Run first = Play(777);
    const Run second = Play(777);
    EXPECT_EQ(first.Layers, second.Layers);
    EXPECT_EQ(first.Draws, second.Draws);

    // The food on the stove is garbage at its fifth step; the water notices
    // the plant at the first step and grows it at the second; the freezer
    // ices one food per step while one is left.
    EXPECT_EQ(first.StoveCell, (std::vector<std::string>{"Food_A", "Food_A", "Food_A", "Food_A", "Garbage4", "Garbage4",
                                                        "Garbage4", "Garbage4", "Garbage4", "Garbage4"}));
    EXPECT_EQ(first.PlantCell[0], "Plant1");
    EXPECT_EQ(first.PlantCell[1], "Plant2");
    EXPECT_EQ(first.PlantCell[9], "Plant2");
    EXPECT_EQ(first.Iced[0], 1);
    EXPECT_EQ(first.Iced[1], 2);
    // A different seed draws differently.
    const Run other = Play(778);
    EXPECT_NE(other.Draws, first.Draws);
}

}  // namespace
}  // namespace VarnikPieceTest
