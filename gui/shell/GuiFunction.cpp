/*
 * Gives scripts a flat set of static functions through which they steer the client's GUI and ask
 * about the player. A call is mostly passed on in one of three ways: as a reactive event or value
 * in Rexes, as a call on a window looked up through the global DezMapper, or as a question to the
 * player's data cache. Windows and cache are looked up afresh on each call, since they come and go
 * with scenes and login; when one is absent, a command does nothing and a question gives a fixed
 * fallback. Binding collects the functions into the class that the script engine sees.
 */
#include "gui/shell/GuiFunction.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "cache/GameDataCache.h"
#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/controllers/JsBindings.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/GamePlays.h"
#include "game/board/StatusCodeHelper.h"
#include "gui/shell/GuiFunctionTargets.h"
#include "gui/shell/ICardInfoWindow.h"
#include "gui/shell/IGameBeginWindow.h"
#include "gui/shell/IMainUIRoot.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/player/GameData.h"
#include "model/player/PlayerBriefInfo.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Engine.h"
#include "protocol/CustomDataMessages.h"
#include "registry/Rexes.h"
#include "texts/TextHelper.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
namespace Shell = VarnikScripts::GuiComponent;

namespace {

// Writes to the running engine's log when there is one and to the framework's log otherwise. In
// that second case only Error keeps its level; every other type is written as debug.
void Console(Platform::LogType type, const std::string& text) {
    if (auto* engine = Platform::Engine::Current())
        engine->App().Log(type, text);
    else if (type == Platform::LogType::Error)
        Tessil::Logs::LogError(Tessil::LogMessage(text));
    else
        Tessil::Logs::LogDebug(Tessil::LogMessage(text));
}

// The player's record, when the game login has brought one.
std::shared_ptr<Model::GameData> PlayerData() {
    // Two steps can be missing, the cache itself and the record inside it. Both come out as null,
    // so callers need a single test.
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}

// The swiped pages: 0 card, 1 home, 2 shop.
constexpr int32_t CardSwipePage = 0;
constexpr int32_t HomeSwipePage = 1;
constexpr int32_t ShopSwipePage = 2;

}  // namespace

// Removes the prefix once, comparing exact bytes: "lv_lv_3" without "lv_" is "lv_3", and "LV_3"
// stays as it is. A null text comes back null, and a text equal to the prefix becomes empty.
String GuiFunction::TrimPrefix(String str, String prefix) {
    if (str.IsNull() || prefix.IsNullOrEmpty()) return str;
    if (str.str().starts_with(prefix.str())) return String(str.str().substr(prefix.str().size()));
    return str;
}

// Raises the event that the loading screen listens for, which closes the doors and loads the main
// scene. StartMainUI uses a different event, one that also carries the page to show.
void GuiFunction::LoadMainUI(Ctx) { Rexes::LoadMainUI().Invoke(); }

void GuiFunction::StartCustomLevel(Ctx, String level) {
    // A key the configuration does not know starts nothing; the script is not told.
    try {
        // The match is set up before the doors are asked to close. In the other order a level that
        // fails to start would leave the player behind closed doors with no game to enter.
        Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{level, 0});
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("StartCustomLevel : ") + e.what()));
        return;
    }
    Rexes::CloseDoorToGameScene().Invoke();
}

void GuiFunction::StartMainUI(Ctx) { Rexes::CloseDoorToMainScene().Invoke(PageId::Home); }

