#pragma once
// The list items the main UI's pages copy from their templates as they start
// (the home page's cooking and hotpot slots, the hotpots in them and its
// battle notices, the card page's pet cards), copied ahead while the main UI
// is readied: its first frame then only places them. A readied copy is the
// copy the page would have made (see TemplateLibrary::ReadyCopy); a page that
// shows fewer leaves the rest for its later lists, and what is left when
// another scene is entered is let go.
#include <cstddef>
#include <span>

#include "gui/home/HomeNamespace.h"
#include "gui/shell/ItemTemplateNames.h"

namespace Platform {
class Engine;
}

namespace VarnikScripts::GuiComponent {

struct ItemCopies {
    ItemTemplateNames Item;
    std::size_t Count;
};

// What the main UI's pages show as they open for a player early in the game
// (three cooking slots, four hotpot slots with their hotpots, three battle
// notices, nine pet cards); a player with more has the rest copied then.
std::span<const ItemCopies> MainItemCopies();

// Readies `items` one copy a step, in order.
class ItemCopiesAhead {
public:
    explicit ItemCopiesAhead(std::span<const ItemCopies> items) : _items(items) {}

    // Makes one more copy; false when none was left to make. A readying that
    // starts over makes again the copies taken since.
    bool Step(Platform::Engine& engine);
    // Starts over from the first item at the next step.
    void Restart() noexcept { _next = 0; }
    // Lets every readied copy go.
    void Drop(Platform::Engine& engine);

private:
    std::span<const ItemCopies> _items;
    std::size_t _next = 0;
};

}  // namespace VarnikScripts::GuiComponent
