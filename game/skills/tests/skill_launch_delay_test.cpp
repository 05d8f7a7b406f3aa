// A skill's launches are spaced by its emitter's delay in real time: under a
// time scale of 2 the launches keep their real spacing while the game clock
// runs twice as fast.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/pieces/tests/placer_fixture.h"
#include "game/skills/AttackSkills.h"
#include "game/skills/SkillManager.h"

namespace VarnikPieceTest {
namespace {

using Code = Varnik::Model::SkillStatusCode;
using Varnik::Model::AttackSkillTypes;

class SkillLaunchDelay : public PlacerTest {};

TEST_F(SkillLaunchDelay, LaunchesKeepTheirRealSpacingUnderATimeScale) {
    struct Case {
        float Scale;
    };
    for (const Case c : {Case{1.0f}, Case{2.0f}}) {
        SCOPED_TRACE(c.Scale);
        MakeFullBoard();
        for (int32_t u = 0; u < 4; ++u) Put(u, 0, "Target");
        FillMain("Food_A");
        auto skill = SkillManager::CreateSkill(AttackSkillTypes::PopTarget);
        ASSERT_NE(skill, nullptr);
        skill->Side = PlayerSides::MySide;
        skill->SkillValue = 4;
        skill->SkillPower = 1;
        skill->UpdateSeed(3);
        skill->MainEmitter = std::make_shared<Varnik::Model::EffectEmitterInfo>();
        skill->MainEmitter->DelayTimeSpan = 0.25f;
        skill->MainEmitter->LifeSpan = 0.5f;
        Lines.clear();
        ASSERT_EQ(skill->CastSkill(Board.get()), Code::Success);
        // Real seconds at each launch, in frames of 1/64 real second.
        const float realDt = 1.0f / 64.0f;
        std::vector<float> launches;
        float real = 0;
        for (int frame = 0; frame < 400 && skill->IsSkillCasting(); ++frame) {
            const int flights = CountLines("CurveMoveToUV");
            while (static_cast<int>(launches.size()) < flights) launches.push_back(real);
            ScaledFrame(realDt * c.Scale, realDt);
            real += realDt;
        }
        ASSERT_EQ(launches.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(launches[i], 0.25f * static_cast<float>(i)) << i;
        EXPECT_FALSE(skill->IsSkillCasting());
        Settle();
    }
}

}  // namespace
}  // namespace VarnikPieceTest
