/*
 * Runs the home screen: it fills the groups from the player's record and switches between the home
 * view, the island map and the castle ladder. Opening either of the other two hides this page,
 * sets SubPageShowing and slides bars away; BackHomePage undoes this and then plays the rewards
 * that were held back. Slides aim at positions derived from the origin that MarkOrigin records
 * once, so it has to run before the first slide. Steps that must wait for layout or for other
 * components go through the main queue behind weak handles, because the page may be gone when they
 * run.
 */
#include "gui/home/Gui_PageHomeBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "framework/core/base/Format.h"
#include "framework/core/environment/LogMessage.h"
#include "framework/ludra/LudraDezApplication.h"
#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezMapper.h"
#include "framework/reactive/Disposables.h"
#include "gui/shell/CurrencyFlyEffectComponent.h"
#include "gui/shell/Gui_SpanVerticleLayoutBehavior.h"
#include "gui/shell/LayoutFields.h"
#include "gui/shell/ScreenDragPageComponent.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/HomeVos.h"
#include "helpers/StringHelper.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Tessil::Dez::Mapping::DezMapper;
using Varnik::Client::Rexes;
using Varnik::Client::VarnikClientGlobal;
using Platform::Vector3;
using Text = Varnik::Data::ClientText;

namespace {

void ShowObject(const Platform::Handle<Platform::SceneObject>& handle, bool shown) {
    if (auto obj = handle.Lock()) obj->SetActive(shown);
}
// For handles on a component: it switches the object that carries the component, and skips a dead
// handle or a component without an object.
template <class T>
void ShowOwner(const Platform::Handle<T>& handle, bool shown) {
    if (auto c = handle.Lock())
        if (auto* owner = c->Owner()) owner->SetActive(shown);
}

void UiLog(const char* line) { Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Debug, Tessil::String(line)); }

// Falls back to the device's UTC clock while no server time is known, so prices worked out from it
// follow that clock until then.
Tessil::DateTime ServerNow(const Varnik::Client::ClientGameDataCache& cache) {
    return cache.ServerTime() ? cache.ServerTime()->ServerNow() : Tessil::DateTime::UtcNow();
}

}  // namespace

// The mediators, the marked origin and the redraw count are left out, as they belong to one
// running page; the copy marks its own origin. A layout field added to LayoutKind has to be added
// here too, or copies would start with it empty.
Gui_PageHomeBehavior::Gui_PageHomeBehavior(const Gui_PageHomeBehavior& other)
    : MainUIPage(other), IHotpotToggleGroup(), CastlePage(other.CastlePage), StoveSlots(other.StoveSlots),
      CatSlots(other.CatSlots), HotpotSlots(other.HotpotSlots), BattleStates(other.BattleStates),
      TVBattleStates(other.TVBattleStates), TopBar(other.TopBar), BottomBar(other.BottomBar), PageBox(other.PageBox),
      Background(other.Background), ProtectBar(other.ProtectBar), BattleGoldIcon(other.BattleGoldIcon),
      BattleEmpty(other.BattleEmpty), ShipBtn(other.ShipBtn), ChallengeBtn(other.ChallengeBtn),
      IslandBtn(other.IslandBtn), FunctionBtn(other.FunctionBtn), ProfileBtn(other.ProfileBtn),
      EmptyAeraBtn(other.EmptyAeraBtn), CastleBtn(other.CastleBtn), PlayerInfoBtn(other.PlayerInfoBtn),
      DefenseSetupButton(other.DefenseSetupButton), BattleStateBtn(other.BattleStateBtn),
      TVBattleStateBtn(other.TVBattleStateBtn), ProtectText(other.ProtectText), UserName(other.UserName),
      BattleLabel(other.BattleLabel), BattleEmptyLabel(other.BattleEmptyLabel), Castle(other.Castle),
      RankIcon(other.RankIcon), DefenseGroup(other.DefenseGroup), DefenseTowerCount(other.DefenseTowerCount),
      CharacterLevelBar(other.CharacterLevelBar), HotpotToggles(other.HotpotToggles), BattleList(other.BattleList),
      CharactorLvTips(other.CharactorLvTips), RankText(other.RankText), RankTipBtn(other.RankTipBtn),
      BattleGoldText(other.BattleGoldText), MailButton(other.MailButton), MailStates(other.MailStates),
      NewIcon(other.NewIcon), GameSystemHighlights(other.GameSystemHighlights),
      OpenLevelDuration(other.OpenLevelDuration), _moveDistance(other._moveDistance) {}

