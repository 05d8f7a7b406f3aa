#pragma once
// The magic-item bar: one GameMagicItem per button shows the count the player
// holds, and the list on the bar refreshes them, finds a button by type and
// forwards the uses the scene allows.
#include <cstdint>
#include <memory>

#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/views/ViewsNamespace.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {

class MagicBaseComponent;
class ClearStickComponent;
class ClearOneComponent;
class PieceRandomComponent;
class AddStepComponent;
class ClearKindComponent;

class GameMagicItem final : public Platform::Component {
    TESSIL_CLASS(GameMagicItem, Platform::Component)
public:
    // ---- editor values
    Model::MagicItemTypes MagicType = Model::MagicItemTypes::ClearStick;
    Tessil::String Name;
    Platform::Handle<Platform::Text> CardNumText, SkillNameText;

    // The count last shown.
    int32_t CardNum = 0;

    // Shows the cached count of MagicType with the item's name; an empty
    // count when the player holds no state of it or the cache cannot be read.
    void MagicItemDisplay();
};

class GameMagicItemList final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(GameMagicItemList, Tessil::LudraDez::DezBehaviour)
public:
    // How far a highlighted button rises, and how fast.
    static constexpr float HighLightRise = 10.0f, HighLightTime = 0.1f;
    static constexpr const char* DisplayMessage = "GameItemDisplay";

    GameMagicItemList() = default;
    GameMagicItemList(const GameMagicItemList& other) = default;

    // ---- editor values, one component per button
    Platform::Handle<ClearStickComponent> ClearStick;
    Platform::Handle<ClearOneComponent> ClearOne;
    Platform::Handle<PieceRandomComponent> AllPieceRandom;
    Platform::Handle<AddStepComponent> AddStep;
    Platform::Handle<ClearKindComponent> ClearKind;

    // Answers the group's "GameItemDisplay" message (sent when the board UI
    // switches the bar) with GameItemDisplay().
    void Awake() override;
    // Refreshes the five counts in the order ClearStick, ClearOne,
    // AllPieceRandom, AddStep, ClearKind.
    void GameItemDisplay();
    // The button of a type; none for ClearCross and any other value.
    std::shared_ptr<MagicBaseComponent> GetMagicItem(Model::MagicItemTypes type) const;
    // Raises (or lowers) the button from where it is now; calls add up.
    void SetItemHighLight(Model::MagicItemTypes type, bool highLight);
    // Only clear stick, add step and shuffle, and only while no window is
    // open, run the button's UseMagicItem(); the cell is not used.
    void UseMagicItem(Model::MagicItemTypes type, int32_t u, int32_t v, bool anyWindowOpen);
};

}  // namespace Varnik::Views
