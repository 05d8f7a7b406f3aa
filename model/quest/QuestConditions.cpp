/*
 * Gives the condition bases their neutral answers: no event keys, no progress, not met and an
 * empty text. A concrete kind overrides just the parts it supports.
 */
#include "model/quest/QuestConditions.h"

#include "framework/core/helpers/EmptyArray.h"

namespace Varnik::QuestModel {

// Returned by reference, so an override must hand out a vector that outlives the call, not a local
// one.
const std::vector<std::string>& ClientQuestCondition::EventKeys() const {
    return Tessil::Helpers::EmptyArray<std::string>::Empty();
}
int32_t ClientQuestCondition::CheckCondition(Tessil::FunctionContext*) { return 0; }
std::string ClientQuestCondition::GetText(int32_t) { return {}; }

const std::vector<std::string>& ServerQuestCondition::EventKeys() const {
    return Tessil::Helpers::EmptyArray<std::string>::Empty();
}
bool ServerQuestCondition::ActualValueMode() const { return false; }
int32_t ServerQuestCondition::CheckCondition(Varnik::Model::IGameDataCache*, Tessil::FunctionContext*) { return 0; }
// With this default, PlayerQuest::CheckStaticCondition never completes an item through the
// condition.
bool ServerQuestCondition::CheckIsComplated(Varnik::Model::IGameDataCache*) { return false; }
std::string ServerQuestCondition::GetText(int32_t) { return {}; }

}  // namespace Varnik::QuestModel
