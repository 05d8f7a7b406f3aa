/*
 * Shows the character's abilities as eight icons whose meaning depends on the attack profession,
 * with a second dialog for the details of one ability. Each dialog opens when its Vo reaches the
 * handler it provides in Start; an icon's click sends such a Vo through the global DezMapper, so
 * the icon needs no reference to the detail dialog. The main dialog assigns abilities to icons
 * from a slot table and shows those found in the cached game data. A profession change is sent as
 * a request, and the display is redrawn from the cache when the result arrives.
 */
#include "gui/cards/CharacterAbilityDialog.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/EffectHelper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/windows/PopUpWindows.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/player/CharacterAbilityInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/PetMessages.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
namespace CM = Varnik::ClientModel;
namespace M = Varnik::Model;
using A = M::CharacterAbilities;
using Prof = M::CardProfession;

using namespace LayoutFields;

namespace {

// Passes a value on to its owner's Handle. The owner is held weakly, so the handler does not keep
// the dialog in existence, and a value that arrives after the dialog has gone is dropped.
template <class Owner, class T>
class HandlerOf final : public Tessil::Dez::Mapping::IDezHandler<T> {
public:
    explicit HandlerOf(std::weak_ptr<Owner> owner) : _owner(std::move(owner)) {}
    void Handle(const std::shared_ptr<T>& value) override {
        if (auto me = _owner.lock(); me && me->IsAlive()) me->Handle(value);
    }

private:
    std::weak_ptr<Owner> _owner;
};

// The slot table: the defaults (Neutral, Cooking) and each profession's
// column; None keeps the default.
constexpr size_t Slots = CharacterAbilityDialog::SlotCount;
// One profession's overrides, indexed like DefaultSlots.
struct Column {
    Prof Profession;
    std::array<std::optional<A>, Slots> Abilities;
};
// The index is the position in the icon list that the dialog's Start builds: top, left side, right
// side, pop 4 and 5, pop 6, stick length, dish length, extra. Entry 3 therefore lands on
// IconPop4And5. A change of order here has to be made in Columns and in Start as well.
constexpr std::array<A, Slots> DefaultSlots = {A::StickTouch,       A::DishFloating, A::StickSiblingPop,
                                               A::StickMakeDish,    A::StickMakeRainbow, A::FoodCount6,
                                               A::DishLength2,      A::EnergyEachStep};
const std::array<Column, 4> Columns = {{
    {Prof::Warrior,
     {std::nullopt, A::CastSkillAddHalfShield, std::nullopt, A::Match45AddShield, A::Match6AddShield, std::nullopt,
      std::nullopt, A::AddStepShieldEachStep}},
    {Prof::Energy,
     {std::nullopt, std::nullopt, A::EnergyBallStorage, A::Match45AddEnergy, A::Match6AddEnergy, std::nullopt,
      std::nullopt, A::Energy2EachStep}},
    {Prof::Spell,
     {std::nullopt, std::nullopt, std::nullopt, A::Match45DrawCard, A::Match6DrawCard, std::nullopt, std::nullopt,
      A::FillEnergyFoodEachStep}},
    {Prof::Potion,
     {std::nullopt, std::nullopt, std::nullopt, A::Match45AddHp, A::Match6AddHp, std::nullopt, std::nullopt,
      A::ClearObstacleEachStep}},
}};

// None while the cache, its data or the ability record is absent, so callers have to test the
// result.
std::shared_ptr<M::CharacterAbilityInfo> Abilities() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    return data ? data->CharacterAbility : nullptr;
}
// The pop-up window is looked up as a component beside the given one; without it the call does
// nothing.
void ClosePopUp(const Platform::Component& component) {
    if (auto window = component.GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}
bool PopUp(const Platform::Component& component) {
    auto window = component.GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (!window) return false;
    window->PopUp(true, Varnik::Functions::Valigns::Middle);
    return true;
}

}  // namespace

// ---- the icon

LayoutKindDef CharacterAbilityIcon::LayoutKind() {
    using C = CharacterAbilityIcon;
    // Taken from the enum's own members, so the names given to the field follow the enum without a
    // second list to maintain.
    const auto abilityNames = []() {
        std::vector<std::string> names;
        for (const auto& member : TessilEnumClass(static_cast<M::CharacterAbilities*>(nullptr)).EnumMembers())
            names.emplace_back(member.Name);
        return names;
    }();
    return LayoutKindOf<C>(
        "CharacterAbilityIcon",
        {Ref<C>("slot", &C::Slot, {"Image"}), Ref<C>("icon", &C::Icon, {"IndexedImage"}),
         Ref<C>("highlight", &C::Highlight, {"Image"}),
         Valued<C>(LayoutField<C>("ability", T::Enum,
                                  [](C& c, const Json& v, LayoutBuild&) {
                                      const auto value = v.get<std::string>();
                                      const auto& cls = TessilEnumClass(static_cast<M::CharacterAbilities*>(nullptr));
                                      // A name the enum does not know leaves Ability at the value
                                      // it had.
                                      if (const auto* member = cls.FindMember(value))
                                          c.Ability = static_cast<M::CharacterAbilities>(member->Value);
                                  },
                                  abilityNames),
                   &C::Ability)});
}

