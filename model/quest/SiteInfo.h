#pragma once
// The sites of the island map and the mark of an NPC. Sites are definitions,
// found by data id or asset key; quests name their owning site by that key.
#include <memory>
#include <vector>

#include "model/definitions/DefinitionEnums.h"
#include "model/quest/QuestModelBase.h"

namespace Varnik::QuestModel {

// No fields: its presence marks an object of the definition data as an NPC;
// the object's other records carry what is shown.
#define VARNIK_FIELDS_NpcInfo(F)
class NpcInfo : public Tessil::Object {
    TESSIL_RECORD(NpcInfo, Tessil::Object, VARNIK_FIELDS_NpcInfo)
};

// BankingCurrency None means the site has no banking chest; BankingAmount is
// what the player must hold to ask for it to open. InitialQuests are read by
// the game server only.
#define VARNIK_FIELDS_SiteInfo(F)                                                        \
    F(Tessil::String, SiteNpc)                                                           \
    F(Varnik::Model::CurrencyTypes, BankingCurrency, Varnik::Model::CurrencyTypes::None) \
    F(int32_t, BankingAmount, 0)                                                         \
    F(Varnik::Model::PetFoodType, FavFood, Varnik::Model::PetFoodType::EnergyBall)       \
    F(std::vector<Tessil::String>, InitialQuests)                                        \
    F(bool, FogEnabled, false)                                                           \
    F(std::vector<Tessil::String>, PreviewPets)
class SiteInfo : public Tessil::Object {
    TESSIL_RECORD(SiteInfo, Tessil::Object, VARNIK_FIELDS_SiteInfo)

    // The NPC under SiteNpc; null for an empty key, a key that names nothing,
    // or an object that is no NPC.
    std::shared_ptr<NpcInfo> GetSiteNpcObject() const;
    // Whether the site names its NPC. A site without one is a data fault that
    // is reported, as "Site npc is empty : " and siteId, each time it is drawn.
    bool CheckSiteNpc(const Tessil::String& siteId) const;
};

}  // namespace Varnik::QuestModel
