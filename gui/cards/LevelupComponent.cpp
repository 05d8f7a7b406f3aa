/*
 * Runs the level-up window, which shows one of two parts at a time: a pet part with a card and a
 * filling bar, or a character part whose rows of new limits slide in. LevelupComponent receives
 * level-up records through the mapper, hides the part that is not wanted, sets up the other and
 * opens the pop-up. Each part's next button closes the shared window and then runs the record's
 * callback, which is taken out of its field before it is called. RequireCharacterLevelUpPop links
 * the two: if it is set when the pet part is left, the character window follows, and its handler
 * clears the flag.
 */
#include "gui/cards/LevelupComponent.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/reactive/DezMapper.h"
#include "gui/shell/LayoutFields.h"
#include "gui/types/GuiTypes.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/CardHelper.h"
#include "helpers/ResPathHelper.h"
#include "helpers/StringHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Data::ClientText;
namespace CM = Varnik::ClientModel;
namespace M = Varnik::Model;

using namespace LayoutFields;

namespace {

// The mapper gets this small adapter instead of the window itself. It holds the window weakly, so
// a record that arrives after the window is gone is dropped. T selects the matching Handle
// overload of LevelupComponent, so each record type needs its own registration in Start.
template <class T>
class HandlerOf final : public Tessil::Dez::Mapping::IDezHandler<T> {
public:
    explicit HandlerOf(std::weak_ptr<LevelupComponent> window) : _window(std::move(window)) {}
    void Handle(const std::shared_ptr<T>& value) override {
        if (auto me = _window.lock(); me && me->IsAlive()) me->Handle(value);
    }

private:
    std::weak_ptr<LevelupComponent> _window;
};

// The action and the function inside it may each be empty, and then nothing runs. The character
// record that the pet part creates, for example, is sent without a callback being set.
void Run(const CM::Action& action) {
    if (action && action->Callback()) action->Callback()();
}
void Show(const Platform::Handle<Platform::SceneObject>& obj, bool shown) {
    if (auto o = obj.Lock()) o->SetActive(shown);
}
template <class T>
void Show(const Platform::Handle<T>& component, bool shown) {
    if (auto c = component.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}
void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, const std::string& text) {
    if (auto d = digits.Lock()) d->UpdateText(String(text));
}
std::string Plus(int32_t value) { return "+" + std::to_string(value); }
void FireCloseLevelup() {
    Rexes::DoControllerEvent().Invoke(String(std::string(Varnik::Functions::GuiTypes::CloseLevelup)));
}
// The level-up window above a part.
std::shared_ptr<LevelupComponent> WindowOf(const Platform::Component& part) {
    auto* owner = part.Owner();
    return owner ? owner->GetComponentInParent<LevelupComponent>() : nullptr;
}
void PlaceCard(const std::shared_ptr<Gui_CardItemBehavior>& card, const Platform::Handle<Platform::SceneObject>& parent,
               float scale) {
    if (!card || !card->Owner()) return;
    auto* object = card->Owner();
    // Position and scale are relative to the parent, so the parent is set first and the card then
    // lands at its origin.
    if (auto p = parent.Lock()) object->SetParent(p.get(), false);
    object->SetLocalPosition(Vector3());
    object->SetLocalScale(Vector3(scale, scale, scale));
}

}  // namespace

// ---- the pet part

LayoutKindDef CardLevelupComponent::LayoutKind() {
    using C = CardLevelupComponent;
    return LayoutKindOf<C>(
        "CardLevelupComponent",
        {Ref<C>("cardConsumebar", &C::CardConsumebar, {"Image"}), Ref<C>("cardContainer", &C::CardContainer, {}),
         Ref<C>("consumePecent", &C::ConsumePecent, {"Text"}), Ref<C>("cardName", &C::CardName, {"Text"}),
         Ref<C>("cardLevel", &C::CardLevel, {"DigiImageGroup"}), Ref<C>("nextBtn", &C::nextBtn, {"Button"})});
}

void CardLevelupComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void CardLevelupComponent::Start() {
    std::weak_ptr<CardLevelupComponent> weak = Self<CardLevelupComponent>();
    if (auto button = nextBtn.Lock())
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnNext();
        });
}

