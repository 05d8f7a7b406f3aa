/*
 * Turns a skill type into a new skill object through two constant tables, one for attack and one
 * for defence, indexed by the enum's value. SkillTables.def is expanded twice per side: once into
 * rows with a name, a builder and a written flag, and once into the bare enum order, which
 * static_asserts compare with the indices. Lookups by type go through Find, and the card overloads
 * pick the side's type in MakeForCard, build the skill and initialise it.
 */
#include "game/skills/SkillManager.h"

#include <array>

#include "game/skills/BuffConfig.h"
#include "game/skills/DefendSkills.h"

namespace Varnik::Game {

namespace {

using Model::AttackSkillTypes;
using Model::DefendSkillTypes;

Tessil::String DonutPieceKey() { return BuffConfig().DonutPiece; }

// One table entry. A type that makes no skill keeps its place as an empty name with a null make,
// so make must be tested before it is called.
struct Row {
    std::string_view className;
    // Builds the row's class with its options, written or not.
    std::shared_ptr<TazenSkill> (*make)();
    bool written;
};

template <class T, class... A>
std::shared_ptr<TazenSkill> Make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

// The args bring their own parentheses and become the argument list of the Make call. They are
// evaluated inside the lambda at each call, and the captureless lambda converts to the plain
// function pointer that a constexpr Row can hold.
#define VARNIK_ROW(Class, args) Row{#Class, [] { return Make<Class> args; }, Class::IsWritten},
#define VARNIK_NO_ROW Row{{}, nullptr, false},

#define ATTACK_SKILL(type, Class, args) VARNIK_ROW(Class, args)
#define ATTACK_NO_SKILL(type) VARNIK_NO_ROW
constexpr std::array kAttackRows = {
#include "game/skills/SkillTables.def"
};
#undef ATTACK_SKILL
#undef ATTACK_NO_SKILL

#define DEFEND_SKILL(type, Class, args) VARNIK_ROW(Class, args)
#define DEFEND_NO_SKILL(type) VARNIK_NO_ROW
constexpr std::array kDefendRows = {
#include "game/skills/SkillTables.def"
};
#undef DEFEND_SKILL
#undef DEFEND_NO_SKILL

// Each row sits at its type's value.
#define ATTACK_SKILL(type, Class, args) AttackSkillTypes::type,
#define ATTACK_NO_SKILL(type) AttackSkillTypes::type,
constexpr AttackSkillTypes kAttackOrder[] = {
#include "game/skills/SkillTables.def"
};
#undef ATTACK_SKILL
#undef ATTACK_NO_SKILL
#define DEFEND_SKILL(type, Class, args) DefendSkillTypes::type,
#define DEFEND_NO_SKILL(type) DefendSkillTypes::type,
constexpr DefendSkillTypes kDefendOrder[] = {
#include "game/skills/SkillTables.def"
};
#undef DEFEND_SKILL
#undef DEFEND_NO_SKILL

// True when entry i has the value i throughout. An order of 0, 1, 3 fails at i = 2, since 3 is not
// 2; a swapped or missing line therefore stops the build instead of making the wrong skill.
template <class E, std::size_t N>
constexpr bool InValueOrder(const E (&order)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(order[i]) != i) return false;
    return true;
}
static_assert(InValueOrder(kAttackOrder) && std::size(kAttackOrder) == kAttackRows.size());
static_assert(InValueOrder(kDefendOrder) && std::size(kDefendOrder) == kDefendRows.size());
// Rows missing at the end would pass the order check, so the size is also tied to the last enum
// value: 61 gives 62 rows.
static_assert(kAttackRows.size() == static_cast<std::size_t>(AttackSkillTypes::Heal) + 1);
static_assert(kDefendRows.size() == static_cast<std::size_t>(DefendSkillTypes::AbsorbAllFoodToEnergy) + 1);

template <std::size_t N>
const Row* Find(const std::array<Row, N>& rows, int32_t value) {
    // With 62 attack rows, 61 is the last value that finds a row; 62 and -1 give null.
    if (value < 0 || static_cast<std::size_t>(value) >= N) return nullptr;
    return &rows[static_cast<std::size_t>(value)];
}

}  // namespace

