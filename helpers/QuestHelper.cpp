/*
 * Checks a quest's pre-conditions against player data, using either a given context or the shared
 * one that SetContext replaces.
 */
#include "helpers/QuestHelper.h"

#include <utility>

#include "model/quest/QuestInfo.h"
#include "model/registry/LevelCondition.h"

namespace Varnik::Helpers {

namespace {
QuestConditionContext& DefaultContext() {
    static QuestConditionContext context;
    return context;
}
}  // namespace

bool QuestHelper::CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage,
                                 const QuestConditionContext& context) {
    // A missing quest or definition answers false without a dialog, even when showMessage is set.
    if (!quest) return false;
    const auto definition = quest->GetQuestObject();
    if (!definition) return false;
    for (const auto& condition : definition->PreConditions) {
        if (!condition) continue;
        // Reaching the required number is enough: 3 of 3 passes, 2 of 3 fails. Returning at the
        // first failure means at most one dialog per check.
        if (condition->GetNumCurrent(context.DataCache) < condition->GetNumRequired(context.DataCache)) {
            if (showMessage && context.ShowOkDialog) context.ShowOkDialog(condition->GetTextBrief());
            return false;
        }
    }
    return true;
}

bool QuestHelper::CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage) {
    return CheckCondition(quest, showMessage, DefaultContext());
}

void QuestHelper::SetContext(QuestConditionContext context) { DefaultContext() = std::move(context); }
// The reference names the shared object itself, so a later SetContext shows through it.
const QuestConditionContext& QuestHelper::Context() { return DefaultContext(); }
void QuestHelper::ResetForTests() { DefaultContext() = QuestConditionContext(); }

}  // namespace Varnik::Helpers
