// One part of the registry's handles: their construction, their accessors
// and their entries. Rexes.cpp and each RexesPartN.cpp include RexesHandles.h,
// then define VARNIK_REX_PART to their part's number and include this file,
// which therefore has no include guard.
#ifndef VARNIK_REX_PART
#error "define VARNIK_REX_PART (1 to 3) before including registry/RexesPart.h"
#endif

#include <string>
#include <type_traits>
#include <vector>

#include "registry/RexesHandles.h"

// The ## operator pastes its operands unexpanded, so the outer macro is needed to expand
// VARNIK_REX_PART first. In part 2, MakePart becomes MakePart2 instead of MakePartVARNIK_REX_PART.
#define VARNIK_REX_CAT2(a, b) a##b
#define VARNIK_REX_CAT(a, b) VARNIK_REX_CAT2(a, b)

namespace Varnik::Client {

namespace {

using namespace RexesDetail;
using Tessil::Dez::VirtualDom::DezTree;

// The part's handles, constructed in declaration order, which is the table's.
struct ThisPart final : Part {
    // Each table line expands to one member initialiser with a trailing comma, and End closes the
    // list. An entry's initial value is passed on only when the table gives one.
    explicit ThisPart(const std::shared_ptr<DezTree>& tree)
        :
#define VARNIK_REX(M, P, K, T, ...) M(tree, P __VA_OPT__(, __VA_ARGS__)),
#include "registry/RexesTable.def"
#undef VARNIK_REX
          End(0) {
    }

#define VARNIK_REX(M, P, K, T, ...) VARNIK_REX_HANDLE(K, T) M;
#include "registry/RexesTable.def"
#undef VARNIK_REX
    // Must stay the last member, matching its place in the initialiser list.
    int End;
};

// The first call makes the handles of all parts, not just this one. The cast holds because slot
// N-1 is filled by MakePartN, compiled in the same source as this ThisPart; part 2 reads Parts[1].
ThisPart& Mine() { return static_cast<ThisPart&>(*Instance().Parts[VARNIK_REX_PART - 1]); }

// The type words of the entry list: the shared kinds by their meaning, the
// records and enumerations by their registered names.
template <class T>
struct TypeWord;
template <class T>
std::string WordOf() {
    return TypeWord<T>::Get();
}
template <class T>
struct TypeWord {
    static std::string Get() {
        if constexpr (std::is_same_v<T, Text>) {
            return "text";
        } else if constexpr (std::is_same_v<T, bool>) {
            return "flag";
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return "32-bit integer";
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return "64-bit integer";
        } else if constexpr (std::is_same_v<T, float>) {
            return "float";
        } else if constexpr (std::is_same_v<T, Callback>) {
            return "callback";
        } else if constexpr (std::is_same_v<T, Tessil::Value>) {
            return "any object";
        } else if constexpr (std::is_same_v<T, Platform::Vector3>) {
            return "three-component float vector";
        } else if constexpr (std::is_enum_v<T>) {
            return Tessil::ClassOf<T>().Name();
        } else {
            // The condition depends on T, so it fires only when this branch is instantiated: a
            // table type without a word stops the build.
            static_assert(sizeof(T) == 0, "no type word for this type");
            return {};
        }
    }
};
// More specialised than the primary template, so shared pointers are named by the record they
// point to.
template <class U>
struct TypeWord<std::shared_ptr<U>> {
    static std::string Get() {
        if constexpr (std::is_same_v<U, Platform::Button>) {
            return "button widget";
        } else if constexpr (std::is_same_v<U, Tessil::FunctionContext>) {
            return "FunctionContext";
        } else {
            return U::StaticClass().Name();
        }
    }
};

template <class... Ts>
std::string Words() {
    if constexpr (sizeof...(Ts) == 0) {
        return "no argument";
    } else {
        // The fold runs left to right and adds a separator only once something is there: int32_t
        // and Text give "32-bit integer, text".
        std::string out;
        ((out += (out.empty() ? "" : ", ") + WordOf<Ts>()), ...);
        return out;
    }
}

// Declared without a body, so a handle kind lacking a specialisation below doesn't compile.
template <class H>
struct HandleInfo;
template <class... Ts>
struct HandleInfo<Action<Ts...>> {
    static constexpr const char* Kind = "action";
    static std::string Types() { return Words<Ts...>(); }
};
template <class T>
struct HandleInfo<Property<T>> {
    static constexpr const char* Kind = "property";
    static std::string Types() { return Words<T>(); }
};
template <class T>
struct HandleInfo<Cached<T>> {
    static constexpr const char* Kind = "cached property";
    static std::string Types() { return Words<T>(); }
};

}  // namespace

namespace RexesDetail {

std::unique_ptr<Part> VARNIK_REX_CAT(MakePart, VARNIK_REX_PART)(const std::shared_ptr<DezTree>& tree) {
    return std::make_unique<ThisPart>(tree);
}

void VARNIK_REX_CAT(AppendEntries, VARNIK_REX_PART)(std::vector<RexEntry>& entries) {
    auto& h = Mine();
// The path is read back from the constructed handle, not from the table. Without an initial value
// #__VA_ARGS__ is "", whose size is 1, giving false; an initial value of true becomes "true", size
// 5, giving true.
#define VARNIK_REX(M, P, K, T, ...)                                                                  \
    entries.push_back(RexEntry{#M, h.M.Path().ToString(), HandleInfo<VARNIK_REX_HANDLE(K, T)>::Kind, \
                               HandleInfo<VARNIK_REX_HANDLE(K, T)>::Types(), sizeof(#__VA_ARGS__) > 1});
#include "registry/RexesTable.def"
#undef VARNIK_REX
}

}  // namespace RexesDetail

// The reference points into the part that Instance owns, so it must not be kept across
// Rexes::ResetForTests.
#define VARNIK_REX(M, P, K, T, ...) \
    VARNIK_REX_HANDLE(K, T) & Rexes::M() { return Mine().M; }
#include "registry/RexesTable.def"
#undef VARNIK_REX

}  // namespace Varnik::Client

#undef VARNIK_REX_CAT
#undef VARNIK_REX_CAT2
