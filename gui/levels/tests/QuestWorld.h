/*
 * Turns short builder calls into stored game data and live scene objects, so that a test states
 * only what matters to it. Definitions collects rows in memory; QuestWorld::LogIn starts the
 * world, puts the texts and those rows into the data storage, logs the player in and points
 * QuestHelper at the fixture. Rows must therefore be added before LogIn, which stores them once.
 * The widget builders then hang parts under an inactive root, and Wake switches it on and runs one
 * step.
 */
#pragma once
// The quest screens' fixture: the screen test kit's logged-in world over the
// loopback game server, with quest, site, NPC, side level and dialogue
// definitions of the test's own (a collection without table, so that a
// site's key and data id are the same string), the client texts the screens
// read, and builders of the marker, row, detail window, NPC icon, site and
// site dialog from code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/LoggedInWorld.h"
#include "client/ClientGameDataCache.h"
#include "framework/core/data/DataStorage.h"
#include "framework/ludra/DigiWidgets.h"
#include "framework/ludra/ProgressBarComponent.h"
#include "gui/cards/ChestCardComponent.h"
#include "gui/levels/Gui_NpcIconBehavior.h"
#include "gui/levels/Gui_QuestIslandItemBehavior.h"
#include "gui/levels/Gui_QuestItemBehavior.h"
#include "gui/levels/Gui_QuestProgressItemBehavior.h"
#include "gui/levels/Gui_SiteBehavior.h"
#include "gui/levels/QuestDetailDialog.h"
#include "gui/levels/QuestLightEffect.h"
#include "gui/levels/SiteDialog.h"
#include "gui/types/GuiTypes.h"
#include "gui/viewmodels/LevelVos.h"
#include "gui/viewmodels/TutorialVos.h"
#include "gui/windows/PopUpWindows.h"
#include "helpers/QuestHelper.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/player/GameData.h"
#include "model/quest/PlayerQuest.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/LevelConditions.h"
#include "model/registry/Levels.h"
#include "registry/Rexes.h"

namespace QuestTest {

using Platform::SceneObject;
using Tessil::String;
using namespace VarnikScripts::GuiComponent;
namespace QM = Varnik::QuestModel;

// SideLevel() files its record under this key, so a test that refers to the level uses the
// constant rather than a second copy of the string.
inline const char* const SideLevelKey = "SideLevel_QuestTest";

// Client texts of the quest screens, stored for the test.
inline void StoreQuestTexts() {
    auto collection = std::make_shared<Tessil::DataCollection>(String("QuestTest"), String("ClientText"));
    // Each text becomes a row of its own, holding one record, and the row's key is the text's key.
    auto add = [&](const char* key, const char* text) {
        auto row = std::make_shared<Tessil::DataObject>(String(key));
        auto record = std::make_shared<Varnik::Model::ClientTextInfo>();
        record->Text = String(text);
        row->Add(record);
        collection->AddDataObject(row);
    };
    add("ButtonText_Claim", "领取");
    add("ButtonText_Enter", "进入");
    add("ButtonText_Goto", "前往");
    add("QuestAdded", "新任务");
    add("QuestCompleted", "任务完成");
    add("QuestProgress", "任务进展");
    add("BankingChestTitle", "{0}宝箱");
    // The placeholders are stored as they stand, and nothing here fills them. A check on a shown
    // message has to expect the finished sentence, with the arguments in the order {0}, {1}, {2}.
    add("AskOpenSiteChest", "用{0}{1}打开{2}？");
    // The storage is reached through a static call while a fixture is made anew for each test, so
    // the same keys may be added again by a later test; Override is the mode asked for when they
    // meet.
    Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
}

// Definitions of the test, stored together when Store is called.
class Definitions {
public:
    // Makes a quest whose conditions all share one ValueMax: the defaults give a single condition
    // with 10 to reach, and items = 0 gives none. The returned pointer is the one put in the row,
    // so a test can set further fields, which it should finish before LogIn stores the rows.
    std::shared_ptr<QM::QuestInfo> Quest(const std::string& key, QM::QuestTypes type = QM::QuestTypes::MainQuest,
                                         int items = 1, int32_t valueMax = 10) {
        auto info = std::make_shared<QM::QuestInfo>();
        info->Type = type;
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<QM::QuestConditionItem>();
            item->ValueMax = valueMax;
            info->Items.push_back(item);
        }
        Add(key, info);
        return info;
    }
    std::shared_ptr<QM::SiteInfo> Site(const std::string& key, const std::string& npc) {
        auto site = std::make_shared<QM::SiteInfo>();
        site->SiteNpc = String(npc);
        Add(key, site);
        // A site without an NPC passes an empty name, and no NPC row is made for it. Otherwise the
        // NPC gets an empty record under the same name that SiteNpc holds, so that the reference
        // leads to a definition.
        if (!npc.empty()) Add(npc, std::make_shared<QM::NpcInfo>());
        return site;
    }
    // A dialogue of one line under `key`, marked by a dialogue holder.
    void Dialog(const std::string& key) {
        // The row is built by hand because Add puts only one record in a row, and here the
        // dialogue and its holder must share a key.
        auto row = std::make_shared<Tessil::DataObject>(String(key));
        auto dialog = std::make_shared<Varnik::Functions::DialogSequenceInfo>();
        dialog->Dialogs.push_back(std::make_shared<Varnik::Functions::DialogItem>());
        row->Add(dialog);
        row->Add(std::make_shared<Varnik::Model::DialogHolderInfo>());
        _rows.push_back(row);
    }
    void SideLevel() { Add(SideLevelKey, std::make_shared<Varnik::Model::SideLevelInfo>()); }
    void Store() {
        auto collection = std::make_shared<Tessil::DataCollection>();
        // The rows stay in the list after this, so a second call hands over the earlier ones again
        // together with the new.
        for (const auto& row : _rows) collection->AddDataObject(row);
        Tessil::DataStorage::AddCollection(collection, Tessil::DataConflictMode::Override);
    }

private:
    // Only queues the row; the storage does not see it until Store runs.
    template <class T>
    void Add(const std::string& key, const std::shared_ptr<T>& record) {
        auto row = std::make_shared<Tessil::DataObject>(String(key));
        row->Add(record);
        _rows.push_back(row);
    }
    std::vector<std::shared_ptr<Tessil::DataObject>> _rows;
};

