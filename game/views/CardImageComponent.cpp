/*
 * Puts one picture on a card's image and keeps the image's material in step with the grey state.
 * Pet and hotpot keys become a folder name that ShowSprite produces and hands to Show; level,
 * stick and skill keys just clear the sprite. Grey runs separately: Start and SetGray share
 * _hasDefault, so the image's own material is remembered once, before ApplyGray can replace it.
 * The image is looked up afresh on each use, and without one nothing is drawn.
 */
#include "game/views/CardImageComponent.h"

#include <mutex>
#include <set>

#include "config/InfoManagers.h"
#include "config/PieceInfo.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/environment/Logs.h"
#include "framework/ludra/DigiWidgets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Sprites.h"

namespace Varnik::Views {

using Tessil::String;

namespace {

// True the first time a name is reported in this process.
bool FirstReport(const std::string& name) {
    // Shared by all cards and guarded by the lock; insert reports true just for a name not yet in
    // the set.
    static std::mutex lock;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard<std::mutex> guard(lock);
    return reported.insert(name).second;
}

}  // namespace

// Falls back to the root's image both when the child is absent and when it carries no image.
std::shared_ptr<Platform::Image> CardImageComponent::Card() const {
    if (!Owner()) return nullptr;
    if (auto child = Owner()->FindChild(CardChildName))
        if (auto image = child->GetComponent<Platform::Image>()) return image;
    return Owner()->GetComponent<Platform::Image>();
}

std::shared_ptr<Tessil::LudraDez::IndexedImage> CardImageComponent::CardIndex() const {
    auto card = Card();
    return card && card->Owner() ? card->Owner()->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
}

std::shared_ptr<Tessil::LudraDez::IndexedImage> CardImageComponent::CardType() const {
    if (!Owner()) return nullptr;
    auto child = Owner()->FindChild(CardTypeChildName);
    return child ? child->GetComponent<Tessil::LudraDez::IndexedImage>() : nullptr;
}

void CardImageComponent::Start() {
    DezBehaviour::Start();
    _grayMaterial = Produce<Platform::Material>(String(GrayMaterialName));
    // A grey change before the start has already remembered the image's own
    // material; the start must not take the grey one for it.
    if (!_hasDefault) {
        auto card = Card();
        _defaultMaterial = card ? card->SharedMaterial : nullptr;
        _hasDefault = true;
    }
    ApplyGray();
}

void CardImageComponent::SetGray(bool gray) {
    if (!_hasDefault) {
        auto card = Card();
        _defaultMaterial = card ? card->SharedMaterial : nullptr;
        // A separate flag is needed because a null material is a valid remembered value and must
        // be restored as such.
        _hasDefault = true;
    }
    _isGray = gray;
    ApplyGray();
}

void CardImageComponent::ApplyGray() {
    auto card = Card();
    if (!card) return;
    // Before the start the grey material is not known yet; the start applies it.
    if (_isGray && !_grayMaterial) return;
    card->SharedMaterial = _isGray ? _grayMaterial : _defaultMaterial;
}

void CardImageComponent::LoadCardBack() {
    // With a null key, the next LoadPetCard draws again even for the pet shown before the back.
    _key = String();
    ChangeSprite(CardBack);
}

void CardImageComponent::LoadPetCard(const String& key) {
    // A null key never counts as already shown. For key "R" the name becomes "PetCard/R", and a
    // second call with "R" returns here.
    if (!_key.IsNull() && _key == key) return;
    _key = key;
    ShowSprite(PetCardFolder + (key.IsNull() ? std::string() : key.str()));
}

void CardImageComponent::LoadLevelCard(const String& key) {
    _key = key;
    ClearSprite();
}

void CardImageComponent::LoadStickCard(const String& key) {
    _key = key;
    ClearSprite();
}

void CardImageComponent::LoadSkillCard(const String& key) {
    _key = key;
    ClearSprite();
}

void CardImageComponent::LoadHotpotCard(const String& key) {
    _key = key;
    ShowSprite(HotpotFolder + (key.IsNull() ? std::string() : key.str()));
}

void CardImageComponent::LoadPieceCard(const String& key) {
    if (key.IsNull() || key.str().empty()) return;
    auto info = Infos::PieceInfoManager::Global().GetInfo(key, false);
    if (!info) return;
    // A failed cast gives null, which Show ignores, so the old picture stays.
    Show(std::dynamic_pointer_cast<Platform::Sprite>(info->GetPieceSprite()));
}

void CardImageComponent::ShowIndex(int32_t index) {
    if (auto indexed = CardIndex()) indexed->UpdateIndex(index);
}

void CardImageComponent::ShowSprite(const std::string& name) {
    std::shared_ptr<Platform::Sprite> sprite;
    try {
        sprite = Produce<Platform::Sprite>(String(name));
    } catch (const Tessil::ArgumentException& e) {
        // The art lacks the key: the template's picture stays.
        if (FirstReport(name)) Tessil::Logs::LogError(Tessil::LogMessage(std::string(e.what())));
        return;
    }
    Show(sprite);
}

void CardImageComponent::ChangeSprite(const std::shared_ptr<Platform::Sprite>& sprite) {
    // Null clears here, whereas Show treats null as nothing to do.
    if (!sprite) {
        ClearSprite();
        return;
    }
    Show(sprite);
}

void CardImageComponent::ChangeSprite(const std::shared_ptr<Platform::Texture>& texture) {
    if (!texture) return;
    // The empty rectangle and 100 pixels per unit remain when there is no engine or no art for the
    // key. Art of 200 by 300 gives (0, 0, 200, 300).
    Platform::Rect whole(0, 0, 0, 0);
    float pixelsPerUnit = 100.0f;
    if (auto* engine = Platform::Engine::Current())
        if (auto art = engine->SpriteAssets().FindAs<Platform::Sprite>(texture->Key)) {
            whole = Platform::Rect(0, 0, art->TextureRect.width, art->TextureRect.height);
            pixelsPerUnit = art->PixelsPerUnit;
        }
    auto card = Card();
    if (!card) return;
    card->SpriteAsset = std::make_shared<Platform::Sprite>(texture->Key, whole, Platform::Vector2(0.5f, 0.5f),
                                                           pixelsPerUnit);
}

void CardImageComponent::ClearSprite() {
    if (auto card = Card()) card->SpriteAsset = nullptr;
}

void CardImageComponent::Show(const std::shared_ptr<Platform::Sprite>& sprite) {
    if (!sprite) return;
    auto card = Card();
    if (!card) return;
    // Compares keys, not pointers, so another sprite object with the same key does not replace the
    // current one.
    if (card->SpriteAsset && card->SpriteAsset->Key == sprite->Key) return;
    card->SpriteAsset = sprite;
}

}  // namespace Varnik::Views
