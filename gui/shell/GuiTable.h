#pragma once
// The one ordered list through which the GUI prepares the global mapper: the
// view types that exist in many instances (never offered as the one object
// of their type), the mediator class of each view class, and the types the
// resource module produces. The list belongs to the program, which knows
// every GUI library; the shell's modules walk whatever list was registered
// when they start. A row whose type is not built yet keeps its place and
// name and does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/IDisposable.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class ResourceSubSystem;

struct GuiTableRow {
    enum class Kinds : int32_t { DoNotProvide = 0, Mediator = 1, Producer = 2 };

    Kinds Kind = Kinds::DoNotProvide;
    // The view's (or the produced) type's name.
    std::string Name;
    // Pairs: the mediator class's name.
    std::string Mediator;
    // Marks and pairs: the row's entry in the mapper; empty while its type is
    // not built.
    std::function<void(Tessil::Dez::Mapping::DezMapper&)> Map;
    // Producers: offers the resource module as the type's producer; empty
    // while the type is not built.
    std::function<std::shared_ptr<Tessil::IDisposable>(ResourceSubSystem&)> Produce;

    bool Filled() const { return Kind == Kinds::Producer ? static_cast<bool>(Produce) : static_cast<bool>(Map); }
};

using GuiTable = std::vector<GuiTableRow>;

// The program registers its list once, before the modules start (none
// unregisters it). Without one the modules see an empty list.
void RegisterGuiTable(std::function<const GuiTable&()> table);
const GuiTable& RegisteredGuiTable();

// Row makers for the program's list.
template <class TView>
GuiTableRow DoNotProvideRow(std::string name) {
    GuiTableRow row;
    row.Kind = GuiTableRow::Kinds::DoNotProvide;
    row.Name = std::move(name);
    row.Map = [](Tessil::Dez::Mapping::DezMapper& mapper) { mapper.DoNotProvide<TView>(); };
    return row;
}
template <class TView, class TMediator>
GuiTableRow MediatorRow(std::string name, std::string mediator) {
    GuiTableRow row;
    row.Kind = GuiTableRow::Kinds::Mediator;
    row.Name = std::move(name);
    row.Mediator = std::move(mediator);
    // Kept for the whole process.
    row.Map = [](Tessil::Dez::Mapping::DezMapper& mapper) { mapper.ProvideMediator<TView, TMediator>(); };
    return row;
}
// A row of a type whose library is not built yet.
inline GuiTableRow PendingRow(GuiTableRow::Kinds kind, std::string name, std::string mediator = std::string()) {
    GuiTableRow row;
    row.Kind = kind;
    row.Name = std::move(name);
    row.Mediator = std::move(mediator);
    return row;
}

}  // namespace VarnikScripts::GuiComponent
