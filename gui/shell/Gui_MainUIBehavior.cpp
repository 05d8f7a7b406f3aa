/*
 * Keeps the main screen in step with one player record: a full redraw hands the same data to the
 * header and the five pages and refreshes the bar, while a pushed change redraws just the parts it
 * touches. Start wires the incoming events, and its callbacks hold the root weakly, so one
 * arriving after the view has gone does nothing. Pages are looked up by slot and remembered
 * weakly, so callers test the result for null. Time-driven work enters through OnSecond, which
 * ends the protection display and asks the server for a new daily reset.
 */
#include "gui/shell/Gui_MainUIBehavior.h"

#include <memory>
#include <string>
#include <utility>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/environment/QueuedAction.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/net/NetworkClient.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/GuiFunction.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/ScreenDragComponent.h"
#include "gui/shell/ScreenDragNaviBar.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/DateTimeHelper.h"
#include "helpers/StringHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Tweens.h"
#include "protocol/CustomDataMessages.h"
#include "protocol/VitalityMessages.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::LudraDez::ViewBehaviour;
using Tessil::LudraDez::ViewBehaviourOf;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Functions::GuiTypes;
using Varnik::Model::CurrencyTypes;

LayoutKindDef Gui_MainUIBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_MainUIBehavior;
    // Each entry ties a layout name to a member. The copy constructor lists the same four fields,
    // so a new layout field belongs in both places.
    return LayoutKindOf<C>("Gui_MainUIBehavior", {Ref<C>("header", &C::Header, {}), Ref<C>("naviBar", &C::NaviBar, {}),
                                                   Ref<C>("centerNotifyText", &C::CenterNotifyText, {"Text"}),
                                                   Str<C>("stickUpgradeTemplate", &C::StickUpgradeTemplate)});
}

void Gui_MainUIBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

