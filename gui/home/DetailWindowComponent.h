#pragma once
// The tips box of what a hotpot or a chest may give: one row per reward kind
// with its range ("3-7") or one amount, rows without any reward hidden, the
// box growing and shrinking with its rows. A record (HotpotDetailVo,
// ChestDetailVo) handed to the mapper places every started box next to the
// record's position over a transparent full-screen mask; a tap on the mask
// puts the box back. A hotpot item's own box opens with the item's selection
// and has no mask.
//
// The box's height and its offset change only when a row's shown state
// changes, so opening it twice alike leaves it alike.
#include <memory>

#include "framework/ludra/DezBehaviour.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/RewardAssessmentVo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

class DetailWindowComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(DetailWindowComponent, Tessil::LudraDez::DezBehaviour)
public:
    DetailWindowComponent() = default;
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();
    // Not the implicit copy: a copy keeps the scene values; it has made no mask.
    DetailWindowComponent(const DetailWindowComponent& other)
        : DezBehaviour(other),
          BG(other.BG),
          Hotpot(other.Hotpot),
          Card(other.Card),
          Gold(other.Gold),
          Ring(other.Ring),
          Vitality(other.Vitality),
          Experience(other.Experience),
          Diamond(other.Diamond),
          RCard(other.RCard),
          SRCard(other.SRCard),
          SSRCard(other.SSRCard),
          OffSetPos(other.OffSetPos),
          EachTipsOffSetPosY(other.EachTipsOffSetPosY),
          MaxY(other.MaxY),
          SetDirection(other.SetDirection),
          TakesRecords(other.TakesRecords) {}

    Platform::Handle<Platform::Image> BG;
    // Each in its row object (its parent), whose height is the row's.
    Platform::Handle<Tessil::LudraDez::DigiImageGroup> Hotpot, Card, Gold, Ring, Vitality, Experience, Diamond, RCard,
        SRCard, SSRCard;
    Platform::Vector2 OffSetPos;
    float EachTipsOffSetPosY = 0;
    float MaxY = 0;
    bool SetDirection = false;
    // Off for a hotpot item's own box: it takes no records (which would go to
    // the earliest offered box only) and makes no mask.
    bool TakesRecords = true;

    void OnCopied(const Platform::CopyMap& map) override;
    // Offers itself for both records, remembers where it stands, makes the mask.
    void Start() override;

    void ShowHotpotDetail(const std::shared_ptr<Varnik::ClientModel::HotpotDetailVo>& record);
    void ShowChestDetail(const std::shared_ptr<Varnik::ClientModel::ChestDetailVo>& record);
    // The hotpot item's road: shows `targetTips` exactly while `selected`, with
    // the ranges of the hotpot next to `itemPosition`; no mask.
    void OpenHotpotDetailInHotpotTips(int32_t rankLvIndex, int32_t quality, Varnik::Model::HotpotTypes type,
                                      Platform::SceneObject& targetTips, bool selected, Platform::Vector3 itemPosition);
    // Shows the ranges, places the box against `targetPos`; with `mask`, the mask.
    void Open(const std::shared_ptr<Varnik::ClientModel::RewardAssessmentVo>& ranges, Platform::Vector3 targetPos,
              bool mask);
    // The mask's tap: back to where it started, the mask hidden.
    void CloseWindow();

    // ---- steps
    void OpenWindowTips();
    void SetWindowPosY(Platform::Vector3 targetPos);
    // Grows the BG by the row's height and the offset by one step when the
    // row is shown (`add`), shrinks them when hidden; nothing when the row
    // is so already.
    void WindowSelfAdapting(Platform::RectTransform& target, Platform::SceneObject& childTarget, bool add);

    const std::shared_ptr<Platform::SceneObject>& Mask() const noexcept { return _maskBG; }
    Platform::Vector3 InitialPos() const noexcept { return _initialPos; }

    // A range's text: empty for none, the one amount, or min "-" max.
    static std::string RangeText(int32_t min, int32_t max);

private:
    void TipShow(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& group, int32_t min, int32_t max);
    void MakeMask();

    Platform::Vector3 _initialPos;
    std::shared_ptr<Platform::SceneObject> _maskBG;
    std::shared_ptr<Varnik::ClientModel::RewardAssessmentVo> _rewardAssessmentVo;
};

}  // namespace VarnikScripts::GuiComponent
