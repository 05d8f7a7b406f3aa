/*
 * Records a game's inputs as a list of steps and plays such a list back on a board, stopping at
 * the first difference it detects. The recorder appends a step per input and, when extra
 * information is enabled, hangs check entries on the newest step, starting with the generator
 * seed. The replayer walks the same record with two cursors, one over steps and one over the
 * current step's entries. DoNextStep drives the board, while ValidateAction and ValidateExInfo
 * compare what is reported to them with what was recorded. Any mismatch goes through Break, after
 * which DoNextStep does nothing more.
 */
#include "game/board/GameReplay.h"

#include <exception>

#include "framework/core/base/Exceptions.h"
#include "framework/core/codecs/JsonDataReader.h"
#include "framework/core/types/ObjectType.h"
#include "framework/core/environment/Logs.h"
#include "game/skills/SkillExtensions.h"
#include "model/registry/ModelFormatter.h"

namespace Varnik::Game {

using Model::ReplayExInfo;
using Model::ReplayStep;

namespace {

// Keeps the low eight bits, since a record stores actions and cells as bytes: -1 becomes 255.
// Recorded and live values must be narrowed the same way before they are compared, or an equal
// input would look different.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value); }

// Actions whose U and V must name a real cell. Perform tests the cell once for all of these before
// its switch, so an action added here needs no bounds check of its own.
bool UsesCell(ReplayActionType action) {
    switch (action) {
        case ReplayActionType::StickPierce:
        case ReplayActionType::Click:
        case ReplayActionType::DragStart:
        case ReplayActionType::DragMove:
        case ReplayActionType::GarbageTouch: return true;
        default: return false;
    }
}

// What an action's cell outside the board reports.
const char* OutsideReason(ReplayActionType action) {
    switch (action) {
        case ReplayActionType::Click: return "无法触发点击";
        case ReplayActionType::DragStart:
        case ReplayActionType::DragMove: return "无法触发拖动";
        default: return "位置超出棋盘";
    }
}

}  // namespace

std::string ReplayActionName(int32_t action) { return Tessil::ClassOf<ReplayActionType>().EnumName(action); }

std::string CappedReplayText(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The text is longer than maxBytes here, so text[end] is a valid index. With two three-byte
    // characters and a limit of 4, byte 4 is a continuation byte and byte 3 starts the second
    // character, so 3 bytes remain.
    std::size_t end = maxBytes;
    // Back off continuation bytes so that no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::shared_ptr<Model::PlayerReplayItem> ReadReplayItemJson(std::string_view json) {
    Model::ModelFormatter::Initialize();
    auto reader = Tessil::JsonDataReader::Create(json);
    auto item = Tessil::ObjectType::Read<Model::PlayerReplayItem>(reader.get());
    // A reader result without an object is refused here, so callers never receive a null item.
    if (!item) throw Tessil::ArgumentNullException("replayItem");
    return item;
}

// --- GameRecorder ------------------------------------------------------------

GameRecorder::GameRecorder() : _record(std::make_shared<Model::ReplayInfo>()) {}

GameRecorder::GameRecorder(std::shared_ptr<Model::ReplayInfo> info) {
    if (!info) throw Tessil::ArgumentNullException("info");
    _record = std::move(info);
}

// The seed is written only when the record has extra information enabled; otherwise the step holds
// just the action and its cell.
void GameRecorder::AddStep(ReplayActionType action, int32_t u, int32_t v, int32_t seed) {
    Tessil::Logs::LogInfo("Record : " + ReplayActionName(static_cast<int32_t>(action)));
    auto step = std::make_shared<ReplayStep>();
    step->Action = Byte(static_cast<int32_t>(action));
    step->U = Byte(u);
    step->V = Byte(v);
    // The step must be in the list before AddExInfo runs, because that method attaches its entry
    // to the last step. This also makes "init" the first entry of each step, where CheckInitSeed
    // looks for it.
    _record->Steps.push_back(step);
    if (_record->ExInfoEnabled) AddExInfo("init", 0, 0, seed, std::string());
}

// Attaches a check entry to the newest step. A call before the first step is ignored without an
// error.
void GameRecorder::AddExInfo(const std::string& name, int32_t u, int32_t v, int32_t value, const std::string& exInfo) {
    // Steps carry a check list only in a record written with extra information.
    if (_record->Steps.empty() || !_record->ExInfoEnabled || !_record->Steps.back()) return;
    auto entry = std::make_shared<ReplayExInfo>();
    entry->Name = Tessil::String(name);
    entry->U = Byte(u);
    entry->V = Byte(v);
    entry->Value = value;
    // An empty text leaves Message untouched; ValidateExInfo compares texts only when both sides
    // have one.
    if (!exInfo.empty()) entry->Message = Tessil::String(exInfo);
    _record->Steps.back()->ExInfos.push_back(std::move(entry));
}

// Empties the steps but keeps the same ReplayInfo object, so whoever shares it through Info() sees
// it emptied too.
void GameRecorder::Clear() { _record->Steps.clear(); }

// --- GameReplayer ------------------------------------------------------------

GameReplayer::GameReplayer(std::shared_ptr<Model::ReplayInfo> record, ReplayReport report)
    : _report(std::move(report)) {
    if (!record) throw Tessil::ArgumentNullException("record");
    _record = std::move(record);
}

// Step limits go through this count rather than the list's size: a record of 25000 steps plays
// 20000 and then counts as finished.
std::size_t GameReplayer::StepCount() const { return std::min(_record->Steps.size(), MaxSteps); }

std::size_t GameReplayer::ExCount(const ReplayStep& step) const { return std::min(step.ExInfos.size(), MaxExInfos); }

std::shared_ptr<ReplayStep> GameReplayer::NextStep() const {
    return _index < StepCount() ? _record->Steps[_index] : nullptr;
}

std::shared_ptr<ReplayStep> GameReplayer::PreviousStep() const {
    // _index already points one past the step last read, so the one before that is at _index - 2.
    // With _index at 3 the current step is Steps[2] and the previous one Steps[1]; below 2 there
    // is none.
    if (_index < 2 || _index - 2 >= StepCount()) return nullptr;
    return _record->Steps[_index - 2];
}

bool GameReplayer::IsEnd() const { return StepCount() == 0 || _index == StepCount() - 1; }

std::shared_ptr<ReplayStep> GameReplayer::ReadStep() {
    // Reading past the end also clears the current step, so no entries can be read from it
    // afterwards.
    if (_index >= StepCount()) {
        _step = nullptr;
        return nullptr;
    }
    _step = _record->Steps[_index];
    ++_index;
    // The entry cursor belongs to the current step and restarts with each new one.
    _exIndex = 0;
    return _step;
}

std::shared_ptr<ReplayExInfo> GameReplayer::PeekExInfo() const {
    if (!_step || _exIndex >= ExCount(*_step)) return nullptr;
    return _step->ExInfos[_exIndex];
}

std::shared_ptr<ReplayExInfo> GameReplayer::ReadExInfo() {
    auto entry = PeekExInfo();
    // The cursor moves even over a null entry, so null from this method can mean an empty slot as
    // well as the end of the list.
    if (_step && _exIndex < ExCount(*_step)) ++_exIndex;
    return entry;
}

std::string GameReplayer::GetCurrentActionName() const { return _step ? ReplayActionName(_step->Action) : std::string(); }

void GameReplayer::Break(const std::string& message) {
    // Only the first message is kept, as later faults tend to follow from it, but each one is
    // still passed to the report.
    if (!_isBroken) _brokenText = message;
    _isBroken = true;
    if (_report) _report(message);
}

void GameReplayer::Warn(const std::string& message) {
    Tessil::Logs::LogWarning(message);
    Break(message);
}

// Consumes the step's first entry, so it has to run right after ReadStep and before any
// ValidateExInfo for that step.
bool GameReplayer::CheckInitSeed(int32_t seed) {
    auto init = ReadExInfo();
    if (!init || init->Name.str() != "init") {
        Break("缺少回放每步初始额外信息");
        return false;
    }
    if (init->Value != seed) {
        Break("回放种子信息不一致");
        return false;
    }
    return true;
}

// Called repeatedly, it plays at most one step per call. Once broken it does nothing, and each
// failure inside it ends in Break rather than in an exception from the action.
void GameReplayer::DoNextStep(IReplayPlayback& board) {
    if (_isBroken) return;
    // A call that counts down plays nothing. With a wait of 0.1 and frames of 0.04, three calls
    // bring it to about -0.02 and the fourth plays the next step.
    if (_wait > 0.0f) {
        _wait -= board.FrameDeltaTime();
        return;
    }
    // Entries of the last step still unread mean the recorded game made checks that this playback
    // did not. They are looked for only now, so the step had until the next one to use them up,
    // and the final step is covered before the replay can finish.
    if (_record->ExInfoEnabled && _step) {
        const std::size_t before = _exIndex;
        if (auto left = ReadExInfo()) {
            // Counts what follows the entry just read: with 3 entries and only "init" consumed,
            // before is 1 and one more remains after the reported one.
            const std::size_t after = ExCount(*_step) - before - 1;
            Break("回放出现多余的额外信息 " + CappedReplayText(left->Name.str()) + " 后续:" + std::to_string(after));
            return;
        }
    }
    // A hole in a hostile record ends playback as broken, not as finished.
    const bool hole = _index < StepCount() && !_record->Steps[_index];
    // ReadStep returns null both at the end and at an empty slot, and moves _index in the latter
    // case, which is why hole is worked out beforehand.
    auto step = ReadStep();
    if (!step) {
        if (hole) Break("回放损坏 " + std::to_string(_index) + "步 动作 步骤为空");
        else _isFinished = true;
        return;
    }
    // The seed is compared before the action is performed, since the action may itself draw from
    // the generator. CheckInitSeed has already reported the break when it returns false.
    if (_record->ExInfoEnabled && !CheckInitSeed(board.GeneratorSeed())) return;

    const std::string name = ReplayActionName(step->Action);
    Tessil::Logs::LogInfo(name);
    std::string reason;
    try {
        reason = Perform(board, *step);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(e));
        reason = e.what();
    }
    // _index was advanced by ReadStep, so the number shown counts from one: a failure in Steps[0]
    // is reported as step 1.
    if (!reason.empty()) Break("回放损坏 " + std::to_string(_index) + "步 " + name + "动作 " + reason);
}