void CharacterAbilityIcon::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

// Hides the highlight until an effect needs it and makes the icon clickable. The button is looked
// for on the icon's own object; without one the icon is display only.
void CharacterAbilityIcon::Start() {
    if (auto highlight = Highlight.Lock(); highlight && highlight->Owner()) highlight->Owner()->SetActive(false);
    auto icon = Icon.Lock();
    auto button = icon && icon->Owner() ? icon->Owner()->GetComponent<Platform::Button>() : nullptr;
    if (!button) return;
    // The subscription is stored in this object's own Listeners, so a strong pointer captured here
    // would keep the object alive through itself.
    std::weak_ptr<CharacterAbilityIcon> weak = Self<CharacterAbilityIcon>();
    Listeners += button->OnClick.Subscribe([weak] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        auto vo = std::make_shared<CM::CharacterAbilityDetailDialogVo>();
        // Read at the time of the click, so the details match whatever ability UpdateIcon assigned
        // last.
        vo->Ability = me->Ability;
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CharacterAbilityDetailDialogVo>(vo);
    });
}

// The enum's numeric value is used directly as the image index, so the images have to stand in the
// order of the enum values. Ability is stored even when there is no image, because the dialog
// matches icons by it.
void CharacterAbilityIcon::UpdateIcon(A ability) {
    Ability = ability;
    if (auto icon = Icon.Lock()) icon->UpdateIndex(static_cast<int32_t>(ability));
}

// Only the icon's object is switched; Slot is not touched here.
void CharacterAbilityIcon::SetIconEnabled(bool enabled) {
    if (auto icon = Icon.Lock(); icon && icon->Owner()) icon->Owner()->SetActive(enabled);
}

bool CharacterAbilityIcon::IconEnabled() const {
    auto icon = Icon.Lock();
    return icon && icon->Owner() && icon->Owner()->ActiveSelf();
}

void CharacterAbilityIcon::UnlockEffect(float delay) {
    auto icon = Icon.Lock();
    auto* object = icon ? icon->Owner() : nullptr;
    if (!object) return;
    auto& tweens = GetEngine().Tweens();
    // Any tween still running on the object is ended first, as it would go on writing over the
    // zero scale set below.
    tweens.Kill(object);
    object->SetActive(true);
    // The object is active but has no size during the wait, so nothing shows until the growth
    // begins.
    object->SetLocalScale(Vector3());
    std::weak_ptr<CharacterAbilityIcon> weak = Self<CharacterAbilityIcon>();
    // The wait is the caller's delay plus UnlockPause: a delay of 0 still leaves the pause, and a
    // delay of 2 adds 2 to it.
    tweens.Scale(*object, 1.0f, GrowTime)
        ->SetDelay(delay + UnlockPause)
        .SetEase(Platform::Ease::OutBack)
        .OnStart([weak] {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            // A redraw of the dialog during the wait can switch the icon off, so it is switched on
            // again as the growth starts.
            me->SetIconEnabled(true);
            me->HighlightEffect();
        });
}

// The wave needs both the highlight and a parent object to run on and is skipped without them; the
// sound is played in either case.
void CharacterAbilityIcon::HighlightEffect() {
    auto highlight = Highlight.Lock();
    auto* parent = highlight && highlight->Owner() ? highlight->Owner()->Parent() : nullptr;
    if (parent) Varnik::Helpers::EffectHelper::WaveEffect(*highlight, *parent, 3, 5, 1, 0.2f);
    Rexes::PlaySoundOverlap().Invoke(String("UI_QuestComplete"));
}

// ---- the dialog

std::array<A, CharacterAbilityDialog::SlotCount> CharacterAbilityDialog::SlotAbilities(Prof profession) {
    // Starts from the defaults and overwrites just the entries the column fills. For Warrior these
    // are slots 1, 3, 4 and 7, so slot 3 becomes Match45AddShield while slot 0 stays StickTouch. A
    // profession without a column, such as Neutral, gets the defaults unchanged.
    auto slots = DefaultSlots;
    for (const auto& column : Columns) {
        if (column.Profession != profession) continue;
        for (size_t i = 0; i < Slots; ++i)
            if (column.Abilities[i]) slots[i] = *column.Abilities[i];
    }
    return slots;
}

