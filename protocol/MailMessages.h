#pragma once
// The achievement refresh and the mail box requests.
#include <memory>

#include "model/definitions/RewardInfo.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

#define VARNIK_FIELDS_RefreshAchievement(F)
class RefreshAchievement : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshAchievement, Tessil::Object, VARNIK_FIELDS_RefreshAchievement)
};

#define VARNIK_FIELDS_RefreshAchievementResult(F)
class RefreshAchievementResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(RefreshAchievementResult, Tessil::Object, VARNIK_FIELDS_RefreshAchievementResult)
};

#define VARNIK_FIELDS_ReadMail(F)
class ReadMail : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ReadMail, Tessil::Object, VARNIK_FIELDS_ReadMail)
};

#define VARNIK_FIELDS_ReadMailResult(F)
class ReadMailResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ReadMailResult, Tessil::Object, VARNIK_FIELDS_ReadMailResult)

    // One shared instance; not part of any message. The class has no fields,
    // so every instance carries the same content. Reading and cloning never
    // hand it out: they make new instances.
    static const std::shared_ptr<ReadMailResult>& Empty() {
        static const std::shared_ptr<ReadMailResult> empty = std::make_shared<ReadMailResult>();
        return empty;
    }
};

#define VARNIK_FIELDS_ClaimMailReward(F) F(int32_t, Index, 0)
class ClaimMailReward : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimMailReward, Tessil::Object, VARNIK_FIELDS_ClaimMailReward)
};

#define VARNIK_FIELDS_ClaimMailRewardResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ClaimMailRewardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimMailRewardResult, Tessil::Object, VARNIK_FIELDS_ClaimMailRewardResult)
};

}  // namespace Varnik::Protocol
