#pragma once
// The level select page as the shell's script functions see it: its
// highlighted level and the item object of a level. The page offers itself
// to the global mapper under this interface while the main scene is loaded;
// the level list items exist in many instances and are reached through it.
#include <memory>

#include "framework/core/base/String.h"
#include "gui/shell/ShellNamespace.h"

namespace VarnikScripts::GuiComponent {

class ILevelSelectItem {
public:
    virtual ~ILevelSelectItem() = default;
    // Clears the item's highlight.
    virtual void CancelHighlightLevel() = 0;
};

class ILevelSelectPage {
public:
    virtual ~ILevelSelectPage() = default;
    // The key of the highlighted level; null when none is.
    virtual Tessil::String HighlightingLevel() const = 0;
    // Null clears it.
    virtual void SetHighlightingLevel(const Tessil::String& level) = 0;
    // The level's item object, created when needed; none for a key the page
    // does not know.
    virtual std::shared_ptr<ILevelSelectItem> GetLevelObject(const Tessil::String& level) = 0;
};

}  // namespace VarnikScripts::GuiComponent
