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
    if (!balance || amount < 0 || *balance < amount) return false;
    *balance -= amount;
    return true;
}

int32_t Wallet::Amounts::Give(CurrencyTypes type, int32_t amount) noexcept {
    int32_t* balance = Of(type);
    if (!balance) return 0;
    const int64_t sum = static_cast<int64_t>(*balance) + amount;
    *balance = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    return *balance;
}

void Wallet::Open(int64_t player, Model::GameData& record) {
    std::lock_guard<std::mutex> g(_lock);
    auto [it, opened] = _books.try_emplace(player);
    Amounts& book = it->second;
    if (opened) {
        book.Vitality = std::max(record.Vitality, 0);
        book.Gold = std::max(record.Gold, 0);
        book.Diamond = std::max(record.Diamond, 0);
        book.Star = std::max(record.Star, 0);
        book.Ring = std::max(record.Ring, 0);
        book.Rank = std::max(record.BattleRank, 0);
    }
    record.Vitality = book.Vitality;
    record.Gold = book.Gold;
    record.Diamond = book.Diamond;
    record.Star = book.Star;
    record.Ring = book.Ring;
    record.BattleRank = book.Rank;
}

bool Wallet::Has(int64_t player) const {
    std::lock_guard<std::mutex> g(_lock);
    return _books.count(player) > 0;
}

int32_t Wallet::Balance(int64_t player, CurrencyTypes type) const {
    std::lock_guard<std::mutex> g(_lock);
    auto it = _books.find(player);
    if (it == _books.end()) return 0;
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
