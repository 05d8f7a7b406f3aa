/*
 * Draws short texts and numbers by keeping a row of cloned scene objects and swapping the sprites
 * on them, and puts one sprite of a list on an image. Both row widgets take the same path: compare
 * with the remembered value, clone the template or destroy surplus objects until the row has the
 * right length, then set sprite and position along the whole row. Clones are held by handles
 * locked at each use, so an object that has gone is passed over. Starting and clearing must mind
 * the remembered value, or the next draw would be skipped as unchanged.
 */
#include "framework/ludra/DigiWidgets.h"

#include <string>

namespace Tessil::LudraDez {

using Platform::Color;
using Platform::Image;
using Platform::SceneObject;
using Platform::SpriteRenderer;
using Platform::Vector3;

namespace {

// The UTF-16 code units of a UTF-8 text: the widths count them, and every
// unit outside the art font's characters draws as a blank.
std::u16string CodeUnits(const std::string& text) {
    // Only lead bytes are examined. The bytes 35 C3 A9 give two units: the 5 is kept, and C3 means
    // length 2 and one U+FFFD. A stray continuation byte counts as one blank, and a sequence cut
    // off at the end moves the index past the size, which ends the loop without reading further.
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::size_t len = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : (c >= 0xC0 ? 2 : 1));
        // Characters beyond the basic plane take two units; none maps to a picture.
        out.push_back(u'\uFFFD');
        if (len == 4) out.push_back(u'\uFFFD');
        i += len;
    }
    return out;
}

void DestroySceneObject(const std::shared_ptr<SceneObject>& obj) {
    if (obj) obj->GetEngine().Destroy(obj);
}

}  // namespace

// ---- DigiImageGroup

void DigiImageGroup::Start() {
    // A colour equal to ZeroColor counts as not set. This has to come before UpdateText, which
    // tints new copies with InitialColor.
    if (InitialColor == ZeroColor) InitialColor = Color::White();
    // The sample serves only as a pattern, so its object is hidden; UpdateText switches each copy
    // on.
    if (auto sample = ImageSample.Lock(); sample && sample->Owner()) sample->Owner()->SetActive(false);
    // Runs while _isStarted is still false. With the flag set first, the text would compare equal
    // to InitialText and the initial row would not be built.
    UpdateText(InitialText);
    _isStarted = true;
}

const std::shared_ptr<Platform::Sprite>& DigiImageGroup::SpriteOf(char16_t ch) const {
    switch (ch) {
        case u'0': return Number0;
        case u'1': return Number1;
        case u'2': return Number2;
        case u'3': return Number3;
        case u'4': return Number4;
        case u'5': return Number5;
        case u'6': return Number6;
        case u'7': return Number7;
        case u'8': return Number8;
        case u'9': return Number9;
        case u'%': return SymbolPercent;
        case u'(': return SymbolBracketLeft;
        case u')': return SymbolBracketRight;
        case u'+': return SymbolPlus;
        case u',': return SymbolComma;
        case u'-': return SymbolMinus;
        case u'.': return SymbolDot;
        case u'/': return SymbolSlash;
        case u':': return SymbolColon;
        // A space, the U+FFFD units from CodeUnits and every other unit without a case land here,
        // so they still take up one place in the row.
        default: return SymbolSpace;
    }
}

