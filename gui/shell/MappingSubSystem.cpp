/*
 * At start, lets each registered GUI row that is not a producer and has a map function register
 * with the mapper.
 */
#include "gui/shell/MappingSubSystem.h"

#include "gui/shell/GuiTable.h"

namespace VarnikScripts::GuiComponent {

void MappingSubSystem::OnStart() {
    auto& mapper = *Mapper();
    for (const GuiTableRow& row : RegisteredGuiTable())
        if (row.Kind != GuiTableRow::Kinds::Producer && row.Map) row.Map(mapper);
}

}  // namespace VarnikScripts::GuiComponent
