/*
 * Draws one castle level: its picture, name, score band and the cards of the pets belonging to
 * that level. UpdateDisplay first brings RankLevel into the range of the configured bands, and
 * everything after it uses the corrected value. The cards are made by a factory, placed under the
 * grid and remembered as handles, and each redraw destroys the old ones first. GetItemSpace works
 * out the height of an entry separately, from the level passed to it, without needing the cards to
 * exist.
 */
#include "gui/home/Gui_Item_CastleBehavior.h"

#include <algorithm>
#include <climits>
#include <string>

#include "framework/core/helpers/ArrayHelper.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/ICardImageFactory.h"
#include "gui/shell/LayoutFields.h"
#include "helpers/ResPathHelper.h"
#include "model/battle/BattleConfig.h"
#include "model/definitions/PetInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"
#include "texts/ClientText.h"

namespace VarnikScripts::GuiComponent {

using Platform::Vector3;
using Varnik::Model::BattleConfig;
using Varnik::Model::PetInfo;

LayoutKindDef Gui_Item_CastleBehavior::LayoutKind() {
    using namespace LayoutFields;
    using C = Gui_Item_CastleBehavior;
    const std::vector<std::string> text = {"Text"}, image = {"Image"};
    return LayoutKindOf<C>(
        "Gui_Item_CastleBehavior",
        {Ref<C>("content", &C::Content, text), Ref<C>("castleImg", &C::CastleImg, image),
         Ref<C>("rankImg", &C::RankImg, image), Int<C>("rankLevel", &C::RankLevel),
         Ref<C>("rankScore", &C::RankScore, text), Ref<C>("cardGridLayout", &C::CardGridLayout, {"GridLayoutGroup"}),
         Refs<C>("itemSpace", &C::ItemSpace, {"RectTransform"}), Vec3<C>("cardScale", &C::CardScale)});
}

void Gui_Item_CastleBehavior::OnCopied(const Platform::CopyMap& map) {
    ViewBehaviourOf::OnCopied(map);
    RemapLayoutFields(*this, map);
}

void Gui_Item_CastleBehavior::OnDestroy() {
    // Only the handles are dropped here; DestroyCards is what removes the card objects themselves.
    _cards.clear();
    ViewBehaviourOf::OnDestroy();
}

// A band from 1000 with the next at 1200 gives "1000 - 1199"; the last band gives "1000 +" and
// ignores nextRank. The subtraction is done in 64 bits so that the smallest int32 cannot overflow.
std::string Gui_Item_CastleBehavior::RankScoreText(int32_t rank, int32_t nextRank, bool last) {
    if (last) return std::to_string(rank) + " +";
    // The band ends one point below the next band's lower bound.
    const int64_t end = static_cast<int64_t>(nextRank) - 1;
    return std::to_string(rank) + " - " + std::to_string(end);
}

float Gui_Item_CastleBehavior::GridHeight(const Platform::GridLayoutGroup& grid, std::size_t count) {
    // A constraint count of 0 (or below) is layout data, not a divisor.
    const std::size_t columns = grid.ConstraintCount > 0 ? static_cast<std::size_t>(grid.ConstraintCount) : 0;
    // A row that is only partly filled holds cards all the same: rounding it
    // away let them spill into the next entry.
    const std::size_t rowCount = columns > 0 ? (count + columns - 1) / columns : 0;
    // No rows means no height at all, not even the padding. It also keeps the gap count below from
    // becoming -1.
    if (rowCount == 0) return 0;
    const auto rows = static_cast<float>(rowCount);
    // There is one gap fewer than there are rows. Seven cards in 3 columns make (7 + 2) / 3 = 3
    // rows; with cells 100 high and gaps of 10 that is 300 + 20, plus the padding.
    return rows * grid.CellSize.y + (rows - 1) * grid.Spacing.y + grid.Pad.Top + grid.Pad.Bottom;
}

float Gui_Item_CastleBehavior::GetItemSpace(int32_t rankLevel) {
    if (rankLevel == 0) return 0;
    float height = 0;
    for (const auto& handle : ItemSpace) {
        auto part = handle.Lock();
        auto* obj = part ? part->Owner() : nullptr;
        if (!obj) continue;
        if (auto grid = obj->GetComponent<Platform::GridLayoutGroup>()) {
            // A grid's height is computed from the number of pets in the level, not read from its
            // rectangle, so it is right before any card is made. ItemSpaceF keeps the value of the
            // last grid met.
            ItemSpaceF = GridHeight(*grid, PetInfo::GetPetsInCharacterLevel(rankLevel).size());
            height += ItemSpaceF;
        } else {
            // Other parts count at their scaled height: 200 at a scale of 0.5 adds 100.
            height += part->SizeDelta.y * obj->LocalScale().y;
        }
    }
    return height;
}

std::vector<std::shared_ptr<Varnik::Views::CardImageComponent>> Gui_Item_CastleBehavior::Cards() const {
    std::vector<std::shared_ptr<Varnik::Views::CardImageComponent>> cards;
    // A card may have been destroyed elsewhere or be on its way out, so each handle is locked and
    // checked before it is handed on.
    for (const auto& handle : _cards)
        if (auto card = handle.Lock(); card && card->Owner() && !card->Owner()->IsGoingAway()) cards.push_back(card);
    return cards;
}

void Gui_Item_CastleBehavior::DestroyCards() {
    for (const auto& handle : _cards)
        if (auto card = handle.Lock(); card && card->Owner()) GetEngine().Destroy(card->Owner());
    _cards.clear();
}

void Gui_Item_CastleBehavior::ClearDisplay() {
    if (DisplayedData()) {
        // Forgetting the record comes back here once the item has started.
        PerformDisplay(nullptr);
        // Once started, the nested call has found no record and destroyed the cards already. An
        // item not yet started goes on to do it here.
        if (IsStarted()) return;
    }
    DestroyCards();
}

void Gui_Item_CastleBehavior::UpdateDisplay() {
    if (!IsStarted()) return;
    const auto config = BattleConfig::Default();
    static const std::vector<std::shared_ptr<Varnik::Model::RankConfig>> noBands;
    const auto& bands = config ? config->RankConfigs : noBands;
    const int32_t count = static_cast<int32_t>(std::min<std::size_t>(bands.size(), INT32_MAX));
    // Without bands the level keeps its castle rather than naming castle 0.
    RankLevel = std::max(RankLevel, 1);
    // With 5 bands a level of 7 becomes 5 and a level of 0 has become 1 above. With no bands the
    // upper limit is skipped.
    if (count > 0) RankLevel = std::min(RankLevel, count);

    if (auto image = RankImg.Lock()) {
        // A missing picture leaves the image without one.
        image->SpriteAsset =
            Produce<Platform::Sprite>(Tessil::String(Varnik::Helpers::ResPathHelper::Path_Castle + std::to_string(RankLevel)));
    }
    if (auto content = Content.Lock())
        content->Content = Varnik::Data::ClientText::GetCastleNameWithLvFormat(std::to_string(RankLevel));

    // Levels count from 1 and bands from 0, so level 3 reads band index 2, and index 3 is the next
    // one. When both lookups return the same band, it is the last and gets the open form.
    _currentRankConfig = Tessil::Helpers::ArrayHelper::GetListItemMinMax(bands, RankLevel - 1);
    const auto next = Tessil::Helpers::ArrayHelper::GetListItemMinMax(bands, RankLevel);
    if (auto score = RankScore.Lock()) {
        score->Content = _currentRankConfig && next
                             ? RankScoreText(_currentRankConfig->Rank, next->Rank, next == _currentRankConfig)
                             : std::string();
    }

    // Done before the early return below, so a missing factory or grid leaves no cards of the
    // former level behind.
    DestroyCards();
    auto factory = Tessil::Dez::Mapping::DezMapper::Global()->Get<ICardImageFactory>();
    auto grid = CardGridLayout.Lock();
    auto* holder = grid ? grid->Owner() : nullptr;
    if (!factory || !holder) return;
    for (const auto& key : PetInfo::GetPetsInCharacterLevel(RankLevel)) {
        auto card = factory->CreatePetCard(key);
        if (!card || !card->Owner()) continue;
        card->Owner()->SetParent(holder, false);
        // Position and scale are set after the parenting, so they are relative to the grid's
        // object.
        card->Owner()->SetLocalPosition(Vector3());
        card->Owner()->SetLocalScale(CardScale);
        _cards.emplace_back(card);
    }
}

}  // namespace VarnikScripts::GuiComponent
