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
#include "game/board/GameSession.h"
#include "game/board/MatchContext.h"
#include "game/board/ScriptCommands.h"
#include "game/board/TazenBoard.h"
#include "game/pieces/TazenStick.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/BoardComponent.h"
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
using Varnik::Views::BoardComponent;

using BoardAccess::Post;
using BoardAccess::SceneBoard;
using BoardAccess::WithBoard;

namespace {

// How long a pet's tips bubble stays.
constexpr float PetTipsSeconds = 3.0f;

// The side's pet row of the open match, inside the match's context.
template <class R, class F>
R WithPets(Model::PlayerSides side, R neutral, F&& read) {
    return WithBoard(neutral, [&](Game::TazenBoard& board) {
        Game::TazenPetList* row = board.GetPetList(side);
        return row ? read(*row) : neutral;
    });
}

// A side as the commands carry it: 0 the player, 1 any other.
int32_t SideArg(Model::PlayerSides side) { return static_cast<int32_t>(side) == 0 ? 0 : 1; }
Model::PlayerSides SideOf(Model::PlayerSides side) {
    return SideArg(side) == 0 ? Model::PlayerSides::MySide : Model::PlayerSides::DefenderSide;
}

std::string Text(const String& s) { return s.IsNull() ? std::string() : s.str(); }

// A stick switch: with an open match it is the session's command (the rules
// read it and the game records it); without one it is set where the next
// board reads it.
void SetStickSwitch(Client::RexesDetail::Cached<bool>& flag, const char* name, bool disabled) {
    if (auto view = SceneBoard(); view && view->OpenSession()) {
        view->PostScript(ScriptCall{"SetTutorialSwitch", {std::string(name), disabled}});
        return;
    }
    flag.Value(disabled);
}

}  // namespace

void GuiFunction::ShowPetCardTips(Ctx, Model::PlayerSides side, String pet, String message) {
    if (pet.IsNull()) return;
    WithPets(SideOf(side), 0, [&](Game::TazenPetList& row) {
        if (auto found = row.GetTazenPet(pet))
            if (auto view = std::dynamic_pointer_cast<Views::GamePetComponent>(found->PetView.lock()))
                view->ShowTips(message.IsNull() ? String("") : message, PetTipsSeconds);
        return 0;
    });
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
    auto view = SceneBoard();
    if (!view || !view->OpenSession()) return;
    const std::string key = Text(stick);
    if (key.empty() || key.size() > Game::ScriptCallBounds::MaxTextBytes ||
        !Model::ModelData::Get<Model::StickInfo>(String(key))) {
        Tessil::Logs::LogError(Tessil::LogMessage("Stick not found : " + key));
        return;
    }
    view->PostScript(ScriptCall{"SetupStick", {key, animate}});
}

void GuiFunction::DisableStick(Ctx) { Post("DisableStick"); }

bool GuiFunction::IsStickFull(Ctx) {
    return WithBoard(false, [](Game::TazenBoard& board) {
        const Game::TazenStick* stick = board.StickMain();
        return stick && stick->IsFull();
    });
}

void GuiFunction::ShowUndo(Ctx) {
    auto view = SceneBoard();
    if (view && view->OpenSession()) view->Indicator().ShowUndo();
}

void GuiFunction::UnlockDishPosition(Ctx) { Post("UnlockDishPosition"); }

void GuiFunction::LockDishPosition(Ctx, int32_t u, int32_t v) { Post("LockDishPosition", {Int2(u, v)}); }

void GuiFunction::SetCanMakeDish(Ctx, bool enable) { Post("SetCanMakeDish", {enable}); }

int32_t GuiFunction::GetFirstSkillReadyIndex(Ctx, Model::PlayerSides side) {
    return WithPets(SideOf(side), -1, [](Game::TazenPetList& row) {
        auto pet = row.GetFirstReadySkill();
        return pet ? pet->Index : -1;
    });
}

int32_t GuiFunction::GetLastUsedSkillIndex(Ctx, Model::PlayerSides side) {
    return WithPets(SideOf(side), -1, [](Game::TazenPetList& row) { return row.LastUsedSkillIndex; });
}

void GuiFunction::HighlighSkill(Ctx, Model::PlayerSides side, int32_t index, bool highlight) {
    WithPets(SideOf(side), 0, [&](Game::TazenPetList& row) {
        if (highlight) row.ShowFingerTips(index);
        else row.CloseFingerTips();
        return 0;
    });
}

void GuiFunction::SetSkillEnergy(Ctx, Model::PlayerSides side, int32_t index, int32_t energy) {
    Post("SetSkillEnergy", {SideArg(side), index, energy});
}

}  // namespace Varnik::Functions
