/*
 * Checks the registry of global reactive handles against a separate list of expected entries and
 * against the live tree. The first group of tests compares names, paths, kinds, types and order;
 * the rest write through handles or directly on the tree and watch what the other side sees. Since
 * the first use of any handle creates them all, what a test does before that use is part of its
 * setup. The fixture resets registry and tree around each test so that this first use happens
 * inside the test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cache/GameDataCache.h"
#include "helpers/ServerEndPoint.h"
#include "registry/Rexes.h"
#include "registry/tests/RexesSpecList.h"

namespace {

using Tessil::Delegate;
using Tessil::String;
using Tessil::Dez::DezPathValueEventArgs;
using Tessil::Dez::VirtualDom::DezTree;
using Varnik::Client::BootStatusCode;
using Varnik::Client::LevelSortModes;
using Varnik::Client::RexEntry;
using Varnik::Client::Rexes;
using RexesTesting::ListedEntries;
using RexesTesting::ListedEntry;

// Every test starts before the registry exists, on a fresh global tree.
class RexesTest : public ::testing::Test {
protected:
    // Drops handles left by earlier code in the same process, so that the test decides when the
    // registry is made.
    void SetUp() override { Rexes::ResetForTests(); }
    void TearDown() override { Rexes::ResetForTests(); }
    // Asks for the global tree on each call, because a reset replaces it and a stored reference
    // would point at the old one.
    static DezTree& Tree() { return *DezTree::Global(); }
};

// The list's order with the two moves of the declaration: the class clicks
// between IsAnyWindowPopped and FingerTips, the three application actions
// between ShowLevelKeyText and LoadScene.
std::vector<std::string> DeclarationOrder() {
    std::vector<std::string> order;
    for (const auto& e : ListedEntries()) order.push_back(e.Member);
    // Takes the members out first and looks up the anchor afterwards, since erasing from a vector
    // invalidates iterators behind the erased place. Moving D after A in A, B, C, D gives A, D, B,
    // C. Each name must be in the list, as the search results are used unchecked.
    auto move = [&order](std::vector<std::string> members, const std::string& after) {
        for (const auto& m : members) order.erase(std::find(order.begin(), order.end(), m));
        auto at = std::find(order.begin(), order.end(), after);
        order.insert(at + 1, members.begin(), members.end());
    };
    move({"NormalButton_Click", "CloseButton_Click"}, "IsAnyWindowPopped");
    move({"HandleApplicationQuit", "OnApplicationQuit", "OnApplicationPause"}, "ShowLevelKeyText");
    return order;
}

// Compares by member name first, so that a wrong field is reported for its entry, and checks the
// order separately at the end.
TEST_F(RexesTest, EveryEntryHasItsListedPathKindAndTypes) {
    const std::vector<RexEntry> made = Rexes::Entries();
    // Fixing both sizes catches an entry added to or dropped from the table and the list alike.
    ASSERT_EQ(ListedEntries().size(), 165u);
    ASSERT_EQ(made.size(), 165u);
    std::map<std::string, RexEntry> byMember;
    // The emplace reports false for a name already present, so a duplicated member fails here
    // instead of hiding behind the first.
    for (const auto& e : made) EXPECT_TRUE(byMember.emplace(e.Member, e).second) << e.Member;
    for (const ListedEntry& listed : ListedEntries()) {
        // Adds the member's name to each failure message in this pass of the loop.
        SCOPED_TRACE(listed.Member);
        auto it = byMember.find(listed.Member);
        // Stops the test on a missing member, because the lines below dereference the iterator.
        ASSERT_NE(it, byMember.end());
        EXPECT_EQ(it->second.Path, listed.Path);
        EXPECT_EQ(it->second.Kind, listed.Kind);
        EXPECT_EQ(it->second.Types, listed.Types);
        EXPECT_EQ(it->second.HasInitialValue, listed.HasInitialValue);
    }
    // The map is sorted by name, so creation order has to be taken from the entry vector itself.
    std::vector<std::string> order;
    for (const auto& e : made) order.push_back(e.Member);
    EXPECT_EQ(order, DeclarationOrder());
}

TEST_F(RexesTest, KindCountsAndOnePathPerEntryButTheSharedOne) {
    std::map<std::string, int> kinds;
    std::map<std::string, std::vector<std::string>> byPath;
    for (const auto& e : Rexes::Entries()) {
        // Works out an action's argument count from its type words: "no argument" is "/0", "text"
        // is "/1" and "text, callback" is "/2". Anything with a separator lands in "/2".
        // Properties get no suffix.
        const std::string arity = e.Kind != "action"            ? ""
                                  : e.Types == "no argument"    ? "/0"
                                  : e.Types.find(", ") == std::string::npos ? "/1"
                                                                          : "/2";
        ++kinds[e.Kind + arity];
        byPath[e.Path].push_back(e.Member);
    }
    // The five counts add up to the 165 entries: 50 + 41 + 13 + 20 + 41.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"action/0", 50}, {"action/1", 41}, {"action/2", 13}, {"property", 20}, {"cached property", 41}}));
    for (const auto& [path, members] : byPath) {
        // Two actions with different argument types share this path, listed in table order; a
        // second member on another path is a failure.
        if (path == "Gui.EquipPet") {
            EXPECT_EQ(members, (std::vector<std::string>{"GuiEquipPet", "GuiSwapPet"}));
        } else {
            EXPECT_EQ(members.size(), 1u) << path;
        }
    }
}

TEST_F(RexesTest, TheFirstUseMakesEveryPropertyNodeInTableOrder) {
    std::vector<std::string> written;
    // Attached before any handle is used, since the writes to observe happen while the registry is
    // being constructed.
    Tree().PathSet.AddHandler([&](Tessil::Object*, const DezPathValueEventArgs& e) { written.push_back(e.Path.ToString()); });
    Rexes::StartBoot();  // an action: still makes the whole registry
    std::vector<std::string> properties;
    for (const auto& e : Rexes::Entries())
        if (e.Kind != "action") properties.push_back(e.Path);
    // The handler saw one write for each property, in table order, and none for an action's path.
    EXPECT_EQ(written, properties);
    // Made once: later uses write nothing.
    written.clear();
    // One plain read of two handles would be enough to reveal a registry that is made, or
    // initialised, a second time.
    Rexes::TimeScale();
    Rexes::BootStatus();
    EXPECT_TRUE(written.empty());
}

TEST_F(RexesTest, TheEightInitialValuesStandWhateverThePathsHeld) {
    const char* paths[] = {"Bootstrap.Values.LoginAvailable", "Bootstrap.Values.BootStatus",
                           "Bootstrap.DebugConsoleVisible", "Gui.InputEnabled",
                           "Gui.GuiInputEnabledCustom", "Gui.ScreenDragEnabled",
                           "Gui.Panel.YesNoDialog_EnableCancel", "GameSystem.TimeScale"};
    // Values of the right type but the other value, and one of another type.
    Tree().SetData<bool>(paths[0], false);
    // Differs from the expected None, so a registry that kept the stored value would be noticed.
    Tree().SetData<BootStatusCode>(paths[1], BootStatusCode::LoginGame);
    Tree().SetData<bool>(paths[2], true);
    Tree().SetData<bool>(paths[3], false);
    // A text where a flag belongs: the initial value has to replace a value of a foreign type as
    // well.
    Tree().SetData(paths[4], Tessil::Value(String("no")));
    Tree().SetData<bool>(paths[5], false);
    Tree().SetData<bool>(paths[6], false);
    Tree().SetData<float>(paths[7], 0.25f);

    // This first use creates the registry, after all eight paths have been filled; creation then
    // writes the initial values over them.
    EXPECT_TRUE(Rexes::BootstrapLoginAvailable().Value());
    EXPECT_EQ(Rexes::BootStatus().Value(), BootStatusCode::None);
    EXPECT_FALSE(Rexes::DebugConsoleVisible().Value());
    EXPECT_TRUE(Rexes::GuiInputEnabled().Value());
    EXPECT_TRUE(Rexes::GuiInputEnabledCustom().Value());
    EXPECT_TRUE(Rexes::GuiScreenDragEnabled().Value());
    EXPECT_TRUE(Rexes::YesNoDialog_EnableCancel().Value());
    EXPECT_EQ(Rexes::TimeScale().Value(), 1.0f);
    // The tree holds them too, not only the cached copies.
    EXPECT_TRUE(Tree().GetData<bool>(paths[0]));
    EXPECT_EQ(Tree().GetData<BootStatusCode>(paths[1]), BootStatusCode::None);
    EXPECT_FALSE(Tree().GetData<bool>(paths[2]));
    // Indexes 3 to 6 are the four consecutive flags that start as true; index 2 starts as false
    // and index 7 is a float.
    for (int i = 3; i < 7; ++i) EXPECT_TRUE(Tree().GetData<bool>(paths[i])) << paths[i];
    EXPECT_EQ(Tree().GetData<float>(paths[7]), 1.0f);
}

// Covers entries that declare no initial value: creation keeps a stored value of the matching type
// and replaces any other with the type's default.
TEST_F(RexesTest, PropertiesWithoutInitialValueKeepOnlyValuesOfTheirType) {
    // Written before the registry with the property's type: kept.
    Tree().SetData<int32_t>("Todo.MainPage", 7);
    Tree().SetData("Quest.LastUnlockedSite", String("Site_3"));
    Tree().SetData<bool>("Audio.SoundEnabled", true);
    Tree().SetData<LevelSortModes>("Gui.LevelPage.LevelSortMode", LevelSortModes::Not3Star);
    Tree().SetData<int32_t>("Delay.Star", 3);
    // With another type: the type's default afterwards.
    Tree().SetData<int64_t>("Todo.CardPage", 9);
    Tree().SetData<int32_t>("Quest.LastClickedSite", 4);
    Tree().SetData("Audio.BGMEnabled", String("True"));
    Tree().SetData<int32_t>("Delay.Rank", 2);  // kept: an int32_t is a 32-bit integer
    // Overwrites the 2 stored just above, so the registry meets a float at an integer path and
    // DelayRank reads 0.
    Tree().SetData<float>("Delay.Rank", 2.0f);  // but the last write is a float

    // The registry is made here, so the stores above are what it finds on the tree.
    EXPECT_EQ(Rexes::MainPageTodoCount().Value(), 7);
    EXPECT_EQ(Rexes::LastUnlockedSite().Value(), "Site_3");
    EXPECT_TRUE(Rexes::SoundEnabled().Value());
    EXPECT_EQ(Rexes::LevelSortMode().Value(), LevelSortModes::Not3Star);
    EXPECT_EQ(Rexes::DelayStar().Value(), 3);

    // The stored 9 is a 64-bit integer; it isn't narrowed to fit the 32-bit property but dropped
    // for the default 0.
    EXPECT_EQ(Rexes::CardPageTodoCount().Value(), 0);
    // The default of a text property is the null string.
    EXPECT_TRUE(Rexes::LastClickedSite().Value().IsNull());
    // The text "True" isn't parsed into a flag.
    EXPECT_FALSE(Rexes::BGMEnabled().Value());
    EXPECT_EQ(Rexes::DelayRank().Value(), 0);
    // The node now holds the typed default, not the foreign value.
    EXPECT_TRUE(Tree().GetData("Todo.CardPage").Is<int32_t>());
    EXPECT_TRUE(Tree().GetData("Audio.BGMEnabled").Is<bool>());
    // Nothing written before: the default, and the node exists.
    EXPECT_EQ(Rexes::LevelPageTodoCount().Value(), 0);
    // Creation makes the node even when nothing was stored, so the path can be found before anyone
    // writes it.
    EXPECT_NE(Tree().FindNode("Todo.LevelPage"), nullptr);
    EXPECT_TRUE(Rexes::LocalLevelRequest().Value().IsNone());

    // A plain property reads the tree: another type written later reads as default.
    Tree().SetData<int64_t>("Todo.MainPage", 5);
    // The 64-bit 5 replaced the 7 after creation. The read checks the type again and gives 0,
    // without converting the number.
    EXPECT_EQ(Rexes::MainPageTodoCount().Value(), 0);
    // An untyped property takes anything.
    Tree().SetData<int64_t>("LocalStorage.LevelRequest", 5);
    EXPECT_EQ(Rexes::LocalLevelRequest().Value().As<int64_t>(), 5);
}

TEST_F(RexesTest, ACachedPropertyFollowsStoresMadeDirectlyOnTheTree) {
    // Makes the handle before the store below, so the new value has to reach a copy that already
    // exists.
    EXPECT_FALSE(Rexes::IsAssetBundleLoaded().Value());
    Tree().SetData<bool>("Data.IsAssetBundleLoaded", true);
    EXPECT_TRUE(Rexes::IsAssetBundleLoaded().Value());
    Tree().SetData<float>("GameSystem.TimeScale", 0.5f);
    // Creation set this path to 1.0, so 0.5 can only come from the direct store.
    EXPECT_EQ(Rexes::TimeScale().Value(), 0.5f);
    // Written through the handle: the copy and the tree agree.
    Rexes::TimeScale().Value(2.0f);
    EXPECT_EQ(Tree().GetData<float>("GameSystem.TimeScale"), 2.0f);
    auto endPoint = std::make_shared<Varnik::Helpers::ServerEndPoint>("127.0.0.1", 2021, "http://r/");
    Tree().SetData("Account.EndPoint", endPoint);
    // Shared pointers compare by address: the handle returns the very object stored, not an equal
    // one.
    EXPECT_EQ(Rexes::AccountEndPoint().Value(), endPoint);
}

TEST_F(RexesTest, TheTwoEquipPetActionsDoNotHearEachOther) {
    std::vector<std::string> heard;
    // Both listeners sit on one path and differ only in their argument types, one text against an
    // integer and a text.
    auto equip = Rexes::GuiEquipPet().AddActionListener(
        Delegate<void(String)>([&](String pet) { heard.push_back("equip " + pet.str()); }));
    auto swap = Rexes::GuiSwapPet().AddActionListener(
        Delegate<void(int32_t, String)>([&](int32_t i, String pet) { heard.push_back("swap " + std::to_string(i) + " " + pet.str()); }));
    // Confirms that the paths really are equal; otherwise the separation checked below would prove
    // nothing.
    EXPECT_EQ(Rexes::GuiEquipPet().Path(), Rexes::GuiSwapPet().Path());
    Rexes::GuiEquipPet().Invoke(String("Pet_Cat"));
    Rexes::GuiSwapPet().Invoke(2, String("Pet_Dog"));
    // Two calls leave two lines. If delivery went by path alone, each call could reach both
    // listeners.
    EXPECT_EQ(heard, (std::vector<std::string>{"equip Pet_Cat", "swap 2 Pet_Dog"}));
}

TEST_F(RexesTest, ActionsReachListenersOfTheirPathAtOnce) {
    std::vector<std::string> heard;
    // Registers on the tree by path text, without a handle, so the call below shows that the
    // handle's action arrives at that path with matching argument types.
    Tree().AddActionListener<Tessil::LogMessageType, String>(
        "Gui.Actions.AddUiLog", Delegate<void(Tessil::LogMessageType, String)>([&](Tessil::LogMessageType t, String s) {
            heard.push_back(std::to_string(static_cast<int>(t)) + " " + s.str());
        }));
    // The first use of a handle in this test; the listener was added before the registry existed
    // and still hears it.
    Rexes::AddUiLog().Invoke(Tessil::LogMessageType::Warning, String("low disk"));
    int boots = 0;
    auto sub = Rexes::StartBoot().AddActionListener(Delegate<void()>([&]() { ++boots; }));
    // Fires the action by its path, and the next line fires it through the handle; the one
    // listener counts both, hence 2.
    Tree().DoAction("Bootstrap.Actions.StartBoot");
    Rexes::StartBoot().Invoke();
    // The expectation is read straight after the calls with no waiting, so delivery must be
    // complete when Invoke returns. The leading 2 is the numeric value of Warning.
    EXPECT_EQ(heard, (std::vector<std::string>{"2 low disk"}));
    EXPECT_EQ(boots, 2);
}

TEST_F(RexesTest, GameDataIsTheCachesOwnPath) {
    // The cache names its path itself and the registry's table names it again; the two have to
    // stay equal for them to meet.
    EXPECT_EQ(Rexes::GameData().Path(), Varnik::Model::GameDataCache::Dez_GameData());
    std::vector<std::shared_ptr<Varnik::Model::GameData>> heard;
    Tree().AddDataListener<std::shared_ptr<Varnik::Model::GameData>>(
        Varnik::Model::GameDataCache::Dez_GameData(),
        Delegate<void(std::shared_ptr<Varnik::Model::GameData>)>([&](auto d) { heard.push_back(d); }));

    // The cache publishing its record reaches the handle and the listeners.
    auto published = std::make_shared<Varnik::Model::GameData>();
    Varnik::Model::GameDataCache cache;
    // Gives the cache the same tree the handles use; it has to come before SetData so that the
    // record is published there.
    cache.SetDez(DezTree::Global());
    cache.SetData(published);
    EXPECT_EQ(Rexes::GameData().Value(), published);
    // Guards the call to back(), which is undefined on an empty vector. Only the last record is
    // compared, so the number of notifications from the cache is left open.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), published);

    // Writing the handle reaches the same listeners.
    auto written = std::make_shared<Varnik::Model::GameData>();
    // Forgets what the cache's publishing delivered, so that the next check can demand exactly one
    // notification.
    heard.clear();
    Rexes::GameData().Value(written);
    EXPECT_EQ(heard, (std::vector<std::shared_ptr<Varnik::Model::GameData>>{written}));
    // Reads by the literal path as well, which ties the cache's path constant to the text
    // "GameData".
    EXPECT_EQ(Tree().GetData<std::shared_ptr<Varnik::Model::GameData>>("GameData"), written);
}

TEST_F(RexesTest, TheEntriesNoCodeUsesExistWithTheirKinds) {
    std::map<std::string, RexEntry> byMember;
    for (const auto& e : Rexes::Entries()) byMember.emplace(e.Member, e);
    const std::pair<const char*, const char*> unused[] = {
        {"AccountClearUser", "cached property"}, {"DebugGameEndPoint", "cached property"},
        {"GameLoginStatus", "cached property"},  {"GuiOpenCastlePage", "action"},
        {"LoadSceneAdditive", "action"},         {"UnloadScenen", "action"},
        {"ActiveScenen", "action"}};
    for (const auto& [member, kind] : unused) {
        // Has to stop the test on a missing member, because operator[] below would insert an empty
        // entry for it.
        ASSERT_EQ(byMember.count(member), 1u) << member;
        EXPECT_EQ(byMember[member].Kind, kind) << member;
    }
    // They work like any other entry.
    EXPECT_FALSE(Rexes::AccountClearUser().Value());
    // A record property with nothing stored reads as a null pointer.
    EXPECT_EQ(Rexes::DebugGameEndPoint().Value(), nullptr);
    EXPECT_EQ(Rexes::GameLoginStatus().Value(), nullptr);
    int loads = 0;
    auto sub = Rexes::LoadSceneAdditive().AddActionListener(
        Delegate<void(String, Delegate<void()>)>([&](String scene, Delegate<void()> done) {
            EXPECT_EQ(scene, "Battle");
            ++loads;
            // A callback may be empty, so it is tested before the call.
            if (done) done();
        }));
    bool finished = false;
    // Passes a callback as an action argument; finished turns true only if the listener received
    // it in working order.
    Rexes::LoadSceneAdditive().Invoke(String("Battle"), Delegate<void()>([&]() { finished = true; }));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(finished);
}

TEST_F(RexesTest, TheResetMakesTheRegistryAgainOnAFreshTree) {
    // Holding the shared pointer keeps the old tree alive across the reset, so it can still be
    // compared and written to afterwards.
    const auto first = DezTree::Global();
    EXPECT_EQ(Rexes::StartBoot().Tree(), first);
    // Moves the value away from its initial 1.0, so that the 1.0 read after the reset shows a
    // newly made property.
    Rexes::TimeScale().Value(3.0f);
    Rexes::ResetForTests();
    const auto second = DezTree::Global();
    EXPECT_NE(second, first);
    // The handle is fetched again after the reset; a reference kept from before would refer to a
    // destroyed handle.
    EXPECT_EQ(Rexes::StartBoot().Tree(), second);
    EXPECT_EQ(Rexes::TimeScale().Value(), 1.0f);
    // The old tree's stores no longer reach the new handles.
    first->SetData<float>("GameSystem.TimeScale", 9.0f);
    // Still 1.0 and not 9.0: the new handle follows only the tree it was made on.
    EXPECT_EQ(Rexes::TimeScale().Value(), 1.0f);
}

}  // namespace