void CardLevelupComponent::OnDestroy() {
    // Produce made this card at run time, so the part destroys the card's object itself before the
    // base class is torn down.
    if (_createCardImage && _createCardImage->Owner()) GetEngine().Destroy(_createCardImage->Owner());
    _createCardImage.reset();
    DezBehaviour::OnDestroy();
}

// Starts the part afresh for one pet, and may be called again for the next: the counter returns to
// 0 and the lock is released so that Update fills the bar once more. The callback is only stored
// here and runs from OnNext.
void CardLevelupComponent::SetupWindow(const String& petKey, int32_t level, CM::Action callBack) {
    if (auto* owner = Owner()) owner->SetActive(true);
    _sliderValue = 0;
    _sliderUpLock = false;
    _callBack = std::move(callBack);
    _cardLevel = level;
    if (auto bar = CardConsumebar.Lock()) bar->SetFillAmount(0.0f);

    const auto info = M::ModelData::Get<M::PetInfo>(petKey);
    if (auto name = CardName.Lock()) {
        // A key without pet data still gets its name line, in the colour of Normal rarity.
        const auto rare = info ? info->Rare : M::RareValue::Normal;
        name->Content = Varnik::Helpers::StringHelper::StringColor(Varnik::Helpers::CardHelper::GetRareHtmlColor(rare),
                                                                   Varnik::TextHelper::GetPetName(petKey));
    }
    SetDigits(CardLevel, std::to_string(level));
    if (auto text = ConsumePecent.Lock()) text->Content = ClientText::LvUpSuccess();

    // One card serves all later pets and is produced again only when missing or destroyed. Parent
    // and scale are therefore set just at creation, while the pet is drawn again on every set-up.
    if (!_createCardImage || !_createCardImage->IsAlive()) {
        _createCardImage = Produce<Gui_CardItemBehavior>();
        PlaceCard(_createCardImage, CardContainer, CardScale);
    }
    if (auto& card = _createCardImage) {
        if (auto toggle = card->MenuBtn.Lock()) toggle->Interactable = false;
        Show(card->CardNumProgress, false);
        const auto& cache = VarnikClientGlobal::DataCache();
        card->PerformDisplay(cache ? cache->GetPetItem(petKey) : nullptr);
    }
}

// The fill advances one step per call, not by elapsed time, so its length follows the frame rate.
// If FillSteps were 30, call 1 would draw 1/30 and call 30 the full bar; call 31 moves the counter
// to 31, and call 32 sets it back to 30, writes the level and locks. The min keeps the bar at 1
// during that one step past the end.
void CardLevelupComponent::Update() {
    if (_sliderUpLock) return;
    if (_sliderValue > FillSteps) {
        _sliderValue = FillSteps;
        SetDigits(CardLevel, std::to_string(_cardLevel));
        _sliderUpLock = true;
    } else {
        ++_sliderValue;
    }
    if (auto bar = CardConsumebar.Lock())
        bar->SetFillAmount(static_cast<float>(std::min(_sliderValue, FillSteps)) / static_cast<float>(FillSteps));
}

// The order matters: the character record makes the same window pop up again, so the close must
// come first or it would shut the new pop-up. The callback is swapped out before it runs, so a
// second press cannot run it twice.
void CardLevelupComponent::OnNext() {
    FireCloseLevelup();
    if (auto window = WindowOf(*this)) window->ClosePopUp();
    Run(std::exchange(_callBack, nullptr));
    if (Rexes::RequireCharacterLevelUpPop().Value())
        Tessil::Dez::Mapping::DezMapper::Global()->Handle<CM::CharacterLevelUpVo>(std::make_shared<CM::CharacterLevelUpVo>());
}

// ---- the character part