LayoutKindDef Gui_PageHomeBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_PageHomeBehavior;
    const std::vector<std::string> any = {}, button = {"Button"}, toggle = {"Toggle"}, text = {"Text"},
                                   image = {"Image"}, digits = {"DigiImageGroup"}, tip = {"TooltipTrigger"};
    // The keys are the member names with a small first letter, except hotpotToggleGroup, which
    // fills HotpotToggles. They are plain strings, so renaming a member does not change its key.
    return LayoutKindOf<C>(
        "Gui_PageHomeBehavior",
        {Ref<C>("castlePage", &C::CastlePage, {"Gui_PageCastleBehavior"}),
         Ref<C>("stoveSlots", &C::StoveSlots, {"Gui_Group_CookingSlotBehavior"}),
         Ref<C>("catSlots", &C::CatSlots, {"Gui_Group_CatSlotBehavior"}),
         Ref<C>("hotpotSlots", &C::HotpotSlots, {"Gui_Group_HotpotSlotBehavior"}),
         Ref<C>("battleStates", &C::BattleStates, {"Gui_Group_BattleStateBehavior"}),
         Ref<C>("tVBattleStates", &C::TVBattleStates, {"Gui_Group_TVBattleBehavior"}),
         Ref<C>("topBar", &C::TopBar, any), Ref<C>("bottomBar", &C::BottomBar, any),
         Ref<C>("pageBox", &C::PageBox, any), Ref<C>("background", &C::Background, any),
         Ref<C>("protectBar", &C::ProtectBar, any), Ref<C>("battleGoldIcon", &C::BattleGoldIcon, any),
         Ref<C>("battleEmpty", &C::BattleEmpty, any), Ref<C>("shipBtn", &C::ShipBtn, button),
         Ref<C>("challengeBtn", &C::ChallengeBtn, button), Ref<C>("islandBtn", &C::IslandBtn, button),
         Ref<C>("functionBtn", &C::FunctionBtn, button), Ref<C>("profileBtn", &C::ProfileBtn, button),
         Ref<C>("emptyAeraBtn", &C::EmptyAeraBtn, button), Ref<C>("castleBtn", &C::CastleBtn, button),
         Ref<C>("playerInfoBtn", &C::PlayerInfoBtn, button),
         Ref<C>("defenseSetupButton", &C::DefenseSetupButton, button),
         Ref<C>("battleStateBtn", &C::BattleStateBtn, toggle),
         Ref<C>("tVBattleStateBtn", &C::TVBattleStateBtn, toggle),
         Ref<C>("protectText", &C::ProtectText, text), Ref<C>("userName", &C::UserName, text),
         Ref<C>("battleLabel", &C::BattleLabel, text), Ref<C>("battleEmptyLabel", &C::BattleEmptyLabel, text),
         Ref<C>("castle", &C::Castle, image), Ref<C>("rankIcon", &C::RankIcon, image),
         Ref<C>("defenseGroup", &C::DefenseGroup, any),
         Ref<C>("defenseTowerCount", &C::DefenseTowerCount, digits),
         Ref<C>("characterLevelBar", &C::CharacterLevelBar, {"ProgressBarComponent"}),
         Ref<C>("hotpotToggleGroup", &C::HotpotToggles, {"ToggleGroup"}),
         Ref<C>("battleList", &C::BattleList, {"Gui_SpanBehavior"}),
         Ref<C>("charactorLvTips", &C::CharactorLvTips, tip), Ref<C>("rankText", &C::RankText, digits),
         Ref<C>("rankTipBtn", &C::RankTipBtn, tip), Ref<C>("battleGoldText", &C::BattleGoldText, digits),
         Ref<C>("mailButton", &C::MailButton, toggle),
         Ref<C>("mailStates", &C::MailStates, {"Gui_Group_MailBehavior"}), Ref<C>("newIcon", &C::NewIcon, image),
         Refs<C>("gameSystemHighlights", &C::GameSystemHighlights, image),
         Float<C>("openLevelDuration", &C::OpenLevelDuration)});
}

