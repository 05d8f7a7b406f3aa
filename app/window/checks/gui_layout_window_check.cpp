// The sample's test layout drawn offscreen in a logged-in world's engine, as
// the program draws it: the registered "Test/LayoutCheck" template copied into
// the scene with a currency picture under its panel for a key that has no
// template (the factory gives "NoneCard" and logs one error). The pixels at
// the sidecar's rectangles are the layout's: the panel's flat colour, the
// Chinese title drawn whole with the bundled font, the fallback card's grey.
//
// The image and its sidecar stay in the test's working folder
// (gui_layout_window_check/layout.bmp) for a person to look at.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screenshots/PixelChecks.h"
#include "app/screenshots/Screenshot.h"
#include "app/testing/LoggedInWorld.h"
#include "framework/reactive/DezMapper.h"
#include "game/views/CardImageComponent.h"
#include "gui/shell/ICardImageFactory.h"
#include "platform/desktop/Fonts.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Widgets.h"
#include "texts/TextHelper.h"

namespace {

using Varnik::App::Testing::DrawScreen;
using Varnik::App::Testing::SaveWithSidecar;
using Varnik::App::Testing::ImageRect;
using Varnik::App::Testing::Distance;
using Varnik::App::Testing::AllNear;
using Varnik::App::Testing::LoggedInWorld;
using Varnik::App::Testing::Screenshot;
using VarnikScripts::GuiComponent::ICardImageFactory;

// The layout's own colours (Panel "#3D5A80", NoneCard "#9E9E9E").
constexpr uint32_t PanelColour = 0x3D5A80;
constexpr uint32_t NoneCardGrey = 0x9E9E9E;
constexpr uint32_t White = 0xFFFFFF;

// What the pixels of a rectangle hold against a background colour: how many
// differ clearly from it, how many are near `ink`, and the columns the
// differing ones span.
struct Ink {
    int Differing = 0, NearInk = 0;
    int Left = INT32_MAX, Right = -1;
    int Span() const { return Right >= Left ? Right - Left + 1 : 0; }
    int Centre() const { return Right >= Left ? (Left + Right) / 2 : -1; }
};

Ink InkIn(const Screenshot& shot, const ImageRect& r, uint32_t background, uint32_t ink) {
    Ink found;
    for (int32_t y = r.Y; y < r.Y + r.Height; ++y)
        for (int32_t x = r.X; x < r.X + r.Width; ++x) {
            const uint32_t rgb = shot.PixelAt(x, y) >> 8;
            if (Distance(rgb, background) > 60) {
                ++found.Differing;
                found.Left = x < found.Left ? x : found.Left;
                found.Right = x > found.Right ? x : found.Right;
            }
            if (Distance(rgb, ink) <= 24) ++found.NearInk;
        }
    return found;
}

// The text the draw list drew for an object (its lines' runs joined) and the
// font it drew it with.
struct Drawn {
    std::string Text, FontKey;
    float PixelSize = 0;
};

Drawn DrawnText(const Screenshot& shot, const Platform::SceneObject& object) {
    Drawn drawn;
    for (const auto& t : shot.List().Texts)
        if (t.Object == &object) {
            drawn.FontKey = t.FontKey;
            drawn.PixelSize = t.PixelSize;
            for (const auto& line : t.Lines)
                for (const auto& run : line.Runs) drawn.Text += run.Text;
        }
    return drawn;
}

// The code points of well-formed UTF-8 (the sample's texts).
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? lead : lead & (0x3Fu >> (n - 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        points.push_back(cp);
        i += n;
    }
    return points;
}

// Every character of what was drawn has a glyph in the font it was drawn
// with (no missing-glyph boxes).
::testing::AssertionResult FontHasEveryGlyph(Platform::Desktop::FontSet& fonts, const Drawn& drawn) {
    TTF_Font* font = fonts.Get(drawn.FontKey, drawn.PixelSize);
    if (!font) return ::testing::AssertionFailure() << "no font \"" << drawn.FontKey << "\"";
    for (uint32_t cp : CodePoints(drawn.Text)) {
        if (TTF_GlyphIsProvided32(font, cp)) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", cp);
        return ::testing::AssertionFailure() << "font \"" << drawn.FontKey << "\" has no glyph " << code;
    }
    return ::testing::AssertionSuccess();
}

class LayoutWindow : public ::testing::Test, protected LoggedInWorld {};

TEST_F(LayoutWindow, TheTestLayoutAndAFallbackCurrencyCardAreDrawnWithTheirColoursAndWholeChineseTexts) {
    Start();
    auto check = engine->Templates().Instantiate("Test/LayoutCheck");
    ASSERT_TRUE(check) << "the sample's test layout is registered";
    auto panel = check->Find("Panel");
    ASSERT_TRUE(panel);

    auto factory = Tessil::Dez::Mapping::DezMapper::Global()->Get<ICardImageFactory>();
    ASSERT_TRUE(factory) << "the card picture module offers its factory";
    auto card = factory->CreateCurrencyCard(Tessil::String("Missing"));
    ASSERT_TRUE(card);
    // Right of the button and below the title, clear of both.
    card->Owner()->SetParent(panel.get(), false);
    card->Owner()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({184, -22});
    Step();

    std::vector<std::string> errors;
    for (const auto& line : Lines())
        if (line.Type == Platform::LogType::Error || line.Type == Platform::LogType::Exception)
            errors.push_back(line.Text);
    EXPECT_EQ(errors, std::vector<std::string>{"Init currency resource FAILED : Missing"});

    // The texts as resolved: the title as the layout writes it, the card's
    // label from the text tables.
    auto title = check->Find("Panel/Title");
    auto label = card->Owner()->Find("Label");
    ASSERT_TRUE(title && label);
    EXPECT_EQ(title->GetComponent<Platform::Text>()->Content, "界面检查");
    const std::string uncollected = Varnik::TextHelper::GetText(Tessil::String("ClientText.UnCollect"));
    EXPECT_EQ(uncollected, "未收集");
    EXPECT_EQ(label->GetComponent<Platform::Text>()->Content, uncollected);

    Screenshot shot(*engine, art, options.ScreenWidth, options.ScreenHeight);
    ASSERT_TRUE(DrawScreen(shot));
    const Drawn titleDrawn = DrawnText(shot, *title), labelDrawn = DrawnText(shot, *label);
    EXPECT_EQ(titleDrawn.Text, "界面检查");
    EXPECT_EQ(labelDrawn.Text, uncollected);
    {
        // The screenshot's fonts are open (TTF started) while it lives.
        Platform::Desktop::FontSet fonts(art.Fonts);
        EXPECT_TRUE(FontHasEveryGlyph(fonts, titleDrawn));
        EXPECT_TRUE(FontHasEveryGlyph(fonts, labelDrawn));
    }

    const std::vector<std::string> named = {"LayoutCheck/Panel", "LayoutCheck/Panel/Title", "LayoutCheck/Panel/OkButton",
                                            "LayoutCheck/Panel/NoneCard", "LayoutCheck/Panel/NoneCard/Label"};
    nlohmann::json sidecar;
    ASSERT_TRUE(SaveWithSidecar(shot, "gui_layout_window_check", "layout.bmp", named, sidecar));
    auto rectOf = [&](const std::string& name) { return Varnik::App::Testing::SidecarRect(sidecar, name); };

    // The canvas's 1280 x 720 reference on the 540 x 960 phone screen is a
    // scale of 0.75 (width and height matched half and half): the 600 x 400
    // panel in the middle, the 160 x 220 card at (184, -22) from the
    // panel's centre, the title's band 24 below the panel's top.
    const ImageRect panelRect = rectOf("LayoutCheck/Panel");
    EXPECT_EQ(panelRect, (ImageRect{45, 330, 450, 300}));
    const ImageRect cardRect = rectOf("LayoutCheck/Panel/NoneCard");
    EXPECT_EQ(cardRect, (ImageRect{348, 414, 120, 165}));
    const ImageRect titleRect = rectOf("LayoutCheck/Panel/Title");
    EXPECT_EQ(titleRect, (ImageRect{60, 348, 420, 45}));
    const ImageRect buttonRect = rectOf("LayoutCheck/Panel/OkButton");

    // The panel's flat colour between its left edge and the button, from
    // below the title to the panel's bottom.
    EXPECT_TRUE(AllNear(shot,
                        {panelRect.X + 4, titleRect.Y + titleRect.Height + 4, buttonRect.X - panelRect.X - 8,
                         panelRect.Y + panelRect.Height - (titleRect.Y + titleRect.Height) - 8},
                        PanelColour));

    // The title: white glyphs on the panel, spanning about four characters of
    // 27 pixels (the whole string, not a cut or a single missing glyph box).
    const Ink titleInk = InkIn(shot, titleRect, PanelColour, White);
    ASSERT_GT(titleInk.Differing, 300);
    EXPECT_GT(titleInk.NearInk, 100);
    EXPECT_GE(titleInk.Span(), 3 * 27) << "columns " << titleInk.Left << " to " << titleInk.Right;
    // Centred in its band.
    EXPECT_LE(std::abs(titleInk.Centre() - (titleRect.X + titleRect.Width / 2)), 6);

    // The fallback card: grey at its corners (its label sits in the middle),
    // and its label's white glyphs over the grey.
    for (const ImageRect corner : {ImageRect{cardRect.X + 2, cardRect.Y + 2, 30, 30},
                                   ImageRect{cardRect.X + cardRect.Width - 32, cardRect.Y + cardRect.Height - 32, 30, 30}})
        EXPECT_TRUE(AllNear(shot, corner, NoneCardGrey));
    const Ink labelInk = InkIn(shot, cardRect, NoneCardGrey, White);
    EXPECT_GT(labelInk.Differing, 150);
    EXPECT_GE(labelInk.Span(), 2 * 21) << "columns " << labelInk.Left << " to " << labelInk.Right;
}

}  // namespace
