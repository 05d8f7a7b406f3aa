/*
 * Feeds small JSON manifests to the sprite, font and sound catalogues and checks what they store,
 * what they refuse and which unknown keys they report. The JSON text goes straight to
 * LoadManifest, together with a name used in error messages and a root folder against which file
 * paths are resolved. Files a manifest needs are first written under that root with Write, and a
 * refusal is read back as text through ErrorOf. Two rules run through the tests: a refused
 * manifest adds nothing, and pixel and tone budgets charge a key once however often it is loaded.
 * The sample content folder is loaded as well, so a broken sample manifest shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/core/base/Exceptions.h"
#include "platform/render/Catalogues.h"

namespace Platform::Render {
namespace {

namespace fs = std::filesystem;

// Built on a macro set at compile time, so the sample is found whatever folder the tests are
// started from, as long as the macro holds a full path.
const std::string SampleContent = std::string(VARNIK_SOURCE_DIR) + "/content/sample";

// A content folder of its own for each test.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests of one run apart. For a parameterised test the name holds a
        // slash, as in "IsRefusedNamingFileAndKey/NotJson", so root then lies one folder deeper
        // and create_directories has to make both levels.
        root = fs::temp_directory_path() / ("render_catalogue_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was killed before TearDown may have left files here. Removing a path
        // that does not exist is no error.
        fs::remove_all(root);
        fs::create_directories(root / "art");
    }
    void TearDown() override { fs::remove_all(root); }

    // `name` may hold folders, which are made on the way. Binary mode keeps the bytes as they are,
    // and the unnamed stream is closed at the end of its statement, so the file is complete before
    // a manifest refers to it.
    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    // The message of the data error `f` throws, or "" when it throws none.
    template <class F>
    static std::string ErrorOf(F&& f) {
        // Only DataException is caught. Any other exception leaves this function and fails the
        // test, so a non-empty result also proves the type of the error. Callers that search the
        // result for a phrase fail on "" too, because the phrase is not found in it.
        try {
            f();
        } catch (const Tessil::DataException& e) {
            return e.what();
        }
        return "";
    }

    // Given to LoadManifest as the base for relative paths, and removed with all it holds after
    // each test.
    fs::path root;
};

TEST_F(CatalogueTest, SampleManifestsLoad) {
    ArtCatalogues art;
    art.LoadFolder(SampleContent);
    const SpriteEntry* food = art.Sprites.Find("Pieces/Food_A");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->Width, 100);
    // Four bytes for each pixel, in the order red, green, blue, alpha: 40000 bytes for 100 × 100.
    EXPECT_EQ(food->Image.Rgba.size(), 100u * 100u * 4u);
    // The middle pixel has the fill colour, a corner of the circle is clear.
    const size_t mid = (50 * 100 + 50) * 4;
    // mid is (50 * 100 + 50) * 4 = 20200, the red byte of pixel (50, 50), so its alpha is byte
    // 20203. Byte 3 is the alpha of pixel (0, 0), which lies outside the circle.
    EXPECT_EQ(food->Image.Rgba[mid + 3], 255);
    EXPECT_EQ(food->Image.Rgba[3], 0);
    EXPECT_EQ(art.Fonts.Resolve("default").File, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    const SoundEntry* click = art.Sounds.Find("Audio2/Click");
    ASSERT_NE(click, nullptr);
    // 40 ms; the tolerance allows for the length being held as a float.
    EXPECT_NEAR(click->Length, 0.04f, 1e-6f);
    EXPECT_TRUE(art.Sprites.MissingKeys().empty());
}

// 22050 samples a second for 0.1 s are 2205 samples of 16 bits. With the 44-byte header that is
// 4454 bytes in mono and 8864 in stereo, where each sample time takes four bytes. The length in
// seconds must not depend on the channel count.
TEST(Tone, HundredMillisecondsAt22050HzHas2205Samples) {
    ToneSpec t;
    t.Milliseconds = 100;
    t.SampleRate = 22050;
    t.Channels = 1;
    const auto wav = MakeToneWav(t);
    EXPECT_EQ(wav.size(), 44u + 2205u * 2u);
    EXPECT_NEAR(WavLength(wav), 0.1, 1e-9);
    t.Channels = 2;
    EXPECT_EQ(MakeToneWav(t).size(), 44u + 2205u * 4u);
    // Four bytes are only the start of a header. A negative length is how WavLength reports bytes
    // it cannot read, so callers must test the sign before using the result.
    EXPECT_LT(WavLength({'R', 'I', 'F', 'F'}), 0);
}

TEST_F(CatalogueTest, SpritesAnswerTheEnginesLoads) {
    SpriteCatalogue sprites;
    sprites.LoadManifest(R"({"sprites": {"Sprites/Star": {"size": [64, 32], "pivot": [0.5, 0], "ppu": 32}}})",
                         "sprites.json", root.string());
    Engine engine;
    // Install connects the catalogue to the engine's sprite assets; from here on a Find on the
    // engine is answered from the manifest loaded above.
    sprites.Install(engine);
    // Find returns a general asset pointer, because materials come through the same door, so the
    // concrete type has to be cast for.
    auto star = std::dynamic_pointer_cast<Sprite>(engine.SpriteAssets().Find("Sprites/Star"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->TextureRect, Rect(0, 0, 64, 32));
    EXPECT_EQ(star->Pivot, Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(star->PixelsPerUnit, 32);
    // Compares pointers, not contents: the second load must give the very object of the first.
    EXPECT_EQ(engine.SpriteAssets().Find("Sprites/Star"), star);  // kept
    EXPECT_EQ(engine.SpriteAssets().Find("Sprites/None"), nullptr);
    // The failed load through the engine on the line before is what put this key in the list; the
    // two successful loads leave no trace in it.
    EXPECT_EQ(sprites.MissingKeys(), std::vector<std::string>{"Sprites/None"});
}

TEST_F(CatalogueTest, ALabelTakesItsShareOfTheHeight) {
    SpriteCatalogue sprites;
    // labelSize is a share of the sprite's height: 0.9 of 32 pixels is 28.8 and the default of
    // 0.45 is 14.4. Only the stored share is checked here, not the pixels of a drawn label.
    sprites.LoadManifest(R"({"sprites": {"Digit": {"size": [24, 32], "label": "7", "labelSize": 0.9},
                                         "Plain": {"size": [24, 32], "label": "x"}}})",
                         "sprites.json", root.string());
    // Both entries are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(sprites.Find("Digit") && sprites.Find("Plain"));
    EXPECT_FLOAT_EQ(sprites.Find("Digit")->LabelSize, 0.9f);
    EXPECT_FLOAT_EQ(sprites.Find("Plain")->LabelSize, 0.45f);
}

TEST_F(CatalogueTest, MaterialsAnswerTheEnginesLoadsBesideTheSprites) {
    SpriteCatalogue sprites;
    // One manifest may hold both sections. "Materials/Plain" is an empty object on purpose, to
    // show the default colour.
    sprites.LoadManifest(R"({"sprites": {"Sprites/Star": {"size": [8, 8]}},
                            "materials": {"Materials/Gray": {"color": "#808080"}, "Materials/Plain": {}}})",
                         "sprites.json", root.string());
    Engine engine;
    sprites.Install(engine);
    auto gray = engine.SpriteAssets().FindAs<Material>("Materials/Gray");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->Key, "Materials/Gray");
    // Hex 80 is 128, so the channel is 128/255, about 0.502. A colour of six digits gives no
    // alpha, which then is 1.
    EXPECT_NEAR(gray->MaterialColor.r, 128.0f / 255, 1e-6f);
    EXPECT_EQ(gray->MaterialColor.a, 1);
    EXPECT_EQ(engine.SpriteAssets().FindAs<Material>("Materials/Gray"), gray);  // shared
    EXPECT_EQ(engine.SpriteAssets().FindAs<Material>("Materials/Plain")->MaterialColor, Color::White());
    // The key exists, but as a sprite: a load that asks for the wrong type gets null and not a
    // miscast object.
    EXPECT_EQ(engine.SpriteAssets().FindAs<Material>("Sprites/Star"), nullptr);
    EXPECT_EQ(sprites.MakeMaterial("Materials/None"), nullptr);
    // A bad entry refuses the whole manifest.
    EXPECT_NE(ErrorOf([&] { sprites.LoadManifest(R"({"materials": {"Materials/Bad": 3}})", "sprites.json", root.string()); }),
              "");
    // The entry before had the wrong JSON type, a number for an object. Here the type is right and
    // the colour text cannot be read; both must throw.
    EXPECT_NE(ErrorOf([&] {
                  sprites.LoadManifest(R"({"materials": {"Materials/Bad": {"color": "grey"}}})", "sprites.json",
                                       root.string());
              }),
              "");
    // The sample's grey is there.
    ArtCatalogues art;
    // Uses a second catalogue, so the sample's "Materials/Gray" cannot be mistaken for the one
    // loaded above.
    art.LoadFolder(SampleContent);
    EXPECT_NE(art.Sprites.MakeMaterial("Materials/Gray"), nullptr);
}

TEST_F(CatalogueTest, SpritesFromBmp) {
    // 2 × 2, 24 bits, bottom-up: bottom row blue, red; top row green, white.
    std::string bmp = "BM";
    // BMP numbers are little-endian, so the low byte goes first: 70 becomes 46 00 00 00 in hex.
    auto le32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp += static_cast<char>(v >> (8 * k));
    };
    auto le16 = [&](uint16_t v) {
        bmp += static_cast<char>(v);
        bmp += static_cast<char>(v >> 8);
    };
    // The file header after "BM": a total of 70 bytes, made of 54 bytes of headers and 16 of
    // pixels, then a reserved field and the offset 54 at which the pixels start.
    le32(54 + 16);
    le32(0);
    le32(54);
    // The info header, which counts 40 bytes including this field: width 2, height 2, one plane,
    // 24 bits, no compression, 16 pixel bytes, then resolution and palette fields left at zero.
    // The positive height is what makes the rows run bottom-up.
    le32(40);
    le32(2);
    le32(2);
    le16(1);
    le16(24);
    le32(0);
    le32(16);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    // Pixels are stored blue, green, red. Two of them take 6 bytes and a row is padded to a
    // multiple of 4, hence the 2 zero bytes. The length 6 must be given, because the literal
    // contains zero bytes and would otherwise end at the first of them.
    bmp += std::string("\xFF\x00\x00\x00\x00\xFF", 6) + std::string(2, '\0');
    bmp += std::string("\x00\xFF\x00\xFF\xFF\xFF", 6) + std::string(2, '\0');
    Write("art/tiny.bmp", bmp);
    SpriteCatalogue sprites;
    sprites.LoadManifest(R"({"sprites": {"Tiny": {"bmp": "art/tiny.bmp"}}})", "sprites.json", root.string());
    const Pixels& p = sprites.Find("Tiny")->Image;
    ASSERT_EQ(p.Width, 2);
    // Rows from the top: green, white; then blue, red.
    EXPECT_EQ(std::vector<uint8_t>(p.Rgba.begin(), p.Rgba.end()),
              (std::vector<uint8_t>{0, 255, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}));
    // A file's pixels cannot be made again: they stay.
    EXPECT_FALSE(sprites.ReleasePixels(sprites.TextureOf("Tiny")));
    // 2 × 2 pixels of 4 bytes: the refused release has left them all in place.
    EXPECT_EQ(sprites.Find("Tiny")->Image.Rgba.size(), 16u);
    // Cut short, it is refused by name.
    Write("art/cut.bmp", bmp.substr(0, 60));
    // 60 bytes leave both headers whole but only 6 of the 16 pixel bytes they promise, so the
    // reader has to compare the header with the real file size.
    EXPECT_NE(ErrorOf([&] {
                  sprites.LoadManifest(R"({"sprites": {"Cut": {"bmp": "art/cut.bmp"}}})", "sprites.json", root.string());
              }).find("cut.bmp"),
              std::string::npos);
}

// One manifest that must be refused. Name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct BadCase {
    const char* Name;
    std::string Json;
    std::string Message;  // part of the error
};

// Adds the parameter to the fixture, so each case also gets a folder of its own.
class BadSpriteManifest : public CatalogueTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSpriteManifest, IsRefusedNamingFileAndKey) {
    SpriteCatalogue sprites;
    // No file called art/sprites.json is written. The name serves only the message, which must
    // repeat it so that a content author can find the faulty manifest.
    const std::string error = ErrorOf([&] { sprites.LoadManifest(GetParam().Json, "art/sprites.json", root.string()); });
    EXPECT_NE(error.find("art/sprites.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().Message), std::string::npos) << error;
    // A fresh catalogue already holds one entry, the magenta used for missing sprites. In the
    // budget cases sprite A is acceptable by itself, so a count of 1 also proves that a manifest
    // is taken as a whole or not at all.
    EXPECT_EQ(sprites.Count(), 1);  // nothing but the magenta
}

// The early cases fail on the document as a whole, the later ones on one entry, and those must
// name the key. TooDeep nests 40 arrays in an object. TooLarge is 11 bytes over the limit, the
// JSON around the padding. BadSize asks for a side of 5000 where 4096 is still accepted. The
// budget equals 4096 × 4096 = 16777216 pixels, so sprite A fits exactly and B is the one refused,
// even when it is a single pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSpriteManifest,
    ::testing::Values(
        BadCase{"NotJson", "{\"sprites\": ", "not valid JSON"},
        BadCase{"NotAnObject", "[1]", "a manifest is a JSON object"},
        BadCase{"TooDeep", "{\"x\":" + std::string(40, '[') + std::string(40, ']') + "}", "nested too deeply"},
        BadCase{"TooLarge", "{\"pad\": \"" + std::string(MaxManifestBytes, 'x') + "\"}", "larger than 1 MiB"},
        BadCase{"BadSize", R"({"sprites": {"Big": {"size": [5000, 10]}}})", "\"Big\": size out of range"},
        BadCase{"SizeNotNumbers", R"({"sprites": {"S": {"size": "10x10"}}})", "\"S\": size must be two numbers"},
        BadCase{"BadColour", R"({"sprites": {"C": {"color": "red"}}})", "\"C\": color must be"},
        BadCase{"BadShape", R"({"sprites": {"Sh": {"shape": "star"}}})", "\"Sh\": shape must be"},
        BadCase{"LabelTooLarge", R"({"sprites": {"L": {"label": "1", "labelSize": 3}}})", "\"L\": labelSize out of range"},
        BadCase{"PathOut", R"({"sprites": {"Out": {"bmp": "../secret.bmp"}}})", "\"Out\": path \"../secret.bmp\" leaves"},
        BadCase{"AbsolutePath", R"({"sprites": {"Abs": {"bmp": "/etc/passwd"}}})", "\"Abs\": path \"/etc/passwd\" leaves"},
        BadCase{"MissingFile", R"({"sprites": {"Gone": {"bmp": "art/none.bmp"}}})", "\"Gone\": file \"art/none.bmp\" not found"},
        // One sprite of the largest side spends the whole budget.
        BadCase{"OverBudget",
                R"({"sprites": {"A": {"size": [4096, 4096]}, "B": {"size": [4096, 4096]}, "C": {"size": [4096, 4096]},
                    "D": {"size": [4096, 4096]}}})",
                "\"B\": the sprites' pixel budget is spent"},
        BadCase{"OverBudgetByOnePixel", R"({"sprites": {"A": {"size": [4096, 4096]}, "B": {"size": [1, 1]}}})",
                "\"B\": the sprites' pixel budget is spent"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.Name); });

// Placeholders: a 40 × 24 sprite with a 2-pixel border, its pixels read at
// places that tell the shapes and their edges apart.
struct ShapeCase {
    // Pasted into the manifest as the "shape" value, and also the first part of the test's name.
    const char* Shape;
    // Must stay within 0..39 and 0..23, since the test indexes the pixel bytes with them
    // unchecked. Y counts from the top row.
    int32_t X, Y;
    char Expected;  // 'f' fill, 'b' border, '.' clear
};

// Reads one pixel per case, so a failure names the shape and the place in its test name.
class PlaceholderPixels : public CatalogueTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PlaceholderPixels, ShowTheirShapeWithBorder) {
    constexpr size_t W = 40, H = 24;
    SpriteCatalogue sprites;
    // The fill is opaque red and the border blue with alpha hex 80, so fill, border and clear
    // differ in every comparison and a lost border alpha is noticed.
    sprites.LoadManifest(std::string(R"({"sprites": {"S": {"size": [40, 24], "shape": ")") + GetParam().Shape +
                             R"(", "color": "#FF0000", "border": "#0000FF80", "borderWidth": 2}}})",
                         "sprites.json", root.string());
    // Entry gives access to the pixels, which for a placeholder are made when they are looked at;
    // TextureOf only gives the number of the entry.
    const Pixels& p = sprites.Entry(sprites.TextureOf("S")).Image;
    ASSERT_EQ(p.Rgba.size(), W * H * 4);
    // Rows follow each other without padding. Pixel (20, 12) starts at byte (12 * 40 + 20) * 4 =
    // 2000.
    const uint8_t* px = &p.Rgba[(static_cast<size_t>(GetParam().Y) * W + static_cast<size_t>(GetParam().X)) * 4];
    const std::vector<uint8_t> got(px, px + 4);
    // The border keeps its full 255 of blue beside alpha 128, so colours are not premultiplied.
    // The comparison is exact, which means the chosen pixels may not be blended at the edges.
    const std::vector<uint8_t> expected = GetParam().Expected == 'f'   ? std::vector<uint8_t>{255, 0, 0, 255}
                                          : GetParam().Expected == 'b' ? std::vector<uint8_t>{0, 0, 255, 128}
                                                                       : std::vector<uint8_t>{0, 0, 0, 0};
    EXPECT_EQ(got, expected);
}

// The points sit close to the edges. For "rect", columns 0 and 1 are border and 2 is fill,
// mirrored by 37 and 38 on the right. For "diamond", with half sides 20 and 12, the centre of
// pixel (10, 6) gives 9.5/20 + 5.5/12 = 0.93, just inside, and that of (8, 6) gives 1.03, just
// outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlaceholderPixels,
    ::testing::Values(ShapeCase{"rect", 0, 0, 'b'}, ShapeCase{"rect", 39, 23, 'b'}, ShapeCase{"rect", 20, 12, 'f'},
                      ShapeCase{"rect", 1, 12, 'b'}, ShapeCase{"rect", 2, 12, 'f'}, ShapeCase{"rect", 37, 12, 'f'},
                      ShapeCase{"rect", 38, 12, 'b'}, ShapeCase{"circle", 0, 0, '.'}, ShapeCase{"circle", 39, 0, '.'},
                      ShapeCase{"circle", 20, 12, 'f'}, ShapeCase{"circle", 0, 12, 'b'}, ShapeCase{"circle", 39, 11, 'b'},
                      ShapeCase{"circle", 20, 0, 'b'}, ShapeCase{"circle", 20, 3, 'f'}, ShapeCase{"diamond", 0, 0, '.'},
                      ShapeCase{"diamond", 20, 12, 'f'}, ShapeCase{"diamond", 20, 0, 'b'}, ShapeCase{"diamond", 1, 12, 'b'},
                      ShapeCase{"diamond", 10, 6, 'b'}, ShapeCase{"diamond", 8, 6, '.'}, ShapeCase{"diamond", 5, 12, 'b'},
                      ShapeCase{"roundrect", 0, 0, '.'}, ShapeCase{"roundrect", 39, 23, '.'},
                      ShapeCase{"roundrect", 1, 1, 'b'}, ShapeCase{"roundrect", 20, 0, 'b'},
                      ShapeCase{"roundrect", 20, 12, 'f'}, ShapeCase{"roundrect", 2, 2, 'f'}),
    [](const auto& info) {
        // gives names such as "rect_2_12". They must be unique, so a pixel can be listed only once
        // for each shape.
        return std::string(info.param.Shape) + "_" + std::to_string(info.param.X) + "_" + std::to_string(info.param.Y);
    });

// A placeholder's pixels go once the window has its own copy, and the next
// look at them makes the same pixels again.
TEST_F(CatalogueTest, APlaceholdersPixelsGoAndComeBackTheSame) {
    SpriteCatalogue sprites;
    sprites.LoadManifest(R"({"sprites": {"Disc": {"size": [30, 20], "shape": "circle", "color": "#E6194B",
                                                  "border": "#202020", "borderWidth": 3}}})",
                         "sprites.json", ".");
    // Asking for the number does not make the pixels, which is why the release on the next line
    // has nothing to free and answers false.
    const int32_t disc = sprites.TextureOf("Disc");
    EXPECT_FALSE(sprites.ReleasePixels(disc)) << "not made yet";
    // A copy, not a reference: the release below empties the entry's own vector, and the old bytes
    // are needed for comparison.
    const std::vector<uint8_t> first = sprites.Entry(disc).Image.Rgba;
    ASSERT_EQ(first.size(), 30u * 20u * 4u);
    // True means that pixels were really freed. The second call finds none and answers false, so a
    // caller can tell the two apart.
    EXPECT_TRUE(sprites.ReleasePixels(disc));
    EXPECT_FALSE(sprites.ReleasePixels(disc)) << "gone already";
    // Looking at the entry again makes the pixels anew from the stored description, and they must
    // match byte for byte.
    EXPECT_EQ(sprites.Entry(disc).Image.Rgba, first);
    EXPECT_EQ(sprites.Entry(disc).Image.Width, 30);
    EXPECT_FALSE(sprites.ReleasePixels(SpriteCatalogue::MissingTexture)) << "the magenta stays";
    // Count() is one past the last valid number: such a call is answered with false and must not
    // read beyond the entries.
    EXPECT_FALSE(sprites.ReleasePixels(sprites.Count()));
}

TEST_F(CatalogueTest, ThePixelBudgetCountsAKeyOnceHoweverOftenItIsLoaded) {
    SpriteCatalogue sprites;
    const std::string big = R"({"sprites": {"Big": {"size": [4096, 4096], "shape": "circle"}}})";
    // Counted each time, the three loads would need 50331648 pixels and the second would already
    // be refused, as one alone fills the budget of 16777216.
    for (int i = 0; i < 3; ++i) sprites.LoadManifest(big, "sprites.json", root.string());
    // The magenta and "Big"; loading a key again replaces its entry.
    EXPECT_EQ(sprites.Count(), 2);
    // The engine's sprite takes the size alone; the pixels come with the entry.
    EXPECT_EQ(sprites.MakeSprite("Big")->TextureRect, Rect(0, 0, 4096, 4096));
    // 67108864 bytes, made only now that the image is looked at.
    EXPECT_EQ(sprites.Find("Big")->Image.Rgba.size(), 4096u * 4096u * 4u);
    // Full, the catalogue refuses more and keeps what it has.
    EXPECT_NE(ErrorOf([&] {
                  sprites.LoadManifest(R"({"sprites": {"One": {"size": [1, 1]}}})", "sprites.json", root.string());
              }).find("\"One\": the sprites' pixel budget is spent"),
              std::string::npos);
    // The new "Big" gives back the share of the old one before it is charged, so the manifest
    // needs 100 + 1 pixels and fits. A budget that only ever grew would refuse it.
    sprites.LoadManifest(R"({"sprites": {"Big": {"size": [10, 10]}, "One": {"size": [1, 1]}}})", "sprites.json",
                         root.string());
    EXPECT_EQ(sprites.Find("Big")->Image.Width, 10);
    EXPECT_NE(sprites.Find("One"), nullptr);
}

// Font files may lie under the content root or in the system's font folder. The title font is
// never written to disk, so loading only settles its path and does not open it.
TEST_F(CatalogueTest, FontsStayInTheContentOrTheSystemFonts) {
    FontCatalogue fonts;
    fonts.LoadManifest(R"({"fonts": {"title": {"file": "fonts/title.ttf", "face": 1},
                                     "cjk": {"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}}})",
                       "fonts.json", root.string());
    EXPECT_EQ(fonts.Resolve("title").File, (root / "fonts/title.ttf").string());
    EXPECT_EQ(fonts.Resolve("title").Face, 1);
    // An empty key means the default font and is not an error: it does not show up among the
    // missing keys below. The default exists although this manifest does not list it.
    EXPECT_EQ(fonts.Resolve("").Key, "default");
    EXPECT_EQ(fonts.Resolve("nope").Key, "default");
    // Asked for a second time on purpose. The key must still be listed once and warned about once,
    // or a label drawn every frame would flood the log.
    fonts.Resolve("nope");
    EXPECT_EQ(fonts.MissingKeys(), std::vector<std::string>{"nope"});
    EXPECT_EQ(fonts.Warnings().size(), 1u);
    // The second path starts with the permitted folder but climbs out of it to /usr/etc/passwd, so
    // comparing the start of the raw text is not enough; the path has to be resolved first.
    for (const char* bad : {R"({"fonts": {"x": {"file": "/etc/fonts/a.ttf"}}})",
                            R"({"fonts": {"x": {"file": "/usr/share/fonts/../../etc/passwd"}}})",
                            R"({"fonts": {"x": {"file": "../a.ttf"}}})"}) {
        const std::string error = ErrorOf([&] { fonts.LoadManifest(bad, "fonts.json", root.string()); });
        EXPECT_NE(error.find("fonts.json: \"x\""), std::string::npos) << bad << " gave " << error;
    }
}

TEST_F(CatalogueTest, SoundsFromFilesAndTonesMissingOnesSilent) {
    ToneSpec t;
    // 250 ms at 8000 Hz are 2000 samples. The bytes go to disk as a real wave file, whose length
    // the catalogue then has to measure by itself.
    t.Milliseconds = 250;
    t.SampleRate = 8000;
    const auto wav = MakeToneWav(t);
    Write("Audio2/hit.wav", std::string(wav.begin(), wav.end()));
    // Only the four letters an Ogg file begins with. The load succeeds because the length comes
    // from the manifest and the stream is not decoded.
    Write("Music/theme.ogg", "OggS");
    Write("Audio2/bad.wav", "RIFFnope");
    SoundCatalogue sounds;
    sounds.LoadManifest(R"({"sounds": {"Audio2/Hit": {"file": "Audio2/hit.wav"},
                                       "Music/Theme": {"file": "Music/theme.ogg", "length": 12.5},
                                       "Audio2/Beep": {"tone": {"hz": 880, "ms": 100, "wave": "square"}}}})",
                        "sounds.json", root.string());
    EXPECT_NEAR(sounds.Find("Audio2/Hit")->Length, 0.25f, 1e-6f);
    // A wave file is handed out byte for byte, header included.
    EXPECT_EQ(sounds.Find("Audio2/Hit")->Wav(), wav);
    EXPECT_FLOAT_EQ(sounds.Find("Music/Theme")->Length, 12.5f);
    // Wav() has nothing to give for an Ogg file, so callers must be ready for an empty result.
    EXPECT_TRUE(sounds.Find("Music/Theme")->Wav().empty());
    auto beep = sounds.MakeClip("Audio2/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->Length, 0.1f, 1e-6f);
    EXPECT_EQ(sounds.MakeClip("Audio2/Unlisted"), nullptr);
    // A tone's length is known before its bytes are made, and is theirs.
    ToneSpec beepSpec;
    // Only the pitch and the wave are set. The manifest asks for 100 ms and leaves the rest out,
    // so this comparison relies on 100 ms and the other defaults of ToneSpec agreeing with those
    // of the manifest.
    beepSpec.Hz = 880;
    beepSpec.Wave = Waveform::Square;
    EXPECT_EQ(sounds.Find("Audio2/Beep")->Wav(), MakeToneWav(beepSpec));
    // Compared exactly: the length computed from the description must round to the same float as
    // the one read from the finished bytes.
    EXPECT_EQ(beep->Length, static_cast<float>(WavLength(sounds.Find("Audio2/Beep")->Wav())));
    EXPECT_EQ(sounds.Resolve("Audio2/Unlisted"), nullptr);
    // The key was asked for through MakeClip and through Resolve, yet it is listed once and warned
    // about once.
    EXPECT_EQ(sounds.MissingKeys(), std::vector<std::string>{"Audio2/Unlisted"});
    EXPECT_EQ(sounds.Warnings().size(), 1u);
    // In order: a file whose header breaks off, an unknown wave, a length far beyond the cap, and
    // an entry with neither a file nor a tone.
    for (const char* bad : {R"({"sounds": {"s": {"file": "Audio2/bad.wav"}}})",
                            R"({"sounds": {"s": {"tone": {"wave": "organ"}}}})",
                            R"({"sounds": {"s": {"tone": {"ms": 1e9}}}})",
                            R"({"sounds": {"s": {}}})"}) {
        const std::string error = ErrorOf([&] { sounds.LoadManifest(bad, "sounds.json", root.string()); });
        EXPECT_NE(error.find("sounds.json: \"s\""), std::string::npos) << bad << " gave " << error;
    }
}

TEST(Tone, ItsSizeAndLengthAreKnownBeforeItIsMade) {
    // The lengths are picked for rounding. 7 ms at 96000 Hz are exactly 672 samples, but 333 ms at
    // 44100 Hz are 14685.3, so the prediction and the generator must drop or round the fraction in
    // the same way.
    for (const ToneSpec& t : {ToneSpec{440, 100, Waveform::Sine, 22050, 1, 0.5f},
                              ToneSpec{440, 60000, Waveform::Noise, 8000, 2, 0.5f},
                              ToneSpec{440, 7, Waveform::Square, 96000, 2, 0.5f},
                              ToneSpec{440, 333, Waveform::Triangle, 44100, 1, 0.5f}}) {
        const auto wav = MakeToneWav(t);
        // The budget is charged from this prediction, so an error of even one sample would make
        // the catalogue's accounts wrong.
        EXPECT_EQ(ToneWavBytes(t), static_cast<int64_t>(wav.size())) << t.Milliseconds;
        EXPECT_EQ(ToneSeconds(t), WavLength(wav)) << t.Milliseconds;
    }
}

// A tone of 47 s at 22050 Hz mono: just under the cap of one tone.
std::string LongTone(const std::string& key) {
    // Returns one member of the "sounds" object, without braces, for callers to join with commas.
    // The tone takes 47 * 22050 * 2 + 44 = 2072744 bytes, against a cap of 2097152.
    return "\"" + key + "\": {\"tone\": {\"ms\": 47000, \"rate\": 22050}}";
}

TEST_F(CatalogueTest, TonesStayWithinTheirCapAndTheCataloguesBudget) {
    SoundCatalogue sounds;
    // One minute at 96 kHz stereo would be 23 MB.
    EXPECT_NE(ErrorOf([&] {
                  // 60 s * 96000 * 4 bytes + 44 = 23040044. The size must be computed and refused
                  // before anything is allocated for it.
                  sounds.LoadManifest(R"({"sounds": {"Music/Long": {"tone": {"ms": 60000, "rate": 96000, "channels": 2}}}})",
                                      "sounds.json", root.string());
              }).find("sounds.json: \"Music/Long\": the tone takes 23040044 bytes, more than the 2097152 a tone may"),
              std::string::npos);
    // Four long tones fit the budget; a fifth is refused by name and the
    // manifest that asked for it adds nothing.
    sounds.LoadManifest("{\"sounds\": {" + LongTone("Music/A") + "," + LongTone("Music/B") + "}}", "a.json",
                        root.string());
    // A and B are in already. C and D bring the total to 8290976 bytes, within 8388608, and E
    // would make it 10363720.
    const std::string more = "{\"sounds\": {" + LongTone("Music/C") + "," + LongTone("Music/D") + "," +
                             LongTone("Music/E") + "}}";
    EXPECT_NE(ErrorOf([&] { sounds.LoadManifest(more, "b.json", root.string()); })
                  .find("b.json: \"Music/E\": the tones' budget of 8388608 bytes is spent"),
              std::string::npos);
    // C was acceptable by itself, but it came in the refused manifest, so neither its entry nor
    // its share of the budget may remain.
    EXPECT_EQ(sounds.Find("Music/C"), nullptr);
    // A key loaded again replaces its tone instead of spending more.
    for (int i = 0; i < 5; ++i)
        sounds.LoadManifest("{\"sounds\": {" + LongTone("Music/A") + "}}", "a.json", root.string());
    // Fits only if the five reloads of A cost nothing extra and the refused manifest gave back
    // what C and D had taken.
    sounds.LoadManifest("{\"sounds\": {" + LongTone("Music/C") + "," + LongTone("Music/D") + "}}", "c.json",
                        root.string());
    EXPECT_NEAR(sounds.Find("Music/D")->Length, 47.0f, 1e-3f);
}

TEST_F(CatalogueTest, SoundKeysAreCleanPathsAndNothingElseIsFound) {
    SoundCatalogue sounds;
    // An empty tone object is valid and takes the default of each setting.
    sounds.LoadManifest(R"({"sounds": {"Audio2/Click": {"tone": {}}, "Music/Main": {"tone": {}}}})", "sounds.json",
                        root.string());
    EXPECT_NE(sounds.Find("Audio2/Click"), nullptr);
    // Clip names come from scripts: a way out of their folder finds nothing.
    for (const char* key : {"Music/../Audio2/Click", "Music/../../x", "Audio2/./Click", "Audio2//Click", "/Audio2/Click",
                            "Audio2\\Click", "Audio2/Click/", ""}) {
        // Keys are compared as written and never tidied up first. Otherwise
        // "Music/../Audio2/Click" would turn into the listed "Audio2/Click" and be found.
        EXPECT_EQ(sounds.MakeClip(key), nullptr) << key;
    }
    // The same rule holds on the way in, so a key that no lookup could reach is refused when it is
    // loaded.
    for (const char* bad : {R"({"sounds": {"Music/../x": {"tone": {}}}})", R"({"sounds": {"/abs": {"tone": {}}}})",
                            R"({"sounds": {"a//b": {"tone": {}}}})"}) {
        const std::string error = ErrorOf([&] { sounds.LoadManifest(bad, "sounds.json", root.string()); });
        EXPECT_NE(error.find("clip path"), std::string::npos) << bad << " gave " << error;
    }
}

}  // namespace
}  // namespace Platform::Render
