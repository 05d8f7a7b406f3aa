/*
 * Supplies the registration that EnumText runs before building quest enum keys.
 */
#include "texts/QuestEnumTexts.h"

#include "model/quest/QuestModelFormatter.h"

namespace Varnik::QuestModel::Texts::Detail {

void QuestModelFamily::Initialize() { QuestModelFormatter::Initialize(); }

}  // namespace Varnik::QuestModel::Texts::Detail
