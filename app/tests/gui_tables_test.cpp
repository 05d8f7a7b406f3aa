// The program's GUI list against what the program links: a row that does
// nothing is only for a type no GUI library builds yet. The layout kinds come
// from the registrations the program calls, never from what the linker kept.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "app/GuiTables.h"
#include "app/testing/ScreenWorld.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/LayoutKinds.h"
#include "gui/shell/LayoutLibrary.h"

namespace {

using VarnikScripts::GuiComponent::GuiTableRow;
using VarnikScripts::GuiComponent::LayoutKinds;
using VarnikScripts::GuiComponent::LayoutLibrary;

TEST(GuiTables, NoTypeThatIsBuiltKeepsAPendingRow) {
    // A type is built when a layout can name it; every GUI library's kinds
    // are in the program's table (one kind each of the shell, levels and home).
    const LayoutKinds& kinds = Varnik::App::ClientLayoutKinds();
    ASSERT_TRUE(kinds.Contains("Gui_SpanBehavior") && kinds.Contains("Gui_LevelIslandItemBehavior") &&
                kinds.Contains("Gui_Item_CastleBehavior"));
    for (const GuiTableRow& row : Varnik::App::GuiTables()) {
        if (row.Filled()) continue;
        EXPECT_FALSE(kinds.Contains(row.Name)) << row.Name << " is built, but its row does nothing";
        if (!row.Mediator.empty()) {
            EXPECT_FALSE(kinds.Contains(row.Mediator)) << row.Mediator << " is built, but its row does nothing";
        }
    }
}

TEST(GuiTables, TheSamplesLayoutsReadOnlyAgainstATableTheLibrariesRegistrationsFilled) {
    // A table of the shell's kinds alone: the sample names kinds of the GUI
    // libraries, and the first of them is refused.
    LayoutKinds shell;
    VarnikScripts::GuiComponent::RegisterShellLayoutKinds(shell);
    std::string error;
    try {
        LayoutLibrary::Load(Varnik::App::Testing::SampleContent(), shell);
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("unknown kind \""), std::string::npos) << error;

    // The same table once the program's registration has run on it.
    LayoutKinds full;
    VarnikScripts::GuiComponent::RegisterShellLayoutKinds(full);
    Varnik::App::RegisterLayoutKinds(full);
    for (const char* kind : {"Gui_Slot_EquipBehavior", "WinWindowComponent", "ChestGetWindowComponent"})
        EXPECT_TRUE(full.Contains(kind)) << kind;
    EXPECT_NO_THROW(LayoutLibrary::Load(Varnik::App::Testing::SampleContent(), full));
    // A library's kinds are added once: a second registration is refused.
    EXPECT_ANY_THROW(Varnik::App::RegisterLayoutKinds(full));
}

}  // namespace
