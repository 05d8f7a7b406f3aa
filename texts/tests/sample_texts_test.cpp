// The sample content holds the texts that its pets, sticks, levels, boot
// messages and server results show: none may come out as a marker or empty.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/data/DataExtensions.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/StickInfo.h"
#include "texts/ClientText.h"
#include "texts/EnumTexts.h"
#include "texts/TextHelper.h"
#include "texts/tests/TextsTestSupport.h"

using namespace Tessil;
using namespace Varnik;
using namespace Varnik::Model;
using namespace VarnikTextsTest;
using Varnik::Data::ClientText;

namespace {

// Reads the bytes unchanged, since the file is opened as binary. A file that cannot be opened
// gives an empty string and no error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only a marker at the very start counts, because rfind with position 0 tests the prefix; a marker
// further inside the text is not noticed.
bool IsMarked(const std::string& text) {
    for (const char* marker : {TextHelper::MissingText, TextHelper::MissingDescription, TextHelper::MissingPreview})
        if (text.rfind(marker, 0) == 0) return true;
    return false;
}

// Evaluates the expression once and reports its source text on failure. The do-while makes it a
// single statement, so it can be the body of a loop without braces, and EXPECT lets the remaining
// texts be checked after a failure.
#define EXPECT_WORDS(expr)                                   \
    do {                                                     \
        const std::string shown_ = (expr);                   \
        EXPECT_FALSE(shown_.empty()) << #expr;               \
        EXPECT_FALSE(IsMarked(shown_)) << #expr << ": " << shown_; \
    } while (0)

// Loads the sample content afresh for each test, after the base class has done its own set-up.
class SampleTexts : public TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        // Definitions come from the data file, and the client texts and NPC names from the XML
        // read next; the tests below need both.
        DataExtensions::LoadFromFile(String(VARNIK_SOURCE_DIR "/content/sample/data.json"), false,
                                     DataConflictMode::Override);
        Infos::InfoLoader::ReadTextXml(ReadFile(VARNIK_SOURCE_DIR "/content/sample/text.xml"));
    }
};

// Walks the enum's reflected members, so a member added later without a text fails here with no
// change to the test.
template <class E>
void ExpectAllMembersTold() {
    for (const auto& member : ClassOf<E>().EnumMembers()) {
        SCOPED_TRACE(member.Name);
        EXPECT_WORDS(Texts::EnumText<E>::GetText(static_cast<E>(member.Value)));
    }
}

}  // namespace

TEST_F(SampleTexts, EveryClientTextHasWords) {
    for (std::string_view key : ClientText::Keys()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_FALSE(ClientText::GetText(key).empty());
    }
    // Exact wordings show that the sample's own texts are read and that arguments land in their
    // places: level 2 gives "第2关 通过！".
    EXPECT_EQ(ClientText::Boot_LoginGame_Start(), "正在进入游戏……");
    EXPECT_EQ(ClientText::GetLevelClearedTitleFormat(2), "第2关 通过！");
    EXPECT_EQ(ClientText::GetPhrase_NumPieceFormat(3, "寿司"), "3个寿司");
    EXPECT_EQ(ClientText::GetKeyEvent_SystemOpenedFormat("招财猫"), "招财猫 is open!");
}

