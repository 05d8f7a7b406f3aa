/*
 * Connects the home page to the client's data cache, the global GUI actions and the server.
 * OnInitialize gathers the subscriptions in Listeners, and their handlers look the page up again
 * through LivePage() when they need it. A match starts on one of two roads: a main level goes
 * through a vitality check and one request, a battle search through HandleBattleMatch1 to
 * HandleBattleMatch4, which ask and check first and send last. Both set the game mode before the
 * doors close on the home scene. The list tabs share _currentSelect, and what they show is read
 * from the cache, which has to be filled before a handler redraws.
 */
#include "gui/home/Gui_PageHomeMediator.h"

#include <exception>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/ProtocolSender.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/types/Results.h"
#include "framework/reactive/Delegate.h"
#include "game/board/GamePlays.h"
#include "game/views/EffectHelper.h"
#include "gui/home/CatSupport.h"
#include "gui/home/HotpotViewHelpers.h"
#include "gui/shell/DebugWindowComponent.h"
#include "gui/shell/MatchHostAccess.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/windows/GuiService.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/StringHelper.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "platform/engine/Engine.h"
#include "protocol/BattleMessages.h"
#include "protocol/HotpotMessages.h"
#include "protocol/LevelMessages.h"
#include "protocol/MailMessages.h"
#include "protocol/TVReplayMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::App::ConsumeState;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Varnik::Client::ClientGameDataCache;
namespace P = Varnik::Protocol;
namespace M = Varnik::Model;
using Sender = P::Updaters::ProtocolSender;
using Methods = Tessil::Networking::NetworkDeliveryMethods;

namespace {

// Asked for anew at each use and not kept, since it may be null; callers test it before reading
// from it.
const std::shared_ptr<ClientGameDataCache>& Cache() { return VarnikClientGlobal::DataCache(); }

// Null both without a cache and when the cache holds no record, so one test by the caller covers
// the two cases.
std::shared_ptr<M::GameData> Data() {
    const auto& cache = Cache();
    return cache ? cache->Data() : nullptr;
}

// Falls back to the device's UTC clock while there is no cache or no server time. The protection
// and replay refresh checks then depend on how the device clock is set.
Tessil::DateTime ServerNow() {
    const auto& cache = Cache();
    return cache && cache->ServerTime() ? cache->ServerTime()->ServerNow() : Tessil::DateTime::UtcNow();
}

// A null error is ignored, and without a global mapper the error is dropped with no other trace.
void ReportError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (error)
        if (auto mapper = DezMapper::Global()) mapper->Handle<Tessil::ErrorResult>(error);
}

// Sets the game mode for the scene about to load. A mode that cannot be
// made (a level the client lacks) is reported and the page stays home: the
// doors never close on a scene without its mode.
template <class F>
bool SetMode(const char* request, F&& set) {
    // `set` runs before this returns, so callers may hand in a lambda that captures their locals
    // by reference. Exceptions not derived from std::exception pass through to the caller.
    try {
        set();
        return true;
    } catch (const std::exception& e) {
        // The request's name goes along as the third field, so a failed mode can be told apart by
        // the request that led to it, for instance StartLevel or RefreshBattle.
        ReportError(std::make_shared<Tessil::ErrorResult>(Tessil::String("ClientError"), Tessil::String(e.what()),
                                                          Tessil::String(request)));
        return false;
    }
}

// A yes/no question whose yes runs `onYes`; no does nothing.
void Ask(std::string message, std::function<void()> onYes) {
    // The question is only handed to the mapper and this returns at once, so code after a call to
    // Ask runs before the player answers. What depends on the answer belongs in `onYes`. Without a
    // mapper no question appears and `onYes` does not run, which ends the chain there.
    auto dialog = std::make_shared<Varnik::ClientModel::YesNoDialogVo>();
    dialog->Message = Tessil::String(std::move(message));
    dialog->OnYes = Tessil::Box(Tessil::Delegate<void()>(std::move(onYes)));
    if (auto mapper = DezMapper::Global()) mapper->Handle<Varnik::ClientModel::YesNoDialogVo>(dialog);
}

