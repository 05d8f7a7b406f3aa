#pragma once
// Texts as the window draws them: UTF-8 checks, colour runs of the rich
// tags the texts use, and lines broken, wrapped and aligned in a rectangle by
// a measure the window supplies (a font's advances; headless an estimate).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Widgets.h"

namespace Platform::Render {

// ---- UTF-8

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// The byte length of the code point starting at `text[at]` (1 for a stray byte).
size_t CodePointLength(std::string_view text, size_t at);
// Code points in `text`.
int32_t CountCodePoints(std::string_view text);
// The byte offset of code point `index` (the end when past it).
size_t OffsetOfCodePoint(std::string_view text, int32_t index);
// UTF-16 code units in `text`.
int32_t CountUtf16Units(std::string_view text);
// The longest prefix of at most `units` UTF-16 code units, whole characters only.
std::string_view CutToUtf16Units(std::string_view text, int32_t units);

// ---- colour runs

struct TextRun {
    std::string Text;
    Color Tint;
    bool Underline = false;  // an input method's composition
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Deepest colour nesting honoured; deeper tags are drawn as written.
inline constexpr int32_t MaxRichTextNesting = 8;

// What lies between these two tags is shown as written, tags included; the
// two tags themselves are not shown. Text from outside goes in this way.
inline constexpr std::string_view NoParseOpen = "<noparse>";
inline constexpr std::string_view NoParseClose = "</noparse>";

// Splits `text` into runs: `<color=#RRGGBB>` and `<color=#RRGGBBAA>` with a
// matching `</color>` colour what they enclose; a `<noparse>` region with its
// `</noparse>` is plain text in the colour around it; any other tag, an
// unmatched one, or one nested too deep stays in the text as written. Without
// rich text the whole text is one run of `base`.
std::vector<TextRun> ParseColorRuns(std::string_view text, Color base, bool richText = true);

// ---- measuring and layout

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // The advance of `text` (one line, no breaks) in pixels.
    virtual float Width(const std::string& fontKey, float pixelSize, std::string_view text) const = 0;
    virtual float LineHeight(const std::string& fontKey, float pixelSize) const = 0;
};

// Headless: ASCII half an em, everything else a full em (the Chinese texts'
// glyphs are square), lines 1.2 em apart.
class EstimatedTextMeasure final : public ITextMeasure {
public:
    float Width(const std::string& fontKey, float pixelSize, std::string_view text) const override;
    float LineHeight(const std::string& fontKey, float pixelSize) const override;
};

struct LaidOutLine {
    float X = 0;       // left edge, from the rectangle's left
    float Top = 0;     // top edge, down from the rectangle's top
    float Width = 0;
    std::vector<TextRun> Runs;
    // Where each code point of the line starts (from X), then the line's end:
    // the caret's places.
    std::vector<float> Stops;
    int32_t FirstCodePoint = 0;  // index in the whole text
};

struct TextLayoutResult {
    std::vector<LaidOutLine> Lines;
    float LineHeight = 0;
    bool Truncated = false;  // lines that did not fit were left out
};

// Breaks at "\r\n" and "\n", wraps at the width (at spaces where a line has
// them, else between characters), aligns, and leaves out the lines that do
// not fit in the height (the first one always stays). With a height, only the
// lines that fit are made, and the text is measured no further than they
// reach (and a line's look-ahead past them): time and memory follow the
// lines shown, a few times their bytes, however long the text.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const ITextMeasure& measure, const std::string& fontKey,
                            float pixelSize, float width, float height, TextAnchor alignment);

}  // namespace Platform::Render
