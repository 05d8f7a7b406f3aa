#pragma once
// The headless views' record of what the rules asked of them. Every call is
// counted; a line (game time, frame, object, call, arguments) is only built
// when its kind is traced, so with tracing off a call costs a counter and a
// test, and allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/core/base/DateTime.h"
#include "framework/core/base/NumberText.h"
#include "framework/core/base/String.h"
#include "game/board/contracts/Effects.h"
#include "game/board/contracts/GameTime.h"
#include "game/board/contracts/ViewTypes.h"

namespace Varnik::Game {

class IBoardView;

enum class TraceKind : uint32_t {
    View = 1,
    Effect = 2,
    Env = 4,
    Input = 8,
    Draw = 16,
    Game = 32,
};

inline constexpr uint32_t TraceAll = 63;

// The kinds named in a runner's --trace list ("all", "views", "effects",
// "env", "inputs", "draws", "game", "none", comma-separated); throws
// std::invalid_argument naming an unknown one.
uint32_t ParseTraceKinds(const std::string& text);

class PieceMatch;

namespace TraceText {
inline void Append(std::string& out, bool v) { out += v ? "True" : "False"; }
inline void Append(std::string& out, float v) { out += Tessil::ToInvariantString(v); }
inline void Append(std::string& out, double v) { out += Tessil::ToInvariantString(v); }
inline void Append(std::string& out, const Tessil::String& v) {
    if (v.IsNull()) {
        out += "null";
    } else {
        out += '"';
        out += v.str();
        out += '"';
    }
}
inline void Append(std::string& out, std::string_view v) {
    out += '"';
    out += v;
    out += '"';
}
inline void Append(std::string& out, const char* v) { Append(out, std::string_view(v)); }
inline void Append(std::string& out, const std::string& v) { Append(out, std::string_view(v)); }
inline void Append(std::string& out, Int2 v) { out += v.ToString(); }
inline void Append(std::string& out, Vector3 v) {
    out += '(';
    Append(out, v.x);
    out += ',';
    Append(out, v.y);
    out += ',';
    Append(out, v.z);
    out += ')';
}
inline void Append(std::string& out, Color c) {
    out += "rgba(";
    Append(out, c.r);
    out += ',';
    Append(out, c.g);
    out += ',';
    Append(out, c.b);
    out += ',';
    Append(out, c.a);
    out += ')';
}
inline void Append(std::string& out, const Tessil::TimeSpan& v) {
    Append(out, v.TotalSeconds());
    out += 's';
}
inline void Append(std::string& out, const std::vector<Int2>& cells) {
    out += '[';
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ' ';
        out += cells[i].ToString();
    }
    out += ']';
}
inline void Append(std::string& out, const IBoardView&) { out += "board"; }
// A board match: its type and the number of its pieces.
void Append(std::string& out, const PieceMatch& match);
inline void Append(std::string& out, IEffectObject* fx) {
    if (!fx) {
        out += "none";
    } else {
        out += "fx#";
        out += std::to_string(fx->Id());
    }
}
template <class T>
void Append(std::string& out, const T& v) {
    if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<int64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(v);
    } else if constexpr (std::is_pointer_v<T>) {
        // Model objects print no address: traces must match across runs.
        out += v ? "set" : "none";
    } else {
        out += v ? "set" : "none";  // shared handles
    }
}
}  // namespace TraceText

class ViewTrace {
public:
    using Sink = std::function<void(const std::string& line)>;

    void SetTime(const GameTime* time) noexcept { _time = time; }
    void SetKinds(uint32_t kinds) noexcept { _kinds = kinds; }
    uint32_t Kinds() const noexcept { return _kinds; }
    bool Traces(TraceKind kind) const noexcept { return (_kinds & static_cast<uint32_t>(kind)) != 0 && _sink; }
    void SetSink(Sink sink) { _sink = std::move(sink); }
    uint64_t Calls() const noexcept { return _calls; }

    // While one lives, calls are neither counted nor written: what a view
    // asks of another view through the rules (a walker lighting pieces) is
    // the views' own business, not the rules'.
    class Unrecorded {
    public:
        explicit Unrecorded(ViewTrace* trace) noexcept : _trace(trace) {
            if (_trace) ++_trace->_muted;
        }
        ~Unrecorded() {
            if (_trace) --_trace->_muted;
        }
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;

    private:
        ViewTrace* _trace;
    };

    // One call of `object` (a name and, when above 0, a number).
    template <class... A>
    void Record(TraceKind kind, std::string_view object, int64_t id, std::string_view call,
                const std::tuple<A...>& args) {
        if (_muted > 0) return;
        ++_calls;
        if (!Traces(kind)) return;
        std::string line = Prefix(object, id);
        line += call;
        line += '(';
        std::apply(
            [&](const auto&... a) {
                bool first = true;
                ((first ? void(first = false) : void(line += ", "), TraceText::Append(line, a)), ...);
            },
            args);
        line += ')';
        _sink(line);
    }

    // A free-form line of the given kind.
    void Note(TraceKind kind, std::string_view object, int64_t id, std::string_view text) {
        if (_muted > 0 || !Traces(kind)) return;
        std::string line = Prefix(object, id);
        line += text;
        _sink(line);
    }

private:
    std::string Prefix(std::string_view object, int64_t id) const {
        std::string line = "t=";
        line += Tessil::ToInvariantString(_time ? _time->Time() : 0.0f);
        line += " f=";
        line += std::to_string(_time ? _time->FrameCount() : 0);
        line += ' ';
        line += object;
        if (id > 0) {
            line += '#';
            line += std::to_string(id);
        }
        line += ' ';
        return line;
    }

    const GameTime* _time = nullptr;
    uint32_t _kinds = 0;
    uint64_t _calls = 0;
    int32_t _muted = 0;
    Sink _sink;
};

}  // namespace Varnik::Game
