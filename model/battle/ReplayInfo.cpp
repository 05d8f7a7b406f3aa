/*
 * Formats replay steps and check entries as text, and finds a replay's level by looking its key up
 * in ModelData on each call.
 */
#include "model/battle/ReplayInfo.h"

#include "model/registry/Levels.h"
#include "model/registry/ModelData.h"

namespace Varnik::Model {

std::string ReplayExInfo::ToString() const {
    // std::to_string takes the byte cells as int, so a U of 3 prints as "3" and not as a control
    // character.
    return Name.str() + " [" + std::to_string(U) + "," + std::to_string(V) + "] " + std::to_string(Value) + " " +
           Message.str();
}

std::string ReplayStep::ToString() const {
    return Tessil::ClassOf<ReplayActionType>().EnumName(Action) + " [" + std::to_string(U) + "," + std::to_string(V) +
           "]";
}

std::shared_ptr<LevelBasicInfo> ReplayInfo::GetLevelObject() const { return ModelData::Get<LevelBasicInfo>(Level); }

}  // namespace Varnik::Model