// Switches the scene object that owns the view, not the view alone, so everything beneath that
// object goes with it. An empty handle or a view without an owner changes nothing.
template <class T>
void SetShown(const Platform::Handle<T>& view, bool shown) {
    if (auto v = view.Lock())
        if (auto* owner = v->Owner()) owner->SetActive(shown);
}

// Adds `callback` to the cache's event `event`, removed with `listeners`.
template <class E, class C>
void Follow(Tessil::DisposeCollectorPtr& listeners, E event, C callback) {
    CatSupport::Follow(listeners, event, std::move(callback));
}

}  // namespace

// Gives null once the mediator is disposed, the page is gone or the page is no longer alive. Code
// that runs later, such as replies and delayed calls, has to come through here instead of keeping
// a page pointer, which would hold the page in memory after its scene is done with it.
std::shared_ptr<Gui_PageHomeBehavior> Gui_PageHomeMediator::LivePage() const {
    if (IsDisposed()) return nullptr;
    auto page = Target();
    return page && page->IsAlive() ? page : nullptr;
}

// Without a page nothing is subscribed at all. The local `page` serves only to reach the widgets
// during the wiring; the callbacks do not capture it, as a shared pointer inside a listener would
// keep the page from being released.
void Gui_PageHomeMediator::OnInitialize() {
    auto page = Target();
    if (!page) return;
    namespace N = Varnik::Protocol;
    using DataCache = M::GameDataCache;
    // 1.
    Follow(Listeners, &DataCache::BattleNotifyAdded, Guarded([this](const std::shared_ptr<N::BattleNotify>&) {
               // LivePage() is used here without a null test, so the callback has to stay wrapped
               // in Guarded. The same holds for the other callbacks below that dereference it
               // directly.
               auto me = LivePage();
               const auto& cache = Cache();
               // The notice that arrived is not read. The whole list is taken from the cache
               // again, so the cache must already contain the new notice when it raises this
               // event.
               if (auto notices = me->BattleStates.Lock(); notices && cache)
                   notices->PerformDisplay(std::make_shared<BattleNotifyList>(cache->GetBattleNotifyItemsList()));
           }));
    // 2. A name the player wrote: its tags show as written.
    Follow(Listeners, &DataCache::PlayerNameUpdated, Guarded([this](const std::shared_ptr<N::PlayerNameUpdateNotify>&) {
               // The name comes from the record on display, not from the notification. A null name
               // shows as empty text.
               auto me = LivePage();
               const auto& data = me->DisplayedData();
               if (auto name = me->UserName.Lock(); name && data)
                   name->Content = Varnik::Helpers::StringHelper::EscapeRichText(
                       data->PlayerName.IsNull() ? std::string() : data->PlayerName.str());
           }));
    // 3. and 4.
    Follow(Listeners, &DataCache::CharacterLevelUp,
           Guarded([this](const std::shared_ptr<N::CharacterLevelUpNotify>&) { RedrawPage(); }));
    // Level and defense changes touch several parts of the page, so both take the full redraw from
    // the cached record.
    Follow(Listeners, &DataCache::DefenseUpdated,
           Guarded([this](const std::shared_ptr<N::DefenseUpdateNotify>&) { RedrawPage(); }));
    // 5.
    auto pageLimit = Guarded([this] { LivePage()->UpdatePageMaxY(); });
    // The three lists share one callback because the page limit follows the height of the list
    // area, whichever list fills it. A list left out here would keep the old limit when its
    // content grows or shrinks.
    if (auto list = page->BattleStates.Lock()) Listeners += list->PageUpdated.Subscribe(pageLimit);
    if (auto list = page->TVBattleStates.Lock()) Listeners += list->PageUpdated.Subscribe(pageLimit);
    if (auto list = page->MailStates.Lock()) Listeners += list->PageUpdated.Subscribe(pageLimit);
    // 6. The empty area deselects the hotpots.
    if (auto button = page->EmptyAeraBtn.Lock())
        Listeners += button->OnClick.Subscribe(Guarded([this] {
            if (auto group = LivePage()->HotpotToggles.Lock()) group->SetAllTogglesOff();
        }));
    // 7. Hidden without the authority, and refused without it all the same:
    // a script presses buttons by name whether shown or not.
    if (auto button = page->FunctionBtn.Lock())
        Listeners += button->OnClick.Subscribe(Guarded([this] {
            const auto& cache = Cache();
            if (!cache || !cache->Data() || !cache->HasAuthority(M::DevAuthority::ModifyCurrency)) return;
            if (auto gui = Get<Varnik::Views::IGuiService>())
                gui->PopUp<DebugWindowComponent>(true, Varnik::Functions::Valigns::Middle);
        }));
    // 8. to 10.
    const auto battleToggle = page->BattleStateBtn;
    // The toggle's handle travels with the callback so that OnBattleToggle can compare it with the
    // current selection. The last argument names the list it opens: true for the battle notices,
    // false for the TV replays.
    if (auto toggle = battleToggle.Lock())
        Listeners += toggle->OnValueChanged.Subscribe(
            Guarded([this, battleToggle](bool value) { OnBattleToggle(battleToggle, value, true); }));
    const auto tvToggle = page->TVBattleStateBtn;
    if (auto toggle = tvToggle.Lock())
        Listeners += toggle->OnValueChanged.Subscribe(
            Guarded([this, tvToggle](bool value) { OnBattleToggle(tvToggle, value, false); }));
    if (auto toggle = page->MailButton.Lock())
        Listeners += toggle->OnValueChanged.Subscribe(Guarded([this](bool value) { OnMailToggle(value); }));
    // 11. to 14.
    if (auto button = page->IslandBtn.Lock())
        Listeners += button->OnClick.Subscribe(Guarded([] { Rexes::GuiOpenIsland().Invoke(); }));
    if (auto button = page->ChallengeBtn.Lock())
        Listeners += button->OnClick.Subscribe(Guarded([this] { HandleBattleMatch1(); }));
    if (auto button = page->PlayerInfoBtn.Lock())
        Listeners += button->OnClick.Subscribe(Guarded([this] {
            Handle<Varnik::ClientModel::MyPlayerInfoVo>(Varnik::ClientModel::MyPlayerInfoVo::Empty());
        }));
    if (auto button = page->DefenseSetupButton.Lock())
        Listeners += button->OnClick.Subscribe(Guarded(
            [this] { Handle<Varnik::ClientModel::ProtectCatVo>(Varnik::ClientModel::ProtectCatVo::Empty()); }));
    // 15. to 23.
    Listeners += Rexes::GuiBackHomePage().AddActionListener(Guarded([this] { LivePage()->BackHomePage(); }));
    // The island button raises this same action instead of calling OpenIsland itself, so the
    // button and any other source take one route.
    Listeners += Rexes::GuiOpenIsland().AddActionListener(Guarded([this] { LivePage()->OpenIsland(); }));
    Listeners += Rexes::GuiLevelOrBattleMatch().AddActionListener(Guarded([this] { Gui_LevelOrBattleMatch(); }));
    Listeners += Rexes::GuiCookHotpot().AddActionListener(Guarded([this](int32_t index) { HandleCookHotpot(index); }));
    // Joins the challenge button's road at its first step, so a search requested from elsewhere
    // passes the same protection, price and storage checks.
    Listeners += Rexes::RequestStartChallenge().AddActionListener(Guarded([this] { HandleBattleMatch1(); }));
    // The island is looked up when the action fires, not during the wiring, so one that is offered
    // to the mapper later is still found.
    Listeners += Rexes::DoSiteUnlockAnimation().AddActionListener(Guarded([](const Tessil::String& site) {
        if (auto island = Gui_PageHomeBehavior::IslandPage()) island->DoSiteUnlockAnimation(site);
    }));
    Listeners += Rexes::DoSiteHighlightAnimation().AddActionListener(Guarded([](const Tessil::String& site) {
        if (auto island = Gui_PageHomeBehavior::IslandPage()) island->DoSiteHighlightAnimation(site);
    }));
    Listeners += Rexes::DoLevelUnlockAnimation().AddActionListener(Guarded([](const Tessil::String& level) {
        if (auto island = Gui_PageHomeBehavior::IslandPage()) island->DoLevelUnlockAnimation(level);
    }));
    Listeners += Rexes::GuiHighlightGameSystem().AddActionListener(
        Guarded([this](M::GameSystemEnum system) { HighlightGameSystem(system); }));
    // Last, the empty list's text.
    if (auto label = page->BattleEmptyLabel.Lock(); label && label->Content.empty())
        label->Content = Varnik::Data::ClientText::BattleListEmpty();
}

