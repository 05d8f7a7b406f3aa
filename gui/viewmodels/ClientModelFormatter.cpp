#include "gui/viewmodels/ClientModelFormatter.h"

#include <atomic>

namespace Varnik::ClientModel {

namespace {

// The family's registration order: the enum first, then the records in the
// order the windows' callers have always seen them.
constexpr std::string_view Order[] = {
    "CardUseState",
    "CommonDialogVo",
    "LoginDialogVo",
    "YesNoDialogVo",
    "OkDialogVo",
    "MainLevelConditionDialogVo",
    "BattleAssessmentVo",
    "PetLevelUpVo",
    "FingerTipsVo",
    "ChestGetVo",
    "ChestDetailVo",
    "HotpotDetailVo",
    "BuyingCardVo",
    "UserNameInputVo",
    "WinVo",
    "LoseVo",
    "DefenseSetupVo",
    "CharacterLevelUpVo",
    "CharacterRankUpVo",
    "CardInfoVo",
    "SettingVo",
    "ClearStickVo",
    "PlayerInfoVo",
    "MyPlayerInfoVo",
    "StrengthenVo",
    "PerfectProtectVo",
    "TutorialMessageVo",
    "DialogSequenceVo",
    "PieceMessageVo",
    "ErrorResultVo",
    "AchievementVo",
    "BattleDetalVo",
    "ChallengeTipsVo",
    "ProtectCatVo",
    "ChallengeCatVo",
    "RewardAssessmentVo",
    "RewardDailyTaskVo",
    "AndroidCPLoginVo",
    "SiteDialogVo",
    "QuestDetailDialogVo",
    "CharacterAbilityDialogVo",
    "CharacterAbilityDetailDialogVo",
    "StickInfoTipsVo",
    "SiteChestPreviewDialogVo",
};

}  // namespace

std::span<const std::string_view> ClientModelFormatter::RegistrationOrder() { return Order; }

Tessil::FamilyCatalog ClientModelFormatter::Catalog() {
    Tessil::FamilyCatalog catalog;
    catalog.Enum<CardUseState>();
#define VARNIK_OFFER_VO(T) catalog.Add(ClientModelRecord<T>());
    VARNIK_DIALOG_VOS(VARNIK_OFFER_VO)
    VARNIK_CARD_VOS(VARNIK_OFFER_VO)
    VARNIK_HOME_VOS(VARNIK_OFFER_VO)
    VARNIK_TUTORIAL_VOS(VARNIK_OFFER_VO)
    VARNIK_LEVEL_VOS(VARNIK_OFFER_VO)
    VARNIK_OFFER_VO(RewardAssessmentVo)
#undef VARNIK_OFFER_VO
    return catalog;
}

std::shared_ptr<Tessil::TypeFamily> ClientModelFormatter::BuildFamily(const Tessil::FamilyCatalog& catalog) {
    return Tessil::BuildFamily(FamilyKey, Order, catalog);
}

void ClientModelFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(BuildFamily(Catalog()));
        // The marker is a plain entry under its full name, without functions.
        Tessil::ObjectType::RegisterClassType(&ClientModel::StaticClass());
    });
}

}  // namespace Varnik::ClientModel
