/*
 * Fills a tips box with reward ranges and places it beside a target position. Both record handlers
 * and the hotpot item's call meet in Open, which sets the rows first and the position second,
 * because the rows change the offset that the position is computed from. Each row's active flag
 * doubles as the record of whether its height is already counted in the background. CloseWindow
 * moves the box back and hides the mask but leaves the rows as they are, so the next opening
 * applies only the differences.
 */
#include "gui/home/DetailWindowComponent.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::ClientModel::ChestDetailVo;
using Varnik::ClientModel::HotpotDetailVo;
using Varnik::ClientModel::RewardAssessmentVo;

namespace {

// An amount as a single-precision number in the general format: whole
// numbers below ten million print without a decimal point.
std::string Amount(int32_t value) {
    const float f = static_cast<float>(value);
    // The switch to seven significant digits comes at ten million: 9999999 prints in full,
    // 12345678 prints as 1.234568E+07.
    if (std::fabs(f) < 1e7f) return std::to_string(static_cast<int64_t>(f));
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(f));
    return text;
}

}  // namespace

LayoutKindDef DetailWindowComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = DetailWindowComponent;
    std::vector<LayoutFieldDef> fields = {Ref<C>("bG", &C::BG, {"Image"})};
    const std::pair<const char*, Platform::Handle<Tessil::LudraDez::DigiImageGroup> C::*> rows[] = {
        {"hotpot", &C::Hotpot}, {"card", &C::Card}, {"gold", &C::Gold}, {"ring", &C::Ring}, {"vitality", &C::Vitality},
        {"experience", &C::Experience}, {"diamond", &C::Diamond}, {"rCard", &C::RCard}, {"sRCard", &C::SRCard},
        {"sSRCard", &C::SSRCard}};
    for (const auto& [name, member] : rows) fields.push_back(Ref<C>(name, member, {"DigiImageGroup"}));
    fields.push_back(Vec2<C>("offSetPos", &C::OffSetPos));
    fields.push_back(Float<C>("eachTipsOffSetPosY", &C::EachTipsOffSetPosY));
    fields.push_back(Float<C>("maxY", &C::MaxY));
    fields.push_back(Bool<C>("setDirection", &C::SetDirection));
    fields.push_back(Bool<C>("takesRecords", &C::TakesRecords));
    return LayoutKindOf<C>("DetailWindowComponent", std::move(fields));
}

void DetailWindowComponent::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

std::string DetailWindowComponent::RangeText(int32_t min, int32_t max) {
    // A zero bound counts as absent, not as an amount: (0, 5) and (5, 0) both give "5", (4, 4)
    // gives "4", and (3, 7) gives "3-7".
    if (min == 0 && max == 0) return std::string();
    if (min == 0) return Amount(max);
    if (max == 0 || min == max) return Amount(min);
    return Amount(min) + "-" + Amount(max);
}

void DetailWindowComponent::Start() {
    // Taken once, before this box offers itself for records, since Open moves the owner and
    // CloseWindow needs the place it had before.
    if (auto* owner = Owner()) _initialPos = owner->Position();
    if (!TakesRecords) return;
    std::weak_ptr<DetailWindowComponent> weak = Self<DetailWindowComponent>();
    ProvideHandlerWhileAlive<HotpotDetailVo>(weak, &DetailWindowComponent::ShowHotpotDetail);
    ProvideHandlerWhileAlive<ChestDetailVo>(weak, &DetailWindowComponent::ShowChestDetail);
    MakeMask();
}

