/*
 * Stores the function that yields the GUI table and answers with an empty table until one is
 * registered.
 */
#include "gui/shell/GuiTable.h"

#include <utility>

namespace VarnikScripts::GuiComponent {

namespace {

std::function<const GuiTable&()>& Registered() {
    // Built on first use, so registering during static initialization works too.
    static std::function<const GuiTable&()> table;
    return table;
}

}  // namespace

void RegisterGuiTable(std::function<const GuiTable&()> table) { Registered() = std::move(table); }

const GuiTable& RegisteredGuiTable() {
    static const GuiTable none;
    const auto& table = Registered();
    return table ? table() : none;
}

}  // namespace VarnikScripts::GuiComponent
