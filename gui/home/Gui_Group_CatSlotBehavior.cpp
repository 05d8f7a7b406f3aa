/*
 * Passes the player's record on to the four cats and decides in every frame which of them are
 * active. Two things feed it: cache pushes redraw the cats with current data, and changes in the
 * cache's model tree re-read the open flags. Reading the flags does not touch the scene; Update
 * combines them with each cat's height as seen by the camera. The flags begin as closed, so no cat
 * counts as open until Start has read them.
 */
#include "gui/home/Gui_Group_CatSlotBehavior.h"

#include "framework/reactive/DezTree.h"
#include "game/views/SceneObjectHelper.h"
#include "gui/home/CatSupport.h"
#include "gui/shell/LayoutFields.h"
#include "protocol/VitalityMessages.h"
#include "protocol/CharacterMessages.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent {

using Varnik::Model::GameDataCache;
using Varnik::Model::GameSystemEnum;

namespace {

// Without a cache every system counts as closed, so the cats stay hidden.
bool Opened(GameSystemEnum system) {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache && cache->IsGameSystemOpened(system);
}

}  // namespace

void Gui_Group_CatSlotBehavior::Start() {
    auto me = Self<Gui_Group_CatSlotBehavior>();
    // The mediators are kept so that OnDestroy can destroy them together with the group.
    for (const auto& mediator : GetMediators<Gui_Group_CatSlotBehavior>(me))
        if (mediator) _mediators.push_back(mediator);
    const Platform::Handle<Gui_Group_CatSlotBehavior> weak(me);
    // The pushed value is ignored and the player's whole record is fetched instead, so one handler
    // fits both events below, whatever they carry.
    auto redraw = [weak](const auto&) {
        auto group = weak.Lock();
        const auto data = CatSupport::Data();
        if (group && group->IsAlive() && data) group->PerformDisplay(data);
    };
    CatSupport::Follow(Listeners, &GameDataCache::GoldCatStateUpdated, redraw);
    CatSupport::Follow(Listeners, &GameDataCache::OpenGameSystemUpdated, redraw);
    // Read once here, so the flags are right even if no system changes later.
    ReadFlags();
    // The cache sets "GameDataMapped.OpenSystems" + the system's name when the
    // server opens it; each change re-reads the flags.
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    if (cache && cache->ModelTree()) {
        const auto& tree = cache->ModelTree();
        for (const char* system : {"GoldCat", "RingCat", "ProtectCat", "ChallengeCat"}) {
            Listeners += tree->AddDataListener<bool>(GameDataCache::Dez_Mapped_OpenSystems() + Tessil::String(system),
                                                     Tessil::Delegate<void(bool)>([weak](bool) {
                                                         if (auto group = weak.Lock(); group && group->IsAlive())
                                                             group->ReadFlags();
                                                     }));
        }
    }
    ViewBehaviourOf::Start();
}

void Gui_Group_CatSlotBehavior::OnDestroy() {
    // Only a mediator that is also a Tessil object has a Destroy to call; the others are just
    // released when the list is cleared.
    for (const auto& mediator : _mediators)
        if (auto object = std::dynamic_pointer_cast<Tessil::Object>(mediator)) object->Destroy();
    _mediators.clear();
    ViewBehaviourOf::OnDestroy();
}

LayoutKindDef Gui_Group_CatSlotBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Group_CatSlotBehavior;
    return LayoutKindOf<C>("Gui_Group_CatSlotBehavior",
                           {Ref<C>("goldCat", &C::GoldCat, {"Gui_Item_CatGoldBehavior"}),
                            Ref<C>("ringCat", &C::RingCat, {"Gui_Item_CatRingBehavior"}),
                            Ref<C>("protectionCat", &C::ProtectionCat, {"Gui_Item_CatProtectBehavior"}),
                            Ref<C>("challegeCat", &C::ChallegeCat, {"Gui_Item_CatChallengeBehavior"})});
}

void Gui_Group_CatSlotBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

void Gui_Group_CatSlotBehavior::ReadFlags() {
    _isGoldCatOpen = Opened(GameSystemEnum::GoldCat);
    _isRingCatOpen = Opened(GameSystemEnum::RingCat);
    _isProtectedCatOpen = Opened(GameSystemEnum::ProtectCat);
    _isChallengeCatOpen = Opened(GameSystemEnum::ChallengeCat);
}

void Gui_Group_CatSlotBehavior::UpdateDisplay() {
    const auto& data = DisplayedData();
    if (!data) return;
    if (auto gold = GoldCat.Lock()) gold->PerformDisplay(data);
    if (auto ring = RingCat.Lock()) ring->PerformDisplay(data);
    // The protection and challenge cats take only their own part of the record, while the gold and
    // ring cats get the whole of it.
    if (auto protect = ProtectionCat.Lock()) protect->PerformDisplay(data->ProtectionCat);
    if (auto challenge = ChallegeCat.Lock()) challenge->PerformDisplay(data->ChallengeChest);
}

void Gui_Group_CatSlotBehavior::Update() {
    // The band is in the main camera's world units; a screen canvas places
    // its views in pixels, so each cat is seen through the camera (without a
    // camera its own position stands).
    auto camera = Platform::Camera::Main(GetEngine());
    auto* seen = camera ? camera->Owner() : nullptr;
    // A closed cat is inactive wherever it stands; an open one follows the band. The group does
    // this for its cats, so one that was switched off can be switched on again.
    auto place = [seen](Platform::Component* item, bool open) {
        auto* object = item ? item->Owner() : nullptr;
        if (!object) return;
        if (!open) {
            object->SetActive(false);
            return;
        }
        if (!seen) {
            Varnik::Helpers::SceneObjectHelper::ScrollSetActive(*object, MinY, MaxY, nullptr, nullptr);
            return;
        }
        const float y = Platform::Canvas::TransferPoint(*object, object->Position(), *seen).y;
        // Strict on both sides: a cat at 9.4 is shown, one at exactly 9.5 is hidden.
        const bool inside = MinY < y && y < MaxY;
        if (inside != object->ActiveSelf()) object->SetActive(inside);
    };
    // The raw pointer is good for this call only: the locked temporary lives until place returns,
    // and place keeps nothing. A cat that is gone gives null and is skipped.
    place(GoldCat.Lock().get(), _isGoldCatOpen);
    place(ProtectionCat.Lock().get(), _isProtectedCatOpen);
    place(RingCat.Lock().get(), _isRingCatOpen);
    place(ChallegeCat.Lock().get(), _isChallengeCatOpen);
}

}  // namespace VarnikScripts::GuiComponent