// A player's quest with `items` progress entries, the first `done` of them
// completed, started `startSeconds` after the first day of 2024.
inline std::shared_ptr<QM::PlayerQuest> Held(const std::string& key, int items, int done, bool isNew = false,
                                             int64_t startSeconds = 0) {
    // The quest names its definition by key alone, so a definition with the same key belongs in
    // Definitions before LogIn. The progress entries are not taken from that definition: the
    // caller passes an `items` that matches its condition count.
    auto quest = std::make_shared<QM::PlayerQuest>();
    quest->Quest = String(key);
    quest->IsNew = isNew;
    // A tick is 100 nanoseconds, ten million to the second: startSeconds = 60 adds 600,000,000
    // ticks to midnight of 1 January 2024. The product is 64-bit because startSeconds is.
    quest->StartTime = Tessil::DateTime(startSeconds * 10'000'000 + Tessil::DateTime(2024, 1, 1).Ticks());
    for (int i = 0; i < items; ++i) {
        auto progress = std::make_shared<QM::PlayerQuestProgress>();
        // With items = 3 and done = 1, entry 0 is completed at 10 and entries 1 and 2 stand open
        // at 2. The 10 equals the default valueMax of Definitions::Quest; a test that picks
        // another maximum sets the progress itself. A `done` of `items` or more completes every
        // entry.
        progress->Completed = i < done;
        progress->Progress = i < done ? 10 : 2;
        quest->Progress.push_back(progress);
    }
    return quest;
}

// A test fills `defs`, calls LogIn with a player from Player() and Held(), then builds the screen
// it needs. Detail and SiteWindow wake their own root; for the other parts the test makes a Root,
// adds them and calls Wake.
class QuestWorld : public ::testing::Test {
protected:
    // The context set in LogIn holds a raw pointer to the world's cache and a lambda over this
    // fixture. A destructor's body runs before the members are destroyed, so the resets happen
    // while both still exist.
    ~QuestWorld() override {
        Varnik::Helpers::QuestHelper::ResetForTests();
        Varnik::Client::Rexes::ResetForTests();
    }

    // Starts the world, stores the definitions, then logs in with `player`.
    void LogIn(const std::shared_ptr<Varnik::Model::GameData>& player) {
        world.Start();
        // Texts and definitions go in ahead of the login, so that they are in place for whatever
        // the login reads of them.
        StoreQuestTexts();
        defs.Store();
        world.LogIn(player);
        // A fatal assertion inside world.LogIn returns only from that function, so this check
        // stops here before the cache is used. It likewise returns only from this LogIn: the
        // calling test runs on unless it checks for itself.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        Varnik::Helpers::QuestConditionContext context;
        // The context does not own the cache; the world does, and must outlive its use.
        context.DataCache = world.Cache().get();
        // Messages are collected in the order they arrive instead of opening a dialog, so a test
        // can compare their text and count.
        context.ShowOkDialog = [this](const std::string& message) { okMessages.push_back(message); };
        Varnik::Helpers::QuestHelper::SetContext(context);
    }
    static std::shared_ptr<Varnik::Model::GameData> Player(std::vector<std::shared_ptr<QM::PlayerQuest>> quests = {}) {
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->Quests = std::move(quests);
        return player;
    }

