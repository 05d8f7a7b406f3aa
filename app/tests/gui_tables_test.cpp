// The program's GUI list against what the program links: a row that does
// nothing is only for a type no GUI library builds yet.
#include <gtest/gtest.h>

#include "app/GuiTables.h"
#include "gui/shell/GuiTable.h"
#include "gui/shell/LayoutKinds.h"

namespace {

using VarnikScripts::GuiComponent::GuiTableRow;
using VarnikScripts::GuiComponent::LayoutKinds;

TEST(GuiTables, NoTypeThatIsBuiltKeepsAPendingRow) {
    // A type is built when a layout can name it; every GUI library's kinds
    // are in the program's table (one kind each of the shell, levels and home).
    const LayoutKinds& kinds = LayoutKinds::Global();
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

}  // namespace
