#pragma once
// A level condition: a small rule over the player's progress that tells how
// much is required, how much the player has, and whether that is enough.
// The kinds (LvCondition_*) derive from it; a field of this type carries its
// kind's type key.
#include <cstdint>
#include <string>

#include "model/registry/ModelBase.h"

namespace Varnik::Model {

class IGameDataCache;
class ClientTextInfo;

class LevelCondition : public Tessil::Object {
    TESSIL_CLASS(LevelCondition, Tessil::Object)
    ~LevelCondition() override = 0;

    // GetNumCurrent (asked first) reaches GetNumRequired.
    virtual bool TestCondition(IGameDataCache* dataCache);
    virtual int32_t GetNumRequired(IGameDataCache* dataCache);
    virtual int32_t GetNumCurrent(IGameDataCache* dataCache);
    // The kind's description text with valueRequired in its first placeholder;
    // empty without a text record or description.
    virtual std::string GetTextDescription(const Tessil::String& valueRequired);
    virtual std::string GetTextBrief();

    // Progress in 0..1: the current count clamped to 0..required, over the
    // required count raised to at least 1.
    float GetRate(IGameDataCache* dataCache);

protected:
    // The display-text record stored under this kind's type key, or null.
    std::shared_ptr<ClientTextInfo> GetTextInfo() const;
};
inline LevelCondition::~LevelCondition() = default;

}  // namespace Varnik::Model
