/*
 * Drives one reusable pop-up for a pet card: a record handed in reaches Handle, which opens the
 * pop-up and runs SetupWindow, which stores the pet and its use state and calls PerformDisplay for
 * picture, values, gains, lines and level-up box. Start must run before that, since it registers
 * the handler and records the resting places that the gain texts return to. The submit button runs
 * _onSubmit, which PerformDisplay rebuilds; it goes through CanLevelUp and SendLevelUp to
 * OnLevelUpResult, which displays the pet again from the cache. Callbacks that may outlive the
 * window hold it weakly and test IsAlive before they touch it.
 */
#include "gui/cards/CardInfoWindowComponent.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Format.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/EffectHelper.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/LayoutFields.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "model/player/GameData.h"
#include "protocol/PetMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
using Varnik::Helpers::CardHelper;
namespace M = Varnik::Model;
namespace CM = Varnik::ClientModel;

using namespace LayoutFields;

namespace {

// A handle that does not lock is skipped, so an unfilled layout field does not stop the rest of
// the set-up.
void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
// Switches the object that owns the component, not the component alone, so whatever else sits on
// that object appears and vanishes with it.
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}
// The lock ends on return, so the pointer is only borrowed from the scene: use it at once and do
// not store it. Null when the handle does not lock.
template <class T>
Platform::SceneObject* ObjectOf(const Platform::Handle<T>& component) {
    auto c = component.Lock();
    return c ? c->Owner() : nullptr;
}
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}
void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, const std::string& text) {
    if (auto d = digits.Lock()) d->UpdateText(String(text));
}
// The colour is set on both outcomes because the digits are reused: without the white, a cost once
// drawn red would stay red for the next pet.
void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, int32_t value, bool red) {
    if (auto d = digits.Lock()) {
        d->UpdateText(String(std::to_string(value)));
        d->UpdateColor(red ? CardInfoWindowComponent::CostRed : Platform::Color::White());
    }
}
// The group a value belongs to: its text's parent object.
Platform::SceneObject* GroupOf(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& value) {
    auto* object = ObjectOf(value);
    return object ? object->Parent() : nullptr;
}
// Acts on the parent object, so the whole group goes with the number. A value without a parent is
// left as it is.
void ShowGroup(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& value, bool shown) {
    if (auto* group = GroupOf(value)) group->SetActive(shown);
}
// Null without a cache or before it has data; SetLevelupButton then counts gold and rings as 0.
std::shared_ptr<M::GameData> PlayerData() {
    const auto& cache = VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}
Vector3 LocalPositionOf(Platform::SceneObject* object) { return object ? object->LocalPosition() : Vector3(); }

}  // namespace

// Pairs each layout name with the member it fills. The braces name the component wanted on the
// object and stay empty for members that hold a plain SceneObject. A new handle needs an entry
// here and, as the copy constructor is written by hand, a line there too.
LayoutKindDef CardInfoWindowComponent::LayoutKind() {
    using C = CardInfoWindowComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"};
    return LayoutKindOf<C>(
        "CardInfoWindowComponent",
        {Ref<C>("cardName", &C::CardName, {"Text"}), Ref<C>("cardLevel", &C::CardLevel, {"Text"}),
         Ref<C>("cardDescription", &C::CardDescription, {"Text"}), Ref<C>("equipText", &C::EquipText, {"Text"}),
         Ref<C>("warningText", &C::WarningText, {"Text"}), Ref<C>("warningBG", &C::WarningBG, {}),
         Ref<C>("noticeBG", &C::NoticeBG, {}),
         Refs<C>("attackAdditionBoxes", &C::AttackAdditionBoxes, {"AdditionBoxComponent"}),
         Refs<C>("defendAdditionBoxes", &C::DefendAdditionBoxes, {"AdditionBoxComponent"}),
         Ref<C>("submitBtn", &C::SubmitBtn, {"Button"}), Ref<C>("closeBtn", &C::CloseBtn, {"Button"}),
         Ref<C>("equipBtn", &C::EquipBtn, {"Button"}), Ref<C>("equipLock", &C::EquipLock, {"Image"}),
         Ref<C>("windowItemBox", &C::WindowItemBox, {}), Ref<C>("levelupBox", &C::LevelupBox, {}),
         Ref<C>("goldText", &C::GoldText, digits), Ref<C>("ringText", &C::RingText, digits),
         Ref<C>("expText", &C::ExpText, digits), Ref<C>("scoreText", &C::ScoreText, digits),
         Ref<C>("scoreLvUpText", &C::ScoreLvUpText, digits), Ref<C>("attackText", &C::AttackText, digits),
         Ref<C>("attackLvUpText", &C::AttackLvUpText, digits), Ref<C>("defendText", &C::DefendText, digits),
         Ref<C>("defendLvUpText", &C::DefendLvUpText, digits),
         Ref<C>("energyLevelUpArrow", &C::EnergyLevelUpArrow, {"Image"}),
         Ref<C>("levelupLight", &C::LevelupLight, {"Image"})});
}

