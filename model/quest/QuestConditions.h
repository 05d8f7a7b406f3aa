#pragma once
// The bases of the quest conditions and completions. The concrete kinds live in
// the server-condition and client-condition families; the bases carry no fields
// and are registered nowhere, so every value travels with its kind's type key.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/types/FunctionContext.h"
#include "model/quest/QuestModelBase.h"

namespace Varnik::Model {
class IGameDataCache;
}

namespace Varnik::QuestModel {

// Evaluated by the client from the game's controller events while a game runs.
class ClientQuestCondition : public Tessil::Object {
    TESSIL_CLASS(ClientQuestCondition, Tessil::Object)
    ~ClientQuestCondition() override = 0;

    // The event keys the condition listens to; a condition with none is never asked.
    virtual const std::vector<std::string>& EventKeys() const;
    // The progress the event yields for the condition's item; 0 for none.
    virtual int32_t CheckCondition(Tessil::FunctionContext* context);
    // The display text for a target of valueMax.
    virtual std::string GetText(int32_t valueMax);
};
inline ClientQuestCondition::~ClientQuestCondition() = default;

// Evaluated by the game server against the player's record; the client asks it
// only whether it is met already.
class ServerQuestCondition : public Tessil::Object {
    TESSIL_CLASS(ServerQuestCondition, Tessil::Object)
    ~ServerQuestCondition() override = 0;

    virtual const std::vector<std::string>& EventKeys() const;
    virtual bool ActualValueMode() const;
    virtual int32_t CheckCondition(Varnik::Model::IGameDataCache* cache, Tessil::FunctionContext* context);
    // Whether the player's record already meets the condition (the spelling is the wire's).
    virtual bool CheckIsComplated(Varnik::Model::IGameDataCache* cache);
    virtual std::string GetText(int32_t valueMax);
};
inline ServerQuestCondition::~ServerQuestCondition() = default;

// An effect played after a quest's reward has been claimed.
class QuestCompletion : public Tessil::Object {
    TESSIL_CLASS(QuestCompletion, Tessil::Object)

    // index: the completion's place in the quest's list, which staggers the effects.
    virtual void DoCompletion(Varnik::Model::IGameDataCache* dataCache, int32_t index) = 0;
};

}  // namespace Varnik::QuestModel
