#pragma once
// The card picture widget at the root of every card picture template: its
// image `Card` (the child "Card"'s image, else the root's own) shows a pet, a
// level, a hotpot or a piece by key, the card's back, or the sprite of an
// index of its indexed image for the pictures of an enumeration (skill icon,
// food, game system, profession). The child "CardType"'s indexed image is the
// small type badge. A card can be greyed: its image then takes the shared
// material "Gray" (from "Materials/") in place of its own.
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
    static constexpr const char* CardTypeChildName = "CardType";
    static constexpr const char* GrayMaterialName = "Gray";
    static constexpr const char* PetCardFolder = "PetCard/";
    static constexpr const char* HotpotFolder = "Hotpot/";

    CardImageComponent() = default;
    // A copy keeps the key, the back and the grey state; it produces its own
    // grey material and remembers its own image's material when it starts.
    CardImageComponent(const CardImageComponent& other)
        : DezBehaviour(other), CardBack(other.CardBack), _key(other._key), _isGray(other._isGray) {}

    // The sprite of the card's back.
    std::shared_ptr<Platform::Sprite> CardBack;

    // Produces the grey material, remembers the image's material as its own
    // (unless a grey change came first) and applies the grey state again.
    void Start() override;

    // The picture's image, or none.
    std::shared_ptr<Platform::Image> Card() const;
    // The indexed image beside `Card`, or none.
    std::shared_ptr<Tessil::LudraDez::IndexedImage> CardIndex() const;
    // The type badge (the child "CardType"'s indexed image), or none.
    std::shared_ptr<Tessil::LudraDez::IndexedImage> CardType() const;
    // The key last loaded (a pet, stick, skill, level or hotpot key); none at
    // first and after the card back.
    const Tessil::String& Key() const noexcept { return _key; }
    bool IsGray() const noexcept { return _isGray; }

    // Grey takes the grey material, else the image's own (remembered on the
    // first change when the view has not started yet).
    void SetGray(bool gray);
    // Forgets the key and shows `CardBack`.
    void LoadCardBack();

    // Nothing when the key is already shown; else "PetCard/" and the key.
    void LoadPetCard(const Tessil::String& key);
    // These cards have no picture of their own: keep the key, clear the sprite.
    void LoadLevelCard(const Tessil::String& key);
    void LoadStickCard(const Tessil::String& key);
    void LoadSkillCard(const Tessil::String& key);
    // "Hotpot/" and the key.
    void LoadHotpotCard(const Tessil::String& key);
    // The sprite of the piece type of that key when it has one; else the
    // picture stays as it is.
    void LoadPieceCard(const Tessil::String& key);
    // The indexed image's sprite of that index (past the end: the last one).
    void ShowIndex(int32_t index);
    // Sets the sprite only when its name differs from the one on show (none
    // clears a shown sprite).
    void ChangeSprite(const std::shared_ptr<Platform::Sprite>& sprite);
    // A new sprite of the whole texture: its art image's size from (0, 0),
    // pivot at the centre; nothing for no texture.
    void ChangeSprite(const std::shared_ptr<Platform::Texture>& texture);

private:
    // The producer's sprite of that name on `Card`, replacing a sprite of
    // another name only.
    void ShowSprite(const std::string& name);
    void Show(const std::shared_ptr<Platform::Sprite>& sprite);
    void ClearSprite();
    void ApplyGray();

    Tessil::String _key;
    bool _isGray = false;
    bool _hasDefault = false;
    std::shared_ptr<Platform::Material> _defaultMaterial;
    std::shared_ptr<Platform::Material> _grayMaterial;
};

}  // namespace Varnik::Views