std::shared_ptr<TazenSkill> SkillManager::CreateSkill(AttackSkillTypes type) {
    const Row* row = Find(kAttackRows, static_cast<int32_t>(type));
    // Three tests in turn: a row exists, the type makes a skill, and the class is written.
    return row && row->make && row->written ? row->make() : nullptr;
}

std::shared_ptr<TazenSkill> SkillManager::CreateSkill(DefendSkillTypes type) {
    const Row* row = Find(kDefendRows, static_cast<int32_t>(type));
    return row && row->make && row->written ? row->make() : nullptr;
}

std::shared_ptr<TazenSkill> SkillManager::CreateDeclaredSkill(AttackSkillTypes type) {
    const Row* row = Find(kAttackRows, static_cast<int32_t>(type));
    return row && row->make ? row->make() : nullptr;
}

std::shared_ptr<TazenSkill> SkillManager::CreateDeclaredSkill(DefendSkillTypes type) {
    const Row* row = Find(kDefendRows, static_cast<int32_t>(type));
    return row && row->make ? row->make() : nullptr;
}

bool SkillManager::IsSkillWritten(AttackSkillTypes type) {
    const Row* row = Find(kAttackRows, static_cast<int32_t>(type));
    return row && row->make && row->written;
}

bool SkillManager::IsSkillWritten(DefendSkillTypes type) {
    const Row* row = Find(kDefendRows, static_cast<int32_t>(type));
    return row && row->make && row->written;
}

std::string_view SkillManager::SkillClassName(AttackSkillTypes type) {
    const Row* row = Find(kAttackRows, static_cast<int32_t>(type));
    // The row of a type that makes no skill has an empty name too, so callers cannot tell it from
    // a value out of range.
    return row ? row->className : std::string_view();
}

std::string_view SkillManager::SkillClassName(DefendSkillTypes type) {
    const Row* row = Find(kDefendRows, static_cast<int32_t>(type));
    return row ? row->className : std::string_view();
}

namespace {

// The side's skill type and area mode of the card's definition, and the card's
// value and power for that side; any side but mine counts as the defender's.
template <class MakeAttack, class MakeDefend>
std::shared_ptr<TazenSkill> MakeForCard(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem,
                                        MakeAttack makeAttack, MakeDefend makeDefend) {
    if (!petItem) return nullptr;
    auto info = petItem->GetPetObject();
    if (!info) return nullptr;
    std::shared_ptr<TazenSkill> skill;
    Model::SkillOpenAreaMode areaMode;
    if (side == PlayerSides::MySide) {
        skill = makeAttack(info->AttackSkill);
        areaMode = info->AttackOpenAreaMode;
    } else {
        // Folds the other sides into DefenderSide before the value and power are read, so the
        // calls below all see the same side.
        side = PlayerSides::DefenderSide;
        skill = makeDefend(info->DefendSkill);
        areaMode = info->DefendCloseAreaMode;
    }
    if (!skill) return nullptr;
    skill->Initialize(petItem, side, areaMode, petItem->GetSkillValue(side, 0), petItem->GetSkillPower(side, 0));
    return skill;
}

}  // namespace

std::shared_ptr<TazenSkill> SkillManager::CreateSkill(PlayerSides side,
                                                      const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    // The lambdas choose the overload by enum type, as an overloaded name cannot itself be passed
    // to a template parameter.
    return MakeForCard(
        side, petItem, [](AttackSkillTypes t) { return CreateSkill(t); },
        [](DefendSkillTypes t) { return CreateSkill(t); });
}

std::shared_ptr<TazenSkill> SkillManager::CreateDeclaredSkill(PlayerSides side,
                                                              const std::shared_ptr<Model::PlayerPetItem>& petItem) {
    return MakeForCard(
        side, petItem, [](AttackSkillTypes t) { return CreateDeclaredSkill(t); },
        [](DefendSkillTypes t) { return CreateDeclaredSkill(t); });
}

}  // namespace Varnik::Game
