#pragma once
// One line of the card info window: an icon, a description, a bouncing
// level-up arrow and the two texts of what the next level adds. The window
// fills its boxes one after another for the pet it shows; every display
// first resets the box, so a box takes any kind of line and never keeps the
// look of the line it showed before.
//
// The box's own object carries its background image (colour reset and
// weakening), an indexed image (index 0 normal, 1 for a line that improves
// at the next level) and a tool-tip trigger.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "gui/cards/CardsNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/definitions/StickInfo.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class AdditionBoxComponent final : public Platform::Component {
    TESSIL_CLASS(AdditionBoxComponent, Platform::Component)
public:
    using Pet = std::shared_ptr<Varnik::Model::PlayerPetItem>;

    static constexpr float ArrowBounce = 10.0f;
    static constexpr float ArrowBounceTime = 0.3f;
    static inline const Platform::Color WeakenBackground = Platform::Color(1, 1, 1, 0.3f);
    static inline const Platform::Color WeakenText = Platform::Color(0, 0, 0, 0.3f);

    AdditionBoxComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Tessil::LudraDez::IndexedImage> AbilityIcon;
    Platform::Handle<Platform::Image> CustomIcon;
    Platform::Handle<Platform::Text> AbilityDescriptionText;
    Platform::Handle<Platform::Text> AbilityLevelUpText;
    Platform::Handle<Platform::Text> AdditionalLevelUpText;
    Platform::Handle<Platform::SceneObject> Tips;
    std::vector<std::shared_ptr<Platform::Sprite>> Icons;
    Platform::Handle<Platform::Image> LevelUpArrow;

    void OnCopied(const Platform::CopyMap& map) override;
    void OnDestroy() override;

    void ResetDisplay();
    void SetLevelUpState(bool levelUp);
    void AttackSkillDisplay(const Pet& pet);
    void DefendSkillDisplay(const Pet& pet);
    // The ability at `index` of the pet's own lists, with the description
    // prefix; an index outside the list shows the reset box.
    void AttackAbilityDisplay(const Pet& pet, int32_t index);
    void AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<Varnik::Model::AttackAbilityInfo>& abilityInfo,
                              bool abilityPrefix);
    void DefendAblityDisplay(const Pet& pet, int32_t index);
    void DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<Varnik::Model::DefendAbilityInfo>& abilityInfo,
                              bool abilityPrefix);
    // The abilities of the stick the pet acts as, without prefix.
    void StickAttackAbilityDisplay(const Pet& pet, int32_t index);
    void StickDefendAblityDisplay(const Pet& pet, int32_t index);
    void StickMatchPopModeDisplay(const Pet& pet, Varnik::Model::StickMatchPopMode mode);
    void CustomDisplay(const std::string& text, Varnik::Model::SkillIcons icon);
    void GroupAttackDisplay(const Pet& pet);
    void MultipleSpawnDisplay(const Pet& pet);
    void WeakenDislay();
    void ShowAbilityLevelUpText(const std::string& text);
    void ShowAdditionalLevelUpText(const std::string& text);
    // "+{0:0}" of the value (rounded half away from zero) in green.
    static std::string GetGreenText(float value);
    void ShowTooletip(const std::string& msg);
    void SetTips(bool) {}

    // What a test reads of the box: the background look's index.
    int32_t BackgroundIndex() const;

private:
    void SkillDisplay(const Pet& pet, Varnik::Model::PlayerSides side);
    template <class Info>
    void AbilityDisplay(const Pet& pet, const std::shared_ptr<Info>& info, bool prefix);
    void CountDisplay(const Pet& pet, bool group);
    void SetBackgroundIndex(int32_t index);
    void ShowIcon(int32_t icon);
};

}  // namespace VarnikScripts::GuiComponent