// The copy constructor takes the handles over unchanged, so until the remap they still point at
// the source's objects, and the copy would draw into the source's widgets.
void CardInfoWindowComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void CardInfoWindowComponent::Start() {
    // Read before any bounce can start. A place read later could be caught in mid-movement, and
    // every return to it would then be off.
    _originPos_energyLevelUpArrow = LocalPositionOf(ObjectOf(EnergyLevelUpArrow));
    _originPos_attack = LocalPositionOf(ObjectOf(AttackLvUpText));
    _originPos_defend = LocalPositionOf(ObjectOf(DefendLvUpText));
    _originPos_scoreRate = LocalPositionOf(ObjectOf(ScoreLvUpText));
    Show(EnergyLevelUpArrow, false);
    Show(WarningText, false);
    Show(WarningBG, false);
    Show(NoticeBG, false);
    auto me = Self<CardInfoWindowComponent>();
    std::weak_ptr<CardInfoWindowComponent> weak = me;
    ProvideHandlerWhileAlive<CM::CardInfoVo>(weak, &CardInfoWindowComponent::Handle);
    Provide<ICardInfoWindow>(std::static_pointer_cast<ICardInfoWindow>(me));
    // Tests both ways the window can be gone: the memory may be freed, or a shared pointer may
    // still hold a component that is no longer alive. The button handlers capture this weak form
    // so that they do not keep the window in memory.
    const auto alive = [weak]() -> std::shared_ptr<CardInfoWindowComponent> {
        auto w = weak.lock();
        return w && w->IsAlive() ? w : nullptr;
    };
    if (auto button = SubmitBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            // The function is copied to a local before the call. Running it can lead to a new
            // display, which assigns _onSubmit again, and the closure must not be destroyed while
            // it is still executing.
            if (auto w = alive())
                if (auto submit = w->_onSubmit) submit();
        });
    if (auto button = CloseBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            if (auto w = alive()) w->OnCloseButtonPressed();
        });
    if (auto button = EquipBtn.Lock())
        Listeners += button->OnClick.Subscribe([alive] {
            if (auto w = alive()) w->OnEquipButtonPressed();
        });
}

void CardInfoWindowComponent::OnDestroy() {
    // The card picture was made by this window in SetPetImage, so the window destroys it here. The
    // owner is checked first because the card may already have lost its object.
    if (_createCardImage && _createCardImage->Owner()) GetEngine().Destroy(_createCardImage->Owner());
    _createCardImage.reset();
    // Clearing the actions lets go of what they capture; _onStrengthen holds a shared pointer to
    // the shown pet.
    _onSubmit = nullptr;
    _onStrengthen = nullptr;
    DezBehaviour::OnDestroy();
}

void CardInfoWindowComponent::Handle(const std::shared_ptr<Record>& record) {
    if (!record || !record->Pet) {
        Tessil::Logs::LogError(Tessil::LogMessage(Tessil::ArgumentNullException("pet").what()));
        return;
    }
    // Without a pop-up component on the object the set-up below still runs, so the content is
    // right even if nothing pops up.
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
    // Not read during the set-up; OnEquipButtonPressed passes it along with the pet's key when a
    // card in state Equip is pressed.
    EquipIndex = record->EquipIndex;
    SetupWindow(record->Pet, record->State, record->Side);
}

// Answers from _state, not from the pet, so it holds for the current record only after SetupWindow
// has stored the new state.
bool CardInfoWindowComponent::IsMyCard() const { return CardHelper::IsMyCard(_state); }

