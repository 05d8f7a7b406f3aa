/*
 * Checks that a board's canonical dump and the 64-bit digest of its result depend on the game's
 * state and on nothing else. The fixture builds a board from a seed and fills its main layer. The
 * main test takes one digest as the reference, then rebuilds the same board before each single
 * change and expects a different digest. The hash itself is held to fixed values separately.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/headless/BoardDigest.h"
#include "game/board/tests/board_model_fixture.h"

namespace VarnikBoardTest {
namespace {

class BoardDigestTest : public BoardTest {
protected:
    // The base set-up has to come first, since the pieces and the spawn list are added to what it
    // prepares.
    void SetUp() override {
        BoardTest::SetUp();
        AddStandardPieces();
        SetSpawn({"Piece_A", "Piece_B", "Piece_C"});
    }
    // A set-up board whose main layer is filled from the board's generator.
    TazenBoard& Filled() {
        // Start() comes before the fill, so a caller gets a newly started board whose content
        // follows from the mode's current seed, not from earlier changes.
        TazenBoard& b = Start();
        b.GetLayer(LayerId::Main)->FillMapCode(Tessil::String(), true, true, {});
        return b;
    }
};

// The last main-layer piece in dump order.
TazenPiece& LastPiece(TazenBoard& board) {
    // Later hits overwrite earlier ones, so what remains is the piece with the highest u and,
    // within that u, the highest v. A piece at (7, 6) wins over one at (6, 7).
    TazenPiece* last = nullptr;
    for (int32_t u = 0; u < 8; ++u)
        for (int32_t v = 0; v < 8; ++v)
            if (TazenPiece* p = board.GetLayer(LayerId::Main)->GetPiece(u, v)) last = p;
    if (!last) throw std::logic_error("an empty board");
    return *last;
}

// Literal values catch a change in the hash that comparing two digests from the same build would
// miss.
TEST(Fnv1a64Test, KnownValues) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST_F(BoardDigestTest, EqualGamesGiveEqualDumpsAndEachDecidingValueChangesIt) {
    TazenBoard& first = Filled();
    const std::string dump = CanonicalDump(first);
    // The fixed order: result and scores first, then the layers U outer, V inner.
    EXPECT_EQ(dump.rfind("result=0\nScore=00000000\nScoreFromDefender=00000000\nStepUsed=0\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("stats.StepDamaged=0\n"), std::string::npos);
    const auto main = dump.find("main=");
    ASSERT_NE(main, std::string::npos);
    const std::string cell00 = KeyAt(*first.GetLayer(LayerId::Main), 0, 0);
    ASSERT_FALSE(cell00.empty());
    // The 5 skips "main=", and the extra character takes in the "/" after the key, so a longer key
    // that merely begins with cell00 does not match.
    EXPECT_EQ(dump.compare(main + 5, cell00.size() + 1, cell00 + "/"), 0) << dump.substr(main, 80);

    const uint64_t digest = ResultDigest(first);
    Filled();
    EXPECT_EQ(ResultDigest(*Board), digest);  // same seed, same board

    struct Case {
        const char* what;
        void (*change)(TazenBoard&);
    };
    // Each row alters one value. The score moves by the smallest step a float can take, which a
    // rounded decimal print would lose.
    const Case cases[] = {
        {"score's last bit", [](TazenBoard& b) { b.SetScore(std::nextafter(b.Score(), 1.0f)); }},
        {"steps", [](TazenBoard& b) { b.SetStepRest(b.StepRest() + 1); }},
        {"statistics", [](TazenBoard& b) { b.StatsLevel().TowerPopTimes += 1; }},
        {"result", [](TazenBoard& b) { b.SetGameResultForTests(GameResults::Lose); }},
        {"a piece's hp", [](TazenBoard& b) { LastPiece(b).Hp += 1; }},
        {"a piece's wrap", [](TazenBoard& b) { LastPiece(b).WrapType = PieceWrapType::Ice; }},
    };
    for (const Case& c : cases) {
        // Without a refill the changes would pile up, and a row could pass on the difference an
        // earlier row had made.
        Filled();
        c.change(*Board);
        EXPECT_NE(ResultDigest(*Board), digest) << c.what;
    }

    // Another seed gives another board.
    Mode->SeedValue = 8;
    Filled();
    EXPECT_NE(ResultDigest(*Board), digest);
}

}  // namespace
}  // namespace VarnikBoardTest
