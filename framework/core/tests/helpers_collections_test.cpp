/*
 * Tests three containers: a dictionary holding a set of distinct values per key, a fixed-length
 * ring, and a list of adjoining integer ranges. Most tests change a container, then copy its
 * sequence into a vector and compare the whole content, so a wrong order or a leftover entry shows
 * up. The sequences are lazy, which gives rise to a second group of tests: what a walk sees, or
 * how it fails, when its container changes under it. Where the order is up to a hash container,
 * the checks accept any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"
#include "framework/core/helpers/CappedArray.h"
#include "framework/core/helpers/RangeCollection.h"
#include "framework/core/helpers/UniqueMultiDictionary.h"

using Tessil::Collections::CappedArray;
using Tessil::Collections::RangeCollection;
using Tessil::Collections::RangeGroup;
using Tessil::Collections::UniqueMultiDictionary;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Walks any sequence from begin to end and copies the items out. The element type comes from
// dereferencing begin(), with decay_t removing reference and const so that the vector can own its
// items.
template <class Seq>
auto Collect(const Seq& seq) {
    using V = std::decay_t<decltype(*seq.begin())>;
    std::vector<V> out;
    for (auto&& v : seq) out.push_back(v);
    return out;
}

using Dict = UniqueMultiDictionary<std::string, int>;

// {a: {1}, b: {2, 3}}
Dict SoloAndPair() {
    Dict d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("b", 3);
    return d;
}

}  // namespace

// Count and KeyCount give the number of keys, ValueCount the number of key and value pairs. The
// value 1 stored under both "k" and "k2" therefore counts twice, while adding it again under "k"
// returns false and changes nothing.
TEST(UniqueMultiDictionaryTest, AddKeepsEachValueOncePerKey) {
    Dict d;
    EXPECT_TRUE(d.Add("k", 1));
    EXPECT_FALSE(d.Add("k", 1));
    EXPECT_EQ(d.ValueCount(), 1);
    EXPECT_TRUE(d.Add("k2", 1));
    EXPECT_EQ(d.ValueCount(), 2);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.KeyCount(), 2);
    EXPECT_THAT(Collect(d.GetKeysByValue(1)), UnorderedElementsAre("k", "k2"));
    EXPECT_TRUE(d.Contains("k", 1));
    EXPECT_FALSE(d.Contains("k", 2));
    EXPECT_FALSE(d.Contains("missing", 1));
    EXPECT_EQ(d.GetValueCount("k"), 1);
    EXPECT_EQ(d.GetValueCount("missing"), 0);
    EXPECT_EQ(d.GetFirstOrDefault("k"), 1);
    // A missing key gives the type's default, here 0, which looks the same as a stored 0. Contains
    // or GetValueCount tells them apart.
    EXPECT_EQ(d.GetFirstOrDefault("missing"), 0);
    EXPECT_EQ(d.ToString(), "UniqueMultiDictionary(2)");
}

TEST(UniqueMultiDictionaryTest, RemovingTheLastValueRemovesTheKey) {
    Dict d = SoloAndPair();
    // A value the key does not hold and a key that does not exist both return false without
    // changing anything.
    EXPECT_FALSE(d.Remove("a", 9));
    EXPECT_FALSE(d.Remove("zz", 1));
    EXPECT_TRUE(d.Remove("a", 1));
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.ValueCount(), 2);

    d.RemoveAll("b");
    // The second call finds no key and must leave the counts alone; a count lowered twice would go
    // below 0.
    d.RemoveAll("b");
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.ValueCount(), 0);
}

TEST(UniqueMultiDictionaryTest, RemoveAllValuesCountsTheKeys) {
    Dict d;
    for (const char* k : {"x", "y", "z"}) d.Add(k, 7);
    d.Add("y", 8);
    // Returns the number of keys that held the value: x, y and z make 3. Keys x and z are left
    // with no values and disappear, while y survives through its 8, leaving one pair.
    EXPECT_EQ(d.RemoveAllValues(7), 3);
    EXPECT_EQ(d.RemoveAllValues(7), 0);
    EXPECT_THAT(Collect(d.Keys()), ElementsAre("y"));
    EXPECT_EQ(d.ValueCount(), 1);
}

TEST(UniqueMultiDictionaryTest, RenameKey) {
    Dict d = SoloAndPair();
    // A rename never merges: it is refused when the new name is already taken, which includes the
    // key's own name, and when the old key is missing. The refused calls must leave "a" as it was.
    EXPECT_FALSE(d.RenameKey("a", "b"));
    EXPECT_FALSE(d.RenameKey("a", "a"));
    EXPECT_FALSE(d.RenameKey("missing", "c"));
    EXPECT_THAT(Collect(d["a"]), ElementsAre(1));
    EXPECT_TRUE(d.RenameKey("b", "c"));
    EXPECT_FALSE(d.ContainsKey("b"));
    EXPECT_THAT(Collect(d["c"]), UnorderedElementsAre(2, 3));
    // Renaming moves the set as a whole, so the total stays at 3.
    EXPECT_EQ(d.ValueCount(), 3);
}

TEST(UniqueMultiDictionaryTest, RenameCombineKeyMergesWithoutDoubling) {
    Dict d;
    d.Add("a", 1);
    d.Add("a", 2);
    d.Add("b", 2);
    d.Add("b", 3);
    EXPECT_EQ(d.ValueCount(), 4);
    // Merges {1, 2} into {2, 3}. The 2 is in both sets and is kept once, so the total drops from 4
    // to 3 and has to be corrected by the merge.
    d.RenameCombineKey("a", "b");
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_THAT(Collect(d["b"]), UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(d.ValueCount(), 3);

    // Merging a key into itself must change nothing; moving and then deleting the source would
    // lose all its values.
    d.RenameCombineKey("b", "b");
    EXPECT_THAT(Collect(d["b"]), UnorderedElementsAre(1, 2, 3));
    EXPECT_EQ(d.ValueCount(), 3);

    // With no set under the new name, the merge amounts to a plain rename.
    d.RenameCombineKey("b", "fresh");
    EXPECT_THAT(Collect(d["fresh"]), UnorderedElementsAre(1, 2, 3));
    // A missing source is ignored, and no empty key is created for it.
    d.RenameCombineKey("missing", "fresh");
    EXPECT_EQ(d.Count(), 1);
}

TEST(UniqueMultiDictionaryTest, CloneCopiesTheSetsAndSharesTheValues) {
    UniqueMultiDictionary<std::string, std::shared_ptr<int>> d;
    auto v = std::make_shared<int>(5);
    d.Add("a", v);
    // Gives "b" four values, so the clone has to copy a set with several entries as well as the
    // single one under "a".
    for (int i = 0; i < 4; ++i) d.Add("b", std::make_shared<int>(i));
    auto c = d.Clone();
    EXPECT_EQ(c.ValueCount(), 5);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.GetFirstOrDefault("a"), v);  // the same object
    // Shared pointers compare by address, so this counts as a second value under "a". With the new
    // key "c" the clone goes from 5 to 7 pairs, while the original stays at 5.
    c.Add("a", std::make_shared<int>(5));   // equal content, another object
    c.Add("c", v);
    EXPECT_EQ(c.ValueCount(), 7);
    EXPECT_EQ(d.ValueCount(), 5);
    EXPECT_EQ(d.GetValueCount("a"), 1);
    EXPECT_FALSE(d.ContainsKey("c"));
    EXPECT_EQ(d.GetFirstOrDefault("zz"), nullptr);
    // An absent value is an ordinary value.
    EXPECT_TRUE(d.Add("a", nullptr));
    EXPECT_TRUE(d.Contains("a", nullptr));
}

TEST(UniqueMultiDictionaryTest, SequencesWalkKeyByKey) {
    Dict d = SoloAndPair();
    EXPECT_THAT(Collect(d.SoloValues()), ElementsAre(1));
    // One value is given per key. Which of 2 and 3 comes first for "b" depends on the set, so both
    // are accepted.
    EXPECT_THAT(Collect(d.FirstValues()), UnorderedElementsAre(1, ::testing::AnyOf(2, 3)));
    EXPECT_THAT(Collect(d.Values()), UnorderedElementsAre(1, 2, 3));
    EXPECT_THAT(Collect(d.Keys()), UnorderedElementsAre("a", "b"));
    // Takes the order of b's values from the dictionary itself, so the expected pairs rest on no
    // particular hash order.
    const auto bValues = Collect(d["b"]);
    std::vector<std::pair<std::string, int>> expectedPairs = {{"a", 1}};
    for (int v : bValues) expectedPairs.emplace_back("b", v);
    // The expectation puts "a" first. If the map yields b's two pairs first, rotating by two turns
    // b, b, a into a, b, b and keeps the order within b.
    auto pairs = Collect(d.Pairs());
    // Keys in map order, each key's values in its set's order.
    if (!pairs.empty() && pairs.front().first == "b") std::rotate(pairs.begin(), pairs.begin() + 2, pairs.end());
    EXPECT_EQ(pairs, expectedPairs);

    Dict shared;
    shared.Add("k1", 4);
    shared.Add("k2", 4);
    // Values runs over the pairs and does not remove repeats across keys.
    EXPECT_THAT(Collect(shared.Values()), ElementsAre(4, 4));
}

TEST(UniqueMultiDictionaryTest, SequencesAreLazyAndRestartable) {
    Dict d;
    // All three sequences are made while the dictionary is empty and "k" does not exist. They hold
    // the question, not the answer, so later walks see the entries added below, and walking twice
    // gives the same result.
    auto ofK = d["k"];
    auto byValue = d.GetKeysByValue(3);
    auto values = d.Values();
    EXPECT_TRUE(Collect(ofK).empty());
    d.Add("k", 3);
    d.Add("j", 3);
    EXPECT_THAT(Collect(ofK), ElementsAre(3));
    EXPECT_THAT(Collect(byValue), UnorderedElementsAre("k", "j"));
    EXPECT_THAT(Collect(values), ElementsAre(3, 3));
    EXPECT_THAT(Collect(values), ElementsAre(3, 3));
    EXPECT_TRUE(Collect(d["missing"]).empty());
}

// A change is noticed when the walk moves on, not when the change is made. Each block uses a walk
// with a further step to take after the first change.
TEST(UniqueMultiDictionaryTest, ChangeDuringEnumerationFailsTheNextStep) {
    using Tessil::InvalidOperationException;
    {
        Dict d = SoloAndPair();
        EXPECT_THROW(
            for (const auto& k : d.Keys()) d.RemoveAll(k), InvalidOperationException);
    }
    {
        Dict d = SoloAndPair();
        // Adding 12 or 13 changes the very set being walked.
        EXPECT_THROW(for (int v : d["b"]) d.Add("b", v + 10), InvalidOperationException);
    }
    {
        Dict d = SoloAndPair();
        // Here the change is a new key, which disturbs the walk over all values even though no
        // existing set is touched.
        EXPECT_THROW(for (int v : d.Values()) d.Add("new" + std::to_string(v), v), InvalidOperationException);
    }
    {
        Dict d = SoloAndPair();
        EXPECT_THROW(for (const auto& p : d.Pairs()) d.Remove(p.first, p.second), InvalidOperationException);
    }
    {
        // Removing the key of a set being walked detaches the set; the walk goes on over it.
        Dict d = SoloAndPair();
        // Both values must turn up although the key is gone after the first step. On the second
        // step RemoveAll finds nothing and the Add is a repeat.
        std::vector<int> seen;
        for (int v : d["b"]) {
            seen.push_back(v);
            d.RemoveAll("b");
            d.Add("other", 1);
        }
        EXPECT_THAT(seen, UnorderedElementsAre(2, 3));
    }
    {
        // Changing another key's set does not disturb a walk of one set.
        Dict d = SoloAndPair();
        int n = 0;
        // 2 and 3 are both new to "a", so both adds return true and n reaches 2, which also proves
        // that the walk was not cut short.
        for (int v : d["b"]) n += d.Add("a", v) ? 1 : 0;
        EXPECT_EQ(n, 2);
    }
}

TEST(UniqueMultiDictionaryTest, AbsentKeysFail) {
    // Uses Tessil::String because it has an absent state apart from the empty one, which
    // std::string keys cannot express.
    UniqueMultiDictionary<Tessil::String, int> d;
    const Tessil::String absent;
    try {
        d.Add(absent, 1);
        FAIL();
    } catch (const Tessil::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_THROW(d.ContainsKey(absent), Tessil::ArgumentNullException);
    EXPECT_THROW(d.RenameKey(absent, "x"), Tessil::ArgumentNullException);
    auto seq = d[absent];  // fails once enumerated
    EXPECT_THROW(seq.begin(), Tessil::ArgumentNullException);
    EXPECT_TRUE(d.Add(Tessil::String(""), 1));  // empty is not absent
    EXPECT_EQ(d.Count(), 1);
}

// The length is fixed at 3 and unset places hold the default, so two adds read "", a, b. Once
// full, AddLast drops the first item: adding d to a, b, c gives b, c, d. AddFirst works the other
// way and drops the last, so x replaces d.
TEST(CappedArrayTest, AddsTurnTheRingOver) {
    CappedArray<std::string> a(3);
    a.AddLast("a");
    a.AddLast("b");
    EXPECT_THAT(Collect(a), ElementsAre("", "a", "b"));
    a.AddLast("c");
    a.AddLast("d");
    EXPECT_THAT(Collect(a), ElementsAre("b", "c", "d"));
    EXPECT_EQ(a.FirstValue(), "b");
    EXPECT_EQ(a.LastValue(), "d");
    a.AddFirst("x");
    EXPECT_THAT(Collect(a), ElementsAre("x", "b", "c"));
    // The storage order matches the logical order here, because four steps forward and one back
    // put the cursor on slot 0 again.
    EXPECT_THAT(std::vector<std::string>(a.RawValues().begin(), a.RawValues().end()), ElementsAre("x", "b", "c"));

    // Moving the cursor rotates the view without writing any slot: one step forward turns x, b, c
    // into b, c, x, and the two steps back give x, b, c and then c, x, b.
    a.MoveCursorForward();
    EXPECT_THAT(Collect(a), ElementsAre("b", "c", "x"));
    a.MoveCursorBackward();
    a.MoveCursorBackward();
    EXPECT_THAT(Collect(a), ElementsAre("c", "x", "b"));

    // Setters and the indexer address places as seen from the cursor, not raw slots.
    a.FirstValue("first");
    a.LastValue("last");
    a[1] = "mid";
    EXPECT_THAT(Collect(a), ElementsAre("first", "mid", "last"));
    EXPECT_EQ(a.Length(), 3);
}

TEST(CappedArrayTest, ClearKeepsTheCursor) {
    CappedArray<int> a(3);
    a.AddLast(1);  // cursor now 1
    // Clear sets the values back to the default but keeps the length at 3.
    a.Clear();
    EXPECT_THAT(Collect(a), ElementsAre(0, 0, 0));
    a.AddLast(5);
    EXPECT_THAT(Collect(a), ElementsAre(0, 0, 5));
}

// Unlike the other containers, a change does not make the walk fail. Each step reads its position
// as it stands then: 0 from the untouched array, 0 from 0, 0, 7 after one add, and 7 from 0, 7, 7
// after two.
TEST(CappedArrayTest, EnumerationReadsSlotsWhenReached) {
    CappedArray<int> a(3);
    std::vector<int> seen;
    for (int v : a) {
        seen.push_back(v);
        a.AddLast(7);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), 7);
}

TEST(CappedArrayTest, BadLengthAndIndexFail) {
    for (int length : {0, -1, INT_MIN}) {
        try {
            CappedArray<int> a(length);
            FAIL();
        } catch (const Tessil::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "length < 1");
            EXPECT_EQ(e.ParamName(), "length");
        }
    }
    CappedArray<int> a(2);
    a.AddLast(1);
    // For a length of 2 the valid indexes are 0 and 1. There is no wrap-around, although the
    // storage is a ring.
    EXPECT_THROW(a[2], Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(a[-1], Tessil::ArgumentOutOfRangeException);
    // In a ring of one slot the first and last items coincide, and each add overwrites the
    // previous one.
    CappedArray<float> one(1);
    one.AddLast(0.5f);
    one.AddLast(0.25f);
    EXPECT_EQ(one.FirstValue(), 0.25f);
    EXPECT_EQ(one.LastValue(), 0.25f);
}

namespace {

using Ranges = RangeCollection<std::string>;

// Renders each range as text in list order, so one comparison covers bounds, values and order.
std::vector<std::string> Describe(const Ranges& r) {
    std::vector<std::string> out;
    for (const auto& g : r.RangeGroups()) out.push_back(g->ToString());
    return out;
}

}  // namespace

// Filled by upper bounds, the first range starts at INT_MIN and each later one just above its
// predecessor's end. 11 thus falls in 11 to 20, while numbers above the highest bound belong to no
// range and give the default value.
TEST(RangeCollectionTest, FilledByUpperBounds) {
    Ranges r;
    r.AddByHighValue(10, "one");
    r.AddByHighValue(20, "two");
    r.AddByHighValue(30, "three");
    struct Case {
        int number;
        const char* value;
    };
    for (const Case& c : {Case{INT_MIN, "one"}, Case{-5, "one"}, Case{10, "one"}, Case{11, "two"}, Case{25, "three"},
                          Case{30, "three"}, Case{31, ""}, Case{INT_MAX, ""}}) {
        EXPECT_EQ(r.FindValue(c.number), c.value) << c.number;
    }
    EXPECT_EQ(r.FindRangeGroup(31), nullptr);

    // 15 lies inside 11 to 20 and cuts it: the new value takes 11 to 15, and "two" keeps 16 to 20.
    // No gap or overlap may arise.
    r.AddByHighValue(15, "v");
    EXPECT_THAT(Describe(r), ElementsAre("Low:-2147483648 High:10 Value:one", "Low:11 High:15 Value:v",
                                         "Low:16 High:20 Value:two", "Low:21 High:30 Value:three"));
    try {
        r.AddByHighValue(20, "again");
        FAIL();
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "High value exist : 20");
    }
    EXPECT_EQ(r.Count(), 4);
    // A range ending at 20 exists, so only its value is replaced and the list keeps its four
    // entries.
    auto g = r.GetOrAddByHighValue(20, "w");
    EXPECT_EQ(g->Value, "w");
    EXPECT_EQ(r.IndexOf(g), 2);
    // Cutting the first range hands its open lower end to the new one, and "one" is left with 6 to
    // 10.
    auto cut = r.GetOrAddByHighValue(5, "low");
    EXPECT_EQ(cut->LowValue, INT_MIN);
    EXPECT_EQ(cut->HighValue, 5);
    EXPECT_EQ(r.IndexOf(cut), 0);
    EXPECT_EQ(r[1]->ToString(), "Low:6 High:10 Value:one");
}

// The mirror case: a range runs from its lower bound to just below the next one, and the last runs
// to INT_MAX. Numbers below the lowest bound have no range.
TEST(RangeCollectionTest, FilledByLowerBounds) {
    RangeCollection<int> single;
    single.AddByLowValue(10, 4);
    EXPECT_EQ(single.FindValue(9), 0);
    EXPECT_EQ(single.FindValue(INT_MAX), 4);

    // The result must not depend on the order of the adds, so bounds are adjusted both when adding
    // above and when adding below existing ranges.
    const int orders[][3] = {{0, 10, 20}, {20, 10, 0}, {10, 20, 0}, {10, 0, 20}};
    for (const auto& order : orders) {
        Ranges r;
        for (int low : order) r.AddByLowValue(low, std::to_string(low));
        EXPECT_THAT(Describe(r), ElementsAre("Low:0 High:9 Value:0", "Low:10 High:19 Value:10",
                                             "Low:20 High:2147483647 Value:20"));
        EXPECT_EQ(r.FindValue(-1), "");
        EXPECT_EQ(r.FindIndex(19), 1);
    }

    Ranges r;
    r.AddByLowValue(10, "old");
    try {
        r.AddByLowValue(10, "x");
        FAIL();
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Low value exist : 10");
    }
    auto g = r.GetOrAddByLowValue(10, "w");
    EXPECT_EQ(g->Value, "w");
    EXPECT_EQ(r.IndexOf(g), 0);
    r.AddByLowValue(20, "next");
    // Cuts 10 to 19 at 15. The new value takes 15 to 19, and the rest is held by a new group, so a
    // group kept from before the cut must be looked up again.
    auto upper = r.GetOrAddByLowValue(15, "v");
    EXPECT_EQ(upper->LowValue, 15);
    EXPECT_EQ(upper->HighValue, 19);
    EXPECT_EQ(upper->Value, "v");
    EXPECT_EQ(r.IndexOf(g), -1);  // the cut group left the list
    EXPECT_EQ(r.FindRangeGroup(12)->ToString(), "Low:10 High:14 Value:w");
    EXPECT_THAT(Collect(r.Values()), ElementsAre("w", "v", "next"));
}

TEST(RangeCollectionTest, EmptyAndIndexer) {
    RangeCollection<std::shared_ptr<int>> r;
    EXPECT_EQ(r.FindIndex(0), -1);
    EXPECT_EQ(r.FindValue(0), nullptr);
    EXPECT_THROW(r[0], Tessil::ArgumentOutOfRangeException);
    r.AddByLowValue(0, nullptr);
    // A null value prints as nothing after "Value:".
    EXPECT_EQ(r[0]->ToString(), "Low:0 High:2147483647 Value:");
    EXPECT_THROW(r[1], Tessil::ArgumentOutOfRangeException);
    EXPECT_THROW(r[-1], Tessil::ArgumentOutOfRangeException);
    // IndexOf looks for the group object itself, so one that was never added gives -1 whatever its
    // bounds. CompareTo tells where the range 2 to 3 lies relative to a number: 1 above it, 0
    // around it, -1 below it.
    RangeGroup<std::shared_ptr<int>> stray(nullptr, 2, 3);
    EXPECT_EQ(r.IndexOf(&stray), -1);
    EXPECT_EQ(stray.CompareTo(1), 1);
    EXPECT_EQ(stray.CompareTo(2), 0);
    EXPECT_EQ(stray.CompareTo(3), 0);
    EXPECT_EQ(stray.CompareTo(4), -1);
    r.Clear();
    EXPECT_EQ(r.Count(), 0);
}

TEST(RangeCollectionTest, ChangeDuringEnumerationFails) {
    Ranges r;
    r.AddByLowValue(0, "a");
    r.AddByLowValue(10, "b");
    // Adding at 5 cuts the first range, 0 to 9, which changes the list, so the next step of the
    // walk throws.
    EXPECT_THROW(for (const auto& g : r.RangeGroups()) r.AddByLowValue(g->LowValue + 5, "c"),
                 Tessil::InvalidOperationException);
    // Setting a group's value is not a change of the list.
    for (const auto& g : r.RangeGroups()) r.GetOrAddByLowValue(g->LowValue, "z");
    // Three values, because the cut made before the exception stays: the ranges now start at 0, 5
    // and 10.
    EXPECT_THAT(Collect(r.Values()), ElementsAre("z", "z", "z"));
}
