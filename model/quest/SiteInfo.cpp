/*
 * Resolves a site's NPC key through the model data and reports a site that has none.
 */
#include "model/quest/SiteInfo.h"

#include "framework/core/environment/Logs.h"
#include "model/registry/ModelData.h"

namespace Varnik::QuestModel {

std::shared_ptr<NpcInfo> SiteInfo::GetSiteNpcObject() const { return Varnik::Model::ModelData::Get<NpcInfo>(SiteNpc); }

bool SiteInfo::CheckSiteNpc(const Tessil::String& siteId) const {
    // Only the key is tested, so one that resolves to no NPC still passes.
    if (!SiteNpc.IsNullOrEmpty()) return true;
    Tessil::Logs::LogError("Site npc is empty : " + siteId.str());
    return false;
}

}  // namespace Varnik::QuestModel
