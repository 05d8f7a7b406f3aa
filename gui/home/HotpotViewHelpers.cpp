/*
 * Gives the stoves and the hotpot storage one set of slot operations, with the differences between
 * them held in Slots<Kind>. The templates look up the client's data cache at each call and have a
 * fallback when there is none. A purchase goes from BuySlot through the economy's answer to Send,
 * and slot changes come back through OnSlotPush, which hands on the cache's list. The other
 * helpers serve widgets, item flights, chests and the clock; failures go to the global mapper.
 */
#include "gui/home/HotpotViewHelpers.h"

#include "client/ClientGameDataCache.h"
#include "client/ServerDateTime.h"
#include "framework/core/base/Clock.h"
#include "framework/reactive/Disposables.h"
#include "game/board/StatusCodeHelper.h"
#include "game/views/EffectHelper.h"
#include "gui/viewmodels/DialogVos.h"
#include "helpers/DateTimeHelper.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "protocol/ChestMessages.h"
#include "protocol/HotpotMessages.h"
#include "registry/IEconomyService.h"
#include "registry/Rexes.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent::HotpotViews {

using Cache = Varnik::Client::ClientGameDataCache;
using Sender = Varnik::Protocol::Updaters::ProtocolSender;
namespace P = Varnik::Protocol;

namespace {

// What differs between the two kinds where they do the same.
template <class Kind>
struct Slots;

// Both specializations must offer the same names, since the templates below use them without
// knowing the kind.
template <>
struct Slots<CookingSlotKind> {
    using Push = P::CookingSlotStateNotify;
    using Open = P::OpenCookingSlot;
    // Send puts this name into the client error it reports when sending throws.
    static constexpr const char* OpenName = "OpenCookingSlot";
    static auto& Pushed(Cache& cache) { return cache.CookingSlotUpdated; }
    static const SlotRecords<CookingSlotKind>& Records(const Varnik::Model::GameData& data) {
        return data.CookingSlots;
    }
    static bool CanOpen(const Cache& cache, int32_t index) { return cache.CanCookingSlotOpen(index); }
    static int32_t Level(const Cache& cache, int32_t index) { return cache.GetCookingSlotOpenLevel(index); }
    static int32_t Price(const Cache& cache, int32_t index) { return cache.GetCookingSlotOpenPrice(index); }
    static auto Send(Sender& sender, const std::shared_ptr<Open>& request) {
        return sender.SendOpenCookingSlot(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    }
};

template <>
struct Slots<HotpotSlotKind> {
    using Push = P::HotpotSlotStateNotify;
    using Open = P::OpenHotpotSlot;
    static constexpr const char* OpenName = "OpenHotpotSlot";
    static auto& Pushed(Cache& cache) { return cache.HotpotSlotUpdated; }
    static const SlotRecords<HotpotSlotKind>& Records(const Varnik::Model::GameData& data) {
        return data.HotpotSlots;
    }
    static bool CanOpen(const Cache& cache, int32_t index) { return cache.CanHotpotSlotOpen(index); }
    static int32_t Level(const Cache& cache, int32_t index) { return cache.GetHotpotSlotOpenLevel(index); }
    static int32_t Price(const Cache& cache, int32_t index) { return cache.GetHotpotSlotOpenPrice(index); }
    static auto Send(Sender& sender, const std::shared_ptr<Open>& request) {
        return sender.SendOpenHotpotSlot(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    }
};

void ShowNotEnoughCharacterLevel() {
    auto dialog = std::make_shared<Varnik::ClientModel::OkDialogVo>();
    dialog->Message = Tessil::String(Varnik::Helpers::StatusCodeHelper::GetText("NotEnoughCharacterLevel"));
    if (auto mapper = Tessil::Dez::Mapping::DezMapper::Global())
        mapper->Handle<Varnik::ClientModel::OkDialogVo>(dialog);
}

}  // namespace

template <class Kind>
std::shared_ptr<Tessil::IDisposable> OnSlotPush(std::function<void(const std::shared_ptr<SlotRecords<Kind>>&)> redraw) {
    // Without a cache there is no event to listen to, so the caller gets null and no later
    // subscription is tried.
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (!cache) return nullptr;
    using Push = typename Slots<Kind>::Push;
    typename Tessil::Dez::DezEventHandle<std::shared_ptr<Push>>::Callback pushed(
        [redraw = std::move(redraw)](const std::shared_ptr<Push>&) {
            // The cache is looked up again at each push, so the callback holds none and does
            // nothing once the cache or its data is gone.
            const auto& c = Varnik::Client::VarnikClientGlobal::DataCache();
            if (!c || !c->Data() || !redraw) return;
            // The push's own content is not read. The redraw gets a new vector, which later
            // additions to the player's list don't change, but its pointers still share the
            // records.
            redraw(std::make_shared<SlotRecords<Kind>>(Slots<Kind>::Records(*c->Data())));
        });
    Slots<Kind>::Pushed(*cache).AddListener(pushed);
    // A weak pointer keeps an undisposed subscription from holding the cache alive; if the cache
    // went first, disposing does nothing.
    std::weak_ptr<Cache> weakCache = cache;
    return std::make_shared<Tessil::Dez::DisposableAction>([weakCache, pushed] {
        if (auto c = weakCache.lock()) Slots<Kind>::Pushed(*c).RemoveListener(pushed);
    });
}

template <class Kind>
bool CanSlotOpen(int32_t index) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // Without a cache no slot can be opened, so BuySlot then shows the level dialog too.
    return cache && Slots<Kind>::CanOpen(*cache, index);
}

template <class Kind>
int32_t SlotOpenLevel(int32_t index) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache ? Slots<Kind>::Level(*cache, index) : 0;
}