// Sends the pair and returns without waiting for the answer. Success and failure are only logged,
// so a script cannot tell from this call whether the value was stored, and this function does not
// itself write to the local cache.
void GuiFunction::SetCustomData(Ctx, String key, String value) {
    const auto& sender = VarnikClientGlobal::Sender();
    // Without a sender the request is dropped silently, with no log line.
    if (!sender) return;
    auto request = std::make_shared<Protocol::SetCustomData>();
    request->Key = key;
    request->Value = value;
    // Built now and copied into the callbacks, because they run after this function has returned.
    // A null value is logged as empty text, while the request still carries the null.
    const std::string done = "SetCustomData : " + (value.IsNull() ? std::string() : value.str());
    try {
        sender->SendSetCustomData(request, Tessil::Networking::NetworkDeliveryMethods::Default, BackgroundChannel)
            ->OnResult([done](const std::shared_ptr<Protocol::SetCustomDataResult>&) {
                // The log line is queued instead of being written inside the network callback; the
                // text is captured by value so that it outlives that callback.
                Tessil::QueuedAction::Do([done] { Console(Platform::LogType::Log, done); });
            })
            .OnError([](const std::shared_ptr<Tessil::ErrorResult>& error) {
                // An error may arrive without a result object; an empty status code is then looked
                // up, so the pointer is never followed when null.
                const std::string text = Helpers::StatusCodeHelper::GetText(error ? error->StatusCode.str() : std::string());
                Tessil::QueuedAction::Do([text] { Console(Platform::LogType::Error, text); });
            });
    } catch (const std::exception& e) {
        // A send that throws at once is logged at the same level as a refusal from the server, and
        // the script sees no exception.
        Console(Platform::LogType::Error, e.what());
    }
}

// Gives a null string when there is no cache. A script that must tell a missing key from a stored
// value should ask HasCustomData first.
String GuiFunction::GetCustomData(Ctx, String key) {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache ? cache->GetCustomData(key) : String();
}

// Without a cache the answer is false, the same as for a key that is not there.
bool GuiFunction::HasCustomData(Ctx, String key) {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache && cache->HasCustomData(key);
}

// Only raises an event; the list that GetClientGlobalTriggerEnabled reads is not changed here, so
// a read straight after this call depends on how that event is handled.
void GuiFunction::SetClientGlobalTriggerEnabled(Ctx, String key, bool enabled) {
    Rexes::SetGlobalTriggerEnabled().Invoke(key, enabled);
}

bool GuiFunction::GetClientGlobalTriggerEnabled(Ctx, String key) {
    const auto data = PlayerData();
    // Before the player's record has come, triggers count as enabled.
    if (!data) return true;
    const auto& disabled = data->DisabledClientGlobalTriggers;
    // The record lists the disabled keys only, so a key that was never mentioned, even a misspelt
    // one, is reported as enabled.
    return std::find(disabled.begin(), disabled.end(), key) == disabled.end();
}

void GuiFunction::ShowChallengeInvite(Ctx) {
    // The mapper is handed an empty record, as the request itself carries no data. With no global
    // mapper the call does nothing.
    if (const auto& mapper = DezMapper::Global()) mapper->Handle(ClientModel::ChallengeTipsVo::Empty());
}

void GuiFunction::PressBattle(Ctx) {}

// Level is not one of the swiped pages, so it is opened through the island event instead. Card
// goes to index 0 and Shop to index 2; Home has no case of its own and takes the default, as does
// any other value, so an unexpected page leads to index 1.
void GuiFunction::TweenToPage(Ctx, PageId page) {
    switch (page) {
        case PageId::Level: Rexes::GuiOpenIsland().Invoke(); return;
        case PageId::Card: Rexes::GuiMoveToPage().Invoke(CardSwipePage); return;
        case PageId::Shop: Rexes::GuiMoveToPage().Invoke(ShopSwipePage); return;
        default: Rexes::GuiMoveToPage().Invoke(HomeSwipePage); return;
    }
}

// The speed is handed to the swiper unchecked and unchanged; with no swiper registered the call
// has no effect.
void GuiFunction::TweenPageVert(Ctx, float speed) {
    if (auto swiper = DezMapper::GlobalGet<Shell::IPageSwiper>()) swiper->TweenPageVert(speed);
}

void GuiFunction::TweenToHotpot(Ctx) { Rexes::GuiTweenToHotpotSlow().Invoke(); }

// Raises an event and so needs no particular window. StartGame below differs: it acts on the begin
// window directly and does nothing unless that window can be found.
void GuiFunction::StartLevel(Ctx) { Rexes::GuiLevelOrBattleMatch().Invoke(); }