// An empty result means the step was played; any other text is the reason DoNextStep breaks with.
// A wait set here delays the next step, not this one.
std::string GameReplayer::Perform(IReplayPlayback& board, const ReplayStep& step) {
    const auto action = static_cast<ReplayActionType>(step.Action);
    const int32_t u = step.U;
    const int32_t v = step.V;
    if (UsesCell(action) && !board.IsInsideBoard(u, v)) return OutsideReason(action);
    switch (action) {
        case ReplayActionType::StickPierce:
            board.StickAddAutomationTarget(u, v);
            _wait = TimeSpan_Short;
            return {};
        case ReplayActionType::Fire:
            if (board.StickStepPiercedCount() < 1) return "无法触发消除";
            board.StickMatchPop(false);
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::Click:
            if (!board.HasClickInteractionPiece(u, v)) return "无法触发点击";
            board.DoClickInteraction(u, v);
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::DragStart:
            // Only remembers the cell. Later DragMove steps all move from this start, as they do
            // not update it.
            _dragStartU = u;
            _dragStartV = v;
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::DragMove:
            if (!board.DoPieceMove(_dragStartU, _dragStartV, u, v)) return "无法触发拖动";
            board.StickUndoStickActions();
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::DragFinish:
            board.FinishPieceMove();
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::UseMagicItem1:
        case ReplayActionType::UseMagicItem2:
        case ReplayActionType::UseMagicItem3:
        case ReplayActionType::UseMagicItem4:
        case ReplayActionType::UseMagicItem5: _wait = TimeSpan_Mid; return {};
        case ReplayActionType::Overflow: return {};
        case ReplayActionType::GarbageTouch:
            board.StickTouch(u, v, true);
            _wait = TimeSpan_Mid;
            return {};
        case ReplayActionType::StickSkill: return "无法使用竹签技能";
        case ReplayActionType::PetSkill1:
        case ReplayActionType::PetSkill2:
        case ReplayActionType::PetSkill3:
        case ReplayActionType::PetSkill4: {
            // The slot counts from zero while the message counts from one: PetSkill1 gives slot 0
            // and is named skill 1.
            const int32_t slot = step.Action - static_cast<int32_t>(ReplayActionType::PetSkill1);
            if (!SkillExtensions::CanSkillCast(board.CastMyPetSkill(slot, false))) return "无法使用宠物技能" + std::to_string(slot + 1);
            return {};
        }
        case ReplayActionType::TimeUp: board.HandleStepTimeUp(); return {};
        case ReplayActionType::Undo:
            if (board.IsStickAutomationWorking()) return "无法回退，竹签繁忙";
            board.PerformUndo();
            return {};
        case ReplayActionType::End: return {};
        case ReplayActionType::AutoPetSkill1:
        case ReplayActionType::AutoPetSkill2:
        case ReplayActionType::AutoPetSkill3:
            // The cast itself is not triggered here; the step only requires that the stick's
            // automation is at rest.
            if (board.IsStickAutomationWorking()) return "宠物技能施放状态非法";
            return {};
        case ReplayActionType::FireAndFinishStep:
            board.StickMatchPop(true);
            _wait = TimeSpan_Mid;
            return {};
    }
    return {};  // actions above the last do nothing
}