void Gui_PageHomeBehavior::OnCopied(const Platform::CopyMap& map) {
    MainUIPage::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_PageHomeBehavior::Start() {
    auto self = Self<Gui_PageHomeBehavior>();
    // The hotpot items join the page's toggle group while the page lives.
    if (self) Provide<IHotpotToggleGroup>(std::shared_ptr<IHotpotToggleGroup>(self, static_cast<IHotpotToggleGroup*>(self.get())));
    // 1. The mediators go with the page.
    for (const auto& mediator : GetMediators<Gui_PageHomeBehavior>(self)) {
        if (!mediator) continue;
        // This reference keeps the mediator alive as long as the page; one that is also an engine
        // object is destroyed explicitly through Listeners.
        _mediators.push_back(mediator);
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator))
            Listeners += std::make_shared<Tessil::Dez::DisposableAction>([object] { object->Destroy(); });
    }
    // 2.
    BackHomePage();
    MarkOrigin();
    // 3. The ship opens the battle details.
    if (auto ship = ShipBtn.Lock())
        Listeners += ship->OnClick.Subscribe([] {
            if (auto mapper = DezMapper::Global())
                mapper->Handle<Varnik::ClientModel::BattleDetalVo>(Varnik::ClientModel::BattleDetalVo::Empty());
        });
    // 4. A script's castle shows at once and on every change.
    const Platform::Handle<Gui_PageHomeBehavior> weak(self);
    auto& custom = Rexes::CustomCastle();
    // The listener ignores the value it is handed: UpdateCastle reads the setting again and also
    // covers the case where it has become empty.
    Listeners += custom.Tree()->AddDataListener<Tessil::String>(
        custom.Path(), Tessil::Delegate<void(Tessil::String)>([weak](Tessil::String) {
            if (auto me = weak.Lock(); me && me->IsAlive()) me->UpdateCastle();
        }));
    UpdateCastle();
    // 5.
    for (const auto& handle : GameSystemHighlights) ShowOwner(handle, false);
    // 6.
    MainUIPage::Start();
}

void Gui_PageHomeBehavior::OnDestroy() {
    _mediators.clear();
    MainUIPage::OnDestroy();
}

void Gui_PageHomeBehavior::Update() {
    auto ship = ShipBtn.Lock();
    auto* obj = ship ? ship->Owner() : nullptr;
    if (!obj) return;
    const float t = GetEngine().Time();
    // The height swings around ShipBaseY. With a positive ShipSwing the ship is lowest at time 0,
    // at ShipBaseY - ShipSwing, and highest at time 3.14; a full swing takes about 6.28 units of
    // engine time. It is computed from the time and not added up, so it cannot drift.
    obj->SetLocalPosition(Vector3(0, -ShipSwing * std::cos(t) + ShipBaseY, 0));
}

