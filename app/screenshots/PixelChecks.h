#pragma once
// What the window checks ask of a screenshot's pixels: colours compared by
// their largest channel difference, counts and whole rectangles near a
// colour, and the rectangles the sidecar names. An image is a Screenshot or
// anything else with the same PixelAt (a saved BMP read back).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/screenshots/Screenshot.h"

namespace Varnik::App::Testing {

// The largest channel difference between two 0xRRGGBB colours.
inline int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0}) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        most = d > most ? d : most;
    }
    return most;
}

// How many pixels of the rectangle are within `tolerance` of `colour`.
template <class Image = Screenshot>
int Near(const Image& shot, const ImageRect& r, uint32_t colour, int tolerance = 24) {
    int n = 0;
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x) n += Distance(shot.PixelAt(x, y) >> 8, colour) <= tolerance;
    return n;
}

// Every pixel of a (non-empty) rectangle within `tolerance` of `colour`; the
// first one that is not, described.
template <class Image = Screenshot>
::testing::AssertionResult AllNear(const Image& shot, const ImageRect& r, uint32_t colour, int tolerance = 2) {
    if (r.Width <= 0 || r.Height <= 0) return ::testing::AssertionFailure() << "an empty rectangle";
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x) {
            const uint32_t rgb = shot.PixelAt(x, y) >> 8;
            if (Distance(rgb, colour) > tolerance) {
                char text[64];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %06X", x, y, rgb);
                return ::testing::AssertionFailure() << text;
            }
        }
    return ::testing::AssertionSuccess();
}

// The rectangle the sidecar gives an object (Screenshot::Save).
inline ImageRect SidecarRect(const nlohmann::json& sidecar, const std::string& name) {
    const auto& r = sidecar.at("objects").at(name);
    return ImageRect{r.at("x").get<int32_t>(), r.at("y").get<int32_t>(), r.at("width").get<int32_t>(),
                     r.at("height").get<int32_t>()};
}

}  // namespace Varnik::App::Testing
