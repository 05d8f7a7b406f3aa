/*
 * Supplies the ring chest's own answers to the progress widget it derives from: how many rings are
 * needed, whether the player has them, which cached record to draw and how the full state looks.
 * Data comes from the client's cache and the default configuration, with zero or null standing in
 * when either is absent.
 */
#include "gui/home/Gui_Chest_RingBehavior.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/home/ChestProgressFields.h"
#include "model/definitions/PlayerConfig.h"
#include "model/player/GameData.h"

namespace VarnikScripts::GuiComponent {

namespace {

std::shared_ptr<Varnik::Model::GameData> PlayerData() {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    return cache ? cache->Data() : nullptr;
}

}  // namespace

LayoutKindDef Gui_Chest_RingBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Chest_RingBehavior;
    return LayoutKindOf<C>("Gui_Chest_RingBehavior",
                           ChestProgressFields<C>({Ref<C>("ring", &C::Ring, {}),
                                                   Ref<C>("textImage", &C::TextImage, {"Text"})}));
}

void Gui_Chest_RingBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

int32_t Gui_Chest_RingBehavior::Limit() const {
    const auto config = Varnik::Model::PlayerConfig::Default();
    return config ? config->CurrencyBankingMax : 0;
}

bool Gui_Chest_RingBehavior::CanOpen() const {
    const auto data = PlayerData();
    // Reaching the limit is enough: with a limit of 50, 49 rings cannot open the chest and 50 can.
    return (data ? data->Ring : 0) >= Limit();
}

std::shared_ptr<Varnik::Model::ChestState> Gui_Chest_RingBehavior::CachedState() const {
    const auto data = PlayerData();
    return data ? data->RingChest : nullptr;
}

void Gui_Chest_RingBehavior::ShowFullness(bool full) {
    // The two handles are locked separately, so a layout missing one still updates the other.
    if (auto label = TextImage.Lock()) label->Content = full ? OpenLabel : CardLabel;
    if (auto ring = Ring.Lock()) ring->SetActive(!full);
}

}  // namespace VarnikScripts::GuiComponent
