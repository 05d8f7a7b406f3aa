#pragma once
// Nullable UTF-8 text. Absent and empty are different values: they differ in
// equality and in the document encodings, and records keep the difference.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Tessil {

class String {
public:
    String() noexcept = default;                       // absent
    String(std::nullptr_t) noexcept {}                  // absent
    String(const char* s) : _present(s != nullptr), _text(s ? s : "") {}
    String(std::string s) noexcept : _present(true), _text(std::move(s)) {}
    String(std::string_view s) : _present(true), _text(s) {}

    static String Null() noexcept { return String(); }

    // Present text s, written into the storage already held (no temporary).
    void Assign(std::string_view s) {
        _text.assign(s.data(), s.size());
        _present = true;
    }

    bool IsNull() const noexcept { return !_present; }
    bool HasValue() const noexcept { return _present; }
    bool IsNullOrEmpty() const noexcept { return !_present || _text.empty(); }
    // The text; empty for an absent value.
    const std::string& str() const noexcept { return _text; }
    std::string_view view() const noexcept { return _text; }
    const char* c_str() const noexcept { return _text.c_str(); }
    std::size_t size() const noexcept { return _text.size(); }
    bool empty() const noexcept { return _text.empty(); }

    friend bool operator==(const String& a, const String& b) noexcept {
        return a._present == b._present && a._text == b._text;
    }
    friend bool operator==(const String& a, std::string_view b) noexcept { return a._present && a._text == b; }
    friend bool operator==(const String& a, const char* b) noexcept {
        return b == nullptr ? !a._present : (a._present && a._text == b);
    }
    // Ordinal order; absent sorts before every present text.
    friend bool operator<(const String& a, const String& b) noexcept {
        if (a._present != b._present) return !a._present;
        return a._text < b._text;
    }

private:
    bool _present = false;
    std::string _text;
};

// Number of UTF-16 code units of a UTF-8 text, as the rules count characters.
// Malformed bytes count as one unit each.
std::size_t Utf16Length(std::string_view utf8) noexcept;

}  // namespace Tessil

template <>
struct std::hash<Tessil::String> {
    std::size_t operator()(const Tessil::String& s) const noexcept {
        return s.IsNull() ? 0x9e3779b9u : std::hash<std::string>()(s.str());
    }
};
