/*
 * Keys the set by each object's serial and keeps a handle beside it. Adding, removing and testing
 * go by the serial alone, while listing and counting ask each handle whether its object still
 * lives.
 */
#include "framework/ludra/LudraDezCollection.h"

#include "framework/core/base/Format.h"

namespace Tessil::LudraDez {

void LudraDezCollection::AddSceneObject(const std::shared_ptr<Platform::SceneObject>& obj) {
    if (!obj) return;
    _objects.emplace(obj->Serial(), Platform::Handle<Platform::SceneObject>(obj));
}

bool LudraDezCollection::RemoveSceneObject(const std::shared_ptr<Platform::SceneObject>& obj) {
    if (!obj) return false;
    return _objects.erase(obj->Serial()) != 0;
}

bool LudraDezCollection::Contains(const std::shared_ptr<Platform::SceneObject>& obj) const {
    return obj && _objects.count(obj->Serial()) != 0;
}

std::vector<std::shared_ptr<Platform::SceneObject>> LudraDezCollection::GetObjects() const {
    std::vector<std::shared_ptr<Platform::SceneObject>> out;
    // Entries of destroyed objects stay until removed, so the map's size is only an upper bound:
    // three entries with one dead reserve three places and return two objects.
    out.reserve(_objects.size());
    for (const auto& [serial, handle] : _objects)
        if (auto o = handle.Lock()) out.push_back(std::move(o));
    return out;
}

int32_t LudraDezCollection::Count() const {
    int32_t n = 0;
    for (const auto& [serial, handle] : _objects)
        if (handle.IsAlive()) ++n;
    return n;
}

std::string LudraDezCollection::ToString() const { return Fmt::Format("[{0} game objects]", Count()); }

}  // namespace Tessil::LudraDez
