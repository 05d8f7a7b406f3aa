/*
 * Supplies the challenge chest's own parts to the shared progress chest: the star limit from the
 * configuration, the record from the client's data cache, and the look for full and not full.
 */
#include "gui/home/Gui_Chest_ChallengeBehavior.h"

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/home/ChestProgressFields.h"
#include "model/definitions/TazenGameConfig.h"
#include "model/player/GameData.h"

namespace VarnikScripts::GuiComponent {

LayoutKindDef Gui_Chest_ChallengeBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Chest_ChallengeBehavior;
    // ChestProgressFields combines the base widget's fields with the two declared here.
    return LayoutKindOf<C>("Gui_Chest_ChallengeBehavior",
                           ChestProgressFields<C>({Ref<C>("star", &C::Star, {}),
                                                   Ref<C>("textImage", &C::TextImage, {"Image"})}));
}

void Gui_Chest_ChallengeBehavior::OnCopied(const Platform::CopyMap& map) { RemapLayoutFields(*this, map); }

int32_t Gui_Chest_ChallengeBehavior::Limit() const {
    const auto config = Varnik::Model::TazenGameConfig::Default();
    // Without a configuration the limit is 0, and CanOpen then holds for any value from 0 up.
    return config ? config->ChallengeChestStar : 0;
}

std::shared_ptr<Varnik::Model::ChestState> Gui_Chest_ChallengeBehavior::CachedState() const {
    const auto& cache = Varnik::Client::VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    // Null when the cache or its player data is absent.
    return data ? data->ChallengeChest : nullptr;
}

void Gui_Chest_ChallengeBehavior::ShowFullness(bool full) {
    // Sprite and star change together, each skipped if the layout left it out.
    if (auto image = TextImage.Lock()) image->SpriteAsset = full ? OpenSprite : ChestSprite;
    if (auto star = Star.Lock()) star->SetActive(!full);
}

}  // namespace VarnikScripts::GuiComponent