namespace {

// The key R: the key codes name letters by their lower-case character.
constexpr auto RebootKey = Platform::KeyCode::R;

// Fills a dialog request and hands it to the global mapper by its type; no view is built here.
// Without a callback OnOk stays unset.
void OpenOkDialog(std::string message, std::function<void()> onOk = nullptr) {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(std::move(message));
    if (onOk) dialog->OnOk = Tessil::Box(Tessil::Delegate<void()>(std::move(onOk)));
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

// Quits the application at once (the stopping server, a changed resource
// version: the client must be started again).
std::function<void()> QuitAtOnce(std::weak_ptr<Gui_MainUIBehavior> weak) {
    // The dialog can outlive the root, so the callback holds it weakly; once the root is gone,
    // pressing OK no longer quits.
    return [weak] {
        auto root = weak.lock();
        if (root && root->IsAlive()) root->GetEngine().App().Quit();
    };
}

// Null both when the object is gone and when it carries no T, which lets callers skip a missing
// part with a single test.
template <class T>
std::shared_ptr<T> ViewOn(const Platform::Handle<Platform::SceneObject>& handle) {
    auto obj = handle.Lock();
    return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace

// Members not listed here fall back to their in-class initialisers. The copy therefore allocates
// its own _resetPending flag, and a request pending in the source does not block the copy's day
// check.
Gui_MainUIBehavior::Gui_MainUIBehavior(const Gui_MainUIBehavior& other)
    : ViewBehaviourOf(other),
      IMainUIRoot(),
      Header(other.Header),
      NaviBar(other.NaviBar),
      CenterNotifyText(other.CenterNotifyText),
      StickUpgradeTemplate(other.StickUpgradeTemplate) {}

void Gui_MainUIBehavior::Awake() {
    ViewBehaviourOf::Awake();
    auto self = Self<Gui_MainUIBehavior>();
    // Registered under the interface, so users of the root can depend on IMainUIRoot instead of
    // this class.
    if (self) Provide<IMainUIRoot>(std::static_pointer_cast<IMainUIRoot>(self));
}

// The order matters: mediators come first, so what they queue while initialising stands ahead of
// the door-page action queued in step 5. The pages are searched before the card page is hooked,
// and the base start comes last.
void Gui_MainUIBehavior::Start() {
    auto self = Self<Gui_MainUIBehavior>();
    std::weak_ptr<Gui_MainUIBehavior> weak = self;
    // 1. The mediators, initialised as they are obtained; they go with the view.
    for (const auto& mediator : GetMediators<Gui_MainUIBehavior>(self)) {
        auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator);
        if (!object) continue;
        // The action owns a strong reference, so the mediator lives at least until Listeners runs
        // or drops it.
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    // 2. The application singleton.
    Tessil::LudraDez::LudraDezSingleton::Instance();
    // 3.
    auto* owner = Owner();
    // The notice line stays hidden until GuiShowCenterNotifyText switches its object on.
    if (auto text = CenterNotifyText.Lock(); text && text->Owner()) text->Owner()->SetActive(false);
    FindPages();
    // 4. Subscriptions, released with the view.
    if (const auto& cache = VarnikClientGlobal::DataCache()) {
        // Both callbacks are named variables because the same objects must be passed to
        // RemoveListener later; a newly written lambda would be a different callback.
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::CurrencyUpdateNotify>>::Callback currency(
            [weak](const std::shared_ptr<Varnik::Protocol::CurrencyUpdateNotify>& n) {
                auto me = weak.lock();
                if (me && me->IsAlive() && n) me->OnCurrencyUpdated(n->CurrencyType);
            });
        Tessil::Dez::DezEventHandle<std::shared_ptr<Varnik::Protocol::CookingSlotStateNotify>>::Callback cooking(
            [weak](const std::shared_ptr<Varnik::Protocol::CookingSlotStateNotify>&) {
                auto me = weak.lock();
                if (me && me->IsAlive()) me->RefreshNaviBar();
            });
        cache->CurrencyUpdated.AddListener(currency);
        cache->CookingSlotUpdated.AddListener(cooking);
        // The cache is held weakly, so this view does not prolong its life. If it has gone by the
        // time of release, there is nothing left to detach from.
        std::weak_ptr<Varnik::Client::ClientGameDataCache> weakCache = cache;
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakCache, currency, cooking] {
            auto c = weakCache.lock();
            if (!c) return;
            c->CurrencyUpdated.RemoveListener(currency);
            c->CookingSlotUpdated.RemoveListener(cooking);
        });
    }
    if (auto card = Page(MainUIPageSlot::Card)) {
        Listeners += card->OnPageUpdated([weak] {
            if (auto me = weak.lock(); me && me->IsAlive()) me->RefreshNaviBar();
        });
    }
    // The page strip's bar follows its drags, and a settled page is the current one.
    if (auto strip = owner ? owner->GetComponentInChildren<ScreenDragComponent>(true) : nullptr) {
        // A bar already set on the strip is kept. Otherwise the first component on the NaviBar
        // object that implements IScreenDragNaviBar is taken, and it is stored as a plain
        // Component handle.
        if (!strip->Navi.Lock())
            if (auto bar = NaviBar.Lock())
                for (const auto& component : bar->Components())
                    if (std::dynamic_pointer_cast<IScreenDragNaviBar>(component)) {
                        strip->Navi = Platform::Handle<Platform::Component>(component);
                        break;
                    }
        std::weak_ptr<ScreenDragComponent> weakStrip = strip;
        // The event carries no index, so the settled page is read from the strip when the callback
        // runs.
        Tessil::Dez::DezEventHandle<>::Callback settled([weak, weakStrip] {
            auto me = weak.lock();
            auto s = weakStrip.lock();
            if (me && me->IsAlive() && s) me->OnPageChanged(s->PageIndex());
        });
        strip->PageChanged.AddListener(settled);
        Listeners += std::make_shared<Tessil::Dez::DisposableAction>([weakStrip, settled] {
            if (auto s = weakStrip.lock()) s->PageChanged.RemoveListener(settled);
        });
    }
    Listeners += Rexes::GuiShowCenterNotifyText().AddActionListener([weak](const Tessil::String& text) {
        if (auto me = weak.lock(); me && me->IsAlive()) me->GuiShowCenterNotifyText(text.str());
    });
    Listeners += Rexes::TutorialShowStickUpgrade().AddActionListener([weak] {
        if (auto me = weak.lock(); me && me->IsAlive()) me->ShowStickUpgrade();
    });
    // 5. The page the door asked for, then the start notice one drain later.
    Tessil::QueuedAction::Do([weak] {
        auto me = weak.lock();
        if (!me || !me->IsAlive()) return;
        Varnik::Functions::GuiFunction::TweenToPage({}, Rexes::OpenDoorTargetPage().Value());
        Tessil::QueuedAction::Do([weak] {
            if (auto root = weak.lock(); root && root->IsAlive()) root->ShowStartNotice();
        });
    });
    // 6.
    ViewBehaviourOf::Start();
}

void Gui_MainUIBehavior::OnDestroy() { ViewBehaviourOf::OnDestroy(); }

// Both keys just raise an event; rebooting or quitting is left to the listeners.
void Gui_MainUIBehavior::Update() {
    const auto& input = GetEngine().GetInput();
    if (input.GetKeyUp(RebootKey)) Rexes::ForceReboot().Invoke();
    if (input.GetKeyUp(Platform::KeyCode::Escape)) Rexes::HandleApplicationQuit().Invoke();
}

void Gui_MainUIBehavior::OnApplicationQuit() { Rexes::OnApplicationQuit().Invoke(); }

void Gui_MainUIBehavior::OnApplicationPause(bool paused) { Rexes::OnApplicationPause().Invoke(paused); }

// Fills the slot cache from the children, inactive ones included. A slot with a live page is left
// alone, so of two pages claiming the same slot the first one found stays until it dies. The range
// test protects the array index.
void Gui_MainUIBehavior::FindPages() const {
    auto* owner = Owner();
    if (!owner) return;
    for (const auto& page : owner->GetComponentsInChildren<MainUIPage>(true)) {
        const auto slot = static_cast<int32_t>(page->Slot());
        if (slot < 0 || slot >= MainUIPageSlotCount) continue;
        auto& kept = _pages[static_cast<size_t>(slot)];
        if (auto old = kept.lock(); !old || !old->IsAlive()) kept = page;
    }
}

std::shared_ptr<MainUIPage> Gui_MainUIBehavior::Page(MainUIPageSlot slot) const {
    const auto i = static_cast<int32_t>(slot);
    if (i < 0 || i >= MainUIPageSlotCount) return nullptr;
    auto page = _pages[static_cast<size_t>(i)].lock();
    // An expired or dead entry triggers a new search of the children, which is how a page created
    // late or replaced is picked up. While a slot stays empty, each call for it repeats that
    // search.
    if (!page || !page->IsAlive()) {
        FindPages();
        page = _pages[static_cast<size_t>(i)].lock();
    }
    return page && page->IsAlive() ? page : nullptr;
}

void Gui_MainUIBehavior::RedrawHeader() {
    // Needs a view that takes GameData; a header object without one is skipped.
    if (auto header = ViewOn<ViewBehaviourOf<GameData>>(Header)) header->PerformDisplay(DisplayedData());
}

void Gui_MainUIBehavior::RefreshNaviBar() {
    if (auto bar = ViewOn<ViewBehaviour>(NaviBar)) bar->UpdateDisplay();
}

void Gui_MainUIBehavior::UpdateDisplay() {
    // Calls before the start are dropped.
    if (!IsStarted()) return;
    RedrawHeader();
    RefreshNaviBar();
    for (auto slot : {MainUIPageSlot::Home, MainUIPageSlot::Level, MainUIPageSlot::Card, MainUIPageSlot::Shop,
                      MainUIPageSlot::Castle})
        if (auto page = Page(slot)) page->PerformDisplay(DisplayedData());
}

void Gui_MainUIBehavior::PerformDisplay(const std::shared_ptr<GameData>& data) { ViewBehaviourOf::PerformDisplay(data); }

// Redraws what the currency can affect. Gold reaches the home, card and shop pages, the header and
// the bar; Vitality reaches only the home page and the header; any other currency reaches the home
// and shop pages, the header and the bar.
void Gui_MainUIBehavior::OnCurrencyUpdated(CurrencyTypes currency) {
    if (auto home = Page(MainUIPageSlot::Home)) home->UpdateCurrency();
    if (currency == CurrencyTypes::Gold)
        if (auto card = Page(MainUIPageSlot::Card)) card->UpdateCurrency();
    if (currency != CurrencyTypes::Vitality)
        if (auto shop = Page(MainUIPageSlot::Shop)) shop->UpdateCurrency();
    RedrawHeader();
    if (currency != CurrencyTypes::Vitality) RefreshNaviBar();
}

void Gui_MainUIBehavior::OnPageChanged(int32_t swipeIndex) {
    switch (swipeIndex) {
        case 0: _currentPage = PageId::Card; break;
        case 1: _currentPage = PageId::Home; break;
        case 2: _currentPage = PageId::Shop; break;
        default: break;
    }
    // Raised after _currentPage is set, so a controller that asks for the current page gets the
    // new one. An unknown index raises it too.
    Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(GuiTypes::OnTweenToPage)));
}

