/*
 * Counts the random numbers drawn from attached generators, scope by scope. Attach makes the
 * ledger a generator's observer; its draws then reach OnDraw, which adds one to the innermost open
 * scope's count and to the total, then hands the draw to the sink if one is set. Reset clears the
 * sums but leaves generators, open scopes and sink in place.
 */
#include "game/board/DrawLedger.h"

namespace Varnik::Game {

DrawLedger::~DrawLedger() {
    for (auto& [random, name] : _generators)
        if (random->Observer() == this) random->SetObserver(nullptr);
}

void DrawLedger::Attach(Tessil::Helpers::SeededRandom& random, std::string name) {
    // Attaching a generator again replaces its name instead of leaving two entries for it.
    Detach(random);
    _generators.emplace_back(&random, std::move(name));
    random.SetObserver(this);
}

void DrawLedger::Detach(Tessil::Helpers::SeededRandom& random) noexcept {
    std::erase_if(_generators, [&](const auto& g) { return g.first == &random; });
    if (random.Observer() == this) random.SetObserver(nullptr);
}

void DrawLedger::OnRandomDestroyed(const Tessil::Helpers::SeededRandom& source) noexcept {
    std::erase_if(_generators, [&](const auto& g) { return g.first == &source; });
}

int64_t DrawLedger::Count(std::string_view scope) const {
    auto it = _counts.find(scope);
    return it == _counts.end() ? 0 : it->second;
}

void DrawLedger::Reset() noexcept {
    _counts.clear();
    // clear() invalidates the kept iterator, so it must go back to end() before the next draw
    // compares against it.
    _last = _counts.end();
    _total = 0;
}

void DrawLedger::OnDraw(const Tessil::Helpers::SeededRandom& source, Tessil::Helpers::RandomDrawKind kind,
                        double value) {
    // Called from the generator's noexcept draws: nothing may escape.
    try {
        const std::string_view scope = _scopes.empty() ? std::string_view() : _scopes.back();
        // Map inserts leave iterators valid, so a run of draws in one scope skips the look-up;
        // end() must be ruled out before `first` is read.
        if (_last == _counts.end() || _last->first != scope) {
            _last = _counts.find(scope);
            if (_last == _counts.end()) _last = _counts.emplace(std::string(scope), 0).first;
        }
        ++_last->second;
        ++_total;
        if (_sink) {
            std::string_view generator;
            for (const auto& [random, name] : _generators)
                if (random == &source) generator = name;
            _sink(Draw{generator, scope, kind, value, source.Steps()});
        }
    } catch (...) {
        // A failed count or trace line must not end the game.
    }
}

}  // namespace Varnik::Game
