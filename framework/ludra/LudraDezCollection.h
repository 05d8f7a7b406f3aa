#pragma once
// A set of scene objects kept as tree data by the view binding. It holds the
// objects weakly, as everything outside the engine should: a destroyed object
// is no longer counted or enumerated.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/types/Object.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/engine/SceneObject.h"

namespace Tessil::LudraDez {

class LudraDezCollection final : public Object {
    TESSIL_CLASS(LudraDezCollection, Object)

    // Null is ignored; an object already there changes nothing.
    void AddSceneObject(const std::shared_ptr<Platform::SceneObject>& obj);
    // Whether it was there; false for null.
    bool RemoveSceneObject(const std::shared_ptr<Platform::SceneObject>& obj);
    bool Contains(const std::shared_ptr<Platform::SceneObject>& obj) const;

    // The live objects, in the set's own order.
    std::vector<std::shared_ptr<Platform::SceneObject>> GetObjects() const;
    int32_t Count() const;
    // "[{0} game objects]" with the number of live objects.
    std::string ToString() const override;

private:
    std::unordered_map<uint64_t, Platform::Handle<Platform::SceneObject>> _objects;
};

}  // namespace Tessil::LudraDez
