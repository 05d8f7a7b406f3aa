#pragma once
// What the stove and hotpot slot tests share: the kit's logged-in world on a
// still ManualClock (the clock moves only when a test moves it), the two
// group panels of the sample layouts on a canvas, a stand-in for the home
// page's hotpot toggle group offered through the mapper, the support
// module's economy service, a tutorial level left to play on demand, and
// short ways to look at a slot's widgets by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ServerDateTime.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/DataStorage.h"
#include "framework/reactive/DezMapper.h"
#include "gui/home/Gui_Group_CookingSlotBehavior.h"
#include "gui/home/Gui_Group_HotpotSlotBehavior.h"
#include "gui/home/IHotpotToggleGroup.h"
#include "model/battle/CookingSlotItem.h"
#include "model/battle/HotpotSlotItem.h"
#include "model/player/GameData.h"
#include "model/player/PlayerItems.h"
#include "model/registry/Levels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "registry/Rexes.h"

namespace HotpotTesting {

using namespace Varnik::Model;
using namespace VarnikScripts::GuiComponent;
using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;

inline Varnik::App::Testing::WorldOptions StillClock() {
    Varnik::App::Testing::WorldOptions o;
    o.ClockFollowsFrames = false;
    return o;
}

class ToggleGroupStandIn final : public Tessil::Object, public IHotpotToggleGroup {
public:
    std::shared_ptr<Platform::ToggleGroup> Group;
    std::shared_ptr<Platform::ToggleGroup> HotpotToggleGroup() override { return Group; }
};

inline std::shared_ptr<HotpotSlotItem> Stored(HotpotSlotStates state, const char* key = "", int32_t duration = 0,
                                             int32_t rank = 0) {
    auto slot = std::make_shared<HotpotSlotItem>();
    slot->State = state;
    slot->Hotpot = String(key);
    slot->Duration = duration;
    slot->Rank = rank;
    return slot;
}

class HotpotScreen : public ::testing::Test {
protected:
    // Logs `player` in, then lays both panels out and draws them from the cache.
    void Open(std::shared_ptr<GameData> player) {
        // The support module offers the economy service the slots buy through.
        world.withSupport = true;
        world.LogIn(std::move(player));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        canvas = world.engine->CreateObject("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        standIn = std::make_shared<ToggleGroupStandIn>();
        standIn->Group = canvas->AddComponent<Platform::ToggleGroup>();
        world.keep.push_back(Tessil::Dez::Mapping::DezMapper::Global()->Provide<IHotpotToggleGroup>(
            std::static_pointer_cast<IHotpotToggleGroup>(standIn)));
        PlacePanels();
    }
    // The two slot panels copied under the canvas, started and drawn.
    void PlacePanels() {
        stovePanel = world.engine->Templates().Instantiate("home/StoveSlots", canvas.get());
        storagePanel = world.engine->Templates().Instantiate("home/HotpotSlots", canvas.get());
        ASSERT_TRUE(stovePanel && storagePanel);
        world.Step(2);
        stoves = stovePanel->GetComponent<Gui_Group_CookingSlotBehavior>();
        storage = storagePanel->GetComponent<Gui_Group_HotpotSlotBehavior>();
        ASSERT_TRUE(stoves && storage);
        Redraw();
    }
    void Redraw() {
        const auto data = world.Cache()->Data();
        stoves->PerformDisplay(std::make_shared<CookingSlotList>(data->CookingSlots));
        storage->PerformDisplay(std::make_shared<HotpotSlotList>(data->HotpotSlots));
        world.Step(2);
    }
    // The player (at most level 4) gets a main tutorial level not yet
    // cleared, as a new player has: the cache then has a tutorial level.
    void PendTutorialLevel() {
        const String key("Level.HotpotLesson");
        auto basic = std::make_shared<LevelBasicInfo>();
        basic->LevelType = LevelTypes::Main;
        auto main = std::make_shared<MainLevelInfo>();
        main->Tutorial = String("Tutorial/HotpotLesson.ktrigger");
        auto entry = std::make_shared<Tessil::DataObject>(key);
        entry->Add(basic);
        entry->Add(main);
        auto collection = std::make_shared<Tessil::DataCollection>();
        collection->AddDataObject(entry);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
        auto level = std::make_shared<PlayerLevelItem>();
        level->Level = key;
        level->State = LevelPlayState::New;
        world.Cache()->RebuildLevelCache(std::vector<std::shared_ptr<PlayerLevelItem>>{level});
        ASSERT_TRUE(world.Cache()->HasTutorialLevel());
    }
    // Counts the controller events of `key` from now on, while the test runs.
    std::shared_ptr<int> CountEvents(std::string_view key) {
        auto heard = std::make_shared<int>(0);
        world.keep.push_back(Varnik::Client::Rexes::DoControllerEvent().AddActionListener(
            [heard, k = std::string(key)](const String& said) {
                if (said.str() == k) ++*heard;
            }));
        return heard;
    }
    // A view's reactive id, which the producer gives it.
    static std::string Id(const Platform::Component& view) {
        auto tree = view.GetComponent<Tessil::LudraDez::DezTreeComponent>();
        return tree ? tree->Id.str() : std::string("<none>");
    }
    Tessil::DateTime Now() const { return world.Cache()->ServerTime()->ServerNow(); }

    std::shared_ptr<Platform::SceneObject> At(const Platform::Component& view, const std::string& path) const {
        return view.Owner() ? view.Owner()->Find(path) : nullptr;
    }
    bool Active(const Platform::Component& view, const std::string& path) const {
        auto obj = At(view, path);
        return obj && obj->ActiveSelf();
    }
    std::string TextAt(const Platform::Component& view, const std::string& path) const {
        auto obj = At(view, path);
        auto text = obj ? obj->GetComponent<Platform::Text>() : nullptr;
        return text ? text->Content : std::string("<none>");
    }
    std::string DigitsAt(const Platform::Component& view, const std::string& path) const {
        auto obj = At(view, path);
        auto digits = obj ? obj->GetComponent<Tessil::LudraDez::DigiImageGroup>() : nullptr;
        return digits ? digits->text().str() : std::string("<none>");
    }

    LoggedInWorld world{StillClock()};
    std::shared_ptr<Platform::SceneObject> canvas, stovePanel, storagePanel;
    std::shared_ptr<ToggleGroupStandIn> standIn;
    std::shared_ptr<Gui_Group_CookingSlotBehavior> stoves;
    std::shared_ptr<Gui_Group_HotpotSlotBehavior> storage;
};

}  // namespace HotpotTesting
