#pragma once
// The card picture widget at the root of every card picture template: its
// image `Card` (the child "Card"'s image, else the root's own) shows a pet, a
// level, a hotpot or a piece by key, or the sprite of an index of its indexed
// image for the pictures of an enumeration (skill icon, food, game system,
// profession).
//
// Sprites come from the global mapper's sprite producer. A key the art holds
// no sprite for leaves the picture as its template made it, and its name is
// logged once per process instead of failing the window that draws it.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/base/String.h"
#include "framework/ludra/DezBehaviour.h"
#include "game/views/ViewsNamespace.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez {
class IndexedImage;
}  // namespace Tessil::LudraDez

namespace Varnik::Views {

class CardImageComponent final : public Tessil::LudraDez::DezBehaviour {
    TESSIL_CLASS(CardImageComponent, Tessil::LudraDez::DezBehaviour)
public:
    static constexpr const char* CardChildName = "Card";
    static constexpr const char* PetCardFolder = "PetCard/";
    static constexpr const char* HotpotFolder = "Hotpot/";

    CardImageComponent() = default;
    CardImageComponent(const CardImageComponent& other) : DezBehaviour(other), _key(other._key) {}

    // The picture's image, or none.
    std::shared_ptr<Platform::Image> Card() const;
    // The indexed image beside `Card`, or none.
    std::shared_ptr<Tessil::LudraDez::IndexedImage> CardIndex() const;
    // The key last loaded (a pet, level icon or hotpot key); none at first.
    const Tessil::String& Key() const noexcept { return _key; }

    // Nothing when the key is already shown; else "PetCard/" and the key.
    void LoadPetCard(const Tessil::String& key);
    // Keeps the key and shows no sprite.
    void LoadLevelCard(const Tessil::String& key);
    // "Hotpot/" and the key.
    void LoadHotpotCard(const Tessil::String& key);
    // The sprite of the piece type of that key when it has one; else the
    // picture stays as it is.
    void LoadPieceCard(const Tessil::String& key);
    // The indexed image's sprite of that index (past the end: the last one).
    void ShowIndex(int32_t index);

private:
    // The producer's sprite of that name on `Card`, replacing a sprite of
    // another name only.
    void ShowSprite(const std::string& name);
    void Show(const std::shared_ptr<Platform::Sprite>& sprite);

    Tessil::String _key;
};

}  // namespace Varnik::Views
