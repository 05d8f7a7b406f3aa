#pragma once
// The table of static functions the script controllers call to drive the GUI:
// scenes and pages, dialogs and windows, the player's custom data and global
// trigger switches, player-data checks and logs. Scripts reach it by its full
// type name "Varnik.Functions.GuiFunction" and call the functions by name.
//
// Every function but TrimPrefix takes the caller's context first; only
// IsButtonPressed and GetIsTriggeringDialogSequance read it (elsewhere a null
// context is fine). A function whose target is missing
// (no data cache, no window, no main UI, no key) does nothing and gives its
// neutral result: false, 0, null. No function reports an error to the
// script; only a wrong or missing argument is the binding's argument error.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Object.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/DefinitionEnums.h"
#include "platform/engine/Math.h"
#include "platform/script/ScriptValue.h"

namespace Varnik::Functions {

class GuiFunction final : public Tessil::Object {
    TESSIL_CLASS(GuiFunction, Tessil::Object)

    static constexpr const char* FullName = "Varnik.Functions.GuiFunction";
    // The channel of the background requests (custom data).
    static constexpr int32_t BackgroundChannel = 2;
    using Ctx = std::shared_ptr<Tessil::FunctionContext>;

    // The binding scripts see: one static member per function, in table order.
    static const Platform::Script::ScriptClass& Binding();

    // ---- scenes and pages, dialogs and windows
    // str without prefix when it starts with it, else str unchanged.
    static Tessil::String TrimPrefix(Tessil::String str, Tessil::String prefix);
    static void LoadMainUI(Ctx ctx);
    static void StartCustomLevel(Ctx ctx, Tessil::String level);
    static void StartMainUI(Ctx ctx);
    // Sends SetCustomData on channel 2; the cache changes only with the server's push.
    static void SetCustomData(Ctx ctx, Tessil::String key, Tessil::String value);
    static Tessil::String GetCustomData(Ctx ctx, Tessil::String key);
    static bool HasCustomData(Ctx ctx, Tessil::String key);
    static void SetClientGlobalTriggerEnabled(Ctx ctx, Tessil::String key, bool enabled);
    // False when the player's list of disabled triggers holds the key.
    static bool GetClientGlobalTriggerEnabled(Ctx ctx, Tessil::String key);
    static void ShowChallengeInvite(Ctx ctx);
    static void PressBattle(Ctx ctx);
    // Level opens the island map; Card moves the swiper to page 0, Shop to 2,
    // Home and any other number to 1.
    static void TweenToPage(Ctx ctx, PageId page);
    static void TweenPageVert(Ctx ctx, float speed);
    static void TweenToHotpot(Ctx ctx);
    static void StartLevel(Ctx ctx);
    static void StartGame(Ctx ctx);
    static void SetInputEnable(Ctx ctx, bool enable);
    static void BackHomePage(Ctx ctx);
    static Tessil::String GetClientText(Ctx ctx, Tessil::String clientText);
    static void BlackScreenFadeIn(Ctx ctx, float duration);
    static void BlackScreenFadeOut(Ctx ctx, float duration);
    // The level is the newest of the player's main-line list and not cleared.
    static bool CheckMainLevel(Ctx ctx, Tessil::String level);
    static bool CheckPageId(Ctx ctx, PageId page);
    // True when the player has a name; else opens the name window, false.
    static bool CheckSetUsername(Ctx ctx);
    static bool CheckBattleTimes(Ctx ctx, int64_t times);
    static bool IsInTutorial(Ctx ctx);
    static bool LastEnterLevelIs(Ctx ctx, Tessil::String levelInfo);
    static void EnableYesNoDialogCancel(Ctx ctx, bool enable);
    static void ClosePetInfoWindow(Ctx ctx);
    static void SetCustomCastle(Ctx ctx, Tessil::String id);
    static void HighlightGameSystem(Ctx ctx, Model::GameSystemEnum gameSystem);
    static void CharacterAbilityUnlockEffect(Ctx ctx, Model::CharacterAbilities ability, float delay);
    static void AddUiLog(Ctx ctx, Tessil::String message);
    static void AddUiLogError(Ctx ctx, Tessil::String message);
    static void AddLogError(Ctx ctx, Tessil::String message);

