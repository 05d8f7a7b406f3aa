/*
 * Fills one information window for either the player or somebody else, depending on which record
 * arrives. ShowMine reads the client's data cache, while ShowOther reads the info carried by its
 * record. Both share ShowStats, ShowLevel and ShowCastle, then set the name, id, rank, tower count
 * and ship sail themselves. Since one window serves both, a value that is skipped for lack of data
 * stays as the last opening left it.
 */
#include "gui/home/CharaterInfoComponent.h"

#include <string>

#include "gui/home/CatSupport.h"
#include "gui/home/NoticeViews.h"
#include "gui/levels/ShipComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace VarnikScripts::GuiComponent {

using Varnik::ClientModel::MyPlayerInfoVo;
using Varnik::ClientModel::PlayerInfoVo;

namespace {

// A statistic's number is the digit group under its object.
void SetStat(const CharaterInfoComponent::Stat& stat, int32_t value) {
    // The field refers to the statistic's object, not to its digits, so the digit group is looked
    // up at each update. A missing object or group is skipped.
    auto object = stat.Lock();
    auto digits = object ? object->GetComponentInChildren<Tessil::LudraDez::DigiImageGroup>(true) : nullptr;
    if (digits) digits->UpdateText(Tessil::String(std::to_string(value)));
}

// An empty id gives an empty line instead of a bare "ID : " label.
std::string PubIdLine(const Tessil::String& id) {
    return id.IsNullOrEmpty() ? std::string() : "ID : " + NoticeViews::Literal(id.str());
}

}  // namespace

void CharaterInfoComponent::Start() {
    std::weak_ptr<CharaterInfoComponent> weak = Self<CharaterInfoComponent>();
    ProvideHandlerWhileAlive<MyPlayerInfoVo>(weak, &CharaterInfoComponent::ShowMine);
    ProvideHandlerWhileAlive<PlayerInfoVo>(weak, &CharaterInfoComponent::ShowOther);
}

LayoutKindDef CharaterInfoComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = CharaterInfoComponent;
    const std::vector<std::string> text = {"Text"}, digits = {"DigiImageGroup"};
    // The statistics list no component kind because they refer to plain objects; the texts, digit
    // groups and image name the kind they need.
    return LayoutKindOf<C>(
        "CharaterInfoComponent",
        {Ref<C>("infoText", &C::InfoText, text), Ref<C>("titleText", &C::TitleText, text),
         Ref<C>("winTimes", &C::WinTimes, {}), Ref<C>("winStar3Times", &C::WinStar3Times, {}),
         Ref<C>("protectedTimes", &C::ProtectedTimes, {}),
         Ref<C>("perfectProtectedTimes", &C::PerfectProtectedTimes, {}),
         Ref<C>("goldCatPerHour", &C::GoldCatPerHour, {}),
         Ref<C>("protectingCatMaxTimes", &C::ProtectingCatMaxTimes, {}),
         Ref<C>("characterLevel", &C::CharacterLevel, {}), Ref<C>("vitalityMax", &C::VitalityMax, {}),
         Ref<C>("gameStep", &C::GameStep, {}), Ref<C>("battleImage", &C::BattleImage, {"Image"}),
         Ref<C>("name", &C::Name, text), Ref<C>("pubId", &C::PubId, text), Ref<C>("rank", &C::Rank, digits),
         Ref<C>("tower", &C::Tower, digits)});
}

void CharaterInfoComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void CharaterInfoComponent::PopUp() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

// Without statistics these three numbers are left untouched, not set to zero.
void CharaterInfoComponent::ShowStats(const std::shared_ptr<Varnik::Model::PlayerBriefInfo>& stats) {
    if (!stats) return;
    SetStat(WinTimes, stats->WinTimes);
    SetStat(WinStar3Times, stats->WinStar3Times);
    SetStat(ProtectedTimes, stats->ProtectedTimes);
}

// Four of the numbers come from the configuration row of the level. If there is no row they keep
// their earlier digits, but the level itself is still written, since it does not depend on the
// row.
void CharaterInfoComponent::ShowLevel(int32_t level) {
    const auto config = Varnik::Model::PlayerConfig::Default();
    if (const auto settings = config ? config->GetCharLevelConfig(level) : nullptr) {
        SetStat(GoldCatPerHour, settings->GoldCatPerHour);
        SetStat(ProtectingCatMaxTimes, settings->ProtectionCatHours);
        SetStat(VitalityMax, settings->VitalityMax);
        SetStat(GameStep, settings->GameStep);
    }
    SetStat(CharacterLevel, level);
}

// Level 7 looks up the sprite "Castle/7". If none is found, the image keeps its present picture.
void CharaterInfoComponent::ShowCastle(int32_t level) {
    auto image = BattleImage.Lock();
    if (!image) return;
    if (auto sprite = GetEngine().SpriteAssets().FindAs<Platform::Sprite>("Castle/" + std::to_string(level)))
        image->SpriteAsset = sprite;
}

// The record only triggers the display; all values come from the cache. The window pops up before
// the data is checked, so it opens even when there is nothing to fill in.
void CharaterInfoComponent::ShowMine(const std::shared_ptr<MyPlayerInfoVo>&) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    PopUp();
    if (!data) return;
    ShowStats(data->Stats);
    ShowLevel(data->CharacterLevel);
    ShowCastle(data->CharacterLevel);
    NoticeViews::SetText(Name, NoticeViews::Literal(data->PlayerName.str()));
    // The cache can be used without another check, because data is only non-null when the cache
    // exists.
    NoticeViews::SetText(PubId, PubIdLine(cache->PlayerPubId()));
    NoticeViews::SetDigits(Rank, std::to_string(data->BattleRank));
    NoticeViews::SetDigits(Tower, std::to_string(data->AverageDefendTowerCount));
    // The sail index is one below RankLevel: a level of 3 gives sail 2. It is stored even when no
    // ship is found under the owner.
    _shipSail = NoticeViews::RankLevel() - 1;
    if (auto ship = Owner() ? Owner()->GetComponentInChildren<ShipComponent>(true) : nullptr)
        ship->SetShipSailTransfrom(_shipSail);
}

// Unlike ShowMine, a record without info returns before PopUp, so no window opens for an unknown
// player.
void CharaterInfoComponent::ShowOther(const std::shared_ptr<PlayerInfoVo>& record) {
    const auto info = record ? record->Info : nullptr;
    if (!info) return;
    PopUp();
    ShowStats(info->Brief);
    ShowLevel(info->CharacterLevel);
    // The castle of the player shown, not the one of the last opening.
    ShowCastle(info->CharacterLevel);
    NoticeViews::SetText(Name, NoticeViews::Literal(info->PlayerName.str()));
    NoticeViews::SetText(PubId, PubIdLine(info->PlayerPubId));
    NoticeViews::SetDigits(Rank, std::to_string(info->BattleRank));
    NoticeViews::SetDigits(Tower, std::to_string(info->AverageDefendTowerCount));
    const auto battle = Varnik::Model::BattleConfig::Default();
    // The sail comes from this player's own battle rank, and GetRankIndex is used as it is,
    // without the subtraction made in ShowMine. Without a battle configuration it falls back to
    // sail 0.
    _shipSail = battle ? battle->GetRankIndex(info->BattleRank) : 0;
    if (auto ship = Owner() ? Owner()->GetComponentInChildren<ShipComponent>(true) : nullptr)
        ship->SetShipSailTransfrom(_shipSail);
}

}  // namespace VarnikScripts::GuiComponent
