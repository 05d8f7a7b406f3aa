#pragma once
// The quest definitions of the island map and their condition items. Both are
// definitions shared with the game server; a player's state of a quest holds
// the quest's key (PlayerQuest).
#include <memory>
#include <vector>

#include "model/definitions/RewardInfo.h"
#include "model/quest/QuestConditions.h"
#include "model/quest/QuestIcons.h"
#include "model/quest/QuestModelBase.h"
#include "model/registry/LevelCondition.h"

namespace Varnik::Model {
class ClientTextInfo;
class DialogHolderInfo;
class SideLevelInfo;
}  // namespace Varnik::Model

namespace Varnik::QuestModel {

class SiteInfo;

TESSIL_ENUM(QuestTypes, None, MainQuest, SideQuest, RewardQuest)

// The games in which an item's client conditions count; a replay never counts.
TESSIL_ENUM(GameModeConditions, Any, Level, Challenge)

// Title: key of the item's title text; without one the title comes from the
// first server condition, else the first client condition. ValueMax is the
// item's target.
#define VARNIK_FIELDS_QuestConditionItem(F)                                     \
    F(Tessil::String, Title)                                                    \
    F(GameModeConditions, GameMode, GameModeConditions::Any)                    \
    F(bool, DisplayGameModePrefix, false)                                       \
    F(int32_t, ValueMax, 0)                                                     \
    F(bool, PercentMode, false)                                                 \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<ServerQuestCondition>>>, ServerConditions)     \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<ClientQuestCondition>>>, ClientConditions)
class QuestConditionItem : public Tessil::Object {
    TESSIL_RECORD(QuestConditionItem, Tessil::Object, VARNIK_FIELDS_QuestConditionItem)

    std::shared_ptr<Varnik::Model::ClientTextInfo> GetTitleObject() const;
};

// Text: key of the display-text record (name and description). The dialog,
// site and side-level fields hold keys of definitions. InputConditionQuests
// and NextQuests are read by the game server only.
#define VARNIK_FIELDS_QuestInfo(F)                                                  \
    F(QuestTypes, Type, QuestTypes::None)                                           \
    F(Tessil::String, Text)                                                         \
    F(int32_t, QuestStep, 0)                                                        \
    F(Tessil::String, SiteIntroDialog)                                              \
    F(Tessil::String, IntroDialog)                                                  \
    F(Tessil::String, OutroDialog)                                                  \
    F(bool, ShowTotalPercentage, false)                                             \
    F(bool, ProgressNotice, false)                                                  \
    F(bool, FinishClosePanel, false)                                                \
    F(bool, GuideToChallenge, false)                                                \
    F(bool, FastClaim, false)                                                       \
    F(Tessil::String, OwnerSite)                                                    \
    F(Tessil::String, BindingSideLevel)                                             \
    F(Tessil::String, BindingLocation)                                              \
    F(bool, LocationMode, false)                                                    \
    F(Tessil::Polymorphic<std::shared_ptr<QuestIcon>>, Icon)                                             \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Varnik::Model::LevelCondition>>>, PreConditions)   \
    F(std::vector<std::shared_ptr<QuestConditionItem>>, Items)                      \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<QuestCompletion>>>, Completions)                   \
    F(std::shared_ptr<Varnik::Model::RewardInfo>, Reward)                           \
    F(std::vector<Tessil::String>, InputConditionQuests)                            \
    F(std::vector<Tessil::String>, NextQuests)
class QuestInfo : public Tessil::Object {
    TESSIL_RECORD(QuestInfo, Tessil::Object, VARNIK_FIELDS_QuestInfo)

    // Each looks its key up afresh; null for an empty key, a key that names
    // nothing, or a record of another kind.
    std::shared_ptr<Varnik::Model::ClientTextInfo> GetTextObject() const;
    std::shared_ptr<Varnik::Model::DialogHolderInfo> GetSiteIntroDialogObject() const;
    std::shared_ptr<Varnik::Model::DialogHolderInfo> GetIntroDialogObject() const;
    std::shared_ptr<Varnik::Model::DialogHolderInfo> GetOutroDialogObject() const;
    std::shared_ptr<SiteInfo> GetOwnerSiteObject() const;
    std::shared_ptr<Varnik::Model::SideLevelInfo> GetBindingSideLevelObject() const;

    // The name of the text record, followed by the step in parentheses when
    // the step is 1 or more ("Harbour(2)"); empty without a text record.
    Tessil::String GetQuestName() const;
    // The description of the text record; empty without one.
    Tessil::String GetQuestDescription() const;
    // Main, side and reward quests are kept in the completed list once claimed.
    bool ShouldStoreInCompletedList() const noexcept;
};

}  // namespace Varnik::QuestModel