// Disposing Listeners ends the subscriptions made in OnInitialize. Replies still on their way and
// delayed calls are not held there, so they rely on their own Guarded wrapping and LivePage()
// tests.
void Gui_PageHomeMediator::OnDispose() {
    _token.reset();
    if (Listeners) Listeners->Dispose();
}

void Gui_PageHomeMediator::RedrawPage() {
    auto page = LivePage();
    if (page) page->PerformDisplay(Data());
}

// Runs the action DialogDelay later, so that a next dialog does not open from inside the answer to
// the previous one. The delay counts unscaled time, so a slowed or stopped game clock does not
// stretch it. Without a live page the action is dropped at once.
void Gui_PageHomeMediator::Later(std::function<void()> action) {
    auto page = LivePage();
    if (!page) return;
    page->GetEngine().DelayedCall(DialogDelay, Guarded(std::move(action)), Platform::TimeKind::Unscaled,
                                  Platform::Handle<Platform::EngineObject>(page->Self<Platform::EngineObject>()));
}

// ---- the match road

void Gui_PageHomeMediator::Gui_LevelOrBattleMatch() {
    const auto& cache = Cache();
    if (!cache) return;
    // Without a tutorial level the button means a battle search; with one it starts the last main
    // level.
    if (!cache->HasTutorialLevel()) {
        HandleBattleMatch1();
        return;
    }
    const auto level = cache->GetLastMainLevel();
    const auto info = level ? level->GetLevelObject() : nullptr;
    auto economy = Get<Varnik::App::IEconomyService>();
    // A missing level, level object or economy service ends the attempt silently, before anything
    // is checked or sent.
    if (!info || !economy) return;
    // Copied out because the answer may come later, when the cache may point to another level. The
    // level that was priced is then the one that is started.
    const Tessil::String key = level->Level;
    // Enough starts the level without diamonds and UseDiamond starts it with them. Any other state
    // sends nothing, so the player stays home.
    economy->TestVitalityOrDiamond(info->ConsumeVitalilty, Guarded([this, key](ConsumeState state) {
                                       if (state == ConsumeState::Enough) OnHandleStartLevel(key, false);
                                       if (state == ConsumeState::UseDiamond) OnHandleStartLevel(key, true);
                                   }));
}

