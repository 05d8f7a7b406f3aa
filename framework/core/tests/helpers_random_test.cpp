/*
 * Holds the seeded generators to fixed numbers: raw 32-bit outputs first, then the float and
 * integer draws derived from them, then the shuffles built on those draws. Many tests run two
 * sources on one seed in step, so a draw that took more or less than one output would shift the
 * comparisons after it. The platform source has no expected sequence here and is checked for
 * bounds and for keeping the items. The last tests cover the draw count and the observer, which
 * must outlive the generators it watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "framework/core/base/Clock.h"
#include "framework/core/base/DateTime.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/helpers/RandomHelper.h"
#include "framework/core/helpers/RandomWELL.h"
#include "framework/core/helpers/SeededRandom.h"

using Tessil::Helpers::PlatformRandom;
using Tessil::Helpers::RandomHelper;
using Tessil::Helpers::RandomWELL;
using Tessil::Helpers::SeededRandom;

namespace {

// One seed with the numbers it must give. range10 comes from the same outputs as the hex list: for
// seed 1, 0xD175C174 keeps the low 23 bits 0x75C174, which scaled by 2^-23 is 0.91997; times 10
// that is 9.1997, truncated to 9.
struct CheckRow {
    int32_t seed;
    std::array<uint32_t, 4> state;
    std::array<uint32_t, 6> outputs;
    std::array<int32_t, 10> range10;
};

const CheckRow kCheckRows[] = {
    {1,
     {0x00000001u, 0x6C078966u, 0x5D5254A5u, 0x614328B7u},
     {0xD175C174u, 0x2EA951A1u, 0x2E7C0E27u, 0x62BB9FDDu, 0x37F07DF2u, 0xFB1F5F22u},
     {9, 3, 9, 4, 8, 2, 7, 6, 0, 9}},
    {12345,
     {0x00003039u, 0x7770877Eu, 0x20616C1Du, 0x1A162C74u},
     {0x5A750BFAu, 0x735EC63Au, 0x5DD5F50Au, 0x30397B6Eu, 0xCDC0323Bu, 0x22D9EC5Au},
     {9, 7, 6, 4, 5, 7, 3, 8, 1, 4}},
};

// Seeds whose draws hit the ends of the 23-bit mantissa: the top draw
// (frand2 = 1 - 2^-23, frand = 1) and the zero draw (frand2 = 0).
constexpr int32_t kTopSeed = 4874980;   // first draw is the top one
constexpr int32_t kZeroSeed = 880108;   // second draw is the zero one
constexpr float kTopDraw = 1.0f - 0x1.0p-23f;

SeededRandom AtTopDraw() { return SeededRandom(kTopSeed); }
// Spends the first draw of the seed, so that the next one, whichever method takes it, has its low
// 23 bits clear.
SeededRandom AtZeroDraw() {
    SeededRandom r(kZeroSeed);
    r.NextInt();
    return r;
}

}  // namespace

TEST(RandomWELLTest, CheckRowsMatchStateOutputsAndRanges) {
    for (const CheckRow& row : kCheckRows) {
        SCOPED_TRACE("seed " + std::to_string(row.seed));
        RandomWELL g(row.seed);
        EXPECT_EQ(g.Index(), 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.State()[i], row.state[i]) << "state word " << i;
        // Seeding clears the top bit of the state words, although the outputs made from them can
        // have it set.
        for (uint32_t word : g.State()) EXPECT_EQ(word & 0x80000000u, 0u);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(g.rand_(), row.outputs[i]) << "output " << i;

        RandomWELL r(row.seed);
        SeededRandom s(row.seed);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(r.Range(0, 10), row.range10[i]) << "draw " << i;
            EXPECT_EQ(s.Range(0, 10), row.range10[i]) << "draw " << i;
        }
    }
}

TEST(RandomWELLTest, FloatConversionsOfSeedOne) {
    RandomWELL a(1);
    const float f2 = a.frand2();
    EXPECT_EQ(f2, 0.9199662208557129f);
    EXPECT_EQ(static_cast<double>(f2), 0.9199662208557129);
    RandomWELL b(1);
    const float f = b.frand();
    EXPECT_EQ(static_cast<double>(f), 0.9199663400650024);
    // Both are exact functions of the low 23 bits of the same output.
    EXPECT_EQ(f2, static_cast<float>(0xD175C174u & 0x7FFFFFu) * 0x1.0p-23f);
    // The added 1 moves the interval from [0, 1) to (0, 1]: the low bits are 7717236, so frand2 is
    // 7717236 / 8388608 and frand is 7717237 / 8388608.
    EXPECT_EQ(f, static_cast<float>((0xD175C174u & 0x7FFFFFu) + 1u) * 0x1.0p-23f);
    EXPECT_EQ(SeededRandom(1).NextFloat(), f2);
}

TEST(RandomWELLTest, RandAndNextIntMaskTheSignBit) {
    RandomWELL a(1);
    EXPECT_EQ(a.rand(), static_cast<int32_t>(0xD175C174u & 0x7FFFFFFFu));
    SeededRandom s(1);
    EXPECT_EQ(s.NextInt(), static_cast<int32_t>(0xD175C174u & 0x7FFFFFFFu));
    EXPECT_EQ(s.NextInt(), static_cast<int32_t>(0x2EA951A1u));
}

// The wrapper reports the seed as given, the generator the value it runs on, which has the sign
// bit cleared: -1 becomes 0x7FFFFFFF. Two seeds that differ in that bit alone therefore share one
// sequence.
TEST(SeededRandomTest, NegativeSeedRunsOnItsLow31Bits) {
    SeededRandom r(7);
    r.Seed(-1);
    EXPECT_EQ(r.Seed(), -1);
    EXPECT_EQ(r.Generator().srand(), 2147483647);

    SeededRandom minus(-1);
    SeededRandom plain(0x7FFFFFFF);
    for (int i = 0; i < 32; ++i) {
        const int32_t a = minus.NextInt();
        EXPECT_EQ(a, plain.NextInt());
        EXPECT_EQ(r.NextInt(), a);
    }

    RandomWELL high(static_cast<int32_t>(0x80000005u));
    RandomWELL low(5);
    EXPECT_EQ(high.srand(), 5);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(high.rand_(), low.rand_());
}

// Seed must rebuild the whole state, not just the stored seed; leftovers of the 38 earlier draws
// would show in the comparison with a new source.
TEST(SeededRandomTest, ReseedingRepeatsTheSequenceOfANewSource) {
    SeededRandom used(99);
    for (int i = 0; i < 37; ++i) used.NextInt();  // move off index 0
    const int32_t next = used.NextInt();
    used.Seed(next);  // as the board reseeds each step
    SeededRandom fresh(next);
    EXPECT_EQ(used.Seed(), next);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(used.Range(0, 100), fresh.Range(0, 100));
        EXPECT_EQ(used.NextFloat(), fresh.NextFloat());
        EXPECT_EQ(used.Range(-2.5f, 7.0f), fresh.Range(-2.5f, 7.0f));
    }
}

// The reference skips one raw output per call, so the last line holds only if the four calls
// before it took four outputs. Range(7, 7) draws too, though its result does not depend on the
// draw.
TEST(SeededRandomTest, EveryDrawConsumesExactlyOneOutput) {
    SeededRandom s(12345);
    RandomWELL ref(12345);
    EXPECT_EQ(s.Range(7, 7), 7);
    ref.rand_();
    s.Range(INT_MIN, INT_MAX);
    ref.rand_();
    s.Range(3.0f, 3.0f);
    ref.rand_();
    s.NextFloat();
    ref.rand_();
    EXPECT_EQ(s.NextInt(), ref.rand());
}

// Integer ranges are computed in single precision as (max - min) * frand2 + min and then
// truncated. Max can come back when the sum rounds onto it: floats just below 110 are 2^-17 apart,
// too coarse to hold 109.999999.
TEST(SeededRandomTest, TopDrawRoundsOntoTheRangeEnd) {
    {
        RandomWELL g(kTopSeed);
        EXPECT_EQ(g.frand2(), kTopDraw);
        RandomWELL h(kTopSeed);
        EXPECT_EQ(h.frand(), 1.0f);
    }
    struct Case {
        int32_t min, max, expected;
    };
    // Range(2, 3) sums to 3 - 2^-23, halfway between 3 - 2^-22 and 3. Range(-1, 0) sums to -2^-23
    // and truncates to 0. For (0, INT_MAX) the span becomes 2^31 in single precision, and the
    // product is 2^31 - 256. A sum of 2^31 does not fit an int32_t and is held at INT_MAX.
    const Case cases[] = {
        {100, 110, 110},                       // 100 + 9.999999 rounds to 110
        {2, 3, 3},                             // halfway, ties to even
        {1, 2, 1},                             // 1 + 0.99999988 stays below 2
        {0, 10, 9},
        {0, 1 << 24, (1 << 24) - 2},
        {-5, 5, 4},
        {-1, 0, 0},
        {10, 0, 0},                            // reversed: runs from min downwards
        {7, 7, 7},
        {0, INT_MAX, 2147483392},              // 2^31 * (1 - 2^-23)
        {INT_MAX, INT_MAX, INT_MAX},           // 2^31 in single: saturates
        {INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, INT_MAX, INT_MIN},           // the span wraps to -1
        {INT_MAX, INT_MIN, INT_MAX},           // the span wraps to 1, the sum saturates
    };
    for (const Case& c : cases) {
        SeededRandom r = AtTopDraw();
        EXPECT_EQ(r.Range(c.min, c.max), c.expected) << "Range(" << c.min << ", " << c.max << ")";
    }
    SeededRandom r = AtTopDraw();
    EXPECT_EQ(r.Range(0.0f, 1.0f), 1.0f);
}

// With a draw of 0 the span drops out and min remains, also for the reversed range (10, 0).
// INT_MAX still becomes 2^31 as a float and relies on the saturation.
TEST(SeededRandomTest, ZeroDrawGivesMin) {
    {
        SeededRandom r = AtZeroDraw();
        EXPECT_EQ(r.NextFloat(), 0.0f);
    }
    struct Case {
        int32_t min, max, expected;
    };
    const Case cases[] = {
        {-5, 5, -5}, {-1, 0, -1}, {0, 10, 0}, {100, 110, 100}, {10, 0, 10}, {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SeededRandom r = AtZeroDraw();
        EXPECT_EQ(r.Range(c.min, c.max), c.expected) << "Range(" << c.min << ", " << c.max << ")";
    }
    SeededRandom r = AtZeroDraw();
    EXPECT_EQ(r.Range(0.0f, 1.0f), 0x1.0p-23f);  // frand never gives 0
}

// The conversion cuts toward zero instead of flooring. In Range(-5, 5) a sum of -4.3 gives -4 and
// -0.7 gives 0, so -5 needs a sum of exactly -5, which takes a zero draw.
TEST(SeededRandomTest, NegativeRangesTruncateTowardZero) {
    // Two sources on one seed: one shows the draw, the other the range.
    SeededRandom draws(2024);
    SeededRandom ranges(2024);
    int zeros = 0, ones = 0;
    for (int i = 0; i < 20000; ++i) {
        const float f = draws.NextFloat();
        const int32_t v = ranges.Range(-1, 0);
        EXPECT_EQ(v, f == 0.0f ? -1 : 0);

        const float g = draws.NextFloat();
        const int32_t w = ranges.Range(-5, 5);
        ASSERT_GE(w, -5);
        ASSERT_LE(w, 4);
        if (w == -5) {
            EXPECT_EQ(g, 0.0f);
        }
        const float sum = -5.0f + 10.0f * g;
        EXPECT_EQ(w == 0, sum > -1.0f && sum < 1.0f);
        // Of 20000 draws about 4000 land on 0 and 2000 on 1, so the factor 3/2 below leaves a wide
        // margin.
        zeros += w == 0;
        ones += w == 1;
    }
    // 0 covers (-1, 1): about twice the share of any other value.
    EXPECT_GT(zeros, ones * 3 / 2);
}

// The float range excludes 0 and includes 1, NextFloat the reverse. Range(0, 7) stays below 7
// because min is 0: the top draw gives just under 7 and adding 0 rounds nothing.
TEST(SeededRandomTest, FloatAndIntegerRangesStayInBounds) {
    SeededRandom s(31337);
    for (int i = 0; i < 20000; ++i) {
        const float f = s.Range(0.0f, 1.0f);
        EXPECT_GT(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        const float u = s.NextFloat();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        const int32_t n = s.Range(0, 7);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
        EXPECT_GE(s.NextInt(), 0);
    }
}

TEST(SeededRandomTest, FloatRangeRoundsEachOperationInOrder) {
    // (max - min) * f + min with two roundings, checked against the same steps.
    RandomWELL peek(77);
    SeededRandom ranges(77);
    const float bounds[][2] = {{-3.3f, 17.1f}, {0.1f, 0.3f}, {1e7f, 1e7f + 3.0f}, {5.0f, -5.0f}};
    for (int i = 0; i < 2000; ++i) {
        for (const auto& b : bounds) {
            const float f = peek.frand();
            // volatile sends each step through a stored float, so the expected value cannot be
            // formed in wider precision or by a fused multiply-add that rounds once.
            volatile float t = b[1] - b[0];
            volatile float p = t * f;
            volatile float expected = p + b[0];
            // Bits are compared because == would accept -0 for 0.
            EXPECT_EQ(std::bit_cast<uint32_t>(ranges.Range(b[0], b[1])), std::bit_cast<uint32_t>(float(expected)));
        }
    }
}

TEST(SeededRandomTest, TimeSeedFoldsTicksToThirtyTwoBits) {
    EXPECT_EQ(RandomWELL::FoldTicks(0x0000000100000002LL), 3);
    EXPECT_EQ(RandomWELL::FoldTicks(0x12345678ABCDEF01LL), static_cast<int32_t>(0x12345678u ^ 0xABCDEF01u));
    EXPECT_EQ(RandomWELL::FoldTicks(static_cast<int64_t>(0x8000000000000000ULL)), INT_MIN);

    const Tessil::DateTime now(2024, 5, 17, 13, 45, 30, 123, Tessil::DateTimeKind::Utc);
    // The default constructors seed from the current time; a fixed clock makes that seed
    // predictable and the same for both sources.
    Tessil::Clock::SetForTests(std::make_shared<Tessil::ManualClock>(now));
    SeededRandom timed;
    RandomWELL timedWell;
    // The clock is shared state, so it is restored once both sources exist; the checks need just
    // the stored seed.
    Tessil::Clock::ResetForTests();
    EXPECT_EQ(timed.Seed(), RandomWELL::FoldTicks(now.Ticks()));
    EXPECT_EQ(timed.Generator().srand(), timed.Seed() & 0x7FFFFFFF);
    EXPECT_EQ(timedWell.rand_(), RandomWELL(timed.Seed()).rand_());
}

// Position i swaps with Range(0, n), not with a partner from the remaining items; another scheme
// would change the result for a known seed. Here the first steps swap 0 with 9, 1 with 3 and 2
// with 9, which gives 9, 3, 0, 1, 4, 5, 6, 7, 8, 2.
TEST(RandomHelperTest, ShuffleSwapsEachPositionWithOneDrawnFromTheWholeRange) {
    // Seed 1 draws 9, 3, 9, 4, 8, 2, 7, 6, 0, 9 for Range(0, 10).
    const std::vector<int> expected = {1, 3, 5, 4, 8, 0, 6, 7, 9, 2};

    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    SeededRandom r(1);
    RandomHelper::Shuffle(list, r);
    EXPECT_EQ(list, expected);
    SeededRandom after(1);
    for (int i = 0; i < 10; ++i) after.NextInt();
    EXPECT_EQ(r.NextInt(), after.NextInt());

    std::array<int, 10> arr{};
    std::iota(arr.begin(), arr.end(), 0);
    SeededRandom ra(1);
    RandomHelper::Shuffle(arr, ra);
    EXPECT_EQ(std::vector<int>(arr.begin(), arr.end()), expected);

    int raw[10];
    std::iota(std::begin(raw), std::end(raw), 0);
    SeededRandom rr(1);
    RandomHelper::Shuffle(raw, rr);
    EXPECT_EQ(std::vector<int>(std::begin(raw), std::end(raw)), expected);

    std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    SeededRandom rw(1);
    RandomHelper::Shuffle(words, rw);
    EXPECT_EQ(words, (std::vector<std::string>{"b", "d", "f", "e", "i", "a", "g", "h", "j", "c"}));
}

// Equal items hide the order, so this is about the draws: a single item still costs one, an empty
// list none.
TEST(RandomHelperTest, ShuffleDrawsOncePerItem) {
    for (std::size_t n : {0u, 1u, 2u, 17u}) {
        SCOPED_TRACE(n);
        std::vector<int> items(n, 42);
        SeededRandom r(5);
        RandomHelper::Shuffle(items, r);
        EXPECT_EQ(items, std::vector<int>(n, 42));
        SeededRandom ref(5);
        for (std::size_t i = 0; i < n; ++i) ref.NextInt();
        EXPECT_EQ(r.NextInt(), ref.NextInt());
    }
    std::span<int> none;
    SeededRandom r(5);
    RandomHelper::Shuffle(none, r);
    EXPECT_EQ(r.NextInt(), SeededRandom(5).NextInt());
}

TEST(RandomHelperTest, PlatformShuffleKeepsTheItems) {
    PlatformRandom p(123);
    std::vector<int> items(100);
    std::iota(items.begin(), items.end(), 0);
    RandomHelper::Shuffle(items, p);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(100);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    // vector<bool> hands out proxy objects instead of references, so the shuffle has to swap
    // through those.
    std::vector<bool> flags = {true, false, false, true};
    RandomHelper::Shuffle(flags, p);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 2);
}

// Unlike the seeded source, which runs a reversed range downwards, this one rejects min above max
// and names the parameter.
TEST(RandomHelperTest, PlatformRanges) {
    PlatformRandom p(9);
    EXPECT_EQ(RandomHelper::Range(p, 5, 5), 5);
    try {
        RandomHelper::Range(p, 6, 5);
        FAIL() << "expected an argument-out-of-range error";
    } catch (const Tessil::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "minValue");
    }
    for (int i = 0; i < 5000; ++i) {
        const int32_t n = RandomHelper::Range(p, -3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        // The span is 2^32 - 1 here, more than an int32_t can hold.
        const int32_t wide = RandomHelper::Range(p, INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const float f = RandomHelper::Range(p, 2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        const double d = RandomHelper::Range(p, -1.0, 1.0);
        EXPECT_GE(d, -1.0);
        EXPECT_LT(d, 1.0);
        const double u = p.NextDouble();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
}

namespace {
// Records what generators report. Gone keeps addresses for comparison and must not be
// dereferenced, since the generator is going away when it calls OnRandomDestroyed.
struct CountingObserver : Tessil::Helpers::IRandomObserver {
    std::vector<std::pair<Tessil::Helpers::RandomDrawKind, double>> Seen;
    void OnDraw(const SeededRandom&, Tessil::Helpers::RandomDrawKind kind, double value) override {
        Seen.emplace_back(kind, value);
    }
    void OnRandomDestroyed(const SeededRandom& source) noexcept override { Gone.push_back(&source); }
    std::vector<const SeededRandom*> Gone;
};
}  // namespace

// The unobserved twin shows that watching takes no outputs. Steps counts draws whether or not an
// observer is set, and Seed is not reported as a draw.
TEST(SeededRandomSteps, CountsEveryDrawAndObservingLeavesTheSequenceAlone) {
    using Tessil::Helpers::RandomDrawKind;
    SeededRandom plain(12345);
    SeededRandom watched(12345);
    CountingObserver observer;
    watched.SetObserver(&observer);

    EXPECT_EQ(plain.NextFloat(), watched.NextFloat());
    EXPECT_EQ(plain.NextInt(), watched.NextInt());
    EXPECT_EQ(plain.Range(0, 10), watched.Range(0, 10));
    EXPECT_EQ(plain.Range(1.5f, 2.5f), watched.Range(1.5f, 2.5f));
    watched.Seed(7);  // reseeding restarts the sequence, not the count
    plain.Seed(7);
    EXPECT_EQ(plain.NextInt(), watched.NextInt());

    EXPECT_EQ(plain.Steps(), 5u);
    EXPECT_EQ(watched.Steps(), 5u);
    ASSERT_EQ(observer.Seen.size(), 5u);
    EXPECT_EQ(observer.Seen[0].first, RandomDrawKind::Float);
    EXPECT_EQ(observer.Seen[1].first, RandomDrawKind::Int);
    EXPECT_EQ(observer.Seen[2].first, RandomDrawKind::RangeInt);
    EXPECT_EQ(observer.Seen[3].first, RandomDrawKind::RangeFloat);

    watched.SetObserver(nullptr);
    watched.NextFloat();
    EXPECT_EQ(observer.Seen.size(), 5u);
    EXPECT_EQ(watched.Steps(), 6u);
}

// A copy takes over the position in the sequence and the step count but no observer; assignment
// leaves the target's observer in place.
TEST(SeededRandomSteps, TheObserverHearsItsGeneratorGoAndACopyIsNotObserved) {
    // Declared outside the block so that it outlives the generators that report their destruction
    // to it.
    CountingObserver observer;
    const SeededRandom* address = nullptr;
    {
        SeededRandom watched(3);
        watched.SetObserver(&observer);
        watched.NextInt();
        SeededRandom copy(watched);
        EXPECT_EQ(copy.Observer(), nullptr);
        EXPECT_EQ(copy.Steps(), 1u);
        // The right side draws from a temporary copy, so watched does not move and the observer
        // keeps its single entry.
        EXPECT_EQ(copy.NextInt(), SeededRandom(watched).NextInt());
        SeededRandom assigned(9);
        assigned.SetObserver(&observer);
        assigned = copy;  // keeps its own observer
        EXPECT_EQ(assigned.Observer(), &observer);
        // Detached before the block ends; otherwise its destruction would be reported too and Gone
        // would hold two entries.
        assigned.SetObserver(nullptr);
        address = &watched;
        EXPECT_EQ(observer.Seen.size(), 1u);
    }
    ASSERT_EQ(observer.Gone.size(), 1u);
    EXPECT_EQ(observer.Gone[0], address);
}
