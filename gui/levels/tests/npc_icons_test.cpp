// The NPC icon's marks and script binding, and the NPC dock's copies: made
// once, shown beyond the screen's edges, refreshed by the site's redraw
// notice, and pressed to scroll the map to their NPC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ludra/DezComponent.h"
#include "gui/levels/NpcIconDockView.h"
#include "gui/levels/tests/QuestWorld.h"

namespace {

using namespace QuestTest;
using Platform::Vector3;
using Varnik::Client::Rexes;

// A handle whose object is gone counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for a
// part that does not exist.
bool Shown(const Platform::Handle<SceneObject>& part) { return part.Lock() && part.Lock()->ActiveSelf(); }
// Unlike Shown, this checks nothing: the part must be alive and carry an IndexedImage.
int Sprite(const Platform::Handle<SceneObject>& part) {
    return part.Lock()->GetComponent<Tessil::LudraDez::IndexedImage>()->currentSprite;
}

// Each test calls Build() itself; until then the map, the icons and the dock are empty.
class NpcIcons : public QuestWorld {
protected:
    // Two icons on a map, the marks at Y 5 (top) and -5 (bottom), and the dock.
    void Build() {
        LogIn(Player());
        map = Root("Island");
        for (int i = 0; i < 2; ++i) {
            // The engine copies no button: the copies are pressed as the button would.
            auto npc = NpcIcon(*map, "Npc" + std::to_string(i), {"Npc.a", "Npc.b"}, false);
            // Added before the map wakes, so that the icon finds a component to bind.
            // IconMarksAndScriptBinding reads the Id that the binding writes.
            npc->NpcIcon.Lock()->AddComponent<Tessil::LudraDez::DezComponent>();
            icons.push_back(npc);
        }
        auto top = Child(*map, "LocatorUp");
        top->SetPosition(Vector3(0, 5, 0));
        auto bottom = Child(*map, "LocatorDown");
        bottom->SetPosition(Vector3(0, -5, 0));
        auto dockObject = Child(*map, "Dock");
        dock = dockObject->AddComponent<NpcIconDockView>();
        // The order matters: copy i in UpIcons() and DownIcons() belongs to icons[i], and the
        // tests pair them by index.
        for (const auto& icon : icons) dock->NpcIcons.emplace_back(icon);
        dock->LocatorUp = top;
        dock->LocatorDown = bottom;
        dock->PreviewSpaceUp = Child(*dockObject, "Up");
        dock->PreviewSpaceDown = Child(*dockObject, "Down");
        // Wakes the map after the dock has its icons, marks and preview spaces, so that it starts
        // with all of them set.
        Wake(map);
        // The flag true also binds the icon for scripts; with false the sprite changes and the
        // bound Id stays. Icon 0 becomes Npc.a and icon 1 Npc.b.
        icons[0]->UpdateNpcIcon(String("Npc.a"), true);
        icons[1]->UpdateNpcIcon(String("Npc.b"), true);
    }
    // at() throws on a wrong index, so a dock with too few copies fails the test instead of
    // reading past the end.
    bool CopyShown(const std::vector<std::shared_ptr<Gui_NpcIconBehavior>>& copies, int i) {
        return copies.at(i)->Owner()->ActiveSelf();
    }

