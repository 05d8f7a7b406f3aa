#pragma once
// Which operation drew how many numbers from which seeded generator. The
// rules open a named scope around each drawing operation; tests assert "this
// drew n", and the runner prints every draw. Draws outside any scope count
// under "".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"

namespace Varnik::Game {

class DrawLedger final : public Tessil::Helpers::IRandomObserver {
public:
    struct Draw {
        std::string_view Generator;
        std::string_view Scope;
        Tessil::Helpers::RandomDrawKind Kind;
        double Value;
        uint64_t Step;  // the generator's step count after the draw
    };

    DrawLedger() = default;
    ~DrawLedger() override;
    DrawLedger(const DrawLedger&) = delete;
    DrawLedger& operator=(const DrawLedger&) = delete;

    // Observes `random` under a name, until Detach or the ledger goes.
    void Attach(Tessil::Helpers::SeededRandom& random, std::string name);
    void Detach(Tessil::Helpers::SeededRandom& random) noexcept;

    class Scope {
    public:
        Scope(DrawLedger& ledger, std::string_view name) : _ledger(ledger) { _ledger._scopes.push_back(name); }
        ~Scope() { _ledger._scopes.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DrawLedger& _ledger;
    };

    // Draws made directly in the named scope (not in scopes opened inside it).
    int64_t Count(std::string_view scope) const;
    int64_t Total() const noexcept { return _total; }
    // Hears every draw (the runner's trace); empty for none.
    void SetSink(std::function<void(const Draw&)> sink) { _sink = std::move(sink); }
    void Reset() noexcept;

    void OnDraw(const Tessil::Helpers::SeededRandom& source, Tessil::Helpers::RandomDrawKind kind,
                double value) override;
    void OnRandomDestroyed(const Tessil::Helpers::SeededRandom& source) noexcept override;

private:
    friend class LedgerScope;
    std::vector<std::pair<Tessil::Helpers::SeededRandom*, std::string>> _generators;
    std::vector<std::string_view> _scopes;
    std::map<std::string, int64_t, std::less<>> _counts;
    // The count drawn into last: draws come in runs under one scope.
    std::map<std::string, int64_t, std::less<>>::iterator _last = _counts.end();
    int64_t _total = 0;
    std::function<void(const Draw&)> _sink;
};

// A scope in `ledger` when there is one: a board carries a ledger only in
// tests and the runner, so the rules name their draws through this.
class LedgerScope {
public:
    LedgerScope(DrawLedger* ledger, std::string_view name) : _ledger(ledger) {
        if (_ledger) _ledger->_scopes.push_back(name);
    }
    ~LedgerScope() {
        if (_ledger) _ledger->_scopes.pop_back();
    }
    LedgerScope(const LedgerScope&) = delete;
    LedgerScope& operator=(const LedgerScope&) = delete;

private:
    DrawLedger* _ledger;
};

}  // namespace Varnik::Game
