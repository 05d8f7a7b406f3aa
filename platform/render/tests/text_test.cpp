/*
 * Checks how rich text travels from markup to the draw list: colour tags become runs, runs become
 * wrapped and aligned lines, and lines become text items in a frame. The first groups call
 * ParseColorRuns and LayoutText directly, with an estimated measure that makes widths predictable.
 * The later ones build objects through fixtures, call Frame and then read the list the fixtures
 * share. The field tests also feed window events through an input model, with a click before any
 * composition text. Expected positions follow from 20 px type in a 540 by 960 window.
 */
#include "platform/render/InputModel.h"
#include "platform/render/tests/RenderTestSupport.h"

namespace Platform::Render::Testing {
namespace {

const Color White = Color::White();

struct RunsCase {
    // Becomes part of the test's name, so it must be unique and keep to letters and digits, as
    // GoogleTest asks.
    const char* Name;
    std::string Source;
    std::vector<TextRun> Runs;
};

class ColorRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(ColorRuns, SplitsAsWritten) { EXPECT_EQ(ParseColorRuns(GetParam().Source, White), GetParam().Runs); }

// The digits A1 in the tag are 161, stored as a fraction of 255.
const Color Orange(1, 161.0f / 255, 0, 1);
const Color Red(1, 0, 0, 1);
// Alpha 80 in hex is 128, so the tint is 128 / 255, a little over a half.
const Color HalfGreen(0, 1, 0, 128.0f / 255);

// Nested(2) gives two opening tags, x and two closing tags. The cases use 8 and 9 to stand on both
// sides of the nesting limit: at 9 the innermost pair stays in the text, and the eight around it
// still colour it.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<color=#FF0000>";
    s += "x";
    for (int i = 0; i < depth; ++i) s += "</color>";
    return s;
}

// Markup that is malformed, unclosed or unknown must come out as plain text, so no character of
// the source is lost. Neighbouring stretches of one colour must merge: in NoParseShownAsWritten
// the a, the shown tag and the c come back as one white run. UnclosedNoParseAsWritten shows that a
// broken noparse does not stop the colour tag behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorRuns,
    ::testing::Values(
        RunsCase{"TagThenPlain", "<color=#FFA100FF>3</color>格", {{"3", Orange}, {"格", White}}},
        RunsCase{"SixDigits", "a<color=#ff0000>b</color>c", {{"a", White}, {"b", Red}, {"c", White}}},
        RunsCase{"Alpha", "<color=#00FF0080>g</color>", {{"g", HalfGreen}}},
        RunsCase{"BadDigitsAsWritten", "<color=#zz>x", {{"<color=#zz>x", White}}},
        RunsCase{"UnclosedAsWritten", "<color=#FF0000>x", {{"<color=#FF0000>x", White}}},
        RunsCase{"StrayCloseAsWritten", "a</color>b", {{"a</color>b", White}}},
        RunsCase{"OtherTagsAsWritten", "<b>x</b>", {{"<b>x</b>", White}}},
        RunsCase{"NestedInnerWins", "<color=#FF0000>a<color=#00FF0080>b</color>c</color>",
                 {{"a", Red}, {"b", HalfGreen}, {"c", Red}}},
        RunsCase{"EightDeepHonoured", Nested(8), {{"x", Red}}},
        RunsCase{"NinthLevelAsWritten", Nested(9),
                 {{"<color=#FF0000>x</color>", Red}}},
        RunsCase{"NoParseShownAsWritten", "a<noparse><color=#FF0000>b</color></noparse>c",
                 {{"a<color=#FF0000>b</color>c", White}}},
        RunsCase{"NoParseTakesTheColourAround", "<color=#FF0000><noparse><b></noparse></color>", {{"<b>", Red}}},
        RunsCase{"UnclosedNoParseAsWritten", "<noparse><color=#FF0000>b</color>",
                 {{"<noparse>", White}, {"b", Red}}},
        RunsCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.Name); });

