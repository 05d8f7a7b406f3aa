/*
 * Turns three data cache events into one shared banner. Each handler picks an icon, fills the
 * message and ends in SlideIn, which moves the owner object with tweens. Start subscribes through
 * Follow, which passes every event on to the main thread, and OnDestroy runs the stored
 * unsubscribe. Awake has to record the two end positions before the first slide, since SlideIn
 * only reads them.
 */
#include "gui/shell/KeyEventPanel.h"

#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/QueuedAction.h"
#include "gui/shell/LayoutFields.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/ModelData.h"
#include "platform/engine/Tweens.h"
#include "protocol/CharacterMessages.h"
#include "protocol/PetMessages.h"
#include "protocol/QuestMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"
#include "texts/TextHelper.h"

namespace VarnikScripts::GuiComponent {

using Tessil::String;
using Varnik::Client::Rexes;
using Varnik::Data::ClientText;
namespace Proto = Varnik::Protocol;

LayoutKindDef KeyEventPanel::LayoutKind() {
    using namespace LayoutFields;
    using C = KeyEventPanel;
    return LayoutKindOf<C>("KeyEventPanel", {Ref<C>("systemIcon", &C::SystemIcon, {"IndexedImage"}),
                                              Ref<C>("npcIcon", &C::NpcIcon, {"IndexedImage"}),
                                              Ref<C>("professionIcon", &C::ProfessionIcon, {"IndexedImage"}),
                                              Ref<C>("rotateBG", &C::RotateBG, {"Image"}),
                                              Ref<C>("messageText", &C::MessageText, {"Text"})});
}

void KeyEventPanel::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// The text of an enum member, or its name when there is no text to show.
template <class E>
std::string MemberText(E value) {
    auto info = Varnik::Model::ClientTextInfo::GetTextInfoByEnumValue(value);
    if (info && !info->Text.IsNullOrEmpty()) return info->Text.str();
    return Tessil::ClassOf<E>().EnumName(static_cast<int64_t>(value));
}

// The part of the sprite's key after its last slash: "a/b/Cat" gives "Cat", and a key without a
// slash comes back whole. The result is a view into sprite.Key, so it must not outlive the sprite.
std::string_view NameOf(const Platform::Sprite& sprite) {
    std::string_view key = sprite.Key;
    const auto slash = key.rfind('/');
    return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

// Subscribes `handler` to a cache event, calling it on the main thread while `alive` lasts.
template <class Event, class Notify, class F>
std::function<void()> Follow(const std::shared_ptr<Varnik::Client::ClientGameDataCache>& cache, Event& event,
                             std::weak_ptr<KeyEventPanel> weak, F handler) {
    // The listener holds the panel weakly, so a subscription does not keep it in memory.
    Tessil::Delegate<void(std::shared_ptr<Notify>)> listener([weak, handler](std::shared_ptr<Notify> notify) {
        Tessil::QueuedAction::Do([weak, handler, notify] {
            // Tested when the queued action runs, not when the event fires: the panel may be
            // destroyed in between. IsAlive is asked as well because a successful lock only shows
            // that the memory is still held.
            if (auto me = weak.lock(); me && me->IsAlive()) ((*me).*handler)(notify);
        });
    });
    event.AddListener(listener);
    std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
    Event* target = &event;
    // target is a plain pointer to an event inside the cache, so the cache is checked before it is
    // used; once the cache is gone there is nothing to remove.
    return [weakCache, target, listener] {
        if (weakCache.lock()) target->RemoveListener(listener);
    };
}

}  // namespace

void KeyEventPanel::Awake() {
    DezBehaviour::Awake();
    if (!Owner()) return;
    _originPosition = Owner()->LocalPosition();
    // HiddenOffsetY is negative: a panel laid out at y 100 hides at 100 - 300 = -200.
    _aniInPosition = _originPosition + Platform::Vector3(0, HiddenOffsetY, 0);
}

void KeyEventPanel::Start() {
    DezBehaviour::Start();
    HideIcons();
    if (Owner()) Owner()->SetActive(false);
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // Without a cache the panel stays hidden and _unsubscribe stays empty, which OnDestroy allows
    // for.
    if (!cache) return;
    std::weak_ptr<KeyEventPanel> weak = Self<KeyEventPanel>();
    auto a = Follow<decltype(cache->OpenGameSystemUpdated), Proto::OpenGameSystemNotify>(
        cache, cache->OpenGameSystemUpdated, weak, &KeyEventPanel::OnGameSystemOpened);
    auto b = Follow<decltype(cache->SiteStatusUpdated), Proto::SiteStatusNotify>(cache, cache->SiteStatusUpdated, weak,
                                                                                  &KeyEventPanel::OnSiteStatus);
    auto c = Follow<decltype(cache->ProfessionUnlocked), Proto::ProfessionUnlockNotify>(
        cache, cache->ProfessionUnlocked, weak, &KeyEventPanel::OnProfessionUnlocked);
    // The three removals are kept as one call. The subscriptions last while the object is
    // inactive, which is how an event can bring the hidden banner back.
    _unsubscribe = [a, b, c] {
        a();
        b();
        c();
    };
}

void KeyEventPanel::OnDestroy() {
    if (_unsubscribe) _unsubscribe();
    _unsubscribe = nullptr;
    if (Owner()) GetEngine().Tweens().Kill(Owner());
    DezBehaviour::OnDestroy();
}

void KeyEventPanel::Update() {
    auto bg = RotateBG.Lock();
    if (!bg || !bg->Owner()) return;
    auto* obj = bg->Owner();
    // The step is per frame, not per second: at 0.3 degrees a full turn takes 1200 frames, or 20
    // seconds at 60 frames per second.
    obj->SetLocalRotation(obj->LocalRotation() * Platform::Quaternion::AngleAxis(TurnPerFrame, Platform::Vector3(0, 0, 1)));
}

void KeyEventPanel::OnDisable() { ResetTurn(); }

void KeyEventPanel::ResetTurn() {
    if (auto bg = RotateBG.Lock(); bg && bg->Owner()) bg->Owner()->SetLocalRotation(Platform::Quaternion::Identity());
}

void KeyEventPanel::HideIcons() {
    for (const auto* icon : {&SystemIcon, &NpcIcon, &ProfessionIcon})
        if (auto i = icon->Lock(); i && i->Owner()) i->Owner()->SetActive(false);
}

// Clears all three icons first, so a banner that interrupts another never shows two pictures
// together.
void KeyEventPanel::ShowIcon(const Platform::Handle<Tessil::LudraDez::IndexedImage>& icon) {
    HideIcons();
    if (Owner()) Owner()->SetActive(true);
    if (auto i = icon.Lock(); i && i->Owner()) i->Owner()->SetActive(true);
}

void KeyEventPanel::OnGameSystemOpened(const std::shared_ptr<Proto::OpenGameSystemNotify>& notify) {
    if (!notify) return;
    ShowIcon(SystemIcon);
    // The enum value itself is the sprite index, so reordering the enum or the sprite list changes
    // which picture appears.
    if (auto icon = SystemIcon.Lock()) icon->UpdateIndex(static_cast<int32_t>(notify->GameSystem));
    if (auto text = MessageText.Lock())
        text->Content = ClientText::GetKeyEvent_SystemOpenedFormat(MemberText(notify->GameSystem));
    SlideIn();
}

void KeyEventPanel::OnSiteStatus(const std::shared_ptr<Proto::SiteStatusNotify>& notify) {
    // Only openings are announced; a site that is unknown or has no NPC is dropped before anything
    // on screen changes.
    if (!notify || !notify->IsOpened) return;
    auto site = Varnik::Model::ModelData::Get<Varnik::QuestModel::SiteInfo>(notify->SiteId);
    if (!site || site->SiteNpc.IsNullOrEmpty()) return;
    ShowIcon(NpcIcon);
    if (auto icon = NpcIcon.Lock()) {
        // Finds the picture by name and passes on its position: with "npc/Ann" and "npc/Bob", the
        // NPC "Bob" gives index 1. Empty entries are skipped but still counted, so the index fits
        // the full list.
        for (size_t i = 0; i < icon->sprites.size(); ++i)
            if (icon->sprites[i] && NameOf(*icon->sprites[i]) == site->SiteNpc.str()) {
                icon->UpdateIndex(static_cast<int32_t>(i));
                break;
            }
    }
    if (auto text = MessageText.Lock())
        text->Content = ClientText::GetKeyEvent_SystemOpenedFormat(Varnik::TextHelper::GetText<Varnik::QuestModel::SiteInfo>(notify->SiteId));
    SlideIn();
}

void KeyEventPanel::OnProfessionUnlocked(const std::shared_ptr<Proto::ProfessionUnlockNotify>& notify) {
    if (!notify) return;
    ShowIcon(ProfessionIcon);
    if (auto icon = ProfessionIcon.Lock()) icon->UpdateIndex(static_cast<int32_t>(notify->Profession));
    if (auto text = MessageText.Lock())
        text->Content = ClientText::GetKeyEvent_ProfessionUnlockedFormat(MemberText(notify->Profession));
    SlideIn();
}

// One whole showing lasts 4.5 seconds: 0.5 delay, 0.5 in, 3 waiting, 0.5 out. The way back is
// created only when the way in completes.
void KeyEventPanel::SlideIn() {
    auto* obj = Owner();
    if (!obj) return;
    auto& tweens = GetEngine().Tweens();
    // Moves left from an earlier event would pull the same object towards another place, so they
    // go before the position is reset.
    tweens.Kill(obj);
    obj->SetLocalPosition(_aniInPosition);
    // The callbacks run seconds later and look the panel up again through this handle, doing
    // nothing if it is gone.
    Platform::Handle<KeyEventPanel> self(Self<KeyEventPanel>());
    tweens.LocalMove(*obj, _originPosition, InSeconds)
        ->SetEase(Platform::Ease::OutQuad)
        .SetDelay(InDelay)
        .OnStart([] { Rexes::PlaySound().Invoke(String(Sound)); })
        .OnComplete([self] {
            auto me = self.Lock();
            if (!me || !me->Owner()) return;
            me->GetEngine()
                .Tweens()
                .LocalMove(*me->Owner(), me->_aniInPosition, OutSeconds)
                ->SetEase(Platform::Ease::InQuad)
                .SetDelay(OutDelay)
                .OnComplete([self] {
                    if (auto panel = self.Lock()) panel->Hide();
                });
        });
}

void KeyEventPanel::Hide() {
    if (Owner()) Owner()->SetActive(false);
    ResetTurn();
}

}  // namespace VarnikScripts::GuiComponent
