// The reward-range tips box from its layout in the logged-in world: rows by
// the ranges they show, the box's height and offset following the shown
// rows only, its side of the target, and the record road's mask.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/testing/LoggedInWorld.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/DetailWindowComponent.h"
#include "gui/viewmodels/HomeVos.h"
#include "gui/viewmodels/RewardAssessmentVo.h"
#include "platform/engine/Widgets.h"

namespace {

using Platform::Vector3;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::ClientModel::ChestDetailVo;
using Varnik::ClientModel::RewardAssessmentVo;
using VarnikScripts::GuiComponent::DetailWindowComponent;

// A zero end of the range counts as absent, so (0, 5) and (5, 0) read the same, and equal ends
// collapse to one amount.
TEST(DetailWindowText, ARangeShowsOneAmountOrMinDashMax) {
    struct Case {
        int32_t Min, Max;
        const char* Text;
    };
    // The last case pins how a large single amount is written: 12000000 comes out in exponent
    // form, not as eight plain digits.
    const Case cases[] = {{0, 0, ""}, {0, 5, "5"}, {5, 0, "5"}, {5, 5, "5"}, {3, 7, "3-7"}, {12000000, 0, "1.2E+07"}};
    for (const auto& c : cases) EXPECT_EQ(DetailWindowComponent::RangeText(c.Min, c.Max), c.Text) << c.Min << "," << c.Max;
}

// Each test calls Make before touching the box, since layout and box are null until then.
class DetailWindow : public ::testing::Test {
protected:
    // Logs in first because the layouts come from the engine of the logged-in world. The manager's
    // canvas, when wanted, is made ahead of the box, so it is already in the scene when the box
    // starts.
    void Make(bool withManager) {
        world.LogIn();
        // A fatal assertion leaves only the function it fires in, so a failed login has to be
        // noticed here before world.engine is used.
        ASSERT_FALSE(HasFatalFailure());
        // The chest window's canvas carries a window manager, as the main UI does.
        if (withManager) manager = world.engine->Templates().Instantiate("home/ChestGetWindow");
        layout = world.engine->Templates().Instantiate("home/DetailWindow");
        ASSERT_NE(layout, nullptr);
        // Tests read Mask() and InitialPos() straight after Make, so whatever the box prepares on
        // starting must be done within these two frames.
        world.Step(2);
        box = layout->Find("DetailWindow")->GetComponent<DetailWindowComponent>();
        ASSERT_TRUE(box);
    }
    // "Gold" leads to DetailWindow/BG/GoldRow. Hidden rows must be found as well, since tests ask
    // them for ActiveSelf.
    std::shared_ptr<Platform::SceneObject> Row(const char* name) const {
        return layout->Find(std::string("DetailWindow/BG/") + name + "Row");
    }
    std::string Digits(const char* name) const {
        return Row(name)->Find("Digits")->GetComponent<Tessil::LudraDez::DigiImageGroup>()->text().str();
    }
    float Height() const { return layout->Find("DetailWindow/BG")->GetComponent<Platform::RectTransform>()->SizeDelta.y; }

    // Declared first so that it is destroyed last: the object and component pointers below are
    // released while the engine still exists.
    LoggedInWorld world;
    std::shared_ptr<Platform::SceneObject> manager, layout;
    std::shared_ptr<DetailWindowComponent> box;
};

TEST_F(DetailWindow, RowsShowTheirRangesAndTheBoxFollowsTheShownRowsOnly) {
    Make(true);
    // Height and offset are taken before the first opening; later checks measure from these base
    // values.
    const float height = Height();
    const float offset = box->OffSetPos.y;
    auto ranges = std::make_shared<RewardAssessmentVo>();
    ranges->GoldMin = 3;
    ranges->GoldMax = 7;
    ranges->RingMax = 5;
    ranges->DiamondMin = 5;
    ranges->DiamondMax = 5;
    const Vector3 target(1, -1, 0);
    // Opening twice shows that the size is worked out from the base each time. If rows were added
    // to the current height, the second pass would give 6 * 40 = 240 extra, not 120.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        box->Open(ranges, target, false);
        EXPECT_FALSE(Row("Hotpot")->ActiveSelf()) << "no hotpot in the pools";
        EXPECT_FALSE(Row("Card")->ActiveSelf());
        EXPECT_TRUE(Row("Gold")->ActiveSelf());
        EXPECT_EQ(Digits("Gold"), "3-7");
        EXPECT_EQ(Digits("Ring"), "5");
        EXPECT_EQ(Digits("Diamond"), "5");
        // Three rows of 40 and three steps of the offset, the same both times.
        EXPECT_FLOAT_EQ(Height(), height + 3 * 40);
        EXPECT_FLOAT_EQ(box->OffSetPos.y, offset + 3 * box->EachTipsOffSetPosY);
        const auto at = box->Owner()->Position();
        // The position is checked against the offset as Open left it, so the three row steps are
        // already part of OffSetPos.y here.
        EXPECT_NEAR(at.x, target.x + box->OffSetPos.x, 1e-4);
        EXPECT_NEAR(at.y, target.y + box->OffSetPos.y, 1e-4);
    }
    EXPECT_FALSE(box->Mask()->ActiveSelf()) << "only a record's opening masks";
    // Fewer rows shrink it again.
    ranges->GoldMin = ranges->GoldMax = 0;
    // With both gold ends at zero only ring and diamond remain, so the box must drop from 120
    // extra to 80.
    box->Open(ranges, target, false);
    EXPECT_FALSE(Row("Gold")->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(), height + 2 * 40);
    EXPECT_FLOAT_EQ(box->OffSetPos.y, offset + 2 * box->EachTipsOffSetPosY);
}