void CardInfoWindowComponent::SetupWindow(const Pet& pet, CardUseState state, M::PlayerSides side) {
    // Thrown before any field changes, so a failed call leaves the earlier card on show intact.
    if (!pet) throw Tessil::ArgumentNullException("pet");
    // 1: reset.
    _onSubmit = nullptr;
    // ShowValues writes name and description only when the pet has a pet object. Without this
    // reset the previous card's texts would stay.
    SetText(CardName, std::string());
    SetText(CardLevel, std::string());
    SetText(CardDescription, std::string());
    // 2: the pet and its values.
    _pet = pet;
    // Has to precede PerformDisplay: the ownership test behind gains and level-up box, and the
    // weakening of lines, both read _state.
    _state = state;
    PerformDisplay(pet, side);
    // 3: the equip button and no line yet.
    Show(EquipBtn, true);
    // The code below only switches the warning, its backgrounds and, for an own card, the lock;
    // what the last record left on must be cleared first.
    Show(EquipLock, false);
    Show(WarningText, false);
    Show(WarningBG, false);
    Show(NoticeBG, false);

    // 4: the first rule that holds gives the warning line.
    const auto info = pet->GetPetObject();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (info && IsMyCard()) {
        const auto data = cache ? cache->Data() : nullptr;
        // Without player data the level counts as 0, so any card with an unlock level above 0 gets
        // the level warning.
        const int32_t characterLevel = data ? data->CharacterLevel : 0;
        // One text serves both kinds of message; the flag picks the background, true for a warning
        // and false for a notice.
        const auto warn = [this](const std::string& text, bool warning) {
            Show(WarningText, true);
            Show(warning ? WarningBG : NoticeBG, true);
            SetText(WarningText, text);
        };
        // The order sets the priority, as there is room for one line. With unlock level 5 and
        // character level 3, 3 < 5 gives the level warning, and profession and food are not looked
        // at.
        if (characterLevel < info->UnlockCharacterLevel) {
            warn(ClientText::GetWarning_NotEnoughCharacterLevelFormat(info->UnlockCharacterLevel), true);
        } else if (info->Profession != M::CardProfession::Neutral && cache &&
                   info->Profession != cache->GetAttackProfession()) {
            warn(info->ProfessionLock ? M::Texts::GetText(M::VarnikStatusCode::PetEquipProfessionLock)
                                      : ClientText::EnergyInfo_ProfessionMismatch(),
                 true);
        } else if (info->FavorateFood == M::PetFoodType::Any) {
            // This and the next branch are notices: they tell how the card behaves and do not by
            // themselves lock it.
            warn(ClientText::EnergyInfo_AnyFavorateFoodMode(), false);
        } else if (info->FavorateFood == M::PetFoodType::EnergyBall) {
            warn(ClientText::EnergyInfo_EnergyBallOnly(), false);
        }
        // The lock comes from the cache's own answer, not from the warning chosen above, so the
        // two can differ. Without a cache the card counts as locked. OnEquipButtonPressed later
        // reads this object's active flag as its test.
        Show(EquipLock, !(cache && cache->CanEquipPet(pet->Pet)));
    }

    // 5: by use state.
    auto equip = EquipBtn.Lock();
    switch (state) {
        case CardUseState::Equip:
        case CardUseState::UnEquip:
            if (equip) equip->Interactable = true;
            // The label names what a press does: a card in state Equip is swapped, so it reads as
            // sort, while one in state UnEquip is put on.
            SetText(EquipText, state == CardUseState::Equip ? ClientText::Sort() : ClientText::Equip());
            break;
        case CardUseState::Unopen:
            Show(EquipBtn, false);
            Show(WarningText, true);
            Show(NoticeBG, true);
            // Replaces whatever line the rules above may have written. A pet without a pet object
            // falls to the quest text.
            SetText(WarningText, info && info->UnlockInChest ? ClientText::UnlockInfo_UnlockInChest()
                                                             : ClientText::UnlockInfo_UnlockInQuest());
            break;
        default:
            Show(EquipBtn, false);
            break;
    }
}

