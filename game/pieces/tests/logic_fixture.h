/*
 * Gives the piece logic tests a ready board whose random draws are counted. The kinds, groups and
 * rules are set up first, then the board is built and the ledger attached to its generator. Tests
 * place pieces, send them events and read the outcome back as piece keys, recorded steps or logged
 * lines. A test that builds another board has to attach the ledger again if it counts draws there.
 */
#pragma once
// Shared by the piece logic tests: the action board with the kinds whose
// logics react to the board's events, a draw ledger on the board's
// generator, and the replay steps recorded so far.
#include <memory>
#include <string>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/board/GameReplay.h"
#include "game/pieces/TazenPieceLogic.h"
#include "game/pieces/tests/ActionTestSupport.h"

namespace VarnikPieceTest {

class LogicTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        AddPieces(
            "<P><Key>Stove</Key><Layer>Down</Layer><IsStove>true</IsStove></P>"
            "<P><Key>SizerLarge</Key><Layer>Down</Layer><Sizer>Large</Sizer></P>"
            "<P><Key>SizerSmall</Key><Layer>Down</Layer><Sizer>Small</Sizer></P>"
            "<P><Key>Garbage1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Garbage2</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Garbage3</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Garbage4</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>Freezer</Key><Layer>Main</Layer><FoodFreeze>true</FoodFreeze></P>"
            "<P><Key>LifeFood</Key><Layer>Main</Layer><IsFood>true</IsFood><StepLife>2</StepLife>"
            "<StepLifeTurnSmall>true</StepLifeTurnSmall></P>"
            "<P><Key>LifeBig</Key><Layer>Main</Layer><StepLife>1</StepLife></P>"
            "<P><Key>LifeSmall</Key><Layer>Main</Layer></P>"
            "<P><Key>HotPop</Key><Layer>Main</Layer><CanPop>true</CanPop><PopByHeat>true</PopByHeat>"
            "<PopByHeatReplacement>Food_B</PopByHeatReplacement></P>"
            "<P><Key>HotPuddle</Key><Layer>Main</Layer><CanPop>true</CanPop><PopByHeat>true</PopByHeat>"
            "<PopByHeatReplacement>Puddle</PopByHeatReplacement></P>"
            "<P><Key>Puddle</Key><Layer>Down</Layer></P>"
            "<P><Key>StickFood</Key><Layer>Main</Layer><IsFood>true</IsFood><CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Dish</Key><Layer>Main</Layer><DishType>Horizontal</DishType></P>");
        // Four stages in rising order: a food that overheats ends as the last one, Garbage4.
        AddGroup("Garbages", {"Garbage1", "Garbage2", "Garbage3", "Garbage4"});
        AddGroup("Lifes", {"LifeSmall", "LifeBig"});
        CacheGroup("Lifes");
        Rules(false);
        MakeBoard(false);
        Ledger.Attach(Board->Random(), "board");
    }
    void TearDown() override {
        // Detached while the board still exists, since the generator is reached through it;
        // without a board there is nothing to detach from.
        if (Board) Ledger.Detach(Board->Random());
        ActionTest::TearDown();
    }

    // Sends the whole rule set each time with just the stove option changed. The key Garbages must
    // match the group added in SetUp.
    void Rules(bool twoStepStove) {
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
                             "<GarbagePieces>Garbages</GarbagePieces><OptionTwoStepStove>") +
                 (twoStepStove ? "true" : "false") + "</OptionTwoStepStove>");
    }
    // The group has to be added beforehand, as the result of GetInfo is used at once.
    static void CacheGroup(const char* key) {
        Varnik::Infos::PieceGroupManager::Global().GetInfo(Tessil::String(key), true)->CreatePieceCache();
    }

    // Replaces the spawn list of the level now being played, so it is called after MakeBoard.
    // Repeated keys stay as separate entries.
    void SetSpawns(const std::vector<std::string>& keys) {
        auto& list = Board->PlayingLevel()->Pieces;
        list.clear();
        for (const auto& k : keys) {
            auto entry = std::make_shared<Varnik::Infos::PieceSetup>();
            entry->Piece = Tessil::String(k);
            list.push_back(entry);
        }
    }
    std::string KeyAt(int32_t u, int32_t v, LayerId layer = LayerId::Main) {
        return Board->GetLayer(layer)->GetPieceTypeId(u, v).str();
    }
    // Without a record the answer is 0. Tests compare the count before and after an event.
    size_t RecordedSteps() {
        return Board->Record() ? Board->Record()->Info()->Steps.size() : 0u;
    }
    // Counts lines, not occurrences, and adds up from the last time Lines was cleared.
    int CountLines(const std::string& text) const {
        int n = 0;
        for (const auto& l : Lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    Varnik::Game::DrawLedger Ledger;
};

}  // namespace VarnikPieceTest
