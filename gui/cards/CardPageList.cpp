/*
 * Keeps cards in numbered rows of fixed width and converts between row numbers and scroll
 * positions. Append gives a row its back pointer, its number and its slot count, so a container
 * has no usable slots until it has joined a list. Items point back to their row weakly and rows
 * point back to their list with a raw pointer, so each link has to be cut when its holder lets go.
 */
#include "gui/cards/CardPageList.h"

#include <algorithm>
#include <cmath>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/Numeric.h"

namespace Varnik::CardPages {

void CardPageRow::UpdateV(int32_t v, int32_t /*itemsPerRow*/) { V = v; }

void CardPageRowContainer::UpdateV(int32_t v, int32_t itemsPerRow) {
    CardPageRow::UpdateV(v, itemsPerRow);
    const auto size = static_cast<size_t>(std::max(itemsPerRow, 0));
    // Items cut off by a shrink no longer sit in this row.
    for (size_t i = size; i < _items.size(); ++i)
        if (_items[i]) _items[i]->_row.reset();
    // The next-slot index is not touched: when a shrink leaves it at or past the new length, Add
    // returns false and AutoAppend starts another row.
    _items.resize(size);
    for (auto& item : _items)
        if (item) item->V = V;
}

bool CardPageRowContainer::Add(const std::shared_ptr<CardPageItem>& item) {
    if (!item) throw Tessil::ArgumentNullException("item");
    if (_index < 0 || _index >= Length()) return false;
    Set(_index, item);
    return true;
}

std::shared_ptr<CardPageItem> CardPageRowContainer::operator[](int32_t u) const {
    if (u < 0 || u >= Length()) return nullptr;
    return _items[static_cast<size_t>(u)];
}

void CardPageRowContainer::Set(int32_t u, const std::shared_ptr<CardPageItem>& item) {
    if (u < 0 || u >= Length()) throw Tessil::ArgumentOutOfRangeException("u");
    auto& slot = _items[static_cast<size_t>(u)];
    // Storing the item a slot already holds still moves the position of the next Add, as Set(0,
    // item) makes it slot 1.
    if (slot == item) {
        _index = u + 1;
        return;
    }
    if (slot) slot->_row.reset();
    if (item) {
        // Out of the slot that holds it, here or in another container; an
        // item that a Clear left with its Row is in no slot any more.
        if (auto holder = item->_row.lock()) {
            // The old slot is found through the item's public U, so code that changes U on a held
            // item would leave it in two slots. The identity test protects an item that has since
            // taken that slot.
            const int32_t old = item->U;
            if (old >= 0 && old < holder->Length() && holder->_items[static_cast<size_t>(old)] == item)
                holder->_items[static_cast<size_t>(old)].reset();
        }
        item->_row = std::static_pointer_cast<CardPageRowContainer>(weak_from_this().lock());
        item->U = u;
        item->V = V;
    }
    slot = item;
    _index = u + 1;
}

void CardPageRowContainer::Clear() {
    for (auto& item : _items) item.reset();
    _index = 0;
}

std::vector<std::shared_ptr<CardPageItem>> CardPageRowContainer::AllItems() const {
    std::vector<std::shared_ptr<CardPageItem>> result;
    for (const auto& item : _items)
        if (item) result.push_back(item);
    return result;
}

CardPageList::CardPageList(int32_t itemsPerRow, float height, float yOffset)
    : _itemsPerRow(itemsPerRow), _height(height), _yOffset(yOffset) {
    // The height test is a negation because comparisons with NaN are false, so height <= 0 would
    // let NaN through.
    if (itemsPerRow < 1) throw Tessil::ArgumentException("A row holds at least one item.", "itemsPerRow");
    if (!(height > 0)) throw Tessil::ArgumentException("The row height must be positive.", "height");
}

// Rows are shared and may outlive the list, so their raw back pointers have to be cleared here.
CardPageList::~CardPageList() { Clear(); }

void CardPageList::Append(const RowPtr& row) {
    row->_list = this;
    // Read before the push, when the count equals the index the new row is about to get.
    const int32_t v = Count();
    _rows.push_back(row);
    row->UpdateV(v, _itemsPerRow);
}

void CardPageList::AddRow(const RowPtr& row) {
    if (!row) throw Tessil::ArgumentNullException("row");
    if (row->_list) throw Tessil::ArgumentException("The row already belongs to a list.", "row");
    Append(row);
}

void CardPageList::AutoAppend(const std::shared_ptr<CardPageItem>& item) {
    if (!item) throw Tessil::ArgumentNullException("item");
    if (!_rows.empty()) {
        if (auto* last = dynamic_cast<CardPageRowContainer*>(_rows.back().get()); last && last->Add(item)) return;
    }
    auto row = std::make_shared<CardPageRowContainer>();
    // Appended before the Add: the new container gets its slots from UpdateV, and without them Add
    // would return false and lose the item.
    Append(row);
    row->Add(item);
}

void CardPageList::Clear() {
    for (auto& row : _rows) row->_list = nullptr;
    _rows.clear();
}

void CardPageList::MoveFrom(CardPageList& other) {
    if (&other == this) return;
    // Append overwrites each row's list pointer and resizes containers to this list's width, so
    // moving to a narrower list drops the items beyond it.
    auto rows = std::move(other._rows);
    other._rows.clear();
    for (auto& row : rows) Append(row);
}

void CardPageList::MoveRevertFrom(CardPageList& other) {
    if (&other == this) return;
    auto rows = std::move(other._rows);
    other._rows.clear();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) Append(*it);
}

CardPageList::RowPtr CardPageList::GetRow(int32_t v) const {
    if (!IsInList(v)) return nullptr;
    return _rows[static_cast<size_t>(v)];
}

int32_t CardPageList::GetV(float y) const noexcept {
    // With an offset of -10 and a height of 100, y = -260 gives 2.5 and so row 2, y = 50 gives
    // -0.6 and so row 0, and y = 90 gives -1, which GetRow answers with none.
    const float rows = -(y - _yOffset) / _height;
    return Tessil::SaturatingTruncate<int32_t>(rows);
}

float CardPageList::GetY(int32_t v) const noexcept { return _yOffset - static_cast<float>(v) * _height; }

float CardPageList::MaxY() const noexcept { return _yOffset + _height * static_cast<float>(Count() + 1); }

std::vector<std::shared_ptr<CardPageItem>> CardPageList::AllItems() const {
    std::vector<std::shared_ptr<CardPageItem>> result;
    for (const auto& row : _rows)
        if (auto* container = dynamic_cast<const CardPageRowContainer*>(row.get()))
            for (const auto& item : container->AllItems()) result.push_back(item);
    return result;
}

}  // namespace Varnik::CardPages