void Gui_PageHomeMediator::OnHandleStartLevel(const Tessil::String& key, bool consumeDiamond) {
    auto request = std::make_shared<P::StartLevel>();
    request->LevelKey = key;
    request->ConsumeDiamond = consumeDiamond;
    // The lambda captures the local request by reference, so it has to be called within Send and
    // not stored for later. The same goes for the other requests built this way.
    auto future = HotpotViews::Send(
        "StartLevel", [&](Sender& s) { return s.SendStartLevel(request, Methods::Default, RequestChannel); });
    // No future means there is no reply to wait for, so the mode stays unset and the doors stay
    // open.
    if (!future) return;
    future
        ->OnResult(Guarded([key](const std::shared_ptr<P::StartLevelResult>&) {
            // The mode must be set before the two lines below. If it fails, the return leaves the
            // sub page state and the doors as they were.
            if (!SetMode("StartLevel", [&] { Varnik::Functions::PlayMatch(Varnik::App::PlayMainLine{key, 0}); })) return;
            Rexes::SubPageShowing().Value(false);
            Rexes::CloseDoorToGameScene().Invoke();
        }))
        .OnError(Guarded([](const std::shared_ptr<Tessil::ErrorResult>& error) { ReportError(error); }));
}

void Gui_PageHomeMediator::HandleBattleMatch1() {
    const auto data = Data();
    // The comparison is strict: with protection ending at 12:00:00, a press at 11:59:59 asks first
    // and one at 12:00:00 goes straight on. Without a record no question is asked, and a missing
    // cache is then caught by the next step.
    if (data && data->BattleProtectEndTime > ServerNow()) {
        // The next step may open a payment question of its own, so it goes through Later after a
        // yes. On a no the chain simply ends.
        Ask(Varnik::Data::ClientText::StartBattleNoProtect(),
            Guarded([this] { Later([this] { HandleBattleMatch2(); }); }));
        return;
    }
    HandleBattleMatch2();
}