// The third argument turns tag reading off, so even a well-formed pair stays in one run of the
// base colour.
TEST(ColorRunsPlain, WithoutRichTextTheTagsAreText) {
    EXPECT_EQ(ParseColorRuns("<color=#FF0000>x</color>", White, false),
              (std::vector<TextRun>{{"<color=#FF0000>x</color>", White}}));
}

// Joins the runs of each line, so a test can compare line breaks without regard to where the
// colours change.
std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.Lines) {
        std::string s;
        for (const auto& run : l.Runs) s += run.Text;
        out.push_back(s);
    }
    return out;
}

TEST(Layout, BreaksWrapsAlignsAndTruncates) {
    EstimatedTextMeasure m;
    // 20 px type: ASCII 10 px a character, Chinese 20, lines 24 apart.
    auto lay = [&](const std::string& s, float w, float h, TextAnchor a = TextAnchor::UpperLeft) {
        return LayoutText(ParseColorRuns(s, White), m, "default", 20, w, h, a);
    };
    // A CR LF pair must count as one break; counted as two it would leave an empty line between ab
    // and cd.
    EXPECT_EQ(LineTexts(lay("ab\r\ncd\nef", 500, 500)), (std::vector<std::string>{"ab", "cd", "ef"}));
    // The word hello takes 50 of the 60 px and the w would end at 70, so the line breaks at the
    // space, which then belongs to neither line.
    EXPECT_EQ(LineTexts(lay("hello world", 60, 500)), (std::vector<std::string>{"hello", "world"}));
    // Without spaces a line breaks between characters: two take 40 px, and a third would need 60
    // of the 50.
    EXPECT_EQ(LineTexts(lay("关卡测试结束", 50, 500)), (std::vector<std::string>{"关卡", "测试", "结束"}));
    // Runs survive wrapping with their colours.
    auto coloured = lay("<color=#FF0000>ab</color>cd", 30, 500);
    // Asserted, not just expected, because the next check indexes the lines.
    ASSERT_EQ(coloured.Lines.size(), 2u);
    // 30 px hold three characters, so the white run is split: its c stays beside the red ab and
    // its d moves down.
    EXPECT_EQ(coloured.Lines[0].Runs, (std::vector<TextRun>{{"ab", Red}, {"c", White}}));
    // Centred in 100 × 100: a 20 px line at x 40, one 24 px line at y 38.
    auto centred = lay("ab", 100, 100, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(centred.Lines[0].X, 40.0f);
    EXPECT_FLOAT_EQ(centred.Lines[0].Top, 38.0f);
    // Flush right gives 100 - 20 = 80, and at the bottom 100 - 24 = 76.
    auto right = lay("ab", 100, 100, TextAnchor::LowerRight);
    EXPECT_FLOAT_EQ(right.Lines[0].X, 80.0f);
    EXPECT_FLOAT_EQ(right.Lines[0].Top, 76.0f);
    // Lines that do not fit are left out, the first always stays.
    auto cut = lay("a\nb\nc", 100, 50);
    // Two lines need 48 of the 50 px; the third would end at 72.
    EXPECT_EQ(LineTexts(cut), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(cut.Truncated);
    EXPECT_EQ(LineTexts(lay("a\nb", 100, 5)), std::vector<std::string>{"a"});
}

// Counts what it measures, to show how far a layout read its text.
class CountingMeasure final : public ITextMeasure {
public:
    float Width(const std::string& font, float size, std::string_view text) const override {
        ++Calls;
        return _inner.Width(font, size, text);
    }
    // Not counted: the line height takes no text, so it says nothing about how far the text was
    // read.
    float LineHeight(const std::string& font, float size) const override { return _inner.LineHeight(font, size); }
    // Counts calls, not characters. It is mutable because Width is const in the interface.
    mutable int64_t Calls = 0;

private:
    EstimatedTextMeasure _inner;
};

struct BoxCase {
    const char* Name;
    std::string Text;
    float Width, Height;
};

class LayoutInABox : public ::testing::TestWithParam<BoxCase> {};

// A box shows the first lines of the text laid out without a height, and
// reads the text only as far as those lines reach: their glyphs, the spaces
// they broke at and at most a line's look-ahead past them.
TEST_P(LayoutInABox, MakesOnlyTheLinesThatShow) {
    const BoxCase& c = GetParam();
    const auto runs = ParseColorRuns(c.Text, White);
    CountingMeasure m;
    // Height 0 means no limit, which makes this the full layout that the boxed one is compared
    // with.
    const auto all = LayoutText(runs, m, "default", 20, c.Width, 0, TextAnchor::UpperLeft);
    // Forgets the calls of the full layout, so the bound at the end applies to the boxed one
    // alone.
    m.Calls = 0;
    const auto boxed = LayoutText(runs, m, "default", 20, c.Width, c.Height, TextAnchor::UpperLeft);
    // Lines are 24 px apart: 72 gives 3, 47 gives 1, and 5 gives 0, raised to 1 because the first
    // line stays. The small addend keeps an exact multiple from being rounded down.
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(c.Height / 24 + 1e-4f));
    ASSERT_EQ(boxed.Lines.size(), std::min(fit, all.Lines.size()));
    EXPECT_EQ(boxed.Truncated, all.Lines.size() > fit);
    int64_t shown = 0;
    for (size_t l = 0; l < boxed.Lines.size(); ++l) {
        EXPECT_EQ(boxed.Lines[l].Runs, all.Lines[l].Runs) << l;
        EXPECT_EQ(boxed.Lines[l].Stops, all.Lines[l].Stops) << l;
        EXPECT_EQ(boxed.Lines[l].FirstCodePoint, all.Lines[l].FirstCodePoint) << l;
        EXPECT_EQ(boxed.Lines[l].Top, all.Lines[l].Top) << l;
        shown += static_cast<int64_t>(boxed.Lines[l].Stops.size());  // its glyphs and one
    }
    // With one glyph a line, NarrowWrapped shows 8 lines of 2 stops, so 32 calls are allowed for a
    // text of 40000 characters.
    EXPECT_LE(m.Calls, 2 * shown);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The heights sit on both sides of a whole number of lines: 72 holds the three lines of
// ExactlyFits, while 47 is one px short of two lines in TrailingBreakCut. WordsWrapped fits "hello
// world" (110 px) into 130, and its 100 px of height show four such lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutInABox,
    ::testing::Values(
        // Each "a" wider than the box: a line a glyph, the spaces breaking them.
        BoxCase{"NarrowWrapped", Repeat("a ", 20000), 8, 200}, BoxCase{"WordsWrapped", Repeat("hello world ", 5000), 130, 100},
        BoxCase{"Paragraphs", Repeat("ab\n", 10000), 500, 72}, BoxCase{"CrLfParagraphs", Repeat("x\r\n", 50), 500, 48},
        BoxCase{"ColouredRuns", Repeat("<color=#FF0000>ab</color>cd ", 3000), 45, 120},
        BoxCase{"ChineseWithoutSpaces", Repeat("关卡测试", 3000), 50, 60},
        BoxCase{"ExactlyFits", "a\nb\nc", 100, 72}, BoxCase{"EndsWithABreak", "a\nb\n", 100, 48},
        BoxCase{"TrailingBreakCut", "a\nb\n", 100, 47}, BoxCase{"SmallerThanALine", Repeat("a ", 100), 8, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

class TextDrawTest : public RenderTest {
protected:
    // Places the text under the overlay with an explicit size. The tests' expected positions rely
    // on the font size of 20 set here.
    std::shared_ptr<Text> MakeText(const std::string& name, const std::string& content, Vector2 size = {200, 50}) {
        auto o = engine.CreateObject(name, overlay->Owner());
        o->AddComponent<RectTransform>()->SizeDelta = size;
        auto t = o->AddComponent<Text>();
        t->Content = content;
        t->FontSize = 20;
        return t;
    }

    // Joins the texts in list order with no separators. It reads what the last Frame produced, so
    // call Frame first.
    std::string AllText() const {
        std::string s;
        for (const auto& t : list.Texts)
            for (const auto& l : t.Lines)
                for (const auto& r : l.Runs) s += r.Text;
        return s;
    }
};

TEST_F(TextDrawTest, TextItemCarriesRunsSizeAndPlace) {
    // A scale of 1 makes the pixel size equal the font size checked below.
    overlay->Owner()->SetLocalScale({1, 1, 1});
    auto t = MakeText("Count", "<color=#FFA100FF>3</color>格");
    t->Alignment = TextAnchor::UpperLeft;
    Frame();
    ASSERT_EQ(list.Texts.size(), 1u);
    const TextItem& item = list.Texts[0];
    EXPECT_FLOAT_EQ(item.PixelSize, 20.0f);
    // A 200 by 50 box centred in the window: 270 - 100 = 170 and 480 - 25 = 455.
    EXPECT_EQ(item.Box, Rect(170, 455, 200, 50));
    ASSERT_EQ(item.Lines.size(), 1u);
    // The line starts at the box's upper left, and y grows upwards here: 455 + 50 = 505.
    EXPECT_EQ(item.Lines[0].Origin, Vector2(170, 505));
    EXPECT_EQ(item.Lines[0].Runs, (std::vector<TextRun>{{"3", Orange}, {"格", White}}));
    EXPECT_TRUE(item.HasClip);
}

TEST_F(TextDrawTest, FadingATextFadesItsColouredRunsToo) {
    auto t = MakeText("Count", "<color=#FFA100FF>3</color>格");
    t->GraphicColor = Color(1, 1, 1, 0.5f);
    overlay->Owner()->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Frame();
    ASSERT_EQ(list.Texts.size(), 1u);
    const auto& runs = list.Texts[0].Lines[0].Runs;
    ASSERT_EQ(runs.size(), 2u);
    // 0.5 from the graphic times 0.5 from the group gives 0.25. The tag's own alpha of 1 changes
    // nothing, and its green must stay as it was.
    EXPECT_FLOAT_EQ(runs[0].Tint.a, 0.25f);
    EXPECT_FLOAT_EQ(runs[0].Tint.g, 161.0f / 255);
    EXPECT_FLOAT_EQ(runs[1].Tint.a, 0.25f);
}

TEST_F(TextDrawTest, OverlongTextIsDrawnCutWithOneWarning) {
    // The box is wide and high enough that MaxTextUnits decides the cut, not the rectangle.
    auto t = MakeText("Long", std::string(20000, 'a'), {100000, 100});
    Frame();
    Frame();
    ASSERT_EQ(list.Texts.size(), 1u);
    size_t n = 0;
    for (const auto& l : list.Texts[0].Lines)
        for (const auto& r : l.Runs) n += r.Text.size();
    EXPECT_EQ(n, static_cast<size_t>(MaxTextUnits));
    // Two frames were drawn, so a warning raised for each frame would make this 2.
    EXPECT_EQ(builder.Warnings().size(), 1u);
}

TEST_F(TextDrawTest, AGraphicWithoutARectangleIsWarnedAboutOnceByNameAndNotDrawn) {
    // Two copies of one template, an image and a text, none with a rectangle.
    for (int copy = 0; copy < 2; ++copy) {
        auto text = engine.CreateObject("Score", overlay->Owner())->AddComponent<Text>();
        text->Content = "12";
        engine.CreateObject("Digit", overlay->Owner())->AddComponent<Image>();
    }
    MakeText("Placed", "3");
    Frame();
    Frame();
    ASSERT_EQ(list.Texts.size(), 1u);  // only the placed text
    EXPECT_EQ(list.Quads.size(), 0u);
    // Four objects over two frames could warn eight times; one message for each distinct name is
    // expected.
    EXPECT_EQ(builder.Warnings(), (std::vector<std::string>{"Text of \"Score\" has no RectTransform: not drawn.",
                                                            "Image of \"Digit\" has no RectTransform: not drawn."}));
}

class FieldTest : public TextDrawTest {
protected:
    // The base set-up runs first, since the objects below are created in the engine and overlay it
    // supplies. MakeText puts both texts under the overlay, so they are moved under the field
    // afterwards.
    void SetUp() override {
        TextDrawTest::SetUp();
        auto o = engine.CreateObject("Field", overlay->Owner());
        o->AddComponent<RectTransform>()->SizeDelta = {300, 40};
        o->AddComponent<Image>();
        field = o->AddComponent<InputField>();
        text = MakeText("FieldText", "");
        text->Owner()->SetParent(o.get(), false);
        field->TextComponent = text;
        placeholder = MakeText("Placeholder", "输入名字");
        placeholder->Owner()->SetParent(o.get(), false);
        field->Placeholder = std::static_pointer_cast<Graphic>(placeholder);
        model = std::make_unique<InputModel>(engine, 540, 960);
        // The address comes from model, so replacing model means taking it again.
        editing = &model->Editing();
    }

    // A press and a release at one point make a click, and the step afterwards lets the engine act
    // on it before the caller looks.
    void Click(Vector2 window) {
        model->Apply(WindowEvent::Mouse(WindowEventKind::MouseDown, window.x, window.y));
        model->Apply(WindowEvent::Mouse(WindowEventKind::MouseUp, window.x, window.y));
        engine.Step(0.02f);
    }

    std::shared_ptr<InputField> field;
    std::shared_ptr<Text> text, placeholder;
    std::unique_ptr<InputModel> model;
};

TEST_F(FieldTest, PasswordIsMaskedCompositionToo) {
    field->Type = ContentType::Password;
    field->SetText("hunter2");
    Frame();
    EXPECT_EQ(AllText(), "*******");
    Click({270, 480});
    model->Apply(WindowEvent::TextEvent(WindowEventKind::Composition, "secret", 6));
    Frame();
    // Seven stars for the text and six for the composition, which is not yet part of the text.
    EXPECT_EQ(AllText(), "*************");
    EXPECT_EQ(AllText().find("hunter2"), std::string::npos);
    EXPECT_EQ(AllText().find("secret"), std::string::npos);
    EXPECT_EQ(field->ToString().find("hunter2"), std::string::npos);
}

TEST_F(FieldTest, PlaceholderWhileEmpty) {
    field->SetText("");
    Frame();
    EXPECT_EQ(AllText(), "输入名字");
    field->SetText("a");
    Frame();
    EXPECT_EQ(AllText(), "a");
}

TEST_F(FieldTest, CaretBlinksInUnscaledTimeAndSitsAfterItsCharacter) {
    engine.SetTimeScale(0);  // the game paused: the caret still blinks
    field->SetText("ab");
    Click({270, 480});
    ASSERT_TRUE(editing->Focused.Lock());
    // The click at x 270 lies past the end of ab at 190, so the caret goes behind the last
    // character.
    EXPECT_EQ(editing->Caret, 2);
    // The caret is a quad that carries the text's object, which tells it from the field's own
    // image.
    auto caretShown = [&] {
        Frame();
        for (const QuadItem& q : list.Quads)
            if (q.Object == text->Owner()) return true;
        return false;
    };
    EXPECT_TRUE(caretShown());
    EXPECT_TRUE(list.TextInputActive);
    // "ab" at 20 px from the text's left edge (170): the caret at 190.
    EXPECT_FLOAT_EQ(list.CaretRect.x, 190.0f);
    EXPECT_FLOAT_EQ(list.CaretRect.height, 24.0f);
    // With the time scale at 0, scaled time would stand still and the caret would stay as it is.
    for (int i = 0; i < 25; ++i) engine.Step(0.02f);  // 0.5 s later
    EXPECT_FALSE(caretShown());
    for (int i = 0; i < 25; ++i) engine.Step(0.02f);
    EXPECT_TRUE(caretShown());
    // The composition goes in at the caret, underlined, and moves the caret.
    model->Apply(WindowEvent::TextEvent(WindowEventKind::Composition, "ni", 2));
    Frame();
    ASSERT_EQ(list.Texts.size(), 1u);
    EXPECT_EQ(list.Texts[0].Lines[0].Runs, (std::vector<TextRun>{{"ab", White}, {"ni", White, true}}));
    // Four characters now stand before the caret: 170 + 4 × 10 = 210.
    EXPECT_FLOAT_EQ(list.CaretRect.x, 210.0f);
}

}  // namespace
}  // namespace Platform::Render::Testing