void CardInfoWindowComponent::PerformDisplay(const Pet& pet, M::PlayerSides side) {
    // Returns quietly, where SetupWindow throws for the same case.
    if (!pet) return;
    // Stored here as well because OnLevelUpResult comes in without SetupWindow and brings the pet
    // item just read from the cache.
    _pet = pet;
    _side = side;
    // 1: the gains go back to their places, hidden.
    SetObjectLevelUpEffect(ObjectOf(EnergyLevelUpArrow), _originPos_energyLevelUpArrow, false);
    SetObjectLevelUpEffect(ObjectOf(AttackLvUpText), _originPos_attack, false);
    SetObjectLevelUpEffect(ObjectOf(DefendLvUpText), _originPos_defend, false);
    SetObjectLevelUpEffect(ObjectOf(ScoreLvUpText), _originPos_scoreRate, false);
    SetPetImage(pet);
    // Must run before ShowGains: it hides the attack or defence group when the value is 0, and
    // ShowGains may need to switch that group on again.
    ShowValues(pet);
    if (IsMyCard() && pet->CanLevelup()) ShowGains(pet);
    ShowLines(pet, side);
    ShowLevelupBox(pet, side);
}

void CardInfoWindowComponent::SetPetImage(const Pet& pet) {
    // The picture is made once and reused for later pets; it is made anew only if the earlier one
    // has been destroyed.
    if (!_createCardImage || !_createCardImage->IsAlive()) {
        _createCardImage = Produce<Gui_CardItemBehavior>();
        if (_createCardImage && _createCardImage->Owner()) {
            auto* object = _createCardImage->Owner();
            if (auto box = WindowItemBox.Lock()) object->SetParent(box.get(), false);
            // Local position and scale count from the parent, so they are set after the card is
            // put into its box: centred on it, at 0.45 of its own size.
            object->SetLocalPosition(Vector3());
            object->SetLocalScale(Vector3(CardScale, CardScale, CardScale));
        }
    }
    auto& card = _createCardImage;
    if (!card) return;
    // Here the card is a picture, so its own menu toggle must not react to presses.
    if (auto toggle = card->MenuBtn.Lock()) toggle->Interactable = false;
    Show(card->CardNumProgress, false);
    card->SetUseState(CardUseState::Show);
    card->PerformDisplay(pet);
    const auto& cache = VarnikClientGlobal::DataCache();
    // The profession is read only once the cache has data; until then the card keeps what
    // PerformDisplay gave it.
    if (cache && cache->Data()) card->SetCardDeckProfession(cache->GetAttackProfession(), false);
}

void CardInfoWindowComponent::ShowValues(const Pet& pet) {
    const auto info = pet->GetPetObject();
    if (info) {
        if (auto name = CardName.Lock()) {
            name->Content = Varnik::TextHelper::GetPetName(pet->Pet);
            name->GraphicColor = CardHelper::GetRareColor(info->Rare);
        }
        SetText(CardDescription, Varnik::TextHelper::GetPetDescription(pet->Pet));
    }
    // Level 0 shows no level text at all.
    SetText(CardLevel, pet->Level == 0 ? std::string() : ClientText::GetLvFormat(std::to_string(pet->Level)));

    const float score = pet->GetScoreRate();
    const int32_t group = pet->GetGroupAttack(0);
    const int32_t multiple = pet->GetMultiple(0);
    const int32_t attack = pet->GetAttack(0);
    const int32_t duration = pet->GetBuffDuration(0);
    // Both groups are shown first and hidden again below when their value is 0. Otherwise a group
    // hidden for the last pet would stay hidden for this one.
    ShowGroup(AttackText, true);
    ShowGroup(DefendText, true);
    // The rate is a fraction shown in whole per cent: 1.25 gives 125%.
    SetDigits(ScoreText, Tessil::Fmt::FormatSafe("{0:0}%", {score * 100.0f}));
    // Group and multiple count the extras beyond the first, hence the + 1. With group 2, multiple
    // 1 and attack 10 this shows 3 * 2 * 10 = 60.
    SetDigits(AttackText, std::to_string((group + 1) * (multiple + 1) * attack));
    // The duration is multiplied by the multiple but not by the group: multiple 1 and duration 4
    // show 8.
    SetDigits(DefendText, std::to_string((multiple + 1) * duration));
    if (attack == 0) ShowGroup(AttackText, false);
    if (duration == 0) ShowGroup(DefendText, false);
}

