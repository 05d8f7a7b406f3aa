// The GUI's process-wide state goes with its host: a logged-in world changes
// one piece of it, is torn down, and the next host finds that piece as a new
// process has it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/DezTree.h"
#include "gui/shell/AspectFitComponent.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/Gui_HeaderMediator.h"
#include "gui/shell/GuideDialog.h"
#include "gui/shell/IHotpotSlots.h"
#include "gui/shell/OkDialog.h"
#include "gui/shell/YesNoDialog.h"
#include "model/definitions/PlayerConfig.h"
#include "platform/engine/Camera.h"

namespace {

using Tessil::String;
using Tessil::Dez::Mapping::DezMapper;
using Tessil::Dez::VirtualDom::DezTree;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Functions::GuiFunction;
namespace Shell = VarnikScripts::GuiComponent;

constexpr const char* PeriodLine = "PlayerConfig.VitalityRecoverTime";

// One waiting hotpot slot, for the hint finger to point at.
struct WaitingSlot final : Shell::IHotpotSlot {
    std::shared_ptr<Platform::SceneObject> obj;
    void HotpotFadeIn(Platform::Vector3, float) override {}
    std::shared_ptr<Platform::SceneObject> Object() override { return obj; }
    std::shared_ptr<Shell::IHotpotItem> HotpotItem() override { return nullptr; }
};

struct WaitingSlots final : Tessil::Object, Shell::IHotpotSlots {
    std::shared_ptr<WaitingSlot> slot = std::make_shared<WaitingSlot>();
    std::shared_ptr<Shell::IHotpotSlot> SlotAt(int32_t index) override { return index == 0 ? slot : nullptr; }
    std::shared_ptr<Shell::IHotpotSlot> GetSlot(const String&) override { return nullptr; }
    std::shared_ptr<Shell::IHotpotSlot> GetFirstReadyHotpotSlot() override { return slot; }
};

// The header's one-second check over a period of 0 s.
void CheckVitalityOverAZeroPeriod() {
    auto player = std::make_shared<Varnik::Model::PlayerConfig>(*Varnik::Model::PlayerConfig::Default());
    player->VitalityRecoverTime = 0;
    Varnik::Model::PlayerConfig::Default(player);
    Shell::Gui_HeaderMediator header;
    header.CheckVitality();
}

// The global tree of the world that changed a dialog's record.
std::weak_ptr<DezTree> g_dialogTree;

struct Piece {
    const char* name;
    // Changes the piece in a logged-in world.
    std::function<void(LoggedInWorld&)> change;
    // The change took (in that world).
    std::function<bool(LoggedInWorld&)> changed;
    // The piece as a new process has it, in the next world (not started).
    std::function<bool(LoggedInWorld&)> fresh;
};

// A dialog's record, made on the world's tree: that tree must not outlive
// its world.
template <class Dialog>
Piece DialogPiece(const char* name) {
    return {name,
            [](LoggedInWorld&) {
                Dialog::Vo();
                g_dialogTree = DezTree::Global();
            },
            [](LoggedInWorld&) { return Dialog::Vo().Tree() == DezTree::Global(); },
            [](LoggedInWorld&) { return g_dialogTree.expired(); }};
}

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = {
        {"the listened hotpot", [](LoggedInWorld&) { GuiFunction::ListenHotpotCanChest(nullptr, String("Hotpot.A")); },
         [](LoggedInWorld&) { return GuiFunction::ListenningHotpot() == String("Hotpot.A"); },
         [](LoggedInWorld&) { return GuiFunction::ListenningHotpot().IsNullOrEmpty(); }},
        {"the hint finger's index",
         [](LoggedInWorld& world) {
             ASSERT_NE(world.engine->Templates().Instantiate(Shell::TutorialOverlayTemplate), nullptr);
             world.Step(2);
             auto slots = std::make_shared<WaitingSlots>();
             slots->slot->obj = world.engine->CreateObject("Hotpot slot");
             world.keep.push_back(DezMapper::Global()->Provide<Shell::IHotpotSlots>(slots));
             GuiFunction::HotpotSlotHint(nullptr, true);
         },
         [](LoggedInWorld&) { return GuiFunction::FingerIndex() != -1; },
         [](LoggedInWorld&) { return GuiFunction::FingerIndex() == -1; }},
        {"the header's logged period",
         [](LoggedInWorld&) { CheckVitalityOverAZeroPeriod(); },
         [](LoggedInWorld& world) { return world.LinesContaining(Platform::LogType::Error, PeriodLine) == 1; },
         // Logged again by the next world's first check.
         [](LoggedInWorld& next) {
             next.LogIn();
             CheckVitalityOverAZeroPeriod();
             return next.LinesContaining(Platform::LogType::Error, PeriodLine) == 1;
         }},
        {"the aspect fitter's ratio",
         [](LoggedInWorld& world) {
             world.engine->Screen().Width = 2400;
             world.engine->Screen().Height = 1080;
             world.engine->Screen().Orientation = Platform::ScreenOrientation::LandscapeLeft;
             auto obj = world.engine->CreateObject("Fitted camera");
             obj->AddComponent<Platform::Camera>();
             obj->AddComponent<Shell::AspectFitComponent>();
         },
         [](LoggedInWorld&) { return Shell::AspectFitComponent::GetWantedAspectRatio() != 1.5f; },
         [](LoggedInWorld&) { return Shell::AspectFitComponent::GetWantedAspectRatio() == 1.5f; }},
        DialogPiece<Shell::OkDialog>("the OK dialog's record"),
        DialogPiece<Shell::YesNoDialog>("the yes/no dialog's record"),
        {"the GUI list handed to the shell", [](LoggedInWorld&) { Varnik::App::RegisterGuiTables(); },
         [](LoggedInWorld&) { return !Shell::RegisteredGuiTable().empty(); },
         [](LoggedInWorld&) { return Shell::RegisteredGuiTable().empty(); }},
    };
    return pieces;
}

TEST(HostGuiState, TheNextHostFindsEachPieceOfGuiStateAsANewProcessHasIt) {
    for (const Piece& piece : Pieces()) {
        SCOPED_TRACE(piece.name);
        {
            LoggedInWorld world;
            world.LogIn();
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            piece.change(world);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            ASSERT_TRUE(piece.changed(world)) << "the change did not take";
        }
        LoggedInWorld next;
        EXPECT_TRUE(piece.fresh(next));
    }
}

}  // namespace
