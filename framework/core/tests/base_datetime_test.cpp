/*
 * Pins down the behaviour of DateTime, TimeSpan and Clock: their ranges, rounding, text forms and
 * time zone handling. The values are counted in ticks of 100 nanoseconds, and results outside the
 * range throw from operators but saturate in the TimeSpan factories. The local offset and the
 * current clock are process-wide state, so a test that replaces one puts it back before it ends;
 * otherwise later tests in the same process would see it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "framework/core/base/Clock.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/base/Exceptions.h"

using namespace Tessil;

TEST(DateTimeTest, RangeIsChecked) {
    EXPECT_NO_THROW(DateTime(DateTime::MaxTicks));
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    // EXPECT_THROW cannot look inside the exception, so the same call is repeated here to read the
    // parameter name.
    try {
        DateTime(-1);
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "ticks");
    }
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    EXPECT_THROW(DateTime(2021, 2, 29), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2020, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2020, 1, 1, 24), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(1e300), ArgumentOutOfRangeException);
    // Negating the smallest TimeSpan would need 2^63 ticks, one more than int64_t holds, so the
    // subtraction has to detect this without computing the negation.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), ArgumentOutOfRangeException);
    // NaN counts as a zero step, unlike 1e300 above, which is out of range and throws.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(NAN), DateTime::MinValue());
}

TEST(DateTimeTest, CalendarAndArithmetic) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February give 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 2025 has no 29 February, so the day is clamped to 28 instead of running over into March. The
    // time of day is kept.
    EXPECT_EQ(d.AddMonths(12), DateTime(2025, 2, 28, 13, 45, 30, 250));
    EXPECT_EQ(d.AddDays(1).Month(), 3);
    EXPECT_EQ(d.AddSeconds(0.0004), d);                         // rounds to whole milliseconds
    // Half a millisecond rounds up to a whole one, while 0.4 ms in the line above rounds down to
    // nothing.
    EXPECT_EQ(d.AddSeconds(0.0005) - d, TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(d - DateTime(2024, 2, 28, 13, 45, 30, 250), TimeSpan::FromDays(1));
    // 13:45:30 plus 11 hours is 00:45:30 on 1 March, since 29 February is the last day of that
    // month.
    EXPECT_EQ((d + TimeSpan::FromHours(11)).Day(), 1);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ((d + TimeSpan::FromHours(1)).Kind(), DateTimeKind::Utc);
    // Equality and order ignore the kind.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(4), DateTime(5, DateTimeKind::Utc));
}

TEST(DateTimeTest, UnixTime) {
    const DateTime d = DateTime::FromUnixTimeMilliseconds(1700000000123);
    EXPECT_EQ(d.ToUnixTimeMilliseconds(), 1700000000123);
    EXPECT_EQ(d.ToUnixTimeSeconds(), 1700000000);
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    // Half a second before the epoch is -0.5 s, which is rounded down to -1; plain integer
    // division would truncate it to 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    // This is the first second of the year 10000, one past the last that DateTime can hold.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), ArgumentOutOfRangeException);
}

TEST(DateTimeTest, TextFormsAndParsing) {
    const DateTime d(2021, 7, 9, 8, 5, 3, 40, DateTimeKind::Utc);
    EXPECT_EQ(d.ToString(), "07/09/2021 08:05:03");
    EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss"), "2021-07-09 08:05:03");
    EXPECT_EQ(d.ToString("HH:mm:ss"), "08:05:03");
    EXPECT_EQ(d.ToString("mm:ss"), "05:03");
    EXPECT_EQ(d.ToString("M/d h:m tt"), "7/9 8:5 AM");
    EXPECT_EQ(d.ToString("ddd MMM"), "Fri Jul");
    EXPECT_EQ(d.ToString("s"), "2021-07-09T08:05:03");
    EXPECT_EQ(d.ToIso8601(), "2021-07-09T08:05:03.0400000Z");
    // Without a kind there is no zone suffix; the UTC value above gets a Z.
    EXPECT_EQ(DateTime(2021, 7, 9).ToIso8601(), "2021-07-09T00:00:00.0000000");
    EXPECT_THROW(d.ToString("Q"), FormatException);

    // The last row has an offset: 10:05:03 at +02:00 is 08:05:03 UTC, then converted to local
    // time, hence the kind Local. The expected ticks hold only while the local offset is zero,
    // which is another reason for tests to reset it.
    const struct {
        const char* text;
        int64_t ticks;
        DateTimeKind kind;
    } ok[] = {
        {"2021-07-09T08:05:03.0400000Z", d.Ticks(), DateTimeKind::Utc},
        {"2021-07-09 08:05:03", DateTime(2021, 7, 9, 8, 5, 3).Ticks(), DateTimeKind::Unspecified},
        {"  2021-07-09  ", DateTime(2021, 7, 9).Ticks(), DateTimeKind::Unspecified},
        {"07/09/2021 08:05:03", DateTime(2021, 7, 9, 8, 5, 3).Ticks(), DateTimeKind::Unspecified},
        {"2021-07-09T10:05:03+02:00", DateTime(2021, 7, 9, 8, 5, 3).Ticks(), DateTimeKind::Local},
    };
    for (const auto& c : ok) {
        DateTime r;
        ASSERT_TRUE(DateTime::TryParse(c.text, r)) << c.text;
        EXPECT_EQ(r.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(r.Kind(), c.kind) << c.text;
    }
    DateTime r;
    // Impossible dates and hours, a Z after a bare date, a year of five digits, an offset out of
    // range and trailing text are refused with a false result; Parse reports failure by throwing
    // instead.
    for (const char* bad : {"", "2021-02-30", "2021-13-01", "2021-07-09T25:00", "x", "2021-07-09Z", "10000-01-01",
                            "2021-07-09T08:05:03+99:00", "2021-07-09 08:05:03 junk"})
        EXPECT_FALSE(DateTime::TryParse(bad, r)) << bad;
    EXPECT_THROW(DateTime::Parse("nope"), FormatException);
}

TEST(DateTimeTest, LocalOffsetIsExplicit) {
    const DateTime utc(2021, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    // The local offset starts at zero, so conversion leaves the ticks alone. Equality ignores the
    // kind, which is why Kind is checked separately below.
    EXPECT_EQ(utc.ToLocalTime(), utc);
    DateTime::SetLocalOffsetForTests(TimeSpan::FromHours(8));
    EXPECT_EQ(utc.ToLocalTime().Hour(), 8);
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime().ToString("zzz K"), "+08:00 +08:00");
    // Puts the zero offset back for the tests that run after this one.
    DateTime::SetLocalOffsetForTests(TimeSpan());
}

TEST(TimeSpanTest, FactoriesSaturateAndRound) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    // Half a millisecond rounds away from zero, to -1 ms, which is -10000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -10000);
    EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
    // Factories clamp a value that is too large to the nearest limit, whereas the arithmetic
    // operators below throw.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-INFINITY), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromMinutes(2).TotalSeconds(), 120.0);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(-TimeSpan::MinValue(), ArgumentOutOfRangeException);
}

TEST(TimeSpanTest, ComponentsAndText) {
    // The arguments are days, hours, minutes, seconds and milliseconds.
    const TimeSpan t(1, 2, 3, 4, 500);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 500);
    EXPECT_EQ(t.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ((-t).ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan::FromSeconds(22).ToString(), "00:00:22");
    // The magnitude of this value does not fit in int64_t, so the text cannot be made by simply
    // negating the ticks.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(t.ToString("g"), "1:2:03:04.5");
    // The format that arrives has one backslash before each colon, marking it as literal text; the
    // next line shows that a bare colon is accepted too.
    EXPECT_EQ(t.ToString("hh\\:mm\\:ss"), "02:03:04");
    EXPECT_EQ(t.ToString("mm:ss"), "03:04");
    EXPECT_THROW(t.ToString("hhh"), FormatException);
    TimeSpan back;
    ASSERT_TRUE(TimeSpan::TryParse("1.02:03:04.5000000", back));
    EXPECT_EQ(back, t);
    ASSERT_TRUE(TimeSpan::TryParse("-00:00:22", back));
    EXPECT_EQ(back, TimeSpan::FromSeconds(-22));
    // Sixty minutes is an error and is not carried over into an hour.
    EXPECT_FALSE(TimeSpan::TryParse("00:60:00", back));
}

TEST(ClockTest, ManualClockDrivesNow) {
    auto clock = std::make_shared<ManualClock>(DateTime(2022, 5, 1, 12, 0, 0));
    Clock::SetForTests(clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2022, 5, 1, 12, 0, 0));
    // The clock was set from a time without a kind, yet UtcNow reports UTC.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    clock->Advance(TimeSpan::FromSeconds(3));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2022, 5, 1, 12, 0, 3));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Brings back the real clock, which the year check below then reads.
    Clock::ResetForTests();
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(ClockTest, ReadableFromManyThreads) {
    auto clock = std::make_shared<ManualClock>();
    Clock::SetForTests(clock);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 1000; ++k) {
                clock->Advance(TimeSpan(1));
                (void)Clock::UtcNow();
            }
        });
    // The clock may be read for the final sum only after all threads have finished.
    for (auto& t : threads) t.join();
    // Four threads advance 1000 times by one tick each, from the default start of 1 January 2020.
    // A lost update would leave fewer than 4000 ticks.
    EXPECT_EQ(Clock::UtcNow() - DateTime(2020, 1, 1), TimeSpan(4000));
    Clock::ResetForTests();
}
