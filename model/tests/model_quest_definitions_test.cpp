// Quest definitions, sites, icons and the defaults of the condition bases.
#include <string>
#include <vector>

#include "framework/core/environment/Environment.h"
#include "framework/core/environment/Logs.h"
#include "framework/core/testing/CollectingDevice.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/definitions/PetInfo.h"
#include "model/quest/QuestInfo.h"
#include "model/quest/QuestModelFormatter.h"
#include "model/quest/ShipPosition.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"
#include "model/tests/ModelTestSupport.h"

using namespace Tessil;
using namespace VarnikModelTest;
namespace M = Varnik::Model;
namespace QM = Varnik::QuestModel;

namespace QuestDefinitionKinds {

inline constexpr const char* TessilNamespace = "QuestDefinitionKinds";

// Kinds that override nothing.
#define QDK_FIELDS_Plain(F)
// The field list is empty and no method is overridden, so calls on these two classes reach the
// answers of the condition bases themselves.
class ClientCondition_Plain : public QM::ClientQuestCondition {
    TESSIL_RECORD(ClientCondition_Plain, QM::ClientQuestCondition, QDK_FIELDS_Plain)
};
class ServerCondition_Plain : public QM::ServerQuestCondition {
    TESSIL_RECORD(ServerCondition_Plain, QM::ServerQuestCondition, QDK_FIELDS_Plain)
};

}  // namespace QuestDefinitionKinds

namespace {

class QuestDefinitions : public ModelTest {
protected:
    // Runs before every test in the fixture; the base set-up comes first, then the quest family is
    // initialised on top of it.
    void SetUp() override {
        ModelTest::SetUp();
        QM::QuestModelFormatter::Initialize();
    }
};

// Builds a text entry that is not yet stored; a test makes it reachable by passing it to Store
// under a key.
std::shared_ptr<M::ClientTextInfo> TextRecord(const char* text, const char* description) {
    auto record = std::make_shared<M::ClientTextInfo>();
    record->Text = text;
    record->Description = description;
    return record;
}

}  // namespace

TEST_F(QuestDefinitions, NewRecordsHaveEmptyListsAndNoObjects) {
    QM::QuestInfo quest;
    EXPECT_EQ(quest.Type, QM::QuestTypes::None);
    // An unset key is null, not merely empty; later tests cover both forms.
    EXPECT_TRUE(quest.Text.IsNull());
    EXPECT_EQ(quest.Icon, nullptr);
    EXPECT_EQ(quest.Reward, nullptr);
    EXPECT_TRUE(quest.PreConditions.empty() && quest.Items.empty() && quest.Completions.empty() &&
                quest.InputConditionQuests.empty() && quest.NextQuests.empty());
    QM::QuestConditionItem item;
    EXPECT_EQ(item.GameMode, QM::GameModeConditions::Any);
    EXPECT_TRUE(item.ServerConditions.empty() && item.ClientConditions.empty());
    QM::SiteInfo site;
    // Not every enum defaults to a None value: a new site already has a favourite food, and the
    // hotpot icon and ship position below also start with a real kind.
    EXPECT_EQ(site.FavFood, M::PetFoodType::EnergyBall);
    EXPECT_EQ(site.BankingCurrency, M::CurrencyTypes::None);
    EXPECT_TRUE(site.InitialQuests.empty() && site.PreviewPets.empty());
    EXPECT_EQ(QM::QuestIcon_Hotpot().Type, M::HotpotTypes::Card);
    EXPECT_EQ(QM::ShipPositionItem().Type, QM::ShipPositionTypes::Homeland);
}

TEST_F(QuestDefinitions, QuestNameCarriesItsStep) {
    // The entry t.blank exists but its Text was never set, which must be told apart from a key
    // that finds nothing.
    Store({{"t.harbour", {TextRecord("Harbour", "Sail out")}}, {"t.blank", {std::make_shared<M::ClientTextInfo>()}}});
    struct Case {
        const char* Text;
        int32_t Step;
        const char* Name;
    };
    // The step is appended only when it is above zero: 1 gives "Harbour(1)", while 0 and -3 give
    // plain "Harbour". A missing or null key gives an empty name whatever the step, but the blank
    // entry is found, so step 2 gives "(2)".
    const Case cases[] = {
        {"t.harbour", 0, "Harbour"}, {"t.harbour", -3, "Harbour"},  {"t.harbour", 1, "Harbour(1)"},
        {"t.harbour", 2, "Harbour(2)"}, {"t.missing", 4, ""},        {nullptr, 2, ""},
        {"t.blank", 2, "(2)"},
    };
    for (const auto& c : cases) {
        QM::QuestInfo quest;
        quest.Text = c.Text;
        quest.QuestStep = c.Step;
        // The null row needs a substitute here, because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(quest.GetQuestName(), c.Name) << (c.Text ? c.Text : "null") << " " << c.Step;
    }
    QM::QuestInfo quest;
    quest.Text = "t.harbour";
    EXPECT_EQ(quest.GetQuestDescription(), "Sail out");
    quest.Text = "t.missing";
    EXPECT_EQ(quest.GetQuestDescription(), "");
}

TEST_F(QuestDefinitions, OnlyTheThreeKindsAreKeptWhenClaimed) {
    // The values 4 and -1 show that the rule accepts just the three listed kinds; a check for
    // anything other than None would fail on them.
    const std::pair<QM::QuestTypes, bool> cases[] = {{QM::QuestTypes::None, false},
                                                     {QM::QuestTypes::MainQuest, true},
                                                     {QM::QuestTypes::SideQuest, true},
                                                     {QM::QuestTypes::RewardQuest, true},
                                                     {static_cast<QM::QuestTypes>(4), false},
                                                     {static_cast<QM::QuestTypes>(-1), false}};
    for (const auto& [type, kept] : cases) {
        QM::QuestInfo quest;
        quest.Type = type;
        EXPECT_EQ(quest.ShouldStoreInCompletedList(), kept) << static_cast<int>(type);
    }
}