    std::shared_ptr<SceneObject> map;
    std::vector<std::shared_ptr<Gui_NpcIconBehavior>> icons;
    std::shared_ptr<NpcIconDockView> dock;
    // Holds the listener registrations, which would otherwise be dropped as soon as they are
    // returned.
    std::vector<std::shared_ptr<Tessil::IDisposable>> keep;
};

TEST_F(NpcIcons, IconMarksAndScriptBinding) {
    Build();
    auto& npc = *icons[0];
    auto dez = npc.NpcIcon.Lock()->GetComponent<Tessil::LudraDez::DezComponent>();
    // The binding replaces the dot of the NPC id with an underscore: Npc.a becomes Npc_a.
    EXPECT_EQ(dez->Id, String("Npc_a"));
    // The sprite index is the id's place in the list given to the icon: Npc.a is 0 and Npc.b is 1.
    EXPECT_EQ(Sprite(npc.NpcIcon), 0);
    npc.UpdateNpcIcon(String("Npc.b"), false);
    EXPECT_EQ(Sprite(npc.NpcIcon), 1);
    // The icon now shows Npc.b, but the update was made with false, so the script binding keeps
    // the first id.
    EXPECT_EQ(dez->Id, String("Npc_a"));

    npc.ShowMainQuest();
    EXPECT_TRUE(Shown(npc.QuestIcon));
    EXPECT_EQ(Sprite(npc.QuestIcon), Gui_NpcIconBehavior::MainQuestSprite);
    EXPECT_TRUE(npc.QuestLight.Lock()->LightEnabled());
    auto site = std::make_shared<QM::SiteInfo>();
    site->FavFood = Varnik::Model::PetFoodType::Sushi;
    npc.ShowSideQuest(*site);
    // A side quest takes its mark from the site's favourite food, with the enum value used
    // directly as sprite index, and turns off the light that the main quest lit.
    EXPECT_EQ(Sprite(npc.QuestIcon), static_cast<int>(Varnik::Model::PetFoodType::Sushi));
    EXPECT_FALSE(npc.QuestLight.Lock()->LightEnabled());
    // The second argument picks the background, ImportantTip for true and PlainTip for false; the
    // number becomes the text.
    npc.UpdateNumTips(3, true);
    EXPECT_TRUE(Shown(npc.NumTipsGroup));
    EXPECT_EQ(Sprite(npc.NumTipsBG), Gui_NpcIconBehavior::ImportantTip);
    EXPECT_EQ(npc.NumTipsText.Lock()->text(), String("3"));
    npc.UpdateNumTips(4, false);
    EXPECT_EQ(Sprite(npc.NumTipsBG), Gui_NpcIconBehavior::PlainTip);
    // A quest mark takes the tip's place.
    npc.ShowMainQuest();
    EXPECT_FALSE(Shown(npc.NumTipsGroup));

    // The copies are never bound for scripts.
    for (const auto& copy : dock->UpIcons())
        EXPECT_EQ(copy->NpcIcon.Lock()->GetComponent<Tessil::LudraDez::DezComponent>()->Id, String());
}

TEST_F(NpcIcons, CopiesShowOnlyStrictlyBeyondTheMarksOfActiveIcons) {
    Build();
    ASSERT_EQ(dock->UpIcons().size(), 2u);
    ASSERT_EQ(dock->DownIcons().size(), 2u);
    EXPECT_EQ(dock->UpIcons()[0]->Owner()->Parent(), dock->PreviewSpaceUp.Lock().get());
    // The copies are shrunk to a fifth of full size when they are placed in the preview space.
    EXPECT_NEAR(dock->UpIcons()[0]->Owner()->LocalScale().x, 0.2f, 1e-6);
    struct Case {
        const char* name;
        float y;
        bool active, top, bottom;
    };
    // The marks lie at 5 and -5 and the comparison is strict: 5.5 shows the top copy, 5.0 shows
    // none. The last row lies well above the mark at 9.0 and still shows nothing, because its icon
    // is inactive.
    const Case cases[] = {
        {"above the top mark", 5.5f, true, true, false},   {"exactly at the top mark", 5.0f, true, false, false},
        {"in sight", 0.0f, true, false, false},           {"exactly at the bottom mark", -5.0f, true, false, false},
        {"below the bottom mark", -6.0f, true, false, true}, {"a locked site's icon", 9.0f, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets both position and active state, so no case depends on the one before it.
        icons[1]->Owner()->SetPosition(Vector3(0, c.y, 0));
        icons[1]->Owner()->SetActive(c.active);
        // The dock compares positions as the world steps, so the copies follow a moved icon only
        // after this.
        world.Step();
        EXPECT_EQ(CopyShown(dock->UpIcons(), 1), c.top);
        EXPECT_EQ(CopyShown(dock->DownIcons(), 1), c.bottom);
    }
}

TEST_F(NpcIcons, UpdateNoticeClonesTheMarksAndAPressScrollsToTheNpc) {
    Build();
    std::vector<Vector3> moves;
    std::vector<float> durations;
    keep.push_back(Rexes::MoveIslandScreenGlobal().AddActionListener([&](Vector3 to, float duration) {
        moves.push_back(to);
        durations.push_back(duration);
    }));
    auto& npc = *icons[1];
    npc.Owner()->SetPosition(Vector3(2, 8, 0));
    npc.ShowMainQuest();
    // Has to follow ShowMainQuest, which hides the tip group; in the other order there would be no
    // tip to copy.
    npc.UpdateNumTips(2, true);
    npc.SetNewIconVisible(true);
    npc.SetNpcLightVisible(true);
    // An id no icon has changes nothing.
    Rexes::GuiOnNpcIconUpdated().Invoke(String("Npc.none"));
    auto& copy = *dock->UpIcons()[1];
    // The source already shows its new mark, but the copy does not follow by itself and waits for
    // a notice with its own id.
    EXPECT_FALSE(Shown(copy.NewIcon));
    Rexes::GuiOnNpcIconUpdated().Invoke(String("Npc.b"));
    // One notice refreshes both the top and the bottom copy, whichever of them is on show.
    for (const auto& c : {dock->UpIcons()[1], dock->DownIcons()[1]}) {
        EXPECT_EQ(c->NpcId, String("Npc.b"));
        EXPECT_TRUE(Shown(c->NewIcon));
        EXPECT_TRUE(Shown(c->NumTipsGroup));
        EXPECT_EQ(c->NumTipsText.Lock()->text(), String("2"));
        EXPECT_EQ(Sprite(c->NumTipsBG), Gui_NpcIconBehavior::ImportantTip);
        EXPECT_TRUE(Shown(c->QuestIcon));
        EXPECT_TRUE(c->QuestLight.Lock()->LightEnabled());
        EXPECT_TRUE(c->Light.Lock()->Owner()->ActiveSelf());
    }
    EXPECT_FALSE(Shown(dock->UpIcons()[0]->NewIcon));

    // The icon stands at Y 8, beyond the top mark at 5, so this step brings up the top copy that
    // is pressed next.
    world.Step();
    ASSERT_TRUE(copy.Owner()->ActiveSelf());
    copy.Press();
    ASSERT_EQ(moves.size(), 1u);
    // The map is sent to the NPC's own place (2, 8) and not to that of the copy in the dock.
    EXPECT_NEAR(moves[0].y, 8, 1e-4);
    EXPECT_NEAR(moves[0].x, 2, 1e-4);
    EXPECT_EQ(durations[0], 1.0f);
}

TEST_F(NpcIcons, CloningFromAnIconWithoutIdLogsAndStillCopies) {
    Build();
    auto& source = *icons[0];
    // Emptied after Build, so the dock has already made its copies and the missing id matters only
    // to the call below.
    source.NpcId = String();
    source.UpdateNumTips(7, false);
    auto& copy = *dock->DownIcons()[0];
    copy.ClonePropertyFrom(source);
    // The line ends in the name of the source object, Npc0, which tells the icon apart when it has
    // no id to print.
    EXPECT_EQ(world.LinesContaining(Platform::LogType::Error, "NpcId is empty : Npc0"), 1);
    // The error does not end the cloning: the tip, its number and its background still come over.
    EXPECT_TRUE(Shown(copy.NumTipsGroup));
    EXPECT_EQ(copy.NumTipsText.Lock()->text(), String("7"));
    EXPECT_EQ(Sprite(copy.NumTipsBG), Gui_NpcIconBehavior::PlainTip);
}

}  // namespace
