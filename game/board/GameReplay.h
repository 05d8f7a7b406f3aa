#pragma once
// Recording and playback of a game's inputs. Every random number of a game
// comes from seeded generators, so the same inputs on the same seed replay
// the game exactly: the record holds inputs only, never board contents.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/battle/PlayerReplayItem.h"
#include "model/battle/ReplayInfo.h"

namespace Varnik::Game {

using Model::ReplayActionType;

// One position of a stick hint: clicked by the automation when Click is set,
// pierced otherwise.
struct HintPosition {
    int32_t U = 0;
    int32_t V = 0;
    bool Click = false;
};

// The board operations the replayer calls, and nothing else. The board
// implements it; tests use a fake.
class IReplayPlayback {
public:
    virtual ~IReplayPlayback() = default;

    // Whether (u, v) is a cell of the board; board operations refuse any other.
    virtual bool IsInsideBoard(int32_t u, int32_t v) const = 0;
    // The frame's elapsed game time, in seconds.
    virtual float FrameDeltaTime() const = 0;
    // The board generator's current seed.
    virtual int32_t GeneratorSeed() const = 0;

    virtual void StickAddAutomationTarget(int32_t u, int32_t v) = 0;
    virtual int32_t StickStepPiercedCount() const = 0;
    virtual void StickMatchPop(bool finishStep) = 0;
    virtual bool HasClickInteractionPiece(int32_t u, int32_t v) const = 0;
    virtual void DoClickInteraction(int32_t u, int32_t v) = 0;
    virtual bool DoPieceMove(int32_t fromU, int32_t fromV, int32_t toU, int32_t toV) = 0;
    virtual void FinishPieceMove() = 0;
    virtual void StickUndoStickActions() = 0;
    virtual void StickTouch(int32_t u, int32_t v, bool garbage) = 0;
    // The skill status code of the cast (Model::SkillStatusCode as a number).
    virtual int32_t CastMyPetSkill(int32_t slot, bool byPlayer) = 0;
    virtual void HandleStepTimeUp() = 0;
    virtual void PerformUndo() = 0;
    virtual bool IsStickAutomationWorking() const = 0;
};

// Where a replay reports a fault: the one-button message dialog.
using ReplayReport = std::function<void(const std::string& message)>;

class GameRecorder {
public:
    GameRecorder();
    explicit GameRecorder(std::shared_ptr<Model::ReplayInfo> info);

    void AddStep(ReplayActionType action, int32_t u, int32_t v, int32_t seed);
    void AddExInfo(const std::string& name, int32_t u, int32_t v, int32_t value, const std::string& exInfo);
    // Hooks for a recorder that keeps a pending step.
    void Apply() {}
    void Cancel() {}
    void Clear();
    const std::shared_ptr<Model::ReplayInfo>& Info() const noexcept { return _record; }

private:
    std::shared_ptr<Model::ReplayInfo> _record;
};

class GameReplayer {
public:
    static constexpr float TimeSpan_Short = 0.1f;
    static constexpr float TimeSpan_Mid = 0.1f;
    static constexpr float TimeSpan_Long = 1.0f;

    // A record from outside is played only this far.
    static constexpr std::size_t MaxSteps = 20000;
    static constexpr std::size_t MaxExInfos = 64;

    GameReplayer(std::shared_ptr<Model::ReplayInfo> record, ReplayReport report);

    const std::shared_ptr<Model::ReplayInfo>& Record() const noexcept { return _record; }
    const std::shared_ptr<Model::ReplayStep>& CurrentStep() const noexcept { return _step; }
    bool IsBroken() const noexcept { return _isBroken; }
    // Asked for a step after its record was used up: nothing more will play.
    bool IsFinished() const noexcept { return _isFinished; }
    // What broke the replay first ("回放损坏 3步 Click动作 无法触发点击"), or empty.
    const std::string& BrokenText() const noexcept { return _brokenText; }
    float Wait() const noexcept { return _wait; }

    std::shared_ptr<Model::ReplayStep> NextStep() const;
    std::shared_ptr<Model::ReplayStep> PreviousStep() const;
    bool IsEnd() const;
    std::shared_ptr<Model::ReplayStep> ReadStep();
    std::shared_ptr<Model::ReplayExInfo> PeekExInfo() const;
    std::shared_ptr<Model::ReplayExInfo> ReadExInfo();
    std::string GetCurrentActionName() const;

    // Plays the next step on an idle board.
    void DoNextStep(IReplayPlayback& board);
    // An input the board would record.
    void ValidateAction(ReplayActionType action, int32_t u, int32_t v, int32_t seed);
    void ValidateExInfo(const std::string& name, int32_t u, int32_t v, int32_t value, const std::string& exInfo);

private:
    std::size_t StepCount() const;
    std::size_t ExCount(const Model::ReplayStep& step) const;
    void Break(const std::string& message);
    void Warn(const std::string& message);
    // The "init" entry of the current step against the seed; false when broken.
    bool CheckInitSeed(int32_t seed);
    // Plays the current step; the reason text when it breaks.
    std::string Perform(IReplayPlayback& board, const Model::ReplayStep& step);

    std::shared_ptr<Model::ReplayInfo> _record;
    ReplayReport _report;
    std::size_t _index = 0;
    float _wait = 0.0f;
    int32_t _dragStartU = 0;
    int32_t _dragStartV = 0;
    bool _isBroken = false;
    bool _isFinished = false;
    std::string _brokenText;
    std::shared_ptr<Model::ReplayStep> _step;
    std::size_t _exIndex = 0;
};

// The display name of an action number; the number itself past the last one.
std::string ReplayActionName(int32_t action);

// Texts of a record from outside reach messages and names at most this long.
constexpr std::size_t MaxReplayTextBytes = 256;
// `text` cut to `maxBytes`, never inside a UTF-8 character.
std::string CappedReplayText(const std::string& text, std::size_t maxBytes = MaxReplayTextBytes);

// A replay item from its JSON form, read through the model's object reader
// (its nesting limits apply). Malformed or too deeply nested text fails with
// FormatException, a value that is not an object with ArgumentNullException.
std::shared_ptr<Model::PlayerReplayItem> ReadReplayItemJson(std::string_view json);

}  // namespace Varnik::Game
