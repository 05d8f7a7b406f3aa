#pragma once
// The paths of the direction layer: conveyor chains that carry pieces cell
// by cell, and sliders that slide them on. Found once per level layout; the
// board slides the sliders at every move-down tick.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/Int2.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class BoardLayer;

// One path as an ordered list of cells.
class DirectionList {
public:
    void AppendPosition(int32_t u, int32_t v) { _list.emplace_back(u, v); }
    void PreppendPosition(int32_t u, int32_t v) { _list.insert(_list.begin(), Int2(u, v)); }
    int32_t Count() const noexcept { return static_cast<int32_t>(_list.size()); }
    Int2 operator[](int32_t i) const { return GetPosition(i); }
    // An index outside the list is an argument-out-of-range error.
    Int2 GetPosition(int32_t index) const;
    std::optional<Int2> GetItemSafe(int32_t i) const noexcept;
    const std::vector<Int2>& GetPositions() const noexcept { return _list; }
    // The cells' texts joined with ",".
    std::string ToString() const;

private:
    std::vector<Int2> _list;
};

class DirectionGroup {
public:
    void Collect(BoardLayer& layer);
    void CollectChain(BoardLayer& layer);
    void CollectSlider(BoardLayer& layer);
    void MarkSourceDirection(BoardLayer& layer, int32_t u, int32_t v, DirectionType dir);
    const std::vector<DirectionList>& GetChains() const noexcept { return _chains; }
    int32_t ChainCount() const noexcept { return static_cast<int32_t>(_chains.size()); }
    const DirectionList& GetChain(int32_t index) const;
    void Clear() noexcept {
        _chains.clear();
        _sliders.clear();
    }
    bool NeedFill(IBoardParts& board);
    // One slide of every slider; true when nothing moved.
    bool DoSlide(IBoardParts& board);

    const std::vector<DirectionList>& GetSliders() const noexcept { return _sliders; }

private:
    void ResetMarks(const BoardLayer& layer);
    // Cells off the grid count as taken.
    bool IsMarked(Int2 cell) const noexcept;
    void Mark(Int2 cell);

    std::vector<DirectionList> _chains;
    std::vector<DirectionList> _sliders;
    // The cells already on a path, row by row.
    std::vector<bool> _marks;
    int32_t _marksU = 0;
    int32_t _marksV = 0;
};

}  // namespace Varnik::Game
