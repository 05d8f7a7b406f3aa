/*
 * Tests the static helpers for plain standard containers: tolerant element access, lazy filtering,
 * dictionary lookups and removals, and list operations. Their common rule is that a missing item,
 * a null container or a bad index gives the type's default or has no effect, where the standard
 * calls would throw or be undefined. The tests therefore check the return value and also that the
 * container was left alone. A small class tree near the end serves the casting and common-type
 * helpers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stack>
#include <unordered_set>

#include "framework/core/helpers/ArrayHelper.h"
#include "framework/core/helpers/CollectionExtensions.h"
#include "framework/core/helpers/EmptyArray.h"

using namespace Tessil;
using namespace Tessil::Helpers;

namespace {
// Red has the value 0 and is thus what a defaulted Colour yields.
enum class Colour { Red, Green, Blue };

// Walks a lazy sequence to its end. Nothing is read from the source before this call.
template <class T>
std::vector<T> All(const Sequence<T>& s) {
    return s.ToVector();
}
}  // namespace

TEST(ArrayHelperTest, TolerantAccessors) {
    const std::vector<int> three = {10, 20, 30};
    const std::vector<int> empty;
    // Stands for a missing list: the pointer overloads treat it like an empty one.
    const std::vector<int>* absent = nullptr;
    EXPECT_EQ(ArrayHelper::GetListItemSafe(absent, 0), 0);
    EXPECT_EQ(ArrayHelper::GetListItemSafe(empty, 0), 0);
    EXPECT_EQ(ArrayHelper::GetListItemSafe(three, -1), 0);
    EXPECT_EQ(ArrayHelper::GetListItemSafe(three, 3), 0);
    EXPECT_EQ(ArrayHelper::GetListItemSafe(three, 2), 30);
    // The MinMax variants pull the index into range, -5 to 0 and 7 to 2, instead of giving the
    // default. Only an empty or missing list, which has no item to fall back on, still gives 0.
    EXPECT_EQ(ArrayHelper::GetListItemMinMax(three, -5), 10);
    EXPECT_EQ(ArrayHelper::GetListItemMinMax(three, 7), 30);
    EXPECT_EQ(ArrayHelper::GetListItemMinMax(three, 1), 20);
    EXPECT_EQ(ArrayHelper::GetListItemMinMax(empty, 1), 0);
    EXPECT_EQ(ArrayHelper::GetListItemMinMax(absent, 1), 0);
    // Leaves out Red on purpose, so a result of Red can only be the default and not an element.
    const std::array<Colour, 2> colours = {Colour::Blue, Colour::Green};
    EXPECT_EQ(ArrayHelper::GetArrayItemSafe(colours, 5), Colour::Red);
    EXPECT_EQ(ArrayHelper::GetArrayItemMinMax(colours, 5), Colour::Green);
    const std::vector<std::shared_ptr<int>> ptrs = {std::make_shared<int>(1)};
    EXPECT_EQ(ArrayHelper::GetListItemSafe(ptrs, 1), nullptr);
}

TEST(ArrayHelperTest, SizeSearchAndTaking) {
    std::vector<int> two = {1, 2};
    ArrayHelper::EnsureListSize(two, 5);
    EXPECT_EQ(two, (std::vector<int>{1, 2, 0, 0, 0}));
    // The call only ever grows a list. Smaller and negative sizes are ignored, so the five
    // elements stay.
    ArrayHelper::EnsureListSize(two, 1);
    ArrayHelper::EnsureListSize(two, -3);
    EXPECT_EQ(two.size(), 5u);
    EXPECT_EQ(ArrayHelper::IndexOf(two, [](int v) { return v == 2; }), 1);
    EXPECT_EQ(ArrayHelper::IndexOf(two, [](int v) { return v == 9; }), -1);

    // With a count of 2 only 1 and 2 are looked at. The filter drops 1, leaving {2}; had the count
    // meant results, 3 would follow.
    const std::vector<int> items = {1, 2, 3, 4};
    // count limits the items examined, not the items yielded.
    EXPECT_EQ(All(ArrayHelper::TakeSafe<int>(items, 2, [](const int& v) { return v != 1; })), (std::vector<int>{2}));
    EXPECT_EQ(All(ArrayHelper::TakeSafe<int>(items, 0)), (std::vector<int>{}));
    EXPECT_EQ(All(ArrayHelper::TakeSafe<int>(items, 9)), items);
    const std::vector<int> one23 = {1, 2, 3};
    // Runs from the end backwards, so the result is reversed: 3, then 2. A count beyond the length
    // stops at the first item.
    EXPECT_EQ(All(ArrayHelper::TakeLastSafe<int>(one23, 2)), (std::vector<int>{3, 2}));
    EXPECT_EQ(All(ArrayHelper::TakeLastSafe<int>(one23, 5, [](const int& v) { return v % 2 == 1; })),
              (std::vector<int>{3, 1}));

    // Lazy: the list is read when enumeration begins, each time afresh.
    std::vector<int> live = {1};
    // Made while the list holds one item, yet the first walk sees two and the next one three.
    const auto seq = ArrayHelper::TakeSafe<int>(live, 3);
    live.push_back(2);
    EXPECT_EQ(All(seq), (std::vector<int>{1, 2}));
    live.push_back(3);
    EXPECT_EQ(All(seq), (std::vector<int>{1, 2, 3}));

    const std::unordered_set<int> except = {2, 4};
    // Keeps the source order and drops the items found in the set.
    EXPECT_EQ(All(ArrayHelper::ExceptHashSet(items, except)), (std::vector<int>{1, 3}));
}

TEST(CollectionExtensionsTest, DictionaryGetters) {
    std::map<String, int> d = {{String("a"), 1}};
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(d, String("a")), 1);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(d, String("b")), 0);
    // An absent String as key is treated as not found.
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(d, String()), 0);
    // Looking up "b" must not insert it, as the map's own operator[] would.
    EXPECT_EQ(d.size(), 1u);

    int calls = 0;
    // Counts its calls, to show that the factory runs only when a value is really needed.
    auto create = [&] {
        ++calls;
        return 7;
    };
    EXPECT_EQ(CollectionExtensions::GetValueOrCreate(d, String(), create), 0);  // absent key: no call, no insert
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(CollectionExtensions::GetValueOrCreate(d, String("b"), create), 7);
    // The second call finds the stored 7, so the factory count stays at 1.
    EXPECT_EQ(CollectionExtensions::GetValueOrCreate(d, String("b"), create), 7);
    EXPECT_EQ(calls, 1);
    // This overload takes the value itself in place of a factory, and stores it as well.
    EXPECT_EQ(CollectionExtensions::GetValueOrCreate(d, String("c"), 9), 9);
    EXPECT_EQ(d.at(String("c")), 9);

    // An existing entry wins: "a" keeps 1 and the 100 is discarded.
    EXPECT_FALSE(CollectionExtensions::TryAdd(d, String("a"), 100));
    EXPECT_EQ(d.at(String("a")), 1);
    EXPECT_TRUE(CollectionExtensions::TryAdd(d, String("z"), 26));

    EXPECT_EQ(CollectionExtensions::RemoveAndGet(d, String("z")), 26);
    EXPECT_EQ(CollectionExtensions::RemoveAndGet(d, String("z")), 0);
    // Starts at -1 to show that a failed removal still writes the default, 0, to the output.
    int out = -1;
    EXPECT_FALSE(CollectionExtensions::TryRemoveAndGet(d, String("z"), out));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(CollectionExtensions::TryRemoveAndGet(d, String("c"), out));
    EXPECT_EQ(out, 9);
}

TEST(CollectionExtensionsTest, BulkRemoval) {
    std::map<int, std::string> d = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}};
    // Unknown keys are skipped without an entry in the result, so the result can be shorter than
    // the key list.
    EXPECT_TRUE(CollectionExtensions::RemoveAllByKeyAndGet(d, std::vector<int>{8, 9}).empty());
    EXPECT_EQ(d.size(), 4u);
    // Results follow the order of the requested keys, 3 then 1, not the order of the map.
    EXPECT_EQ(CollectionExtensions::RemoveAllByKeyAndGet(d, std::vector<int>{3, 1}),
              (std::vector<std::string>{"three", "one"}));
    EXPECT_EQ(d.size(), 2u);
    d = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}};
    // Of the four values only "four" has four characters, so 1, 2 and 3 remain. Removing odd keys
    // next leaves just 2.
    EXPECT_EQ(CollectionExtensions::RemoveAllByValueAndGet(d, [](const std::string& v) { return v.size() == 4; }),
              (std::vector<std::string>{"four"}));
    CollectionExtensions::RemoveAllByKey(d, [](int k) { return k % 2 == 1; });
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(d.count(2), 1u);
    // 2 is removed and the unknown 5 is ignored.
    CollectionExtensions::RemoveAllByKey(d, std::vector<int>{2, 5});
    EXPECT_TRUE(d.empty());
    d = {{1, "a"}};
    CollectionExtensions::RemoveAllByValue(d, [](const std::string& v) { return v == "a"; });
    EXPECT_TRUE(d.empty());

    std::map<int, std::string> byLength;
    // The function derives each key from the item, here its length: "ab" and "de" both get 2.
    CollectionExtensions::AddRange(byLength, std::vector<std::string>{"ab", "c", "de"},
                                   [](const std::string& s) { return static_cast<int>(s.size()); });
    EXPECT_EQ(byLength.at(2), "de");  // a later item replaces an earlier one
}

TEST(CollectionExtensionsTest, ListOperations) {
    std::vector<int> list = {1, 2, 3};
    // A three-way comparer: negative, zero or positive, not the bool that std::sort expects.
    auto asc = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
    CollectionExtensions::InsertSorted(list, 2, asc);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3}));
    std::vector<std::pair<int, char>> stable = {{1, 'a'}, {2, 'b'}};
    // The letter marks which of two equal items is which. The new one goes behind the old, so
    // items with equal keys keep the order in which they were inserted.
    CollectionExtensions::InsertSorted(stable, {2, 'n'}, [](auto x, auto y) { return x.first - y.first; });
    EXPECT_EQ(stable[2].second, 'n');  // after the old equal item
    // An item larger than all others goes to the end.
    CollectionExtensions::InsertSorted(list, 9, asc);
    EXPECT_EQ(list.back(), 9);

    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(list, 10), 0);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(list, 0), 1);
    // The list is now 1, 2, 2, 3, 9, which puts 3 at index 3.
    EXPECT_EQ(CollectionExtensions::IndexOf(list, [](int v) { return v == 3; }), 3);

    const std::vector<std::shared_ptr<int>> a = {nullptr}, b = {nullptr};
    // Two null items count as equal and are not dereferenced.
    EXPECT_TRUE(CollectionExtensions::ElementEquals(a, b));
    // A list and a missing list differ. In the next check the lists share their first item but not
    // their length.
    EXPECT_FALSE(CollectionExtensions::ElementEquals<int>(&list, nullptr));
    EXPECT_FALSE(CollectionExtensions::ElementEquals(std::vector<int>{1}, std::vector<int>{1, 2}));

    std::vector<int> target;
    const std::vector<int>* none = nullptr;
    // A null source adds nothing.
    CollectionExtensions::AddRange(target, none);
    CollectionExtensions::AddRange(target, std::vector<int>{4, 5});
    EXPECT_EQ(target, (std::vector<int>{4, 5}));

    std::stack<int> stack;
    // The stack is empty, so the value comes from the factory. With an item present, that item is
    // popped instead.
    EXPECT_EQ(CollectionExtensions::PopOrCreate(stack, [] { return 42; }), 42);
    stack.push(1);
    EXPECT_EQ(CollectionExtensions::PopOrCreate(stack, [] { return 42; }), 1);

    EXPECT_EQ(CollectionExtensions::OnlyOneOfDefault(std::vector<int>{5}), 5);
    // More than one item gives the default, just as none does, so the result 0 does not tell these
    // cases apart from a single 0.
    EXPECT_EQ(CollectionExtensions::OnlyOneOfDefault(std::vector<int>{5, 6}), 0);
    EXPECT_EQ(CollectionExtensions::OnlyOneOfDefault(std::vector<int>{}), 0);
    EXPECT_TRUE(CollectionExtensions::CountOne(std::vector<int>{1}));
    EXPECT_FALSE(CollectionExtensions::CountOne<std::vector<int>>(nullptr));
    EXPECT_TRUE(CollectionExtensions::CountMoreThanOne(std::vector<int>{1, 2}));
    EXPECT_FALSE(CollectionExtensions::CountMoreThanOne(std::vector<int>{1}));
    // An empty list gives false, although std::all_of would say true for it. Code that relies on a
    // true result may therefore assume at least one item.
    EXPECT_FALSE(CollectionExtensions::AllEqual(std::vector<int>{}));
    EXPECT_TRUE(CollectionExtensions::AllEqual(std::vector<int>{3}));
    EXPECT_TRUE(CollectionExtensions::AllEqual(std::vector<int>{3, 3}));
    EXPECT_FALSE(CollectionExtensions::AllEqual(std::vector<int>{3, 4}));
    int sum = 0;
    CollectionExtensions::Foreach(std::vector<int>{1, 2}, [&](int v) { sum += v; });
    EXPECT_EQ(sum, 3);
}

namespace HelpersTest {
inline constexpr const char* TessilNamespace = "HelpersTest";
// Cat and Dog share Animal as their nearest base, which lets the tests tell the nearest common
// class from the root, Object.
class Animal : public Object {
    TESSIL_CLASS(Animal, Object)
};
class Cat : public Animal {
    TESSIL_CLASS(Cat, Animal)
};
class Dog : public Animal {
    TESSIL_CLASS(Dog, Animal)
};
}  // namespace HelpersTest

using HelpersTest::Animal;
using HelpersTest::Cat;
using HelpersTest::Dog;
using Classes = std::vector<const RuntimeClass*>;

TEST(CollectionExtensionsTest, LazyAdaptersAndCommonType) {
    // One match, one object of a sibling class and one null: the three cases a cast has to handle.
    const std::vector<std::shared_ptr<Object>> mixed = {std::make_shared<Cat>(), std::make_shared<Dog>(), nullptr};
    const auto cats = All(CollectionExtensions::As<Cat>(mixed));
    ASSERT_EQ(cats.size(), 3u);  // one output per input
    EXPECT_NE(cats[0], nullptr);
    EXPECT_EQ(cats[1], nullptr);
    EXPECT_EQ(cats[2], nullptr);
    // Only the null entry goes; unlike the cast, this changes the number of items.
    EXPECT_EQ(All(CollectionExtensions::SkipNull(mixed)).size(), 2u);
    EXPECT_EQ(All(CollectionExtensions::Pass(std::vector<int>{1, 2})), (std::vector<int>{1, 2}));
    const std::vector<int> emptySource;
    EXPECT_EQ(All(CollectionExtensions::UnionOne(emptySource, 7)), (std::vector<int>{7}));
    const std::vector<int> src = {1, 7};
    // Despite its name, the item is appended without a check for repeats, so 7 appears twice.
    EXPECT_EQ(All(CollectionExtensions::UnionOne(src, 7)), (std::vector<int>{1, 7, 7}));
    // The null between the two lists is passed over, and the lists are joined in the order given.
    const std::vector<int> x = {3}, y = {4, 5};
    EXPECT_EQ(All(CollectionExtensions::ConcatMultiple(src, std::vector<const std::vector<int>*>{&x, nullptr, &y})),
              (std::vector<int>{1, 7, 3, 4, 5}));

    // With no classes there is nothing in common, hence null.
    EXPECT_EQ(CollectionExtensions::GetCommonType(std::vector<const RuntimeClass*>{}), nullptr);
    EXPECT_EQ(CollectionExtensions::GetCommonType(Classes{&Cat::StaticClass(), &Dog::StaticClass()}), &Animal::StaticClass());
    EXPECT_EQ(CollectionExtensions::GetCommonType(Classes{&Cat::StaticClass(), &Cat::StaticClass()}), &Cat::StaticClass());
    // A class counts as its own ancestor, so a base and its derived class meet in the base.
    EXPECT_EQ(CollectionExtensions::GetCommonType(Classes{&Animal::StaticClass(), &Cat::StaticClass()}), &Animal::StaticClass());
    // Given objects instead of classes, the helper goes by their runtime types, since both are
    // held here as Object pointers.
    EXPECT_EQ(CollectionExtensions::GetCommonType(std::vector<std::shared_ptr<Object>>{mixed[0], mixed[1]}),
              &Animal::StaticClass());
    EXPECT_TRUE(EmptyArray<int>::Empty().empty());
    // Compares addresses: every call hands out the same empty instance.
    EXPECT_EQ(&EmptyArray<int>::Empty(), &EmptyArray<int>::Empty());
}
