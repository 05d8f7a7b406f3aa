#pragma once
// Relative times and durations for display.
#include <string>

#include "framework/core/base/DateTime.h"

namespace Varnik::Helpers {

class DateTimeHelper {
public:
    // How long ago `time` was, seen at `now`.
    static std::string GetNowSpanString(Tessil::DateTime time, Tessil::DateTime now);
    static std::string GetNowSpanString(Tessil::TimeSpan span);
    // "{h}时{m}分{s}秒" from one hour on (total hours), else "{m}分{s}秒".
    static std::string GetTimeSpanString(Tessil::TimeSpan span);
    // "h:mm:ss" with the hours within the day.
    static std::string GetFormatString(Tessil::TimeSpan span);
    // A remaining time or counter: total hours, then two-digit minutes and
    // seconds ("25:03:04"), so a span past a day keeps its days; a span
    // already over shows "0:00:00". Every screen's count-down uses it.
    static std::string GetRemainingString(Tessil::TimeSpan span);
};

}  // namespace Varnik::Helpers