TEST_F(QuestDefinitions, LookUpsFindTheirKindOnly) {
    auto site = std::make_shared<QM::SiteInfo>();
    auto npc = std::make_shared<QM::NpcInfo>();
    auto dialog = std::make_shared<M::DialogHolderInfo>();
    auto side = std::make_shared<M::SideLevelInfo>();
    auto text = TextRecord("T", "D");
    auto pet = std::make_shared<M::PetInfo>();
    // Keys of every kind share one store, so a key can lead to an object of a kind the caller did
    // not ask for.
    Store({{"site.1", {site}}, {"npc.1", {npc}}, {"dlg.1", {dialog}}, {"side.1", {side}}, {"t.1", {text}},
           {"pet.1", {pet}}});
    QM::QuestInfo quest;
    quest.Text = "t.1";
    quest.SiteIntroDialog = "dlg.1";
    quest.IntroDialog = "dlg.1";
    quest.OutroDialog = "site.1";  // a key of another kind
    quest.OwnerSite = "site.1";
    quest.BindingSideLevel = "side.1";
    // Shared pointers compare by address, so a look-up must return the stored instance itself, not
    // an equal copy.
    EXPECT_EQ(quest.GetTextObject(), text);
    EXPECT_EQ(quest.GetSiteIntroDialogObject(), dialog);
    EXPECT_EQ(quest.GetIntroDialogObject(), dialog);
    // The key does exist, but it leads to a site, so the dialog look-up answers null.
    EXPECT_EQ(quest.GetOutroDialogObject(), nullptr);
    EXPECT_EQ(quest.GetOwnerSiteObject(), site);
    EXPECT_EQ(quest.GetBindingSideLevelObject(), side);
    // An empty key and a null key are both treated as no reference and give null.
    quest.OwnerSite = "";
    quest.BindingSideLevel = String();
    EXPECT_EQ(quest.GetOwnerSiteObject(), nullptr);
    EXPECT_EQ(quest.GetBindingSideLevelObject(), nullptr);

    QM::QuestConditionItem item;
    EXPECT_EQ(item.GetTitleObject(), nullptr);
    item.Title = "t.1";
    EXPECT_EQ(item.GetTitleObject(), text);

    site->SiteNpc = "npc.1";
    EXPECT_EQ(site->GetSiteNpcObject(), npc);
    // The site's own key is a valid entry of the wrong kind, so the npc look-up gives null as
    // well.
    site->SiteNpc = "site.1";
    EXPECT_EQ(site->GetSiteNpcObject(), nullptr);
    site->SiteNpc = "";
    EXPECT_EQ(site->GetSiteNpcObject(), nullptr);

    QM::QuestIcon_Pet icon;
    EXPECT_EQ(icon.GetPetObject(), nullptr);
    // Nothing is stored under pet.9, so a well-formed key without an entry gives null, just like
    // the unset key before it.
    icon.Pet = "pet.9";
    EXPECT_EQ(icon.GetPetObject(), nullptr);
    icon.Pet = "pet.1";
    EXPECT_EQ(icon.GetPetObject(), pet);
}

TEST_F(QuestDefinitions, SiteWithoutNpcIsReported) {
    auto recorder = std::make_shared<Tessil::Testing::CollectingDevice>(Tessil::Testing::CollectingDevice::Queueing::WhenPumped,
                                                                        "quest-test");
    // The recorder has to be installed before the checks run, since it is what collects their
    // error messages.
    Environment::InitializeDevice(recorder);
    QM::SiteInfo site;
    EXPECT_FALSE(site.CheckSiteNpc("site.7"));
    site.SiteNpc = "";
    EXPECT_FALSE(site.CheckSiteNpc("site.8"));
    site.SiteNpc = "npc.1";
    // This test stores nothing under npc.1, yet the check passes: it asks only whether a key is
    // set, not whether the key finds an npc.
    EXPECT_TRUE(site.CheckSiteNpc("site.9"));
    Environment::ResetForTests();
    // The local shared pointer keeps the recorder alive after the reset. The whole list is
    // compared, so both the null and the empty key must be reported, in call order with the name
    // passed in, and site.9 must add nothing.
    EXPECT_EQ(recorder->Errors(), (std::vector<std::string>{"Site npc is empty : site.7", "Site npc is empty : site.8"}));
}

TEST_F(QuestDefinitions, ConditionBasesAnswerNeutrally) {
    QuestDefinitionKinds::ClientCondition_Plain client;
    FunctionContext context(String("Game.PopFood"));
    EXPECT_TRUE(client.EventKeys().empty());
    // The base condition counts no progress, so a kind that does not override this method stays at
    // 0 for any event.
    EXPECT_EQ(client.CheckCondition(&context), 0);
    EXPECT_EQ(client.GetText(10), "");
    QuestDefinitionKinds::ServerCondition_Plain server;
    EXPECT_TRUE(server.EventKeys().empty());
    EXPECT_FALSE(server.ActualValueMode());
    // The base answers without needing its first argument, so null is accepted here and in the
    // completion check below.
    EXPECT_EQ(server.CheckCondition(nullptr, &context), 0);
    EXPECT_FALSE(server.CheckIsComplated(nullptr));
    EXPECT_EQ(server.GetText(10), "");
    // The type information must mark both bases as abstract; only derived kinds such as
    // QuestIcon_Pet are created.
    EXPECT_TRUE(QM::QuestIcon::StaticClass().IsAbstract());
    EXPECT_TRUE(QM::QuestCompletion::StaticClass().IsAbstract());
}
