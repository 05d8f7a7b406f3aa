/*
 * Finds a common base by walking up from the first class; the object overload gathers the classes
 * of its non-null objects and delegates.
 */
#include "framework/core/helpers/CollectionExtensions.h"

namespace Tessil::Helpers {

const RuntimeClass* CollectionExtensions::GetCommonType(const std::vector<const RuntimeClass*>& types) {
    if (types.empty()) return nullptr;
    const RuntimeClass* common = types[0];
    // One pass is enough: common only moves up, so it still covers the classes already handled.
    for (std::size_t i = 1; i < types.size() && common; ++i) {
        const RuntimeClass* t = types[i];
        if (!t) continue;
        while (common && common != t && !common->IsAssignableFrom(*t)) common = common->Base();
    }
    return common;
}

const RuntimeClass* CollectionExtensions::GetCommonType(const std::vector<std::shared_ptr<Object>>& objects) {
    std::vector<const RuntimeClass*> types;
    types.reserve(objects.size());
    for (const auto& o : objects)
        if (o) types.push_back(&o->GetClass());
    return GetCommonType(types);
}

}  // namespace Tessil::Helpers