// Compares the pet's values with those at the next level and shows just the ones that rise. The
// gain texts are already hidden by PerformDisplay, so a value that stays equal or falls needs no
// handling.
void CardInfoWindowComponent::ShowGains(const Pet& pet) {
    const auto info = pet->GetPetObject();
    if (!info) return;
    const int32_t next = pet->Level + 1;
    // At the top level there is no next level to compare with, but the energy test below the block
    // still runs.
    if (next <= info->GetLevelMax()) {
        const float score = pet->GetScoreRate();
        const float nextScore = info->GetScoreRate(next, false);
        // A rate of 1.25 that goes to 1.5 shows +25%.
        if (nextScore > score)
            Bounce(ScoreLvUpText, _originPos_scoreRate,
                   Tessil::Fmt::FormatSafe("+{0:0}%", {(nextScore - score) * 100.0f}));
        const int32_t attack = pet->GetAttack(0);
        const int32_t nextAttack = info->GetAttack(next);
        if (nextAttack > attack) {
            // ShowValues has hidden the group if the attack is 0 now. A pet that goes from 0 to 3
            // needs it back, so that the value 0 stands there with its +3.
            ShowGroup(AttackText, true);
            Bounce(AttackLvUpText, _originPos_attack, "+" + std::to_string(nextAttack - attack));
        }
        const int32_t duration = pet->GetBuffDuration(0);
        const int32_t nextDuration = info->GetBuffDuration(next);
        if (nextDuration > duration) {
            // As with the attack, a duration of 0 has hidden this group.
            ShowGroup(DefendText, true);
            Bounce(DefendLvUpText, _originPos_defend, "+" + std::to_string(nextDuration - duration));
        }
    }
    // The arrow carries no number, so it goes straight to the effect instead of through Bounce.
    if (pet->GetLevelUpIncrement_SkillEnergy(M::PlayerSides::MySide) != 0)
        SetObjectLevelUpEffect(ObjectOf(EnergyLevelUpArrow), _originPos_energyLevelUpArrow, true);
}

void CardInfoWindowComponent::Bounce(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& text, Vector3 origin,
                                     const std::string& value) {
    SetDigits(text, value);
    SetObjectLevelUpEffect(ObjectOf(text), origin, true);
}