void GuiFunction::StartGame(Ctx) {
    if (auto window = DezMapper::GlobalGet<Shell::IGameBeginWindow>()) window->HandleBeginLevel();
}

// Stored as a value, not raised as an event, so the setting stays until something writes it again.
// A script that switches input off has to switch it on again.
void GuiFunction::SetInputEnable(Ctx, bool enable) { Rexes::GuiInputEnabledCustom().Value(enable); }

void GuiFunction::BackHomePage(Ctx) { Rexes::GuiBackHomePage().Invoke(); }

String GuiFunction::GetClientText(Ctx, String clientText) { return String(TextHelper::GetText(clientText)); }

// Passes the duration on as given and does not wait for the fade, so a script that needs the
// screen to be black must do its own waiting.
void GuiFunction::BlackScreenFadeIn(Ctx, float duration) {
    if (auto fade = DezMapper::GlobalGet<Shell::IBlackScreenFade>()) fade->FadeIn(duration);
}

void GuiFunction::BlackScreenFadeOut(Ctx, float duration) {
    if (auto fade = DezMapper::GlobalGet<Shell::IBlackScreenFade>()) fade->FadeOut(duration);
}

// True only when the level is the player's last main level and is not yet cleared. If the last
// level is "5", asking for "4" gives false, and asking for "5" gives true until its state becomes
// Cleared.
bool GuiFunction::CheckMainLevel(Ctx, String level) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) return false;
    const auto last = cache->GetLastMainLevel();
    const auto item = cache->GetMainLevel(level);
    // Either lookup may give null, for instance for an unknown key, so both are tested before
    // their fields are read.
    return last && item && last->Level == item->Level && item->State != Model::LevelPlayState::Cleared;
}

bool GuiFunction::CheckPageId(Ctx, PageId page) {
    // An open sub-page answers for Level without asking the root, whose own page may still be
    // another one. With the root on Home and a sub-page showing, both Level and Home are therefore
    // true.
    if (page == PageId::Level && Rexes::SubPageShowing().Value()) return true;
    const auto root = DezMapper::GlobalGet<Shell::IMainUIRoot>();
    // With no main UI root there is no current page, so the answer is false for whichever page was
    // asked.
    return root && root->CurrentPage() == page;
}

// A question with a side effect: when the record has no name, it also asks for the name input
// before answering false. Calling it repeatedly, as in a polling script, sends that request each
// time.
bool GuiFunction::CheckSetUsername(Ctx) {
    const auto data = PlayerData();
    // Here false means that the name is not known yet, so the input is not requested; otherwise a
    // player who has a name could be asked for it before the record arrives.
    if (!data) return false;
    if (!data->PlayerName.IsNullOrEmpty()) return true;
    if (const auto& mapper = DezMapper::Global()) mapper->Handle(ClientModel::UserNameInputVo::Empty());
    return false;
}

bool GuiFunction::CheckBattleTimes(Ctx, int64_t times) {
    const auto data = PlayerData();
    if (!data) return false;
    // Missing statistics count as no battles, so 0 passes and 1 fails. Without a player's record
    // even 0 fails, because the function has already returned. The count is widened to 64 bits to
    // match the script's number.
    const int64_t battles = data->Stats ? static_cast<int64_t>(data->Stats->BattleTimes) : 0;
    return battles >= times;
}

bool GuiFunction::IsInTutorial(Ctx) {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache && cache->HasTutorialLevel();
}

// An exact comparison with the level information kept by GamePlays; no part of the text is parsed
// or ignored.
bool GuiFunction::LastEnterLevelIs(Ctx, String levelInfo) { return Game::GamePlays::LastEnterLevel() == levelInfo; }

// The value is written by an action queued to the main thread, so it may not be in place yet when
// the call returns. The flag is captured by copy, as the parameter is gone by then.
void GuiFunction::EnableYesNoDialogCancel(Ctx, bool enable) {
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain(
        [enable] { Rexes::YesNoDialog_EnableCancel().Value(enable); });
}