void DetailWindowComponent::MakeMask() {
    auto* owner = Owner();
    if (!owner) return;
    auto& engine = GetEngine();
    // The mask is instantiated from a window template below, so the templates have to be
    // registered by then.
    Varnik::Views::RegisterWindowTemplates(engine);
    // The first manager is all it needs: the walk stops there.
    const auto manager = engine.FindObjectOfType<Varnik::Views::WindowManagerComponent>();
    Platform::SceneObject* parent = owner;
    if (manager && manager->Owner()) {
        parent = manager->Owner();
    } else {
        Tessil::Logs::LogWarning(Tessil::LogMessage("DetailWindowComponent: no window manager; the mask is made under the box"));
    }
    _maskBG = engine.Templates().Instantiate(Varnik::Views::WindowMaskPath, parent);
    if (!_maskBG) return;
    // The mask is created under the window manager when there is one, then moved under the box.
    // Scale and position are set after the move because they are local to the new parent.
    _maskBG->SetParent(owner, false);
    _maskBG->SetLocalScale(Vector3(100, 2000, 100));
    _maskBG->SetLocalPosition(Vector3());
    // As first sibling the mask comes before the box's own rows instead of on top of them.
    _maskBG->SetAsFirstSibling();
    // Only the colour is made fully transparent; the image itself stays on the object with the
    // button.
    if (auto image = _maskBG->GetComponent<Platform::Image>()) image->GraphicColor = Platform::Color(0, 0, 0, 0);
    auto button = _maskBG->GetComponent<Platform::Button>();
    if (!button) button = _maskBG->AddComponent<Platform::Button>();
    button->Interactable = false;
    // The listener holds a handle and locks it on each tap, so the button's callback does not own
    // the box.
    const Platform::Handle<DetailWindowComponent> me(Self<DetailWindowComponent>());
    Listeners += button->OnClick.Subscribe([me] {
        if (auto window = me.Lock()) window->CloseWindow();
    });
    // The mask starts both inactive and not interactable; Open with `mask` reverses the two
    // together and CloseWindow sets them back.
    _maskBG->SetActive(false);
}

void DetailWindowComponent::ShowHotpotDetail(const std::shared_ptr<HotpotDetailVo>& record) {
    if (!record) throw Tessil::ArgumentNullException("record");
    // Only x comes from the record. The y offset belongs to the box, which adjusts it as rows
    // appear and vanish, so overwriting it here would lose that running total.
    OffSetPos.x = record->OffSetPos.x;
    Open(RewardAssessmentVo::CreateHotpot(record), record->Pos, true);
}

void DetailWindowComponent::ShowChestDetail(const std::shared_ptr<ChestDetailVo>& record) {
    if (!record) throw Tessil::ArgumentNullException("record");
    OffSetPos.x = record->OffSetPos.x;
    Open(RewardAssessmentVo::CreateChest(record), record->Pos, true);
}

void DetailWindowComponent::OpenHotpotDetailInHotpotTips(int32_t rankLvIndex, int32_t quality,
                                                         Varnik::Model::HotpotTypes type, Platform::SceneObject& targetTips,
                                                         bool selected, Vector3 itemPosition) {
    // Deselecting only hides `targetTips`; the rows, size and position stay from the last opening.
    // On selection the box is filled and placed before it becomes visible.
    if (selected) Open(RewardAssessmentVo::CreateHotpot(quality, rankLvIndex, type), itemPosition, false);
    targetTips.SetActive(selected);
}

void DetailWindowComponent::Open(const std::shared_ptr<RewardAssessmentVo>& ranges, Vector3 targetPos, bool mask) {
    // OpenWindowTips dereferences this pointer unchecked, so null ranges are replaced by a fresh
    // object.
    _rewardAssessmentVo = ranges ? ranges : std::make_shared<RewardAssessmentVo>();
    // Must precede SetWindowPosY. With OffSetPos.y at 20 and a step of 10, two newly shown rows
    // make it 40, and the box has to be placed with 40, not 20.
    OpenWindowTips();
    SetWindowPosY(targetPos);
    // There is no mask when TakesRecords is off or its template could not be instantiated; the box
    // then opens without one.
    if (mask && _maskBG) {
        _maskBG->SetActive(true);
        if (auto button = _maskBG->GetComponent<Platform::Button>()) button->Interactable = true;
    }
}

