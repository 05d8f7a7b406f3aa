// The call that carries a changed attack deck's pets to the rules: the text
// it is recorded with, bounded so that a game file's check takes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/ScriptCommands.h"
#include "model/player/PlayerPetItem.h"

namespace {

using namespace Varnik::Game;

// The level goes in exactly as given, so a case can hand over 0 or 5000 and watch the call bring
// it into range.
std::shared_ptr<Varnik::Model::PlayerPetItem> Pet(const std::string& key, int32_t level) {
    auto pet = std::make_shared<Varnik::Model::PlayerPetItem>();
    pet->Pet = Tessil::String(key);
    pet->Level = level;
    return pet;
}

TEST(DeckReloadCall, TheDecksPetsAsKeyAndLevelWithinTheCallsBounds) {
    struct Case {
        const char* Name;
        std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>> Pets;
        std::string Text;
    };
    // Seven pets are one more than the call carries, so "Pet.6" must be missing from the expected
    // text.
    std::vector<std::shared_ptr<Varnik::Model::PlayerPetItem>> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(Pet("Pet." + std::to_string(i), 2));
    // In the last case the first entry takes 202 characters, and a comma with the second entry
    // would bring the text to 265. The second is dropped whole, not cut.
    const Case cases[] = {
        {"two pets", {Pet("Pet.Hawk", 3), Pet("Pet.Mole", 1)}, "Pet.Hawk:3,Pet.Mole:1"},
        {"an empty deck", {}, ""},
        {"empty slots and keys are left out", {nullptr, Pet("", 4), Pet("Pet.Hawk", 1)}, "Pet.Hawk:1"},
        {"levels kept within 1 to 1000", {Pet("Pet.Hawk", 0), Pet("Pet.Mole", 5000)}, "Pet.Hawk:1,Pet.Mole:1000"},
        {"at most six", seven, "Pet.0:2,Pet.1:2,Pet.2:2,Pet.3:2,Pet.4:2,Pet.5:2"},
        // Entries past the text's bound are left out whole.
        {"the text's bound", {Pet(std::string(200, 'k'), 1), Pet(std::string(60, 'm'), 1)}, std::string(200, 'k') + ":1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScriptCall call = ReloadMySkillsCall(c.Pets);
        EXPECT_EQ(call.Function, "ReloadMySkills");
        // This has to stop the test on failure, because the next line indexes the first argument.
        ASSERT_EQ(call.Arguments.size(), 1u);
        EXPECT_EQ(std::get<std::string>(call.Arguments[0]), c.Text);
        EXPECT_EQ(ScriptCallFault(call), "") << "a game file's check takes the call";
    }
    // The check refuses the same function without its argument, and with a number where the text
    // belongs, so the empty fault expected above is a real answer.
    EXPECT_NE(ScriptCallFault(ScriptCall{"ReloadMySkills", {}}), "");
    EXPECT_NE(ScriptCallFault(ScriptCall{"ReloadMySkills", {ScriptArgument(3)}}), "");
}

}  // namespace