void Gui_PageHomeBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto& data = DisplayedData();
    if (!data) return;
    ++_redraws;
    const auto& cache = VarnikClientGlobal::DataCache();
    // 1.
    UiLog("PageHomeBehavior PerformDisplay");
    // 2. Missing groups are skipped.
    if (auto stoves = StoveSlots.Lock()) stoves->PerformDisplay(std::make_shared<CookingSlotList>(data->CookingSlots));
    if (auto storage = HotpotSlots.Lock()) storage->PerformDisplay(std::make_shared<HotpotSlotList>(data->HotpotSlots));
    if (auto notices = BattleStates.Lock()) {
        // Without a cache the group still gets an empty list, so battles drawn earlier do not stay
        // on screen.
        BattleNotifyList list;
        if (cache) list = cache->GetBattleNotifyItemsList();
        notices->PerformDisplay(std::make_shared<BattleNotifyList>(std::move(list)));
    }
    if (auto cats = CatSlots.Lock()) cats->PerformDisplay(data);
    // 3. The name was written by a player: its tags show as written.
    if (auto bar = CharacterLevelBar.Lock()) bar->DisableLightOnFull = true;
    if (auto rank = RankText.Lock()) rank->UpdateText(Tessil::String(std::to_string(data->BattleRank)));
    if (auto name = UserName.Lock())
        name->Content = Varnik::Helpers::StringHelper::EscapeRichText(data->PlayerName.IsNull() ? std::string() : data->PlayerName.str());
    // 4.
    UpdateCastle();
    UpdateRankIcon();
    UpdateBattleGold();
    UpdateCharacterLevel();
    // 5.
    ShowObject(ProtectBar, Rexes::IsInProtectTime().Value());
    // 6.
    UiLog("PageHomeBehavior PerformDisplay OK");
    // 7. Once the lists have laid themselves out.
    const Platform::Handle<Gui_PageHomeBehavior> weak(Self<Gui_PageHomeBehavior>());
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
        // The page can be destroyed between queueing and running, so it is looked up again here.
        auto me = weak.Lock();
        if (!me || !me->IsAlive()) return;
        UiLog("PageHomeBehavior PerformDisplay QueueAction");
        me->UpdatePageMaxY();
    });
    // 8.
    ShowObject(DefenseGroup, false);
    // 9.
    const bool developer = cache && cache->Data() && cache->HasAuthority(Varnik::Model::DevAuthority::ModifyCurrency);
    // Needs a loaded record as well as the authority; the checks run in that order, so the
    // authority is not asked for before the data is there. Until then the button is hidden.
    ShowOwner(FunctionBtn, developer);
    // 10.
    CheckMail();
    // 11.
    if (auto tip = RankTipBtn.Lock()) tip->text = Text::GetTipsCurrentRankLevelFormat(cache ? cache->GetRankLevel() : 0);
    // 12.
    if (auto box = PageBox.Lock())
        if (auto layout = box->GetComponent<Gui_SpanVerticleLayoutBehavior>()) layout->UpdateDisplay();
}

// The light redraw for changed amounts: it rewrites the rank, price and level displays and leaves
// the slot groups, lists and castle alone. The price comes from the cache, so it is refreshed even
// when the page has no record.
void Gui_PageHomeBehavior::UpdateCurrency() {
    if (!IsStarted()) return;
    const auto& data = DisplayedData();
    if (auto rank = RankText.Lock(); rank && data) rank->UpdateText(Tessil::String(std::to_string(data->BattleRank)));
    UpdateBattleGold();
    UpdateCharacterLevel();
}

void Gui_PageHomeBehavior::ShowProtection(bool shown) { ShowObject(ProtectBar, shown); }

void Gui_PageHomeBehavior::SetProtectionText(const std::string& text) {
    if (auto t = ProtectText.Lock()) t->Content = text;
}

// Chooses the picture by a script's id if there is one, else by the character level: level 7 with
// no custom id looks up "Castle/7", while a custom id "Snow" looks up "Castle/Snow".
void Gui_PageHomeBehavior::UpdateCastle() {
    auto image = Castle.Lock();
    std::string id;
    const auto custom = Rexes::CustomCastle().Value();
    if (custom.IsNullOrEmpty()) {
        const auto& cache = VarnikClientGlobal::DataCache();
        const auto data = cache ? cache->Data() : nullptr;
        // With neither a custom id nor a record, the present picture is kept.
        if (!data) return;
        // Only the level's own picture resets the scale; a custom castle keeps the scale the
        // object has.
        if (image && image->Owner()) image->Owner()->SetLocalScale(Vector3(1, 1, 1));
        id = std::to_string(data->CharacterLevel);
    } else {
        id = custom.str();
    }
    // An id naming no picture leaves the castle without one.
    if (image) image->SpriteAsset = GetEngine().SpriteAssets().FindAs<Platform::Sprite>("Castle/" + id);
}

