#pragma once
// A cell address of the board: U the column (0 at the left), V the row (0 at
// the top; the scene Y of a row is minus V times the cell height).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Varnik::Game {

struct Int2 {
    int32_t U = 0;
    int32_t V = 0;

    constexpr Int2() noexcept = default;
    constexpr Int2(int32_t u, int32_t v) noexcept : U(u), V(v) {}

    static constexpr Int2 Zero() noexcept { return {0, 0}; }

    // New pairs; the receiver is unchanged. The sums wrap as the rules' 32-bit arithmetic does.
    constexpr Int2 Add(Int2 other) const noexcept { return Add(other.U, other.V); }
    constexpr Int2 Add(int32_t u, int32_t v) const noexcept {
        return {static_cast<int32_t>(static_cast<uint32_t>(U) + static_cast<uint32_t>(u)),
                static_cast<int32_t>(static_cast<uint32_t>(V) + static_cast<uint32_t>(v))};
    }

    constexpr bool Equals(const Int2& other) const noexcept { return U == other.U && V == other.V; }
    friend constexpr bool operator==(const Int2& a, const Int2& b) noexcept { return a.Equals(b); }
    friend constexpr bool operator!=(const Int2& a, const Int2& b) noexcept { return !a.Equals(b); }

    // U XOR V: (1,2) and (2,1) share a hash and still differ.
    constexpr int32_t GetHashCode() const noexcept { return U ^ V; }
    // "(3,5)"
    std::string ToString() const;
};

}  // namespace Varnik::Game

template <>
struct std::hash<Varnik::Game::Int2> {
    std::size_t operator()(const Varnik::Game::Int2& p) const noexcept {
        return std::hash<int32_t>()(p.GetHashCode());
    }
};
