#pragma once
// The match as the screens at its edge see it (the begin, win, lose, pause
// and assessment windows, the defence set-up, the home battle, the script
// functions): the owner of the game scene's session answers it and offers
// itself to the global mapper under this interface. A screen chooses the next
// game here (the one writer of the current game mode; the rules keep reading
// it from GamePlays), posts its changes to the open match, and reads the
// match's outcome rather than its board.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "framework/core/base/EventArgs.h"
#include "framework/core/base/String.h"
#include "game/board/GameResults.h"
#include "game/board/MatchCommands.h"

namespace Varnik::GameModes {
class TazenGameMode;
}
namespace Varnik::Model {
class BattleMatchInfo;
class BattleNotifyItem;
class PlayerReplayItem;
class ReplayInfo;
class LevelStats;
class BattleBriefInfo;
}  // namespace Varnik::Model

namespace Platform {
class SceneObject;
}

namespace Varnik::App {

// The games a screen can choose.
struct PlayMainLine {
    Tessil::String Level;
    int32_t Number = 0;
};
struct PlayBattle {
    std::shared_ptr<Model::BattleMatchInfo> Match;
};
struct PlayReplay {
    std::shared_ptr<Model::PlayerReplayItem> Replay;
};
struct PlayBattleNotify {
    std::shared_ptr<Model::BattleNotifyItem> Notice;
};
// The player's defence board: on a level drawn for the battle rank (Level
// none), or on the level and tower count given.
struct PlayDefenseSetup {
    Tessil::String Level;
    int32_t TowerCount = 0;
};
using MatchPlay = std::variant<PlayMainLine, PlayBattle, PlayReplay, PlayBattleNotify, PlayDefenseSetup>;

// What the finish reports read of a match's board.
struct MatchTally {
    int32_t StepUsed = 0, StepRest = 0, MaxCombo = 0;
    float Score = 0, ScoreFromDefender = 0;
    int32_t RestTargets = 0;
    // No goal, or none of its towers left.
    bool TowersCleared = true;
    bool IsDebugging = false;
    int32_t InitialTowerCount = 0;
    std::shared_ptr<Model::ReplayInfo> Record;
    std::shared_ptr<Model::LevelStats> Stats;
    std::vector<Tessil::String> MyOnStagePets, MyDefeatedPets, DefenderOnStagePets, DefenderDefeatedPets;
};

// The match as it stands, final once it has finished.
struct MatchOutcome {
    // The game the match played (its own mode, not the one chosen since).
    std::shared_ptr<GameModes::TazenGameMode> Mode;
    // The main-line level played, which a lost game's Retry starts again;
    // none for every other game (a battle, a replay, the defence set-up).
    Tessil::String LevelKey;
    Game::GameResults Result = Game::GameResults::None;
    MatchTally Tally;
    // The level goal's answers: cleared, the score short of a win, whether it
    // counts popped pieces and plays in turns with towers.
    bool LevelCleared = false, ScoreShort = false, PopPieceGoal = false, TowerMode = false;
    // The board waits in the battle's assessment.
    bool InBattleAssessment = false;
};

struct MatchCell {
    int32_t U = -1, V = -1;
};

// What the scripts read of the open match's board, inside the match's
// context, and the tips they show over its pet rows. A side is 0 for mine,
// 1 for the defender's, as the commands carry it.
class IMatchBoardReads {
public:
    virtual ~IMatchBoardReads() = default;
    // The level goal's targets left; 0 without a goal.
    virtual int32_t GoalRestTargetCount() = 0;
    // The piece placed last: its cell ((-1, -1) without one) and type (none).
    virtual MatchCell LastPlacedCell() = 0;
    virtual Tessil::String LastPlacedTypeId() = 0;
    // The cells of a layer's pieces of that type, and the count of those of
    // that definition key; a layer id outside the board's layers has none.
    virtual std::vector<MatchCell> CellsOfType(const Tessil::String& typeId, int32_t layerId) = 0;
    virtual int32_t CountOfKey(const Tessil::String& pieceKey, int32_t layerId) = 0;
    // My stick is there and full.
    virtual bool IsStickFull() = 0;
    // The first pet of the side's row whose skill is ready, and the skill
    // used last; -1 for none (or no row).
    virtual int32_t FirstReadySkillIndex(int32_t side) = 0;
    virtual int32_t LastUsedSkillIndex(int32_t side) = 0;
    // The tips bubble of a pet of the side's row, and the finger over the
    // skill of that slot (shown, or closed).
    virtual void ShowPetTips(int32_t side, const Tessil::String& pet, const Tessil::String& message, float seconds) = 0;
    virtual void SetSkillFingerTips(int32_t side, int32_t index, bool shown) = 0;
};

// The player's defence as its editor on the board holds it now.
struct MatchDefenseTower {
    Tessil::String TowerKey;
    int32_t U = 0, V = 0;
};
struct MatchDefenseEdit {
    std::vector<MatchDefenseTower> Towers;  // the editable pieces, row by row, main before lower
    bool Dirty = false;                     // moved since the editor began
    int32_t TowerCount = 0;
};

// The game scene's own parts that the scripts and the defence set-up show,
// hide and read.
class IMatchSceneParts {
public:
    virtual ~IMatchSceneParts() = default;
    virtual void SetMagicItemGroupVisible(bool visible) = 0;
    virtual void SetSettingButtonVisible(bool visible) = 0;
    // The display's big notice and undo hint; nothing without an open match.
    virtual void ShowBigNotifyText(const Tessil::String& text) = 0;
    virtual void ShowUndo() = 0;
    // Shows the move area's highlight over that rectangle (only with an open
    // match), or stops it.
    virtual void HighlightMoveArea(float x, float y, float width, float height, bool enable) = 0;
    // The template of the scene's highlight circle; none without one.
    virtual std::shared_ptr<Platform::SceneObject> HighlightTemplate() = 0;
    // Starts the defence editor over the board's defence pieces; false when
    // the scene has no editor (a game that is not the defence set-up).
    virtual bool BeginDefenseEdit() = 0;
    // The defence editor's towers; none without an editor.
    virtual std::optional<MatchDefenseEdit> DefenseEdit() = 0;
};

class IMatchHost {
public:
    virtual ~IMatchHost() = default;

    // Chooses the game the next game scene plays. A failing choice (a mode
    // that cannot be built) throws and leaves the previous one in place.
    virtual void Play(const MatchPlay& play) = 0;
    virtual bool IsMatchOpen() const = 0;
    // Queues a command for the open match's next input phase, where it is
    // applied and recorded; false, and nothing queued, without an open match.
    virtual bool Post(Game::MatchCommand command) = 0;
    // The outcome of the open match as it stands, else of the last one
    // (kept as it was when it closed); none before the first match.
    virtual std::shared_ptr<const MatchOutcome> Outcome() const = 0;
    // The open match's battle brief (the assessment's request); none without one.
    virtual std::shared_ptr<Model::BattleBriefInfo> BattleBrief() = 0;
    // The open match's board as the scripts read it; none without an open match.
    virtual IMatchBoardReads* BoardReads() = 0;
    // The parts of the scene that shows the match; none without one.
    virtual IMatchSceneParts* SceneParts() = 0;
    // Heard once per match, after the frame whose step gave its board a result.
    virtual Tessil::EventList<const MatchOutcome&>& Finished() = 0;
};

}  // namespace Varnik::App