void CardInfoWindowComponent::ShowLines(const Pet& pet, M::PlayerSides side) {
    // Comes before the early return, so a pet without a pet object shows no boxes rather than
    // those of the last one.
    ResetAdditionBoxes();
    const auto info = pet->GetPetObject();
    if (!info) return;
    // Lines are weakened only for a card viewed in a game: on the defender side the attack lines
    // that pass the prefix test, on my side the defence lines.
    const bool game = _state == CardUseState::Game;
    const bool defender = game && side == M::PlayerSides::DefenderSide;
    const bool mine = game && side == M::PlayerSides::MySide;
    // Every line takes its box from the attack list; a line without a box
    // is left out.
    const auto line = [this](bool weaken, const std::function<void(AdditionBoxComponent&)>& draw) {
        auto box = GetNextAddtionBox(M::PlayerSides::MySide);
        if (!box) return;
        draw(*box);
        if (weaken) box->WeakenDislay();
    };

    // A skill of kind CreateBuff that names no buff has nothing to describe and takes no box.
    if (info->AttackSkill != M::AttackSkillTypes::None &&
        (info->AttackSkill != M::AttackSkillTypes::CreateBuff || info->AttackBuff != M::AttackAbilities::None))
        line(defender && CardHelper::CanDisplayDescriptionPrefix(info->AttackSkill, info->AttackBuff),
             [&](AdditionBoxComponent& b) { b.AttackSkillDisplay(pet); });
    if (info->DefendSkill != M::DefendSkillTypes::None &&
        (info->DefendSkill != M::DefendSkillTypes::CreateBuff || info->DefendBuff != M::DefendAbilities::None) &&
        CardHelper::CanDisplayDefendSkill(info))
        line(mine, [&](AdditionBoxComponent& b) { b.DefendSkillDisplay(pet); });
    for (size_t i = 0; i < info->AttackAbilities.size(); ++i) {
        const auto& ability = info->AttackAbilities[i];
        // An empty entry is skipped without shifting the others: the display gets the position in
        // the pet's own list, so entry 2 is still drawn as 2 when entry 1 is empty.
        if (!ability) continue;
        line(defender && CardHelper::CanDisplayDescriptionPrefix(ability->Ability),
             [&](AdditionBoxComponent& b) { b.AttackAbilityDisplay(pet, static_cast<int32_t>(i)); });
    }
    for (size_t i = 0; i < info->DefendAbilities.size(); ++i) {
        const auto& ability = info->DefendAbilities[i];
        if (!ability || !CardHelper::CanDisplay(ability->Ability)) continue;
        line(mine, [&](AdditionBoxComponent& b) { b.DefendAblityDisplay(pet, static_cast<int32_t>(i)); });
    }
    if (const auto stick = info->GetPetAsStickObject()) {
        // Just the two manual modes are worth a line; other modes go unmentioned.
        if (stick->MatchPopMode == M::StickMatchPopMode::ManualPop ||
            stick->MatchPopMode == M::StickMatchPopMode::ManualOnePop)
            line(false, [&](AdditionBoxComponent& b) { b.StickMatchPopModeDisplay(pet, stick->MatchPopMode); });
        for (size_t i = 0; i < stick->AttackAbilities.size(); ++i)
            line(false, [&](AdditionBoxComponent& b) { b.StickAttackAbilityDisplay(pet, static_cast<int32_t>(i)); });
        if (stick->LimitOneEnergy)
            line(false, [&](AdditionBoxComponent& b) {
                b.CustomDisplay(ClientText::StickLimitEnergyOne(), M::SkillIcons::EnergyGreen);
            });
    }
    const bool canLevelUp = pet->CanLevelup();
    // The trait is also listed when it is 0 now but above 0 for argument 1, provided the pet can
    // level up, so the player sees what the level-up brings. The multiple below follows the same
    // rule.
    if (pet->GetGroupAttack(0) > 0 || (pet->GetGroupAttack(1) > 0 && canLevelUp))
        line(false, [&](AdditionBoxComponent& b) { b.GroupAttackDisplay(pet); });
    if (pet->GetMultiple(0) > 0 || (pet->GetMultiple(1) > 0 && canLevelUp))
        line(false, [&](AdditionBoxComponent& b) { b.MultipleSpawnDisplay(pet); });
}

// Hides the boxes and rewinds both counters together. With a rewind alone, old lines would stay
// visible; with the hiding alone, the next line would start behind the boxes already used.
void CardInfoWindowComponent::ResetAdditionBoxes() {
    for (auto* list : {&AttackAdditionBoxes, &DefendAdditionBoxes})
        for (const auto& handle : *list)
            if (auto box = handle.Lock()) {
                box->ResetDisplay();
                if (auto* owner = box->Owner()) owner->SetActive(false);
            }
    _attackBoxIndex = 0;
    _defendBoxIndex = 0;
}

// Hands out the boxes in layout order and switches each on as it goes. For a list of A, an empty
// entry and B, the first call gives A, the second steps over the gap and gives B, and the third
// gives null until ResetAdditionBoxes.
std::shared_ptr<AdditionBoxComponent> CardInfoWindowComponent::GetNextAddtionBox(M::PlayerSides side) {
    const bool attack = side == M::PlayerSides::MySide;
    auto& list = attack ? AttackAdditionBoxes : DefendAdditionBoxes;
    auto& index = attack ? _attackBoxIndex : _defendBoxIndex;
    while (index >= 0 && static_cast<size_t>(index) < list.size()) {
        auto box = list[static_cast<size_t>(index++)].Lock();
        if (!box) continue;  // a layout's empty entry
        if (auto* owner = box->Owner()) owner->SetActive(true);
        return box;
    }
    return nullptr;
}

