// The script functions over the two sides of the game scene's match: the
// pet rows (pets brought in and out, their energy, skills and tips), the buff
// rows, the player's stick with its tutorial switches, the dishes and the
// undo button. As for the board functions, the board view is looked up in
// the global mapper at each call; what changes the match goes to the board's
// game session as a script command (game/board/ScriptCommands.h), applied at
// the input phase of its next step and kept in the game's record. What only
// shows (a pet's tips and finger, the undo button) calls the views at once.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/ScriptCommands.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiFunctionBoardAccess.h"
#include "model/definitions/StickInfo.h"
#include "model/registry/ModelData.h"
#include "registry/Rexes.h"

namespace Varnik::Functions {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Game::Int2;
using Varnik::Game::ScriptArgument;
using Varnik::Game::ScriptCall;

using BoardAccess::Post;
using BoardAccess::SceneParts;
using BoardAccess::WithBoard;

namespace {

// How long a pet's tips bubble stays.
constexpr float PetTipsSeconds = 3.0f;

// A side as the commands carry it: 0 the player, 1 any other.
int32_t SideArg(Model::PlayerSides side) { return static_cast<int32_t>(side) == 0 ? 0 : 1; }

std::string Text(const String& s) { return s.IsNull() ? std::string() : s.str(); }

// A stick switch: with an open match it is the session's command (the rules
// read it and the game records it); without one it is set where the next
// board reads it.
void SetStickSwitch(Client::RexesDetail::Cached<bool>& flag, const char* name, bool disabled) {
    if (Post("SetTutorialSwitch", {std::string(name), disabled})) return;
    flag.Value(disabled);
}

}  // namespace

void GuiFunction::ShowPetCardTips(Ctx, Model::PlayerSides side, String pet, String message) {
    if (pet.IsNull()) return;
    if (auto* board = BoardAccess::BoardReads())
        board->ShowPetTips(SideArg(side), pet, message.IsNull() ? String("") : message, PetTipsSeconds);
}

void GuiFunction::AddGamePet(Ctx, Model::PlayerSides side, String pet, int32_t level, bool tween) {
    Post("AddGamePet", {SideArg(side), Text(pet), level, tween});
}

void GuiFunction::RemoveGamePet(Ctx, Model::PlayerSides side, String pet) {
    Post("RemoveGamePet", {SideArg(side), Text(pet)});
}

void GuiFunction::RemoveAllGamePets(Ctx, Model::PlayerSides side, bool tween) {
    Post("RemoveAllGamePets", {SideArg(side), tween});
}

void GuiFunction::RemoveAllGameBuffs(Ctx, Model::PlayerSides side) { Post("RemoveAllGameBuffs", {SideArg(side)}); }

void GuiFunction::BringGamePetToBoard(Ctx, Model::PlayerSides side, String pet) {
    Post("BringGamePetToBoard", {SideArg(side), Text(pet)});
}

void GuiFunction::FillGamePetEnergyToMax(Ctx, Model::PlayerSides side, String pet) {
    Post("FillGamePetEnergyToMax", {SideArg(side), Text(pet)});
}

void GuiFunction::FillAllPetEnergyToMax(Ctx, Model::PlayerSides side) { Post("FillAllPetEnergyToMax", {SideArg(side)}); }

void GuiFunction::UseMyGamePet(Ctx, String pet) { Post("UseMyGamePet", {Text(pet)}); }

void GuiFunction::FillPetCards(Ctx, Model::PlayerSides side) { Post("FillPetCards", {SideArg(side)}); }

void GuiFunction::AddEnergy(Ctx, Model::PlayerSides side, int32_t count) {
    // Nothing would fly: no command to record.
    if (count < 1) return;
    Post("AddEnergy", {SideArg(side), count});
}

void GuiFunction::SetEnergyEnabled(Ctx, Model::PlayerSides side, bool enabled) {
    Post("SetEnergyEnabled", {SideArg(side), enabled});
}

void GuiFunction::MatchPop(Ctx, bool finishStep) { Post("MatchPop", {finishStep}); }

void GuiFunction::SetPopButtonEnabled(Ctx, bool enable) {
    SetStickSwitch(Rexes::TutorialPopButtonDisabled(), "TutorialPopButtonDisabled", !enable);
}

void GuiFunction::SetStickHintEnabled(Ctx, bool enabled) { Post("SetStickHintEnabled", {enabled}); }

void GuiFunction::UnsetStickPopCount(Ctx) { Post("SetStickPopCountMin", {0}); }

void GuiFunction::SetStickPopCountMin(Ctx, int32_t min) { Post("SetStickPopCountMin", {min}); }

void GuiFunction::ClearStick(Ctx) { Post("ClearStick"); }

void GuiFunction::SetStickUsable(Ctx, bool enable) {
    SetStickSwitch(Rexes::TutorialStickPierceDisabled(), "TutorialStickPierceDisabled", !enable);
}

void GuiFunction::SetStickPopEnabled(Ctx, bool enable) {
    SetStickSwitch(Rexes::TutorialStickPopDisabled(), "TutorialStickPopDisabled", !enable);
}

void GuiFunction::SetStickTouchEnabled(Ctx, bool enable) {
    SetStickSwitch(Rexes::TutorialStickTouchDisabled(), "TutorialStickTouchDisabled", !enable);
}

void GuiFunction::SetupStick(Ctx, String stick, bool animate) {
    auto host = MatchHost();
    if (!host || !host->IsMatchOpen()) return;
    const std::string key = Text(stick);
    if (key.empty() || key.size() > Game::ScriptCallBounds::MaxTextBytes ||
        !Model::ModelData::Get<Model::StickInfo>(String(key))) {
        Tessil::Logs::LogError(Tessil::LogMessage("Stick not found : " + key));
        return;
    }
    Post("SetupStick", {key, animate});
}

void GuiFunction::DisableStick(Ctx) { Post("DisableStick"); }

bool GuiFunction::IsStickFull(Ctx) {
    return WithBoard(false, [](App::IMatchBoardReads& board) { return board.IsStickFull(); });
}

void GuiFunction::ShowUndo(Ctx) {
    if (auto* scene = SceneParts()) scene->ShowUndo();
}

void GuiFunction::UnlockDishPosition(Ctx) { Post("UnlockDishPosition"); }

void GuiFunction::LockDishPosition(Ctx, int32_t u, int32_t v) { Post("LockDishPosition", {Int2(u, v)}); }

void GuiFunction::SetCanMakeDish(Ctx, bool enable) { Post("SetCanMakeDish", {enable}); }

int32_t GuiFunction::GetFirstSkillReadyIndex(Ctx, Model::PlayerSides side) {
    return WithBoard(-1, [&](App::IMatchBoardReads& board) { return board.FirstReadySkillIndex(SideArg(side)); });
}

int32_t GuiFunction::GetLastUsedSkillIndex(Ctx, Model::PlayerSides side) {
    return WithBoard(-1, [&](App::IMatchBoardReads& board) { return board.LastUsedSkillIndex(SideArg(side)); });
}

void GuiFunction::HighlighSkill(Ctx, Model::PlayerSides side, int32_t index, bool highlight) {
    if (auto* board = BoardAccess::BoardReads()) board->SetSkillFingerTips(SideArg(side), index, highlight);
}

void GuiFunction::SetSkillEnergy(Ctx, Model::PlayerSides side, int32_t index, int32_t energy) {
    Post("SetSkillEnergy", {SideArg(side), index, energy});
}

}  // namespace Varnik::Functions