void Gui_PageHomeMediator::HandleBattleMatch2() {
    const auto& cache = Cache();
    auto economy = Get<Varnik::App::IEconomyService>();
    if (!cache || !economy) return;
    // The price depends on the time, so it is worked out here, after the protection question, and
    // not when the button was pressed.
    const int32_t price = cache->GetRefreshBattlePrice(ServerNow());
    economy->TestGoldOrDiamond(
        price,
        Guarded([this](ConsumeState state) {
            // The diamond choice is passed along as a flag and only reaches the server in
            // HandleBattleMatch4. Any state other than these two ends the search with nothing
            // sent.
            if (state == ConsumeState::UseDiamond) HandleBattleMatch3(true);
            if (state == ConsumeState::Enough) HandleBattleMatch3(false);
        }),
        false);
}

void Gui_PageHomeMediator::HandleBattleMatch3(bool consumeDiamond) {
    const auto& cache = Cache();
    // With room in the hotpot storage, or without a cache to ask, the request goes out directly.
    // Only a full storage leads to the question.
    if (!cache || !cache->IsHotpotSlotFull()) {
        HandleBattleMatch4(consumeDiamond);
        return;
    }
    // This step can follow directly on the payment question, so its own question waits through
    // Later. `consumeDiamond` is captured by value because this method has long returned when the
    // answer comes.
    Later([this, consumeDiamond] {
        Ask(Varnik::Data::ClientText::StartBattleNoHotpot(),
            Guarded([this, consumeDiamond] { HandleBattleMatch4(consumeDiamond); }));
    });
}

void Gui_PageHomeMediator::HandleBattleMatch4(bool consumeDiamond) {
    auto request = std::make_shared<P::RefreshBattle>();
    request->ConsumeDiamond = consumeDiamond;
    auto future = HotpotViews::Send(
        "RefreshBattle", [&](Sender& s) { return s.SendRefreshBattle(request, Methods::Default, RequestChannel); });
    if (!future) return;
    future
        ->OnResult(Guarded([](const std::shared_ptr<P::RefreshBattleResult>&) {
            // The server's push put the opponent into the cache before the reply.
            const auto data = Data();
            // The record is read inside the reply handler on purpose: taken before sending, it
            // could still hold the opponent of an earlier search.
            if (!SetMode("RefreshBattle", [&] {
                    Varnik::Functions::PlayMatch(Varnik::App::PlayBattle{data ? data->CurrentBattleMatch : nullptr});
                }))
                return;
            Rexes::CloseDoorToGameScene().Invoke();
        }))
        .OnError(Guarded([](const std::shared_ptr<Tessil::ErrorResult>& error) { ReportError(error); }));
}