TEST_F(DetailWindow, AboveMaxYWithSetDirectionTheBoxOpensOnTheOtherSide) {
    Make(true);
    auto ranges = std::make_shared<RewardAssessmentVo>();
    ranges->GoldMax = 10;
    // The layout itself has to switch this on; without it the first half of the test would check
    // the wrong branch.
    ASSERT_TRUE(box->SetDirection);
    const Vector3 high(0, box->MaxY + 1, 0);
    box->Open(ranges, high, false);
    // The offset is subtracted for placing, yet OffSetPos.y keeps its sign: had Open negated the
    // field itself, this sum would not match.
    EXPECT_NEAR(box->Owner()->Position().y, high.y - box->OffSetPos.y, 1e-4);
    // With the flag off, the same target above MaxY gets the offset added as usual, so height
    // alone does not turn the box over.
    box->SetDirection = false;
    box->Open(ranges, high, false);
    EXPECT_NEAR(box->Owner()->Position().y, high.y + box->OffSetPos.y, 1e-4);
}

TEST_F(DetailWindow, ARecordOpensItMaskedAndATapOnTheMaskPutsItBack) {
    Make(true);
    // Read before the record arrives, to compare with where the tap puts the box back.
    const auto start = box->InitialPos();
    ASSERT_TRUE(box->Mask());
    EXPECT_EQ(box->Mask()->Parent(), box->Owner());
    auto record = std::make_shared<ChestDetailVo>();
    record->ChestType = Varnik::Model::ChestTypes::Challenge;
    record->Pos = Vector3(0.5f, 0.5f, 0);
    // The y of 99 is a marker: it must not turn up in the box's own offset, while x must.
    record->OffSetPos = Vector3(-2, 99, 0);
    // The record goes through the global mapper and Open is not called here, so this also covers
    // the box's own registration for such records.
    Tessil::Dez::Mapping::DezMapper::Global()->Handle<ChestDetailVo>(record);
    EXPECT_TRUE(box->Mask()->ActiveSelf());
    EXPECT_FLOAT_EQ(box->OffSetPos.x, -2.0f) << "only the record's x is taken";
    EXPECT_NE(box->OffSetPos.y, 99.0f);
    EXPECT_NEAR(box->Owner()->Position().x, 0.5f - 2.0f, 1e-4);
    auto button = box->Mask()->GetComponent<Platform::Button>();
    ASSERT_TRUE(button && button->Click());
    EXPECT_FALSE(box->Mask()->ActiveSelf());
    EXPECT_FALSE(button->Interactable);
    // The record's x offset is cleared too, so the -2 does not carry over into a later opening.
    EXPECT_FLOAT_EQ(box->OffSetPos.x, 0.0f);
    EXPECT_NEAR(box->Owner()->Position().x, start.x, 1e-4);
    EXPECT_NEAR(box->Owner()->Position().y, start.y, 1e-4);
}

TEST_F(DetailWindow, WithoutAWindowManagerTheMaskIsMadeUnderTheBoxWithOneWarning) {
    Make(false);
    ASSERT_TRUE(box->Mask());
    // The mask has the same parent as when a manager is present; what differs is the warning.
    EXPECT_EQ(box->Mask()->Parent(), box->Owner());
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Warning, "no window manager"), 1);
}

TEST_F(DetailWindow, AHotpotItemsBoxShowsExactlyWhileSelectedAndWithoutMask) {
    Make(true);
    auto tips = world.engine->CreateObject("Tips");
    // The object switched on and off is the one the caller passes in, following the selected flag,
    // and the mask stays hidden in both states.
    box->OpenHotpotDetailInHotpotTips(1, 0, Varnik::Model::HotpotTypes::Gold, *tips, true, Vector3(0, 0, 0));
    EXPECT_TRUE(tips->ActiveSelf());
    EXPECT_FALSE(box->Mask()->ActiveSelf());
    box->OpenHotpotDetailInHotpotTips(1, 0, Varnik::Model::HotpotTypes::Gold, *tips, false, Vector3(0, 0, 0));
    EXPECT_FALSE(tips->ActiveSelf());
    EXPECT_FALSE(box->Mask()->ActiveSelf());
}

}  // namespace
