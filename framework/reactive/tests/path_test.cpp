// Paths: parsing, joining, equality by text.
#include <gtest/gtest.h>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezPath.h"

using namespace Tessil;
using namespace Tessil::Dez;

namespace {

struct ParseCase {
    const char* text;
    std::vector<std::pair<const char*, int32_t>> items;  // key (null for an index) and index
};

class PathParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PathParse, GivesItemsAndKeepsText) {
    const ParseCase& c = GetParam();
    DezPath p(c.text);
    EXPECT_EQ(p.ToString(), c.text);
    ASSERT_EQ(p.Count(), static_cast<int32_t>(c.items.size()));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const PathItem& item = p[static_cast<int32_t>(i)];
        if (c.items[i].first) {
            EXPECT_FALSE(item.IsIndex());
            EXPECT_EQ(item.Key(), c.items[i].first) << i;
            EXPECT_EQ(item.Index(), -1);
        } else {
            EXPECT_TRUE(item.Key().IsNull());
            EXPECT_EQ(item.Index(), c.items[i].second) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PathParse,
    ::testing::Values(ParseCase{"a.[2].b", {{"a", -1}, {nullptr, 2}, {"b", -1}}}, ParseCase{"[0]", {{nullptr, 0}}},
                      ParseCase{"a.[-1]", {{"a", -1}, {"[-1]", -1}}}, ParseCase{"a.[x]", {{"a", -1}, {"[x]", -1}}},
                      ParseCase{"a..b", {{"a", -1}, {"", -1}, {"b", -1}}}, ParseCase{"a.", {{"a", -1}, {"", -1}}},
                      ParseCase{".", {{"", -1}, {"", -1}}}, ParseCase{"[]", {{"[]", -1}}},
                      ParseCase{"[ +7 ]", {{nullptr, 7}}}, ParseCase{"[-0]", {{nullptr, 0}}},
                      ParseCase{"[2147483647]", {{nullptr, 2147483647}}},
                      ParseCase{"[2147483648]", {{"[2147483648]", -1}}},
                      ParseCase{"[99999999999999999999999]", {{"[99999999999999999999999]", -1}}},
                      ParseCase{"[+-1]", {{"[+-1]", -1}}}, ParseCase{"[1 2]", {{"[1 2]", -1}}},
                      ParseCase{"[", {{"[", -1}}}));

TEST(DezPath, AbsentAndEmptyTextGiveTheEmptyPath) {
    DezPath fromNull(static_cast<const char*>(nullptr));
    DezPath fromAbsent{String()};
    DezPath fromEmpty("");
    for (const DezPath* p : {&fromNull, &fromAbsent, &fromEmpty}) {
        EXPECT_EQ(p->ToString(), "");
        EXPECT_EQ(p->Count(), 0);
        EXPECT_EQ(*p, DezPath::Empty());
        EXPECT_FALSE(p->IsAbsent());
    }
}

TEST(DezPath, Joining) {
    DezPath x = DezPath::Empty() + "x";
    EXPECT_EQ(x.ToString(), "x");
    EXPECT_EQ(x.Count(), 1);
    DezPath i = DezPath::Absent() + 3;
    EXPECT_EQ(i.ToString(), "[3]");
    ASSERT_EQ(i.Count(), 1);
    EXPECT_EQ(i[0].Index(), 3);
    DezPath abc = DezPath("a") + "b.c";
    EXPECT_EQ(abc.ToString(), "a.b.c");
    EXPECT_EQ(abc.Count(), 3);
    EXPECT_EQ(abc, DezPath("a.b.c"));
    // Appending nothing still adds the dot.
    DezPath dot = DezPath("a").Append(DezPath::Empty());
    EXPECT_EQ(dot.ToString(), "a.");
    EXPECT_EQ(dot.Count(), 1);
    EXPECT_NE(dot, DezPath("a"));
    EXPECT_EQ((DezPath("a") + "").ToString(), "a.");
    EXPECT_EQ(DezPath("a").Append(PathItem::OfIndex(4)).ToString(), "a.[4]");
    EXPECT_EQ(DezPath("a").Append(-5).ToString(), "a.[-5]");  // not checked
    // The left path is never changed.
    DezPath left("a.b");
    DezPath right = left + 1;
    EXPECT_EQ(left.ToString(), "a.b");
    EXPECT_EQ(left.Count(), 2);
    EXPECT_EQ(right.Count(), 3);
}

TEST(DezPath, EqualityAndHashByText) {
    DezPath a("a.[1]"), b("a.[1]"), c("a.[01]");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, c);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(a[1], c[1]);  // the same items
    EXPECT_NE(DezPath("A"), DezPath("a"));
    EXPECT_EQ(DezPath::Absent(), DezPath::Absent());
    EXPECT_NE(DezPath::Absent(), DezPath::Empty());
}

TEST(DezPath, IndexerOutsideFails) {
    DezPath p("a.b");
    EXPECT_THROW((void)p[2], IndexOutOfRangeException);
    EXPECT_THROW((void)p[-1], IndexOutOfRangeException);
    EXPECT_THROW((void)DezPath::Empty()[0], IndexOutOfRangeException);
}

TEST(PathItem, TextAndEquality) {
    EXPECT_EQ(PathItem::Empty().ToString(), "");
    EXPECT_EQ(PathItem::Empty().Index(), -1);
    EXPECT_EQ(PathItem::OfIndex(12).ToString(), "[12]");
    EXPECT_EQ(PathItem::OfKey("").ToString(), "");
    EXPECT_EQ(PathItem::OfKey(""), PathItem::Empty());
    EXPECT_NE(PathItem::OfKey("[1]"), PathItem::OfIndex(1));
    EXPECT_EQ(PathItem(String(), 3), PathItem::OfIndex(3));
}

}  // namespace
