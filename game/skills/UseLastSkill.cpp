// The skill that repeats its side's last used skill.
#include "game/board/BoardParts.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TazenPetList.h"

namespace Varnik::Game {

// The handler added in InstallSkill captures this, and OnDoSkill may still hold the repeated
// skill, so the handler must go before this object does.
Skill_UseLastSkill::~Skill_UseLastSkill() {
    if (_skill) _skill->SkillFinished.Remove(_finishedId);
}

// Callers take null as nothing to repeat: a check or cast answers NoLastSkill, and aiming shows
// nothing.
std::shared_ptr<TazenSkill> Skill_UseLastSkill::LastSkill(IBoardParts& board) const {
    TazenPetList* row = board.GetSkillList(Side);
    if (!row || !row->LastUsedSkill || row->LastUsedSkill.get() == this) return nullptr;
    // Another pet's repeat on the same side would repeat this one again.
    if (dynamic_cast<const Skill_UseLastSkill*>(row->LastUsedSkill.get())) return nullptr;
    return row->LastUsedSkill;
}

// The copy takes its pet item from the last skill but its side and seed from this one, so the
// check and the aiming work on an object of their own.
std::shared_ptr<TazenSkill> Skill_UseLastSkill::FreshCopy(const TazenSkill& last) const {
    auto fresh = SkillManager::CreateSkill(Side, last.PetItem);
    if (fresh) fresh->UpdateSeed(Seed());
    return fresh;
}

TazenSkill::SkillStatusCode Skill_UseLastSkill::OnCheckSkill(IBoardParts& board) {
    auto last = LastSkill(board);
    if (!last) return SkillStatusCode::NoLastSkill;
    auto fresh = FreshCopy(*last);
    if (!fresh) return SkillStatusCode::NoLastSkill;
    return fresh->CheckSkill(&board);
}

void Skill_UseLastSkill::OnShowSkillAiming(IBoardParts& board) {
    _aiming.reset();
    auto last = LastSkill(board);
    if (!last) return;
    _aiming = FreshCopy(*last);
    if (_aiming) _aiming->ShowSkillAiming(&board);
}

// _aiming is emptied before the call, so a second hide, or one with no aim shown, does nothing.
void Skill_UseLastSkill::OnHideSkillAiming(IBoardParts& board) {
    if (auto aiming = std::move(_aiming)) aiming->HideSkillAiming(&board);
}

TazenSkill::SkillStatusCode Skill_UseLastSkill::OnDoSkill(IBoardParts& board) {
    auto last = LastSkill(board);
    if (!last) return SkillStatusCode::NoLastSkill;
    InstallSkill(last);
    if (!_skill) return SkillStatusCode::NoLastSkill;
    _skill->UpdateSeed(Seed());
    // The repeated skill may finish inside its own cast; hold it till then.
    auto skill = _skill;
    return skill->CastSkill(&board);
}

void Skill_UseLastSkill::OnUpdateSkillCasting(IBoardParts& board) {
    // The local pointer keeps the skill alive if this update finishes it, since
    // Skill_SkillFinished empties _skill.
    if (auto skill = _skill) skill->UpdateSkillCasting(&board);
}

void Skill_UseLastSkill::InstallSkill(const std::shared_ptr<TazenSkill>& skill) {
    if (_skill) {
        // _finishedId belongs to the skill now in _skill, so the handler is removed before either
        // is replaced.
        _skill->SkillFinished.Remove(_finishedId);
        _skill.reset();
    }
    if (!skill) return;
    _skill = SkillManager::CreateSkill(Side, skill->PetItem);
    if (_skill) _finishedId = _skill->SkillFinished.Add([this] { Skill_SkillFinished(); });
}

// _skill is already empty when FinishSkill runs, so a second finish event returns at the first
// test.
void Skill_UseLastSkill::Skill_SkillFinished() {
    if (!_skill) return;
    auto done = std::move(_skill);  // kept alive while its event runs
    done->SkillFinished.Remove(_finishedId);
    FinishSkill();
}

}  // namespace Varnik::Game
