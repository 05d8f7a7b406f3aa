// The main UI's list items copied ahead: the home page's stoves and hotpot
// slots drawn from readied copies are the panels drawn from copies made as
// they start (the same objects in the same order, with the same texts and
// ids, their components made in the same order), and readied copies let go
// leave no copy behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/ludra/DigiWidgets.h"
#include "gui/home/MainItemCopies.h"
#include "gui/home/tests/HotpotScreen.h"
#include "platform/engine/Templates.h"

namespace {

using namespace HotpotTesting;

// Every object depth first (its path, active flag, components, texts and
// reactive id), then the components in the order they were made.
struct Shape {
    std::vector<std::string> Tree, Made;
};

void Walk(const Platform::SceneObject& obj, const std::string& path, Shape& shape,
          std::vector<std::pair<uint64_t, std::string>>& made) {
    std::string line = path + (obj.ActiveSelf() ? "" : " (inactive)");
    for (const auto& c : obj.Components()) {
        line += std::string(" ") + typeid(*c).name();
        made.emplace_back(c->Serial(), path + ':' + typeid(*c).name());
    }
    if (auto text = obj.GetComponent<Platform::Text>()) line += " \"" + text->Content + '"';
    if (auto digits = obj.GetComponent<Tessil::LudraDez::DigiImageGroup>()) line += " #" + digits->text().str();
    if (auto tree = obj.GetComponent<Tessil::LudraDez::DezTreeComponent>()) line += " id=" + tree->Id.str();
    shape.Tree.push_back(std::move(line));
    for (const auto& child : obj.Children()) Walk(*child, path + '/' + child->NameText(), shape, made);
}

class MainItemCopiesTest : public HotpotScreen {
protected:
    // A player with three stoves (two cooking) and four hotpot slots (three
    // holding a hotpot): both panels copy every item kind they show.
    void OpenFull() {
        auto player = std::make_shared<GameData>();
        player->CharacterLevel = 5;
        player->HotpotSlots = {Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 3600),
                               Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 1800),
                               Stored(HotpotSlotStates::HasHotpot, "Hotpot.Card", 60),
                               Stored(HotpotSlotStates::Empty)};
        Open(player);
        if (HasFatalFailure()) return;
        auto& list = world.Cache()->Data()->CookingSlots;
        list.clear();
        for (int i = 0; i < 3; ++i) {
            auto slot = std::make_shared<CookingSlotItem>();
            slot->State = i < 2 ? CookingSlotStates::HasHotPot : CookingSlotStates::Empty;
            slot->Hotpot = String(i < 2 ? "Hotpot.Card" : "");
            slot->FinishTime = Now().AddSeconds(900 + 60 * i);
            list.push_back(slot);
        }
        Redraw();
    }
    // Both panels made again (the old ones gone first) and drawn as Open
    // draws them.
    void Remake() {
        world.engine->DestroyImmediate(stovePanel.get());
        world.engine->DestroyImmediate(storagePanel.get());
        world.Step(1);
        PlacePanels();
    }
    Shape PanelsShape() const {
        Shape shape;
        std::vector<std::pair<uint64_t, std::string>> made;
        Walk(*stovePanel, "Stoves", shape, made);
        Walk(*storagePanel, "Storage", shape, made);
        std::sort(made.begin(), made.end());
        for (auto& [serial, what] : made) shape.Made.push_back(std::move(what));
        return shape;
    }
    std::size_t Ready(ItemTemplateNames item) const {
        return world.engine->Templates().ReadyCopies(ItemTemplatePath(item));
    }
    // Every copy of the main UI's items made ahead; how many steps it took.
    int ReadyAll() {
        ItemCopiesAhead ahead(MainItemCopies());
        int steps = 0;
        while (ahead.Step(*world.engine) && steps < 100) ++steps;
        return steps;
    }
};

TEST_F(MainItemCopiesTest, PanelsDrawnFromReadiedCopiesAreThePanelsCopiedAsTheyStart) {
    OpenFull();
    ASSERT_FALSE(HasFatalFailure());
    Remake();  // each template built and the data settled: the cold run
    ASSERT_FALSE(HasFatalFailure());
    const Shape cold = PanelsShape();
    ASSERT_GT(cold.Tree.size(), 20u);

    std::size_t all = 0;
    for (const auto& item : MainItemCopies()) all += item.Count;
    EXPECT_EQ(ReadyAll(), static_cast<int>(all)) << "one copy a step";
    for (const auto& item : MainItemCopies()) EXPECT_EQ(Ready(item.Item), item.Count) << ItemTemplatePath(item.Item);
    Remake();
    ASSERT_FALSE(HasFatalFailure());
    const Shape ahead = PanelsShape();
    EXPECT_EQ(ahead.Tree, cold.Tree);
    EXPECT_EQ(ahead.Made, cold.Made);
    // The panels took readied copies: three stoves, four slots, five hotpots
    // (two cooking, three stored), one more than were ready.
    EXPECT_EQ(Ready(ItemTemplateNames::SlotCooking), 0u);
    EXPECT_EQ(Ready(ItemTemplateNames::SlotHotpot), 0u);
    EXPECT_EQ(Ready(ItemTemplateNames::Hotpot), 0u);
    EXPECT_EQ(Ready(ItemTemplateNames::PetCard), 9u) << "the card page's are not the home page's";
}

TEST_F(MainItemCopiesTest, ReadiedCopiesLetGoLeaveNoCopyAndAReadyingStartedOverTopsUp) {
    OpenFull();
    ASSERT_FALSE(HasFatalFailure());
    const auto before = world.engine->RootObjects().size();
    ItemCopiesAhead ahead(MainItemCopies());
    // Cut short after two steps, then let go: nothing of it stays.
    ASSERT_TRUE(ahead.Step(*world.engine));
    ASSERT_TRUE(ahead.Step(*world.engine));
    EXPECT_EQ(Ready(ItemTemplateNames::Hotpot), 2u);
    ahead.Drop(*world.engine);
    for (const auto& item : MainItemCopies()) EXPECT_EQ(Ready(item.Item), 0u) << ItemTemplatePath(item.Item);
    EXPECT_EQ(world.engine->RootObjects().size(), before) << "copies made ahead are in no scene";

    // Run to its end, some taken, then started over: only those are made.
    while (ahead.Step(*world.engine)) {
    }
    world.engine->Templates().Instantiate(ItemTemplatePath(ItemTemplateNames::SlotBattleState), canvas.get());
    world.engine->Templates().Instantiate(ItemTemplatePath(ItemTemplateNames::PetCard), canvas.get());
    EXPECT_FALSE(ahead.Step(*world.engine)) << "at its end until started over";
    ahead.Restart();
    EXPECT_TRUE(ahead.Step(*world.engine));
    EXPECT_TRUE(ahead.Step(*world.engine));
    EXPECT_FALSE(ahead.Step(*world.engine));
    for (const auto& item : MainItemCopies()) EXPECT_EQ(Ready(item.Item), item.Count) << ItemTemplatePath(item.Item);
    ahead.Drop(*world.engine);
    for (const auto& item : MainItemCopies()) EXPECT_EQ(Ready(item.Item), 0u) << ItemTemplatePath(item.Item);
}

}  // namespace
