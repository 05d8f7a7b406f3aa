#pragma once
// The skill factory: a pet definition's skill type for a side becomes a new
// skill object with its constructor options, initialised from the card.
// Skill types come from downloaded definitions: a value outside the enum, or
// a type that makes no skill, gives none.
#include <memory>
#include <string_view>

#include "game/skills/TazenSkill.h"

namespace Varnik::Game {

class SkillManager {
public:
    SkillManager() = delete;

    // None without a card or without its definition, or when the side's type makes no skill.
    static std::shared_ptr<TazenSkill> CreateSkill(PlayerSides side, const std::shared_ptr<Model::PlayerPetItem>& petItem);
    // A new, uninitialised skill; none outside 0 to 61, for the types that make
    // none, and for the rows whose class is not written yet.
    static std::shared_ptr<TazenSkill> CreateSkill(Model::AttackSkillTypes type);
    // A new, uninitialised skill; none outside 0 to 56, for the types that make
    // none, and for the rows whose class is not written yet.
    static std::shared_ptr<TazenSkill> CreateSkill(Model::DefendSkillTypes type);

    // The row's class with its options even while its class is not written
    // (whose cast then refuses by name): for checking the tables, never for a game.
    static std::shared_ptr<TazenSkill> CreateDeclaredSkill(Model::AttackSkillTypes type);
    static std::shared_ptr<TazenSkill> CreateDeclaredSkill(Model::DefendSkillTypes type);
    static std::shared_ptr<TazenSkill> CreateDeclaredSkill(PlayerSides side,
                                                           const std::shared_ptr<Model::PlayerPetItem>& petItem);
    // Whether the factory hands out the row's skill.
    static bool IsSkillWritten(Model::AttackSkillTypes type);
    static bool IsSkillWritten(Model::DefendSkillTypes type);

    // The class a type makes, from the same tables; empty for none.
    static std::string_view SkillClassName(Model::AttackSkillTypes type);
    static std::string_view SkillClassName(Model::DefendSkillTypes type);
};

}  // namespace Varnik::Game
