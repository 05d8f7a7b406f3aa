/*
 * Walks the table once, in order, entering each new object in the name map where its children look
 * it up.
 */
#include "game/views/scene/SceneTable.h"

#include "game/views/scene/SceneSprites.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

void MakeSceneObjects(Platform::Engine& engine, std::span<const SceneObjectEntry> table, int32_t sortingOrder,
                      SceneObjects& made) {
    for (const auto& e : table) {
        // at() throws std::out_of_range for a parent not yet in the map.
        Platform::SceneObject* parent = e.Parent.empty() ? nullptr : made.at(std::string(e.Parent)).get();
        auto obj = engine.CreateObject(std::string(e.Name), parent);
        obj->SetLocalPosition(e.Position);
        if (!e.Key.empty()) {
            auto renderer = obj->AddComponent<Platform::SpriteRenderer>();
            renderer->SpriteAsset = SceneSprite(e.Key);
            renderer->SortingOrder = sortingOrder;
        }
        // For a repeated name emplace keeps the first object, and later children hang from it.
        made.emplace(std::string(e.Name), obj);
    }
}

}  // namespace Varnik::Views
