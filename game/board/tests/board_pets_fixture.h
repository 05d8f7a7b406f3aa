/*
 * Prepares a board for tests of pet abilities and lets them see what an ability did. SetUp loads
 * the piece kinds, groups, rules and pets, which refer to each other by key. A test then calls
 * Start with the cards of both rows and places pieces with Put. Effects show up in three places:
 * the layers, the board's placers and the trace lines kept in Lines.
 */
#pragma once
// A board with pet rows on both sides, a few food, obstacle and lock kinds,
// favourite foods by food type (EnergyBall, MeetBall, Sushi: Food_C, Food_A,
// Food_B) and stored pets that like them or hold defend abilities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/PieceInfo.h"
#include "game/board/BoardLayer.h"
#include "game/pieces/PieceAction.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/GamePlayAbility.h"
#include "game/skills/tests/SkillTestSupport.h"
#include "model/definitions/StickInfo.h"

namespace VarnikSkillTest {

class PetBoardTest : public SkillTest {
protected:
    // The base setup runs first, since the trace, the rules and the pet store used here come from
    // it.
    void SetUp() override {
        SkillTest::SetUp();
        Trace.SetKinds(TraceAll);
        // The sink copies each trace line into Lines, the list that CountLines searches.
        Trace.SetSink([this](const std::string& l) { Lines.push_back(l); });
        // The FavorateFoodIndex values have to agree with the order of FavorateFoods in the rules
        // below: Food_A has 1 and stands second, Food_B has 2 and stands third. Food_C writes no
        // index and stands first.
        auto doc = Varnik::Infos::Testing::Parse(
            "<s>"
            "<P><Key>Food_A</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop>"
            "<FavorateFoodIndex>1</FavorateFoodIndex>"
            "<CanPutInStick>true</CanPutInStick></P>"
            "<P><Key>Rock</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop>"
            "<StickTouchPop>true</StickTouchPop></P>"
            "<P><Key>Food_B</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop>"
            "<FavorateFoodIndex>2</FavorateFoodIndex></P>"
            "<P><Key>Food_C</Key><Layer>Main</Layer><IsFood>true</IsFood><CanMatch>true</CanMatch><CanPop>true</CanPop></P>"
            "<P><Key>Stone1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>Garbage1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>Lock1</Key><Layer>Up</Layer><IsLock>true</IsLock><CanPop>true</CanPop></P>"
            "</s>");
        Varnik::Infos::PieceInfoManager::Global().ReadXml(doc->document_element(), true);
        // These group keys are the ones that the rules below name for stones, garbage and locks; a
        // renamed group has to change in both places.
        Group("Stones", "Stone1");
        Group("Garbages", "Garbage1");
        Group("Locks", "Lock1");
        // Favourite foods by food type: EnergyBall, MeetBall, Sushi, ...
        SetRules(
            "<StonePieces>Stones</StonePieces><GarbagePieces>Garbages</GarbagePieces><LockPieces>Locks</LockPieces>"
            "<FavorateFoods><String>Food_C</String><String>Food_A</String><String>Food_B</String></FavorateFoods>");
        // The food type leads to a piece through its place in the favourites list, so Meat likes
        // Food_A, Fish likes Food_B and Ball likes Food_C.
        StorePets({{"Meat", PetDef(5, PetFoodType::MeetBall)},
                   {"Fish", PetDef(5, PetFoodType::Sushi)},
                   {"Ball", PetDef(5, PetFoodType::EnergyBall)},
                   {"Any", PetDef(5, PetFoodType::Any)},
                   {"Picker", Holding(DefendAbilities::PickUpDishEachStep)},
                   {"Dumper", Holding(DefendAbilities::AddGarbageEachStep)}});
    }
    // The groups live in a global manager and would otherwise leak into the next test.
    void TearDown() override {
        Varnik::Infos::PieceGroupManager::Global().Clear();
        SkillTest::TearDown();
    }
    // Stores a group of a single piece. Both names are pasted into the XML unescaped, so they must
    // not contain markup characters.
    static void Group(const std::string& key, const std::string& piece) {
        auto doc = Varnik::Infos::Testing::Parse("<s><G><Key>" + key + "</Key><Pieces><String>" + piece +
                                                 "</String></Pieces></G></s>");
        Varnik::Infos::PieceGroupManager::Global().ReadXml(doc->document_element(), true);
    }
    // A pet with exactly one defend ability. It likes any food, so its taste does not single out a
    // kind.
    static std::shared_ptr<PetInfo> Holding(DefendAbilities ability) {
        auto pet = PetDef(5, PetFoodType::Any);
        auto entry = std::make_shared<DefendAbilityInfo>();
        entry->Ability = ability;
        pet->DefendAbilities.push_back(entry);
        return pet;
    }
    // The board set up with these cards in both rows (in deck order).
    void Start(std::vector<std::string> mine, std::vector<std::string> theirs) {
        for (const auto& k : mine) Mode->MyCards.push_back(Card(k));
        for (const auto& k : theirs) Mode->DefenderCards.push_back(Card(k));
        // Shuffling is turned off before the board is set up, so a card's place in the argument
        // list decides its place in the row.
        Mode->Shuffle = false;
        SetUpBoard();
        for (PlayerSides side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
            auto& row = Row(side);
            // A fixed seed for both rows makes their random choices the same on each run.
            row.SetSeed(7);
            row.ReloadAllPets(0);
        }
        // Drops what setup itself recorded, so that tests count only their own effects.
        Ledger.Reset();
        Lines.clear();
    }
    GamePlayAbility& Ability() { return *GamePlays::Ability(); }
    TazenPiece* Put(int32_t u, int32_t v, const char* key, LayerId layer = LayerId::Main) {
        return Board->GetLayer(layer)->CreatePiece(u, v, Tessil::String(key), false);
    }
    // An empty cell gives an empty string, so a test can compare without a null check.
    std::string KeyAt(int32_t u, int32_t v, LayerId layer = LayerId::Main) {
        TazenPiece* p = Board->GetLayer(layer)->GetPiece(u, v);
        return p ? p->TypeId().str() : "";
    }
    // Counts lines and not occurrences: a line that holds the text twice adds one.
    int CountLines(const std::string& text) const {
        int n = 0;
        for (const auto& l : Lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // The copies share ownership, so a placer stays readable even after the board drops it. Board
    // order is kept.
    std::vector<std::shared_ptr<PieceAction>> Placers(PlayerSides side) const {
        std::vector<std::shared_ptr<PieceAction>> out;
        for (const auto& p : Board->PiecePlacers())
            if (p && p->Request().Side == side) out.push_back(p);
        return out;
    }

    std::vector<std::string> Lines;
};

}  // namespace VarnikSkillTest
