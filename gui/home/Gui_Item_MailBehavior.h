#pragma once
// One mail of the home page's list: its title and text (shown literally),
// how many days old it is on the server's clock ("今天", "昨天", "N天前"), the
// attached gold and diamonds, and the claim button ("领取"; "已领取" and off
// once the mail is checked). A claim flies the rewards from the button; the
// mail-state push redraws the item from the cached mail.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/PlayerItems.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_MailBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::MailState> {
    TESSIL_CLASS(Gui_Item_MailBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr const char* Claim = "领取";
    static constexpr const char* Claimed = "已领取";

    Gui_Item_MailBehavior() : ViewBehaviourOf(false) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> Title;
    Platform::Handle<Platform::Text> Content;
    Platform::Handle<Platform::Image> GoldItem;
    Platform::Handle<Platform::Image> DimondItem;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldItemNum;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> DimondItemNum;
    Platform::Handle<Platform::Button> GetButton;
    Platform::Handle<Platform::Text> Time;
    // Position of the mail in the player's mails.
    int32_t ItemIndex = 0;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;
    void UpdateDisplay() override;

    void ClaimReward();
    // The age text of a mail sent at `time`, seen at `now`.
    static std::string AgeText(Tessil::DateTime time, Tessil::DateTime now);

private:
    // The cached mail at ItemIndex, drawn again.
    void RedrawFromCache();
};

}  // namespace VarnikScripts::GuiComponent
