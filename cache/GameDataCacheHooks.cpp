// The change hooks of the cache, one per push record: each raises its event,
// hands the record to OnNotify and, with a model tree, applies it there.
#include "cache/GameDataCache.h"

namespace Varnik::Model {

#define VARNIK_CACHE_HOOK(Hook, Event, Type)                         \
    void GameDataCache::Hook(const std::shared_ptr<Type>& notify) { \
        Event.Invoke(notify);                                        \
        OnNotify(notify);                                            \
        if (_dezTree) TreeAction(*notify);                           \
    }
VARNIK_CACHE_HOOKS(VARNIK_CACHE_HOOK)
#undef VARNIK_CACHE_HOOK

}  // namespace Varnik::Model
