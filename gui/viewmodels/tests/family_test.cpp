// The family as the registry sees it: its order, its keys, its marker, the
// property names of its records and the shared instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/base/Exceptions.h"
#include "framework/reactive/DezTree.h"
#include "gui/viewmodels/tests/ViewModelTestSupport.h"
#include "model/definitions/PetInfo.h"
#include "model/definitions/ShopCardItem.h"

namespace Varnik::ClientModel::Testing {
namespace {

using Tessil::ObjectType;
using Tessil::String;
using Tessil::Value;

// The list is pinned twice: a few positions are spelled out, then every position is compared with
// RegistrationOrder. A record added to or moved in the table shifts the entries after it, so the
// fixed indexes and the count of 44 must change with it.
TEST_F(ViewModelTest, RegistersTheEnumThenTheRecordsInTableOrderOnce) {
    ClientModelFormatter again;  // a second construction registers nothing
    ClientModelFormatter::Initialize();
    auto family = ObjectType::GetFamily(String("Client/ClientModel.ktype"));
    ASSERT_TRUE(family);
    const auto& types = family->TypeInfos();
    // One enum and 43 records make 44. This is an ASSERT because the lines below index up to 43
    // and would run past the end of a shorter list.
    ASSERT_EQ(types.size(), 44u);
    // The enum's key starts with a percent sign and the record keys do not; lookups by key have to
    // include it.
    EXPECT_EQ(types[0]->FullName(), "%Client/ClientModel.ktype|CardUseState");
    // Records are numbered from 1 in the table.
    EXPECT_EQ(types[1]->FullName(), "Client/ClientModel.ktype|CommonDialogVo");
    EXPECT_EQ(types[4]->FullName(), "Client/ClientModel.ktype|OkDialogVo");
    EXPECT_EQ(types[29]->FullName(), "Client/ClientModel.ktype|ErrorResultVo");
    EXPECT_EQ(types[35]->FullName(), "Client/ClientModel.ktype|RewardAssessmentVo");
    EXPECT_EQ(types[43]->FullName(), "Client/ClientModel.ktype|SiteChestPreviewDialogVo");
    const auto order = ClientModelFormatter::RegistrationOrder();
    // The loop takes its bound from order but also indexes types, so the sizes must agree first.
    ASSERT_EQ(order.size(), types.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(types[i]->Type()->Name(), order[i]);
        EXPECT_TRUE(types[i]->AliasName().empty()) << order[i];
    }
}

// Each lookup is compared with the entry found by key, so a second registration of the same class
// under another name would show up here as a different entry.
TEST_F(ViewModelTest, KeysClassesAndFullNamesResolveToOneEntry) {
    auto byKey = ObjectType::GetTypeInfo(String("Client/ClientModel.ktype|OkDialogVo"));
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey, ObjectType::GetTypeInfo(&OkDialogVo::StaticClass()));
    EXPECT_EQ(byKey, ObjectType::GetTypeInfo(String("Varnik.ClientModel.OkDialogVo")));
    auto state = ObjectType::GetTypeInfo(String("%Client/ClientModel.ktype|CardUseState"));
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->IsEnum());
    EXPECT_EQ(state->Type(), &Tessil::ClassOf<CardUseState>());
    // The marker: a plain entry under its full name.
    auto marker = ObjectType::GetClassTypeInfo(String("Varnik.ClientModel.ClientModel"));
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->Type(), &ClientModel::StaticClass());
    // Unlike the records, the marker has no record functions, so it can be found by name but not
    // written or cloned through them.
    EXPECT_FALSE(marker->HasFunctions());
    // The abstract base is no entry of its own.
    EXPECT_FALSE(ObjectType::GetTypeInfo(&ViewObject::StaticClass()));
}