void DetailWindowComponent::CloseWindow() {
    if (auto* owner = Owner()) owner->SetPosition(_initialPos);
    if (_maskBG) {
        _maskBG->SetActive(false);
        if (auto button = _maskBG->GetComponent<Platform::Button>()) button->Interactable = false;
    }
    // Clears the x offset a record brought in. OffSetPos.y is kept because it still matches the
    // rows that remain active.
    OffSetPos.x = 0;
}

void DetailWindowComponent::OpenWindowTips() {
    const auto& r = *_rewardAssessmentVo;
    TipShow(Hotpot, r.HotpotMin, r.HotpotMax);
    TipShow(Card, r.CardMin, r.CardMax);
    TipShow(Gold, r.GoldMin, r.GoldMax);
    TipShow(Ring, r.RingMin, r.RingMax);
    TipShow(Vitality, r.VitalityMin, r.VitalityMax);
    TipShow(Experience, r.ExperienceMin, r.ExperienceMax);
    TipShow(Diamond, r.DiamondMin, r.DiamondMax);
    TipShow(RCard, r.RCardMin, r.RCardMax);
    TipShow(SRCard, r.SRCardMin, r.SRCardMax);
    TipShow(SSRCard, r.SSRCardMin, r.SSRCardMax);
}

void DetailWindowComponent::TipShow(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& group, int32_t min,
                                    int32_t max) {
    auto digits = group.Lock();
    // The digits sit inside the row object, so the parent is what gets shown, hidden and measured.
    auto* row = digits && digits->Owner() ? digits->Owner()->Parent() : nullptr;
    auto bg = BG.Lock();
    auto rect = bg && bg->Owner() ? bg->Owner()->GetComponent<Platform::RectTransform>() : nullptr;
    // A row is hidden only when both bounds are zero; (0, 5) still shows. A hidden row keeps its
    // old text, which is rewritten before it is shown again.
    const bool shown = !(min == 0 && max == 0);
    // A layout may leave a row out: its range is then not shown anywhere.
    if (shown && digits) digits->text(Tessil::String(RangeText(min, max)));
    if (!row) return;
    // Without a background rectangle the row is still switched, but neither the box's size nor its
    // offset follows.
    if (rect) {
        WindowSelfAdapting(*rect, *row, shown);
    } else {
        row->SetActive(shown);
    }
}

void DetailWindowComponent::WindowSelfAdapting(Platform::RectTransform& target, Platform::SceneObject& childTarget,
                                               bool add) {
    // This guard keeps growing and shrinking balanced: a row 40 high that is shown twice adds 40
    // once, and hiding it takes the same 40 away. It also means the layout's background height and
    // OffSetPos.y must already account for the rows that start active.
    if (childTarget.ActiveSelf() == add) return;
    const auto rowRect = childTarget.GetComponent<Platform::RectTransform>();
    // A row without a rectangle adds no height, yet the offset below still moves by one step.
    const float height = rowRect ? rowRect->SizeDelta.y : 0;
    const float sign = add ? 1.0f : -1.0f;
    target.SizeDelta = Platform::Vector2(target.SizeDelta.x, target.SizeDelta.y + sign * height);
    OffSetPos.y += sign * EachTipsOffSetPosY;
    childTarget.SetActive(add);
}

void DetailWindowComponent::SetWindowPosY(Vector3 targetPos) {
    // Above MaxY the box flips to the other side of the target if SetDirection is on. With
    // OffSetPos.y 50 and MaxY 300, a target at 200 puts the box at 250 and one at 320 puts it at
    // 270; exactly 300 does not flip.
    const float y = SetDirection && targetPos.y > MaxY ? -OffSetPos.y : OffSetPos.y;
    if (auto* owner = Owner()) owner->SetPosition(Vector3(targetPos.x + OffSetPos.x, targetPos.y + y, targetPos.z));
}

}  // namespace VarnikScripts::GuiComponent
