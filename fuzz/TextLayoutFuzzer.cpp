// Colour runs and text layout over arbitrary text. The first four bytes
// choose the box's width and height, the type's size and the alignment; the
// rest is the text. A layout never makes more lines than its box holds, and
// its lines cover the text in order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/render/Text.h"

using namespace Platform::Render;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const float width = static_cast<float>(data[0]) * 2.0f - 16.0f;  // from -16 (no wrapping) to 494
    const float height = static_cast<float>(data[1]) * 2.0f - 16.0f;
    const float pixelSize = static_cast<float>(data[2] % 64);
    const auto alignment = static_cast<Platform::TextAnchor>(data[3] % 9);
    const std::string_view text = Varnik::Fuzz::AsText(data + 4, size - 4);
    const auto runs = ParseColorRuns(text, Platform::Color::White(), true);
    EstimatedTextMeasure measure;
    const auto layout = LayoutText(runs, measure, "default", pixelSize, width, height, alignment);
    if (layout.Lines.empty()) std::abort();
    if (height > 0 && layout.LineHeight > 0) {
        const auto fit = std::max<size_t>(1, static_cast<size_t>(std::floor(height / layout.LineHeight + 1e-4f)));
        if (layout.Lines.size() > fit) std::abort();
    }
    const int32_t codePoints = CountCodePoints(text);
    int32_t previous = -1;
    for (const auto& line : layout.Lines) {
        if (line.FirstCodePoint <= previous || line.FirstCodePoint > codePoints) std::abort();
        if (line.Stops.empty() || line.Stops.back() != line.Width) std::abort();
        previous = line.FirstCodePoint;
    }
    return 0;
}