template <class Kind>
int32_t SlotOpenPrice(int32_t index) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache ? Slots<Kind>::Price(*cache, index) : 0;
}

template <class Kind>
void BuySlot(int32_t index, const std::shared_ptr<Varnik::App::IEconomyService>& economy, std::function<bool()> alive) {
    // The level is tested before the economy is asked, so a player below it never sees the price
    // question.
    if (!CanSlotOpen<Kind>(index)) {
        ShowNotEnoughCharacterLevel();
        return;
    }
    if (!economy) return;
    economy->TestGoldOrDiamond(
        SlotOpenPrice<Kind>(index),
        [index, alive](Varnik::App::ConsumeState state) {
            // The view may have gone while the question was open; an empty `alive` means that no
            // such test is wanted.
            if (state == Varnik::App::ConsumeState::Cancel || (alive && !alive())) return;
            auto request = std::make_shared<typename Slots<Kind>::Open>();
            request->Index = index;
            // An answer other than UseDiamond that gets this far sends false.
            request->ConsumeDiamond = state == Varnik::App::ConsumeState::UseDiamond;
            // Capturing by reference works because Send runs the lambda before it returns. The
            // future is empty without a sender or after a throw, which Send has already reported.
            auto future = Send(Slots<Kind>::OpenName, [&](Sender& s) { return Slots<Kind>::Send(s, request); });
            if (!future) return;
            future->OnError([alive](const std::shared_ptr<Tessil::ErrorResult>& error) {
                if (!alive || alive()) ReportError(error);
            });
        },
        true);
}

// The template bodies are in this source, so each kind is instantiated here for the other sources
// to link against. A further kind needs its own Slots specialization and a line below.
#define VARNIK_HOTPOT_SLOT_KIND(Kind)                                                                              \
    template std::shared_ptr<Tessil::IDisposable> OnSlotPush<Kind>(                                                \
        std::function<void(const std::shared_ptr<SlotRecords<Kind>>&)>);                                           \
    template bool CanSlotOpen<Kind>(int32_t);                                                                      \
    template int32_t SlotOpenLevel<Kind>(int32_t);                                                                 \
    template int32_t SlotOpenPrice<Kind>(int32_t);                                                                 \
    template void BuySlot<Kind>(int32_t, const std::shared_ptr<Varnik::App::IEconomyService>&, std::function<bool()>);
VARNIK_HOTPOT_SLOT_KIND(CookingSlotKind)
VARNIK_HOTPOT_SLOT_KIND(HotpotSlotKind)
#undef VARNIK_HOTPOT_SLOT_KIND

