#pragma once
// The module that makes card pictures (see ICardImageFactory) from the
// templates under "CardImagePrefabs/" and, for currencies, "CurrencyCard/".
// A missing picture template gives none; a missing currency template is
// logged and replaced by "NoneCard".
#include <memory>
#include <string>

#include "framework/ludra/LudraDezApplication.h"
#include "gui/shell/CardImageNames.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class CardImageSubSystem final : public Tessil::LudraDez::DezModule, public ICardImageFactory {
    TESSIL_CLASS(CardImageSubSystem, Tessil::LudraDez::DezModule)

    static constexpr const char* NoneCardPath = "NoneCard";

    CardImageSubSystem() = default;

    Picture CreateCurrencyCard(const Tessil::String& key) override;
    Picture CreateSkill(Varnik::Model::SkillIcons skillIcon) override;
    Picture CreateStickCard(const Tessil::String& key) override;
    Picture CreatePetCard(const Tessil::String& key) override;
    Picture CreateLevelCard(const Tessil::String& key) override;
    Picture CreateHotpotCard(const Tessil::String& key) override;
    Picture CreateFoodCard(Varnik::Model::PetFoodType foodType) override;
    Picture CreateGameSystem(Varnik::Model::GameSystemEnum gameSystem) override;
    Picture CreatePiece(const Tessil::String& pieceKey) override;
    Picture CreateProfession(Varnik::Model::CardProfession profession) override;

    // Offers the module as ICardImageFactory.
    void OnStart() override;

private:
    // A copy of the template at `path` and its picture component; none when
    // the template is missing or carries no picture (the copy then goes).
    static Picture Instantiate(const std::string& path);
    static Picture Instantiate(CardImageNames name) { return Instantiate(CardImagePath(name)); }
    static Picture Indexed(CardImageNames name, int32_t index);
};

}  // namespace VarnikScripts::GuiComponent
