#pragma once
// The gold cat: the gold it has gathered since the last collection, over its
// store, refreshed from the server's clock once a second; a tap hands the
// gold over (GoldCatReceive on channel 2) and flies it to the header. With a
// full gold store the tap only says so. Hidden while its system is closed.
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class Gui_Item_CatGoldBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_Item_CatGoldBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t RequestChannel = 2;

    // Handed its record by the cat group only.
    Gui_Item_CatGoldBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy restarts its once-a-second wait.
    Gui_Item_CatGoldBehavior(const Gui_Item_CatGoldBehavior& other)
        : ViewBehaviourOf(other), Msg(other.Msg), ChestBtn(other.ChestBtn), GoldText(other.GoldText) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> Msg;
    Platform::Handle<Platform::Button> ChestBtn;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> GoldText;

    void Start() override;
    void Update() override;
    void UpdateDisplay() override;
    void OnCopied(const Platform::CopyMap& map) override;
    // The tap: the full-store notice, or the request.
    void Collect();

private:
    void WriteGold(int32_t gold, int32_t max);
    void OnReceived(int32_t gold);

    float _wait = 1;
};

}  // namespace VarnikScripts::GuiComponent
