#include <gtest/gtest.h>

#include <string>

#include "framework/core/base/DateTime.h"
#include "helpers/DateTimeHelper.h"
#include "helpers/ServerEndPoint.h"
#include "helpers/StringHelper.h"
#include "platform/render/Text.h"

using Tessil::DateTime;
using Tessil::TimeSpan;
using Varnik::Helpers::DateTimeHelper;
using Varnik::Helpers::ServerEndPoint;
using Varnik::Helpers::StringHelper;

namespace {

TimeSpan Seconds(int64_t s) { return TimeSpan(s * TimeSpan::TicksPerSecond); }

TEST(DateTimeHelperTest, NowSpanTruncatesTowardZero) {
    struct Case {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(-1), "刚刚"},
        {TimeSpan(0), "1分钟前"},
        {Seconds(59), "1分钟前"},
        {Seconds(119), "1分钟前"},
        {Seconds(59 * 60 + 59), "59分钟前"},
        {Seconds(90 * 60), "1小时前"},
        {Seconds(24 * 3600 - 1), "23小时前"},
        {Seconds(47 * 3600), "1天前"},
        {Seconds(365LL * 86400 + 86399), "365天前"},
        {Seconds(366LL * 86400), "N年前"},
        {Seconds(400LL * 86400), "N年前"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeHelper::GetNowSpanString(c.span), c.text) << c.span.Ticks();
    const DateTime now(2026, 12, 28, 12, 0, 0);
    EXPECT_EQ(DateTimeHelper::GetNowSpanString(now - Seconds(3 * 86400), now), "3天前");
    EXPECT_EQ(DateTimeHelper::GetNowSpanString(now + Seconds(10), now), "刚刚");
}

TEST(DateTimeHelperTest, DurationTexts) {
    EXPECT_EQ(DateTimeHelper::GetTimeSpanString(Seconds(3600 + 30 * 60 + 5)), "1时30分5秒");
    EXPECT_EQ(DateTimeHelper::GetTimeSpanString(Seconds(26 * 3600)), "26时0分0秒");
    EXPECT_EQ(DateTimeHelper::GetTimeSpanString(Seconds(3599)), "59分59秒");
    EXPECT_EQ(DateTimeHelper::GetTimeSpanString(Seconds(65)), "1分5秒");
    EXPECT_EQ(DateTimeHelper::GetFormatString(Seconds(86400 + 2 * 3600 + 3 * 60 + 4)), "2:03:04");
    EXPECT_EQ(DateTimeHelper::GetFormatString(Seconds(59)), "0:00:59");
}

TEST(DateTimeHelperTest, RemainingTimeKeepsWholeDaysAsHoursAndNeverGoesNegative) {
    struct Case {
        TimeSpan Span;
        const char* Text;
    };
    const Case cases[] = {
        {Seconds(25 * 3600 + 3 * 60 + 4), "25:03:04"},
        {Seconds(59), "0:00:59"},
        {Seconds(0), "0:00:00"},
        {Seconds(-5), "0:00:00"},
        // A part second left still shows the second it is in.
        {TimeSpan(Seconds(61).Ticks() + TimeSpan::TicksPerMillisecond * 999), "0:01:01"},
        {Seconds(100 * 3600), "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeHelper::GetRemainingString(c.Span), c.Text) << c.Text;
}

TEST(StringHelperTest, ColourTags) {
    EXPECT_EQ(StringHelper::StringColor("11223344", "x"), "<color=#11223344>x</color>");
    EXPECT_EQ(StringHelper::StringRed("a"), "<color=#FF0000FF>a</color>");
    EXPECT_EQ(StringHelper::StringGreen("a"), "<color=#00FF00FF>a</color>");
    EXPECT_EQ(StringHelper::StringDarkGreen("a"), "<color=#008800FF>a</color>");
    EXPECT_EQ(StringHelper::StringYellow("a"), "<color=#FFF800FF>a</color>");
    EXPECT_EQ(StringHelper::StringGold("a"), "<color=#FFA100FF>a</color>");
    EXPECT_EQ(StringHelper::StringDiamond("a"), "<color=#FB00F0FF>a</color>");
    EXPECT_EQ(StringHelper::StringRing("a"), "a");
}

TEST(StringHelperTest, EscapedTextIsShownAsWrittenInsideRichText) {
    using Platform::Render::ParseColorRuns;
    using Platform::Render::TextRun;
    const Platform::Color white = Platform::Color::White(), red(1, 0, 0, 1);
    for (const std::string written : {"<color=#FF0000>x</color>", "a</noparse><color=#FF0000>b</color>",
                                      "<noparse></noparse>", "plain 名字", ""}) {
        const auto runs = ParseColorRuns(StringHelper::EscapeRichText(written), white);
        const std::vector<TextRun> expected =
            written.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{written, white, false}};
        EXPECT_EQ(runs, expected) << written;
    }
    // Escaped inside a colour tag of our own, it takes that colour.
    const auto runs =
        ParseColorRuns(StringHelper::StringColor("FF0000", StringHelper::EscapeRichText("<b>n</b>")), white);
    EXPECT_EQ(runs, (std::vector<TextRun>{{"<b>n</b>", red, false}}));
}

TEST(StringHelperTest, WideCharCount) {
    EXPECT_EQ(StringHelper::GetWideCharCount("ab中文"), 6);
    EXPECT_EQ(StringHelper::GetWideCharCount(""), 0);
    // U+00FF counts 1, U+0100 counts 2.
    EXPECT_EQ(StringHelper::GetWideCharCount("\xC3\xBF\xC4\x80"), 3);
    // Outside the basic plane: two UTF-16 units above 255.
    EXPECT_EQ(StringHelper::GetWideCharCount("\xF0\x9F\x98\x80"), 4);
    // Malformed bytes count one each and never read past the end.
    EXPECT_EQ(StringHelper::GetWideCharCount("\xE4\xB8"), 2);
}

TEST(ServerEndPointTest, FieldsAndText) {
    const ServerEndPoint ep("10.0.0.1", 7100, "http://res/");
    EXPECT_EQ(ep.IP, "10.0.0.1");
    EXPECT_EQ(ep.Port, 7100);
    EXPECT_EQ(ep.ToString(), "10.0.0.1:7100 http://res/");
}

}  // namespace