LayoutKindDef CharacterLevelupComponent::LayoutKind() {
    using C = CharacterLevelupComponent;
    const std::vector<std::string> digits = {"DigiImageGroup"};
    return LayoutKindOf<C>(
        "CharacterLevelupComponent",
        {Ref<C>("popUpWindow", &C::PopUpWindow, {"PopUpWindowComponent"}),
         Ref<C>("characterLevelup", &C::CharacterLevelup, {}), Ref<C>("castleLevelup", &C::CastleLevelup, {}),
         Ref<C>("levelImage", &C::LevelImage, {"IndexedImage"}), Ref<C>("vitalityLabel", &C::VitalityLabel, digits),
         Ref<C>("goldLabel", &C::GoldLabel, digits), Ref<C>("hPLabel", &C::HPLabel, digits),
         Ref<C>("content", &C::Content, digits), Ref<C>("goldCat", &C::GoldCat, digits),
         Ref<C>("ringCat", &C::RingCat, digits), Ref<C>("protectCat", &C::ProtectCat, digits),
         Ref<C>("stepLabel", &C::StepLabel, digits), Ref<C>("vitalityAdd", &C::VitalityAdd, digits),
         Ref<C>("goldAdd", &C::GoldAdd, digits), Ref<C>("hPAdd", &C::HPAdd, digits),
         Ref<C>("goldCatAdd", &C::GoldCatAdd, digits), Ref<C>("ringCatAdd", &C::RingCatAdd, digits),
         Ref<C>("protectCatAdd", &C::ProtectCatAdd, digits), Ref<C>("stepAdd", &C::StepAdd, digits),
         Refs<C>("group", &C::Group, {}), Ref<C>("oldCastle", &C::OldCastle, {"Image"}),
         Ref<C>("newCastle", &C::NewCastle, {"Image"}), Ref<C>("levelUpText", &C::LevelUpText, {"Text"}),
         Ref<C>("light", &C::Light, {"HaloEffect"}), Ref<C>("nextBtn", &C::nextBtn, {"Button"})});
}

void CharacterLevelupComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void CharacterLevelupComponent::Start() {
    // A set-up made before the part first showed keeps its rows.
    if (_groupPos.empty())
        for (const auto& row : Group) Show(row, false);
    std::weak_ptr<CharacterLevelupComponent> weak = Self<CharacterLevelupComponent>();
    // Covers a window closed by other means than the next button; the callback still stored is
    // then run by OnWindowClosed.
    if (auto window = PopUpWindow.Lock())
        Listeners += window->WindowClosed.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnWindowClosed();
        });
    if (auto button = nextBtn.Lock())
        Listeners += button->OnClick.Subscribe([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->OnNext();
        });
}

void CharacterLevelupComponent::OnDestroy() {
    KillRows();
    DezBehaviour::OnDestroy();
}

// Stops the delayed row starts, so those of an earlier set-up cannot show rows in the middle of a
// new one. A slide already under way is not kept in _rows; SetupWindow ends it through Kill on the
// row itself.
void CharacterLevelupComponent::KillRows() {
    for (const auto& tween : _rows)
        if (tween) tween->Kill();
    _rows.clear();
}

