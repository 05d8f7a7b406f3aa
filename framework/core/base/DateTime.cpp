/*
 * Implements durations and calendar date-times as 64-bit tick counts, with their arithmetic,
 * formatting and parsing. A date-time counts ticks from 0001-01-01, and two day-count helpers turn
 * that into year, month and day and back. Date arithmetic funnels into AddTicks, which enforces
 * the range, except for month steps, which rebuild the date from its parts. Conversions between
 * UTC and local time use one process-wide offset and clamp at the ends of the range. Text goes out
 * through pattern loops and comes in through small digit readers that advance a shared index.
 */
#include "framework/core/base/DateTime.h"

#include "framework/core/base/Numeric.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "framework/core/base/Clock.h"
#include "framework/core/base/Exceptions.h"

namespace Tessil {

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// Civil calendar <-> day counts since 1970-01-01 (proleptic Gregorian).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) noexcept {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of the year. Month lengths then follow one formula with no leap
    // case.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
    // round down, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080. Then 4 * 146097 +
    // 135080 - 719468 gives 0, the day count's origin.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras. The results are
// narrowed to int, which is ample for years 1 to 9999.
constexpr void CivilFromDays(int64_t z, int& year, int& month, int& day) noexcept {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days before dividing by 365. The last term matters only on day 146096, the
    // final day of an era, which would otherwise be counted as belonging to year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the previous year, so the year moves forward again
    // for them. Day 0 arrives here with y 1969 and m 1, and becomes 1970.
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// Ties the constant to the calendar formula, so a mistaken edit to either one stops the build.
static_assert(DaysFromCivil(1, 1, 1) == -kDaysTo1970);


// Rounds value*scale to whole milliseconds, halves away from zero, and gives
// ticks; saturates instead of overflowing.
int64_t MillisecondTicks(double value, double scaleToMs) noexcept {
    // NaN counts as no time at all, so the From methods give a zero duration and the Add methods
    // return the same moment.
    if (std::isnan(value)) return 0;
    double ms = value * scaleToMs;
    // The two branches mirror each other around zero: 2.5 becomes 3 and -2.5 becomes -3. Anything
    // finer than a millisecond is lost here, so FromSeconds(1.0004) is exactly one second.
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    const double ticks = ms * static_cast<double>(TimeSpan::TicksPerMillisecond);
    return SaturatingTruncate<int64_t>(ticks);
}

// Local time minus UTC, in ticks, for the whole process. It is zero until SetLocalOffsetForTests
// stores another value, and atomic so that any thread can read it during a change.
std::atomic<int64_t> g_localOffsetTicks{0};

// Stores the wrapped sum in r even on overflow, so callers must look at the return value before
// using r.
bool AddOverflows(int64_t a, int64_t b, int64_t& r) noexcept { return __builtin_add_overflow(a, b, &r); }

}  // namespace

// ---------------------------------------------------------------- TimeSpan

static int64_t CheckedTimeSpanTicks(__int128 ticks) {
    // The range test has to come before the narrowing cast, which would otherwise silently drop
    // the high bits.
    if (ticks > INT64_MAX || ticks < INT64_MIN)
        throw ArgumentOutOfRangeException("", "TimeSpan overflowed because the duration is too long.");
    return static_cast<int64_t>(ticks);
}

// The sum is formed in 128 bits because the largest int32 hour count times 3600 seconds and the
// ticks in a second is about 7.7e19, beyond int64. Parts may be negative or exceed their usual
// range: (0, 90, 0) is an hour and a half.
TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : _ticks(CheckedTimeSpanTicks((static_cast<__int128>(hours) * 3600 + static_cast<__int128>(minutes) * 60 + seconds) *
                                  TicksPerSecond)) {}

// Works like the three-part constructor, with milliseconds as the common unit. Only the total is
// checked, so large parts of opposite sign may cancel out.
TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
    : _ticks(CheckedTimeSpanTicks(
          ((static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
            static_cast<__int128>(minutes) * 60 + seconds) *
               1000 +
           milliseconds) *
          TicksPerMillisecond)) {}

// These factories take fractions, round to whole milliseconds and saturate, which is why they can
// be noexcept while the integer constructors throw.
TimeSpan TimeSpan::FromMilliseconds(double value) noexcept { return TimeSpan(MillisecondTicks(value, 1.0)); }
TimeSpan TimeSpan::FromSeconds(double value) noexcept { return TimeSpan(MillisecondTicks(value, 1000.0)); }
TimeSpan TimeSpan::FromMinutes(double value) noexcept { return TimeSpan(MillisecondTicks(value, 60000.0)); }
TimeSpan TimeSpan::FromHours(double value) noexcept { return TimeSpan(MillisecondTicks(value, 3600000.0)); }
TimeSpan TimeSpan::FromDays(double value) noexcept { return TimeSpan(MillisecondTicks(value, 86400000.0)); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t r;
    if (AddOverflows(_ticks, other._ticks, r))
        throw ArgumentOutOfRangeException("value", "TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(_ticks, other._ticks, &r))
        throw ArgumentOutOfRangeException("value", "TimeSpan overflowed because the duration is too long.");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (_ticks == INT64_MIN)
        throw ArgumentOutOfRangeException("value", "Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-_ticks);
}

// Goes through the negation operator, so the minimum value throws here too.
TimeSpan TimeSpan::Duration() const { return _ticks < 0 ? -*this : *this; }

std::string TimeSpan::ToString() const { return ToString("c"); }

namespace {

void AppendPadded(std::string& out, uint64_t v, int width) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%0*llu", width, static_cast<unsigned long long>(v));
    out.append(buf, static_cast<std::size_t>(n));
}

// Counts a run of the same character starting at i.
std::size_t RunLength(std::string_view f, std::size_t i) {
    // The character at i is the first of the run, so i must be inside the format. The result is at
    // least 1, which keeps the formatting loops moving forward.
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// Appends a quoted literal starting at f[i] (the quote); returns the index after it.
std::size_t AppendQuoted(std::string& out, std::string_view f, std::size_t i) {
    const char q = f[i++];
    while (i < f.size() && f[i] != q) {
        // A backslash inside quotes makes the next character literal, so a quote mark can appear
        // in its own quoted text. A backslash that ends the format is copied, and the missing
        // closing quote then throws below.
        if (f[i] == '\\' && i + 1 < f.size()) ++i;
        out += f[i++];
    }
    if (i >= f.size()) throw FormatException("Input string was not in a correct format.");
    return i + 1;
}

}  // namespace

std::string TimeSpan::ToString(std::string_view format) const {
    const bool negative = _ticks < 0;
    // |ticks| without overflow for MinValue.
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    // Each unit is the whole count of that unit, reduced by the next larger one. For 1 day, 2
    // hours, 3 minutes and 4.5 seconds, mag is 937845000000: 26 whole hours leave 2, 1563 whole
    // minutes leave 3, and fraction is 5000000.
    const uint64_t days = mag / TicksPerDay;
    const uint64_t hours = (mag / TicksPerHour) % 24;
    const uint64_t minutes = (mag / TicksPerMinute) % 60;
    const uint64_t seconds = (mag / TicksPerSecond) % 60;
    const uint64_t fraction = mag % TicksPerSecond;
    std::string out;
    // The constant form shows days and fraction only when they are nonzero: 90 minutes gives
    // 01:30:00, and a day and a half gives 1.12:00:00. A fraction is written with all seven
    // digits.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (negative) out += '-';
        if (days) {
            out += std::to_string(days);
            out += '.';
        }
        AppendPadded(out, hours, 2);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (fraction) {
            out += '.';
            AppendPadded(out, fraction, 7);
        }
        return out;
    }
    // The short form drops zero days, the hour's leading zero and trailing zeros of the fraction;
    // the long form keeps everything. One hour is 1:00:00 with g and 0:01:00:00.0000000 with G.
    if (format == "g" || format == "G") {
        if (negative) out += '-';
        if (days || format == "G") {
            out += std::to_string(days);
            out += ':';
        }
        if (format == "G") AppendPadded(out, hours, 2);
        else out += std::to_string(hours);
        out += ':';
        AppendPadded(out, minutes, 2);
        out += ':';
        AppendPadded(out, seconds, 2);
        if (format == "G") {
            out += '.';
            AppendPadded(out, fraction, 7);
        } else if (fraction) {
            std::string f;
            // Padding to seven digits before trimming keeps the zeros after the point: 500000
            // ticks becomes 0500000 and then 05, not 5.
            AppendPadded(f, fraction, 7);
            while (!f.empty() && f.back() == '0') f.pop_back();
            out += '.';
            out += f;
        }
        return out;
    }
    // Custom patterns are read one run of equal letters at a time, and the run length sets the
    // width. They work on the magnitude, so no sign is added for a negative duration. A character
    // without a case below throws instead of being copied, so other literal text must be quoted or
    // escaped.
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const std::size_t n = RunLength(format, i);
        switch (c) {
            case 'd':
                if (n > 8) throw FormatException("Input string was not in a correct format.");
                AppendPadded(out, days, static_cast<int>(n));
                i += n;
                break;
            case 'h':
            case 'm':
            case 's': {
                if (n > 2) throw FormatException("Input string was not in a correct format.");
                const uint64_t v = c == 'h' ? hours : c == 'm' ? minutes : seconds;
                AppendPadded(out, v, static_cast<int>(n));
                i += n;
                break;
            }
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                std::string f;
                AppendPadded(f, fraction, 7);
                // Cuts digits off without rounding, so a fraction of 9999999 shown with ff is 99.
                // Rounding up could carry into seconds that are already written.
                f.resize(n);
                if (c == 'F')
                    while (!f.empty() && f.back() == '0') f.pop_back();
                out += f;
                i += n;
                break;
            }
            case '\'':
            case '"':
                i = AppendQuoted(out, format, i);
                break;
            case '\\':
                if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                out += format[i + 1];
                i += 2;
                break;
            // Writes nothing itself; the letter after it is handled on the next pass.
            case '%':
                ++i;
                break;
            case ':':
            case '.':
            case ' ':
            case '-':
                out += c;
                ++i;
                break;
            default:
                throw FormatException("Input string was not in a correct format.");
        }
    }
    return out;
}

