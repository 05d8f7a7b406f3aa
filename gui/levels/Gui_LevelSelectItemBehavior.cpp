/*
 * Fills one level card from its player record and turns a press into a request to start that
 * level. UpdateDisplay stores the record's key, which the press later reads; the press passes the
 * vitality test, sends the request, and the answer begins the match and leaves the list. The
 * highlight runs beside this: a flag raised from outside is worked off by Update over two frames.
 * SetState, called by the list page, fades and scales the card as the list opens or closes.
 */
#include "gui/levels/Gui_LevelSelectItemBehavior.h"

#include <exception>
#include <memory>
#include <string>

#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "config/InfoManagers.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/types/Results.h"
#include "game/board/GamePlays.h"
#include "game/views/CardImageComponent.h"
#include "gui/levels/BoardSceneReady.h"
#include "gui/levels/LevelsLayoutFields.h"
#include "gui/shell/MatchHostAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/LevelMessages.h"
#include "registry/IDataService.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Model::LevelTypes;

using namespace LayoutFields;
using namespace LevelsLayoutFields;

namespace {

// The card's button: its click presses the card. The button is kept as data
// in a template, so the handler is added on each copy once the copy holds it;
// it holds the card weakly, as the button lives on the card.
LayoutFieldDef PressButton() {
    using Item = Gui_LevelSelectItemBehavior;
    // The handler is attached when the reference is resolved to an object; a target that is no
    // button leaves the card without a press.
    auto apply = [](Item& c, const Json& v, LayoutBuild& b) {
        b.AddRef(c.Self<Platform::Component>(), v.get<std::string>(), {"Button"},
                 [](Platform::Component& holder, const std::shared_ptr<Platform::EngineObject>& target) {
                     auto button = std::dynamic_pointer_cast<Platform::Button>(target);
                     if (!button) return;
                     std::weak_ptr<Item> card = static_cast<Item&>(holder).Self<Item>();
                     button->OnClick.Add([card] {
                         if (auto c = card.lock()) c->Gui_ClickLevelHandle();
                     });
                 });
    };
    return LayoutField<Item>("pressButton", T::Ref, apply, {}, {"Button"});
}

}  // namespace

LayoutKindDef Gui_LevelSelectItemBehavior::LayoutKind() {
    using C = Gui_LevelSelectItemBehavior;
    return LayoutKindOf<C>(
        "Gui_LevelSelectItemBehavior",
        {Ref<C>("levelName", &C::LevelName, {"Text"}), Ref<C>("devText", &C::DevText, {"Text"}),
         Ref<C>("starBox", &C::StarBox, {}), TemplateOf<C>("highlightEffect", &C::HighlightEffect),
         Ref<C>("newLevelSprite", &C::NewLevelSprite, {}), Ref<C>("background", &C::Background, {"Image"}),
         SpriteOf<C>("starSprite", &C::StarSprite), Ref<C>("levelCard", &C::LevelCard, {"CardImageComponent"}),
         PressButton()});
}

// The level key and highlight flags stay at their defaults, so a copy taken from a card on show
// starts with an empty key, and a press before its first display just plays the sound. The handles
// still name the source's parts until OnCopied remaps them.
Gui_LevelSelectItemBehavior::Gui_LevelSelectItemBehavior(const Gui_LevelSelectItemBehavior& other)
    : ViewBehaviourOf(other),
      ILevelSelectItem(),
      LevelName(other.LevelName),
      DevText(other.DevText),
      StarBox(other.StarBox),
      HighlightEffect(other.HighlightEffect),
      NewLevelSprite(other.NewLevelSprite),
      Background(other.Background),
      StarSprite(other.StarSprite),
      LevelCard(other.LevelCard) {}

void Gui_LevelSelectItemBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