LayoutKindDef CharacterAbilityDialog::LayoutKind() {
    using C = CharacterAbilityDialog;
    const std::vector<std::string> icon = {"CharacterAbilityIcon"};
    return LayoutKindOf<C>(
        "CharacterAbilityDialog",
        {Ref<C>("closeButton", &C::CloseButton, {"Button"}), Ref<C>("iconTop", &C::IconTop, icon),
         Ref<C>("iconLeftSide", &C::IconLeftSide, icon), Ref<C>("iconRightSide", &C::IconRightSide, icon),
         Ref<C>("iconPop4And5", &C::IconPop4And5, icon), Ref<C>("iconPop6", &C::IconPop6, icon),
         Ref<C>("iconStickLen", &C::IconStickLen, icon), Ref<C>("iconDishLen", &C::IconDishLen, icon),
         Ref<C>("iconExtra", &C::IconExtra, icon), Refs<C>("professionIcons", &C::ProfessionIcons, {"Button"})});
}

void CharacterAbilityDialog::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

// Connects the opening Vo, the close button, the unlock signals and the profession buttons, then
// gathers the icons. The callbacks reach the dialog through alive() or a weak pointer and do
// nothing once it is gone.
void CharacterAbilityDialog::Start() {
    std::weak_ptr<CharacterAbilityDialog> weak = Self<CharacterAbilityDialog>();
    const auto alive = Tessil::LudraDez::WhileAlive(Self<CharacterAbilityDialog>());
    ProvideHandler<CM::CharacterAbilityDialogVo>(
        std::make_shared<HandlerOf<CharacterAbilityDialog, CM::CharacterAbilityDialogVo>>(weak));
    if (auto close = CloseButton.Lock())
        Listeners += close->OnClick.Subscribe([alive] {
            if (auto me = alive()) ClosePopUp(*me);
        });
    Listeners += Rexes::CharacterAbilityUnlockEffect().AddActionListener([alive](A ability, float delay) {
        if (auto me = alive()) me->OnAbilityUnlock(ability, delay);
    });
    // A profession's unlock changes nothing here.
    Listeners += Rexes::ProfessionUnlockEffect().AddActionListener([](Prof, float) {});
    for (size_t i = 0; i < ProfessionIcons.size(); ++i)
        if (auto button = ProfessionIcons[i].Lock()) {
            // A button's position in ProfessionIcons is its profession's enum value, here and in
            // UpdateDisplay, so the layout has to list the buttons in enum order.
            const auto profession = static_cast<Prof>(i);
            Listeners += button->OnClick.Subscribe([alive, profession] {
                if (auto me = alive()) me->OnChangeProfession(profession);
            });
        }
    // A missing icon stays in the list as an empty entry, which keeps the later icons at their
    // slot index; the loops over _icons test for it. Clearing first keeps a repeated Start from
    // doubling the list.
    _icons.clear();
    for (const auto* icon : {&IconTop, &IconLeftSide, &IconRightSide, &IconPop4And5, &IconPop6, &IconStickLen,
                             &IconDishLen, &IconExtra})
        _icons.push_back(icon->Lock());
}

// The request is ignored while abilities are absent or not enabled, and while the window is
// already up. The display is brought up to date before the pop-up, so the window does not open
// with the state of its last use.
void CharacterAbilityDialog::Handle(const std::shared_ptr<CM::CharacterAbilityDialogVo>&) {
    const auto abilities = Abilities();
    if (!abilities || !abilities->Enabled) return;
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    if (window && window->IsPoppedUp()) return;
    UpdateDisplay();
    PopUp(*this);
}

// Resets every profession button to hidden and clickable, then shows those of the professions the
// character has. The reset is needed because the last call may have left another button shown or
// blocked. The current profession's button is shown but not interactable, so it cannot be chosen
// again.
void CharacterAbilityDialog::UpdateDisplay() {
    for (const auto& handle : ProfessionIcons)
        if (auto button = handle.Lock()) {
            button->Interactable = true;
            if (button->Owner()) button->Owner()->SetActive(false);
        }
    const auto& cache = VarnikClientGlobal::DataCache();
    // Without a cache the dialog falls back to Neutral, which means the default slots.
    const Prof current = cache ? cache->GetAttackProfession() : Prof::Neutral;
    if (const auto abilities = Abilities())
        for (const auto profession : abilities->Professions) {
            // A negative enum value turns into a very large size_t, so the one comparison below
            // rejects it along with values past the end of the list.
            const auto index = static_cast<size_t>(static_cast<int32_t>(profession));
            if (index >= ProfessionIcons.size()) continue;
            if (auto button = ProfessionIcons[index].Lock()) {
                if (button->Owner()) button->Owner()->SetActive(true);
                if (profession == current) button->Interactable = false;
            }
        }
    UpdateProfessionIcons(current);
}

