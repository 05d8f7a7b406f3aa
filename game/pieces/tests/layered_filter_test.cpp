#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "framework/core/helpers/SeededRandom.h"
#include "game/pieces/PieceFinders.h"

using Tessil::Helpers::SeededRandom;
using Varnik::Game::LayerdFilter;
using Varnik::Game::LayerdFilterOperation;

namespace {

// Candidates are letters; a layer's condition names the letters it holds.
using Cond = std::string;

struct Listing {
    std::vector<std::string> Listed;  // the conditions the operation was asked for, in order
    LayerdFilterOperation<char, Cond> Op() {
        return [this](const Cond& c) {
            Listed.push_back(c);
            return std::vector<char>(c.begin(), c.end());
        };
    }
};

std::string Text(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// The filter as the finders call it, without template commas for the test macros.
template <class... C>
std::vector<char> Pick(Listing& l, SeededRandom& rnd, int32_t count, C... layers) {
    return LayerdFilter::Filter<char, Cond>(l.Op(), rnd, count, Cond(layers)...);
}

}  // namespace

TEST(LayerdFilterTest, ACountBelowOneListsNothingAndLeavesTheGeneratorAlone) {
    for (int32_t count : {0, -3}) {
        SeededRandom rnd(7);
        Listing l;
        EXPECT_TRUE(Pick(l, rnd, count, "abc", "de").empty());
        EXPECT_TRUE(l.Listed.empty());
        EXPECT_EQ(rnd.Steps(), 0u);
    }
}

// Seed 2024 draws 2 2 0 for the three of layer 1 and 1 0 0 3 for the four of
// layer 2: [a b c] becomes [b a c], [d e f g] becomes [f e d g].
TEST(LayerdFilterTest, ATakenLayerShufflesAllItsCandidatesAndTheCutComesLast) {
    SeededRandom rnd(2024);
    Listing l;
    auto got = Pick(l, rnd, 5, "abc", "defg", "xyz");
    EXPECT_EQ(Text(got), "bacfe");
    EXPECT_EQ(rnd.Steps(), 7u);
    EXPECT_EQ(l.Listed, (std::vector<std::string>{"abc", "defg"}));  // the sum reached 5: layer 3 never listed
}

TEST(LayerdFilterTest, WhichLayersAreTaken) {
    struct Case {
        const char* Name;
        std::vector<Cond> Layers;
        int32_t Count;
        std::vector<std::string> Listed;
        std::string Sorted;  // the result's letters, sorted
        uint64_t Draws;
    };
    const Case cases[] = {
        {"an empty first layer takes the second", {"", "de"}, 2, {"", "de"}, "de", 2},
        {"a first layer of exactly count ends the search", {"abc", "de"}, 3, {"abc"}, "abc", 3},
        {"all empty: every layer listed, nothing drawn", {"", "", ""}, 4, {"", "", ""}, "", 0},
        {"a candidate of two layers comes twice", {"ab", "bc"}, 4, {"ab", "bc"}, "abbc", 4},
        {"more wanted than there are gives all", {"a", "bc"}, 9, {"a", "bc"}, "abc", 3},
        {"six layers", {"", "", "", "", "", "z"}, 1, {"", "", "", "", "", "z"}, "z", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SeededRandom rnd(11);
        Listing l;
        auto got = LayerdFilter::Filter<char, Cond>(l.Op(), rnd, c.Count, std::span<const Cond>(c.Layers));
        std::string sorted = Text(got);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.Sorted);
        EXPECT_EQ(l.Listed, c.Listed);
        EXPECT_EQ(rnd.Steps(), c.Draws);
    }
}

TEST(LayerdFilterTest, TheSameGeneratorStateGivesTheSamePick) {
    SeededRandom a(99), b(99);
    Listing la, lb;
    EXPECT_EQ(Pick(la, a, 4, "abcdefgh"), Pick(lb, b, 4, "abcdefgh"));
}
