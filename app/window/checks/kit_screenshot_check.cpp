// The kit's screenshot of a test world: a flat red panel over the camera's
// clear colour, drawn offscreen; the sidecar names the panel's rectangle in
// image pixels, and the pixels there are the panel's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/screenshots/Screenshot.h"
#include "app/testing/ScreenWorld.h"
#include "platform/engine/Widgets.h"

namespace {

using namespace Platform;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Screenshot;
using Varnik::App::Testing::ScreenWorld;

TEST(KitScreenshot, TheSidecarNamesWhereAnObjectWasDrawnAndItsPixelsAreThere) {
    ScreenWorld world;
    auto canvasObj = world.engine->CreateObject("Canvas");
    auto canvas = canvasObj->AddComponent<Canvas>();
    canvas->ReferenceResolution = Vector2(540, 960);
    canvas->FitToScreen();
    auto panel = world.engine->CreateObject("Red", canvasObj.get());
    auto rect = panel->AddComponent<RectTransform>();
    rect->SizeDelta = Vector2(200, 100);
    rect->SetAnchoredPosition({0, 200});
    panel->AddComponent<Image>()->GraphicColor = Color(1, 0, 0, 1);
    world.Step();

    Screenshot shot(*world.engine, world.art, 540, 960);
    ASSERT_TRUE(shot.Ready()) << shot.Error();
    shot.Draw();
    ASSERT_EQ(shot.Pixels().Width, 540);
    const auto drawn = shot.ObjectRect("Red");
    ASSERT_TRUE(drawn.has_value());
    // Centred 200 above the middle of a 960-high screen (680 up from the
    // bottom): rows 230 to 330 from the top.
    EXPECT_EQ(*drawn, (ImageRect{170, 230, 200, 100}));
    EXPECT_EQ(shot.PixelAt(drawn->X + drawn->Width / 2, drawn->Y + drawn->Height / 2) >> 8, 0xFF0000u);
    EXPECT_NE(shot.PixelAt(drawn->X - 10, drawn->Y - 10) >> 8, 0xFF0000u) << "outside the panel";
    EXPECT_FALSE(shot.ObjectRect("Nothing").has_value());

    const auto dir = std::filesystem::temp_directory_path() / ("kit_screenshot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "red.bmp").string();
    std::string error;
    ASSERT_TRUE(shot.Save(path, {"Red", "Nothing"}, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 540u * 960u * 3u);
    std::ifstream in(path + ".json");
    const auto sidecar = nlohmann::json::parse(in);
    EXPECT_EQ(sidecar.at("objects").at("Red"), (nlohmann::json{{"x", 170}, {"y", 230}, {"width", 200}, {"height", 100}}));
    EXPECT_TRUE(sidecar.at("objects").at("Nothing").is_null());
    EXPECT_EQ(sidecar.at("image").at("height"), 960);
    std::filesystem::remove_all(dir);
}

}  // namespace