// The checks run in order of priority and each match returns, so one call shows one notice at
// most. Those passed over keep their stored state: with the server stopping and an invite waiting,
// only the stopping dialog opens and ChallengeInvite stays true for a later call.
void Gui_MainUIBehavior::ShowStartNotice() {
    using Text = Varnik::Data::ClientText;
    const auto& cache = VarnikClientGlobal::DataCache();
    std::weak_ptr<Gui_MainUIBehavior> weak = Self<Gui_MainUIBehavior>();
    if (Rexes::IsGameServerStopping().Value()) {
        OpenOkDialog(Text::System_ServerStopping(), QuitAtOnce(weak));
        return;
    }
    const std::string bootVersion = Rexes::GameResVersion().Value().str();
    // An empty boot version gives nothing to compare with, so the test is skipped rather than
    // treated as a mismatch.
    if (!bootVersion.empty() && cache && cache->GameResVersion().str() != bootVersion) {
        OpenOkDialog(Text::System_ResourceUpdated(), QuitAtOnce(weak));
        return;
    }
    // The server's texts are handed as written: the OK dialog shows its
    // message as plain text, never as markup (escaping would print the
    // escape's own markers).
    if (cache && !cache->NoticeMessage().empty()) {
        // Copied out before the stored text is emptied. Emptying it is what keeps the same notice
        // from opening again on the next entry.
        const std::string notice = cache->NoticeMessage().str();
        cache->NoticeMessage(Tessil::String());
        OpenOkDialog(notice);
        return;
    }
    if (const std::string notice = Rexes::AccountServerNotice().Value().str(); !notice.empty()) {
        Rexes::AccountServerNotice().Value(Tessil::String());
        OpenOkDialog(notice);
        return;
    }
    if (Rexes::ChallengeInvite().Value()) {
        // Cleared before the event is raised, so a listener that looks at the flag no longer finds
        // the invite waiting.
        Rexes::ChallengeInvite().Value(false);
        Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(GuiTypes::OnChallengeInvite)));
        return;
    }
    if (cache && cache->Data() && cache->IsAnyHotpotLost() && !Rexes::DisableHotpotLostNotice().Value()) {
        // Set before the dialog opens, so the lost-hotpot message is not repeated while this flag
        // stays true.
        Rexes::DisableHotpotLostNotice().Value(true);
        OpenOkDialog(Text::Message_HotpotLost());
    }
}

