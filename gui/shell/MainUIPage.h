#pragma once
// The base of the main UI's five pages (home, level island, card, shop,
// castle). The page libraries derive from it; the main UI's root finds the
// pages in its scene by their slot and redraws them with the player's record,
// so no shell header ever names a page library's type.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/shell/ShellNamespace.h"
#include "model/player/GameData.h"

namespace VarnikScripts::GuiComponent {

enum class MainUIPageSlot : int32_t { Home = 0, Level = 1, Card = 2, Shop = 3, Castle = 4 };
inline constexpr int32_t MainUIPageSlotCount = 5;

class MainUIPage : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
public:
    // Pages are redrawn by the root directly: they take no records from the
    // mapper, which hands each one to its earliest handler only.
    MainUIPage() : ViewBehaviourOf(false) {}
    // A copy has listeners of its own, none at first.
    MainUIPage(const MainUIPage& other)
        : ViewBehaviourOf(other), _pageUpdated(std::make_shared<std::vector<Listener>>()) {}

    virtual MainUIPageSlot Slot() const = 0;

    // A currency changed: the page redraws what shows currencies.
    virtual void UpdateCurrency() {}
    // The home page's battle protection bar and its remaining time.
    virtual void ShowProtection(bool /*shown*/) {}
    virtual void SetProtectionText(const std::string& /*text*/) {}

    // The card page raises it after its own redraw; the root then redraws
    // the navigation bar. The returned object ends the subscription.
    std::shared_ptr<Tessil::IDisposable> OnPageUpdated(std::function<void()> listener);
    void RaisePageUpdated();

private:
    struct Listener {
        int64_t id;
        std::function<void()> call;
    };
    std::shared_ptr<std::vector<Listener>> _pageUpdated = std::make_shared<std::vector<Listener>>();
    int64_t _nextId = 0;
};

}  // namespace VarnikScripts::GuiComponent