void DigiImageGroup::UpdateText(const String& value) {
    const std::string& text = value.str();  // absent reads as empty
    if (_isStarted && text == InitialText.str()) return;
    InitialText = String(text);
    SceneObject* self = Owner();
    if (!self) return;
    if (text.empty()) {
        for (auto& image : _images)
            if (auto i = image.Lock()) DestroySceneObject(i->OwnerShared());
        _images.clear();
        return;
    }
    const std::u16string units = CodeUnits(text);
    const std::size_t count = units.size();
    auto sample = ImageSample.Lock();
    // The handle is stored even when the copy has no Image, so each pass lengthens the list and
    // the loop ends. Without a sample the row stays short and only the leading characters are
    // shown.
    while (_images.size() < count && sample && sample->Owner()) {
        auto copy = GetEngine().Instantiate(*sample->Owner(), self, false);
        copy->SetActive(true);
        copy->SetLocalPosition(Vector3::Zero());
        copy->SetLocalScale(Vector3::One());
        auto image = copy->GetComponent<Image>();
        _images.push_back(image);
        copy->SetName(String("c" + std::to_string(_images.size())));
        if (image) image->GraphicColor = InitialColor;
    }
    // Surplus images go before the characters are handed out: filling first
    // would leave a shorter text's characters on images about to be
    // destroyed and old characters on the ones kept.
    while (_images.size() > count) {
        if (auto image = _images.back().Lock()) DestroySceneObject(image->OwnerShared());
        _images.pop_back();
    }
    // The images are filled from the end of the list: character k sits on
    // image count - 1 - k.
    for (std::size_t k = 0; k < count && k < _images.size(); ++k) {
        if (auto image = _images[_images.size() - 1 - k].Lock()) image->SpriteAsset = SpriteOf(units[k]);
    }
    // With Width 10 and the text "1:30" (n = 4), the characters sit at 0, 10, 20, 30 for Left, at
    // -40 to -10 for Right and at -20 to 10 for Center.
    const float n = static_cast<float>(_images.size());
    float offset = 0;
    if (AlignMode == AlignModes::Right) offset = -(n * Width);
    if (AlignMode == AlignModes::Center) offset = -(n * Width) * 0.5f;
    for (std::size_t k = 0; k < _images.size(); ++k) {
        auto image = _images[_images.size() - 1 - k].Lock();
        if (image && image->Owner())
            image->Owner()->SetLocalPosition(Vector3(offset + static_cast<float>(k) * Width, 0, 0));
    }
}

void DigiImageGroup::UpdateColor(Color color) {
    if (color == InitialColor) return;
    // Stored as well as applied, because images made by a later UpdateText take their colour from
    // here.
    InitialColor = color;
    for (auto& image : _images)
        if (auto i = image.Lock()) i->GraphicColor = color;
}

std::vector<std::shared_ptr<Image>> DigiImageGroup::Images() const {
    // Images that no longer exist are left out, so the result can be shorter than the text.
    std::vector<std::shared_ptr<Image>> out;
    for (const auto& image : _images)
        if (auto i = image.Lock()) out.push_back(std::move(i));
    return out;
}

void DigiImageGroup::OnCopied(const Platform::CopyMap& map) {
    ImageSample = map.Map(ImageSample);
    for (auto& image : _images) image = map.Map(image);
}

// ---- DigiSprite

const std::shared_ptr<Platform::Sprite>& DigiSprite::DigitSprite(int32_t digit) const {
    switch (digit) {
        case 1: return Number1;
        case 2: return Number2;
        case 3: return Number3;
        case 4: return Number4;
        case 5: return Number5;
        case 6: return Number6;
        case 7: return Number7;
        case 8: return Number8;
        case 9: return Number9;
        // Zero has no case of its own: it shares this branch with anything outside 1 to 9.
        default: return Number0;
    }
}

// Gives null when the template, its object or the owner is missing, or when the copy carries no
// sprite renderer, so callers test the result. Unlike the image row, it does not touch the copy's
// active state.
std::shared_ptr<SpriteRenderer> DigiSprite::CloneTemplate(bool worldPositionStays) {
    auto templ = DigiFontImage.Lock();
    SceneObject* self = Owner();
    if (!templ || !templ->Owner() || !self) return nullptr;
    auto copy = GetEngine().Instantiate(*templ->Owner(), self, worldPositionStays);
    copy->SetLocalPosition(Vector3::Zero());
    copy->SetLocalScale(Vector3::One());
    return copy->GetComponent<SpriteRenderer>();
}

