#pragma once
// The player info window: a player's public profile, for the player's own
// record (MyPlayerInfoVo) or another player's (PlayerInfoVo): name and public
// id (shown literally), character level, battle rank, average defence
// towers, the battle counters, the settings of the character level and the
// castle of the level. The rank ship's sail index is kept for the ship.
#include <cstdint>
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "model/player/PlayerBriefInfo.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class CharaterInfoComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CharaterInfoComponent, Tessil::LudraDez::DezBehaviour)
public:
    using Stat = Platform::Handle<Platform::SceneObject>;

    CharaterInfoComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy has shown no player, so keeps no sail.
    CharaterInfoComponent(const CharaterInfoComponent& other)
        : DezBehaviour(other), InfoText(other.InfoText), TitleText(other.TitleText), WinTimes(other.WinTimes),
          WinStar3Times(other.WinStar3Times), ProtectedTimes(other.ProtectedTimes),
          PerfectProtectedTimes(other.PerfectProtectedTimes), GoldCatPerHour(other.GoldCatPerHour),
          ProtectingCatMaxTimes(other.ProtectingCatMaxTimes), CharacterLevel(other.CharacterLevel),
          VitalityMax(other.VitalityMax), GameStep(other.GameStep), BattleImage(other.BattleImage), Name(other.Name),
          PubId(other.PubId), Rank(other.Rank), Tower(other.Tower) {}

    Platform::Handle<Platform::Text> InfoText;
    Platform::Handle<Platform::Text> TitleText;
    Stat WinTimes;
    Stat WinStar3Times;
    Stat ProtectedTimes;
    Stat PerfectProtectedTimes;
    Stat GoldCatPerHour;
    Stat ProtectingCatMaxTimes;
    Stat CharacterLevel;
    Stat VitalityMax;
    Stat GameStep;
    Platform::Handle<Platform::Image> BattleImage;
    Platform::Handle<Platform::Text> Name;
    Platform::Handle<Platform::Text> PubId;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Rank;
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Tower;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

    void ShowMine(const std::shared_ptr<Varnik::ClientModel::MyPlayerInfoVo>& record);
    void ShowOther(const std::shared_ptr<Varnik::ClientModel::PlayerInfoVo>& record);
    // The sail index the rank ship shows for the last opening.
    int32_t ShipSail() const noexcept { return _shipSail; }

private:
    void PopUp();
    void ShowStats(const std::shared_ptr<Varnik::Model::PlayerBriefInfo>& stats);
    void ShowLevel(int32_t level);
    void ShowCastle(int32_t level);

    int32_t _shipSail = 0;
};

}  // namespace VarnikScripts::GuiComponent
