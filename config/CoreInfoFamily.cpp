/*
 * Expands two lists of record types into registration calls, so a type is registered by being
 * listed. The readers of the whole record list go to the object formatter first; the win
 * conditions then go to their own formatter with a cloner as well. A win condition stands in both
 * lists because each formatter is filled separately.
 */
#include "config/CoreInfoFamily.h"

#include <memory>

#include "config/AbilityLevelUpInfo.h"
#include "config/GameConfigInfo.h"
#include "config/LevelInfo.h"
#include "config/LevelWinCondition.h"
#include "config/PieceGroup.h"
#include "config/PieceInfo.h"
#include "config/TextInfo.h"
#include "config/formatters/ObjectFormatter.h"

// The record readers, in their order of registration.
#define VARNIK_CORE_INFO_RECORDS(R)   \
    R(PieceInfo)                      \
    R(LevelInfo)                      \
    R(LevelWinCondition_PopPiece)     \
    R(PopPieceCondition)              \
    R(GameConfigInfo)                 \
    R(PieceSetup)                     \
    R(AbilityLevelUpInfo)             \
    R(AbilityLevelUpItem)             \
    R(LevelSeriesInfo)                \
    R(TextInfo)                       \
    R(LevelWinCondition_Battle)       \
    R(PieceGroup)                     \
    R(PieceUpgradeInfo)

// The win conditions, each with its reader and cloner, in their order.
#define VARNIK_CORE_WIN_CONDITIONS(W) \
    W(LevelWinCondition_PopPiece)     \
    W(LevelWinCondition_Battle)

namespace Varnik::Infos {

void CoreInfoFamily::Initialize() {
    using Formatters::ObjectFormatter;
// The #T operator turns the identifier into the registered name, PieceInfo giving "PieceInfo", so
// renaming a class also changes the name its reader is registered under.
#define VARNIK_REGISTER_INFO_READER(T) ObjectFormatter::RegisterXML<std::shared_ptr<T>>(#T, &XmlRecordCodec<T>::Read);
    VARNIK_CORE_INFO_RECORDS(VARNIK_REGISTER_INFO_READER)
#undef VARNIK_REGISTER_INFO_READER
#define VARNIK_REGISTER_WIN_CONDITION(T) \
    LevelWinConditionFormatter::RegisterXML<T>(#T, &XmlRecordCodec<T>::Read, &XmlRecordCodec<T>::Clone);
    VARNIK_CORE_WIN_CONDITIONS(VARNIK_REGISTER_WIN_CONDITION)
#undef VARNIK_REGISTER_WIN_CONDITION
}

}  // namespace Varnik::Infos
