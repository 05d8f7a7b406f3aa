/*
 * Plays the change from one castle picture to the next for the player's character level.
 * SetupWindows reads that level from the client's data cache, maps it to two castle numbers, loads
 * their sprites and then starts delayed fade and scale tweens on both images. It can be called
 * again while an earlier play is still running, since it kills the running tweens first.
 */
#include "gui/home/CastleLevelupComponent.h"

#include <algorithm>
#include <string>

#include "client/ClientGameDataCache.h"
#include "client/VarnikClientGlobal.h"
#include "gui/shell/LayoutFields.h"
#include "helpers/ResPathHelper.h"
#include "model/player/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/WidgetTweens.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Client::VarnikClientGlobal;

LayoutKindDef CastleLevelupComponent::LayoutKind() {
    using namespace LayoutFields;
    using C = CastleLevelupComponent;
    return LayoutKindOf<C>("CastleLevelupComponent", {Ref<C>("oldCastle", &C::OldCastle, {"Image"}),
                                                      Ref<C>("newCastle", &C::NewCastle, {"Image"}),
                                                      Ref<C>("content", &C::Content, {"Text"})});
}

void CastleLevelupComponent::OnCopied(const Platform::CopyMap& map) {
    DezBehaviour::OnCopied(map);
    RemapLayoutFields(*this, map);
}

int32_t CastleLevelupComponent::NewCastleOf(int32_t level) { return std::min(level, LastCastle); }

// Level 7 gives 6 beside a new castle of 7. Level 12 or 15 is capped to 12 by NewCastleOf, and 12
// is returned here as well, so both images then show the same castle.
int32_t CastleLevelupComponent::OldCastleOf(int32_t level) {
    const int32_t fresh = NewCastleOf(level);
    return fresh == LastCastle ? LastCastle : fresh - 1;
}

void CastleLevelupComponent::SetupWindows() {
    if (Owner()) Owner()->SetActive(true);
    const auto& cache = VarnikClientGlobal::DataCache();
    const auto data = cache ? cache->Data() : nullptr;
    // Without player data the level counts as 0, and the panel still opens and plays.
    const int32_t level = data ? data->CharacterLevel : 0;
    auto old = OldCastle.Lock();
    auto fresh = NewCastle.Lock();
    // Art without the picture keeps the one shown.
    const auto picture = [this](const std::shared_ptr<Platform::Image>& image, int32_t castle) {
        if (!image) return;
        if (auto sprite = Produce<Platform::Sprite>(
                Tessil::String(Varnik::Helpers::ResPathHelper::Path_Castle + std::to_string(castle))))
            image->SpriteAsset = sprite;
    };
    picture(fresh, NewCastleOf(level));
    picture(old, OldCastleOf(level));

    auto& tweens = GetEngine().Tweens();
    // A second play starts from a whole old castle, not from where the last
    // one left it.
    if (old && old->Owner()) {
        // The fade is keyed to the image and the scale to its owner object, so both targets have
        // to be killed before the alpha and scale are reset.
        tweens.Kill(old.get());
        tweens.Kill(old->Owner());
        old->GraphicColor.a = 1;
        old->Owner()->SetLocalScale(Vector3(1, 1, 1));
        // Both images use the same Delay and Duration, so the old castle vanishes as the new one
        // reaches full size, 0.2 + 0.3 = 0.5 after the call.
        Platform::WidgetTweens::FadeTo(tweens, *old, 0.0f, Duration)->SetDelay(Delay);
        tweens.Scale(*old->Owner(), 0.0f, Duration)->SetDelay(Delay);
    }
    if (fresh && fresh->Owner()) {
        tweens.Kill(fresh.get());
        tweens.Kill(fresh->Owner());
        fresh->Owner()->SetLocalScale(Vector3(0, 0, 0));
        Platform::WidgetTweens::FadeTo(tweens, *fresh, 1.0f, Duration)->SetDelay(Delay);
        tweens.Scale(*fresh->Owner(), 1.0f, Duration)->SetDelay(Delay);
    }
    // The text takes the uncapped level: at level 15 the pictures are castle 12 but the text is
    // built from 15.
    if (auto text = Content.Lock()) text->Content = Varnik::Data::ClientText::GetCastleLevelupFormat(level);
}

}  // namespace VarnikScripts::GuiComponent