// Before the start, or without a record, the card keeps what it shows. The key is stored here and
// nowhere else, so a card must have been displayed once before a press can start its level.
void Gui_LevelSelectItemBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& data = DisplayedData();
    if (!data) return;
    if (Owner()) Owner()->SetName(data->Level.str());
    _levelKey = data->Level;
    _score = data->HighScore;
    _star = data->Star;

    // With two stars the first two children get StarSprite and the third keeps its own. A child
    // without an image still uses up one of the count, so the star images should come first in the
    // box.
    if (auto box = StarBox.Lock(); box && _star >= 1 && _star <= 3) {
        int32_t lit = 0;
        for (const auto& child : box->Children()) {
            if (lit >= _star) break;
            if (auto image = child->GetComponent<Platform::Image>()) image->SpriteAsset = StarSprite;
            ++lit;
        }
    }

    // A level without a definition keeps the card's texts.
    const auto level = _levelKey.IsNullOrEmpty() ? nullptr : data->GetLevelObject();
    auto dataService = Get<Varnik::App::IDataService>();
    if (level && dataService) {
        auto name = LevelName.Lock();
        if (level->LevelType == LevelTypes::Main) {
            // The index counts from zero: the first main level shows 1.
            if (name) name->Content = std::to_string(dataService->GetMainLevelIndex(_levelKey) + 1);
        } else if (level->LevelType == LevelTypes::Side) {
            const auto series = dataService->GetLevelSeries(_levelKey);
            const int32_t index = dataService->GetLevelIndexInSeries(_levelKey);
            const auto count = series ? series->LevelCaches.size() : 0;
            // The second of five levels in a series reads 2/5. A missing or empty series, or a
            // negative index, gives the dashes instead.
            if (name)
                name->Content = (series && index >= 0 && count > 0)
                                    ? std::to_string(index + 1) + "/" + std::to_string(count)
                                    : std::string("---");
            // The picture comes from the series, not the level; a main level leaves the card's
            // picture as it is.
            if (auto card = LevelCard.Lock()) card->LoadLevelCard(series ? series->Icon : String());
        }
    }

    if (auto dev = DevText.Lock()) {
        // The lookup runs only with the key text switched on and a key present. Its result also
        // decides visibility, so a level without a record hides the remark's object rather than
        // showing an old text.
        const auto info = (Rexes::ShowLevelKeyText().Value() && !_levelKey.IsNullOrEmpty())
                              ? Varnik::Infos::LevelInfoManager::Global().GetInfo(_levelKey, false)
                              : nullptr;
        if (info) dev->Content = info->Remark.str();
        if (dev->Owner()) dev->Owner()->SetActive(info != nullptr);
    }

    auto mark = NewLevelSprite.Lock();
    auto box = StarBox.Lock();
    // The new mark and the star box are never switched on together, and a played but uncleared
    // level shows neither. A state outside these three leaves both as they were.
    switch (data->State) {
        case Varnik::Model::LevelPlayState::New:
            if (mark) mark->SetActive(true);
            if (box) box->SetActive(false);
            break;
        case Varnik::Model::LevelPlayState::Played:
            if (mark) mark->SetActive(false);
            if (box) box->SetActive(false);
            break;
        case Varnik::Model::LevelPlayState::Cleared:
            if (mark) mark->SetActive(false);
            if (box) box->SetActive(true);
            break;
        default: break;
    }
}

// The sound comes first, so a card without a key still answers the press. The start itself waits
// for the economy service's callback, which tells whether to go on and whether diamonds pay for
// it.
void Gui_LevelSelectItemBehavior::Gui_ClickLevelHandle() {
    Rexes::PlaySound().Invoke(String("UI_Button2"));
    if (_levelKey.IsNullOrEmpty()) return;
    const auto data = DisplayedData();
    const auto level = data ? data->GetLevelObject() : nullptr;
    // A level without a definition costs 0 but still goes through the test, as the callback is the
    // one way to SendStartLevel.
    const int32_t cost = level ? level->ConsumeVitalilty : 0;
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!economy) return;
    // The callback may find the card gone, since a rebuild of the list destroys its cards; then no
    // request is sent.
    const Platform::Handle<Gui_LevelSelectItemBehavior> weak(Self<Gui_LevelSelectItemBehavior>());
    economy->TestVitalityOrDiamond(cost, [weak](Varnik::App::ConsumeState state) {
        auto me = weak.Lock();
        if (!me || state == Varnik::App::ConsumeState::Cancel) return;
        me->SendStartLevel(state == Varnik::App::ConsumeState::UseDiamond);
    });
}

void Gui_LevelSelectItemBehavior::SendStartLevel(bool consumeDiamond) {
    const auto& sender = Varnik::Client::VarnikClientGlobal::Sender();
    if (!sender) return;
    auto request = std::make_shared<Varnik::Protocol::StartLevel>();
    request->LevelKey = _levelKey;
    request->ConsumeDiamond = consumeDiamond;
    // The answer handler takes this copy of the key instead of the card, so the match can start
    // even if the card has been destroyed in the meantime.
    const String key = _levelKey;
    // Shared by the two ways to fail: an error sent as the answer, and an exception thrown while
    // sending, which is wrapped in an ErrorResult below.
    auto onError = [](const std::shared_ptr<Tessil::ErrorResult>& error) {
        if (error) Tessil::Dez::Mapping::DezMapper::Global()->Handle<Tessil::ErrorResult>(error);
    };
    // The level is known: the game scene is readied while the answer comes.
    ReadyBoardScene(GetEngine());
    // This try guards the sending. The answer can arrive after it has been left, so the handler
    // needs its own try around PlayMatch.
    try {
        sender->SendStartLevel(request, Tessil::Networking::NetworkDeliveryMethods::Default, StartLevelChannel)
            ->OnResult([key](const std::shared_ptr<Varnik::Protocol::StartLevelResult>&) {
                // This road has no level number: the board is given 0. A mode
                // that cannot be built leaves the player on the list.
                try {
                    Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{key, 0});
                } catch (const std::exception& e) {
                    Tessil::Logs::LogError(std::string("The level cannot be started: ") + e.what());
                    return;
                }
                Rexes::SubPageShowing().Value(false);
                Rexes::CloseDoorToGameScene().Invoke();
            })
            .OnError(onError);
    } catch (const std::exception& e) {
        // A busy or closed channel.
        onError(std::make_shared<Tessil::ErrorResult>(String("ClientError"), String(e.what()),
                                                      String("Gui_LevelSelectItemBehavior")));
    }
}

