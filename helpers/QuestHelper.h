#pragma once
// Whether a player quest's pre-conditions are met, telling the player the
// first one that is not.
//
// The player data cache and the OK dialog belong to the client and the GUI;
// they come in through the context, which the client sets up once at start
// (the dialog opener hands an OK dialog record to the global mapper).
#include <functional>
#include <memory>
#include <string>

#include "model/quest/PlayerQuest.h"

namespace Varnik::Model {
class IGameDataCache;
}

namespace Varnik::Helpers {

struct QuestConditionContext {
    Model::IGameDataCache* DataCache = nullptr;
    std::function<void(const std::string& message)> ShowOkDialog;
};

class QuestHelper {
public:
    // False without a quest or its definition; true without pre-conditions;
    // else false at the first pre-condition whose current number is below its
    // required one (showing that condition's brief text when showMessage is
    // set), true when all are met. A missing entry in the list is no
    // condition and is passed over.
    static bool CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage,
                               const QuestConditionContext& context);
    // The same with the context set at start-up.
    static bool CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage);

    static void SetContext(QuestConditionContext context);
    static const QuestConditionContext& Context();
    // Tests only.
    static void ResetForTests();
};

}  // namespace Varnik::Helpers
