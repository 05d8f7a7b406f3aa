// The paged card list: rows filled in slot order, title rows that force a
// new container, the row under a y (truncated toward zero), moving rows
// between lists, and an item held by one slot at most.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "gui/cards/CardPageList.h"

namespace {

using namespace Varnik::CardPages;

struct Item : CardPageItem {};
// Has no slots for items, so AutoAppend cannot fill it and has to open a new container behind it.
struct Title : CardPageRow {};

std::vector<std::shared_ptr<Item>> MakeItems(int n) {
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < n; ++i) items.push_back(std::make_shared<Item>());
    return items;
}

// Item i lands at U = i % 4 and V = i / 4, so item 9 is at (1, 2). The list's arguments are the
// slots per row, the row height and the y of row 0.
TEST(CardPageListTest, AppendFillsRowsOfFour) {
    CardPageList list(4, 100, 250);
    const auto items = MakeItems(10);
    for (const auto& item : items) list.AutoAppend(item);
    ASSERT_EQ(list.Count(), 3);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1},
                                                       {2, 1}, {3, 1}, {0, 2}, {1, 2}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->U, expected[i].first) << i;
        EXPECT_EQ(items[i]->V, expected[i].second) << i;
        EXPECT_EQ(items[i]->Row(), list[expected[i].second]) << i;
    }
    auto* last = dynamic_cast<CardPageRowContainer*>(list[2].get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->AllItems().size(), 2u);
    EXPECT_EQ(last->Length(), 4);
    EXPECT_EQ(list.AllItems().size(), 10u);
    EXPECT_EQ(list.AllItems()[9], items[9]);
}

TEST(CardPageListTest, TitleRowStartsANewContainer) {
    CardPageList list(4, 100, 250);
    const auto items = MakeItems(3);
    list.AutoAppend(items[0]);
    auto title = std::make_shared<Title>();
    list.AddRow(title);
    EXPECT_EQ(title->V, 1);
    EXPECT_EQ(title->List(), &list);
    // Row 0 still has three free slots, but AutoAppend does not go back past the title: both items
    // go into a new container at V 2, starting again at U 0.
    list.AutoAppend(items[1]);
    list.AutoAppend(items[2]);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(items[1]->V, 2);
    EXPECT_EQ(items[1]->U, 0);
    EXPECT_EQ(items[2]->U, 1);
    // AllItems skips rows of other kinds.
    EXPECT_EQ(list.AllItems(), (std::vector<std::shared_ptr<CardPageItem>>{items[0], items[1], items[2]}));
}

// A row index is (250 - y) / 100 with the fraction cut off: -1050 gives 1300 / 100 = 13, and 370
// gives -1.2, so -1. NaN gives 0, and a y too far down for an int32_t gives its maximum instead of
// an overflowing cast.
TEST(CardPageListTest, RowArithmetic) {
    CardPageList list(4, 100, 250);
    struct Case {
        float y;
        int v;
    };
    // 60 is 1.9 rows down; 300 is -0.5 truncated toward zero, not -1.
    for (const Case& c : {Case{250, 0}, Case{60, 1}, Case{300, 0}, Case{370, -1}, Case{150, 1}, Case{-1050, 13},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{-1e30f, std::numeric_limits<int32_t>::max()}})
        EXPECT_EQ(list.GetV(c.y), c.v) << c.y;
    EXPECT_FLOAT_EQ(list.GetY(3), -50);
    EXPECT_FLOAT_EQ(list.GetSnapY(60), 150);
    EXPECT_FLOAT_EQ(list.MinY(), 250);
    // MaxY lies one row height past MinY even for an empty list, and one more for each row: 250 +
    // 100 = 350 with none, 250 + 6 * 100 = 850 with five.
    EXPECT_FLOAT_EQ(list.MaxY(), 350);
    for (int i = 0; i < 5; ++i) list.AddRow(std::make_shared<Title>());
    EXPECT_FLOAT_EQ(list.MaxY(), 850);
    EXPECT_TRUE(list.IsInList(4));
    EXPECT_FALSE(list.IsInList(5));
    EXPECT_FALSE(list.IsInList(-1));
    // A float argument is a y and an int is a row index, so the literal's type matters: 370.0f is
    // row -1, outside the list, and 60.0f below finds row 1.
    EXPECT_FALSE(list.IsInList(370.0f));
    EXPECT_EQ(list.GetRow(60.0f), list[1]);
    EXPECT_EQ(list.GetRow(5), nullptr);
    EXPECT_EQ(list.GetRow(-1), nullptr);
}

