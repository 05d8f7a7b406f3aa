// The screenshots of one road run (road_run.sh), read back from their BMPs
// and sampled at their sidecars' rectangles: the loading screen's tip and
// progress line, the name window's panel and field and the typed name, and
// the main UI's header - the gold bar filled to the player's gold over the
// level's storage, the gold as text, the diamonds as one digit - and the
// windows the home page opened, each over the dimmed page.
// A main UI whose layout (ROAD_CONTENT's gui/scenes/MainUI.json) places no
// header template has no header to sample: that test is skipped, saying so.
//   ROAD_SHOTS=<folder> ROAD_NAME_WINDOW=1|0 ROAD_CONTENT=<content folder> road_shots_check
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"

namespace {

using Varnik::App::Testing::Distance;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Near;
using Varnik::App::Testing::SidecarRect;

// A saved screenshot: its pixels as 0xRRGGBBAA, and its sidecar.
class SavedShot {
public:
    explicit SavedShot(const std::string& path) {
        SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
        if (!loaded) {
            error = SDL_GetError();
            return;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            error = SDL_GetError();
            return;
        }
        width = rgba->w;
        height = rgba->h;
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
            std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        SDL_FreeSurface(rgba);
        std::ifstream in(path + ".json");
        sidecar = nlohmann::json::parse(in, nullptr, false);
        if (sidecar.is_discarded()) error = "no sidecar " + path + ".json";
    }

    uint32_t PixelAt(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // The rectangle the sidecar gives an object; fails when it drew nothing.
    ::testing::AssertionResult Rect(const std::string& name, ImageRect& out) const {
        if (!sidecar.contains("objects") || !sidecar["objects"].contains(name))
            return ::testing::AssertionFailure() << name << " is not in the sidecar";
        if (sidecar["objects"][name].is_null()) return ::testing::AssertionFailure() << name << " drew nothing";
        out = SidecarRect(sidecar, name);
        return ::testing::AssertionSuccess();
    }

    std::string error;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    nlohmann::json sidecar;
};

std::string Folder() {
    const char* dir = std::getenv("ROAD_SHOTS");
    return dir ? dir : "";
}

// Whether the main UI's scene layout places the header's template.
bool MainUIHasHeader() {
    const char* content = std::getenv("ROAD_CONTENT");
    if (!content) return true;
    std::ifstream in(std::filesystem::path(content) / "gui/scenes/MainUI.json");
    const auto layout = nlohmann::json::parse(in, nullptr, false);
    if (layout.is_discarded()) return true;
    bool found = false;
    // Bounded: a layout nests a few dozen levels at most.
    std::function<void(const nlohmann::json&, int)> walk = [&](const nlohmann::json& node, int depth) {
        if (found || depth > 64 || !node.is_object()) return;
        if (node.value("template", std::string()) == "MainUI/Header") found = true;
        if (const auto children = node.find("children"); children != node.end() && children->is_array())
            for (const auto& child : *children) walk(child, depth + 1);
    };
    if (layout.contains("root")) walk(layout["root"], 0);
    return found;
}

bool NameWindowExpected() {
    const char* v = std::getenv("ROAD_NAME_WINDOW");
    return v && std::string(v) == "1";
}

// The layouts' own colours, and under a window's half-black mask (a new
// player's name window may open over the loading screen before it is taken).
constexpr uint32_t Tip = 0xB0B0C8, DimmedTip = 0x585864;
constexpr uint32_t LineBack = 0x3A3A55, DimmedLineBack = 0x1D1D2A;
constexpr uint32_t LineFill = 0xF1C40F, DimmedLineFill = 0x786207;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Panel = 0x293241;
constexpr uint32_t Field = 0xF4F4F4;
constexpr uint32_t Typed = 0x202020;
constexpr uint32_t GoldFill = 0xE8B730;
// The local server's new player: 100 gold of level 1's storage of 5000, no diamonds.
constexpr double GoldShare = 100.0 / 5000.0;

class RoadShots : public ::testing::Test {
protected:
    void SetUp() override {
        if (Folder().empty()) GTEST_SKIP() << "ROAD_SHOTS names no folder (road_run.sh runs this)";
    }
    SavedShot Read(const std::string& name) {
        SavedShot shot((std::filesystem::path(Folder()) / (name + ".bmp")).string());
        EXPECT_TRUE(shot.error.empty()) << name << ": " << shot.error;
        return shot;
    }
};

TEST_F(RoadShots, TheLoadingScreenShowsItsTipAndProgressLine) {
    const SavedShot shot = Read("loading");
    ASSERT_TRUE(shot.error.empty());
    ImageRect tip, line;
    ASSERT_TRUE(shot.Rect("GameBegin/Canvas/Loading/Tip", tip));
    ASSERT_TRUE(shot.Rect("GameBegin/Canvas/Loading/ProgressLine", line));
    EXPECT_GT(Near(shot, tip, Tip, 16) + Near(shot, tip, DimmedTip, 16), 100) << "the tip's characters were not drawn";
    // The line is drawn across the screen: its middle row is the line or its fill.
    const int32_t left = std::max(line.X, 0), right = std::min(line.X + line.Width, shot.width);
    const ImageRect row{left, line.Y + line.Height / 2, right - left, 1};
    int32_t drawn = 0;
    for (const uint32_t c : {LineBack, DimmedLineBack, LineFill, DimmedLineFill}) drawn += Near(shot, row, c, 8);
    EXPECT_GT(drawn, row.Width * 9 / 10) << "the progress line is not drawn across the screen";
}

TEST_F(RoadShots, TheNameWindowTakesTheNewPlayersName) {
    const bool expected = NameWindowExpected();
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(Folder()) / "name_window.bmp"), expected);
    if (!expected) return;
    const std::string base = "GameBegin/Canvas/LoginWindows/UserNameWindow";
    const SavedShot shot = Read("name_window");
    ASSERT_TRUE(shot.error.empty());
    ImageRect panel, field;
    ASSERT_TRUE(shot.Rect(base + "/Panel", panel));
    ASSERT_TRUE(shot.Rect(base + "/UserName", field));
    EXPECT_GT(Near(shot, panel, Panel, 4), panel.Width * panel.Height / 3) << "the window's panel is covered";
    EXPECT_GT(Near(shot, field, Field, 4), field.Width * field.Height * 9 / 10) << "the empty field is not drawn";