// Fills in the limits of the current character level with their gains over the level before, then
// starts the rows. It sets _canClose to false, and the arrival of the last row sets it again, so
// the next button does nothing in between. Without player data it returns before changing
// anything.
void CharacterLevelupComponent::SetupWindow(CM::Action onClosed) {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    if (!data) return;
    _onClosed = std::move(onClosed);
    _canClose = false;
    Show(CharacterLevelup, true);
    // Home positions are read once, before any row has been moved. Reading them again later could
    // catch a row in mid-slide and make that point its home. A missing row adds a zero vector, so
    // that index i means the same row in both lists.
    if (_groupPos.empty())
        for (const auto& row : Group) {
            auto r = row.Lock();
            _groupPos.push_back(r ? r->LocalPosition() : Vector3());
        }

    const int32_t level = data->CharacterLevel;
    const auto config = M::PlayerConfig::Default();
    const auto previous = config ? config->GetCharLevelConfigMinMax(level - 1) : nullptr;
    const auto current = config ? config->GetCharLevelConfigMinMax(level) : nullptr;
    SetDigits(VitalityLabel, std::to_string(cache->GetMaxVitality()));
    SetDigits(GoldLabel, std::to_string(cache->GetMaxGold()));
    SetDigits(StepLabel, std::to_string(cache->GetPlayerGameStepLimit(false)));
    SetDigits(GoldCat, std::to_string(cache->GetMaxGoldCat()));
    SetDigits(RingCat, std::to_string(cache->GetMaxRingCat()));
    if (current) SetDigits(ProtectCat, std::to_string(current->ProtectionCatHours));
    // Gains need the configs of both levels, for level 5 those of 4 and 5. If either is missing,
    // these digits keep their last text, while the totals above are still written.
    if (previous && current && config) {
        SetDigits(VitalityAdd, Plus(current->VitalityMax - previous->VitalityMax));
        SetDigits(GoldAdd, Plus(current->GoldStorageMax - previous->GoldStorageMax));
        SetDigits(HPAdd, Plus(current->ExDefendPetHp - previous->ExDefendPetHp));
        // The gain is in storage, not in hourly yield: with 100 per hour before, 120 now and a
        // storage factor of 8, the text is 960 - 800, so +160. The ring cat below is worked out
        // the same way.
        SetDigits(GoldCatAdd, Plus(current->GoldCatPerHour * config->GoldCatStorageMaxTimes -
                                   previous->GoldCatPerHour * config->GoldCatStorageMaxTimes));
        SetDigits(StepAdd, Plus(current->GameStep - previous->GameStep));
        SetDigits(RingCatAdd, Plus(current->RingCatPerHour * config->RingCatStorageMaxTimes -
                                   previous->RingCatPerHour * config->RingCatStorageMaxTimes));
        SetDigits(ProtectCatAdd, Plus(current->ProtectionCatHours - previous->ProtectionCatHours) + ClientText::Hour());
    }
    SetDigits(Content, ClientText::CurrentCharacterLevel() + std::to_string(level));

    // The rows slide up one after another; the last one's arrival lets the
    // part close.
    KillRows();
    auto& tweens = GetEngine().Tweens();
    std::weak_ptr<CharacterLevelupComponent> weak = Self<CharacterLevelupComponent>();
    const size_t count = std::min(Group.size(), _groupPos.size());
    for (size_t i = 0; i < count; ++i) {
        auto row = Group[i].Lock();
        if (row) {
            // A slide left over from the last set-up would go on moving the row, so it is ended,
            // and the row stays hidden until its turn.
            tweens.Kill(row.get());
            row->SetActive(false);
        }
        const Vector3 home = _groupPos[i];
        const bool last = i + 1 == count;
        Platform::Handle<Platform::SceneObject> handle = Group[i];
        // Row i waits i times RowStagger, so the first has no delay and the fourth waits three
        // staggers. Part and row are both looked up again when the call fires, because either may
        // have been destroyed during the wait.
        _rows.push_back(tweens.DelayedCall(static_cast<float>(i) * RowStagger, [weak, handle, home, last] {
            auto me = weak.lock();
            if (!me || !me->IsAlive()) return;
            auto r = handle.Lock();
            if (!r) {
                // A missing last row has no slide to complete, so its call unlocks closing
                // directly; otherwise the next button would stay without effect.
                if (last) me->_canClose = true;
                return;
            }
            // Only y is animated, so x and z are put at home at once. With a home y of 100 and a
            // RowSlide of 40, the row appears at 60 and moves to 100.
            r->SetLocalPosition(Vector3(home.x, home.y - RowSlide, home.z));
            r->SetActive(true);
            auto move = me->GetEngine().Tweens().LocalMoveY(*r, home.y, RowSlideTime);
            if (last)
                move->OnComplete([weak] {
                    if (auto m = weak.lock(); m && m->IsAlive()) m->_canClose = true;
                });
        }));
    }
    // An empty group has no last row to unlock the part, so it may close immediately.
    if (count == 0) _canClose = true;
    // Levels count from 1 and pictures from 0, so level 7 shows index 6.
    if (auto image = LevelImage.Lock()) image->UpdateIndex(level - 1);
}