void CardInfoWindowComponent::ShowLevelupBox(const Pet& pet, M::PlayerSides side) {
    const auto table = pet->GetCardLevelUpInfo();
    std::shared_ptr<M::CardLevelUpItem> entry;
    // The table is indexed by the current level: a pet at level 3 reads entry 3 for its step to
    // level 4. A level past the end has no entry, and the button stays hidden.
    if (table && pet->Level >= 0 && static_cast<size_t>(pet->Level) < table->LevelUps.size())
        entry = table->LevelUps[static_cast<size_t>(pet->Level)];
    // Having exactly the needed number of cards is enough.
    if (entry && IsMyCard() && pet->CardNum >= entry->CardNum) {
        SetLevelupButton(true, entry);
    } else {
        SetLevelupButton(false, nullptr);
    }
    std::weak_ptr<CardInfoWindowComponent> weak = Self<CardInfoWindowComponent>();
    const String key = pet->Pet;
    const int32_t gold = entry ? entry->Gold : 0;
    const int32_t ring = entry ? entry->Ring : 0;
    // Key, costs and side are copied in, so a press acts on the values of the display that built
    // it. A redraw replaces the whole action.
    _onSubmit = [weak, key, gold, ring, side] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        // The answer may come after the window is gone, so the inner callback holds its own weak
        // pointer and tests again.
        me->CanLevelUp(gold, ring, [weak, key, side](bool consumeDiamond) {
            if (auto w = weak.lock(); w && w->IsAlive()) w->SendLevelUp(key, consumeDiamond, side);
        });
    };
    // The copied shared pointer keeps this pet item alive until the next display or OnDestroy
    // replaces the action.
    const auto shown = pet;
    _onStrengthen = [shown] {
        auto vo = std::make_shared<CM::StrengthenVo>();
        vo->PlayerPet = shown;
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::StrengthenVo>(vo);
    };
}

void CardInfoWindowComponent::SetLevelupButton(bool visible, const std::shared_ptr<M::CardLevelUpItem>& info) {
    Show(LevelupBox, visible);
    Show(SubmitBtn, visible);
    // When hidden, the digits keep their last values; they are written again before the box is
    // next shown with an entry.
    if (!info) return;
    const auto data = PlayerData();
    const int32_t gold = data ? data->Gold : 0;
    const int32_t ring = data ? data->Ring : 0;
    // Red means too little: 90 gold against a cost of 100 is red, exactly 100 is white.
    SetDigits(GoldText, info->Gold, gold < info->Gold);
    SetDigits(RingText, info->Ring, ring < info->Ring);
    SetDigits(ExpText, std::to_string(info->Experience));
    // The light follows the gold and then the rings: the ring test decides,
    // and the light shows only while it glows.
    if (auto light = LevelupLight.Lock()) {
        Varnik::Helpers::EffectHelper::LightEffect(*light, gold >= info->Gold);
        const bool rings = ring >= info->Ring;
        Varnik::Helpers::EffectHelper::LightEffect(*light, rings);
        if (auto* owner = light->Owner()) owner->SetActive(rings);
    }
}

// Turns the economy's answer into the consumeDiamond flag: Enough calls back with false,
// UseDiamond with true. Any other state calls nothing, and the level-up ends there without a
// request.
void CardInfoWindowComponent::CanLevelUp(int32_t gold, int32_t, std::function<void(bool)> callback) {
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!economy || !callback) return;
    economy->TestGoldOrDiamond(
        gold,
        [callback](Varnik::App::ConsumeState state) {
            if (state == Varnik::App::ConsumeState::Enough) callback(false);
            else if (state == Varnik::App::ConsumeState::UseDiamond) callback(true);
        },
        false);
}

void CardInfoWindowComponent::SendLevelUp(const String& key, bool consumeDiamond, M::PlayerSides side) {
    const auto& sender = VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::PetLevelUp>();
    request->Key = key;
    request->ConsumeDiamond = consumeDiamond;
    Varnik::Protocol::Updaters::ProtocolSender::FutureOf<Varnik::Protocol::PetLevelUpResult> future;
    // Catches a failure to send at all; a failure reported later arrives through OnError below.
    try {
        future = sender->SendPetLevelUp(request, Tessil::Networking::NetworkDeliveryMethods::Default, 1);
    } catch (const std::exception& e) {
        Tessil::Logs::LogError(Tessil::LogMessage(std::string("PetLevelUp: ") + e.what()));
        return;
    }
    if (!future) return;
    // A window that is gone (its scene was left) drops the reply.
    std::weak_ptr<CardInfoWindowComponent> weak = Self<CardInfoWindowComponent>();
    future
        ->OnResult([weak, side](const std::shared_ptr<Varnik::Protocol::PetLevelUpResult>& result) {
            auto me = weak.lock();
            if (!me || !me->IsAlive() || !result) return;
            // The side travels with the request, so the redraw uses the side the button was
            // pressed for.
            me->OnLevelUpResult(result->Key, result->ExperienceAdd, side);
        })
        .OnError([weak](const std::shared_ptr<Tessil::ErrorResult>& error) {
            auto me = weak.lock();
            if (!me || !me->IsAlive() || !error) return;
            Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
        });
}

