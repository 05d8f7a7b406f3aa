#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/board_sim/BoardSim.h"

namespace {
using Varnik::Tools::RunBoardSim;

const std::string Content = VARNIK_SAMPLE_CONTENT;
const std::string Scenarios = Content + "/scenarios/";

// One headless battle round on Battle_1_1 at 1/60 s: my target-popping and
// thick-stack pets cast by their buttons, the defender's shield pet on its
// turns. The whole view, script and input trace plus the final dump.
std::string PlayRound() {
    std::ostringstream out, err;
    const int code = RunBoardSim({"--content", Content, "--inputs", Scenarios + "board_battle_pet_skills.json", "--level",
                                  "Battle_1_1", "--seed", "7", "--dt", "0.016666668", "--fixed-step", "0.016666668",
                                  "--trace", "views,env,game,inputs", "--dump"},
                                 out, err);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
}

struct Line {
    int64_t Frame;
    std::string Text;
};

std::vector<Line> Lines(const std::string& trace) {
    static const std::regex head(R"(^t=\S+ f=(\d+) (.*)$)");
    std::vector<Line> lines;
    std::istringstream in(trace);
    std::string s;
    std::smatch m;
    while (std::getline(in, s))
        if (std::regex_match(s, m, head)) lines.push_back({std::stoll(m[1]), m[2]});
    return lines;
}

std::string DumpField(const std::string& trace, const std::string& name) {
    std::istringstream in(trace);
    std::string s;
    while (std::getline(in, s))
        if (s.rfind(name + "=", 0) == 0) return s.substr(name.size() + 1);
    return "(missing)";
}

// What one of my casts did: the cells its aiming marked, the cells it
// popped with the frame of each landing, and the frame of its cast.
struct Cast {
    int64_t CastFrame = -1;
    std::vector<std::string> Aimed, Popped;
    std::vector<int64_t> PopFrames;
};

std::vector<Cast> MyCasts(const std::vector<Line>& lines) {
    static const std::regex aim(R"(^board ShowSkillAiming\((\d+), (\d+), True\)$)");
    static const std::regex pop(R"(PiecePopSkill", "Piece\[(\d+),(\d+)\])");
    std::vector<Cast> casts;
    std::smatch m;
    for (const auto& l : lines) {
        if (l.Text == "runner input petSkill slot=0" || l.Text == "runner input petSkill slot=1") casts.emplace_back();
        if (casts.empty()) continue;
        Cast& c = casts.back();
        if (std::regex_match(l.Text, m, aim)) c.Aimed.push_back(m[1].str() + "," + m[2].str());
        if (l.Text.find("SkillUsedAttack") != std::string::npos) c.CastFrame = l.Frame;
        if (std::regex_search(l.Text, m, pop)) {
            c.Popped.push_back(m[1].str() + "," + m[2].str());
            c.PopFrames.push_back(l.Frame);
        }
    }
    return casts;
}

TEST(BattlePetSkills, TwoRunsOfARoundGiveTheSameTrace) {
    const std::string first = PlayRound();
    const std::string second = PlayRound();
    EXPECT_EQ(first, second);
}

TEST(BattlePetSkills, MyCastsPopTheCellsTheyAimAtInLaunchOrder) {
    const auto casts = MyCasts(Lines(PlayRound()));
    ASSERT_EQ(casts.size(), 2u);
    // The thick-stack pet takes the two-storey towers first (stack 5), then
    // one of the one-storey ones; the target pet two of the towers left.
    const std::vector<std::vector<std::string>> cells = {{"2,0", "5,0", "6,0"}, {"3,0", "5,0"}};
    for (std::size_t i = 0; i < casts.size(); ++i) {
        SCOPED_TRACE(i);
        const Cast& c = casts[i];
        EXPECT_EQ(c.Aimed, cells[i]);
        EXPECT_EQ(c.Popped, cells[i]);
        // The paw's flight lasts 0.6 s and launch k waits 0.1 s x k: 36 + 6k frames.
        ASSERT_GE(c.CastFrame, 0);
        for (std::size_t k = 0; k < c.PopFrames.size(); ++k)
            EXPECT_EQ(c.PopFrames[k], c.CastFrame + 36 + 6 * static_cast<int64_t>(k));
    }
}

TEST(BattlePetSkills, TheShieldPetBuildsItsBuffPaysThenShieldsOnItsFinish) {
    const auto lines = Lines(PlayRound());
    std::vector<std::string> defender;
    int64_t castFrame = -1, shieldFrame = -1;
    for (const auto& l : lines) {
        if (shieldFrame >= 0) break;
        const bool mark = l.Text.rfind("buffs.Defender Create", 0) == 0 ||
                          l.Text.find("DefenderBuffCreated") != std::string::npos ||
                          l.Text.find("DefenderUseEnergyBall") != std::string::npos ||
                          l.Text.find("SkillUsedDefend") != std::string::npos;
        if (!mark) continue;
        defender.push_back(l.Text);
        if (l.Text.find("SkillUsedDefend") != std::string::npos) castFrame = l.Frame;
        if (l.Text.rfind("buffs.Defender CreateShield", 0) == 0) shieldFrame = l.Frame;
    }
    // The skill makes the pet's buff, the four missing energy come from the
    // balls, then the cast is announced; 0.7 s later the finish adds a shield
    // of the ability's value 2 and no second buff.
    const std::vector<std::string> first = {
        "buffs.Defender CreateBuff(set, 1)",
        "env DoControllerAction(\"GuiTypes.ktype|DefenderBuffCreated\", \"Pet.Turtle\")",
        "env DoControllerAction(\"GuiTypes.ktype|DefenderUseEnergyBall\", \"4\")",
        "env DoControllerEvent(\"GuiTypes.ktype|SkillUsedDefend\")", "buffs.Defender CreateShield(2, 2)"};
    EXPECT_EQ(defender, first);
    EXPECT_EQ(shieldFrame - castFrame, 42);
}

TEST(BattlePetSkills, TheRoundEndsWithItsEnergiesBuffRowsAndScore) {
    const std::string trace = PlayRound();
    struct Field {
        const char* name;
        const char* value;
    } fields[] = {
        {"my.pets", "1,0,"},            // both cast; a tower pop gave one back to the thick-stack pet
        {"my.buffs", "2,"},             // the target pet's buff, duration 2
        {"defender.buffs", "3,4,4,"},   // the shield grown by the second cast, two turtle buffs of 3 + 1
        {"defender.pets", "0,"},
        {"StepRest", "23"},
        {"Score", "431747ae"},
    };
    for (const auto& f : fields) EXPECT_EQ(DumpField(trace, f.name), f.value) << f.name;
}

}  // namespace
