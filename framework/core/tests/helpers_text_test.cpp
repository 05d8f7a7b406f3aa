/*
 * Checks the text, byte, clock and word-matching helpers by small fixed examples. Strings are held
 * as UTF-8 while lengths and positions in the string and word helpers count UTF-16 units, so
 * several cases use characters for which the two differ. The remote-time test replaces the shared
 * clock with a manual one and moves it by hand, which makes the order of its steps part of the
 * test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/ByteHelpers.h"
#include "framework/core/helpers/RemoteUtcDateTime.h"
#include "framework/core/helpers/StringExtensions.h"
#include "framework/core/helpers/ToStringHelper.h"
#include "framework/core/helpers/WordTree.h"

using namespace Tessil;
using namespace Tessil::Helpers;

// A count equal to the length leaves an empty string, a larger or negative one throws. Removing a
// prefix or suffix that is not there returns the text unchanged.
TEST(StringExtensionsTest, RemoveAndLimit) {
    EXPECT_EQ(StringExtensions::RemoveFromLast("Model.Card[]", 2), "Model.Card");
    EXPECT_EQ(StringExtensions::RemoveFromFirst("abcdef", 2), "cdef");
    EXPECT_EQ(StringExtensions::RemoveFromFirst("abc", 3), "");
    EXPECT_THROW(StringExtensions::RemoveFromFirst("abc", 4), ArgumentOutOfRangeException);
    EXPECT_THROW(StringExtensions::RemoveFromLast("abc", -1), ArgumentOutOfRangeException);
    EXPECT_EQ(StringExtensions::RemoveFromFirst("prefix.name", "prefix."), "name");
    EXPECT_EQ(StringExtensions::RemoveFromFirst("name", "prefix."), "name");
    EXPECT_EQ(StringExtensions::RemoveFromLast("Card[]", "[]"), "Card");
    EXPECT_EQ(StringExtensions::RemoveFromLast("Card", "[]"), "Card");
    // Counts are UTF-16 units: each of these Chinese characters is one unit, three bytes.
    EXPECT_EQ(StringExtensions::RemoveFromLast("\xE4\xB8\xAD\xE6\x96\x87", 1), "\xE4\xB8\xAD");

    EXPECT_EQ(StringExtensions::Limit(String("abcdef"), 3), "abc");
    EXPECT_EQ(StringExtensions::Limit(String("abcdef"), 10), "abcdef");
    // A null string stays null and does not turn into an empty one.
    EXPECT_TRUE(StringExtensions::Limit(String(), 3).IsNull());
    EXPECT_EQ(StringExtensions::Limit(String("\xE4\xB8\xAD\xE6\x96\x87x"), 2), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(StringExtensions::Limit(String("\xF0\x9F\x98\x80z"), 2), "\xF0\x9F\x98\x80");  // a pair counts two
    EXPECT_THROW(StringExtensions::Limit(String("a"), -1), ArgumentOutOfRangeException);
    EXPECT_EQ(StringExtensions::Fmt("{0}-{1:00}", "a", 5), "a-05");
}

TEST(ToStringHelperTest, JoinsWithNullForAbsent) {
    const std::vector<std::shared_ptr<int>> items = {std::make_shared<int>(1), nullptr, std::make_shared<int>(3)};
    EXPECT_EQ(ToStringHelper::ToString(items, ", "), "1, null, 3");
    EXPECT_EQ(ToStringHelper::ToString(std::vector<int>{}, ", "), "");
    EXPECT_EQ(ToStringHelper::ToString(std::vector<String>{String("a"), String()}, ";"), "a;null");
    EXPECT_EQ(ToStringHelper::ToString(std::vector<double>{0.5, 1e20}, "|"), "0.5|1E+20");
    EXPECT_EQ(ToStringHelper::ToString(std::vector<bool>{true, false}, ","), "True,False");
    EXPECT_EQ(ToStringHelper::ToString(std::vector<int>{1, 2}, [](int v) { return std::to_string(v * 10); }, "+"), "10+20");
}

TEST(ByteHelpersTest, Utf8BytesAreBoundsChecked) {
    const std::string s = "a\xE4\xB8\xAD";
    EXPECT_EQ(ByteHelpers::GetUTF8Length(s), 4);
    std::vector<uint8_t> bytes(6, 0);
    // The text takes 1 + 3 = 4 bytes, so offset 2 exactly fills the 6-byte buffer and offset 3
    // would need a seventh byte.
    EXPECT_EQ(ByteHelpers::ToUTF8Bytes(s, bytes, 2), 4);
    EXPECT_EQ(ByteHelpers::GetUTF8String(bytes, 2, 4), s);
    EXPECT_THROW(ByteHelpers::ToUTF8Bytes(s, bytes, 3), ArgumentException);
    EXPECT_THROW(ByteHelpers::ToUTF8Bytes(s, bytes, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(ByteHelpers::GetUTF8String(bytes, 4, 3), ArgumentOutOfRangeException);
    // An offset past the end is refused even for a count of 0.
    EXPECT_THROW(ByteHelpers::GetUTF8String(bytes, 7, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(ByteHelpers::GetUTF8String(bytes, 0, -1), ArgumentOutOfRangeException);
    // UTF-16 round trip, malformed bytes included.
    const std::string odd = "x\xF0\x9F\x98\x80\xFFy\xC3";
    // The units are x, a surrogate pair for the four-byte character, one for 0xFF, y, and one for
    // the cut-off 0xC3: six in all. The stray bytes must come back unchanged.
    const std::u16string u = ByteHelpers::ToUtf16(odd);
    EXPECT_EQ(u.size(), 6u);
    EXPECT_EQ(ByteHelpers::FromUtf16(u), odd);
}

TEST(RemoteUtcDateTimeTest, FollowsTheRemoteClock) {
    auto clock = std::make_shared<ManualClock>(DateTime(2023, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    Clock::SetForTests(clock);
    RemoteUtcDateTime r;
    EXPECT_EQ(r.RemoteNow(), clock->UtcNow());  // no offset at first
    const DateTime t(2023, 1, 1, 5, 0, 0, 0, DateTimeKind::Utc);
    // The second argument is the round trip in seconds; half of it, 100 ms, is added because the
    // remote time was already that old on arrival. The resulting offset then follows the local
    // clock.
    r.UpdateRemoteNow(t, 0.2);
    EXPECT_EQ(r.RemoteNow(), t + TimeSpan::FromMilliseconds(100));
    clock->Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(r.RemoteNow(), t + TimeSpan::FromMilliseconds(2100));
    r.UpdateRemoteNow(t, TimeSpan::FromMilliseconds(3));  // 1.5 ms rounds away from zero
    EXPECT_EQ(r.RemoteNow(), t + TimeSpan::FromMilliseconds(2));
    r.UpdateRemoteNow(t);
    EXPECT_EQ(r.GetRemoteTime(clock->UtcNow() + TimeSpan::FromSeconds(1)), t + TimeSpan::FromSeconds(1));
    EXPECT_EQ(r.GetLocalTime(t + TimeSpan::FromSeconds(1)), clock->UtcNow() + TimeSpan::FromSeconds(1));
    EXPECT_EQ(r.GetRemoteFuture(TimeSpan::FromMinutes(1)), t + TimeSpan::FromMinutes(1));
    EXPECT_EQ(r.GetRestTimeSpan(t, TimeSpan::FromSeconds(10)), TimeSpan::FromSeconds(10));
    clock->Advance(TimeSpan::FromSeconds(15));
    // The deadline passed 5 s ago, and the rest is negative instead of stopping at zero.
    EXPECT_EQ(r.GetRestTimeSpan(t + TimeSpan::FromSeconds(10)), TimeSpan::FromSeconds(-5));
    // Later tests would otherwise keep running on the manual clock.
    Clock::ResetForTests();
}

TEST(WordTreeTest, MatchesContainedWords) {
    WordTree ab;
    ab.Add("ab");
    // An empty word must have no effect; if it counted as a word, the texts in the second list
    // would match.
    ab.Add("");
    for (const char* yes : {"xxaby", "ab"}) EXPECT_TRUE(ab.Match(std::string_view(yes))) << yes;
    for (const char* no : {"a", "axb", "", "AB", "ba"}) EXPECT_FALSE(ab.Match(std::string_view(no))) << no;

    // Adding the longer word must keep the end mark on "a": the text "ab" never completes "abc"
    // but already contains "a".
    WordTree shortest;
    shortest.Add("a");
    shortest.Add("abc");
    EXPECT_TRUE(shortest.Match(std::string_view("ab")));

    WordTree chinese;
    chinese.Add("\xE5\x9D\x8F\xE4\xBA\xBA");  // two characters
    EXPECT_TRUE(chinese.Match(std::string_view("\xE4\xBD\xA0\xE6\x98\xAF\xE5\x9D\x8F\xE4\xBA\xBA")));
    EXPECT_FALSE(chinese.Match(std::string_view("\xE5\x9D\x8F")));
    // Nodes are keyed by UTF-16 unit, so the first character is found whole and not by its first
    // byte.
    ASSERT_NE(chinese.GetNode(u'\u574F'), nullptr);
    EXPECT_EQ(chinese.GetNode(u'x'), nullptr);

    WordTree deep;  // a long word is walked without recursion
    deep.Add("a" + std::string(200000, 'z'));
    EXPECT_TRUE(deep.Match("xa" + std::string(200000, 'z')));
    // Differs in the last character alone, so the walk goes to the full depth before it fails.
    EXPECT_FALSE(deep.Match("a" + std::string(199999, 'z') + "y"));
}
