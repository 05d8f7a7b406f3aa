/*
 * Builds a board that knows a fixed set of piece kinds and lets a test lay them cell by cell.
 * Set-up fills the shared piece, group and rules tables and the goal's target key before it makes
 * the board; tests then place pieces through one helper, which the area and fill helpers use too.
 * The remaining helpers turn keys and pieces into the conditions and cell lists that finders take
 * and give.
 */
#pragma once
// Shared by the board action and finder tests: a set-up board with a few
// piece kinds, and small helpers to lay pieces into cells and areas.
#include <string>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/tests/PieceTestSupport.h"

namespace VarnikPieceTest {

class ActionTest : public PieceTest {
protected:
    void SetUp() override {
        // The base set-up clears the tables, so it has to come before the records below; run
        // later, it would wipe them.
        PieceTest::SetUp();
        AddPieces(
            "<P><Key>Food_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch></P>"
            "<P><Key>Food_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch></P>"
            "<P><Key>Level1</Key><Layer>Main</Layer><ReplacementLevel>Level1</ReplacementLevel></P>"
            "<P><Key>Level2</Key><Layer>Main</Layer><ReplacementLevel>Level2</ReplacementLevel></P>"
            "<P><Key>Level3</Key><Layer>Main</Layer><ReplacementLevel>Level3</ReplacementLevel></P>"
            "<P><Key>Stone</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Boss</Key><Layer>Main</Layer><IsBoss>true</IsBoss><CanPop>true</CanPop></P>"
            "<P><Key>Target</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>Lock1</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "<P><Key>Lock2</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "<P><Key>Net</Key><Layer>Up</Layer></P>"
            "<P><Key>Closed</Key><Layer>Down</Layer></P>"
            "<P><Key>Area_Attack</Key><Layer>Area</Layer></P>");
        AddGroup("Locks", {"Lock1", "Lock2"});
        SetRules("<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>");
        Goal.TargetKey = Tessil::String("Target");
        // The base set-up already made a board, but with empty tables. This one replaces it once
        // the kinds and rules are loaded, and empties the recorded trace lines.
        MakeBoard(false);
    }

    TazenPiece* Put(int32_t u, int32_t v, const char* key, LayerId layer = LayerId::Main) {
        TazenPiece* p = Board->CreatePiece(Tessil::String(key));
        EXPECT_NE(p, nullptr) << key;
        Board->GetLayer(layer)->SetPiece(u, v, p);
        return p;
    }
    // Marks the cells as attack area.
    void Attack(const std::vector<Int2>& cells) {
        for (Int2 c : cells) Put(c.U, c.V, "Area_Attack", LayerId::Area);
    }
    // Fills every empty main cell with the key.
    void FillMain(const char* key) {
        // Occupied cells keep their piece, so a test lays its special pieces first and fills
        // around them afterwards.
        for (int32_t u = 0; u < 8; ++u)
            for (int32_t v = 0; v < 8; ++v)
                if (!Board->GetLayer(LayerId::Main)->GetPiece(u, v)) Put(u, v, key);
    }
    // The key is copied but the board is held by reference, so the condition must not outlive the
    // board it was made for.
    static PositionCondition Holds(TazenBoard& b, const char* key) {
        const Tessil::String k(key);
        return [&b, k](Int2 p) { return b.GetLayer(LayerId::Main)->GetPieceTypeId(p.U, p.V) == k; };
    }
    static std::vector<Int2> V(std::initializer_list<Int2> cells) { return cells; }
    static std::vector<Int2> Cells(const std::vector<TazenPiece*>& pieces) {
        std::vector<Int2> out;
        for (auto* p : pieces) out.emplace_back(p->U(), p->V());
        return out;
    }
};

}  // namespace VarnikPieceTest
