#pragma once
// The digit widgets: a short text drawn as a row of character images (an art
// font), a non-negative number drawn as a row of sprite renderers with an
// optional label, and an image that shows one sprite of a list.
//
// Their pictures and templates are scene data. Character objects are made
// and destroyed on demand, only for the difference in length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/String.h"
#include "framework/ludra/LudraDezApplication.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"

namespace Tessil::LudraDez {

class DigiImageGroup : public Platform::Component {
    TESSIL_CLASS(DigiImageGroup, Platform::Component)

    enum class AlignModes : int32_t { Left = 0, Right = 1, Center = 2 };

    Platform::Color ZeroColor = Platform::Color(0, 0, 0, 0);
    Platform::Handle<Platform::Image> ImageSample;
    std::shared_ptr<Platform::Sprite> Number0, Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8,
        Number9;
    std::shared_ptr<Platform::Sprite> SymbolPlus, SymbolMinus, SymbolSlash, SymbolColon, SymbolDot, SymbolComma,
        SymbolBracketLeft, SymbolBracketRight, SymbolPercent, SymbolSpace;
    float Width = 10;
    AlignModes AlignMode = AlignModes::Left;
    Platform::Color InitialColor = Platform::Color::White();
    String InitialText;

    const String& text() const noexcept { return InitialText; }
    void text(const String& value) { UpdateText(value); }
    Platform::Color color() const noexcept { return InitialColor; }
    void color(Platform::Color value) { UpdateColor(value); }

    // Rebuilds the row; once started, an unchanged text does nothing.
    void UpdateText(const String& text);
    void UpdateColor(Platform::Color color);

    // The character images in creation order (the first character is on the last).
    std::vector<std::shared_ptr<Platform::Image>> Images() const;
    // The sprite of one character (code unit).
    const std::shared_ptr<Platform::Sprite>& SpriteOf(char16_t ch) const;

    void Start() override;
    void OnCopied(const Platform::CopyMap& map) override;

private:
    bool _isStarted = false;
    std::vector<Platform::Handle<Platform::Image>> _images;
};

class DigiSprite : public Platform::Component {
    TESSIL_CLASS(DigiSprite, Platform::Component)

    std::shared_ptr<Platform::Sprite> Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9,
        Number0;
    std::shared_ptr<Platform::Sprite> Font_Combo;
    Platform::Handle<Platform::SpriteRenderer> DigiFontImage;
    std::vector<Platform::Handle<Platform::SpriteRenderer>> AllDigi;
    int32_t InitValue = 0;  // kept for the editor

    // Negative values and the number already shown change nothing.
    void UpdateDigi(int32_t value);
    // Renderer i shows digit x, left of the origin.
    void SetDigiInfo(int32_t i, int32_t x);
    // The label at the origin, right of the digits; made on the first call.
    void ShowImage();
    // Destroys every child and forgets the last number.
    void ClearArtFont();

    std::shared_ptr<Platform::SpriteRenderer> ComboImage() const { return _comboImage.Lock(); }
    int32_t LastValue() const noexcept { return _lastValue; }

    void OnCopied(const Platform::CopyMap& map) override;

private:
    const std::shared_ptr<Platform::Sprite>& DigitSprite(int32_t digit) const;
    std::shared_ptr<Platform::SpriteRenderer> CloneTemplate(bool worldPositionStays);

    Platform::Handle<Platform::SpriteRenderer> _comboImage;
    int32_t _cloneNum = 0;
    int32_t _cloneComboNum = 0;
    int32_t _lastValue = -1;
};

class IndexedImage : public Platform::Component {
    TESSIL_CLASS(IndexedImage, Platform::Component)

    std::vector<std::shared_ptr<Platform::Sprite>> sprites;
    // -1: none chosen, a sprite at random each update.
    int32_t currentSprite = -1;

    void UpdateIndex(int32_t index);
    // False (and nothing changes) when no sprite has exactly that name.
    bool UpdateName(const String& name);
    void UpdateSprite();

    void Start() override { UpdateSprite(); }
};

}  // namespace Tessil::LudraDez
