#include "config/CoreInfoFamily.h"

#include <memory>

#include "config/AbilityLevelUpInfo.h"
#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "config/TextInfo.h"
#include "framework/core/codecs/ObjectFormatter.h"

// The record readers, in their order of registration. The level's own records
// (its spawn and upgrade entries, its series and the two win conditions with
// their goal entry) take the places marked below as they come.
#define VARNIK_CORE_INFO_RECORDS(R)          \
    R(PieceInfo)                             \
    R(LevelInfo)                             \
    /* R(LevelWinCondition_PopPiece) */      \
    /* R(PopPieceCondition) */               \
    R(GameConfigInfo)                        \
    /* R(PieceSetup) */                      \
    R(AbilityLevelUpInfo)                    \
    R(AbilityLevelUpItem)                    \
    /* R(LevelSeriesInfo) */                 \
    R(TextInfo)                              \
    /* R(LevelWinCondition_Battle) */        \
    R(PieceGroup)                            \
    /* R(PieceUpgradeInfo) */

namespace Varnik::Infos {

void CoreInfoFamily::Initialize() {
    using Formatters::ObjectFormatter;
#define VARNIK_REGISTER_INFO_READER(T) ObjectFormatter::RegisterXML<std::shared_ptr<T>>(#T, &T::XmlRead##T);
    VARNIK_CORE_INFO_RECORDS(VARNIK_REGISTER_INFO_READER)
#undef VARNIK_REGISTER_INFO_READER
    // Then the win conditions with their own formatter, reader and cloner each:
    // "LevelWinCondition_PopPiece", then "LevelWinCondition_Battle".
}

}  // namespace Varnik::Infos
