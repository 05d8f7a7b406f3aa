// The board view's part in the scene's windows: the window manager's counts
// go to the rules' gates through the board environment, and the skill tips
// show the pets the rules open the skill panel for. The skill tips are found
// through the GUI service (the scene's manager without one).
#include "game/board/TazenBoard.h"
#include "game/skills/TazenPet.h"
#include "game/skills/TazenPetList.h"
#include "game/views/scene/BoardComponent.h"
#include "gui/windows/GuiService.h"
#include "gui/windows/PopUpWindows.h"
#include "game/views/windows/SkillTips.h"

namespace Varnik::Views {

namespace {
std::shared_ptr<SkillTipsComponent> SkillTipsOf(Platform::Engine& engine) {
    auto gui = SceneGui(engine);
    return gui ? gui->GetWindow<SkillTipsComponent>() : nullptr;
}
}  // namespace

void BoardComponent::AttachWindows() {
    auto manager = GetEngine().FindObjectOfType<WindowManagerComponent>();
    if (!manager) return;
    std::weak_ptr<BoardComponent> me = Self<BoardComponent>();
    manager->SetGateSink([me](Game::WindowLayers layer, int32_t count) {
        if (auto board = me.lock(); board && board->_environment) board->_environment->SetViewWindows(layer, count);
    });
}

void BoardComponent::LookSkillPanel(Game::TazenPet* pet) {
    auto tips = SkillTipsOf(GetEngine());
    if (!tips || !pet || !pet->PetListMain || !_session.IsOpen()) return;
    auto shared = pet->PetListMain->GetTazenPet(pet->Index);
    if (shared.get() != pet) return;
    Game::TazenBoard& rules = _session.Board();
    if (pet->Side != Game::PlayerSides::MySide) {
        tips->SetupWindow(_session.BoardShared(), shared, false, {}, {});
        return;
    }
    // The cast button and a tap while the panel is up use the pet's skill as
    // the runner's petSkill input does.
    std::weak_ptr<Game::TazenBoard> board = _session.BoardShared();
    Game::ViewTrace* trace = &_trace;
    auto use = [board, trace, index = pet->Index] {
        auto b = board.lock();
        if (!b) return;
        const auto status = b->CastMyPetSkill(index, false);
        trace->Note(Game::TraceKind::Game, "game", 0, "petSkill " + std::to_string(static_cast<int32_t>(status)));
    };
    tips->SetupWindow(_session.BoardShared(), shared, rules.CanUserMove(), use, {});
}

void BoardComponent::LookUpdateSkillWindow(bool skillEnabled) {
    auto gui = SceneGui(GetEngine());
    if (!gui || !gui->IsWindowPopped<SkillTipsComponent>()) return;
    if (auto tips = gui->GetWindow<SkillTipsComponent>()) tips->UpdateWindow(skillEnabled);
}

void BoardComponent::LookCloseSkillTips() {
    // Its own close, which also lets go of the rules' skill-panel gate.
    if (auto tips = SkillTipsOf(GetEngine())) tips->Close();
}

}  // namespace Varnik::Views