TEST_F(SampleTexts, PetsAndWhatTheirCardsShow) {
    const auto pets = DataStorage::GetObjects<PetInfo>();
    // Without this stop, a load that yields no pets would let the loop pass with nothing checked.
    ASSERT_FALSE(pets.empty());
    for (const auto& pet : pets) {
        // The key is taken from the store, so the lookups by key and by object below concern the
        // same pet.
        const String key = DataStorage::GetDataId(Value(std::static_pointer_cast<Object>(pet)));
        SCOPED_TRACE(key.str());
        EXPECT_WORDS(TextHelper::GetPetName(key));
        EXPECT_WORDS(TextHelper::GetPetName(pet));
        EXPECT_WORDS(TextHelper::GetPetDescription(key));
        EXPECT_WORDS(Texts::GetText(pet->Rare));
        EXPECT_WORDS(Texts::GetText(pet->FavorateFood));
        EXPECT_WORDS(Texts::GetText(pet->Profession));
        EXPECT_WORDS(Texts::GetText(pet->AttackSkill));
        EXPECT_WORDS(Texts::GetDescription(pet->AttackSkill));
        EXPECT_WORDS(Texts::GetPreview(pet->AttackSkill));
        EXPECT_WORDS(Texts::GetText(pet->DefendSkill));
        EXPECT_WORDS(Texts::GetDescription(pet->DefendSkill));
        EXPECT_WORDS(Texts::GetText(pet->AttackBuff));
        EXPECT_WORDS(Texts::GetDescription(pet->AttackBuff));
        EXPECT_WORDS(Texts::GetText(pet->DefendBuff));
        EXPECT_WORDS(Texts::GetDescription(pet->DefendBuff));
        for (const auto& a : pet->AttackAbilities) EXPECT_WORDS(Texts::GetText(a->Ability));
        for (const auto& a : pet->DefendAbilities) EXPECT_WORDS(Texts::GetText(a->Ability));
        // The pointers are borrowed from the pet, which the list keeps alive. Any of the three may
        // be null and is then skipped.
        for (const auto* upgrades : {pet->Upgrades.get(), pet->AttackUpgrades.get(), pet->DefendUpgrades.get()})
            if (upgrades)
                for (SkillUpgradeTypes step : upgrades->Items) EXPECT_WORDS(Texts::GetText(step));
    }
}

TEST_F(SampleTexts, Sticks) {
    const auto sticks = DataStorage::GetObjects<StickInfo>();
    ASSERT_FALSE(sticks.empty());
    for (const auto& stick : sticks) {
        const String key = DataStorage::GetDataId(Value(std::static_pointer_cast<Object>(stick)));
        SCOPED_TRACE(key.str());
        EXPECT_WORDS(TextHelper::GetStickName(key));
        // No arguments are passed, so placeholders may remain in the text; the check is only that
        // there are words. The two sides read different fields, hence both calls.
        EXPECT_WORDS(TextHelper::GetStickDescription(PlayerSides::MySide, key));
        EXPECT_WORDS(TextHelper::GetStickDescription(PlayerSides::DefenderSide, key));
        EXPECT_WORDS(Texts::GetText(stick->MatchPopMode));
        EXPECT_WORDS(Texts::GetDescription(stick->MatchPopMode));
        for (const auto& a : stick->AttackAbilities) EXPECT_WORDS(Texts::GetDescription(a->Ability));
        for (const auto& a : stick->DefendAbilities) EXPECT_WORDS(Texts::GetDescription(a->Ability));
    }
}

TEST_F(SampleTexts, ResultsLevelsAndOpponents) {
    ExpectAllMembersTold<AccountStatusCode>();
    ExpectAllMembersTold<VarnikStatusCode>();
    ExpectAllMembersTold<KickedReasons>();
    ExpectAllMembersTold<SkillStatusCode>();
    ExpectAllMembersTold<ChallengePhase>();
    ExpectAllMembersTold<LevelTypes>();
    ExpectAllMembersTold<LevelDifficulty>();
    ExpectAllMembersTold<PetFoodType>();
    ExpectAllMembersTold<RareValue>();
    ExpectAllMembersTold<CardProfession>();
    ExpectAllMembersTold<StickMatchPopMode>();
    // An empty table would make the loop below pass without a single check.
    ASSERT_GT(Infos::TextInfoManager::NpcName().Count(), 0);
    // A number without an entry comes back as that number in digits, so a result equal to its own
    // index means a gap in the table.
    for (int32_t n = 0; n < Infos::TextInfoManager::NpcName().Count(); ++n)
        EXPECT_NE(TextHelper::GetNpcName(n), std::to_string(n));
    // The index is reduced by the table's size, so this name depends on the entries and on how
    // many there are.
    EXPECT_EQ(TextHelper::GetNpcName(12), "张胖胖");
}
