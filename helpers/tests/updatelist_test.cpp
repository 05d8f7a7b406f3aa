/*
 * Runs UpdateList through the refresh cycle it serves: fill it with one state, mark the items met
 * again, then remove those still in the old state. Five of the tests hold shared pointers with a
 * bool state and compare whole ranges, so both order and identity count. The last one swaps the
 * roles, with plain ints as items and pointers as states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "helpers/UpdateList.h"

namespace {

using Varnik::Helpers::UpdateList;

struct ItemView {
    int Id;
};
using ViewPtr = std::shared_ptr<ItemView>;
using Views = UpdateList<ViewPtr, bool>;

class UpdateListTest : public ::testing::Test {
protected:
    UpdateListTest() {
        // Five separate objects. The tests compare pointers, so Made[i] stands for item i and Id
        // is not read.
        for (int i = 0; i < 5; ++i) Made.push_back(std::make_shared<ItemView>(ItemView{i}));
    }
    template <class R>
    static std::vector<ViewPtr> Collect(const R& range) {
        std::vector<ViewPtr> out;
        for (const ViewPtr& v : range) out.push_back(v);
        return out;
    }
    std::vector<ViewPtr> Made;
};

TEST_F(UpdateListTest, SafeLookupsOutsideTheListGiveNoneAndChangeNothing) {
    Views list(Made, false);
    EXPECT_EQ(list.MarkAndGetItemSafe(-1, true), nullptr);
    // Count() is 5 here, one past the last index, so this pins the upper bound as exclusive.
    EXPECT_EQ(list.MarkAndGetItemSafe(list.Count(), true), nullptr);
    EXPECT_EQ(list.GetItemSafe(5), nullptr);
    // All five items still carry false, which proves that the two failed marks above touched
    // nothing.
    EXPECT_EQ(Collect(list.GetItems(false)), Made);
    EXPECT_EQ(list.GetItemSafe(2), Made[2]);
    EXPECT_EQ(list[4], Made[4]);
    EXPECT_THROW(list[5], Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(list[-1], Tessil::ArgumentOutOfRangeException);
}

TEST_F(UpdateListTest, RefreshCycleRemovesWhatStayedUnmarked) {
    Views list(Made, false);
    EXPECT_EQ(list.MarkAndGetItemSafe(0, true), Made[0]);
    EXPECT_EQ(list.MarkAndGetItemSafe(1, true), Made[1]);
    EXPECT_EQ(Collect(list.GetItems(false)), (std::vector<ViewPtr>{Made[2], Made[3], Made[4]}));
    // Items 0 and 1 now carry true, so 2, 3 and 4 go. The bool argument selects removal by state;
    // a ViewPtr argument would select removal by item.
    EXPECT_EQ(list.RemoveAll(false), 3);
    EXPECT_EQ(Collect(list.Items()), (std::vector<ViewPtr>{Made[0], Made[1]}));
}

TEST_F(UpdateListTest, ViewsFilterByStateAndKeepOrder) {
    Views list;
    // No state is passed, so the items get the default bool, false, as the view of Made[1] below
    // confirms.
    list.AddRange(std::vector<ViewPtr>{Made[0], Made[1], Made[2]});
    list.MarkAndGetItemSafe(0, true);
    list.MarkAndGetItemSafe(2, true);
    EXPECT_EQ(Collect(list.GetItems(false)), (std::vector<ViewPtr>{Made[1]}));
    EXPECT_EQ(Collect(list.GetItems(true)), (std::vector<ViewPtr>{Made[0], Made[2]}));
    EXPECT_EQ(Collect(list.Items()), (std::vector<ViewPtr>{Made[0], Made[1], Made[2]}));
}

TEST_F(UpdateListTest, RemoveByValueTakesEveryHolderAndNoneEqualsNone) {
    Views list;
    list.Add(Made[0]);
    list.Add(Made[1], true);
    list.Add(Made[0], true);
    list.Add(nullptr);
    // Made[0] sits at index 0 with false and at index 2 with true; removal by item ignores the
    // state and takes both.
    EXPECT_EQ(list.RemoveAll(Made[0]), 2);
    EXPECT_EQ(list.RemoveAll(ViewPtr()), 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], Made[1]);
    EXPECT_EQ(list.RemoveAll(Made[3]), 0);
}

TEST_F(UpdateListTest, ChangingDuringEnumerationFailsWhileMarkingIsSeen) {
    Views list(Made, false);
    std::vector<ViewPtr> seen;
    // The filter reads each state when the loop reaches the item, not from a snapshot, and marking
    // does not count as a change to the list.
    for (const ViewPtr& v : list.GetItems(false)) {
        seen.push_back(v);
        if (v == Made[0]) list.MarkAndGetItemSafe(2, true);  // later item: skipped
    }
    EXPECT_EQ(seen, (std::vector<ViewPtr>{Made[0], Made[1], Made[3], Made[4]}));

    EXPECT_THROW(
        {
            for (const ViewPtr& v : list.Items())
                if (v == Made[1]) list.Add(Made[0]);
        },
        Tessil::InvalidOperationException);
    // Made[2] still carries true from the first loop, so this call really removes an item.
    EXPECT_THROW(
        {
            for (const ViewPtr& v : list.GetItems(false))
                if (v == Made[0]) list.RemoveAll(true);
        },
        Tessil::InvalidOperationException);
}

TEST(UpdateListStateTest, ReferenceStatesDefaultToNoneAndCompareByIdentity) {
    auto tag = std::make_shared<std::string>("tag");
    // Equal text in a second object: comparing by content would put both 2 and 3 into withTag.
    auto same = std::make_shared<std::string>("tag");
    UpdateList<int, std::shared_ptr<std::string>> list(std::vector<int>{1, 2, 3});
    list.MarkAndGetItemSafe(1, tag);
    list.MarkAndGetItemSafe(2, same);
    EXPECT_EQ(list.ItemAt(0).State, nullptr);
    std::vector<int> withTag;
    for (int v : list.GetItems(tag)) withTag.push_back(v);
    EXPECT_EQ(withTag, std::vector<int>{2});
    // Item 1 was never marked, so its state is still null and it alone is removed.
    EXPECT_EQ(list.RemoveAll(std::shared_ptr<std::string>()), 1);
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
