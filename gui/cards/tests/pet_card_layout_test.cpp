// The card item as the sample's layouts make it, in the screen test kit's
// logged-in world: the card library's kinds are in the global table, the
// item template "ItemPrefabs/PetCard" draws an owned pet's face, and the
// sample battle played by the game scene gives its pet cards that face while
// its result line stays board_sim's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GuiTables.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "framework/reactive/DezMapper.h"
#include "framework/core/base/Exceptions.h"
#include "game/headless/ReplayVerifier.h"
#include "game/headless/RunResult.h"
#include "game/views/CardImageComponent.h"
#include "game/views/pets/GamePetComponent.h"
#include "game/views/scene/GameSceneRunner.h"
#include "gui/cards/CardLayoutKinds.h"
#include "gui/cards/Gui_CardItemBehavior.h"
#include "gui/cards/Gui_Group_PetBehavior.h"
#include "gui/cards/Gui_Slot_EquipBehavior.h"
#include "gui/shell/EffectSceneLayer.h"
#include "gui/shell/ItemTemplateNames.h"
#include "gui/shell/LayoutKinds.h"
#include "model/player/GameData.h"
#include "model/player/PlayerPetItem.h"
#include "platform/engine/Engine.h"

namespace {

using Tessil::String;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::Model::PlayerPetItem;
using VarnikScripts::GuiComponent::Gui_CardItemBehavior;
using VarnikScripts::GuiComponent::LayoutKinds;

// The sample content folder, given by the build as a macro. The battle test reads its scenario and
// its expected result from there.
const std::string Content = VARNIK_SAMPLE_CONTENT;
constexpr float Dt = 1.0f / 60.0f;
const std::string PetCardPath = VarnikScripts::GuiComponent::ItemTemplatePath(
    VarnikScripts::GuiComponent::ItemTemplateNames::PetCard);

// Reads in binary mode, so the bytes come through unchanged. A file that cannot be opened gives an
// empty string and no error, and the comparison that uses it then fails.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps overwriting the candidate, so the last line that starts with a brace wins: "note", "{a}",
// "{b}" gives "{b}". The empty check comes first because line[0] is looked at next, and a text
// without such a line gives an empty string.
std::string LastResultLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') last = line;
    return last;
}

std::shared_ptr<PlayerPetItem> Owned(const char* key, int32_t level) {
    auto pet = std::make_shared<PlayerPetItem>();
    pet->Pet = String(key);
    pet->Level = level;
    pet->CardNum = 1;
    return pet;
}

TEST(CardLayoutKinds, TheCardLibrarysKindsAreInTheProgramsTableOnceAndTheChestCardStaysWithHome) {
    // Taken by reference, so the second registration at the end of the test meets the program's
    // own table, where these names are already present, and not a fresh copy that would accept
    // them.
    auto& kinds = Varnik::App::ClientLayoutKinds();
    for (const char* name : {"Gui_CardItemBehavior", "Gui_Card_PetBehavior", "Gui_Slot_EquipBehavior",
                             "Gui_Group_PetBehavior", "Gui_Group_UnopenPetBehavior", "ChestCardComponent"})
        EXPECT_TRUE(kinds.Contains(name)) << name;
    // A second registration of the same kinds is refused.
    EXPECT_THROW(VarnikScripts::GuiComponent::RegisterCardLayoutKinds(kinds), Tessil::InvalidOperationException);
}

// The tests run on the engine of a logged-in world whose player owns one pet at level 7 and one at
// level 0, the latter to cover the lowest level shown.
class PetCardLayout : public ::testing::Test {
protected:
    void SetUp() override {
        auto player = std::make_shared<Varnik::Model::GameData>();
        player->CharacterLevel = 10;
        player->Pets = {Owned("Pet.Tabby", 7), Owned("Pet.Mole", 0)};
        world.LogIn(player);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The battle test runs the game inside this process, so the game's globals are reset after
    // every test and do not carry over into the next. The world still exists at this point.
    void TearDown() override { Varnik::Game::ReplayVerifier::ResetGameGlobals(false); }

    // A copy of the template in the scene, showing `pet` once started.
    std::shared_ptr<Gui_CardItemBehavior> Card(const std::shared_ptr<PlayerPetItem>& pet) {
        // An unknown template gives null, which is passed on so that the caller's assertion
        // reports it. A copy without the card component also ends in a null result.
        auto copy = world.engine->Templates().Instantiate(PetCardPath);
        if (!copy) return nullptr;
        auto card = copy->GetComponent<Gui_CardItemBehavior>();
        // The pet is given before the copy's first frame, so the card has to hold on to it until
        // it has started. Three frames then leave time for the start and the drawing.
        if (card) card->PerformDisplay(pet);
        for (int i = 0; i < 3; ++i) world.engine->Step(Dt);
        return card;
    }

    LoggedInWorld world;
};

TEST_F(PetCardLayout, TheTemplatesCardItemShowsAnOwnedPetsLevelAndPicture) {
    ASSERT_TRUE(world.engine->Templates().Contains(PetCardPath));
    struct Case {
        const char* Pet;
        int32_t Level;
        const char* Shown;  // a level of 0 shows 1
    };
    for (const Case& c : {Case{"Pet.Tabby", 7, "7"}, Case{"Pet.Mole", 0, "1"}}) {
        SCOPED_TRACE(c.Pet);
        // A new record with the same key and level as the player's pet, so the face is drawn from
        // what is passed in and not from the player's list.
        auto pet = Owned(c.Pet, c.Level);
        auto card = Card(pet);
        ASSERT_NE(card, nullptr);
        // One display request must lead to one redraw, although it came before the start and three
        // frames have run since.
        EXPECT_EQ(card->RedrawCount(), 1);
        auto level = card->CardLevelText.Lock();
        ASSERT_NE(level, nullptr) << "the level text is the layout's";
        EXPECT_EQ(level->text().str(), c.Shown);
        // The picture the card image factory made, under the item, is the pet's.
        auto picture = card->CardItem.Lock();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Key().str(), c.Pet);
        // The picture must hang directly under the card's own object, so that it moves and hides
        // together with the card.
        EXPECT_EQ(picture->Owner()->Parent(), card->Owner());
        // The layout's energy group and its food icon are where the item looks.
        EXPECT_NE(card->EnergyGroup(), nullptr);
        EXPECT_NE(card->FoodIcon(), nullptr);
        EXPECT_NE(card->MenuBtn.Lock(), nullptr) << "the toggle is added to each copy";
    }
}

