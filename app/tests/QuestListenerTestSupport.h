/*
 * Drives quest listeners against a real piece board and collects the progress items they send out.
 * A test defines a quest in the data store, builds the player's matching quest, chooses the game
 * being played or watched, and hands a popped piece to the listener as a function context.
 * Whatever the listener sends through the global mapper ends up in the fixture's recorder, where
 * it can be compared as text. The mapper, the level table and the game mode services are global,
 * so the fixture sets them up before a test and resets them after it.
 */
#pragma once
// Shared by the quest listener tests: real pieces on
// a test board, the level table of the game-mode tests, quest definitions put
// into the data store, and the items the listeners hand to the global mapper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientQuestListener.h"
#include "framework/reactive/DezMapper.h"
#include "game/board/tests/GameModeTestSupport.h"
#include "game/pieces/tests/PieceTestSupport.h"
#include "gui/types/GuiTypes.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/registry/ModelFormatter.h"
#include "model/tests/ModelTestSupport.h"
#include "protocol/QuestMessages.h"
#include "quests/ClientConditions.h"
#include "quests/ModelClientFormatter.h"

namespace VarnikAppTest {

using Varnik::Protocol::ModifyQuestProgressItem;

class ItemRecorder final : public Tessil::Object, public Tessil::Dez::Mapping::IDezHandler<ModifyQuestProgressItem> {
public:
    // Keeps the shared pointer and not a copy, so a change made to an item after sending shows in
    // Lines() as well.
    void Handle(const std::shared_ptr<ModifyQuestProgressItem>& value) override { Items.push_back(value); }
    // "quest[index]+increment" per item, in order.
    std::vector<std::string> Lines() const {
        // An item for quest Q1 with index 0 and increment 2 becomes "Q1[0]+2"; no items give an
        // empty vector.
        std::vector<std::string> out;
        for (const auto& i : Items)
            out.push_back(i->Quest.str() + "[" + std::to_string(i->ItemIndex) + "]+" + std::to_string(i->ValueIncrement));
        return out;
    }
    std::vector<std::shared_ptr<ModifyQuestProgressItem>> Items;
};

inline std::shared_ptr<Varnik::QuestModel::QuestConditionItem> Item(
    std::vector<std::shared_ptr<Varnik::QuestModel::ClientQuestCondition>> conditions,
    Varnik::QuestModel::GameModeConditions mode = Varnik::QuestModel::GameModeConditions::Any, int32_t valueMax = 10) {
    auto item = std::make_shared<Varnik::QuestModel::QuestConditionItem>();
    item->GameMode = mode;
    item->ValueMax = valueMax;
    item->ClientConditions = std::move(conditions);
    return item;
}

inline std::shared_ptr<Varnik::Model::ClientCondition_PopFood> PopFood(Varnik::Model::PetFoodType food) {
    auto c = std::make_shared<Varnik::Model::ClientCondition_PopFood>();
    c->Food = food;
    // A test that picks a food is not also tied to one pop intent.
    c->Intent = Varnik::Model::PopIntent::Any;
    return c;
}

// A quest of the player in its initial state (one open entry per item).
inline std::shared_ptr<Varnik::QuestModel::PlayerQuest> Holding(const char* key) {
    auto quest = std::make_shared<Varnik::QuestModel::PlayerQuest>();
    quest->Quest = Tessil::String(key);
    // The quest is looked up by the key set just above, so Define() must have stored it first. For
    // a key that finds no quest, Progress stays empty.
    if (auto info = quest->GetQuestObject())
        for (std::size_t i = 0; i < info->Items.size(); ++i)
            quest->Progress.push_back(std::make_shared<Varnik::QuestModel::PlayerQuestProgress>());
    return quest;
}

class QuestListenerTest : public VarnikPieceTest::PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        Varnik::Model::ModelFormatter::Initialize();
        Varnik::QuestModel::QuestModelFormatter::Initialize();
        Varnik::Model::ModelClientFormatter::Initialize();
        // Must come before the recorder is offered below, since the offer goes to the global
        // mapper that exists at that moment.
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        // L1 is the level PlayLevel() starts and L2 the one Replay() names, so the keys must stay
        // in step with those helpers.
        auto doc = Varnik::Infos::Testing::Parse(
            "<Level><L><Key>L1</Key><UserStepLimit>20</UserStepLimit></L><L><Key>L2</Key></L></Level>");
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc->document_element(), false);
        Varnik::GameModes::GameModeServices::Install(std::make_shared<VarnikGameTest::FakeQueries>(),
                                                     std::make_shared<VarnikGameTest::FakeTexts>());
        Recorder = std::make_shared<ItemRecorder>();
        // The returned handle is kept in a member so that the offer lasts for the whole test.
        _offer = Tessil::Dez::Mapping::DezMapper::Global()->ProvideHandler<ModifyQuestProgressItem>(Recorder);
    }
    void TearDown() override {
        // Releases the offer while the mapper it was made on is still the global one.
        _offer.reset();
        Tessil::Dez::Mapping::DezMapper::ResetGlobalForTests();
        Varnik::Infos::LevelInfoManager::Global().Clear();
        Varnik::GameModes::GameModeServices::ResetForTests();
        PieceTest::TearDown();
    }

    // Stores a single definition under the key. The order of the items matters, as progress
    // entries are matched to them by index.
    static void Define(const char* key, std::vector<std::shared_ptr<Varnik::QuestModel::QuestConditionItem>> items) {
        auto info = std::make_shared<Varnik::QuestModel::QuestInfo>();
        info->Items = std::move(items);
        VarnikModelTest::Store({{key, {info}}});
    }

    // The game the player is in.
    static void PlayLevel() { Varnik::Game::GamePlays::SetLevelMainLine(Tessil::String("L1"), 1); }
    static void PlayBattle() {
        // The challenge info, the level row and the match all use the key C1; the first two are
        // put in place before the match that names it is set.
        VarnikModelTest::Store({{"C1", {std::make_shared<Varnik::Model::LevelChallengeInfo>()}}});
        auto doc = Varnik::Infos::Testing::Parse("<Level><L><Key>C1</Key></L></Level>");
        Varnik::Infos::LevelInfoManager::Global().ReadXml(doc->document_element(), true);
        auto match = std::make_shared<Varnik::Model::BattleMatchInfo>();
        match->Level = Tessil::String("C1");
        Varnik::Game::GamePlays::SetLevelMatch(match);
    }
    static std::shared_ptr<Varnik::Model::PlayerReplayItem> Replay() {
        auto item = std::make_shared<Varnik::Model::PlayerReplayItem>();
        item->Record = std::make_shared<Varnik::Model::ReplayInfo>();
        item->Record->Level = Tessil::String("L2");
        return item;
    }
    static void WatchReplay() { Varnik::Game::GamePlays::SetLevelReplay(Replay()); }
    static void WatchBattleNotice() {
        auto notify = std::make_shared<Varnik::Model::BattleNotifyItem>();
        notify->Replay = Replay();
        Varnik::Game::GamePlays::SetLevelBattleNotify(notify);
    }
    static void NoGame() { Varnik::Game::GamePlays::ResetForTests(); }

    // The food travels as its enum number in FavorateFoodIndex, so Food() and PopFood() given the
    // same value describe a matching pair.
    Varnik::Game::TazenPiece& Food(Varnik::Model::PetFoodType food) {
        return Make(VarnikPieceTest::Def("Piece_Food", [&](Varnik::Infos::PieceInfo& d) {
            d.IsFood = true;
            d.FavorateFoodIndex = static_cast<int32_t>(food);
        }));
    }
    // The context is built from the piece's address, so the piece must outlive it. Pass another
    // key to stand for a different kind of pop.
    static Tessil::FunctionContext Popped(const Varnik::Game::TazenPiece& piece,
                                          std::string_view key = Varnik::Functions::GuiTypes::PiecePopNormal) {
        return Tessil::FunctionContext(Tessil::String(std::string(key)),
                                       Tessil::Value(std::make_shared<Varnik::Model::TazenPieceValue>(&piece)));
    }

    std::shared_ptr<ItemRecorder> Recorder;

private:
    std::shared_ptr<Tessil::IDisposable> _offer;
};

}  // namespace VarnikAppTest