// Presses are ignored until _canClose is set. The callback is taken out before the window closes,
// because closing can raise WindowClosed, and OnWindowClosed would then run the same callback a
// second time.
void CharacterLevelupComponent::OnNext() {
    if (!_canClose) return;
    FireCloseLevelup();
    auto action = std::exchange(_onClosed, nullptr);
    if (auto window = WindowOf(*this)) window->ClosePopUp();
    Run(action);
}

void CharacterLevelupComponent::OnWindowClosed() { Run(std::exchange(_onClosed, nullptr)); }

// Hides both displays and returns the castle pictures to their starting state: the old one opaque
// at full size, the new one transparent at size zero. ShowCastle animates away from these values
// without setting them itself, so the change is seen again only after a reset.
void CharacterLevelupComponent::ResetDiaplay() {
    Show(CharacterLevelup, false);
    Show(CastleLevelup, false);
    if (auto light = Light.Lock()) light->Stop();
    auto& tweens = GetEngine().Tweens();
    if (auto old = OldCastle.Lock()) {
        if (auto* o = old->Owner()) {
            // The running scale tween is ended before the scale is written; its next step would
            // otherwise overwrite the value.
            tweens.Kill(o);
            o->SetLocalScale(Vector3::One());
        }
        old->GraphicColor = Platform::Color(1, 1, 1, 1);
    }
    if (auto fresh = NewCastle.Lock()) {
        if (auto* o = fresh->Owner()) {
            tweens.Kill(o);
            o->SetLocalScale(Vector3());
        }
        fresh->GraphicColor = Platform::Color(1, 1, 1, 0);
    }
}

// Cuts the character display short: it is hidden, the next button works even if rows were still
// sliding, and the light plays. The window stays open and the callback stays stored.
void CharacterLevelupComponent::Gui_CloseLevelup() {
    Show(CharacterLevelup, false);
    _canClose = true;
    if (auto light = Light.Lock()) light->Play();
}

void CharacterLevelupComponent::CastleLevelUp() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    const int32_t level = data ? data->CharacterLevel : 0;
    // Only the picture stops at the cap; the text gets the true level. With a cap of 10, level 12
    // would show picture 10 and the number 12.
    ShowCastle(std::min(level, CastleCap), CastleCap, level);
}

void CharacterLevelupComponent::RankLevelUP() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    const auto battle = M::BattleConfig::Default();
    // The number of rank configs serves as the highest picture index. It is limited to INT32_MAX
    // before the cast, so the narrowing cannot overflow, and it is 0 without a battle config.
    const int32_t cap = battle ? static_cast<int32_t>(std::min<size_t>(battle->RankConfigs.size(), INT32_MAX)) : 0;
    const int32_t rank = data ? data->BattleRank : 0;
    ShowCastle(std::min(rank, cap), cap, rank);
}

// Swaps the old castle picture for the new one and sets the text. An index equal to cap uses the
// same picture for both; below it the old one is the index before, so 4 changes from picture 3 to
// picture 4.
void CharacterLevelupComponent::ShowCastle(int32_t index, int32_t cap, int32_t shownNumber) {
    Show(CastleLevelup, true);
    _newCastle = index;
    _oldCastle = index == cap ? index : index - 1;
    // Art without the picture keeps the one shown.
    const auto sprite = [this](int32_t i, const std::shared_ptr<Platform::Sprite>& shown) {
        auto found = GetEngine().SpriteAssets().FindAs<Platform::Sprite>(Varnik::Helpers::ResPathHelper::Path_Castle + "S" +
                                                                        std::to_string(i));
        return found ? found : shown;
    };
    auto old = OldCastle.Lock();
    auto fresh = NewCastle.Lock();
    if (fresh) fresh->SpriteAsset = sprite(_newCastle, fresh->SpriteAsset);
    if (old) old->SpriteAsset = sprite(_oldCastle, old->SpriteAsset);
    auto& tweens = GetEngine().Tweens();
    // The tweens of both pictures share these times, so the old one shrinks and fades while the
    // new one grows, and the swap ends about 0.5 seconds after the call.
    constexpr float Delay = 0.2f, Time = 0.3f;
    if (old && old->Owner()) {
        Platform::WidgetTweens::FadeTo(tweens, *old, 0.0f, Time)->SetDelay(Delay);
        tweens.Scale(*old->Owner(), 0.0f, Time)->SetDelay(Delay);
    }
    std::weak_ptr<CharacterLevelupComponent> weak = Self<CharacterLevelupComponent>();
    // Unlocks the next button and starts the light once the swap is over. The part is held weakly,
    // since it may be destroyed while the tweens run.
    const auto done = [weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) {
            me->_canClose = true;
            if (auto light = me->Light.Lock()) light->Play();
        }
    };
    if (fresh && fresh->Owner()) {
        Platform::WidgetTweens::FadeTo(tweens, *fresh, 1.0f, Time)->SetDelay(Delay);
        tweens.Scale(*fresh->Owner(), 1.0f, Time)->SetDelay(Delay).SetEase(Platform::Ease::InBounce).OnComplete(done);
    } else {
        // Without the new picture no tween reports completion, so the unlock happens at once
        // instead of never.
        done();
    }
    if (auto text = LevelUpText.Lock()) text->Content = ClientText::GetCastleLevelupFormat(shownNumber);
}