    // ---- tutorial messages, fingers and buttons
    // The messages answer with the controller event "TutorialOK" when the
    // player confirms (once per message); a dialogue also ends with the
    // action "DialogSequenceOK" whose value is the finished dialogue.
    static void ShowTutorialMessage(Ctx ctx, Tessil::String message, Valigns valign, TutorialDialogModes mode);
    static void ShowCharacterMessage(Ctx ctx, TutorialCharacterTypes character, Tessil::String message, Valigns valign,
                                     TutorialDialogModes mode, bool rightSideMode);
    // A key that names no dialogue shows nothing and answers nothing.
    static void ShowDialogSequence(Ctx ctx, Tessil::String dialog);
    static void ShowImgTutorialMessage(Ctx ctx, Tessil::String message, TutorialImgId imgId, Valigns valign,
                                       TutorialDialogModes mode);
    static void ShowPieceTutorialMessage(Ctx ctx, Tessil::String message, Valigns valign, Tessil::String pieceKey,
                                         TutorialDialogModes mode);
    static void ShowStickUpgrade(Ctx ctx);
    static void HighlightSetPos(Ctx ctx, float posX, float posY, float posZ);
    static void CancelHighlightSetPos(Ctx ctx);
    // A finger at the scene object of that name plus the offset, following
    // it; the direction is not used.
    static void FingerTips(Ctx ctx, FingerDir dir, Tessil::String targetName, float offsetX, float offsetY);
    static void FingerTipsLevel(Ctx ctx, FingerDir dir, Tessil::String targetName, float offsetX, float offsetY);
    static void FingerTipsCardPet(Ctx ctx, FingerDir dir, Tessil::String targetName, float offsetX, float offsetY);
    static void FingerTipsPositionLocal(Ctx ctx, float x, float y);
    static void CloseFinger(Ctx ctx);
    // The context's value is the very dialogue stored under that key.
    static bool GetIsTriggeringDialogSequance(Ctx ctx, Tessil::String dialog);
    static void SetScenarioImage(Ctx ctx, Tessil::String name);
    static void CloseScenarioImage(Ctx ctx);
    // The context's value is a text equal to `button` ("DezId." and a view
    // id); a value of another kind counts as null.
    static bool IsButtonPressed(Ctx ctx, Tessil::String button);
    static void UnLockButton(Ctx ctx, Tessil::String targetButton);
    // Clicks the named button only as a tap could: active, interactable and
    // in the active scene.
    static void DoButtonClick(Ctx ctx, Tessil::String btn);
    static void LockButton(Ctx ctx, Tessil::String targetButton);
    static void SetAllButtonEnabled(Ctx ctx, bool enabled);
    // Ids may carry the prefix "DezId.", classes "DezClass.".
    static void SetActiveById(Ctx ctx, Tessil::String id, bool enabled);
    static void UnsetActiveById(Ctx ctx, Tessil::String id);
    static void SetActiveByClass(Ctx ctx, Tessil::String className, bool enabled);
    static void SetEnabledById(Ctx ctx, Tessil::String id, bool enabled);
    static void UnsetEnabledById(Ctx ctx, Tessil::String id);
    static void SetEnabledByClass(Ctx ctx, Tessil::String className, bool enabled);
    static void SetButtonFlicker(Ctx ctx, Tessil::String button, bool flicker);
    static void SetButtonFingerOffset(Ctx ctx, Tessil::String button, bool flicker, float fingerOffsetX,
                                      float fingerOffsetY);
    static void CancelButtonFinger(Ctx ctx);
    // The first view of the id flickers grey and white and gets a finger;
    // turning it off closes every finger and leaves the view white.
    static void SetFlickerById(Ctx ctx, Tessil::String id, bool flicker, float fingerOffsetX, float fingerOffsetY);
    // Every view of the class; no fingers.
    static void SetFlickerByClass(Ctx ctx, Tessil::String className, bool flicker);
    static void SaveButtonStateByClass(Ctx ctx, Tessil::String className);
    static void RestoreButtonStateByClass1(Ctx ctx, Tessil::String className);
    // ---- board pieces, highlights and switches
    // The game scene's board, found at each call; without it each does
    // nothing or gives its neutral result (0, null, false, (-1, -1), the
    // empty array), except SetMoveEnabled and the two "last level" queries.
    // What changes the match (the switches, pieces, lights, highlights) is
    // posted to the board's game session and applied at the input phase of
    // its next step, as the game records it; the queries read the board as
    // it stands. Layer ids: Main 1, Down 2, Up 3, Direction 4, Area 5; one
    // that names none gives no pieces.
    static void RemoveAllAttackArea(Ctx ctx);
    static void SetCanClearLevel(Ctx ctx, bool canClearLevel);
    static void SetCanFillEnergyBall(Ctx ctx, bool canFill);
    static void SetCanShowTurnDialog(Ctx ctx, bool canShow);
    static int32_t GetRestTargetCount(Ctx ctx);
    static void SetMagicItemVisible(Ctx ctx, bool visible);
    static void SetSettingButtonVisible(Ctx ctx, bool visible);
    static void SetCanMakeMoveArea(Ctx ctx, bool enable);
    static void SetCanCloseArea(Ctx ctx, bool enable);
    static void SetCanStickSiblingPop(Ctx ctx, bool enable);
    // Not implemented: fails with a not-implemented error.
    static void FirstBattleIntro(Ctx ctx);
    static void ShowBigMessage(Ctx ctx, Tessil::String message);
    static std::shared_ptr<UVPosition> GetLastPlacedPosition(Ctx ctx);
    static Tessil::String GetLastPlacedTypeId(Ctx ctx);
    // Compares the pieces' type ids; GetPieceCount compares definition keys.
    static std::vector<std::shared_ptr<UVPosition>> GetPiecePositionsByTypeId(Ctx ctx, Tessil::String typeId,
                                                                            int32_t layerId);
    // Needs no board: without one the switch is set where the scene's board
    // will read it.
    static void SetMoveEnabled(Ctx ctx, bool enable);
    static void SetDragAreaVisible(Ctx ctx, bool visible, bool animate);
    static void SetDragAreaScaleRepeatedly(Ctx ctx, bool enabled);
    static void CreatePieceMainLayer(Ctx ctx, int32_t u, int32_t v, Tessil::String pieceId);
    static int32_t GetPieceCount(Ctx ctx, Tessil::String pieceKey, int32_t layerId);
    // Count is bounded by the board's cells; the picks draw from the board's
    // seeded generator.
    static void ReplaceRandomPiece(Ctx ctx, Tessil::String pieceId, int32_t count, Model::PieceFindOptions findOption,
                                   int32_t hp, int32_t attack);
    static void PlacePieceFromBase(Ctx ctx, Tessil::String pieceId, int32_t u, int32_t v,
                                   Model::PlayerSides fromBaseSide);
    static void FreezeAllFoods(Ctx ctx);
    static void MakeLightFoods(Ctx ctx, int32_t count);
    static bool IsInBattle(Ctx ctx);
    static bool IsInMainLevel(Ctx ctx);
    static bool IsInPractice(Ctx ctx);
    static bool IsInBattleLastLevel(Ctx ctx);
    static bool IsInPracticeLastLevel(Ctx ctx);
    // More than 64 cells, or a cell off the 8 x 8 board, is the script's
    // argument error; null entries are left out. dir is not used.
    static void HighlightPieces(Ctx ctx, std::vector<std::shared_ptr<UVPosition>> positions, int32_t layerId,
                                FingerDir dir);
    static void HighlightPiecesMultiple(Ctx ctx, std::vector<std::shared_ptr<UVPosition>> positions, int32_t layerId);
    // A cell off the board (or none) has no piece to drag: nothing is shown.
    static void HighlightPieceDrag(Ctx ctx, std::shared_ptr<UVPosition> posFrom, std::shared_ptr<UVPosition> posTo,
                                   int32_t layerId, FingerDir dir);
    static void HighlightPiecesNoHint(Ctx ctx, std::vector<std::shared_ptr<UVPosition>> positions, int32_t layerId);
    static void HighlightPiecesByTypeId(Ctx ctx, Tessil::String typeId, int32_t layerId);
    static void CancelHighlightPieces(Ctx ctx, int32_t layerId);
    static void HighlightMoveAera(Ctx ctx, float x, float y, float width, float height, bool enable);

