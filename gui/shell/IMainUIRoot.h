#pragma once
// What the GUI modules ask of the main UI once its scene is loaded: a redraw
// with the player's whole game record and the page it shows. The main UI
// offers itself to the global mapper under this interface; outside its scene
// nothing answers and the asking code does nothing.
#include <memory>

#include "gui/shell/ShellNamespace.h"
#include "gui/types/GuiTypes.h"

namespace Varnik::Model {
class GameData;
}  // namespace Varnik::Model

namespace VarnikScripts::GuiComponent {

class IMainUIRoot {
public:
    virtual ~IMainUIRoot() = default;
    // Redraws the header and the pages from the record (absent: as it is).
    virtual void PerformDisplay(const std::shared_ptr<Varnik::Model::GameData>& data) = 0;
    virtual Varnik::Functions::PageId CurrentPage() const = 0;
};

}  // namespace VarnikScripts::GuiComponent
