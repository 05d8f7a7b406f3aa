/*
 * Builds a board whose time moves only when a test steps it, so a placer's flight and landing can
 * be followed frame by frame. SetUp registers the pieces, groups and rules, then MakeFullBoard
 * joins the board to its effects, environment, clock and scheduler. Tests start an action, step it
 * with Frame, Run or Settle, and read the outcome from the cells or from Lines, the trace that
 * Find and CountLines search.
 */
#pragma once
// Shared by the placer and popper tests: the action board with effects and
// an environment, the piece kinds the placers put down, and frame stepping.
#include <algorithm>
#include <string>
#include <vector>

#include "game/headless/HeadlessEffects.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/tests/ActionTestSupport.h"

namespace VarnikPieceTest {

class PlacerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Garbage1 and Stone1 reach the placers through the groups added below, which the rules
        // name; pieces such as Bomb stand in the rules under their own key.
        AddPieces(
            "<P><Key>Garbage1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>Stone1</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle><CanPop>true</CanPop></P>"
            "<P><Key>StoneHot</Key><Layer>Main</Layer><IsObstacle>true</IsObstacle></P>"
            "<P><Key>EggClosed</Key><Layer>Main</Layer><CanPop>true</CanPop></P>"
            "<P><Key>EggOpened</Key><Layer>Main</Layer><IsFood>true</IsFood></P>"
            "<P><Key>Bomb</Key><Layer>Main</Layer><BombType>Bomb</BombType></P>"
            "<P><Key>Rainbow</Key><Layer>Main</Layer><SpecialType>RainBow</SpecialType></P>"
            "<P><Key>Marker</Key><Layer>Main</Layer></P>"
            "<P><Key>Light</Key><Layer>Main</Layer></P>"
            "<P><Key>Donut</Key><Layer>Main</Layer></P>"
            "<P><Key>Absorber</Key><Layer>Main</Layer><IsFood>true</IsFood><AbsorbLightSource>true</AbsorbLightSource>"
            "<CanPop>true</CanPop></P>"
            "<P><Key>BossA</Key><Layer>Main</Layer><IsBoss>true</IsBoss></P>");
        AddGroup("Garbages", {"Garbage1"});
        AddGroup("Stones", {"Stone1"});
        Rules(false);
        MakeFullBoard();
    }

    // The rules of the placers; `floatingFirst` switches the floating-food preference.
    void Rules(bool floatingFirst) {
        SetRules(std::string("<AttackAreaPiece>Area_Attack</AttackAreaPiece><ClosedAreaPiece>Closed</ClosedAreaPiece>"
                             "<GarbagePieces>Garbages</GarbagePieces><StonePieces>Stones</StonePieces>"
                             "<LockPieces>Locks</LockPieces><StoneHotPiece>StoneHot</StoneHotPiece>"
                             "<EggClosedPiece>EggClosed</EggClosedPiece><EggOpenedPiece>EggOpened</EggOpenedPiece>"
                             "<BombPiece>Bomb</BombPiece><RainbowPiece>Rainbow</RainbowPiece>"
                             "<PowerPieceDummy>Marker</PowerPieceDummy><LightSourcePiece>Light</LightSourcePiece>"
                             "<DonutPiece>Donut</DonutPiece>"
                             "<OptionOverrideFloatingFood>") +
                 (floatingFirst ? "true" : "false") + "</OptionOverrideFloatingFood>");
    }

    // The board as the game makes it, with effects and an environment.
    void MakeFullBoard(int32_t seed = 12345) {
        // The board holds raw pointers to Effects and Env, and the assignments below destroy the
        // old objects, so the old board has to go first.
        Board.reset();
        GamePlays::SetLevel(MakeAbilityMode(false, seed));
        Effects = std::make_unique<HeadlessEffectActors>(Context, *View);
        Env = std::make_unique<HeadlessEnvironment>(Context, EnvironmentAnswers{});
        BoardServices services;
        services.Scheduler = &Scheduler;
        services.Time = &Time;
        services.Goals.PopPiece = &Goal;
        services.Effects = Effects.get();
        services.Environment = Env.get();
        Board = std::make_unique<TazenBoard>(*View, services);
        View->AttachRowsTo(Board.get());
        Board->InitializeBoard();
        // Drops the trace of building the board, so a search from index 0 sees only what the test
        // does.
        Lines.clear();
    }

    void Frame(float dt = 0.25f) {
        // The clock moves before the scheduler runs, so steps in this frame already read the new
        // time.
        Time.Advance(dt);
        Scheduler.RunFrame(dt);
    }
    // A frame under a time scale: `dt` game seconds and `realDt` real ones.
    void ScaledFrame(float dt, float realDt) {
        Time.Advance(dt);
        Scheduler.RunFrame(dt, realDt);
    }
    // Frames until the action finishes (at most `limit`), then the posted steps.
    int Run(PieceAction& action, int limit = 40) {
        // Reaching the limit is not reported as a failure: after 40 frames of 0.25 s, 10 seconds
        // in all, the action may still be open, so callers check IsFinished themselves.
        int frames = 0;
        while (!action.IsFinished && frames < limit) {
            Frame();
            ++frames;
        }
        Device->Pump();
        return frames;
    }
    void Settle(int frames = 20) {
        // Steps the full count whatever the actions report; the default 20 frames cover 5 seconds.
        for (int i = 0; i < frames; ++i) Frame();
        Device->Pump();
    }
    // Index of the first trace line containing `text` at or after `from`; -1 when none.
    int Find(const std::string& text, int from = 0) const {
        // A missed search's -1 may come in as `from` and restarts at 0, so a chain of searches
        // must check each index. The line at `from` is searched too.
        for (int i = std::max(from, 0); i < static_cast<int>(Lines.size()); ++i)
            if (Lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }
    int CountLines(const std::string& text) const {
        return static_cast<int>(std::count_if(Lines.begin(), Lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    std::string KeyAt(int32_t u, int32_t v, LayerId layer = LayerId::Main) {
        return Board->GetLayer(layer)->GetPieceTypeId(u, v).str();
    }

    std::unique_ptr<HeadlessEffectActors> Effects;
    std::unique_ptr<HeadlessEnvironment> Env;
};

}  // namespace VarnikPieceTest