// Assigns the profession's abilities to the icons, hides all icons, and shows those whose ability
// the character has. The assignment has to come first, since the matching below compares each
// icon's Ability. With Warrior, a held Match45AddShield shows icon 3, while a held
// Match45AddEnergy matches no icon and is passed over.
void CharacterAbilityDialog::UpdateProfessionIcons(Prof profession) {
    const auto slots = SlotAbilities(profession);
    for (size_t i = 0; i < _icons.size() && i < slots.size(); ++i)
        if (_icons[i]) _icons[i]->UpdateIcon(slots[i]);
    for (const auto& icon : _icons)
        if (icon) icon->SetIconEnabled(false);
    const auto abilities = Abilities();
    // Without ability data the icons stay hidden, though their images are already assigned.
    if (!abilities) return;
    for (const auto ability : abilities->Abilities)
        for (const auto& icon : _icons)
            if (icon && icon->Ability == ability) {
                icon->SetIconEnabled(true);
                // Leaves the icon loop only; the search goes on with the next held ability.
                break;
            }
}

// Asks for the new profession for the currently selected attack deck. Nothing on screen changes
// until the result arrives, so a failed request leaves the old profession displayed.
void CharacterAbilityDialog::OnChangeProfession(Prof profession) {
    const auto& sender = VarnikClientGlobal::Sender();
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!sender || !data) return;
    auto request = std::make_shared<Varnik::Protocol::ChangeProfession>();
    request->CardDeck = data->SelectedAttackCardDeck;
    request->Profession = profession;
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Tessil::EmptyResult> future;
    // An exception thrown while sending is logged and ends the attempt here, so it does not escape
    // into the button's click event.
    try {
        future = sender->SendChangeProfession(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("ChangeProfession: ") + e.what()));
        return;
    }
    if (!future) return;
    std::weak_ptr<CharacterAbilityDialog> weak = Self<CharacterAbilityDialog>();
    // The answer may arrive after the dialog is gone, so both callbacks check for it. An error is
    // passed to the global mapper as an ErrorResult, and the display is not redrawn.
    future
        ->OnResult([weak](const std::shared_ptr<Tessil::EmptyResult>&) {
            // The cache already holds the new profession.
            if (auto me = weak.lock(); me && me->IsAlive()) me->UpdateDisplay();
        })
        .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
            auto me = weak.lock();
            if (!me || !me->IsAlive() || !error) return;
            Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

// Animates the first icon that stands for the ability. An ability outside the slots of the
// profession on display has no icon, so its unlock shows nothing here.
void CharacterAbilityDialog::OnAbilityUnlock(A ability, float delay) {
    for (const auto& icon : _icons)
        if (icon && icon->Ability == ability) {
            icon->UnlockEffect(delay);
            return;
        }
}

// ---- the details

LayoutKindDef CharacterAbilityDetailDialog::LayoutKind() {
    using C = CharacterAbilityDetailDialog;
    return LayoutKindOf<C>("CharacterAbilityDetailDialog",
                           {Ref<C>("closeButton", &C::CloseButton, {"Button"}),
                            Ref<C>("icon", &C::Icon, {"CharacterAbilityIcon"}),
                            Ref<C>("titleText", &C::TitleText, {"Text"}), Ref<C>("descText", &C::DescText, {"Text"})});
}

void CharacterAbilityDetailDialog::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

// The handler provided here receives the Vo that an ability icon sends when clicked.
void CharacterAbilityDetailDialog::Start() {
    std::weak_ptr<CharacterAbilityDetailDialog> weak = Self<CharacterAbilityDetailDialog>();
    ProvideHandler<CM::CharacterAbilityDetailDialogVo>(
        std::make_shared<HandlerOf<CharacterAbilityDetailDialog, CM::CharacterAbilityDetailDialogVo>>(weak));
    if (auto close = CloseButton.Lock())
        Listeners += close->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) ClosePopUp(*me);
        });
}

// Does not test whether the window is already up, so a further record replaces the ability shown.
void CharacterAbilityDetailDialog::Handle(const std::shared_ptr<CM::CharacterAbilityDetailDialogVo>& record) {
    if (!record) return;
    PopUp(*this);
    if (auto icon = Icon.Lock()) icon->UpdateIcon(record->Ability);
    const auto text = M::ClientTextInfo::GetTextInfoByEnumValue(record->Ability);
    // A missing text entry or a null string becomes an empty string, so the title and description
    // of the ability shown before do not remain.
    if (auto title = TitleText.Lock()) title->Content = text && !text->Text.IsNull() ? text->Text.str() : std::string();
    if (auto desc = DescText.Lock())
        desc->Content = text && !text->Description.IsNull() ? text->Description.str() : std::string();
}

}  // namespace VarnikScripts::GuiComponent
