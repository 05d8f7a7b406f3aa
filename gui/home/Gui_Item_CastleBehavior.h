#pragma once
// One castle level of the castle page's ladder: the castle picture and name
// of its level, the rank points of the level's band ("0 - 499", the last
// band "1000 +") and the cards of the pets that unlock at that level. The
// page places the entries one below the other by their heights and draws an
// item only while it is inside the visible band; an item leaving it forgets
// its record and destroys its cards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ludra/DezBehaviour.h"
#include "gui/home/HomeNamespace.h"
#include "gui/shell/LayoutKindDecl.h"
#include "model/definitions/RankConfig.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Views {
class CardImageComponent;
}  // namespace Varnik::Views

namespace VarnikScripts::GuiComponent {

class Gui_Item_CastleBehavior final : public Tessil::LudraDez::ViewBehaviourOf<Varnik::Model::GameData> {
    TESSIL_CLASS(Gui_Item_CastleBehavior, Tessil::LudraDez::ViewBehaviour)
public:
    static constexpr int32_t CastleLevels = 12;

    Gui_Item_CastleBehavior() : ViewBehaviourOf(false) {}
    // Written out because a copy holds no cards, no band and no measured height until it draws.
    Gui_Item_CastleBehavior(const Gui_Item_CastleBehavior& other)
        : ViewBehaviourOf(other), Content(other.Content), CastleImg(other.CastleImg), RankImg(other.RankImg),
          RankLevel(other.RankLevel), RankScore(other.RankScore), CardGridLayout(other.CardGridLayout),
          ItemSpace(other.ItemSpace), CardScale(other.CardScale) {}
    // Its layout fields, copied with it and re-pointed by OnCopied.
    static LayoutKindDef LayoutKind();

    Platform::Handle<Platform::Text> Content;
    // Set in the template; the draw leaves it alone.
    Platform::Handle<Platform::Image> CastleImg;
    Platform::Handle<Platform::Image> RankImg;
    // 1..12, set by the page.
    int32_t RankLevel = 1;
    Platform::Handle<Platform::Text> RankScore;
    Platform::Handle<Platform::GridLayoutGroup> CardGridLayout;
    // The parts whose heights make up the entry's height.
    std::vector<Platform::Handle<Platform::RectTransform>> ItemSpace;
    Platform::Vector3 CardScale = Platform::Vector3(1, 1, 1);
    // The last computed height of a grid part.
    float ItemSpaceF = 0;

    void OnCopied(const Platform::CopyMap& map) override;
    void OnDestroy() override;
    void UpdateDisplay() override;
    // Forgets the displayed record and destroys the pet cards.
    void ClearDisplay() override;

    // The height of the ladder entry of castle level `rankLevel`: 0 for 0,
    // otherwise the sum of the parts' heights, a grid part counted by the
    // rows of the level's pets (whole rows only; none when the grid's
    // constraint count is not above 0).
    float GetItemSpace(int32_t rankLevel);
    // The height of a grid holding `count` cells, `columns` a row, whole rows only.
    static float GridHeight(const Platform::GridLayoutGroup& grid, std::size_t count);

    // The band the last draw showed; none before.
    const std::shared_ptr<Varnik::Model::RankConfig>& CurrentRankConfig() const noexcept { return _currentRankConfig; }
    // The pet cards shown now.
    std::vector<std::shared_ptr<Varnik::Views::CardImageComponent>> Cards() const;
    // "0 - 499" for a band followed by one at 500, "1000 +" for the last.
    static std::string RankScoreText(int32_t rank, int32_t nextRank, bool last);

private:
    void DestroyCards();

    std::shared_ptr<Varnik::Model::RankConfig> _currentRankConfig;
    std::vector<Platform::Handle<Varnik::Views::CardImageComponent>> _cards;
};

}  // namespace VarnikScripts::GuiComponent