// Shows one notice at a time, the newest replacing the one on screen. The run lasts 0.2 s growing,
// 0.75 s held and 0.35 s shrinking, 1.3 s in all.
void Gui_MainUIBehavior::GuiShowCenterNotifyText(const std::string& text) {
    auto label = CenterNotifyText.Lock();
    if (!label || !label->Owner()) return;
    auto& obj = *label->Owner();
    auto& tweens = GetEngine().Tweens();
    label->Content = text;
    // The old sequence ends by hiding the object, so it must go first. With a second notice 1.0 s
    // after the first, the old callback would otherwise hide the new text 0.3 s into its run.
    if (auto running = std::exchange(_notice, nullptr)) running->Kill();
    tweens.Kill(&obj);
    obj.SetActive(false);
    obj.SetActive(true);
    // Growth starts from zero whatever scale an interrupted notice had reached.
    obj.SetLocalScale(Platform::Vector3(0, 0, 0));
    auto grow = tweens.Scale(obj, NoticeScale, NoticeGrowSeconds);
    // OutBack overshoots the target scale slightly before settling on it, which gives the text a
    // small pop.
    grow->SetEase(Platform::Ease::OutBack);
    auto shrink = tweens.Scale(obj, 0.0f, NoticeShrinkSeconds);
    shrink->SetEase(Platform::Ease::InQuad);
    // A handle instead of the shared pointer, so a waiting sequence does not keep the text alive;
    // the callback tests it again.
    Platform::Handle<Platform::Text> handle = label;
    auto sequence = tweens.NewSequence();
    sequence->Append(grow).AppendInterval(NoticeHoldSeconds).Append(shrink).AppendCallback([handle] {
        if (auto t = handle.Lock(); t && t->Owner()) t->Owner()->SetActive(false);
    });
    _notice = sequence;
}