    // ---- building from code: an inactive root, woken by Wake
    std::shared_ptr<SceneObject> Root(const std::string& name) {
        // The root stays off while parts are added, so a component has its references filled in
        // before Wake gives it its first step.
        auto root = world.engine->CreateObject(name);
        root->SetActive(false);
        return root;
    }
    std::shared_ptr<SceneObject> Child(SceneObject& parent, const std::string& name) {
        return world.engine->CreateObject(name, &parent);
    }
    std::shared_ptr<SceneObject> Indexed(SceneObject& parent, const std::string& name, int sprites = 8,
                                         std::vector<std::string> names = {}) {
        auto object = Child(parent, name);
        object->AddComponent<Platform::Image>();
        auto indexed = object->AddComponent<Tessil::LudraDez::IndexedImage>();
        for (int i = 0; i < sprites; ++i) {
            auto sprite = std::make_shared<Platform::Sprite>();
            // Names go to the sprites from the front: with 8 sprites and 2 names, sprites 0 and 1
            // get a key and the other six keep the default one. Names beyond the sprite count are
            // ignored.
            if (i < static_cast<int>(names.size())) sprite->Key = names[i];
            indexed->sprites.push_back(sprite);
        }
        indexed->currentSprite = 0;
        return object;
    }
    std::shared_ptr<Platform::Text> TextPart(SceneObject& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<Platform::Text>();
    }
    std::shared_ptr<Platform::Button> ButtonPart(SceneObject& parent, const std::string& name) {
        auto object = Child(parent, name);
        object->AddComponent<Platform::Image>();
        return object->AddComponent<Platform::Button>();
    }
    std::shared_ptr<Tessil::LudraDez::ProgressBarComponent> Bar(SceneObject& parent, const std::string& name) {
        auto object = Child(parent, name);
        auto bar = object->AddComponent<Tessil::LudraDez::ProgressBarComponent>();
        auto fill = Child(*object, "Fill");
        // Slider is the fill's image, a child of the bar's object, not a slider widget.
        bar->Slider = fill->AddComponent<Platform::Image>();
        bar->PercentTxt = TextPart(*object, "Value");
        return bar;
    }
    std::shared_ptr<QuestLightEffect> LightPart(SceneObject& parent, const std::string& name) {
        auto object = Child(parent, name);
        object->AddComponent<Platform::Image>();
        return object->AddComponent<QuestLightEffect>();
    }
    // Call it after the last part is assigned. The step gives the newly active components a frame
    // before the test looks at them.
    void Wake(const std::shared_ptr<SceneObject>& root) {
        root->SetActive(true);
        world.Step();
    }

    std::shared_ptr<Gui_QuestProgressItemBehavior> ProgressRow(SceneObject& parent, const std::string& name) {
        auto object = Child(parent, name);
        auto row = object->AddComponent<Gui_QuestProgressItemBehavior>();
        row->TitleText = TextPart(*object, "Title");
        row->OkIcon = Child(*object, "Ok");
        row->Progress = Bar(*object, "Bar");
        return row;
    }

    std::shared_ptr<Gui_QuestItemBehavior> QuestRow(SceneObject& parent, const std::string& name) {
        auto object = Child(parent, name);
        auto row = object->AddComponent<Gui_QuestItemBehavior>();
        auto background = Indexed(*object, "Background", 2);
        // The button goes on the object that already carries the background's image, so a test
        // clicks the row through its Background.
        background->AddComponent<Platform::Button>();
        row->Background = background;
        row->IconSpace = Child(*object, "IconSpace");
        row->QuestTypeIcon = Indexed(*object, "TypeIcon");
        row->NewIcon = Child(*object, "New");
        row->OkIcon = Child(*object, "Ok");
        row->Progress = Bar(*object, "Progress");
        row->QuestLight = LightPart(*object, "Light");
        return row;
    }

