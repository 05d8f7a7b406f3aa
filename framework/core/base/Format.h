#pragma once
// Composite formatting: "{index[,alignment][:formatString]}" with "{{" and "}}"
// as escapes, standard and custom numeric formats, date and time-span formats,
// always with the invariant culture.
//
// Format throws FormatException for a bad format; FormatSafe never throws and
// leaves a bad placeholder as written. Texts that come from content or from
// other players go through FormatSafe.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/String.h"

namespace Tessil {

// One argument of a formatting call. It may refer to the caller's text, so it
// lives only for the duration of the call it is passed to.
class FormatArg {
public:
    enum class Kind { Empty, Bool, Char, Signed, Unsigned, Single, Double, Text, DateTime, TimeSpan, Custom };

    FormatArg() noexcept : _kind(Kind::Empty) {}
    FormatArg(bool v) noexcept : _kind(Kind::Bool) { _u.b = v; }
    FormatArg(char c) noexcept : _kind(Kind::Char) { _u.c = c; }
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                                            !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) noexcept : _kind(Kind::Signed), _width(sizeof(T)) {
        _u.i = static_cast<int64_t>(v);
    }
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, char> &&
                                            !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T v) noexcept : _kind(Kind::Unsigned), _width(sizeof(T)) {
        _u.u = static_cast<uint64_t>(v);
    }
    // Enumerations format as their number; give a Custom argument for names.
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) noexcept : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(float v) noexcept : _kind(Kind::Single) { _u.f = v; }
    FormatArg(double v) noexcept : _kind(Kind::Double) { _u.d = v; }
    FormatArg(const char* s) noexcept : _kind(s ? Kind::Text : Kind::Empty), _text(s ? s : "") {}
    FormatArg(std::string_view s) noexcept : _kind(Kind::Text), _text(s) {}
    FormatArg(const std::string& s) noexcept : _kind(Kind::Text), _text(s) {}
    // An absent text formats as nothing.
    FormatArg(const String& s) noexcept : _kind(s.IsNull() ? Kind::Empty : Kind::Text), _text(s.view()) {}
    FormatArg(DateTime v) noexcept : _kind(Kind::DateTime) { _u.ticks = v.Ticks(); _dateKind = v.Kind(); }
    FormatArg(TimeSpan v) noexcept : _kind(Kind::TimeSpan) { _u.ticks = v.Ticks(); }
    // Any other value: the function gets the format string of the placeholder
    // (empty when there is none) and gives the text.
    FormatArg(std::function<std::string(std::string_view)> f) : _kind(f ? Kind::Custom : Kind::Empty), _custom(std::move(f)) {}

    Kind GetKind() const noexcept { return _kind; }
    // The text of the argument under a format string; throws FormatException
    // for a format its kind does not know.
    std::string ToString(std::string_view format) const;

private:
    Kind _kind;
    uint8_t _width = 8;
    DateTimeKind _dateKind = DateTimeKind::Unspecified;
    union {
        bool b;
        char c;
        int64_t i;
        uint64_t u;
        float f;
        double d;
        int64_t ticks;
    } _u{};
    std::string_view _text;
    std::function<std::string(std::string_view)> _custom;
};

namespace Fmt {

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string FormatSafe(std::string_view format, std::initializer_list<FormatArg> args) noexcept;
// The same over an argument array (for argument lists built at run time).
std::string FormatArray(std::string_view format, const FormatArg* args, std::size_t count);
std::string FormatSafeArray(std::string_view format, const FormatArg* args, std::size_t count) noexcept;

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const FormatArg list[] = {FormatArg(), FormatArg(args)...};
    return FormatArray(format, list + 1, sizeof...(A));
}

template <class... A>
std::string FormatSafe(std::string_view format, const A&... args) noexcept {
    try {
        const FormatArg list[] = {FormatArg(), FormatArg(args)...};
        return FormatSafeArray(format, list + 1, sizeof...(A));
    } catch (...) {
        return std::string(format);
    }
}

// Standard or custom numeric format of one number (the text of "{0:fmt}").
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(uint64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);

}  // namespace Fmt

}  // namespace Tessil