void Gui_MainUIBehavior::ShowStickUpgrade() {
    auto* owner = Owner();
    if (!owner || StickUpgradeTemplate.empty()) return;
    auto& templates = GetEngine().Templates();
    if (!templates.Contains(StickUpgradeTemplate)) {
        Tessil::Logs::LogWarning("The stick-upgrade template \"" + StickUpgradeTemplate + "\" is not registered.");
        return;
    }
    // Placed under the root's parent, which makes the presentation a sibling of the root and not
    // one of its children.
    templates.Instantiate(StickUpgradeTemplate, owner->Parent());
}

void Gui_MainUIBehavior::OnSecond() {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return;
    // The server's clock is preferred, since both checks compare with times from the player's
    // record; the local UTC clock stands in when there is no server time.
    const Tessil::DateTime now = cache->ServerTime() ? cache->ServerTime()->ServerNow() : Tessil::DateTime::UtcNow();
    // CheckProtection clears this flag when the protection ends, so the check stops by itself
    // after hiding the display once.
    if (Rexes::IsInProtectTime().Value()) {
        const auto& data = DisplayedData() ? DisplayedData() : cache->Data();
        CheckProtection(*data, now);
    }
    CheckDayChange(now);
}

void Gui_MainUIBehavior::CheckProtection(const GameData& data, Tessil::DateTime now) {
    auto home = Page(MainUIPageSlot::Home);
    // The end moment itself counts as over: with an end of 12:00:00, 11:59:59 still shows one
    // second left and 12:00:00 ends the protection.
    if (data.BattleProtectEndTime > now) {
        if (!home) return;
        home->ShowProtection(true);
        // Total hours: a protection of more than a day keeps its days.
        home->SetProtectionText(Varnik::Helpers::DateTimeHelper::GetRemainingString(data.BattleProtectEndTime - now));
        return;
    }
    // Cleared even without a home page, so a missing page does not keep the check running.
    Rexes::IsInProtectTime().Value(false);
    if (home) home->ShowProtection(false);
}

void Gui_MainUIBehavior::CheckDayChange(Tessil::DateTime now) {
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache || !cache->Data()) return;
    // Calendar dates are compared, not elapsed hours. A reset at 23:59 on the 1st is due again at
    // 00:01 on the 2nd, while one at 00:01 is not due at 23:59 the same day.
    if ((now.Date() - cache->Data()->DailyResetTime.Date()).Days() < 1) return;
    // One request at a time: a new one every second while the first is
    // unanswered would only pile up on the channel.
    if (*_resetPending) return;
    *_resetPending = true;
    std::weak_ptr<bool> pending = _resetPending;
    // Each way out of the request must call this; one that did not would leave the flag set and
    // block this root's later resets. The weak pointer turns an answer that comes after the root
    // has gone into a no-op.
    auto done = [pending] {
        if (auto p = pending.lock()) *p = false;
    };
    Tessil::QueuedAction::Do([done] {
        const auto& sender = VarnikClientGlobal::Sender();
        if (!sender) return done();
        // The channel is shared with other requests (a vitality recovery, a
        // custom datum): one sent while it is busy would fail at once, so the
        // request waits for the channel and the check runs again next second.
        if (const auto& client = VarnikClientGlobal::GameClient(); client && client->IsChannelBusy(DailyResetChannel))
            return done();
        try {
            sender
                ->SendDailyResetTime(std::make_shared<Varnik::Protocol::DailyResetTime>(),
                                     Varnik::Protocol::Updaters::ProtocolSender::DeliveryMethods::Default,
                                     DailyResetChannel)
                ->OnResult([done](const std::shared_ptr<Varnik::Protocol::DailyResetTimeResult>& result) {
                    // Released before the result is examined, so a refused answer frees the flag
                    // too and the next tick can ask again.
                    done();
                    if (!result || !result->Success) return;
                    const auto& c = VarnikClientGlobal::DataCache();
                    // The cache is fetched afresh because the answer arrives later. Once the
                    // stored date is today's, the date test above fails and the requests stop.
                    if (c && c->Data()) c->Data()->DailyResetTime = result->Time;
                })
                .OnError([done](const std::shared_ptr<Tessil::ErrorResult>& error) {
                    done();
                    Tessil::Logs::LogError(std::string("DailyResetTime failed: ") +
                                           (error ? std::string(error->ToString()) : std::string("no result")));
                });
        } catch (const std::exception& e) {
            // A busy or closed channel: the check runs again next second.
            done();
            Tessil::Logs::LogError(std::string("DailyResetTime not sent: ") + e.what());
        }
    });
}

}  // namespace VarnikScripts::GuiComponent
