#pragma once
// The size a placeholder sprite's label is set at in its texture: a share of
// the picture's height, made smaller when the label is wider than the room
// the picture leaves it. The window draws the label at this size and the
// layout check judges the label at it, so what is checked is what is drawn.
#include "platform/render/Catalogues.h"
#include "platform/render/Text.h"

namespace Platform::Render {

// The share of a placeholder's width that its label may take: a round
// picture's border and curve leave the rest.
inline constexpr float LabelRoom = 0.86f;
// The label's font sizes: smaller letters do not read.
inline constexpr float LabelMinPixels = 8.0f;
inline constexpr float LabelMaxPixels = 256.0f;

struct FittedLabel {
    float PixelSize = 0;  // in the default font, a whole pixel size when made smaller
    float Width = 0;      // the label's advance at that size
    float Room = 0;       // the width the label may take
};

// The label of `entry` (not empty) as it is set in a texture `width` x
// `height` (the placeholder's pixels). At the smallest size a long label may
// still be wider than its room, or than the picture (its letters then cut).
FittedLabel FitPlaceholderLabel(const SpriteEntry& entry, float width, float height, const ITextMeasure& measure);

}  // namespace Platform::Render
