/*
 * Keeps six currency amounts per player behind one lock. Open reconciles a login's record with the
 * book in both directions; Has and Balance only read. Take and Give do not lock, so on a stored
 * book they belong inside Change, whose callback must not call back into the wallet because the
 * mutex is not recursive.
 */
#include "app/testing/Wallet.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "protocol/VitalityMessages.h"

namespace Varnik::App::Testing {

using Model::CurrencyTypes;

int32_t* Wallet::Amounts::Of(CurrencyTypes type) noexcept {
    switch (type) {
        case CurrencyTypes::Vitality: return &Vitality;
        case CurrencyTypes::Gold: return &Gold;
        case CurrencyTypes::Diamond: return &Diamond;
        case CurrencyTypes::Star: return &Star;
        case CurrencyTypes::Ring: return &Ring;
        case CurrencyTypes::Rank: return &Rank;
        default: return nullptr;
    }
}

bool Wallet::Amounts::Take(CurrencyTypes type, int32_t amount) noexcept {
    int32_t* balance = Of(type);
    // The null test comes first because the last one reads through the pointer; a negative amount
    // would otherwise raise the balance.
    if (!balance || amount < 0 || *balance < amount) return false;
    *balance -= amount;
    return true;
}

int32_t Wallet::Amounts::Give(CurrencyTypes type, int32_t amount) noexcept {
    int32_t* balance = Of(type);
    if (!balance) return 0;
    // Summed in 64 bits so nothing overflows before the clamp: 2147483647 plus 1 stays 2147483647,
    // and 5 plus -8 gives 0.
    const int64_t sum = static_cast<int64_t>(*balance) + amount;
    *balance = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    return *balance;
}

Wallet::Wallet()
    : Wallet({CurrencyTypes::Vitality, CurrencyTypes::Gold, CurrencyTypes::Diamond, CurrencyTypes::Star,
              CurrencyTypes::Ring, CurrencyTypes::Rank}) {}

Wallet::Wallet(std::vector<CurrencyTypes> kept) : _kept(std::move(kept)) {}

void Wallet::Open(int64_t player, Model::GameData& record) {
    std::pair<CurrencyTypes, int32_t*> fields[] = {
        {CurrencyTypes::Vitality, &record.Vitality}, {CurrencyTypes::Gold, &record.Gold},
        {CurrencyTypes::Diamond, &record.Diamond},   {CurrencyTypes::Star, &record.Star},
        {CurrencyTypes::Ring, &record.Ring},         {CurrencyTypes::Rank, &record.BattleRank}};
    std::lock_guard<std::mutex> g(_lock);
    // Change also creates a book, so after an earlier Change this is not a first opening and the
    // book's kept amounts replace the record's.
    auto [it, opened] = _books.try_emplace(player);
    for (auto& [type, field] : fields) {
        int32_t* book = it->second.Of(type);
        const bool kept = std::find(_kept.begin(), _kept.end(), type) != _kept.end();
        // With 50 gold in the book and 10 in a later record, kept gold makes the record 50;
        // otherwise the book becomes 10. At first opening a kept -5 becomes 0 in both.
        if (opened || !kept) {
            *book = std::max(*field, 0);
            if (!kept) continue;
        }
        *field = *book;
    }
}

bool Wallet::Has(int64_t player) const {
    std::lock_guard<std::mutex> g(_lock);
    return _books.count(player) > 0;
}

int32_t Wallet::Balance(int64_t player, CurrencyTypes type) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _books.find(player);
    if (it == _books.end()) return 0;
    // Of is not const, so the lookup runs on a copy.
    Amounts copy = it->second;
    const int32_t* balance = copy.Of(type);
    return balance ? *balance : 0;
}

Tessil::Value Wallet::Push(CurrencyTypes type, int32_t value, int32_t increment) {
    auto push = std::make_shared<Protocol::CurrencyUpdateNotify>();
    push->CurrencyType = type;
    push->Value = value;
    push->Increment = increment;
    return Tessil::Value(push);
}

}  // namespace Varnik::App::Testing