TEST(CardPageListTest, BadArguments) {
    EXPECT_THROW(CardPageList(0, 100, 0), Tessil::ArgumentException);
    EXPECT_THROW(CardPageList(4, 0, 0), Tessil::ArgumentException);
    EXPECT_THROW(CardPageList(4, -1, 0), Tessil::ArgumentException);
    // NaN compares false with everything, so a check for height <= 0 alone would let it pass.
    EXPECT_THROW(CardPageList(4, std::numeric_limits<float>::quiet_NaN(), 0), Tessil::ArgumentException);
    try {
        CardPageList(0, 100, 0);
    } catch (const Tessil::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "itemsPerRow");
    }

    CardPageList list(2, 100, 0);
    EXPECT_THROW(list.AddRow(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(list.AutoAppend(nullptr), Tessil::ArgumentNullException);
    auto row = std::make_shared<CardPageRowContainer>();
    list.AddRow(row);
    // A row belongs to one list at a time. Its own list refuses it a second time just as another
    // list does.
    EXPECT_THROW(list.AddRow(row), Tessil::ArgumentException);
    CardPageList other(2, 100, 0);
    EXPECT_THROW(other.AddRow(row), Tessil::ArgumentException);
    EXPECT_THROW(row->Add(nullptr), Tessil::ArgumentNullException);
    EXPECT_THROW(row->Set(2, std::make_shared<Item>()), Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(row->Set(-1, std::make_shared<Item>()), Tessil::ArgumentOutOfRangeException);
    EXPECT_EQ((*row)[7], nullptr);
    // A container outside any list has no slots.
    EXPECT_EQ(CardPageRowContainer().Length(), 0);
    EXPECT_FALSE(CardPageRowContainer().Add(std::make_shared<Item>()));
}

TEST(CardPageListTest, SettingASlotMovesTheNextAdd) {
    CardPageList list(4, 100, 250);
    auto row = std::make_shared<CardPageRowContainer>();
    list.AddRow(row);
    const auto items = MakeItems(5);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(row->Add(items[i]));
    EXPECT_EQ(row->NextIndex(), 3);
    // Set moves the next index to just behind the slot it wrote, here from 3 back to 2. The
    // following Add therefore replaces items[2], though slot 3 is free.
    row->Set(1, items[3]);
    EXPECT_EQ(items[1]->Row(), nullptr);  // replaced
    EXPECT_EQ(items[3]->U, 1);
    ASSERT_TRUE(row->Add(items[4]));
    EXPECT_EQ((*row)[2], items[4]);
    EXPECT_EQ(items[2]->Row(), nullptr);
    EXPECT_EQ(items[4]->U, 2);
}

TEST(CardPageListTest, AnItemSitsInOneSlotOnly) {
    CardPageList list(3, 100, 0);
    auto a = std::make_shared<CardPageRowContainer>();
    auto b = std::make_shared<CardPageRowContainer>();
    list.AddRow(a);
    list.AddRow(b);
    auto item = std::make_shared<Item>();
    a->Set(0, item);
    a->Set(2, item);  // within the same row
    EXPECT_EQ((*a)[0], nullptr);
    EXPECT_EQ((*a)[2], item);
    b->Set(1, item);  // into another row
    EXPECT_EQ((*a)[2], nullptr);
    EXPECT_EQ((*b)[1], item);
    EXPECT_EQ(item->Row(), b);
    EXPECT_EQ(item->V, 1);
    EXPECT_EQ(item->U, 1);
    EXPECT_EQ(list.AllItems().size(), 1u);

    // A cleared row forgets its slots; the item keeps its Row but is in no
    // slot, so storing it elsewhere takes nothing out of the row.
    auto other = std::make_shared<Item>();
    b->Clear();
    b->Set(1, other);
    // The item's Row still names b and its U is still 1, the slot that now holds other. Set must
    // see that the slot no longer holds the item before emptying it, or other would be lost.
    a->Set(0, item);
    EXPECT_EQ((*b)[1], other);
    EXPECT_EQ(b->NextIndex(), 2);
}

TEST(CardPageListTest, MovingRowsRenumbers) {
    CardPageList list(2, 100, 0);
    list.AddRow(std::make_shared<Title>());
    CardPageList other(4, 100, 0);
    auto a = std::make_shared<Title>();
    auto b = std::make_shared<CardPageRowContainer>();
    auto c = std::make_shared<Title>();
    other.AddRow(a);
    other.AddRow(b);
    other.AddRow(c);
    const auto items = MakeItems(3);
    for (const auto& item : items) b->Add(item);

    // Takes the rows from last to first and appends them behind the title already here, so a, b, c
    // arrive as c, b, a with V 1 to 3.
    list.MoveRevertFrom(other);
    EXPECT_EQ(other.Count(), 0);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1], c);
    EXPECT_EQ(list[2], b);
    EXPECT_EQ(list[3], a);
    EXPECT_EQ(c->V, 1);
    EXPECT_EQ(a->V, 3);
    EXPECT_EQ(a->List(), &list);
    // The container took this list's two slots, keeping the first ones.
    EXPECT_EQ(b->Length(), 2);
    EXPECT_EQ(items[0]->V, 2);
    // The container had four slots in the other list and has two here, so its third item falls out
    // and loses its Row.
    EXPECT_EQ(items[2]->Row(), nullptr);

    CardPageList third(2, 100, 0);
    third.MoveFrom(list);
    ASSERT_EQ(third.Count(), 4);
    EXPECT_EQ(third[1], c);
    EXPECT_EQ(third[3], a);
    EXPECT_EQ(list.Count(), 0);

    third.Clear();
    EXPECT_EQ(a->List(), nullptr);
    EXPECT_EQ(b->AllItems().size(), 2u);  // rows keep their slots
    list.AddRow(a);                       // free to join another list
    EXPECT_EQ(a->V, 0);
}

// The test holds the row beyond the list's life. The list must reset List() when it is destroyed,
// or the pointer would dangle and AddRow would go on refusing the row.
TEST(CardPageListTest, DestroyedListReleasesItsRows) {
    auto row = std::make_shared<Title>();
    {
        CardPageList list(1, 10, 0);
        list.AddRow(row);
    }
    EXPECT_EQ(row->List(), nullptr);
    CardPageList again(1, 10, 0);
    again.AddRow(row);
    EXPECT_EQ(again.Count(), 1);
}

}  // namespace