// The catalog and the registration order must name the same records. Both mismatches are tried on
// local catalogs passed to BuildFamily, one record short and then one too many.
TEST_F(ViewModelTest, ARecordLeftOutOfTheFilesOrTheOrderFailsNamingIt) {
    // Everything the files offer, less one.
    const auto all = ClientModelFormatter::Catalog();
    // The reduced catalog is built by copying entries, filtered on the short class name; the error
    // is then expected to give the full key.
    Tessil::FamilyCatalog missing;
    for (const auto& [name, entry] : all.Entries())
        if (name != "WinVo") missing.Add(entry);
    // A try block is used instead of EXPECT_THROW because the message has to be inspected. An
    // exception of another type is not caught here and fails the test.
    try {
        ClientModelFormatter::BuildFamily(missing);
        FAIL() << "a family without WinVo was built";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_NE(e.Message().find("Client/ClientModel.ktype|WinVo"), std::string::npos) << e.Message();
    }
    // A record the files offer but the order does not name.
    auto extra = ClientModelFormatter::Catalog();
    // DialogItem is a real record type from another namespace, so the entry itself can be built
    // and only its absence from the order is at issue.
    extra.Add(ClientModelRecord<Functions::DialogItem>());
    try {
        ClientModelFormatter::BuildFamily(extra);
        FAIL() << "a family with a stray record was built";
    } catch (const Tessil::InvalidOperationException& e) {
        EXPECT_NE(e.Message().find("DialogItem"), std::string::npos) << e.Message();
    }
}

// Whole lists are compared, so a missing, additional, renamed or reordered property fails the row.
// Names must match in spelling and capitals, as in OffSetPos beside OffsetX.
TEST_F(ViewModelTest, PropertyNamesFollowTheFieldOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        Value record;
        Names names;
    };
    // Rows with an empty list state that the record offers no properties at all, which is
    // different from leaving the record out of the table.
    const Case cases[] = {
        {Value(std::make_shared<OkDialogVo>()), {"ForceClose", "Align", "Message", "OnOk"}},
        {Value(std::make_shared<YesNoDialogVo>()), {"ForceClose", "Align", "Message", "OnYes", "OnNo"}},
        {Value(std::make_shared<CommonDialogVo>()), {"ButtonText", "ContentText", "OnClick"}},
        {Value(std::make_shared<ErrorResultVo>()), {"Message", "StatusCode", "CallBack"}},
        {Value(std::make_shared<AndroidCPLoginVo>()),
         {"Operator", "OpUserId", "OpUserName", "OpToken", "OpProductCode"}},
        {Value(UserNameInputVo::Empty()), {}},
        {Value(SettingVo::Empty()), {}},
        {Value(std::make_shared<FingerTipsVo>()), {"Direction", "Obj", "OffsetX", "OffsetY", "ReturnIndex"}},
        {Value(std::make_shared<ChestDetailVo>()), {"Pos", "OffSetPos", "ChestType", "RankLevel", "CharacterLevel"}},
        {Value(std::make_shared<HotpotDetailVo>()), {"RankLV", "Quality", "Pos", "OffSetPos", "Type"}},
        {Value(std::make_shared<CardInfoVo>()), {"Pet", "State", "EquipIndex", "Side"}},
        {Value(std::make_shared<TutorialMessageVo>()),
         {"Message", "Character", "RightSideMode", "ImgId", "Align", "Mode", "CallBack"}},
        {Value(std::make_shared<SiteChestPreviewDialogVo>()), {"FoodType", "Pets"}},
        {Value(std::make_shared<QuestDetailDialogVo>()), {"Quest", "NavigateCallBack", "ClaimCallBack"}},
        {Value(std::make_shared<CharacterAbilityDialogVo>()), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ObjectType::GetPropertyNames(c.record), c.names) << c.record.ToString();
    // STREQ compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(OkDialogVoFields::OnOk, "OnOk");
}

