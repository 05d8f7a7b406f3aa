#pragma once
// The vocabulary the client shares with its script controllers: the controller
// event keys, the argument records of the script-callable GUI functions and
// the enums of the tutorial windows. GuiTypesFormatter registers them as the
// type family "GuiTypes.ktype".
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/types/Record.h"

namespace Varnik::Functions {

inline constexpr const char* TessilNamespace = "Varnik.Functions";

// K(Name) for every controller event key, in declaration order. Each key's
// text is "GuiTypes.ktype|" followed by its name, letter for letter: scripts
// and quest conditions compare against these texts (GarbageBlaced included).
#define VARNIK_GUI_EVENT_KEYS(K)                                                                             \
    K(TutorialOK) K(MainUIStarted) K(MainUIEntered) K(CloseLevelup) K(CloseCardInfo) K(SetUsername)          \
    K(EquipSlotOpened) K(SkillPanelOpened) K(SkillPanelClosed) K(DialogSequenceOK) K(HotpotCanChest)         \
    K(HotpotCooked) K(ChestHotpot) K(HotpotReady) K(SkillReadyAttack) K(SkillReadyDefend) K(SkillUsedAttack) \
    K(SkillUsedDefend) K(PiecesStep) K(StickPierce) K(UndoPressed) K(AutoStickFinished) K(StickHintClicked)  \
    K(StickMatched) K(MoveAreaClosed) K(TowerCollected) K(StepAttacked) K(StepShieldAttacked)                \
    K(MyPetEnergyFull) K(DefenderPetEnergyFull) K(LevelStarted) K(LevelPieceInitialized) K(LevelFinishStep)  \
    K(LevelNewStep) K(DefenderTurn) K(LevelInitializeStep) K(LevelDoorOpening) K(LevelCleared)               \
    K(LevelFailed) K(LevelStepZero) K(StickOverflow) K(StickCanPopIndicator) K(StickFullIndicator)           \
    K(StickHintIndicator) K(StickNoHintIndicator) K(TouchHintIndicator) K(PiecePopNormal) K(PiecePopSkill)   \
    K(PiecePopMatch) K(PiecePopBlast) K(PiecePopStickTouch) K(PiecePopSibling) K(StonePlaced) K(IcePlaced)   \
    K(GarbageBlaced) K(BubblePlaced) K(HotStonePlaced) K(LockPlaced) K(BossTianGouPlaced) K(BombPlaced)      \
    K(GarbageBombPlaced) K(StovePlaced) K(DonutPlaced) K(RainbowPlaced) K(FloatingPlaced) K(SmallPlaced)     \
    K(EggClosedPlaced) K(DishMadeInBoard) K(DishMadeInStick) K(DishMadeInSkill) K(DishBlast)                 \
    K(RainbowMadeInBoard) K(RainbowMadeInStick) K(RainbowMadeInSkill) K(RainbowBlast) K(RedCrystalUnlocked)  \
    K(BlueCrystalUnlocked) K(YellowCrystalUnlocked) K(DefenderPetDefeated) K(AttackerPetDefeated)            \
    K(DefenderBuffCreated) K(AttackerBuffCreated) K(AttackerAddFoodEnergy) K(AttackerUseEnergyBall)          \
    K(DefenderAddFoodEnergy) K(DefenderUseEnergyBall) K(OnChestWindowClose) K(OnLevelUpWindowClose)          \
    K(OnItemInfoWindowOpen) K(OnTweenToPage) K(OnChallengeInvite) K(OnPlayerLogin) K(ButtonPressed)          \
    K(SiteClicked)

// The controller event keys, as the EventKey of a controller event or action.
// Constants: no start-up order can see one unset.
class GuiTypes final : public Tessil::Object {
    TESSIL_CLASS(GuiTypes, Tessil::Object)

#define VARNIK_DECLARE_GUI_EVENT_KEY(K) static constexpr std::string_view K = "GuiTypes.ktype|" #K;
    VARNIK_GUI_EVENT_KEYS(VARNIK_DECLARE_GUI_EVENT_KEY)
#undef VARNIK_DECLARE_GUI_EVENT_KEY