void DigiSprite::UpdateDigi(int32_t value) {
    // _lastValue starts at -1, a value the first test rejects, so even 0 is drawn on the first
    // call.
    if (value < 0 || value == _lastValue) return;
    _lastValue = value;
    const std::string digits = std::to_string(value);
    const std::size_t n = digits.size();
    while (AllDigi.size() < n) {
        auto renderer = CloneTemplate(true);
        if (!renderer) return;
        // _cloneNum rises and falls with the row, so going from 42 to 507 adds one renderer named
        // "DigiFontImage2".
        renderer->Owner()->SetName(String("DigiFontImage" + std::to_string(_cloneNum)));
        AllDigi.push_back(renderer);
        ++_cloneNum;
    }
    while (AllDigi.size() > n) {
        if (auto r = AllDigi.back().Lock()) DestroySceneObject(r->OwnerShared());
        AllDigi.pop_back();
        --_cloneNum;
    }
    // Every digit is set again, not just the added ones, because each position depends on the
    // length of the row.
    for (std::size_t k = 0; k < n; ++k) SetDigiInfo(static_cast<int32_t>(k), digits[k] - '0');
}

void DigiSprite::SetDigiInfo(int32_t i, int32_t x) {
    if (i < 0 || static_cast<std::size_t>(i) >= AllDigi.size()) return;
    auto renderer = AllDigi[static_cast<std::size_t>(i)].Lock();
    if (!renderer) return;
    renderer->SpriteAsset = DigitSprite(x);
    renderer->SpriteColor = Color::White();
    // Digits are half a unit apart and the last one stays at -1.5 whatever the length: three
    // digits sit at -2.5, -2 and -1.5.
    const float n = static_cast<float>(AllDigi.size());
    if (renderer->Owner())
        renderer->Owner()->SetLocalPosition(Vector3(-((n - static_cast<float>(i)) * 0.5f + 1.0f), 0, 0));
}

void DigiSprite::ShowImage() {
    // The counter limits the widget to one label. It rises only after a successful clone, so a
    // call that found no template can be repeated; ClearArtFont sets it back to 0.
    if (_cloneComboNum == 0) {
        auto label = CloneTemplate(false);
        if (!label) return;
        label->SpriteAsset = Font_Combo;
        label->SpriteColor = Color::White();
        _comboImage = label;
        ++_cloneComboNum;
    }
    if (auto label = _comboImage.Lock(); label && label->Owner()) label->Owner()->SetName(String("FontComboImage"));
}

void DigiSprite::ClearArtFont() {
    if (SceneObject* self = Owner()) {
        // A copy of the list is walked, so destroying a child cannot disturb the iteration.
        const auto children = self->Children();
        for (const auto& child : children) DestroySceneObject(child);
    }
    AllDigi.clear();
    _comboImage.Reset();
    _cloneNum = 0;
    _cloneComboNum = 0;
    // Forgetting the number lets the same value be drawn again after clearing.
    _lastValue = -1;
}

void DigiSprite::OnCopied(const Platform::CopyMap& map) {
    DigiFontImage = map.Map(DigiFontImage);
    for (auto& r : AllDigi) r = map.Map(r);
    _comboImage = map.Map(_comboImage);
}

// ---- IndexedImage

void IndexedImage::UpdateIndex(int32_t index) {
    // The index is stored as given; UpdateSprite brings it into range only for display.
    currentSprite = index;
    UpdateSprite();
}

bool IndexedImage::UpdateName(const String& name) {
    // The first match wins. Empty entries are skipped and a null name matches nothing.
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i] && !name.IsNull() && sprites[i]->Key == name.str()) {
            currentSprite = static_cast<int32_t>(i);
            UpdateSprite();
            return true;
        }
    }
    return false;
}

void IndexedImage::UpdateSprite() {
    if (sprites.empty()) return;
    const int32_t count = static_cast<int32_t>(sprites.size());
    int32_t index = currentSprite;
    // The random pick is not written back, so currentSprite stays negative and the next update
    // picks anew.
    if (index < 0) index = GetEngine().Random().Range(0, count);
    // With three sprites, index 7 shows sprite 2 while currentSprite remains 7.
    if (index >= count) index = count - 1;
    if (auto image = GetComponent<Image>()) image->SpriteAsset = sprites[static_cast<std::size_t>(index)];
}

}  // namespace Tessil::LudraDez
