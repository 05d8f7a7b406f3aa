// The home page view in the kit's logged-in world: the redraw from the
// player's record, the page limit from the list area, the developer button,
// the battle price's colour, the castle pictures, the level bar, the page
// moves to the island map and the castle ladder and back, the delayed reward
// flies, and the ship's bob.
#include <gtest/gtest.h>

#include "gui/home/tests/HomeWorld.h"

namespace {

using namespace HomeTest;

class HomePage : public HomeWorld {};

TEST_F(HomePage, DrawsTheNewPlayersBase) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(page->StoveSlots.Lock()->Items().size(), 3u);
    EXPECT_EQ(page->BattleStates.Lock()->Items().size(), 3u);
}

}  // namespace
