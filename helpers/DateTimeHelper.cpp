/*
 * Turns time spans into display text, dropping parts of a unit rather than rounding them.
 */
#include "helpers/DateTimeHelper.h"

#include "framework/core/base/Format.h"

namespace Varnik::Helpers {

using Tessil::TimeSpan;

std::string DateTimeHelper::GetNowSpanString(Tessil::DateTime time, Tessil::DateTime now) {
    return GetNowSpanString(now - time);
}

std::string DateTimeHelper::GetNowSpanString(TimeSpan span) {
    // A time later than now gives a negative span, which reads as "just now".
    if (span.Ticks() < 0) return "刚刚";
    // Integer division truncates toward zero, as the whole days, hours and
    // minutes of the total are meant.
    const int64_t days = span.Ticks() / TimeSpan::TicksPerDay;
    // Exactly 365 days still reads "365天前"; from 366 whole days on the number is dropped.
    if (days > 365) return "N年前";
    if (days >= 1) return Tessil::Fmt::Format("{0}天前", days);
    const int64_t hours = span.Ticks() / TimeSpan::TicksPerHour;
    if (hours >= 1) return Tessil::Fmt::Format("{0}小时前", hours);
    const int64_t minutes = span.Ticks() / TimeSpan::TicksPerMinute;
    if (minutes >= 1) return Tessil::Fmt::Format("{0}分钟前", minutes);
    // Spans from zero to just under a minute end here, so 5 seconds already reads as one minute.
    return "1分钟前";
}

std::string DateTimeHelper::GetTimeSpanString(TimeSpan span) {
    if (span.Ticks() >= TimeSpan::TicksPerHour) {
        const int64_t hours = span.Ticks() / TimeSpan::TicksPerHour;
        return Tessil::Fmt::Format("{0}时{1}分{2}秒", hours, span.Minutes(), span.Seconds());
    }
    return Tessil::Fmt::Format("{0}分{1}秒", span.Minutes(), span.Seconds());
}

std::string DateTimeHelper::GetFormatString(TimeSpan span) {
    return Tessil::Fmt::Format("{0}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string DateTimeHelper::GetRemainingString(TimeSpan span) {
    const int64_t ticks = span.Ticks() < 0 ? 0 : span.Ticks();
    // For 90,061 seconds the total hours are 25, the minutes 1,501 % 60 = 1 and the seconds 90,061
    // % 60 = 1, giving "25:01:01".
    const int64_t hours = ticks / TimeSpan::TicksPerHour;
    const int64_t minutes = ticks / TimeSpan::TicksPerMinute % 60;
    const int64_t seconds = ticks / TimeSpan::TicksPerSecond % 60;
    return Tessil::Fmt::Format("{0}:{1:00}:{2:00}", hours, minutes, seconds);
}

}  // namespace Varnik::Helpers