namespace {

// Reads at most maxDigits and leaves further digits in place, so the caller's next check for a
// separator or the end rejects a number that is too long. The index moves even on failure. The
// limits used here, at most 8 digits, keep value far from overflow.
bool ReadDigits(std::string_view t, std::size_t& i, int minDigits, int maxDigits, int64_t& value) {
    int n = 0;
    value = 0;
    while (i < t.size() && n < maxDigits && t[i] >= '0' && t[i] <= '9') {
        value = value * 10 + (t[i] - '0');
        ++i;
        ++n;
    }
    return n >= minDigits;
}

// Strips spaces and the control characters from tab to carriage return at both ends. It only
// narrows the view, so nothing is allocated and the caller's text must stay alive.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r'))) t.remove_suffix(1);
    return t;
}

}  // namespace

// Reads an optional minus, optional days with a point, then hours, minutes, and optional seconds
// and fraction. The meaning of the first number is settled by what follows it: days before a
// point, hours before a colon. Text such as 1.02:03:04.5 sets days 1, hours 2, minutes 3, seconds
// 4 and fraction 5000000. The result is written only on success.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) noexcept {
    std::string_view t = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && t[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (!ReadDigits(t, i, 1, 8, first)) return false;
    if (i < t.size() && t[i] == '.') {
        days = first;
        ++i;
        if (!ReadDigits(t, i, 1, 2, hours)) return false;
    } else {
        hours = first;
    }
    if (i >= t.size() || t[i] != ':') {
        if (i != t.size() || days != 0) return false;
        days = first;  // a bare number is a count of days
        hours = 0;
    } else {
        ++i;
        if (!ReadDigits(t, i, 1, 2, minutes)) return false;
        if (i < t.size() && t[i] == ':') {
            ++i;
            if (!ReadDigits(t, i, 1, 2, seconds)) return false;
            if (i < t.size() && t[i] == '.') {
                ++i;
                const std::size_t start = i;
                if (!ReadDigits(t, i, 1, 7, fraction)) return false;
                // Scales the fraction to ticks by its number of digits: .5 reads as 5 and needs
                // six more zeros to become 5000000, while .05 needs five and becomes 500000.
                for (std::size_t k = i - start; k < 7; ++k) fraction *= 10;
            }
        }
        if (i != t.size()) return false;
    }
    // Checked for every form, so 30:00 is refused; thirty hours has to be written as 1.06:00.
    if (hours > 23 || minutes > 59 || seconds > 59) return false;
    // Eight digits of days can reach about 8.6e19 ticks, more than int64 holds, so the sum starts
    // from a 128-bit product and is compared before it is narrowed.
    const __int128 ticks = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                           seconds * TicksPerSecond + fraction;
    if (ticks > INT64_MAX) return false;
    result = TimeSpan(negative ? -static_cast<int64_t>(ticks) : static_cast<int64_t>(ticks));
    return true;
}

