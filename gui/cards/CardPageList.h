#pragma once
// The row layout of a long, vertically scrolled list of cards: rows of a
// fixed number of slots numbered downward from 0 (V), slots numbered from 0
// (U), so that a view can make only the rows near its scroll position and
// find the row under any y. A row is a container of card slots or a row of
// another kind (a title). Plain objects: nothing here draws.
#include <cstdint>
#include <memory>
#include <vector>

namespace Varnik::CardPages {

class CardPageList;
class CardPageRowContainer;

// Base of every card item. An item is held by at most one slot.
class CardPageItem {
public:
    virtual ~CardPageItem() = default;

    int32_t U = 0;
    int32_t V = 0;
    // The container holding it, or none. A container's Clear keeps it.
    std::shared_ptr<CardPageRowContainer> Row() const { return _row.lock(); }

private:
    friend class CardPageRowContainer;
    std::weak_ptr<CardPageRowContainer> _row;
};

// Base of every row. Rows are shared objects (the container hands itself to
// its items), so make them with std::make_shared.
class CardPageRow : public std::enable_shared_from_this<CardPageRow> {
public:
    virtual ~CardPageRow() = default;

    int32_t V = 0;
    // The list holding it, or none; the list clears it when the row leaves.
    CardPageList* List() const noexcept { return _list; }

    virtual void UpdateV(int32_t v, int32_t itemsPerRow);

private:
    friend class CardPageList;
    CardPageList* _list = nullptr;
};

class CardPageRowContainer : public CardPageRow {
public:
    // Also resizes the slots to itemsPerRow (keeping the first ones) and
    // writes v into every item held.
    void UpdateV(int32_t v, int32_t itemsPerRow) override;

    // Stores the item in the next slot; false when that is past the last.
    bool Add(const std::shared_ptr<CardPageItem>& item);
    // The item in slot u, none for an empty slot or a u that is no slot.
    std::shared_ptr<CardPageItem> operator[](int32_t u) const;
    // Stores the item (none empties the slot) in slot u, taking it out of the
    // slot that held it; the next Add fills u + 1.
    void Set(int32_t u, const std::shared_ptr<CardPageItem>& item);
    // Empties every slot; the items keep their Row.
    void Clear();
    int32_t Length() const noexcept { return static_cast<int32_t>(_items.size()); }
    int32_t NextIndex() const noexcept { return _index; }
    std::vector<std::shared_ptr<CardPageItem>> AllItems() const;

private:
    std::vector<std::shared_ptr<CardPageItem>> _items;
    int32_t _index = 0;
};

class CardPageList {
public:
    using RowPtr = std::shared_ptr<CardPageRow>;

    // An argument error when itemsPerRow < 1 or height <= 0 (or NaN).
    CardPageList(int32_t itemsPerRow, float height, float yOffset);
    ~CardPageList();
    CardPageList(const CardPageList&) = delete;
    CardPageList& operator=(const CardPageList&) = delete;

    int32_t ItemsPerRow() const noexcept { return _itemsPerRow; }
    float Height() const noexcept { return _height; }
    float YOffset() const noexcept { return _yOffset; }

    // An argument error for no row or a row another list (or this) holds.
    void AddRow(const RowPtr& row);
    // Into the last row when it is a container with room, else into slot 0
    // of a new container row.
    void AutoAppend(const std::shared_ptr<CardPageItem>& item);
    // The rows leave the list (keeping their slots).
    void Clear();
    // Appends other's rows in order (reversed for MoveRevertFrom), numbered
    // from this list's count, and empties other.
    void MoveFrom(CardPageList& other);
    void MoveRevertFrom(CardPageList& other);

    RowPtr GetRow(int32_t v) const;
    bool IsInList(int32_t v) const noexcept { return v >= 0 && v < Count(); }
    // The row under y: -(y - YOffset) / Height truncated toward zero, so a y
    // just above YOffset is row 0.
    int32_t GetV(float y) const noexcept;
    RowPtr GetRow(float y) const { return GetRow(GetV(y)); }
    bool IsInList(float y) const noexcept { return IsInList(GetV(y)); }
    float GetY(int32_t v) const noexcept;
    float GetSnapY(float y) const noexcept { return GetY(GetV(y)); }
    float MinY() const noexcept { return _yOffset; }
    float MaxY() const noexcept;

    int32_t Count() const noexcept { return static_cast<int32_t>(_rows.size()); }
    const RowPtr& operator[](int32_t index) const { return _rows.at(static_cast<size_t>(index)); }
    std::vector<std::shared_ptr<CardPageItem>> AllItems() const;

    auto begin() const noexcept { return _rows.begin(); }
    auto end() const noexcept { return _rows.end(); }

private:
    void Append(const RowPtr& row);

    std::vector<RowPtr> _rows;
    int32_t _itemsPerRow;
    float _height;
    float _yOffset;
};

}  // namespace Varnik::CardPages
