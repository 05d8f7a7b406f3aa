#pragma once
// The home page's logic: its buttons and tab toggles, the cache's events and
// the global actions the home page answers, the game server's requests and
// the dialogs between them. A match begins here: the pending tutorial main
// level, or a battle against the opponent the server picks, through up to
// three questions (losing the protection, the search's price, a full hotpot
// storage). Each step starts the next from its dialog or reply; nothing is
// kept between them, and a step that finds the page or this mediator gone
// does nothing. A start that succeeds sets the game mode, then closes the
// doors towards the game scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/reactive/DezMapperObject.h"
#include "gui/home/Gui_PageHomeBehavior.h"
#include "model/definitions/DefinitionEnums.h"

namespace VarnikScripts::GuiComponent {

class Gui_PageHomeMediator final : public Tessil::Dez::Mapping::DezMediator<Gui_PageHomeBehavior> {
public:
    // Both waits of the battle road, in unscaled time.
    static constexpr float DialogDelay = 0.3f;
    // The cooked hotpot flies into its stove after this.
    static constexpr float FadeInDelay = 0.2f;
    static constexpr int32_t RequestChannel = 1;

    // ---- the match road
    void Gui_LevelOrBattleMatch();
    void OnHandleStartLevel(const Tessil::String& key, bool consumeDiamond);
    // Battle step 1: the protection warning.
    void HandleBattleMatch1();
    // Step 2: the search's price.
    void HandleBattleMatch2();
    // Step 3: the full hotpot storage warning.
    void HandleBattleMatch3(bool consumeDiamond);
    // Step 4: the search itself.
    void HandleBattleMatch4(bool consumeDiamond);

    void HandleCookHotpot(int32_t index);

    // ---- the list tabs
    void Gui_TapSelect(int32_t index, bool value);
    void Gui_BattleHandle(bool battle);
    std::shared_ptr<Platform::Toggle> CurrentSelect() const { return _currentSelect.Lock(); }

    void HighlightGameSystem(Varnik::Model::GameSystemEnum system);

protected:
    void OnInitialize() override;
    void OnDispose() override;

private:
    // The page while it and this mediator live; none after.
    std::shared_ptr<Gui_PageHomeBehavior> LivePage() const;
    // `action` wrapped so that it runs only while this mediator and its page
    // live: replies, dialog answers and delayed calls hold it.
    template <class F>
    auto Guarded(F action) {
        std::weak_ptr<int> token = _token;
        return [this, token, action = std::move(action)](auto&&... args) {
            if (token.expired() || !LivePage()) return;
            action(std::forward<decltype(args)>(args)...);
        };
    }
    // After DialogDelay of unscaled time, while the page lives.
    void Later(std::function<void()> action);

    void OnBattleToggle(const Platform::Handle<Platform::Toggle>& toggle, bool value, bool battle);
    void OnMailToggle(bool value);
    void RedrawPage();
    void RedrawTV();

    std::shared_ptr<int> _token = std::make_shared<int>(0);
    Platform::Handle<Platform::Toggle> _currentSelect;
};

}  // namespace VarnikScripts::GuiComponent
