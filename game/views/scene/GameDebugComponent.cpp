/*
 * Maps released keys to commands on the board under test. Start finds the board view, and RunKeys
 * asks it for permission and for a live board before reading any input. The commands are separate
 * tests, so several keys released in one frame act one after another, with the win last. Acting on
 * release makes a held key count once.
 */
#include "game/views/scene/GameDebugComponent.h"
#include "game/views/scene/SceneSupport.h"

#include "config/GameConfigInfo.h"
#include "game/board/GamePlays.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/LineMatcher.h"
#include "game/pieces/Placers.h"
#include "game/pieces/Poppers.h"
#include "game/pieces/TazenPiece.h"
#include "game/skills/TazenPetList.h"
#include "game/views/scene/BoardComponent.h"
#include "platform/engine/Engine.h"
#include "registry/Rexes.h"

namespace Varnik::Views {

namespace {
using Platform::KeyCode;
using namespace Varnik::Game;

// Counts on the letter codes being consecutive and on a lower-case argument: 'd' gives A + 3.
KeyCode Letter(char c) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (c - 'a')); }
KeyCode Digit(int32_t d) { return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + d); }

}  // namespace

void GameDebugComponent::Start() {
    // A board assigned beforehand is kept; the scene is searched only when there is none.
    if (Board.expired()) Board = GetEngine().FindObjectOfType<BoardComponent>();
}

void GameDebugComponent::RunKeys() {
    auto boardView = Board.lock();
    if (!boardView || !boardView->DebugKeysAllowed()) return;
    TazenBoard* board = boardView->BoardMain();
    if (!board) return;
    const Platform::Input& input = GetEngine().GetInput();
    auto released = [&](KeyCode k) { return input.GetKeyUp(k); };
    auto set = [&](const Tessil::String& key) { return board->DebugSetPieceOnMouseLocation(key); };
    const auto& config = SceneGameConfig();

    // Keys 1 to 6 pass the indices 0 to 5, whereas the other piece keys pass a configured key
    // string.
    for (int32_t d = 1; d <= 6; ++d)
        if (released(Digit(d))) board->DebugSetPieceOnMouseLocation(d - 1);
    if (released(Digit(0))) {
        auto& scale = Client::Rexes::TimeScale();
        // Any speed other than 1 returns to 1, so a second press always ends the slow motion, and
        // so does a press at a speed set elsewhere.
        scale.Value(scale.Value() != 1.0f ? 1.0f : 0.2f);
    }
    if (released(Letter('m'))) board->DebugSetAreaOnMouseLocation();
    if (released(Digit(7))) set(config.PrimaryStoneKey());
    if (released(Letter('g'))) set(config.PrimaryGarbageKey());
    if (released(Letter('d'))) set(config.DonutPiece);
    if (released(Letter('h'))) {
        board->SetIsDebugging(true);
        // The upgrade runs only when a piece was really set, as the call may give null.
        if (TazenPiece* piece = set(config.StoneHotPiece)) piece->Upgrade(*board, 12);
    }
    if (released(Letter('i'))) board->DebugSetWrapOnMouseLocation(PieceWrapType::Ice);
    if (released(Letter('t'))) set(config.TianGouPiece);
    for (const auto& [key, dish] : {std::pair{'z', Infos::DishTypes::Line}, std::pair{'x', Infos::DishTypes::Cross}})
        if (released(Letter(key))) {
            board->SetIsDebugging(true);
            auto placer = PlacerExtensions::CreatePlacerDish(*board, OriginPositionTypes::Step, PlayerSides::MySide,
                                                             AreaModes::All, dish, Tessil::String(), Tessil::String(),
                                                             0.0f);
            // The placer may be missing or already running, so Start is called only on one that
            // has not begun.
            if (placer && !placer->IsStarted()) placer->Start();
        }
    if (released(Letter('c'))) {
        board->SetIsDebugging(true);
        auto placer = PlacerExtensions::CreatePlacerRainbow(*board, OriginPositionTypes::Step, PlayerSides::MySide,
                                                            AreaModes::All, 1, Tessil::String());
        if (placer && !placer->IsStarted()) placer->Start();
    }
    if (released(Letter('v'))) {
        board->SetIsDebugging(true);
        // Accepts food except energy pieces. IsInBoard comes first because the energy test looks
        // the piece up by its cell. The board pointer is captured by value, so the condition does
        // not depend on this function's locals.
        const PieceCondition foodNotEnergy = [board](TazenPiece& p) {
            return p.IsFood() && !(p.IsInBoard() && PieceMatch::IsEnergyPiece(*board, p.U(), p.V()));
        };
        PopperExtension::CreatePopperDish(*board, OriginPositionTypes::Step, PlayerSides::DefenderSide, AreaModes::All,
                                          Infos::DishTypes::Cross, foodNotEnergy, 1, config.PrimaryGarbageKey(),
                                          Tessil::String("Game_Garbage"));
    }
    if (released(Letter('b'))) set(config.BoarPiece);
    if (released(Letter('l'))) board->DebugSetLockOnMouseLocation(3);
    if (released(Letter('s'))) board->DebugSetSmallOnMouseLocation();
    if (released(Letter('p'))) {
        board->SetIsDebugging(true);
        // Either side may have no pet list, so each is tested on its own.
        if (TazenPetList* mine = board->MyPetList()) mine->AniFillEnergyBall(1, 0.6f);
        if (TazenPetList* theirs = board->DefenderPetList()) theirs->AniFillEnergyBall(1, 0.6f);
    }
    if (released(Letter('w'))) {
        board->SetIsDebugging(true);
        board->DebugWin();
        return;  // no further key in this frame
    }
}

}  // namespace Varnik::Views
