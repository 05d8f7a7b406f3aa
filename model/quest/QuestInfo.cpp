/*
 * Turns the keys held by quest definitions and their condition items into the records they name,
 * and builds a quest's name and description from its text record. The getters keep no result, so
 * each call asks the registry again. Both text methods go through GetTextObject and fall back to
 * an empty string.
 */
#include "model/quest/QuestInfo.h"

#include "framework/core/base/Format.h"
#include "model/definitions/ClientTextInfo.h"
#include "model/quest/SiteInfo.h"
#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::QuestModel {

namespace Data = Varnik::Model::ModelData;
using Varnik::Model::ClientTextInfo;
using Varnik::Model::DialogHolderInfo;

std::shared_ptr<ClientTextInfo> QuestConditionItem::GetTitleObject() const { return Data::Get<ClientTextInfo>(Title); }

std::shared_ptr<ClientTextInfo> QuestInfo::GetTextObject() const { return Data::Get<ClientTextInfo>(Text); }

std::shared_ptr<DialogHolderInfo> QuestInfo::GetSiteIntroDialogObject() const {
    return Data::Get<DialogHolderInfo>(SiteIntroDialog);
}

std::shared_ptr<DialogHolderInfo> QuestInfo::GetIntroDialogObject() const {
    return Data::Get<DialogHolderInfo>(IntroDialog);
}

std::shared_ptr<DialogHolderInfo> QuestInfo::GetOutroDialogObject() const {
    return Data::Get<DialogHolderInfo>(OutroDialog);
}

std::shared_ptr<SiteInfo> QuestInfo::GetOwnerSiteObject() const { return Data::Get<SiteInfo>(OwnerSite); }

std::shared_ptr<Varnik::Model::SideLevelInfo> QuestInfo::GetBindingSideLevelObject() const {
    return Data::Get<Varnik::Model::SideLevelInfo>(BindingSideLevel);
}

Tessil::String QuestInfo::GetQuestName() const {
    auto text = GetTextObject();
    if (!text) return Tessil::String("");
    // Step 0 is the field's default, so a quest that sets no step shows its bare name.
    if (QuestStep < 1) return text->Text;
    return Tessil::String(Tessil::Fmt::FormatSafe("{0}({1})", text->Text, QuestStep));
}

Tessil::String QuestInfo::GetQuestDescription() const {
    auto text = GetTextObject();
    return text ? text->Description : Tessil::String("");
}

// The kinds are listed by name, so None, or a type newly added to the enum, stays out until it is
// added here.
bool QuestInfo::ShouldStoreInCompletedList() const noexcept {
    return Type == QuestTypes::MainQuest || Type == QuestTypes::SideQuest || Type == QuestTypes::RewardQuest;
}

}  // namespace Varnik::QuestModel