    // ---- board pets, energy, stick and skills
    // The two sides' pet and buff rows and the player's stick, on the game
    // scene's board found at each call. Side 0 is the player's, any other
    // value the defender's. Changes go to the board's game session as
    // script commands (applied at its next step's input phase and recorded);
    // the tips, fingers and the undo button only show and call the views;
    // the queries read the board as it stands. Without a board each does
    // nothing or gives -1 or false, except the four stick switches. A pet
    // key or index that names nothing does nothing.
    // The pet's tips bubble shows the message for 3 s.
    static void ShowPetCardTips(Ctx ctx, Model::PlayerSides side, Tessil::String pet, Tessil::String message);
    // A card {Pet, Level, CardNum 1, Version 1}: into the board while fewer
    // than 3 are there, else into the library; never a pet the side has.
    static void AddGamePet(Ctx ctx, Model::PlayerSides side, Tessil::String pet, int32_t level, bool tween);
    static void RemoveGamePet(Ctx ctx, Model::PlayerSides side, Tessil::String pet);
    static void RemoveAllGamePets(Ctx ctx, Model::PlayerSides side, bool tween);
    static void RemoveAllGameBuffs(Ctx ctx, Model::PlayerSides side);
    static void BringGamePetToBoard(Ctx ctx, Model::PlayerSides side, Tessil::String pet);
    static void FillGamePetEnergyToMax(Ctx ctx, Model::PlayerSides side, Tessil::String pet);
    static void FillAllPetEnergyToMax(Ctx ctx, Model::PlayerSides side);
    // A forced cast of the player's in-board pet, also outside the idle
    // state; as a command it reaches the rules at the input phase, never in
    // the middle of a step. A refused cast is not reported.
    static void UseMyGamePet(Ctx ctx, Tessil::String pet);
    static void FillPetCards(Ctx ctx, Model::PlayerSides side);
    // Energy flies for 0.6 s from the step anchor (the player) or the tower
    // anchor (the defender); the board waits 0.7 s. Below 1: nothing.
    static void AddEnergy(Ctx ctx, Model::PlayerSides side, int32_t count);
    static void SetEnergyEnabled(Ctx ctx, Model::PlayerSides side, bool enabled);
    // Nothing while the pop button is switched off.
    static void MatchPop(Ctx ctx, bool finishStep);
    // Needs no board; ends when the next board starts.
    static void SetPopButtonEnabled(Ctx ctx, bool enable);
    static void SetStickHintEnabled(Ctx ctx, bool enabled);
    static void UnsetStickPopCount(Ctx ctx);
    // Runs of at least `min` count as stick matches (0 or less: 3); a
    // minimum above the stick's size is clamped to it with a warning.
    static void SetStickPopCountMin(Ctx ctx, int32_t min);
    static void ClearStick(Ctx ctx);
    // Needs no board; ends when the next board starts.
    static void SetStickUsable(Ctx ctx, bool enable);
    // Need no board; stay in force in later game scenes until switched on.
    static void SetStickPopEnabled(Ctx ctx, bool enable);
    static void SetStickTouchEnabled(Ctx ctx, bool enable);
    // A key that names no stick logs "Stick not found : " and the key.
    static void SetupStick(Ctx ctx, Tessil::String stick, bool animate);
    static void DisableStick(Ctx ctx);
    static bool IsStickFull(Ctx ctx);
    static void ShowUndo(Ctx ctx);
    static void UnlockDishPosition(Ctx ctx);
    // A cell off the board locks nothing.
    static void LockDishPosition(Ctx ctx, int32_t u, int32_t v);
    static void SetCanMakeDish(Ctx ctx, bool enable);
    // The board-row index of the side's first pet with full energy, else -1.
    static int32_t GetFirstSkillReadyIndex(Ctx ctx, Model::PlayerSides side);
    // -1 before any skill was used.
    static int32_t GetLastUsedSkillIndex(Ctx ctx, Model::PlayerSides side);
    // true: the finger of the in-board pet at that index; false: every
    // finger of the side's in-board pets goes.
    static void HighlighSkill(Ctx ctx, Model::PlayerSides side, int32_t index, bool highlight);
    // Gathered energy set exactly, kept within 0 and the pet's maximum.
    static void SetSkillEnergy(Ctx ctx, Model::PlayerSides side, int32_t index, int32_t energy);