void CardInfoWindowComponent::OnLevelUpResult(const String& key, int32_t experience, M::PlayerSides side) {
    const auto& cache = VarnikClientGlobal::DataCache();
    // Displayed before the record below is filled, because PerformDisplay replaces _pet and the
    // level is read from it. If the cache has no such pet, the window and _pet stay as they were.
    if (auto pet = cache ? cache->GetPetItem(key) : nullptr) PerformDisplay(pet, side);
    auto vo = std::make_shared<CM::PetLevelUpVo>();
    vo->Pet = key;
    vo->Level = _pet ? _pet->Level : 0;
    std::weak_ptr<CardInfoWindowComponent> weak = Self<CardInfoWindowComponent>();
    // Run later by whoever handles the record, perhaps after the window is gone, hence the weak
    // pointer. The experience then flies out from the submit button.
    vo->CallBack = Tessil::Box(Tessil::Delegate<void()>([weak, experience] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        auto fly = Tessil::Dez::Mapping::DezMapper::Global()->Get<CurrencyFlyEffectComponent>();
        if (fly) fly->StartExperienceFly(experience, ObjectOf(me->SubmitBtn), 0.0f);
    }));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::PetLevelUpVo>(vo);
}

// Puts a gain mark at its resting place and either hides it or lets it bounce. Callers pass the
// place recorded in Start, not the current one, which may be in mid-bounce.
void CardInfoWindowComponent::SetObjectLevelUpEffect(Platform::SceneObject* object, Vector3 position, bool visible) {
    if (!object) return;
    auto& tweens = GetEngine().Tweens();
    // The old tween has to end before the position is set. It loops without end, so it would go on
    // moving the object, and a second bounce would add to the first.
    tweens.Kill(object);
    object->SetLocalPosition(position);
    if (!visible) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    // The move is relative and swings back and forth: from a resting y of 40 it goes to 50 in 0.3
    // seconds and back in another 0.3. It has no end of its own; the next call with this object
    // kills it.
    tweens.LocalMoveY(*object, BounceHeight, BounceTime)->SetRelative().SetLoops(-1, Platform::LoopType::Yoyo);
}

void CardInfoWindowComponent::OnEquipButtonPressed() {
    auto window = GetComponent<Varnik::Views::PopUpWindowComponent>();
    const String key = _pet ? _pet->Pet : String();
    switch (_state) {
        case CardUseState::UnEquip: {
            auto lock = EquipLock.Lock();
            // The lock image on show is the test itself, as SetupWindow left it. The dialog opens
            // and the early return keeps the card window open behind it.
            if (lock && lock->Owner() && lock->Owner()->ActiveSelf()) {
                auto dialog = std::make_shared<CM::OkDialogVo>();
                dialog->Message = String(ClientText::Warning_CanNotEquipThisCard());
                Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::OkDialogVo>(dialog);
                return;
            }
            Rexes::GuiEquipPet().Invoke(key);
            break;
        }
        case CardUseState::Equip: Rexes::GuiSwapPet().Invoke(EquipIndex, key); break;
        default: break;
    }
    // Reached after equipping, swapping or a state with no action of its own.
    if (window) window->Close();
}

void CardInfoWindowComponent::OnCloseButtonPressed() {
    ResetAdditionBoxes();
    // Sent here and not in ClosePopUp, so closing through the ICardInfoWindow interface neither
    // raises this event nor resets the boxes.
    Rexes::DoControllerEvent().Invoke(String(std::string(Varnik::Functions::GuiTypes::CloseCardInfo)));
    ClosePopUp();
}

void CardInfoWindowComponent::ClosePopUp() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

}  // namespace VarnikScripts::GuiComponent
