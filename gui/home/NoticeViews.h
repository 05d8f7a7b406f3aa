#pragma once
// What the battle notice, TV replay and mail lists share: text that another
// player or the server wrote made literal before it enters a rich-text
// widget, signed change numbers, the list's span height on its parent, and
// the visible band of a list's items measured through the main camera.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/environment/Logs.h"
#include "framework/ludra/DigiWidgets.h"
#include "gui/home/HomeNamespace.h"
#include "gui/home/HotpotViewHelpers.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Widgets.h"

namespace VarnikScripts::GuiComponent::NoticeViews {

inline constexpr int32_t RequestChannel = 1;

// Written by others: its tags are shown, never interpreted.
std::string Literal(std::string_view text);
// "+" and the number when positive, the plain number otherwise.
std::string Signed(int32_t value);
// A whole decimal number (std::from_chars over all of it); none otherwise.
std::optional<int32_t> WholeNumber(std::string_view text);

void SetDigits(const Platform::Handle<Tessil::LudraDez::DigiImageGroup>& digits, const std::string& text);
void SetText(const Platform::Handle<Platform::Text>& text, const std::string& content);

// The player's rank level (from 1); 1 without a record or rank configuration.
int32_t RankLevel();

// The span view on the list's parent takes the height; false without one.
bool SetSpanHeight(Platform::SceneObject* list, float height);

// The object's world Y as the main camera sees it; none without a camera.
std::optional<float> SeenY(const Platform::SceneObject& object);
// Active exactly while the seen Y lies strictly inside (minY, maxY); left as
// it is without a camera.
void Cull(Platform::SceneObject* object, float minY, float maxY);

// How many of `count` entries a notice-like list shows: the newest
// MatchConfig.NotifyItemMax (none without a configuration).
std::size_t ShownCount(std::size_t count);

// Where a list puts its rows: row r at local Y Top - r * RowHeight, culled to
// the band (MinY, MaxY) as laid out.
struct RowPlacement {
    float RowHeight = 0, Top = 0, Depth = 0, MinY = 0, MaxY = 0;
    // A new view keeps its world position when put under the list.
    bool KeepWorld = false;
};

// The newest ShownCount(count) entries, newest first, each in the view that
// row had (from `pool`, while alive) or a new one from `produce`; views left
// over are destroyed. `draw(item, index)` shows entry `index`. A view that
// cannot be made ends the rows there, logged under `what`.
template <class Item, class Produce, class Draw>
std::vector<std::shared_ptr<Item>> RedrawNewestRows(Platform::SceneObject* list, std::vector<std::shared_ptr<Item>> pool,
                                                    std::size_t count, const RowPlacement& place, const char* what,
                                                    Produce&& produce, Draw&& draw) {
    std::vector<std::shared_ptr<Item>> rows;
    const std::size_t n = ShownCount(count);
    for (std::size_t r = 0; r < n; ++r) {
        std::shared_ptr<Item> item;
        if (r < pool.size() && pool[r] && pool[r]->IsAlive()) item = std::exchange(pool[r], nullptr);
        if (!item) {
            try {
                item = produce();
            } catch (const std::exception& e) {
                Tessil::Logs::LogError(Tessil::LogMessage(std::string(what) + ": " + e.what()));
            }
            if (!item || !item->Owner()) break;
            item->Owner()->SetParent(list, place.KeepWorld);
            item->Owner()->SetLocalScale(Platform::Vector3(1, 1, 1));
        }
        rows.push_back(item);
        auto* object = item->Owner();
        object->SetLocalPosition(Platform::Vector3(0, -place.RowHeight * static_cast<float>(r) + place.Top, place.Depth));
        Cull(object, place.MinY, place.MaxY);
        draw(*item, count - 1 - r);
    }
    for (const auto& unused : pool)
        if (unused) HotpotViews::DestroySceneObject(unused->Owner());
    return rows;
}

}  // namespace VarnikScripts::GuiComponent::NoticeViews
