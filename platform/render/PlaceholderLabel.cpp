#include "platform/render/PlaceholderLabel.h"

#include <algorithm>
#include <cmath>

namespace Platform::Render {

FittedLabel FitPlaceholderLabel(const SpriteEntry& entry, float width, float height, const ITextMeasure& measure) {
    FittedLabel f;
    f.Room = width * LabelRoom;
    f.PixelSize = std::clamp(height * entry.LabelSize, LabelMinPixels, LabelMaxPixels);
    f.Width = measure.Width("default", f.PixelSize, entry.Label);
    if (f.Width > f.Room && f.Width > 0) {
        // Widths grow about as the size does; hinting at whole sizes can
        // leave a pixel or two over, taken off a size at a time.
        f.PixelSize = std::max(LabelMinPixels, std::floor(f.PixelSize * f.Room / f.Width));
        f.Width = measure.Width("default", f.PixelSize, entry.Label);
        while (f.Width > f.Room && f.PixelSize > LabelMinPixels) {
            f.PixelSize -= 1;
            f.Width = measure.Width("default", f.PixelSize, entry.Label);
        }
    }
    return f;
}

}  // namespace Platform::Render