void Gui_PageHomeBehavior::UpdateRankIcon() {
    auto image = RankIcon.Lock();
    if (!image) return;
    const auto& cache = VarnikClientGlobal::DataCache();
    // Ranks below 1 use the first icon, so rank 0 looks up "Rank/1", as does a missing cache.
    const int32_t level = std::max(1, cache ? cache->GetRankLevel() : 1);
    auto sprite = GetEngine().SpriteAssets().FindAs<Platform::Sprite>("Rank/" + std::to_string(level));
    // Unlike the castle, a rank without a picture keeps the icon shown before.
    if (!sprite) return;
    // Compared by name, so a redraw at an unchanged rank does not assign the sprite again.
    if (!image->SpriteAsset || image->SpriteAsset->GetName().str() != sprite->GetName().str()) image->SpriteAsset = sprite;
}

void Gui_PageHomeBehavior::UpdateBattleGold() {
    ShowObject(BattleGoldIcon, true);
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!cache) return;
    // The price depends on the time it is asked for, so the digits are right for the moment of the
    // redraw and need another one to follow a change.
    const int32_t price = cache->GetRefreshBattlePrice(ServerNow(*cache));
    // The economy service decides if there is one; otherwise the cached gold is compared with the
    // price. With neither, the price stays marked as not affordable and is drawn red.
    bool affordable = false;
    if (auto economy = DezMapper::GlobalGet<Varnik::App::IEconomyService>())
        affordable = economy->CanUseGold(price);
    else if (const auto& data = cache->Data())
        affordable = data->Gold >= price;
    if (auto digits = BattleGoldText.Lock()) {
        digits->UpdateText(Tessil::String(std::to_string(price)));
        digits->UpdateColor(affordable ? Platform::Color::White() : Platform::Color(1, 0, 0));
    }
}

void Gui_PageHomeBehavior::UpdateCharacterLevel() {
    const auto& data = DisplayedData();
    const auto& cache = VarnikClientGlobal::DataCache();
    if (!data) return;
    const std::string level = Text::GetLvFormat(data->CharacterLevel);
    // 0 stands for "no next level" and also for a missing cache; the test on it below keeps the
    // division from running with 0. With 150 of 200 experience the bar is filled to 0.75, and the
    // casts keep this from becoming an integer division that would give 0.
    const int32_t next = cache ? cache->GetNextLevelExperience() : 0;
    if (auto bar = CharacterLevelBar.Lock()) {
        bar->SetText(Tessil::String(level));
        // At the top level the fill stays as it was.
        if (next != 0) bar->UpdateProgress(static_cast<float>(data->Experience) / static_cast<float>(next), false);
    }
    if (auto tip = CharactorLvTips.Lock()) {
        const std::string exp = std::to_string(data->Experience) + "/" + std::to_string(next);
        const std::string colored = "<color=#008800FF>" + Text::GetType_ExpFormat(exp) + "</color>";
        tip->text = Tessil::Fmt::FormatSafe("{0}{1} {2}", Text::Castle(), level, colored);
    }
}

// Records where the layout put the bars and the page box. Only the first call counts: a later one
// could catch a bar in mid-slide and make that its resting place. BackHomePage calls it from Start
// before any slide has begun, and the other callers do so ahead of their slides.
void Gui_PageHomeBehavior::MarkOrigin() {
    if (_originMarked) return;
    _originMarked = true;
    if (auto top = TopBar.Lock()) _topBarOrginPos = top->LocalPosition();
    if (auto bottom = BottomBar.Lock()) _bottomBarOrginPos = bottom->LocalPosition();
    if (auto box = PageBox.Lock()) {
        _pageOriginPosition = box->LocalPosition();
        _pageOrginScale = box->LocalScale();
    }
}

// Moves a bar to an absolute height, so asking twice for the same place does not push it further.
// With an origin of 100 and a distance of 300, the bottom bar goes to -200 however often a page is
// opened.
void Gui_PageHomeBehavior::SlideBar(const Platform::Handle<Platform::SceneObject>& bar, float y) {
    auto obj = bar.Lock();
    if (!obj) return;
    // A slide still running is stopped first; otherwise two tweens would pull the same bar to
    // different heights.
    GetEngine().Tweens().Kill(obj.get());
    GetEngine().Tweens().LocalMoveY(*obj, y, OpenLevelDuration);
}

