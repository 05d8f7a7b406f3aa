#pragma once
// Shared by the stick tests: a set-up board that its headless view holds, a
// main stick the view holds too, food kinds by letter and a mode whose
// character abilities and default stick the test chooses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board/DrawLedger.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "game/skills/GamePlayAbility.h"
#include "model/battle/ReplayInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/definitions/TazenGameConfig.h"
#include "game/board/tests/TestGameMode.h"

namespace VarnikStickTest {

using namespace Varnik::Game;
using Varnik::Model::CharacterAbilities;
using Varnik::Model::StickInfo;
using Varnik::Model::StickMatchPopMode;


inline std::shared_ptr<StickInfo> MakeStickInfo(int32_t length, StickMatchPopMode mode = StickMatchPopMode::Normal,
                                                bool limitOneEnergy = false) {
    auto s = std::make_shared<StickInfo>();
    s->StickLength = length;
    s->MatchPopMode = mode;
    s->LimitOneEnergy = limitOneEnergy;
    return s;
}

class StickFixture : public VarnikPieceTest::PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Rebuild({});
    }
    void TearDown() override {
        View->HeadlessStick().SetStickMain(nullptr);
        View->SetBoardMain(nullptr);
        Stick.reset();
        Varnik::Model::TazenGameConfig::Default(nullptr);
        PieceTest::TearDown();
    }
    // A fresh board and stick under a mode with these abilities; the stick is
    // fitted with a plain definition of `size` places.
    void Rebuild(std::set<CharacterAbilities> abilities, int32_t size = 8,
                 StickMatchPopMode popMode = StickMatchPopMode::Normal) {
        View->HeadlessStick().SetStickMain(nullptr);
        View->SetBoardMain(nullptr);
        Stick.reset();
        Board.reset();
        DefaultStick = MakeStickInfo(8);
        auto mode = std::make_shared<VarnikGameTest::TestGameMode>("Level_Stick");
        mode->SeedValue = 4242;
        mode->Abilities = std::move(abilities);
        mode->DefaultStick = DefaultStick;
        GamePlays::SetLevel(mode);
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Ledger = &Ledger;
        services.Environment = Environment;
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        // The view holds the board without owning it; the fixture does.
        View->SetBoardMain(std::shared_ptr<TazenBoard>(Board.get(), [](TazenBoard*) {}));
        Stick = std::make_shared<TazenStick>(&View->HeadlessStick(), View.get());
        View->HeadlessStick().SetStickMain(Stick);
        Varnik::Model::TazenGameConfig::Default(std::make_shared<Varnik::Model::TazenGameConfig>());
        Stick->Initialize();
        Fit(MakeStickInfo(size, popMode));
        Lines.clear();
    }
    // Fits a definition at once, as the view's out-animation would.
    void Fit(std::shared_ptr<StickInfo> info) {
        Stick->StickInfo = info;
        Stick->StickSize = info->StickLength;
        Stick->StickEnabled = true;
        Stick->AutoMatchPop = info->MatchPopMode == StickMatchPopMode::Normal;
        Stick->AutoFinishStep = info->MatchPopMode == StickMatchPopMode::ManualOnePop;
    }
    GamePlayAbility& Ability() { return *GamePlays::Ability(); }

    // One piece of a kind: "U" is universal, "R" a rainbow, any other letter a plain food.
    TazenPiece& Piece(const std::string& kind) {
        auto& def = Defs[kind];
        if (!def) {
            const std::string key = "Piece_Food_" + kind;
            def = VarnikPieceTest::Food(key.c_str());
            def->CanPop = true;
            if (kind == "U") def->CanMatchAll = true;
            if (kind == "R") def->SpecialType = Varnik::Infos::SpecialPieceType::RainBow;
        }
        return Make(def);
    }
    // Loads the stick top first: the last kind goes on first.
    std::vector<TazenPiece*> Load(const std::vector<std::string>& topFirst, bool canUndo = false) {
        std::vector<TazenPiece*> made(topFirst.size());
        for (std::size_t i = topFirst.size(); i-- > 0;) {
            made[i] = &Piece(topFirst[i]);
            Stick->InternalInsert(made[i], canUndo);
        }
        Lines.clear();
        return made;
    }
    // The stick's kinds top first, by their letters.
    std::vector<std::string> OnStick() const {
        std::vector<std::string> out;
        for (const auto& r : Stick->Pieces()) out.push_back(r->Piece->TypeId().str().substr(11));
        return out;
    }
    int32_t PieceCount() const { return Stick->PieceCount(); }
    int32_t StickPops() const {
        return Board->RoundFoodPopRecord().PopCounts[static_cast<std::size_t>(PopIntent::MatchInStick)];
    }
    std::vector<std::shared_ptr<Varnik::Model::ReplayStep>> Steps() const {
        auto info = Board->GetRecordInfo();
        return info ? info->Steps : std::vector<std::shared_ptr<Varnik::Model::ReplayStep>>{};
    }

    DrawLedger Ledger;
    // The world around the board, when a test gives one.
    IBoardEnvironment* Environment = nullptr;
    std::shared_ptr<StickInfo> DefaultStick;
    std::shared_ptr<TazenStick> Stick;
    std::map<std::string, std::shared_ptr<Varnik::Infos::PieceInfo>> Defs;
};

}  // namespace VarnikStickTest
