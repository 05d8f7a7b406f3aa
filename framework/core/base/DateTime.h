#pragma once
// Date-times and time spans in 100-nanosecond ticks, years 1 to 9999.
// The kind (unspecified, UTC, local) travels with a date-time but takes no
// part in equality or ordering. Text is invariant (no locale) everywhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessil {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(int64_t ticks) noexcept : _ticks(ticks) {}
    // Components; throws ArgumentOutOfRangeException when the total leaves the range.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static constexpr TimeSpan Zero() noexcept { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() noexcept { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() noexcept { return TimeSpan(INT64_MIN); }

    static constexpr TimeSpan FromTicks(int64_t ticks) noexcept { return TimeSpan(ticks); }
    // These take values from data and timers, so they never fail: the result is
    // rounded to the nearest millisecond (halves away from zero, as the clients'
    // runtime did), saturates at MinValue/MaxValue, and NaN gives Zero. A thrown
    // error here would turn a bad configuration value into a crash.
    static TimeSpan FromMilliseconds(double value) noexcept;
    static TimeSpan FromSeconds(double value) noexcept;
    static TimeSpan FromMinutes(double value) noexcept;
    static TimeSpan FromHours(double value) noexcept;
    static TimeSpan FromDays(double value) noexcept;

    constexpr int64_t Ticks() const noexcept { return _ticks; }
    constexpr int32_t Days() const noexcept { return static_cast<int32_t>(_ticks / TicksPerDay); }
    constexpr int32_t Hours() const noexcept { return static_cast<int32_t>((_ticks / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const noexcept { return static_cast<int32_t>((_ticks / TicksPerMinute) % 60); }
    constexpr int32_t Seconds() const noexcept { return static_cast<int32_t>((_ticks / TicksPerSecond) % 60); }
    constexpr int32_t Milliseconds() const noexcept {
        return static_cast<int32_t>((_ticks / TicksPerMillisecond) % 1000);
    }
    double TotalDays() const noexcept { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const noexcept { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const noexcept { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const noexcept { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const noexcept { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // Arithmetic throws ArgumentOutOfRangeException("value") when the ticks overflow.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    TimeSpan Duration() const;
    TimeSpan Negate() const { return -*this; }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) noexcept { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) noexcept { return a._ticks <=> b._ticks; }

    // "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000", "00:00:22".
    std::string ToString() const;
    // Standard "c", "g", "G" or a custom format of d, h, hh, m, mm, s, ss, f..., F...,
    // quoted or backslash-escaped literals (':' and '.' are taken as literals too).
    // Throws FormatException for an unknown or bad format.
    std::string ToString(std::string_view format) const;
    // The "c" form, with surrounding white space allowed.
    static bool TryParse(std::string_view text, TimeSpan& result) noexcept;

private:
    int64_t _ticks = 0;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() noexcept = default;
    // Throws ArgumentOutOfRangeException("ticks") outside 0..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException for a component out of its range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() noexcept { return DateTime(); }
    static DateTime MaxValue() noexcept { return DateTime(MaxTicks); }
    // Read through the injectable clock (Clock.h).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    constexpr int64_t Ticks() const noexcept { return _ticks; }
    constexpr DateTimeKind Kind() const noexcept { return _kind; }
    DateTime Date() const noexcept;
    TimeSpan TimeOfDay() const noexcept { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int DayOfYear() const noexcept;
    Tessil::DayOfWeek DayOfWeek() const noexcept;
    int Hour() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const noexcept { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }

    static bool IsLeapYear(int year) noexcept;
    // Throws ArgumentOutOfRangeException for a year outside 1..9999 or a month outside 1..12.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) noexcept {
        value._kind = kind;
        return value;
    }

    // All arithmetic throws ArgumentOutOfRangeException when the result leaves
    // years 1..9999. The double forms round to the nearest millisecond (NaN adds nothing).
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const;
    TimeSpan operator-(DateTime other) const noexcept { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan value) { return *this = *this + value; }
    DateTime& operator-=(TimeSpan value) { return *this = *this - value; }

    friend constexpr bool operator==(DateTime a, DateTime b) noexcept { return a._ticks == b._ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) noexcept { return a._ticks <=> b._ticks; }

    // Local time is UTC shifted by a fixed offset: zero unless a test sets one,
    // so results never depend on the machine's time zone.
    static TimeSpan LocalOffset() noexcept;
    static void SetLocalOffsetForTests(TimeSpan offset) noexcept;
    DateTime ToUniversalTime() const;  // local -> UTC; UTC and unspecified are kept as UTC values
    DateTime ToLocalTime() const;      // UTC/unspecified -> local

    // Unix time (UTC); the From forms throw ArgumentOutOfRangeException outside the range.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeSeconds() const noexcept;
    int64_t ToUnixTimeMilliseconds() const noexcept;

    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Standard ("d", "D", "f", "F", "g", "G", "M", "o", "O", "r", "R", "s", "t", "T",
    // "u", "U", "Y") or custom ("yyyy-MM-dd HH:mm:ss", "HH:mm:ss", "mm:ss", ...)
    // invariant formats. Throws FormatException for a bad format.
    std::string ToString(std::string_view format) const;
    // ISO 8601 round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffK".
    std::string ToIso8601() const { return ToString("o"); }

    // Invariant parse of ISO 8601 ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.f...]]" with
    // 'T' or a blank, then an optional "Z" or "+hh:mm"/"-hh:mm") and of the
    // invariant general form ("MM/dd/yyyy[ HH:mm[:ss]]"). "Z" gives a UTC value,
    // an offset a local value, nothing an unspecified one. Surrounding white space
    // is allowed. False for anything else or a date out of range.
    static bool TryParse(std::string_view text, DateTime& result) noexcept;
    // Throws FormatException when TryParse fails.
    static DateTime Parse(std::string_view text);

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int) noexcept : _ticks(ticks), _kind(kind) {}
    void GetDate(int& year, int& month, int& day) const noexcept;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Tessil