// ---- the window

LayoutKindDef LevelupComponent::LayoutKind() {
    using C = LevelupComponent;
    return LayoutKindOf<C>("LevelupComponent",
                           {Ref<C>("characterLvUp", &C::CharacterLvUp, {"CharacterLevelupComponent"}),
                            Ref<C>("cardLevelup", &C::CardLevelup, {"CardLevelupComponent"})});
}

void LevelupComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void LevelupComponent::Start() {
    std::weak_ptr<LevelupComponent> weak = Self<LevelupComponent>();
    ProvideHandler<CM::PetLevelUpVo>(std::make_shared<HandlerOf<CM::PetLevelUpVo>>(weak));
    ProvideHandler<CM::CharacterLevelUpVo>(std::make_shared<HandlerOf<CM::CharacterLevelUpVo>>(weak));
}

void LevelupComponent::Handle(const std::shared_ptr<CM::PetLevelUpVo>& record) {
    if (!record) return;
    Rexes::PlaySound().Invoke(String("UI_OpenChestBig"));
    if (auto character = CharacterLvUp.Lock()) {
        // The reset comes before hiding, so castle tweens and light from an earlier display are
        // stopped and do not show up half finished the next time this part appears.
        character->ResetDiaplay();
        if (auto* o = character->Owner()) o->SetActive(false);
    }
    if (auto card = CardLevelup.Lock()) card->SetupWindow(record->Pet, record->Level, record->CallBack);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

void LevelupComponent::Handle(const std::shared_ptr<CM::CharacterLevelUpVo>& record) {
    if (!record) return;
    Rexes::PlaySound().Invoke(String("UI_OpenChestBig"));
    if (auto card = CardLevelup.Lock())
        if (auto* o = card->Owner()) o->SetActive(false);
    auto character = CharacterLvUp.Lock();
    // The pet handler switches this part's object off, so it is switched on again here;
    // SetupWindow only shows the CharacterLevelup object inside the part. The pet part differs, as
    // it activates its own object in SetupWindow.
    if (character && character->Owner()) character->Owner()->SetActive(true);
    // This window answers the request, so the flag is cleared. Left set, it would make the next
    // button of a later pet level-up open the character window again.
    Rexes::RequireCharacterLevelUpPop().Value(false);
    if (character) character->SetupWindow(record->CallBack);
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>())
        window->PopUp(true, Varnik::Functions::Valigns::Middle);
}

// Closes the window without raising an event of its own; both parts' next buttons use it after
// they have sent CloseLevelup.
void LevelupComponent::ClosePopUp() {
    if (auto window = GetComponent<Varnik::Views::PopUpWindowComponent>()) window->Close();
}

// Unlike ClosePopUp, this also tells the controllers that the window was closed, and does so after
// the close call.
void LevelupComponent::Close() {
    ClosePopUp();
    Rexes::DoControllerEvent().Invoke(String(std::string(Varnik::Functions::GuiTypes::OnLevelUpWindowClose)));
}

}  // namespace VarnikScripts::GuiComponent