    // The detail window with `rows` progress rows and `slots` reward slots.
    std::shared_ptr<QuestDetailDialog> Detail(int rows = 3, int slots = 2) {
        auto root = Root("QuestDetailCanvas");
        // The window manager sits on the canvas root, while the pop-up component and the dialog
        // share the child object below it.
        root->AddComponent<Varnik::Views::WindowManagerComponent>();
        auto object = Child(*root, "QuestDetailDialog");
        object->AddComponent<Varnik::Views::PopUpWindowComponent>();
        auto dialog = object->AddComponent<QuestDetailDialog>();
        dialog->TitleText = TextPart(*object, "Title");
        dialog->DescriptionText = TextPart(*object, "Description");
        dialog->RewardTitleText = TextPart(*object, "RewardTitle");
        dialog->CloseButton = ButtonPart(*object, "Close");
        dialog->MainButton = ButtonPart(*object, "Main");
        dialog->DebugClaimButton = ButtonPart(*object, "DebugClaim");
        dialog->MainButtonText = TextPart(*object, "MainText");
        dialog->IconSpace = Child(*object, "IconSpace");
        for (int i = 0; i < rows; ++i) dialog->ProgressItems.emplace_back(ProgressRow(*object, "Row" + std::to_string(i)));
        for (int i = 0; i < slots; ++i) {
            auto slotObject = Child(*object, "Reward" + std::to_string(i));
            auto slot = slotObject->AddComponent<ChestCardComponent>();
            slot->CardNum = Child(*slotObject, "Num")->AddComponent<Tessil::LudraDez::DigiImageGroup>();
            slot->CardHolder = Child(*slotObject, "Holder");
            slot->NewImage = Child(*slotObject, "New")->AddComponent<Platform::Image>();
            dialog->RewardIcons.emplace_back(slot);
        }
        // Waking comes last, once the rows and slots are in their lists. The caller gets a dialog
        // that has already had its first step, so parts it wants different are chosen through
        // `rows` and `slots`.
        Wake(root);
        return dialog;
    }

    std::shared_ptr<Gui_NpcIconBehavior> NpcIcon(SceneObject& parent, const std::string& name,
                                                 std::vector<std::string> npcSprites = {}, bool withButton = true) {
        auto object = Child(parent, name);
        auto npc = object->AddComponent<Gui_NpcIconBehavior>();
        // The list is copied into the call, not moved: its size is read in the same argument list,
        // and C++ does not fix the order in which arguments are evaluated. An empty list makes an
        // icon without sprites.
        auto icon = Indexed(*object, "Icon", static_cast<int>(npcSprites.size()), npcSprites);
        if (withButton) icon->AddComponent<Platform::Button>();
        npc->NpcIcon = icon;
        npc->Light = Child(*object, "Light")->AddComponent<Platform::Image>();
        auto tips = Child(*object, "NumTips");
        // The background and the number are children of this group, so switching the group on or
        // off takes both along.
        npc->NumTipsGroup = tips;
        npc->NumTipsBG = Indexed(*tips, "Bg", 2);
        npc->NumTipsText = Child(*tips, "Num")->AddComponent<Tessil::LudraDez::DigiImageGroup>();
        npc->NewIcon = Child(*object, "New");
        npc->QuestIcon = Indexed(*object, "QuestIcon");
        npc->QuestLight = LightPart(*object, "QuestLight");
        return npc;
    }

    std::shared_ptr<SiteDialog> SiteWindow(int rows = 2) {
        auto root = Root("SiteDialogCanvas");
        root->AddComponent<Varnik::Views::WindowManagerComponent>();
        auto object = Child(*root, "SiteDialog");
        object->AddComponent<Varnik::Views::PopUpWindowComponent>();
        auto dialog = object->AddComponent<SiteDialog>();
        dialog->CloseButton = ButtonPart(*object, "Close");
        // The NPC picture starts with no sprites; a test that checks it adds its own.
        dialog->SiteNpc = Indexed(*object, "Npc", 0);
        dialog->SiteNpcName = TextPart(*object, "NpcName");
        dialog->IslandTitleText = TextPart(*object, "Title");
        // Everything about the chest hangs under this one object, so the whole block can be shown
        // or hidden through BankingGroup, while the quest rows stay outside it.
        auto banking = Child(*object, "Banking");
        dialog->BankingGroup = banking;
        dialog->BankingChestTitleText = TextPart(*banking, "ChestTitle");
        dialog->BankingCurrencyIcon = Indexed(*banking, "Currency");
        auto chest = Indexed(*banking, "Chest", 2);
        dialog->BankingChestButton = chest->AddComponent<Platform::Button>();
        dialog->BankingChestPreviewButton = ButtonPart(*banking, "Preview");
        dialog->BankingChestProgress = Bar(*banking, "Progress");
        dialog->BankingChestOkIcon = Child(*banking, "Ok");
        dialog->BankingFavFoodIcon = Indexed(*banking, "Food", 12);
        dialog->QuestTitleText = TextPart(*object, "QuestTitle");
        for (int i = 0; i < rows; ++i) dialog->QuestItems.emplace_back(QuestRow(*object, "Quest" + std::to_string(i)));
        Wake(root);
        return dialog;
    }

    // Members are destroyed in reverse order, so the world goes last, after the definitions and
    // the messages.
    Varnik::App::Testing::LoggedInWorld world;
    Definitions defs;
    std::vector<std::string> okMessages;
};

}  // namespace QuestTest