void GameReplayer::ValidateAction(ReplayActionType action, int32_t u, int32_t v, int32_t seed) {
    const uint8_t a = Byte(static_cast<int32_t>(action));
    // An action equal to the current step consumes nothing, so a step that DoNextStep has just
    // read is not read a second time when the same input is validated.
    if (_step && _step->Action == a && _step->U == Byte(u) && _step->V == Byte(v)) return;
    auto next = NextStep();
    if (!next) {
        Warn("缺少下一步动作。");
        return;
    }
    if (next->Action != a || next->U != Byte(u) || next->V != Byte(v)) return;
    ReadStep();
    if (_record->ExInfoEnabled) CheckInitSeed(seed);
}

void GameReplayer::ValidateExInfo(const std::string& name, int32_t u, int32_t v, int32_t value,
                                  const std::string& exInfo) {
    if (!_step) return;
    // The entry is consumed whether or not it matches, and the first difference found ends the
    // comparison: name, then cell, value and text.
    auto entry = ReadExInfo();
    const std::string action = GetCurrentActionName();
    if (!entry) return Warn("缺少回放额外信息。 动作:" + action);
    if (entry->Name.str() != name)
        return Warn("回放额外名字不匹配 " + name + ":" + CappedReplayText(entry->Name.str()) + "。 动作:" + action);
    if (entry->U != Byte(u) || entry->V != Byte(v))
        return Warn(name + "的回放额外位置不匹配 [" + std::to_string(u) + "," + std::to_string(v) + "]:[" +
                    std::to_string(entry->U) + "," + std::to_string(entry->V) + "]");
    if (entry->Value != value)
        return Warn(name + "的回放额外值不匹配 " + std::to_string(value) + ":" + std::to_string(entry->Value));
    const std::string& recorded = entry->Message.str();
    if (!exInfo.empty() && !recorded.empty() && exInfo != recorded)
        return Warn(name + "的回放额外字符串不匹配 " + exInfo + ":" + CappedReplayText(recorded));
}

}  // namespace Varnik::Game