// ---- cooking

void Gui_PageHomeMediator::HandleCookHotpot(int32_t index) {
    auto page = LivePage();
    if (!page) return;
    auto storage = page->HotpotSlots.Lock();
    auto slot = storage ? storage->GetSlotAt(index) : nullptr;
    auto item = slot ? slot->HotpotItem() : nullptr;
    // The item is needed for its position, so an empty slot or an item without a scene object
    // sends no request.
    if (!item || !item->Owner()) return;
    // Taken before sending, because the item may have moved or gone from the storage by the time
    // the reply comes.
    const Platform::Vector3 from = item->Owner()->Position();
    auto request = std::make_shared<P::StartCooking>();
    request->Index = index;
    auto future = HotpotViews::Send(
        "StartCooking", [&](Sender& s) { return s.SendStartCooking(request, Methods::Default, RequestChannel); });
    if (!future) return;
    future
        ->OnResult(Guarded([this, from](const std::shared_ptr<P::StartCookingResult>& result) {
            // Raised before the tests below, so it does not depend on the reply's content or on
            // finding a stove. Only the fly-in needs those.
            HotpotViews::ControllerEvent(Varnik::Functions::GuiTypes::HotpotCooked);
            auto me = LivePage();
            if (!me || !result) return;
            auto stoves = me->StoveSlots.Lock();
            // The stove is the one the reply names, not one chosen here. `index` counts storage
            // slots and must not be used for the stoves: storage slot 3 may well cook on stove 0.
            if (auto stove = stoves ? stoves->GetSlotAt(result->CookingSlotIndex) : nullptr)
                stove->HotpotFadeIn(from, FadeInDelay);
        }))
        .OnError(Guarded([](const std::shared_ptr<Tessil::ErrorResult>& error) { ReportError(error); }));
}

// ---- tabs

void Gui_PageHomeMediator::OnBattleToggle(const Platform::Handle<Platform::Toggle>& toggle, bool value, bool battle) {
    // A repeated event from the selected toggle is ignored, and so is its switching off. With
    // battle selected, a press on TV that first turns battle off returns here for the battle
    // toggle; the TV toggle then turns on, becomes the selection and shows its list.
    auto current = _currentSelect.Lock();
    auto mine = toggle.Lock();
    if (current && current == mine) return;
    _currentSelect = toggle;
    if (value) Gui_BattleHandle(battle);
}

void Gui_PageHomeMediator::OnMailToggle(bool value) {
    auto page = LivePage();
    if (!page) return;
    auto mail = page->MailButton.Lock();
    // Pressing mail again while it is selected neither sends ReadMail nor redraws the list.
    if (auto current = _currentSelect.Lock(); current && current == mail) return;
    // The flag is cleared at once: the request has no answer to wait for.
    if (auto data = Data(); data && data->NewMailFlag) {
        HotpotViews::Send("ReadMail", [](Sender& s) {
            return s.SendReadMail(std::make_shared<P::ReadMail>(), Methods::Default, RequestChannel);
        });
        data->NewMailFlag = false;
    }
    // Has to follow the clearing of the flag above, since the new-mail mark is drawn from it and
    // would otherwise stay lit.
    page->CheckMail();
    _currentSelect = page->MailButton;
    Gui_TapSelect(2, value);
}

void Gui_PageHomeMediator::Gui_TapSelect(int32_t index, bool value) {
    auto page = LivePage();
    if (!page) return;
    // For the first two indexes `value` chooses the list, true for battle notices and false for TV
    // replays. Mail, index 2, does not look at it.
    if (index == 0 || index == 1) {
        Gui_BattleHandle(value);
        return;
    }
    if (index != 2) return;
    SetShown(page->BattleStates, false);
    SetShown(page->TVBattleStates, false);
    // The mail list's object is switched on before it is filled, after the other two are switched
    // off, so only one list takes up the shared area.
    SetShown(page->MailStates, true);
    if (auto mail = page->MailStates.Lock()) mail->PerformDisplay(Data());
}

