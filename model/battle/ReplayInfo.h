#pragma once
// The record of a played game: level, seed, version and every input, each
// optionally followed by extra check entries.
#include <memory>
#include <vector>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

#define VARNIK_FIELDS_ReplayExInfo(F) \
    F(Tessil::String, Name)           \
    F(uint8_t, U, 0)                  \
    F(uint8_t, V, 0)                  \
    F(int32_t, Value, 0)              \
    F(Tessil::String, Message)
class ReplayExInfo : public Tessil::Object {
    TESSIL_RECORD(ReplayExInfo, Tessil::Object, VARNIK_FIELDS_ReplayExInfo)
};
TESSIL_FIELD_NAMES(ReplayExInfoFields, VARNIK_FIELDS_ReplayExInfo)

// Action is a replay action number; U and V a board cell.
#define VARNIK_FIELDS_ReplayStep(F) \
    F(uint8_t, Action, 0)           \
    F(uint8_t, U, 0)                \
    F(uint8_t, V, 0)                \
    F(std::vector<std::shared_ptr<ReplayExInfo>>, ExInfos)
class ReplayStep : public Tessil::Object {
    TESSIL_RECORD(ReplayStep, Tessil::Object, VARNIK_FIELDS_ReplayStep)
};
TESSIL_FIELD_NAMES(ReplayStepFields, VARNIK_FIELDS_ReplayStep)

#define VARNIK_FIELDS_ReplayInfo(F)                          \
    F(Tessil::String, Level)                                 \
    F(int32_t, Seed, 0)                                      \
    F(int32_t, Version, 0)                                   \
    F(std::vector<std::shared_ptr<ReplayStep>>, Steps)       \
    F(bool, ExInfoEnabled, false)
class ReplayInfo : public Tessil::Object {
    TESSIL_RECORD(ReplayInfo, Tessil::Object, VARNIK_FIELDS_ReplayInfo)
};
TESSIL_FIELD_NAMES(ReplayInfoFields, VARNIK_FIELDS_ReplayInfo)

}  // namespace Varnik::Model
