#pragma once
// What the window checks ask of a screenshot's pixels: colours compared by
// their largest channel difference, counts and whole rectangles near a
// colour, and the rectangles the sidecar names. An image is a Screenshot or
// anything else with the same PixelAt (a saved BMP read back).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// Draws the scene as it is now; a failure when the screenshot could not
// start or the drawing warned (a missing sprite, font or glyph).
inline ::testing::AssertionResult DrawScreen(Screenshot& shot) {
    if (!shot.Ready()) return ::testing::AssertionFailure() << shot.Error();
    shot.Draw();
    if (!shot.Warnings().empty()) return ::testing::AssertionFailure() << ::testing::PrintToString(shot.Warnings());
    return ::testing::AssertionSuccess();
}

// Saves the drawn image as `folder`/`file` under the test's working folder,
// for a person to look at, with the sidecar of the `named` objects' rectangles,
// read back into `sidecar`; a failure when it could not be saved or a named
// object drew nothing.
inline ::testing::AssertionResult SaveWithSidecar(const Screenshot& shot, const std::string& folder, const std::string& file,
                                                  const std::vector<std::string>& named, nlohmann::json& sidecar) {
    const auto dir = std::filesystem::current_path() / folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (dir / file).string();
    std::string error;
    if (!shot.Save(path, named, error)) return ::testing::AssertionFailure() << path << ": " << error;
    std::ifstream in(path + ".json");
    sidecar = nlohmann::json::parse(in, nullptr, false);
    if (sidecar.is_discarded() || !sidecar.contains("objects")) return ::testing::AssertionFailure() << path << ".json is not a sidecar";
    for (const auto& name : named)
        if (!sidecar["objects"].contains(name) || sidecar["objects"][name].is_null())
            return ::testing::AssertionFailure() << name << " drew nothing";
    return ::testing::AssertionSuccess();
}

// Draws and saves as the two above do, each failure recorded with the test's
// others; the sidecar read back (empty when saving failed).
inline nlohmann::json DrawAndSave(Screenshot& shot, const std::string& folder, const std::string& file,
                                  const std::vector<std::string>& named) {
    nlohmann::json sidecar;
    EXPECT_TRUE(DrawScreen(shot));
    EXPECT_TRUE(SaveWithSidecar(shot, folder, file, named, sidecar));
    return sidecar;
}

}  // namespace Varnik::App::Testing