// Draws whatever the cache holds, an empty list included, so a failed first request can still end
// in a drawn list.
void Gui_PageHomeMediator::RedrawTV() {
    auto page = LivePage();
    const auto& cache = Cache();
    if (!page || !cache) return;
    if (auto tv = page->TVBattleStates.Lock()) tv->PerformDisplay(std::make_shared<TVReplayList>(cache->TVReplays));
}

void Gui_PageHomeMediator::Gui_BattleHandle(bool battle) {
    auto page = LivePage();
    if (!page) return;
    const auto& cache = Cache();
    if (!battle && cache) {
        // After a failed request the cached replays are drawn only if the list does not already
        // count as fresh; a fresh one is left as it stands.
        const auto onError = Guarded([this](const std::shared_ptr<Tessil::ErrorResult>&) {
            auto tv = LivePage()->TVBattleStates.Lock();
            if (tv && !tv->IsFresh()) RedrawTV();
        });
        // There are three cases: an empty cache asks for the full list, a filled one whose refresh
        // time has come asks for new replays, and otherwise the cache is drawn without a request.
        // With the refresh due at 12:00, a look at 11:59 uses the cache and one at exactly 12:00
        // asks the server.
        if (cache->TVReplays.empty()) {
            auto future = HotpotViews::Send("GetTVReplays", [](Sender& s) {
                return s.SendGetTVReplays(std::make_shared<P::GetTVReplays>(), Methods::Default, RequestChannel);
            });
            if (future)
                future->OnResult(Guarded([this](const std::shared_ptr<P::GetTVReplaysResult>&) { RedrawTV(); }))
                    .OnError(onError);
        } else if (ServerNow() >= cache->NextTVReplayRefreshTime) {
            auto future = HotpotViews::Send("GetNewTVReplays", [](Sender& s) {
                return s.SendGetNewTVReplays(std::make_shared<P::GetNewTVReplays>(), Methods::Default, RequestChannel);
            });
            if (future)
                future->OnResult(Guarded([this](const std::shared_ptr<P::GetNewTVReplaysResult>&) { RedrawTV(); }))
                    .OnError(onError);
        } else {
            RedrawTV();
        }
    }
    // Runs without waiting for the reply, so the tab changes at once and the replays fill in when
    // they arrive.
    page->BattleListSwitch(battle);
    SetShown(page->MailStates, false);
}

// ---- game system highlight

void Gui_PageHomeMediator::HighlightGameSystem(M::GameSystemEnum system) {
    // Everything the highlight needs is found first. A system without an image, or an image
    // without a parent, then leaves the open windows and the current page untouched.
    auto page = LivePage();
    if (!page) return;
    // The system's value is the index itself, so value 4 reads entry 4. The order of the image
    // array in the scene must therefore match the enum.
    auto image = page->GameSystemHighlight(static_cast<int32_t>(system));
    auto* parent = image && image->Owner() ? image->Owner()->Parent() : nullptr;
    if (!image || !parent) return;
    if (auto windows = Get<Varnik::Views::WindowManagerComponent>()) {
        windows->ClearPopUpWindows(Varnik::Functions::WindowLayers::Assist);
        windows->ClearPopUpWindows(Varnik::Functions::WindowLayers::Normal);
    }
    // Comes back to this mediator through the listener set in OnInitialize. The windows are
    // cleared and the page is sent home before the wave starts, so that the highlighted image is
    // in view while it plays.
    Rexes::GuiBackHomePage().Invoke();
    Varnik::Helpers::EffectHelper::WaveEffect(*image, *parent, 3, 5.0f, 1.0f, 0.2f);
    Rexes::PlaySound().Invoke(Tessil::String(Gui_PageHomeBehavior::HighlightSound));
}

}  // namespace VarnikScripts::GuiComponent