    const SavedShot typed = Read("name_typed");
    ASSERT_TRUE(typed.error.empty());
    ImageRect text;
    ASSERT_TRUE(typed.Rect(base + "/UserName/Text", text));
    // "小明" in the field's dark text, left in the field.
    EXPECT_GT(Near(typed, text, Typed, 40), 40) << "the typed name is not drawn";
    ASSERT_TRUE(typed.Rect(base + "/UserName", field));
    const ImageRect right{field.X + field.Width / 2, field.Y, field.Width / 2, field.Height};
    EXPECT_EQ(Near(typed, right, Typed, 40), 0) << "two characters reach past the field's middle";
}

TEST_F(RoadShots, TheMainUIsHeaderShowsThePlayersGoldAndDiamonds) {
    if (!MainUIHasHeader()) GTEST_SKIP() << "the main UI's layout places no header";
    const SavedShot shot = Read("main_ui");
    ASSERT_TRUE(shot.error.empty());
    const std::string header = "MainUI/Canvas/Header";
    ImageRect fill, value, digits;
    ASSERT_TRUE(shot.Rect(header + "/GoldBar/Fill", fill));
    ASSERT_TRUE(shot.Rect(header + "/GoldBar/Value", value));
    ASSERT_TRUE(shot.Rect(header + "/DiamondText/Digits", digits));
    // The fill draws only its filled part, from the bar's inner left edge.
    // Along a row above the gold's text, the bar's inner width runs from
    // there to the panel's white border.
    const int32_t y = fill.Y + 2;
    int32_t inner = 0, filled = 0;
    for (int32_t x = fill.X; x < shot.width && Distance(shot.PixelAt(x, y) >> 8, White) > 60; ++x) {
        ++inner;
        filled += Distance(shot.PixelAt(x, y) >> 8, GoldFill) <= 40;
    }
    ASSERT_GT(inner, 20) << "no bar right of the fill";
    EXPECT_GE(filled, 1) << "the gold bar shows no fill";
    EXPECT_LE(std::abs(fill.Width - GoldShare * inner), 1.5) << "a fill " << fill.Width << " wide in a bar " << inner << " wide";
    EXPECT_LE(std::abs(filled - GoldShare * inner), 1.5) << filled << " of " << inner << " columns gold";
    EXPECT_GT(Near(shot, value, White, 40), 20) << "the gold is not written on its bar";
    // One white digit ("0"), at most one digit's width (18 × 28).
    EXPECT_GE(Near(shot, digits, White, 120), 4) << "the diamonds' digit is not drawn";
    EXPECT_LE(digits.Width, digits.Height * 18 / 28 + 2) << "more than one digit for no diamonds";
}

TEST_F(RoadShots, TheHomePagesWindowsOpenOverTheDimmedPage) {
    // The first run opens them from home; the second ends at home.
    const std::vector<std::string> windows = {"player_info", "battle_details", "achievements", "protection"};
    int taken = 0;
    for (const auto& name : windows) taken += std::filesystem::exists(std::filesystem::path(Folder()) / (name + ".bmp"));
    if (taken == 0) GTEST_SKIP() << "this run opened no window from home";
    ASSERT_EQ(taken, static_cast<int>(windows.size()));
    const SavedShot home = Read("home");
    ASSERT_TRUE(home.error.empty());
    // The mean of the brightest channel along the castle's band, above every window.
    auto bandLight = [](const SavedShot& shot) {
        double sum = 0;
        int n = 0;
        for (int32_t y = 120; y < 160 && y < shot.height; ++y)
            for (int32_t x = 0; x < shot.width; ++x, ++n) {
                const uint32_t rgb = shot.PixelAt(x, y) >> 8;
                sum += std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF});
            }
        return n ? sum / n : 0.0;
    };
    for (const auto& name : windows) {
        SCOPED_TRACE(name);
        const SavedShot shot = Read(name);
        ASSERT_TRUE(shot.error.empty());
        const ImageRect screen{0, 0, shot.width, shot.height};
        EXPECT_GT(Near(shot, screen, Panel, 4), shot.width * shot.height / 8) << "no window's panel is drawn";
        EXPECT_LT(bandLight(shot), bandLight(home) * 0.75) << "the page behind the window is not dimmed";
        // The window's own parts named in the sidecar were drawn on the screen
        // (the window itself spans its full-screen mask).
        ASSERT_TRUE(shot.sidecar.contains("objects"));
        int parts = 0;
        for (const auto& [object, rect] : shot.sidecar["objects"].items()) {
            if (std::count(object.begin(), object.end(), '/') < 3) continue;
            ++parts;
            ImageRect r;
            ASSERT_TRUE(shot.Rect(object, r));
            EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.X + r.Width <= shot.width && r.Y + r.Height <= shot.height) << object;
        }
        EXPECT_GT(parts, 0);
    }
}

}  // namespace