// ---------------------------------------------------------------- DateTime

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    // Keeps the rule the rest of the class depends on: ticks are never negative, so plain division
    // and remainder split them into day and time of day.
    if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("ticks");
}

bool DateTime::IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    // Checked before the table lookup, where a month outside 1 to 12 would read past the array.
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year");
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month");
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year");
    if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month");
    // Year and month must pass first, since DaysInMonth throws for them under its own argument
    // names.
    if (day < 1 || day > DaysInMonth(year, month)) throw ArgumentOutOfRangeException("day");
    if (hour < 0 || hour > 23) throw ArgumentOutOfRangeException("hour");
    if (minute < 0 || minute > 59) throw ArgumentOutOfRangeException("minute");
    if (second < 0 || second > 59) throw ArgumentOutOfRangeException("second");
    if (millisecond < 0 || millisecond > 999) throw ArgumentOutOfRangeException("millisecond");
    // DaysFromCivil counts from 1970, so the constant moves the origin to 0001-01-01, which
    // becomes day 0.
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    _ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return Clock::UtcNow(); }

// Shifts the clock's UTC time by the process-wide offset and marks it Local, so an installed test
// clock governs this as well.
DateTime DateTime::Now() { return Clock::UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

// Decodes the whole date on each call. Year, Month and Day each repeat that work, so code needing
// several parts does better to call this once.
void DateTime::GetDate(int& year, int& month, int& day) const noexcept {
    CivilFromDays(_ticks / TimeSpan::TicksPerDay - kDaysTo1970, year, month, day);
}

DateTime DateTime::Date() const noexcept {
    // Removes the time of day and keeps the kind. The result is never larger than the current
    // ticks nor below zero, so it cannot leave the range.
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind, 0);
}