    // Every key in declaration order.
    static std::span<const std::string_view> Keys() noexcept;

private:
    GuiTypes() = default;
};

// Main-UI pages.
TESSIL_ENUM(PageId, Home, Level, Card, Shop)
// Direction of the pointing finger.
TESSIL_ENUM(FingerDir, None, Up, Down, Left, Right)
// Vertical placement of a window.
TESSIL_ENUM(Valigns, Top, Middle, Bottom)
// The layers a popped window counts in. The board's input gates read the
// counts of the three upper ones; assist windows (tips) never block a move.
enum class WindowLayers : int32_t { Assist = 0, Normal = 1, Dialog = 2, TopDialog = 3 };
// Tutorial pictures; a member's name is also its picture's template name under "Tutorial/".
TESSIL_ENUM(TutorialImgId, None, Tower, StickTouch, UseSkill, BasicTowerTarget, StickFull, MoveArea, AutoStick,
            Seedling, DishAndRainbow, GoldCat, RingCat, ChallengeCat, ProtectionCat, ChallengeMode, StickSiblingPop,
            Grass, SmallTower, CrystalTower, SmallFood, FoodInStick)
TESSIL_ENUM(TutorialImagePositions, None, Left, Top)
// Speakers; the value is the index of the speaker's picture in the guide dialog's character image.
TESSIL_ENUM(TutorialCharacterTypes, Teacher, TeacherScared, TeacherHappy, NinjaHigh, NinjaLow, WesternSword,
            TenMillion, ForestBower, Shrewmouse, ChiefCook, Witch, Traveler, Shield, Cleaner, Clown, Bad_01, Bad_02,
            Bad_Boss, Owl, Priest, Kabuki, BlackIronSword, BlackIronShield, Site_FishingVillage, Site_MeatballIsland,
            Site_PirateBoat, Site_TribalIsland, Site_Lighthouse, Site_MagicSchool, Site_IronCastle)
// How a tutorial message window is shown and closed.
TESSIL_ENUM(TutorialDialogModes, FullScreenClose, ConfirmButton, Tips, TipsNoClose, TipsDelayClose,
            TipsDelayCloseFast)

// Script arguments that carry nothing; no shared instance is kept.
#define VARNIK_FIELDS_DezIdInfo(F)
class DezIdInfo : public Tessil::Object {
    TESSIL_RECORD(DezIdInfo, Tessil::Object, VARNIK_FIELDS_DezIdInfo)
};

#define VARNIK_FIELDS_DezClassInfo(F)
class DezClassInfo : public Tessil::Object {
    TESSIL_RECORD(DezClassInfo, Tessil::Object, VARNIK_FIELDS_DezClassInfo)
};

// A board cell: U the column, V the row. The argument and result of the script
// functions that point at pieces.
#define VARNIK_FIELDS_UVPosition(F) \
    F(int32_t, U, 0)                \
    F(int32_t, V, 0)
class UVPosition : public Tessil::Object {
    TESSIL_RECORD(UVPosition, Tessil::Object, VARNIK_FIELDS_UVPosition)

    UVPosition() = default;
    UVPosition(int32_t u, int32_t v) : U(u), V(v) {}
};
TESSIL_FIELD_NAMES(UVPositionFields, VARNIK_FIELDS_UVPosition)

// One line of a scripted dialogue: who speaks (on the right instead of the
// left when RightSideMode), what, and where the window stands.
#define VARNIK_FIELDS_DialogItem(F)                                   \
    F(TutorialCharacterTypes, Character, TutorialCharacterTypes::Teacher) \
    F(Tessil::String, Dialog)                                         \
    F(Valigns, VAlign, Valigns::Top)                                  \
    F(bool, RightSideMode, false)
class DialogItem : public Tessil::Object {
    TESSIL_RECORD(DialogItem, Tessil::Object, VARNIK_FIELDS_DialogItem)
};
TESSIL_FIELD_NAMES(DialogItemFields, VARNIK_FIELDS_DialogItem)

// A scripted dialogue, stored as data under its key and shown line by line by
// the guide dialog. Entries of Dialogs may be absent.
#define VARNIK_FIELDS_DialogSequenceInfo(F) F(std::vector<std::shared_ptr<DialogItem>>, Dialogs)
class DialogSequenceInfo : public Tessil::Object {
    TESSIL_RECORD(DialogSequenceInfo, Tessil::Object, VARNIK_FIELDS_DialogSequenceInfo)
};
TESSIL_FIELD_NAMES(DialogSequenceInfoFields, VARNIK_FIELDS_DialogSequenceInfo)

}  // namespace Varnik::Functions