TEST_F(PetCardLayout, TheResourceModuleProducesTheCardItemFromTheTemplateUnderBothTypes) {
    auto* mapper = Tessil::Dez::Mapping::DezMapper::Global().get();
    ASSERT_NE(mapper, nullptr);
    // The producer is chosen by type and the string names the copy. Asking for the interface type
    // below must lead to the same template.
    auto item = mapper->Produce<Gui_CardItemBehavior>(String("Deck_3"));
    ASSERT_NE(item, nullptr);
    auto tree = item->Owner()->GetComponent<Tessil::LudraDez::DezTreeComponent>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Id.str(), "Deck_3") << "the name becomes the copy's tree id";
    auto view = mapper->Produce<Varnik::Views::ICardItemView>(String("Deck_4"));
    ASSERT_NE(view, nullptr);
    // The interface pointer has to point at a real card item, since another view of the same
    // interface would pass the null check alone.
    EXPECT_NE(dynamic_cast<Gui_CardItemBehavior*>(view.get()), nullptr);
    EXPECT_NE(view->Placement(), item->Owner()) << "each produce makes a new copy";
}

TEST_F(PetCardLayout, TheSampleBattleKeepsItsResultLineWithItsPetCardsShowingTheLayoutsFace) {
    Varnik::Views::SceneRunOptions o;
    o.Level = "Battle_1_1";
    // The recorded result is compared for exactly this level, seed, frame time and scenario.
    // Changing one of them can change the line and call for a new expected file.
    o.Seed = 7;
    o.Dt = Dt;
    o.Setup = Varnik::Views::MakeSceneScenarioReader().ReadFile(Content + "/scenarios/board_battle_won.json");
    // Has to come before Start, because the options are moved into the runner there and are not
    // used afterwards.
    VarnikScripts::GuiComponent::AddGameSceneGuiLayer(o);
    // Runs on the world's engine, so the battle's objects appear among the root objects searched
    // below.
    Varnik::Views::GameSceneRunner runner(*world.engine);
    // Adding a pet card throws no missing template now.
    ASSERT_NO_THROW(runner.Start(std::move(o)));
    std::vector<std::shared_ptr<Gui_CardItemBehavior>> faces;
    // Looks for at most 600 frames, ten seconds of play, and stops after the first frame in which
    // a face is found or when the battle ends. All roots of that frame are searched, so several
    // faces can be collected.
    for (int i = 0; i < 600 && faces.empty() && !runner.Finished(); ++i) {
        runner.Step(Dt);
        for (const auto& root : world.engine->RootObjects())
            if (root && root->IsAlive())
                for (const auto& pet : root->GetComponentsInChildren<Varnik::Views::GamePetComponent>(true))
                    if (auto face = std::dynamic_pointer_cast<Gui_CardItemBehavior>(pet->CardItem()))
                        faces.push_back(face);
    }
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(faces.empty()) << "no pet card got the layout's face";
    for (const auto& face : faces) {
        EXPECT_EQ(face->UseState(), Varnik::ClientModel::CardUseState::Game);
        EXPECT_NE(face->CardLevelText.Lock(), nullptr);
    }
    // Goes on from the frame where the search stopped, so the result covers one whole battle with
    // the card faces in it.
    runner.PlayToEnd();
    const auto& result = runner.GetResult();
    // The exit code is checked first, so a run that broke off reports its own failure text and not
    // a puzzling difference between two lines.
    ASSERT_EQ(result.Code, Varnik::Game::RunExitOk) << result.Failure;
    // The faces only draw the battle. If they influenced play, the line would differ from the
    // recorded one.
    EXPECT_EQ(Varnik::Game::FormatRunResult(result.Line),
              LastResultLine(Read(Content + "/scenarios/board_battle_won.expected")));
}

}  // namespace