int DateTime::Year() const noexcept {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const noexcept {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const noexcept {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

int DateTime::DayOfYear() const noexcept {
    const int y = Year();
    // Subtracts the day number of 1 January and counts from 1. For 1 March 2024 the difference is
    // 31 + 29 = 60, giving day 61.
    return static_cast<int>(_ticks / TimeSpan::TicksPerDay - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DayOfWeek DateTime::DayOfWeek() const noexcept {
    // 0001-01-01 was a Monday.
    return static_cast<Tessil::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t r;
    // Overflow is tested first because r means nothing after it. The range test then catches sums
    // that fit in 64 bits but fall before year 1 or after year 9999.
    if (AddOverflows(_ticks, value, r) || r < 0 || r > MaxTicks)
        throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
    return DateTime(r, _kind, 0);
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::operator-(TimeSpan value) const {
    // This value cannot be negated, so it is refused before the sign change below.
    if (value.Ticks() == INT64_MIN)
        throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
    return AddTicks(-value.Ticks());
}

// Amounts are rounded to whole milliseconds before they are added. Huge ones saturate to the int64
// limits, which AddTicks then rejects, so they throw instead of wrapping.
DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(MillisecondTicks(value, 1.0)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(MillisecondTicks(value, 1000.0)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(MillisecondTicks(value, 60000.0)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(MillisecondTicks(value, 3600000.0)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(MillisecondTicks(value, 86400000.0)); }

DateTime DateTime::AddMonths(int months) const {
    // Limits the argument first, so the int sum below cannot overflow.
    if (months < -120000 || months > 120000) throw ArgumentOutOfRangeException("months");
    int y, m, d;
    GetDate(y, m, d);
    // Counts months from year 0 with January as 0, so crossing a year needs no special case.
    // January 2024 plus one is 24289, which splits into year 2024 and month 2; minus one is 24287,
    // which gives 2023 and month 12.
    const int total = y * 12 + (m - 1) + months;
    const int ny = total / 12;
    const int nm = total % 12 + 1;
    // Must come before DaysInMonth: a negative total can leave nm below 1, but ny is then below 1
    // too and is caught here.
    if (ny < 1 || ny > 9999)
        throw ArgumentOutOfRangeException("months", "The added or subtracted value results in an un-representable DateTime.");
    // A day the new month lacks becomes its last day, so 31 January 2024 plus one month is 29
    // February. Adding a month and taking it away again may therefore not return to the starting
    // day.
    const int nd = std::min(d, DaysInMonth(ny, nm));
    const int64_t days = DaysFromCivil(ny, static_cast<unsigned>(nm), static_cast<unsigned>(nd)) + kDaysTo1970;
    return DateTime(days * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind, 0);
}

DateTime DateTime::AddYears(int years) const {
    // This bound keeps the product within the limit AddMonths accepts. From 29 February, a step to
    // a common year lands on 28 February.
    if (years < -10000 || years > 10000) throw ArgumentOutOfRangeException("years");
    return AddMonths(years * 12);
}

// Relaxed order is enough because the offset stands alone and no other data is published with it.
TimeSpan DateTime::LocalOffset() noexcept { return TimeSpan(g_localOffsetTicks.load(std::memory_order_relaxed)); }

// Changes later conversions and offset text for the whole process. Local values that already exist
// keep their ticks and are simply read with the new offset.
void DateTime::SetLocalOffsetForTests(TimeSpan offset) noexcept {
    g_localOffsetTicks.store(offset.Ticks(), std::memory_order_relaxed);
}

namespace {

// Shifts by the offset, clamping at the ends of the range as local conversions do.
int64_t ShiftClamped(int64_t ticks, int64_t offset) noexcept {
    int64_t r;
    // An overflowing sum has already wrapped, so the direction comes from the sign of the offset,
    // not from r.
    if (__builtin_add_overflow(ticks, offset, &r)) return offset < 0 ? 0 : DateTime::MaxTicks;
    if (r < 0) return 0;
    if (r > DateTime::MaxTicks) return DateTime::MaxTicks;
    return r;
}

}  // namespace

// An Unspecified value is taken as local time and shifted. ToLocalTime takes the same value as
// UTC, so the two are not inverses for that kind.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // Near the start of the range the shift clamps: with an offset of +2 hours, 01:00 on
    // 0001-01-01 becomes midnight of that day.
    return DateTime(ShiftClamped(_ticks, -LocalOffset().Ticks()), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(ShiftClamped(_ticks, LocalOffset().Ticks()), DateTimeKind::Local, 0);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    // The bounds are the first second of year 1, which is -719162 * 86400, and the last second of
    // year 9999. Testing them first also keeps the multiplication below from overflowing.
    constexpr int64_t kMin = -62135596800;
    constexpr int64_t kMax = 253402300799;
    if (seconds < kMin || seconds > kMax) throw ArgumentOutOfRangeException("seconds");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t kMin = -62135596800000;
    // Ends in 999 so that every millisecond of the last second of year 9999 is accepted.
    constexpr int64_t kMax = 253402300799999;
    if (milliseconds < kMin || milliseconds > kMax) throw ArgumentOutOfRangeException("milliseconds");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

namespace {

// Floor division, so times before 1970 round towards the past as Unix time does.
int64_t FloorDiv(int64_t a, int64_t b) noexcept { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t DateTime::ToUnixTimeSeconds() const noexcept {
    // Converts to UTC first, so a Local or Unspecified value is moved by the current offset before
    // it is counted.
    return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const noexcept {
    return FloorDiv(ToUniversalTime()._ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::string DateTime::ToString() const { return ToString("G"); }

namespace {

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Maps a one-letter format to the pattern it stands for, or to an empty view for an unknown
// letter, which ToString reports as an error. The views point at string literals, so they stay
// valid after the return.
std::string_view ExpandStandard(char c) {
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

// The length n of the pattern run picks the form: for an offset of minus three and a half hours, 1
// gives -3, 2 gives -03, and 3 or more gives -03:30.
void AppendOffset(std::string& out, int64_t offsetTicks, std::size_t n) {
    const bool neg = offsetTicks < 0;
    const int64_t mag = neg ? -offsetTicks : offsetTicks;
    const int64_t h = mag / TimeSpan::TicksPerHour;
    const int64_t m = (mag / TimeSpan::TicksPerMinute) % 60;
    out += neg ? '-' : '+';
    AppendPadded(out, static_cast<uint64_t>(h), n == 1 ? 1 : 2);
    if (n >= 3) {
        out += ':';
        AppendPadded(out, static_cast<uint64_t>(m), 2);
    }
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    DateTime value = *this;
    // A single character is always looked up as a standard format. To use one pattern letter
    // alone, put a percent sign before it: d is the short date, while %d is just the day number.
    if (format.size() == 1) {
        const std::string_view expanded = ExpandStandard(format[0]);
        if (expanded.empty()) throw FormatException("Input string was not in a correct format.");
        // These patterns end in a literal GMT or Z, so the moment itself has to be moved to UTC
        // for the text to be true. From here on the loop must read value, not this object.
        if (format[0] == 'r' || format[0] == 'R' || format[0] == 'u') value = ToUniversalTime();
        if (format[0] == 'U') value = DateTime(ToUniversalTime()._ticks, DateTimeKind::Utc, 0);
        format = expanded;
    }
    int y, mo, d;
    value.GetDate(y, mo, d);
    const int64_t fraction = value._ticks % TimeSpan::TicksPerSecond;
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const std::size_t n = RunLength(format, i);
        switch (c) {
            case 'y':
                // One or two letters show the year within its century, so 2005 is 5 with y and 05
                // with yy. Longer runs show the full year, padded to the run's length.
                if (n <= 2) AppendPadded(out, static_cast<uint64_t>(y % 100), static_cast<int>(n));
                else AppendPadded(out, static_cast<uint64_t>(y), static_cast<int>(n));
                i += n;
                break;
            case 'M':
                if (n <= 2) AppendPadded(out, static_cast<uint64_t>(mo), static_cast<int>(n));
                else if (n == 3) out.append(kMonthNames[mo - 1], 3);
                else out += kMonthNames[mo - 1];
                i += n;
                break;
            case 'd':
                if (n <= 2) AppendPadded(out, static_cast<uint64_t>(d), static_cast<int>(n));
                else if (n == 3) out.append(kDayNames[static_cast<int>(value.DayOfWeek())], 3);
                else out += kDayNames[static_cast<int>(value.DayOfWeek())];
                i += n;
                break;
            case 'H':
                AppendPadded(out, static_cast<uint64_t>(value.Hour()), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 'h': {
                // On a 12-hour clock both hour 0 and hour 12 are written as 12, while 13 becomes
                // 1.
                const int h12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
                AppendPadded(out, static_cast<uint64_t>(h12), n >= 2 ? 2 : 1);
                i += n;
                break;
            }
            case 'm':
                AppendPadded(out, static_cast<uint64_t>(value.Minute()), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 's':
                AppendPadded(out, static_cast<uint64_t>(value.Second()), n >= 2 ? 2 : 1);
                i += n;
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                std::string f;
                AppendPadded(f, static_cast<uint64_t>(fraction), 7);
                // Further digits are cut, not rounded, as in the duration format.
                f.resize(n);
                if (c == 'F') {
                    while (!f.empty() && f.back() == '0') f.pop_back();
                    // If no digits remain, a point written just before them goes too, so ss.FFF at
                    // exactly five seconds gives 05 rather than 05 with a dangling point.
                    if (f.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += f;
                i += n;
                break;
            }
            case 't':
                if (n == 1) out += value.Hour() < 12 ? 'A' : 'P';
                else out += value.Hour() < 12 ? "AM" : "PM";
                i += n;
                break;
            case 'K':
                // An Unspecified value writes nothing here, so its text makes no claim about a
                // zone. A Local one shows the offset in force at the moment of formatting, since
                // the value does not store one.
                if (value._kind == DateTimeKind::Utc) out += 'Z';
                else if (value._kind == DateTimeKind::Local) AppendOffset(out, LocalOffset().Ticks(), 3);
                ++i;
                break;
            case 'z':
                // Unlike K, this writes an offset for every kind, and an Unspecified value is
                // shown with the local one.
                AppendOffset(out, value._kind == DateTimeKind::Utc ? 0 : LocalOffset().Ticks(), n);
                i += n;
                break;
            case 'g':
                out += "A.D.";
                i += n;
                break;
            case '\'':
            case '"':
                i = AppendQuoted(out, format, i);
                break;
            case '\\':
                if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                out += format[i + 1];
                i += 2;
                break;
            case '%':
                ++i;
                break;
            // Other characters, such as separators, are copied as they stand, where the duration
            // format would throw.
            default:
                out += c;
                ++i;
                break;
        }
    }
    return out;
}

namespace {

bool MakeDate(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s, int64_t fraction, int64_t& ticks) {
    // Lower bounds are tested only where zero is invalid, because the digit reader yields no
    // negative numbers. Year and month must pass before DaysInMonth is called, as it throws for
    // bad ones.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return false;
    if (d < 1 || d > DateTime::DaysInMonth(static_cast<int>(y), static_cast<int>(mo))) return false;
    const int64_t days =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) + kDaysTo1970;
    ticks = days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
            s * TimeSpan::TicksPerSecond + fraction;
    return true;
}

// Accepts an hour of one or two digits, then exactly two for minutes and for seconds. Parts that
// are absent leave the caller's values untouched, so the caller must set s and fraction to zero
// beforehand. Ranges are checked later, in MakeDate.
bool ParseTimePart(std::string_view t, std::size_t& i, int64_t& h, int64_t& mi, int64_t& s, int64_t& fraction) {
    if (!ReadDigits(t, i, 1, 2, h) || i >= t.size() || t[i] != ':') return false;
    ++i;
    if (!ReadDigits(t, i, 2, 2, mi)) return false;
    if (i < t.size() && t[i] == ':') {
        ++i;
        if (!ReadDigits(t, i, 2, 2, s)) return false;
        if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
            ++i;
            int digits = 0;
            fraction = 0;
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                // Only the first seven digits count, so .123456789 gives 1234567 ticks. The index
                // still passes over the rest, or they would be taken for trailing text.
                if (digits < 7) {
                    fraction = fraction * 10 + (t[i] - '0');
                    ++digits;
                }
                ++i;  // finer digits than ticks are dropped
            }
            if (digits == 0) return false;
            // Fills short fractions up to ticks: .25 is read as 25 and becomes 2500000.
            for (; digits < 7; ++digits) fraction *= 10;
        }
    }
    return true;
}

}  // namespace

bool DateTime::TryParse(std::string_view text, DateTime& result) noexcept {
    // The method is noexcept, so an exception leaving it would end the program; the handler turns
    // it into a plain failure instead.
    try {
        std::string_view t = Trim(text);
        std::size_t i = 0;
        int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, fraction = 0;
        int64_t first = 0;
        if (!ReadDigits(t, i, 1, 4, first) || i >= t.size()) return false;
        // Dash dates need a four-digit first number, which is then the year. With a slash the
        // first number is the month, and the year comes last.
        if (t[i] == '-' && i == 4) {  // yyyy-MM-dd
            y = first;
            ++i;
            if (!ReadDigits(t, i, 2, 2, mo) || i >= t.size() || t[i] != '-') return false;
            ++i;
            if (!ReadDigits(t, i, 2, 2, d)) return false;
        } else if (t[i] == '/') {  // MM/dd/yyyy
            mo = first;
            ++i;
            if (!ReadDigits(t, i, 1, 2, d) || i >= t.size() || t[i] != '/') return false;
            ++i;
            if (!ReadDigits(t, i, 4, 4, y)) return false;
        } else {
            return false;
        }
        bool hasTime = false;
        // With no time part the time stays at midnight. Trailing blanks are already trimmed, so a
        // space here must lead to a time.
        if (i < t.size() && (t[i] == 'T' || t[i] == ' ')) {
            ++i;
            while (i < t.size() && t[i] == ' ') ++i;
            if (!ParseTimePart(t, i, h, mi, s, fraction)) return false;
            hasTime = true;
        }
        DateTimeKind kind = DateTimeKind::Unspecified;
        int64_t offsetTicks = 0;
        bool hasOffset = false;
        // A zone is read only after a time; after a bare date it is left over and fails the end
        // check below.
        if (hasTime && i < t.size()) {
            if (t[i] == 'Z' || t[i] == 'z') {
                kind = DateTimeKind::Utc;
                ++i;
            } else if (t[i] == '+' || t[i] == '-') {
                const bool neg = t[i] == '-';
                ++i;
                int64_t oh = 0, om = 0;
                if (!ReadDigits(t, i, 2, 2, oh)) return false;
                if (i < t.size() && t[i] == ':') ++i;
                if (i < t.size() && !ReadDigits(t, i, 2, 2, om)) return false;
                if (oh > 14 || om > 59) return false;
                offsetTicks = oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute;
                if (neg) offsetTicks = -offsetTicks;
                hasOffset = true;
            }
        }
        if (i != t.size()) return false;
        int64_t ticks = 0;
        if (!MakeDate(y, mo, d, h, mi, s, fraction, ticks)) return false;
        if (hasOffset) {
            // The text gives local time at that offset, so UTC is found by subtracting it:
            // 02:00+02:00 is 00:00 UTC. This may step outside the valid years, so it is checked
            // again.
            const int64_t utc = ticks - offsetTicks;
            if (utc < 0 || utc > MaxTicks) return false;
            // The text's own offset is not kept. The moment is re-expressed in the process's local
            // time and marked Local, whereas text ending in Z stays Utc and text with no zone is
            // Unspecified.
            result = DateTime(utc, DateTimeKind::Utc, 0).ToLocalTime();
            return true;
        }
        result = DateTime(ticks, kind, 0);
        return true;
    } catch (...) {
        return false;
    }
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime r;
    if (!TryParse(text, r)) throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    return r;
}

}  // namespace Tessil