// Looked up on each use, so an island map registered after this page has started is still found;
// callers have to expect null.
std::shared_ptr<IIslandPage> Gui_PageHomeBehavior::IslandPage() { return DezMapper::GlobalGet<IIslandPage>(); }

// Hides the home page and brings up the island map. If no map is registered, the page is still
// hidden and the bottom bar still leaves. The top bar stays in place here, unlike in OpenRankPage.
void Gui_PageHomeBehavior::OpenIsland() {
    // 1.
    if (Owner()) Owner()->SetActive(false);
    // 2. Without an island map its steps are skipped.
    auto island = IslandPage();
    if (island) {
        if (auto* placement = island->Placement()) {
            // Moved into place before it is activated, so it does not appear at its old position
            // first.
            placement->SetLocalPosition(Vector3(0, IslandPageY, 0));
            placement->SetActive(true);
        }
        island->UpdateDisplay();
    }
    // 3.
    Rexes::SubPageShowing().Value(true);
    MarkOrigin();
    if (island) {
        // 4.
        std::weak_ptr<IIslandPage> weakIsland = island;
        // The action is given to the island page itself, so a strong pointer in it could keep the
        // page alive through its own callback.
        island->AddStartedAction([weakIsland] {
            if (auto page = weakIsland.lock()) page->ScreenToShipPosition(0);
        });
        // 5. Each unlock plays once.
        const auto site = Rexes::LastUnlockedSite().Value();
        if (!site.IsNullOrEmpty()) {
            // The stored id is emptied before the animation starts; site is a copy, so it still
            // names the place to play. The next opening finds the empty id and skips this step.
            Rexes::LastUnlockedSite().Value(Tessil::String(""));
            island->DoSiteUnlockAnimation(site);
        }
        const auto level = Rexes::LastUnlockedLevel().Value();
        if (!level.IsNullOrEmpty()) {
            Rexes::LastUnlockedLevel().Value(Tessil::String(""));
            island->DoLevelUnlockAnimation(level);
        }
    }
    // 6.
    SlideBar(BottomBar, _bottomBarOrginPos.y - _moveDistance);
}

// Hides the home page, shows the castle ladder, and slides both bars out. The scroll to the
// player's level is put off, since it needs an entry that has been placed.
void Gui_PageHomeBehavior::OpenRankPage() {
    // 1.
    if (Owner()) Owner()->SetActive(false);
    Rexes::SubPageShowing().Value(true);
    // 2.
    auto castle = CastlePage.Lock();
    if (castle && castle->Owner()) {
        castle->Owner()->SetLocalPosition(Vector3(0, CastlePageY, 0));
        castle->Owner()->SetActive(true);
        castle->SetIsOpen(true);
    }
    MarkOrigin();
    // 3. Two turns of the queue after the ladder has started.
    if (castle) {
        const Platform::Handle<Gui_PageCastleBehavior> weak(castle);
        // Waiting for the start matters because the ladder's redraw does nothing before it, and
        // the scroll silently returns while no entry is remembered. The handle is checked only in
        // the innermost step, as the page can go away during either turn.
        castle->AddStartedAction([weak] {
            Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
                Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak] {
                    if (auto page = weak.Lock(); page && page->IsAlive()) page->ScrollToCurrentRankLevel();
                });
            });
        });
    }
    // 4.
    SlideBar(TopBar, _topBarOrginPos.y + _moveDistance);
    // The bars leave in opposite directions: with origins at 500 and -500 and a distance of 200,
    // they end at 700 and -700.
    SlideBar(BottomBar, _bottomBarOrginPos.y - _moveDistance);
}

