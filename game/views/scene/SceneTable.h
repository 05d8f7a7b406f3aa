#pragma once
// A scene built from a table of values: each object, its parent, its local
// position and the sprite it draws. Parents come before their children.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Platform {
class Engine;
class SceneObject;
}  // namespace Platform

namespace Varnik::Views {

struct SceneObjectEntry {
    std::string_view Name;
    std::string_view Parent;  // empty: a root of the scene
    Platform::Vector3 Position;
    std::string_view Key;     // the sprite key drawn; empty: shows nothing of its own
};

using SceneObjects = std::map<std::string, std::shared_ptr<Platform::SceneObject>, std::less<>>;

// Makes the table's objects in the engine's current scene, drawing each key
// at `sortingOrder`, and adds them to `made` by name.
void MakeSceneObjects(Platform::Engine& engine, std::span<const SceneObjectEntry> table, int32_t sortingOrder,
                      SceneObjects& made);

}  // namespace Varnik::Views
