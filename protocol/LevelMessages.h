/*
 * Carries a level from its start to its finish, along with story reward claims and the pushes that
 * report level state. StartLevel and FinishLevel are separate exchanges with no shared identifier
 * in their own fields: the key is in StartLevel, while FinishLevel puts its content in a nested
 * FinishLevelInfo. Messages that name a level hold its key as a string, and their getters resolve
 * it through LookUp against the loaded definitions. The field lists fix the wire order.
 */
#pragma once
// Starting and finishing levels, story rewards and the level progress pushes.
#include <memory>

#include "model/definitions/RewardInfo.h"
#include "model/player/PlayerItems.h"
#include "model/registry/LevelResults.h"
#include "model/registry/Levels.h"
#include "protocol/ProtocolBase.h"

namespace Varnik::Protocol {

// GameResVersion travels as a string in this request, and FinishLevelResult carries a field of the
// same name and type in the other direction.
#define VARNIK_FIELDS_StartLevel(F) \
    F(Tessil::String, LevelKey)     \
    F(bool, ConsumeDiamond, false)  \
    F(Tessil::String, GameResVersion)
class StartLevel : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartLevel, Tessil::Object, VARNIK_FIELDS_StartLevel)

    // The LevelBasicInfo definition named by LevelKey, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetLevelKeyObject() const { return LookUp<Model::LevelBasicInfo>(LevelKey); }
};

// Despite the similar names, ConsumeVitality is a number, while ConsumeDiamond in the request is a
// yes or no.
#define VARNIK_FIELDS_StartLevelResult(F) F(int32_t, ConsumeVitality, 0)
class StartLevelResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StartLevelResult, Tessil::Object, VARNIK_FIELDS_StartLevelResult)
};

#define VARNIK_FIELDS_FinishLevel(F) F(std::shared_ptr<Model::FinishLevelInfo>, Info)
class FinishLevel : public Tessil::Object {
    TESSIL_RECORD_DECLARED(FinishLevel, Tessil::Object, VARNIK_FIELDS_FinishLevel)
};

// Rewards and SeriesRewards are separate pointers, so each needs its own null test. Star and
// StarAdd are likewise independent fields; the record does not work one out from the other.
#define VARNIK_FIELDS_FinishLevelResult(F)               \
    F(int32_t, Duration, 0)                              \
    F(int32_t, Star, 0)                                  \
    F(std::shared_ptr<Model::RewardInfo>, Rewards)       \
    F(std::shared_ptr<Model::RewardInfo>, SeriesRewards) \
    F(int32_t, StarAdd, 0)                               \
    F(int32_t, RankAdd, 0)                               \
    F(Tessil::String, GameResVersion)                    \
    F(bool, ServerStopping, false)
class FinishLevelResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(FinishLevelResult, Tessil::Object, VARNIK_FIELDS_FinishLevelResult)
};

#define VARNIK_FIELDS_ClaimStoryReward(F) F(Tessil::String, RewardKey)
class ClaimStoryReward : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimStoryReward, Tessil::Object, VARNIK_FIELDS_ClaimStoryReward)
};

#define VARNIK_FIELDS_ClaimStoryRewardResult(F) F(std::shared_ptr<Model::RewardInfo>, Rewards)
class ClaimStoryRewardResult : public Tessil::Object {
    TESSIL_RECORD_DECLARED(ClaimStoryRewardResult, Tessil::Object, VARNIK_FIELDS_ClaimStoryRewardResult)
};

#define VARNIK_FIELDS_LevelAddNotify(F) F(Tessil::String, Key)
class LevelAddNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(LevelAddNotify, Tessil::Object, VARNIK_FIELDS_LevelAddNotify)

    // The LevelBasicInfo definition named by Key, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetKeyObject() const { return LookUp<Model::LevelBasicInfo>(Key); }
};

#define VARNIK_FIELDS_LevelStateNotify(F) F(std::shared_ptr<Model::PlayerLevelItem>, Item)
class LevelStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(LevelStateNotify, Tessil::Object, VARNIK_FIELDS_LevelStateNotify)
};

// The two flags are stored independently, so the record can express all four combinations, and a
// reader tests the one it needs.
#define VARNIK_FIELDS_LevelPlayingStateNotify(F) \
    F(Tessil::String, CurrentLevel)              \
    F(Tessil::DateTime, StartTime)               \
    F(bool, IsLevelStarted, false)               \
    F(bool, IsBattleStarted, false)              \
    F(Tessil::DateTime, PlayingEndTime)
class LevelPlayingStateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(LevelPlayingStateNotify, Tessil::Object, VARNIK_FIELDS_LevelPlayingStateNotify)

    // The LevelBasicInfo definition named by CurrentLevel, or null.
    std::shared_ptr<Model::LevelBasicInfo> GetCurrentLevelObject() const {
        // The result is not cached in the message. Code that needs the definition several times
        // can hold the returned pointer and save repeated searches.
        return LookUp<Model::LevelBasicInfo>(CurrentLevel);
    }
};

// RewardKey is a string as in ClaimStoryReward, but IsClaimed comes with it, so one push can
// report either state.
#define VARNIK_FIELDS_StoryRewardUpdateNotify(F) \
    F(Tessil::String, RewardKey)                 \
    F(bool, IsClaimed, false)
class StoryRewardUpdateNotify : public Tessil::Object {
    TESSIL_RECORD_DECLARED(StoryRewardUpdateNotify, Tessil::Object, VARNIK_FIELDS_StoryRewardUpdateNotify)
};

}  // namespace Varnik::Protocol