TEST_F(ViewModelTest, SharedInstancesAreMadeOnceAndNeverHandedOutByAClone) {
    EXPECT_EQ(WinVo::Empty(), WinVo::Empty());
    EXPECT_NE(WinVo::Empty(), nullptr);
    // The two pointers have different types, so both are reduced to plain addresses before
    // comparing. Each class must have an instance of its own.
    EXPECT_NE(static_cast<const void*>(AchievementVo::Empty().get()),
              static_cast<const void*>(BattleDetalVo::Empty().get()));
    // LoseVo has two shared instances, told apart by Cancelled alone.
    EXPECT_FALSE(LoseVo::Lose()->Cancelled);
    EXPECT_TRUE(LoseVo::Cancel()->Cancelled);
    EXPECT_EQ(LoseVo::Lose(), LoseVo::Lose());
    // A clone without a target is a new record, not the shared one.
    auto copy = ObjectType::CloneObject(Value(DefenseSetupVo::Empty())).ObjectAs<DefenseSetupVo>();
    ASSERT_TRUE(copy);
    // The two checks belong together: a different object, yet equal content.
    EXPECT_NE(copy, DefenseSetupVo::Empty());
    EXPECT_TRUE(ObjectType::ObjectEquals(Value(copy), Value(DefenseSetupVo::Empty())));
}

TEST_F(ViewModelTest, TextFormsShowTheContentAndMaskTheOperatorToken) {
    CommonDialogVo dialog;
    dialog.ContentText = String("请开启网络连接");
    EXPECT_EQ(dialog.ToString(), "请开启网络连接");

    auto login = std::make_shared<AndroidCPLoginVo>();
    login->Operator = String("op");
    login->OpUserName = String("bob");
    // The token is a distinctive string, so finding it anywhere in the text means that it leaked.
    login->OpToken = String("tok-secret-42");
    const std::string text = login->ToString();
    EXPECT_EQ(text.find("tok-secret-42"), std::string::npos) << text;
    // The mask is six asterisks for this token of 13 characters and also for an absent one, so it
    // gives away neither length nor presence.
    EXPECT_NE(text.find("OpToken: ******"), std::string::npos) << text;
    EXPECT_NE(text.find("OpUserName: bob"), std::string::npos) << text;
    // Absent, it is masked all the same.
    EXPECT_NE(AndroidCPLoginVo().ToString().find("OpToken: ******"), std::string::npos);
    // The state monitor's preview of the property holding it is that text form.
    auto tree = std::make_shared<Tessil::Dez::VirtualDom::DezTree>();
    tree->SetData("Account.CPUserInfo", Value(login));
    const std::string preview = tree->FindNode("Account.CPUserInfo")->GetBreifString();
    // Checking for the user name as well keeps an empty preview from passing.
    EXPECT_EQ(preview.find("tok-secret-42"), std::string::npos) << preview;
    EXPECT_NE(preview.find("OpUserName: bob"), std::string::npos) << preview;
}

TEST_F(ViewModelTest, PetLevelUpFindsOnlyAPetDefinitionUnderItsKey) {
    auto pet = std::make_shared<Model::PetInfo>();
    // Shop_Cat is a stored key whose definition is of another type, which separates a failed type
    // match from a failed lookup.
    VarnikModelTest::Store({{"Pet_Cat", {pet}}, {"Shop_Cat", {std::make_shared<Model::ShopCardItem>()}}});
    PetLevelUpVo vo;
    vo.Pet = String("Pet_Cat");
    // The stored object itself is returned, not a copy of it.
    EXPECT_EQ(vo.GetPetObject(), pet);
    vo.Pet = String("Shop_Cat");
    EXPECT_EQ(vo.GetPetObject(), nullptr);
    vo.Pet = String("Nothing");
    EXPECT_EQ(vo.GetPetObject(), nullptr);
    // A default-constructed key gives a null result like an unknown key, so callers need no check
    // before asking.
    vo.Pet = String();
    EXPECT_EQ(vo.GetPetObject(), nullptr);
}

}  // namespace
}  // namespace Varnik::ClientModel::Testing