    // ---- island map, quests and cards
    // The island page, the level select page and the card page are looked up
    // at each call; without them each function does nothing or gives its
    // neutral result. A change of the map's items or scroll waits for the
    // page's start and is dropped when no page is there at the call.
    static void OpenIsland(Ctx ctx);
    static void IslandSetAllLevelsVisible(Ctx ctx, bool visible);
    static void IslandSetMyShipVisible(Ctx ctx, bool visible);
    // Acts at once; a duration not above 0 places the hovercraft directly.
    static void SetHovercraftToPosition(Ctx ctx, Platform::Vector3 position, float duration);
    // The zero vector when the page or the locator is missing.
    static Platform::Vector3 GetIslandLocatorPosition(Ctx ctx, Tessil::String locator);
    // No effect.
    static void HighlightLevel(Ctx ctx, Tessil::String level);
    static void CancelHighlightLevel(Ctx ctx);
    // The card item view of the scene object named `card` opens the card
    // information window.
    static void CardPetPressed(Ctx ctx, Tessil::String card);
    // Closes the pop-up windows, then equips the card at position 0 of the
    // focused deck through the card page's equip action; `index` is not used.
    static void CardEquipPetPressed(Ctx ctx, Tessil::String card, int32_t index);
    // Does nothing.
    static void CardIntroPressed(Ctx ctx, Tessil::String card);
    // Only while the player has no extra attack equip slot open: the open-slot
    // request of the card page's equip slot view at `index`, without diamonds.
    static void EquipSlotOpenPressed(Ctx ctx, int32_t index);
    // The same as EquipSlotOpenPressed.
    static void DefendEquipOpenPressed(Ctx ctx, int32_t index);
    // Not implemented: fails with a not-implemented error.
    static void EquipSlotOpenPressed1(Ctx ctx, int32_t index);
    // Does nothing.
    static void DefendCardDeckPressed(Ctx ctx);
    static void DoLevelUnlockAnimation(Ctx ctx, Tessil::String level);
    static void DoSiteUnlockAnimation(Ctx ctx, Tessil::String site);
    // Fires "Quest.NavigateToQuestLocation": the map moves to the quest's item.
    static void DoQuestUnlockAnimation(Ctx ctx, Tessil::String quest, bool highlight);
    static void DoSiteHighlightAnimation(Ctx ctx, Tessil::String site);
    // The cache holds no stick items: always false (after the debug lines).
    static bool CheckStickCardLevel(Ctx ctx, Tessil::String card, int32_t level);
    // The player owns the pet card and its level equals `level`.
    static bool CheckPetCardLevel(Ctx ctx, Tessil::String card, int32_t level);
    // The player owns the pet card and deck AttackA lists it.
    static bool CheckEquipPetCard(Ctx ctx, Tessil::String card);
    // The card-info flag of the card item view of the scene object named `card`.
    static bool CheckItemIsOpen(Ctx ctx, Tessil::String card);
    static void ScrollIslandPageToPosition(Ctx ctx, float y, float duration);
    // Acts at once, without waiting for the page's start.
    static void ScrollIslandPageToShipPosition(Ctx ctx, float duration);
    static bool GetQuestIsNew(Ctx ctx, Tessil::String quest);
    static bool HasQuest(Ctx ctx, Tessil::String quest);
    // Whether the site last clicked on the map is `site`.
    static bool CheckLastClickedSite(Ctx ctx, Tessil::String site);

