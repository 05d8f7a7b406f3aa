#pragma once
// The record of a played game: level, seed, version and every input, each
// optionally followed by extra check entries. A replay plays it again exactly.
#include <memory>
#include <string>
#include <vector>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class LevelBasicInfo;

// The kinds of recorded input; a step stores the number as a byte.
TESSIL_ENUM(ReplayActionType, StickPierce, Fire, Click, DragStart, DragMove, DragFinish, UseMagicItem1, UseMagicItem2,
            UseMagicItem3, UseMagicItem4, UseMagicItem5, Overflow, GarbageTouch, StickSkill, PetSkill1, PetSkill2,
            PetSkill3, PetSkill4, TimeUp, Undo, End, AutoPetSkill1, AutoPetSkill2, AutoPetSkill3, FireAndFinishStep)

// A check entry: "init" (first of a step) carries the generator's seed in Value.
#define VARNIK_FIELDS_ReplayExInfo(F) \
    F(Tessil::String, Name)           \
    F(uint8_t, U, 0)                  \
    F(uint8_t, V, 0)                  \
    F(int32_t, Value, 0)              \
    F(Tessil::String, Message)
class ReplayExInfo : public Tessil::Object {
    TESSIL_RECORD(ReplayExInfo, Tessil::Object, VARNIK_FIELDS_ReplayExInfo)

    // "Name [U,V] Value Message"; an absent name or message leaves its place empty.
    std::string ToString() const override;
};
TESSIL_FIELD_NAMES(ReplayExInfoFields, VARNIK_FIELDS_ReplayExInfo)

// Action is a ReplayActionType number; U and V the board cell (0, 0 for none).
#define VARNIK_FIELDS_ReplayStep(F) \
    F(uint8_t, Action, 0)           \
    F(uint8_t, U, 0)                \
    F(uint8_t, V, 0)                \
    F(std::vector<std::shared_ptr<ReplayExInfo>>, ExInfos)
class ReplayStep : public Tessil::Object {
    TESSIL_RECORD(ReplayStep, Tessil::Object, VARNIK_FIELDS_ReplayStep)

    // "Click [3,5]"; an action no member has shows its number.
    std::string ToString() const override;
};
TESSIL_FIELD_NAMES(ReplayStepFields, VARNIK_FIELDS_ReplayStep)

// Seed: the seeded generator's seed at the start. Version: the level's
// challenge version at recording time. ExInfoEnabled: the steps carry check
// entries, the first of each the "init" seed.
#define VARNIK_FIELDS_ReplayInfo(F)                          \
    F(Tessil::String, Level)                                 \
    F(int32_t, Seed, 0)                                      \
    F(int32_t, Version, 0)                                   \
    F(std::vector<std::shared_ptr<ReplayStep>>, Steps)       \
    F(bool, ExInfoEnabled, false)
class ReplayInfo : public Tessil::Object {
    TESSIL_RECORD(ReplayInfo, Tessil::Object, VARNIK_FIELDS_ReplayInfo)

    // The level definition stored under Level, or null.
    std::shared_ptr<LevelBasicInfo> GetLevelObject() const;
};
TESSIL_FIELD_NAMES(ReplayInfoFields, VARNIK_FIELDS_ReplayInfo)

}  // namespace Varnik::Model
