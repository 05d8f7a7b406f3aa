#pragma once
// One book of each player's currencies for the loopback game servers: every
// rule that takes or gives vitality, gold, diamonds, stars, rings or rank
// (the levels, the battles, the home screens) counts from the same amounts,
// so the balance a push carries is the player's whole balance.
//
// The book opens at the player's first login with the record's amounts;
// every later login's record is given what the book holds of the currencies
// it keeps (the others follow each login's record). In memory, per player
// id; called on the servers' socket threads, so it locks.
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/types/Value.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/player/GameData.h"

namespace Varnik::App::Testing {

class Wallet {
public:
    struct Amounts {
        int32_t Vitality = 0, Gold = 0, Diamond = 0, Star = 0, Ring = 0, Rank = 0;
        // The amount of a currency the book keeps; null for another.
        int32_t* Of(Model::CurrencyTypes type) noexcept;
        // Takes `amount` (not negative) when the balance holds it; false and
        // nothing taken otherwise.
        bool Take(Model::CurrencyTypes type, int32_t amount) noexcept;
        // Adds `amount` (may be negative), kept between 0 and the largest int.
        int32_t Give(Model::CurrencyTypes type, int32_t amount) noexcept;
    };

    // The currencies the book keeps across logins: all six unless told.
    Wallet();
    explicit Wallet(std::vector<Model::CurrencyTypes> kept);

    // First sight of the player: the record's amounts open the book; after
    // that the record is given the book's amounts of the kept currencies,
    // and the book takes the record's of the others.
    void Open(int64_t player, Model::GameData& record);
    bool Has(int64_t player) const;
    // 0 for an unknown player or a currency the book does not keep.
    int32_t Balance(int64_t player, Model::CurrencyTypes type) const;

    // Runs `change` on the player's amounts under the book's lock (an
    // unknown player's start empty). Whatever it throws leaves the book as
    // `change` left it: check before changing.
    template <class F>
    auto Change(int64_t player, F&& change) {
        std::lock_guard<std::mutex> g(_lock);
        return std::forward<F>(change)(_books[player]);
    }

    // The push that tells the client a new balance.
    static Tessil::Value Push(Model::CurrencyTypes type, int32_t value, int32_t increment = 0);

private:
    const std::vector<Model::CurrencyTypes> _kept;
    mutable std::mutex _lock;
    std::map<int64_t, Amounts> _books;  // guarded by _lock
};

}  // namespace Varnik::App::Testing
