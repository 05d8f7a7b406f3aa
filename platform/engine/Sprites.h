#pragma once
// Sprites, materials and the renderers that show them. Headless, a sprite is a
// named key into the content's images; the window's renderer looks it up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace Platform {

class Sprite final : public Tessil::Object {
    TESSIL_CLASS(Sprite, Tessil::Object)
    Sprite() = default;
    explicit Sprite(std::string key, Rect rect = Rect(0, 0, 100, 100), Vector2 pivot = Vector2(0.5f, 0.5f),
                    float pixelsPerUnit = 100.0f)
        : Key(std::move(key)), TextureRect(rect), Pivot(pivot), PixelsPerUnit(pixelsPerUnit) {}
    Tessil::String GetName() const override { return Tessil::String(Key); }

    std::string Key;
    Rect TextureRect;
    Vector2 Pivot;
    float PixelsPerUnit = 100.0f;
};

// A whole image of the art catalogue by name, for what shows a picture
// without cutting it (no rectangle, no pivot). Headless, like a sprite, it is
// a key the window's renderer looks up.
class Texture final : public Tessil::Object {
    TESSIL_CLASS(Texture, Tessil::Object)
    Texture() = default;
    explicit Texture(std::string key) : Key(std::move(key)) {}
    Tessil::String GetName() const override { return Tessil::String(Key); }
    std::string Key;
};

// The colour a renderer's material multiplies in, shared by every renderer
// that uses the material.
class Material final : public Tessil::Object {
    TESSIL_CLASS(Material, Tessil::Object)
    Material() = default;
    explicit Material(std::string key) : Key(std::move(key)) {}
    Tessil::String GetName() const override { return Tessil::String(Key); }
    std::string Key;
    Color MaterialColor = Color::White();
};

// Sprites, textures and materials by resource path ("Sprites/Star"). What is not
// registered is asked of the source (the window's sprite catalogue), so that
// layout and drawing read the same sizes; its answers are kept.
class SpriteLibrary {
public:
    using Source = std::function<std::shared_ptr<Tessil::Object>(std::string_view path)>;

    void Register(std::string path, std::shared_ptr<Tessil::Object> asset) { _assets[std::move(path)] = std::move(asset); }
    void SetSource(Source source) { _source = std::move(source); }
    // The asset at `path`, or null.
    std::shared_ptr<Tessil::Object> Find(std::string_view path) const {
        auto it = _assets.find(path);
        if (it != _assets.end()) return it->second;
        if (!_source) return nullptr;
        auto found = _source(path);
        if (found) _assets.emplace(std::string(path), found);
        return found;
    }
    // The asset at `path` when it is a T, else null.
    template <class T>
    std::shared_ptr<T> FindAs(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(Find(path));
    }

private:
    mutable std::map<std::string, std::shared_ptr<Tessil::Object>, std::less<>> _assets;
    Source _source;
};

// Draw order: by sorting layer, then order in the layer, lower behind.
class Renderer : public Component {
    TESSIL_CLASS(Renderer, Component)
    std::string SortingLayerName = "Default";
    int32_t SortingLayerId = 0;
    int32_t SortingOrder = 0;
    std::shared_ptr<Material> SharedMaterial;
    // The renderer's own material colour, for effects that tint one object
    // (its copy of the material, in engine terms).
    Color MaterialColor = Color::White();
};

class SpriteRenderer : public Renderer {
    TESSIL_CLASS(SpriteRenderer, Renderer)
    std::shared_ptr<Sprite> SpriteAsset;
    Color SpriteColor = Color::White();
    bool FlipX = false;
    bool FlipY = false;
};

}  // namespace Platform