void GuiFunction::ClosePetInfoWindow(Ctx) {
    if (auto window = DezMapper::GlobalGet<Shell::ICardInfoWindow>()) window->ClosePopUp();
}

// Sets a lasting value, which later readers see too, unlike the one-time events below.
void GuiFunction::SetCustomCastle(Ctx, String id) { Rexes::CustomCastle().Value(id); }

void GuiFunction::HighlightGameSystem(Ctx, Model::GameSystemEnum gameSystem) {
    Rexes::GuiHighlightGameSystem().Invoke(gameSystem);
}

// The delay travels with the event and is not waited for here; whoever handles the event has to
// apply it.
void GuiFunction::CharacterAbilityUnlockEffect(Ctx, Model::CharacterAbilities ability, float delay) {
    Rexes::CharacterAbilityUnlockEffect().Invoke(ability, delay);
}

// This and AddUiLogError send the message to the UI log through one event, differing only in the
// type. AddLogError writes to the console log instead and does not raise that event.
void GuiFunction::AddUiLog(Ctx, String message) { Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Info, message); }

void GuiFunction::AddUiLogError(Ctx, String message) {
    Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Error, message);
}

void GuiFunction::AddLogError(Ctx, String message) {
    // A null message becomes empty text, because the console takes a plain std::string.
    Console(Platform::LogType::Error, message.IsNull() ? std::string() : message.str());
}