    // ---- hotpot and cooking slots
    // The home page's hotpot slots (waiting hotpots) and cooking slots,
    // found in the global mapper (IHotpotSlots, ICookingSlots) at each call;
    // a slot is named by the key of its hotpot. A missing group, slot, item
    // or button, or a key that names nothing, does nothing or gives false.
    // A finger at the hotpot slot showing that hotpot, following it; dir is not used.
    static void FingerTipsHotpot(Ctx ctx, FingerDir dir, Tessil::String targetName, float offsetX, float offsetY);
    // The same at the cooking slot holding that hotpot.
    static void FingerTipsCookingHotpot(Ctx ctx, FingerDir dir, Tessil::String targetName, float offsetX,
                                        float offsetY);
    // The three presses act as a tap would: only on a button (or open
    // action) whose button is active, in the active scene and interactable,
    // so the slot's own confirmation and refusals apply to what costs diamonds.
    static void PressMenuProtectHotpot(Ctx ctx, Tessil::String hotpot);
    static void PressMenuDiamonOpenHotpot(Ctx ctx, Tessil::String hotpot);
    static void PressOpenHotpot(Ctx ctx, Tessil::String hotpot);
    // Turns the cooking slot item's select toggle on, which opens its menu.
    static void PressCookingHotpot(Ctx ctx, Tessil::String hotpot);
    // Fires "Gui.GuiCookHotpot" with the slot index of the hotpot slot's item.
    static void HotpotCookPressed(Ctx ctx, Tessil::String hotpot);
    static void DisableCookingHotpotMenu(Ctx ctx, Tessil::String hotpot, bool enable);
    // Shows the item's selection mark, then the controller event ButtonPressed.
    static void HotpotSlotPressed(Ctx ctx, Tessil::String hotpot);
    // The hint finger (offset (0, 1)) on the first waiting hotpot, shown once
    // while FingerIndex() is -1 and no cooking slot holds a hotpot; hint false
    // (while a hint is shown) closes every finger and resets the index.
    // CloseFinger, CancelButtonFinger and SetFlickerById off take the finger
    // off the screen but leave the index set: the next hint true shows
    // nothing until a hint false has reset it.
    static void HotpotSlotHint(Ctx ctx, bool hint);
    // Raises HotpotCanChest when the cooking slot's hotpot can be opened (with
    // either hint), then shows the hint finger there once, or with hint false
    // closes every finger and resets the index.
    static void CookedHotpotSlotHint(Ctx ctx, Tessil::String key, bool hint);
    // The one hotpot whose end of cooking the cooking slots report; replaces the last.
    static void ListenHotpotCanChest(Ctx ctx, Tessil::String hotpot);
    static bool CheckCookingFinish(Ctx ctx, Tessil::String hotpot);
    static bool CheckHotpotSlot(Ctx ctx, Tessil::String hotpot);
    static bool CheckCookingHotpotSlot(Ctx ctx, Tessil::String hotpot);
    // The same test as CheckCookingFinish.
    static bool CheckHotpotCooked(Ctx ctx, Tessil::String hotpot);
    // The cooking item of that hotpot has protection time above 0.
    static bool CheckProtectingHotpotSlot(Ctx ctx, Tessil::String hotpot);
    // Not script functions: the listened hotpot (null until the first
    // ListenHotpotCanChest; no script clears it), which the cooking slots
    // read, and the hint finger's index (-1: no hint finger shown). Both last
    // until the host's teardown, which sets them as a new process has them.
    static Tessil::String ListenningHotpot();
    static int32_t FingerIndex();
    static void ResetHotpotState();

private:
    GuiFunction() = default;
};

}  // namespace Varnik::Functions