// Restores the home view from whichever page is open. Start calls it too, so each step has to work
// when nothing was opened: closing an inactive page or sliding a bar to where it already rests
// changes nothing visible.
void Gui_PageHomeBehavior::BackHomePage() {
    // 1.
    if (Owner()) Owner()->SetActive(true);
    MarkOrigin();
    // Closing only deactivates the castle page; its ladder entries are kept for the next opening.
    if (auto castle = CastlePage.Lock()) castle->SetIsOpen(false);
    // 2.
    if (auto bottom = BottomBar.Lock()) {
        // The bottom bar returns in all three coordinates, while SlideBar restores the height
        // alone, so this tween is started directly and has to stop the running one itself.
        GetEngine().Tweens().Kill(bottom.get());
        GetEngine().Tweens().LocalMove(*bottom, _bottomBarOrginPos, OpenLevelDuration);
    }
    SlideBar(TopBar, _topBarOrginPos.y);
    // 3.
    Rexes::SubPageShowing().Value(false);
    if (auto island = IslandPage())
        if (auto* placement = island->Placement()) placement->SetActive(false);
    // 4.
    if (Rexes::OpenDoorTargetPage().Value() == Varnik::Functions::PageId::Home) Rexes::GuiCheckTweenToHotpot().Invoke();
    // 5.
    PlayDelayedRewards();
}

// Plays the rewards, stars and rank points held back while the player was away, one after the
// other, starting from the ship. It is queued, so the values are read when the queue runs and not
// when the page is opened.
void Gui_PageHomeBehavior::PlayDelayedRewards() {
    std::weak_ptr<CurrencyFlyEffectComponent> weakFly = DezMapper::GlobalGet<CurrencyFlyEffectComponent>();
    const Platform::Handle<Gui_PageHomeBehavior> weak(Self<Gui_PageHomeBehavior>());
    Tessil::LudraDez::LudraDezApplication::QueueActionToMain([weak, weakFly] {
        auto me = weak.Lock();
        // Leaving here does not touch the stored values, so they remain for a page that is alive
        // later.
        if (!me || !me->IsAlive()) return;
        auto fly = weakFly.lock();
        auto ship = me->ShipBtn.Lock();
        const Platform::SceneObject* from = ship ? ship->Owner() : nullptr;
        float delay = 0;
        if (auto rewards = Rexes::DelayRewards().Value()) {
            // Emptied before the effect starts, so a second queued run finds nothing to repeat;
            // rewards still holds them for the call below.
            Rexes::DelayRewards().Value(nullptr);
            if (fly) delay = fly->StartRewardFly(rewards, from, RewardFlyDelay);
        }
        // Each effect returns the delay for the next. If the rewards return 1.5, the stars get
        // 1.5, and what they return goes to the rank. An effect with nothing to show is skipped
        // and passes the delay on unchanged.
        if (const int32_t stars = Rexes::DelayStar().Value(); stars > 0 && fly) delay = fly->StartStarFly(stars, from, delay);
        if (const int32_t rank = Rexes::DelayRank().Value(); rank > 0 && fly) delay = fly->StartRankFly(rank, from, delay);
        // Reset even when no effect component was found: the amounts are then dropped without an
        // animation and do not turn up at a later visit.
        Rexes::DelayStar().Value(0);
        Rexes::DelayRank().Value(0);
    });
}

void Gui_PageHomeBehavior::BattleListSwitch(bool battle) {
    ShowOwner(BattleStates, battle);
    ShowOwner(TVBattleStates, !battle);
}

// Fits the page to the battle list. A list 400 high sets the drag limit to 400 + PageLimitBase; an
// empty or missing one leaves PageLimitBase alone and shows the "empty" object. The height is
// valid only after layout, which is why UpdateDisplay queues this call.
void Gui_PageHomeBehavior::UpdatePageMaxY() {
    auto span = BattleList.Lock();
    const float height = span ? span->Height : 0.0f;
    ShowObject(BattleEmpty, height <= 0);
    auto box = PageBox.Lock();
    if (auto drag = box ? box->GetComponent<ScreenDragPageComponent>() : nullptr) drag->MaxY = height + PageLimitBase;
}

// Reads the flag from the cached record and not from the displayed one; without a record the icon
// is hidden.
void Gui_PageHomeBehavior::CheckMail() {
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    ShowOwner(NewIcon, data && data->NewMailFlag);
}

// Gives null both for an index outside the list and for an image that no longer exists, so callers
// need a single check. With 3 entries, index 3 is already outside.
std::shared_ptr<Platform::Image> Gui_PageHomeBehavior::GameSystemHighlight(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= GameSystemHighlights.size()) return nullptr;
    return GameSystemHighlights[static_cast<size_t>(index)].Lock();
}

}  // namespace VarnikScripts::GuiComponent