// Builds the class description on the first call and gives the same object to later callers. The
// local static makes that first build happen once even if several threads arrive together, and the
// reference stays valid until the program ends.
const Platform::Script::ScriptClass& GuiFunction::Binding() {
    using Tessil::Extensions::JavaScript::StaticFunction;
    static const Platform::Script::ScriptClass cls = [] {
        Platform::Script::ScriptClass c;
        c.Name = FullName;
// The method's own name becomes the script's name through the # operator, so the two cannot drift
// apart. It also means that renaming a method, even to correct a spelling such as HighlighSkill,
// changes what scripts have to call.
#define VARNIK_GUI_FUNCTION(Name) {#Name, StaticFunction(&GuiFunction::Name), {}, {}}
        // A method that is not listed here cannot be reached through this class, even if it is
        // declared in GuiFunction; a new script function needs both its definition and an entry.
        c.Statics = {
            VARNIK_GUI_FUNCTION(TrimPrefix),
            VARNIK_GUI_FUNCTION(LoadMainUI),
            VARNIK_GUI_FUNCTION(StartCustomLevel),
            VARNIK_GUI_FUNCTION(StartMainUI),
            VARNIK_GUI_FUNCTION(SetCustomData),
            VARNIK_GUI_FUNCTION(GetCustomData),
            VARNIK_GUI_FUNCTION(HasCustomData),
            VARNIK_GUI_FUNCTION(SetClientGlobalTriggerEnabled),
            VARNIK_GUI_FUNCTION(GetClientGlobalTriggerEnabled),
            VARNIK_GUI_FUNCTION(ShowChallengeInvite),
            VARNIK_GUI_FUNCTION(PressBattle),
            VARNIK_GUI_FUNCTION(TweenToPage),
            VARNIK_GUI_FUNCTION(TweenPageVert),
            VARNIK_GUI_FUNCTION(TweenToHotpot),
            VARNIK_GUI_FUNCTION(StartLevel),
            VARNIK_GUI_FUNCTION(StartGame),
            VARNIK_GUI_FUNCTION(SetInputEnable),
            VARNIK_GUI_FUNCTION(BackHomePage),
            VARNIK_GUI_FUNCTION(GetClientText),
            VARNIK_GUI_FUNCTION(BlackScreenFadeIn),
            VARNIK_GUI_FUNCTION(BlackScreenFadeOut),
            VARNIK_GUI_FUNCTION(CheckMainLevel),
            VARNIK_GUI_FUNCTION(CheckPageId),
            VARNIK_GUI_FUNCTION(CheckSetUsername),
            VARNIK_GUI_FUNCTION(CheckBattleTimes),
            VARNIK_GUI_FUNCTION(IsInTutorial),
            VARNIK_GUI_FUNCTION(LastEnterLevelIs),
            VARNIK_GUI_FUNCTION(EnableYesNoDialogCancel),
            VARNIK_GUI_FUNCTION(ClosePetInfoWindow),
            VARNIK_GUI_FUNCTION(SetCustomCastle),
            VARNIK_GUI_FUNCTION(HighlightGameSystem),
            VARNIK_GUI_FUNCTION(CharacterAbilityUnlockEffect),
            VARNIK_GUI_FUNCTION(AddUiLog),
            VARNIK_GUI_FUNCTION(AddUiLogError),
            VARNIK_GUI_FUNCTION(AddLogError),
            VARNIK_GUI_FUNCTION(ShowTutorialMessage),
            VARNIK_GUI_FUNCTION(ShowCharacterMessage),
            VARNIK_GUI_FUNCTION(ShowDialogSequence),
            VARNIK_GUI_FUNCTION(ShowImgTutorialMessage),
            VARNIK_GUI_FUNCTION(ShowPieceTutorialMessage),
            VARNIK_GUI_FUNCTION(ShowStickUpgrade),
            VARNIK_GUI_FUNCTION(HighlightSetPos),
            VARNIK_GUI_FUNCTION(CancelHighlightSetPos),
            VARNIK_GUI_FUNCTION(FingerTips),
            VARNIK_GUI_FUNCTION(FingerTipsLevel),
            VARNIK_GUI_FUNCTION(FingerTipsCardPet),
            VARNIK_GUI_FUNCTION(FingerTipsPositionLocal),
            VARNIK_GUI_FUNCTION(CloseFinger),
            VARNIK_GUI_FUNCTION(GetIsTriggeringDialogSequance),
            VARNIK_GUI_FUNCTION(SetScenarioImage),
            VARNIK_GUI_FUNCTION(CloseScenarioImage),
            VARNIK_GUI_FUNCTION(IsButtonPressed),
            VARNIK_GUI_FUNCTION(UnLockButton),
            VARNIK_GUI_FUNCTION(DoButtonClick),
            VARNIK_GUI_FUNCTION(LockButton),
            VARNIK_GUI_FUNCTION(SetAllButtonEnabled),
            VARNIK_GUI_FUNCTION(SetActiveById),
            VARNIK_GUI_FUNCTION(UnsetActiveById),
            VARNIK_GUI_FUNCTION(SetActiveByClass),
            VARNIK_GUI_FUNCTION(SetEnabledById),
            VARNIK_GUI_FUNCTION(UnsetEnabledById),
            VARNIK_GUI_FUNCTION(SetEnabledByClass),
            VARNIK_GUI_FUNCTION(SetButtonFlicker),
            VARNIK_GUI_FUNCTION(SetButtonFingerOffset),
            VARNIK_GUI_FUNCTION(CancelButtonFinger),
            VARNIK_GUI_FUNCTION(SetFlickerById),
            VARNIK_GUI_FUNCTION(SetFlickerByClass),
            VARNIK_GUI_FUNCTION(SaveButtonStateByClass),
            VARNIK_GUI_FUNCTION(RestoreButtonStateByClass1),
            // ---- board pieces, highlights and switches
            VARNIK_GUI_FUNCTION(RemoveAllAttackArea),
            VARNIK_GUI_FUNCTION(SetCanClearLevel),
            VARNIK_GUI_FUNCTION(SetCanFillEnergyBall),
            VARNIK_GUI_FUNCTION(SetCanShowTurnDialog),
            VARNIK_GUI_FUNCTION(GetRestTargetCount),
            VARNIK_GUI_FUNCTION(SetMagicItemVisible),
            VARNIK_GUI_FUNCTION(SetSettingButtonVisible),
            VARNIK_GUI_FUNCTION(SetCanMakeMoveArea),
            VARNIK_GUI_FUNCTION(SetCanCloseArea),
            VARNIK_GUI_FUNCTION(SetCanStickSiblingPop),
            VARNIK_GUI_FUNCTION(FirstBattleIntro),
            VARNIK_GUI_FUNCTION(ShowBigMessage),
            VARNIK_GUI_FUNCTION(GetLastPlacedPosition),
            VARNIK_GUI_FUNCTION(GetLastPlacedTypeId),
            VARNIK_GUI_FUNCTION(GetPiecePositionsByTypeId),
            VARNIK_GUI_FUNCTION(SetMoveEnabled),
            VARNIK_GUI_FUNCTION(SetDragAreaVisible),
            VARNIK_GUI_FUNCTION(SetDragAreaScaleRepeatedly),
            VARNIK_GUI_FUNCTION(CreatePieceMainLayer),
            VARNIK_GUI_FUNCTION(GetPieceCount),
            VARNIK_GUI_FUNCTION(ReplaceRandomPiece),
            VARNIK_GUI_FUNCTION(PlacePieceFromBase),
            VARNIK_GUI_FUNCTION(FreezeAllFoods),
            VARNIK_GUI_FUNCTION(MakeLightFoods),
            VARNIK_GUI_FUNCTION(IsInBattle),
            VARNIK_GUI_FUNCTION(IsInMainLevel),
            VARNIK_GUI_FUNCTION(IsInPractice),
            VARNIK_GUI_FUNCTION(IsInBattleLastLevel),
            VARNIK_GUI_FUNCTION(IsInPracticeLastLevel),
            VARNIK_GUI_FUNCTION(HighlightPieces),
            VARNIK_GUI_FUNCTION(HighlightPiecesMultiple),
            VARNIK_GUI_FUNCTION(HighlightPieceDrag),
            VARNIK_GUI_FUNCTION(HighlightPiecesNoHint),
            VARNIK_GUI_FUNCTION(HighlightPiecesByTypeId),
            VARNIK_GUI_FUNCTION(CancelHighlightPieces),
            VARNIK_GUI_FUNCTION(HighlightMoveAera),
            // ---- board pets, energy, stick and skills
            VARNIK_GUI_FUNCTION(ShowPetCardTips),
            VARNIK_GUI_FUNCTION(AddGamePet),
            VARNIK_GUI_FUNCTION(RemoveGamePet),
            VARNIK_GUI_FUNCTION(RemoveAllGamePets),
            VARNIK_GUI_FUNCTION(RemoveAllGameBuffs),
            VARNIK_GUI_FUNCTION(BringGamePetToBoard),
            VARNIK_GUI_FUNCTION(FillGamePetEnergyToMax),
            VARNIK_GUI_FUNCTION(FillAllPetEnergyToMax),
            VARNIK_GUI_FUNCTION(UseMyGamePet),
            VARNIK_GUI_FUNCTION(FillPetCards),
            VARNIK_GUI_FUNCTION(AddEnergy),
            VARNIK_GUI_FUNCTION(SetEnergyEnabled),
            VARNIK_GUI_FUNCTION(MatchPop),
            VARNIK_GUI_FUNCTION(SetPopButtonEnabled),
            VARNIK_GUI_FUNCTION(SetStickHintEnabled),
            VARNIK_GUI_FUNCTION(UnsetStickPopCount),
            VARNIK_GUI_FUNCTION(SetStickPopCountMin),
            VARNIK_GUI_FUNCTION(ClearStick),
            VARNIK_GUI_FUNCTION(SetStickUsable),
            VARNIK_GUI_FUNCTION(SetStickPopEnabled),
            VARNIK_GUI_FUNCTION(SetStickTouchEnabled),
            VARNIK_GUI_FUNCTION(SetupStick),
            VARNIK_GUI_FUNCTION(DisableStick),
            VARNIK_GUI_FUNCTION(IsStickFull),
            VARNIK_GUI_FUNCTION(ShowUndo),
            VARNIK_GUI_FUNCTION(UnlockDishPosition),
            VARNIK_GUI_FUNCTION(LockDishPosition),
            VARNIK_GUI_FUNCTION(SetCanMakeDish),
            VARNIK_GUI_FUNCTION(GetFirstSkillReadyIndex),
            VARNIK_GUI_FUNCTION(GetLastUsedSkillIndex),
            VARNIK_GUI_FUNCTION(HighlighSkill),
            VARNIK_GUI_FUNCTION(SetSkillEnergy),

            // ---- island map, quests and cards
            VARNIK_GUI_FUNCTION(OpenIsland),
            VARNIK_GUI_FUNCTION(IslandSetAllLevelsVisible),
            VARNIK_GUI_FUNCTION(IslandSetMyShipVisible),
            VARNIK_GUI_FUNCTION(SetHovercraftToPosition),
            VARNIK_GUI_FUNCTION(GetIslandLocatorPosition),
            VARNIK_GUI_FUNCTION(HighlightLevel),
            VARNIK_GUI_FUNCTION(CancelHighlightLevel),
            VARNIK_GUI_FUNCTION(CardPetPressed),
            VARNIK_GUI_FUNCTION(CardEquipPetPressed),
            VARNIK_GUI_FUNCTION(CardIntroPressed),
            VARNIK_GUI_FUNCTION(EquipSlotOpenPressed),
            VARNIK_GUI_FUNCTION(DefendEquipOpenPressed),
            VARNIK_GUI_FUNCTION(EquipSlotOpenPressed1),
            VARNIK_GUI_FUNCTION(DefendCardDeckPressed),
            VARNIK_GUI_FUNCTION(DoLevelUnlockAnimation),
            VARNIK_GUI_FUNCTION(DoSiteUnlockAnimation),
            VARNIK_GUI_FUNCTION(DoQuestUnlockAnimation),
            VARNIK_GUI_FUNCTION(DoSiteHighlightAnimation),
            VARNIK_GUI_FUNCTION(CheckStickCardLevel),
            VARNIK_GUI_FUNCTION(CheckPetCardLevel),
            VARNIK_GUI_FUNCTION(CheckEquipPetCard),
            VARNIK_GUI_FUNCTION(CheckItemIsOpen),
            VARNIK_GUI_FUNCTION(ScrollIslandPageToPosition),
            VARNIK_GUI_FUNCTION(ScrollIslandPageToShipPosition),
            VARNIK_GUI_FUNCTION(GetQuestIsNew),
            VARNIK_GUI_FUNCTION(HasQuest),
            VARNIK_GUI_FUNCTION(CheckLastClickedSite),

            // ---- hotpot and cooking slots
            VARNIK_GUI_FUNCTION(FingerTipsHotpot),
            VARNIK_GUI_FUNCTION(FingerTipsCookingHotpot),
            VARNIK_GUI_FUNCTION(PressMenuProtectHotpot),
            VARNIK_GUI_FUNCTION(PressMenuDiamonOpenHotpot),
            VARNIK_GUI_FUNCTION(PressOpenHotpot),
            VARNIK_GUI_FUNCTION(PressCookingHotpot),
            VARNIK_GUI_FUNCTION(HotpotCookPressed),
            VARNIK_GUI_FUNCTION(DisableCookingHotpotMenu),
            VARNIK_GUI_FUNCTION(HotpotSlotPressed),
            VARNIK_GUI_FUNCTION(HotpotSlotHint),
            VARNIK_GUI_FUNCTION(CookedHotpotSlotHint),
            VARNIK_GUI_FUNCTION(ListenHotpotCanChest),
            VARNIK_GUI_FUNCTION(CheckCookingFinish),
            VARNIK_GUI_FUNCTION(CheckHotpotSlot),
            VARNIK_GUI_FUNCTION(CheckCookingHotpotSlot),
            VARNIK_GUI_FUNCTION(CheckHotpotCooked),
            VARNIK_GUI_FUNCTION(CheckProtectingHotpotSlot),
        };
#undef VARNIK_GUI_FUNCTION
        return c;
    }();
    // The object is const, so entries cannot be added after the first call; whatever scripts need
    // has to be in the list above.
    return cls;
}

}  // namespace Varnik::Functions
