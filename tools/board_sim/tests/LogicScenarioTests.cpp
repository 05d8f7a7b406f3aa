// The logics fixture level played through the runner: a food on a stove, a
// freezer beside two foods, a one-neighbour cloner, water beside a plant and a
// spawn point over a bubble. The first step taps the bubble, the others a
// rotation button that turns nothing. Each step's layers and draws follow
// from the pieces' rules, and a second run prints the same.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/board_sim/BoardSim.h"

namespace {

const std::string Content = VARNIK_SAMPLE_CONTENT;
const std::string Scenario = Content + "/scenarios/board_logics.json";

std::string Play() {
    std::ostringstream out, err;
    const int code = Varnik::Tools::RunBoardSim({"--content", Content, "--inputs", Scenario, "--level", "Level_Logics",
                                                 "--seed", "1", "--trace", "draws", "--step-layers"},
                                                out, err);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
}

// One printed step: the main layer's cells by (u, v), the draws by scope made
// since the step before, and the generator's count.
struct Step {
    std::vector<std::vector<std::string>> Main;  // [v][u]
    std::map<std::string, int> Draws;
    int64_t Total = 0;
    const std::string& At(int u, int v) const { return Main.at(static_cast<size_t>(v)).at(static_cast<size_t>(u)); }
};

std::vector<Step> Steps(const std::string& text) {
    std::vector<Step> steps;
    std::map<std::string, int> draws;
    std::istringstream in(text);
    std::string line;
    bool inMain = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string t, f, kind;
        words >> t >> f >> kind;
        if (kind == "draw") {
            std::string generator, scope;
            words >> generator >> scope;
            ++draws[scope];
        } else if (kind == "layers") {
            Step s;
            std::string stepWord, number, drawsWord;
            words >> stepWord >> number >> drawsWord >> s.Total;
            s.Draws = std::move(draws);
            draws.clear();
            steps.push_back(std::move(s));
        } else if (line == "  layer main") {
            inMain = true;
        } else if (inMain && line.rfind("    v", 0) == 0) {
            std::istringstream cells(line.substr(line.find(':') + 1));
            std::vector<std::string> row;
            for (std::string c; cells >> c;) row.push_back(c);
            steps.back().Main.push_back(row);
            inMain = steps.back().Main.size() < 8;
        } else {
            inMain = false;
        }
    }
    return steps;
}

int Count(const Step& s, const char* scope) {
    auto it = s.Draws.find(scope);
    return it == s.Draws.end() ? 0 : it->second;
}

class LogicScenarioTest : public testing::Test {
protected:
    static void SetUpTestSuite() { First = Play(); }
    static inline std::string First;
};

TEST_F(LogicScenarioTest, ASecondRunPrintsTheSameTrace) { EXPECT_EQ(Play(), First); }

TEST_F(LogicScenarioTest, EachStepDrawsAndChangesWhatThePiecesRulesSay) {
    // Per step after the set-up: the cloner's pick (while a neighbour food is
    // left), the spawn point's new piece (only while its cell is free), the
    // freezer's pick (while an unwrapped food is beside it) and the new
    // step's own two.
    struct Expected {
        int Clone, Spawn, Freeze;
        const char* Stove;  // the cell on the stove
        const char* Plant;
        const char* Spawned;  // the spawn point's cell
        int Iced;    // of the freezer's two foods
        int Stones;  // of the cloner's three neighbours
    };
    static const Expected table[] = {
        {0, 0, 0, "^1", "Plant_1", "Bubble", 0, 0},            // the set-up: the first heat
        {1, 1, 1, "^2", "Plant_1", "Food_Carrot", 1, 1},       // water notices the plant
        {1, 0, 1, "^3", "Plant_2", "Food_Carrot", 2, 2},       // and grows it
        {1, 0, 0, "^4", "Plant_2", "Food_Carrot", 2, 3},       // one candidate left: still one draw
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3}, // the fifth heat: top garbage stage
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3},
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3}, // the top stage grows no further
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3},
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3},
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3},
        {0, 0, 0, "Garbage_3", "Plant_3", "Food_Carrot", 2, 3},
    };
    const auto steps = Steps(First);
    ASSERT_EQ(steps.size(), std::size(table));
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const Expected& e = table[i];
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(s.Main.size(), 8u);
        if (i > 0) {
            EXPECT_EQ(Count(s, "PieceLogic_Clone.OnPieceAction"), e.Clone);
            EXPECT_EQ(Count(s, "TazenBoard.CreateRandomPiece"), e.Spawn);
            EXPECT_EQ(Count(s, "PieceLogic_FoodFreeze.OnNewStep"), e.Freeze);
            EXPECT_EQ(Count(s, "TazenBoard.NewStep"), 2);
            EXPECT_EQ(s.Draws.size(), static_cast<size_t>(1 + (e.Clone > 0) + (e.Spawn > 0) + (e.Freeze > 0)))
                << "no other draw";
            EXPECT_EQ(s.Total, steps[i - 1].Total + e.Clone + e.Spawn + e.Freeze + 2);
        }
        const std::string& stove = s.At(3, 7);
        EXPECT_NE(stove.find(e.Stove), std::string::npos) << stove;
        EXPECT_EQ(s.At(5, 6), e.Plant);
        EXPECT_EQ(s.At(2, 0), e.Spawned);
        auto iced = [&](int u, int v) { return s.At(u, v).find("[Ice]") != std::string::npos ? 1 : 0; };
        EXPECT_EQ(iced(0, 5) + iced(1, 6), e.Iced);
        const int stones = (s.At(6, 6) == "Stone_1") + (s.At(7, 7) == "Stone_1") + (s.At(5, 7) == "Stone_1");
        EXPECT_EQ(stones, e.Stones);
    }
}

}  // namespace