void ControllerEvent(std::string_view key) {
    Varnik::Client::Rexes::DoControllerEvent().Invoke(Tessil::String(std::string(key)));
}

Landing LiftForFlight(Platform::SceneObject& item, const Platform::SceneObject* slot, Platform::Vector3 from) {
    // Both positions are read before the item moves: the local one is relative to the parent it is
    // about to leave.
    const Landing landing{item.Position(), item.LocalPosition()};
    // A tween still running would go on changing the item during the new flight.
    item.GetEngine().Tweens().Kill(&item);
    item.SetParent(slot ? slot->Parent() : nullptr, true);
    item.SetAsLastSibling();
    item.SetPosition(from);
    return landing;
}

void SetLight(const Platform::Handle<Platform::Image>& light, bool on) {
    auto image = light.Lock();
    if (!image) return;
    // The object is switched before the effect is, and an image without an owner still gets the
    // effect call.
    if (auto* owner = image->Owner()) owner->SetActive(on);
    Varnik::Helpers::EffectHelper::LightEffect(*image, on);
}

void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content) {
    if (auto t = text.Lock()) t->Content = content;
}

Tessil::DateTime ServerNow() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // A cache that has no server time yet also falls back to the device's clock.
    if (cache && cache->ServerTime()) return cache->ServerTime()->ServerNow();
    return Tessil::Clock::UtcNow();
}

std::string RemainingText(Tessil::TimeSpan span) { return Varnik::Helpers::DateTimeHelper::GetRemainingString(span); }

std::string OpenLevelLine(int32_t level) { return Varnik::Data::ClientText::GetLvOpenFormat(std::to_string(level)); }

int32_t PlayerGold() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    // With 0 as the fallback, a slot priced at 100 is drawn as unaffordable, since 0 >= 100 is
    // false.
    return cache && cache->Data() ? cache->Data()->Gold : 0;
}

std::string OwnId(const Platform::Component& view) {
    // A tree component with an empty id counts as none; a view without an owner as well gives an
    // empty string.
    if (auto tree = view.GetComponent<Tessil::LudraDez::DezTreeComponent>(); tree && !tree->Id.IsNullOrEmpty())
        return tree->Id.str();
    return view.Owner() ? view.Owner()->GetName().str() : std::string();
}

void DestroySceneObject(Platform::SceneObject* obj) {
    if (obj) obj->GetEngine().Destroy(obj);
}

void ReportError(const std::shared_ptr<Tessil::ErrorResult>& error) {
    if (!error) return;
    if (auto mapper = Tessil::Dez::Mapping::DezMapper::Global()) mapper->Handle<Tessil::ErrorResult>(error);
}

void SendOpenChest(Varnik::Model::ChestTypes type,
                   std::function<void(const std::shared_ptr<Varnik::Protocol::OpenChestResult>&)> opened) {
    auto request = std::make_shared<Varnik::Protocol::OpenChest>();
    request->ChestType = type;
    request->ConsumeDiamond = false;
    auto future = Send("OpenChest", [&](Varnik::Protocol::Updaters::ProtocolSender& s) {
        return s.SendOpenChest(request, Tessil::Networking::NetworkDeliveryMethods::Default, RequestChannel);
    });
    // With no future `opened` is never called, so a caller can't count on it to end a waiting
    // state.
    if (!future) return;
    future->OnResult([opened = std::move(opened)](const std::shared_ptr<Varnik::Protocol::OpenChestResult>& result) {
              if (opened) opened(result);
          })
        .OnError(ReportError);
}

void SpinForever(Platform::SceneObject& object) {
    auto& tweens = object.GetEngine().Tweens();
    // Killing the object's tweens first keeps a second call from adding another rotation to the
    // first.
    tweens.Kill(&object);
    // Incremental loops start where the last one ended: 0 to 90 degrees, then 90 to 180, so a full
    // turn takes four seconds. Linear easing keeps the speed even across the joins, and -1 repeats
    // without end.
    tweens.LocalRotate(object, Platform::Vector3(0, 0, 90), 1.0f)
        ->SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Incremental);
}

}  // namespace VarnikScripts::GuiComponent::HotpotViews