// Only raises the flag; Update makes the effect, so calling this again while highlighted changes
// nothing.
void Gui_LevelSelectItemBehavior::HighlightLevel() { _highlight = true; }

// The lock is cleared too: left set, it would make the next highlight skip its waiting frame.
void Gui_LevelSelectItemBehavior::CancelHighlightLevel() {
    _highlight = false;
    _highlightLock = false;
}

// With no live effect, one frame sets the lock and the next clears it and makes the effect. While
// the effect lives nothing more happens; if it is destroyed elsewhere, its handle no longer locks
// and the two frames run again.
void Gui_LevelSelectItemBehavior::Update() {
    if (!_highlight) return;
    if (_highlightLock) {
        _highlightLock = false;
        if (!HighlightEffect || !Owner()) return;
        auto effect = GetEngine().Instantiate(*HighlightEffect, Owner(), false);
        if (!effect) return;
        effect->SetActive(true);
        effect->SetLocalPosition(Vector3::Zero());
        effect->SetLocalScale(Vector3(80, 80, 1));
        if (auto renderer = effect->GetComponent<Platform::SpriteRenderer>()) renderer->SortingOrder = 2;
        _highlightObject = effect;
    } else if (!_highlightObject.Lock()) {
        _highlightLock = true;
    }
}

// The duration is both the length of the fade and the delay of the stars and name: with 0.2 the
// image fades in for 0.2 seconds, then the other two grow until 0.5. Both ways of opening end at
// the same scales, 1.1 for the star box and 0.5 for the name, so a change to one must be made in
// the other.
void Gui_LevelSelectItemBehavior::SetState(bool isOpen, bool animation, float duration) {
    auto& tweens = GetEngine().Tweens();
    // The faded image is the one on the card's own object, not the Background field.
    auto image = Owner() ? Owner()->GetComponent<Platform::Image>() : nullptr;
    auto setAlpha = [](const std::shared_ptr<Platform::Image>& img, float a) {
        if (img) img->GraphicColor.a = a;
    };
    auto box = StarBox.Lock();
    auto nameText = LevelName.Lock();
    Platform::SceneObject* name = nameText ? nameText->Owner() : nullptr;
    auto scaleNow = [](Platform::SceneObject* obj, float s) {
        if (obj) obj->SetLocalScale(Vector3(s, s, s));
    };
    // Tweens of an earlier call are stopped first; otherwise a quick open and close would leave
    // two of them writing the same alpha or scale.
    if (image) tweens.Kill(image.get());
    if (box) tweens.Kill(box.get());
    if (name) tweens.Kill(name);
    auto fade = [&](float to) {
        if (!image || !Owner()) return;
        // Getter and setter lock the image anew on each use, so a card destroyed during the fade
        // is not touched.
        const Platform::Handle<Platform::Image> handle(image);
        tweens
            .To<float>(
                Platform::Handle<Platform::EngineObject>(std::static_pointer_cast<Platform::EngineObject>(image)),
                [handle] { auto i = handle.Lock(); return i ? i->GraphicColor.a : 0.0f; },
                [handle](const float& a) { if (auto i = handle.Lock()) i->GraphicColor.a = a; }, to, duration)
            ->SetEase(Platform::Ease::OutQuad);
    };
    if (isOpen && animation) {
        // The fade starts from the alpha it reads, so the image must be made transparent before
        // it.
        setAlpha(image, 0);
        fade(1);
        scaleNow(box.get(), 0);
        scaleNow(name, 0);
        if (box) tweens.Scale(*box, 1.1f, 0.3f)->SetDelay(duration);
        if (name) tweens.Scale(*name, 0.5f, 0.3f)->SetDelay(duration);
    } else if (animation) {
        // Closing fades from whatever alpha the image has now, while stars and name vanish at
        // once.
        fade(0);
        scaleNow(box.get(), 0);
        scaleNow(name, 0);
    } else if (isOpen) {
        setAlpha(image, 1);
        scaleNow(box.get(), 1.1f);
        scaleNow(name, 0.5f);
    } else {
        setAlpha(image, 0);
        scaleNow(box.get(), 0);
        scaleNow(name, 0);
    }
}

}  // namespace VarnikScripts::GuiComponent
