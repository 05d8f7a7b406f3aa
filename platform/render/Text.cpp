/*
 * Turns a tagged string into coloured runs and the runs into positioned lines, with every step
 * walking the bytes through the same code-point stepper. Colour parsing first cuts the string into
 * tokens, then pairs the tags, then emits runs, so a tag is known to be matched before it affects
 * colour. Layout pulls glyphs lazily from those runs, one paragraph at a time, fills lines
 * greedily, and aligns them only once their number is known. The functions keep no state between
 * calls; glyphs held during layout view the caller's run strings, while the lines returned own
 * copies.
 */
#include "platform/render/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform::Render {

// ---- UTF-8

size_t CodePointLength(std::string_view s, size_t at) {
    // Zero comes back only at or past the end. Inside the string the result is at least 1, which
    // is what lets the loops that add it to their offset finish on malformed bytes too.
    if (at >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[at]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so 3. A continuation byte such
    // as 0x80 matches no pattern and counts as 1.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (at + len > s.size()) return 1;
    // A sequence broken partway counts as one byte, so the next call starts afresh right after the
    // bad lead byte.
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
    return len;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c >> 5) == 0x6) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest value that needs this many bytes. The pair C0 80 decodes to 0, below 0x80,
        // and is refused as overlong.
        const uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

int32_t CountCodePoints(std::string_view s) {
    int32_t n = 0;
    for (size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++n;
    return n;
}

size_t OffsetOfCodePoint(std::string_view s, int32_t index) {
    // An index of zero or less never enters the loop and gives offset 0.
    size_t i = 0;
    for (int32_t n = 0; n < index && i < s.size(); ++n) i += CodePointLength(s, i);
    return i;
}

int32_t CountUtf16Units(std::string_view s) {
    int32_t n = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t len = CodePointLength(s, i);
        // Code points above U+FFFF, the four-byte ones, take a surrogate pair in UTF-16.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

std::string_view CutToUtf16Units(std::string_view s, int32_t units) {
    int32_t n = 0;
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = CodePointLength(s, i);
        const int32_t u = len == 4 ? 2 : 1;
        // Stops before a character that would only half fit: with 3 units and two four-byte
        // characters, the first takes 2, the second would reach 4, and the cut falls after 4
        // bytes.
        if (n + u > units) break;
        n += u;
        i += len;
    }
    return s.substr(0, i);
}

// ---- colour runs

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of `s`: its length and colour.
size_t OpeningTag(std::string_view s, Color& out) {
    constexpr std::string_view head = "<color=#";
    if (s.substr(0, head.size()) != head) return 0;
    size_t n = 0;
    while (head.size() + n < s.size() && HexDigit(s[head.size() + n]) >= 0) ++n;
    // The digit run is counted in full before this test, so 7 or 9 digits are no tag; the bounds
    // check comes before the read of the closing bracket.
    if ((n != 6 && n != 8) || head.size() + n >= s.size() || s[head.size() + n] != '>') return 0;
    // With six digits the fourth value is never overwritten, so the colour is opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < n / 2; ++k) {
        const int hi = HexDigit(s[head.size() + 2 * k]), lo = HexDigit(s[head.size() + 2 * k + 1]);
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return head.size() + n + 1;
}

constexpr std::string_view ClosingTag = "</color>";

// A piece of the source as a byte range. Tags begin as literal and lose that only when the pairing
// pass accepts them, so whatever is left unpaired is drawn without further handling.
struct Token {
    enum Kind : uint8_t { Chars, Open, Close } What;
    size_t Begin, End;  // bytes of the source
    Color Tint;
    bool Literal = true;  // unmatched tags are drawn as written
};

}  // namespace

std::vector<TextRun> ParseColorRuns(std::string_view text, Color base, bool richText) {
    std::vector<TextRun> runs;
    if (!richText || text.find('<') == std::string_view::npos) {
        if (!text.empty()) runs.push_back({std::string(text), base, false});
        return runs;
    }
    std::vector<Token> tokens;
    size_t i = 0, charsFrom = 0;
    // Emits the plain characters gathered since the last tag. Each branch that consumes a tag
    // calls this first and then moves charsFrom past the tag, or text would be lost or doubled.
    auto flush = [&](size_t to) {
        if (to > charsFrom) tokens.push_back({Token::Chars, charsFrom, to, base, true});
    };
    while (i < text.size()) {
        Color c;
        if (text[i] == '<') {
            // Tested before the colour tags, and the whole region is jumped over, so tags inside
            // never become tokens and cannot pair with ones outside. Without a closing tag it
            // falls through and stays ordinary characters.
            if (text.substr(i, NoParseOpen.size()) == NoParseOpen) {
                const size_t from = i + NoParseOpen.size();
                const size_t end = text.find(NoParseClose, from);
                if (end != std::string_view::npos) {
                    flush(i);
                    if (end > from) tokens.push_back({Token::Chars, from, end, base, true});
                    i = end + NoParseClose.size();
                    charsFrom = i;
                    continue;
                }
            }
            if (const size_t n = OpeningTag(text.substr(i), c)) {
                flush(i);
                tokens.push_back({Token::Open, i, i + n, c, true});
                i += n;
                charsFrom = i;
                continue;
            }
            if (text.substr(i, ClosingTag.size()) == ClosingTag) {
                flush(i);
                tokens.push_back({Token::Close, i, i + ClosingTag.size(), base, true});
                i += ClosingTag.size();
                charsFrom = i;
                continue;
            }
        }
        ++i;
    }
    flush(text.size());
    // Pair the tags: a closing tag ends the innermost open one; too deep, or
    // never closed, a tag is text.
    std::vector<size_t> open;
    for (size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].What == Token::Open) {
            open.push_back(t);
        } else if (tokens[t].What == Token::Close && !open.empty()) {
            const size_t o = open.back();
            open.pop_back();
            // After the pop, the size is the number of open tags around this pair. With nine
            // nested pairs the innermost has 8 around it, fails the test and stays literal, while
            // the outer eight still colour.
            if (open.size() < static_cast<size_t>(MaxRichTextNesting)) {
                tokens[o].Literal = false;
                tokens[t].Literal = false;
            }
        }
    }
    std::vector<Color> stack{base};
    // Joins neighbouring pieces of equal colour, so a literal tag and the text around it end up in
    // one run.
    auto append = [&](std::string_view piece, Color tint) {
        if (piece.empty()) return;
        if (!runs.empty() && runs.back().Tint == tint) {
            runs.back().Text += piece;
        } else {
            runs.push_back({std::string(piece), tint, false});
        }
    };
    for (const Token& t : tokens) {
        if (t.What == Token::Chars || t.Literal) {
            append(text.substr(t.Begin, t.End - t.Begin), stack.back());
        } else if (t.What == Token::Open) {
            stack.push_back(t.Tint);
        } else if (stack.size() > 1) {
            stack.pop_back();
        }
    }
    return runs;
}

// ---- measuring

float EstimatedTextMeasure::Width(const std::string&, float pixelSize, std::string_view text) const {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t len = CodePointLength(text, i);
        // At size 20, one ASCII letter and one three-byte character measure 10 + 20 = 30.
        w += len == 1 ? pixelSize * 0.5f : pixelSize;
        i += len;
    }
    return w;
}

float EstimatedTextMeasure::LineHeight(const std::string&, float pixelSize) const { return pixelSize * 1.2f; }

// ---- layout

namespace {

// One code point with its measured advance. The bytes are a view into a run's string, so the runs
// must outlive it.
struct Glyph {
    std::string_view Bytes;
    uint32_t Run;
    float Advance;
    bool Space;
};

// Appends glyphs [from, to) to the line, starting a new run only where tint or underline changes.
// Advances 10 and 20 give stops 0, 10, 30: one more than the glyphs, so an empty range still
// leaves one stop at 0.
void AddGlyphs(LaidOutLine& line, const std::vector<Glyph>& glyphs, size_t from, size_t to,
               const std::vector<TextRun>& runs) {
    float x = 0;
    for (size_t k = from; k < to; ++k) {
        const Glyph& g = glyphs[k];
        line.Stops.push_back(x);
        x += g.Advance;
        if (!line.Runs.empty() && line.Runs.back().Tint == runs[g.Run].Tint &&
            line.Runs.back().Underline == runs[g.Run].Underline) {
            line.Runs.back().Text += g.Bytes;
        } else {
            line.Runs.push_back({std::string(g.Bytes), runs[g.Run].Tint, runs[g.Run].Underline});
        }
    }
    line.Stops.push_back(x);
    line.Width = x;
}

// The glyphs of the runs, one paragraph at a time and only as far as asked:
// a layout that stops at its box's height never measures what lies below.
class GlyphSource {
public:
    // Keeps references to the runs, the measure and the font key, so all three must outlive the
    // source.
    GlyphSource(const std::vector<TextRun>& runs, const ITextMeasure& measure, const std::string& fontKey,
                float pixelSize)
        : _runs(runs), _measure(measure), _fontKey(fontKey), _pixelSize(pixelSize) {}

    // The index in the whole text of the current paragraph's first glyph.
    int32_t ParagraphStart() const noexcept { return _paragraphStart; }
    // Glyph `k` of the current paragraph, counted from Drop's last cut; null
    // past the paragraph's end.
    const Glyph* At(size_t k) {
        while (k >= _glyphs.size() && !_paragraphEnded) Read();
        // The pointer goes into the vector and may dangle once a later call reads more glyphs or
        // drops some.
        return k < _glyphs.size() ? &_glyphs[k] : nullptr;
    }
    // Forgets the first `n` glyphs held (a laid-out line's).
    void Drop(size_t n) { _glyphs.erase(_glyphs.begin(), _glyphs.begin() + static_cast<std::ptrdiff_t>(n)); }
    const std::vector<Glyph>& Held() const noexcept { return _glyphs; }
    // Moves to the next paragraph; false when the text has no more.
    bool NextParagraph() {
        while (!_paragraphEnded) Read();
        // A paragraph ended by a break has a successor even if nothing follows, so a text ending
        // in a newline gets a last empty line.
        if (!_breakFollows) return false;
        _glyphs.clear();
        _paragraphEnded = _breakFollows = false;
        _paragraphStart = _index;
        return true;
    }

private:
    // One code point more of the current paragraph, or its end.
    void Read() {
        while (_run < _runs.size()) {
            const std::string_view s = _runs[_run].Text;
            if (_at >= s.size()) {
                ++_run;
                _at = 0;
                continue;
            }
            const size_t len = CodePointLength(s, _at);
            const std::string_view cp = s.substr(_at, len);
            _at += len;
            if (cp == "\r" && _at < s.size() && s[_at] == '\n') continue;  // "\r\n" breaks once, at its "\n"
            ++_index;
            if (cp == "\n" || cp == "\r") {
                _paragraphEnded = _breakFollows = true;
                return;
            }
            // Each code point is measured by itself, so a line's width is the sum of single
            // advances.
            _glyphs.push_back({cp, _run, _measure.Width(_fontKey, _pixelSize, cp), cp == " "});
            return;
        }
        _paragraphEnded = true;
    }

    const std::vector<TextRun>& _runs;
    const ITextMeasure& _measure;
    const std::string& _fontKey;
    float _pixelSize;
    uint32_t _run = 0;
    size_t _at = 0;
    int32_t _index = 0;
    int32_t _paragraphStart = 0;
    bool _paragraphEnded = false;
    bool _breakFollows = false;
    std::vector<Glyph> _glyphs;
};

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const ITextMeasure& measure, const std::string& fontKey,
                            float pixelSize, float width, float height, TextAnchor alignment) {
    TextLayoutResult out;
    out.LineHeight = measure.LineHeight(fontKey, pixelSize);
    // Only whole lines that fit in the height, the first always; no more are
    // made than that, so the work follows the box and not the text.
    size_t fit = SIZE_MAX;
    if (height > 0) {
        // The small addition keeps a height meant for three lines at 3 when the division gives
        // 2.99999. With a line height of 24, a height of 60 gives 2 lines and a height of 10 gives
        // 0, raised to 1 below.
        const double lines = std::floor(static_cast<double>(height / out.LineHeight + 1e-4f));
        // The upper bound also keeps an infinite quotient, from a zero line height, out of the
        // integer cast; the count then stays unlimited.
        if (lines < 1e9) fit = lines >= 1 ? static_cast<size_t>(lines) : 1;  // else no line height to count by
    }
    // Wrap each paragraph greedily.
    const bool wrap = width > 0;
    GlyphSource source(runs, measure, fontKey, pixelSize);
    do {
        size_t start = 0;
        int32_t dropped = 0;  // glyphs of this paragraph already laid out and let go
        do {
            if (out.Lines.size() == fit) {
                out.Truncated = true;
                break;
            }
            size_t end = start, lastSpace = SIZE_MAX;
            float w = 0;
            while (const Glyph* g = source.At(end)) {
                const float next = w + g->Advance;
                // The first glyph of a line is taken even when wider than the box; otherwise the
                // line would be empty and the loop would never advance.
                if (wrap && next > width && end > start) break;
                if (g->Space) lastSpace = end;
                w = next;
                ++end;
            }
            size_t lineEnd = end, resume = end;
            // A glyph still waiting at `end` means the width stopped the line, not the paragraph's
            // end. With advances of 10 and width 50, "aaa bbb" stops at index 5, goes back to the
            // space at 3, and resumes at 4. A space at the line's very start does not count, as
            // breaking there would give an empty line.
            if (source.At(end) && lastSpace != SIZE_MAX && lastSpace > start) {
                lineEnd = lastSpace;  // the space that broke the line is not drawn
                resume = lastSpace + 1;
            }
            LaidOutLine line;
            // Glyph indices restart at 0 after each drop, so the count already dropped is added
            // back.
            line.FirstCodePoint = source.ParagraphStart() + dropped + static_cast<int32_t>(start);
            // Must run before the drop below, which erases these glyphs.
            AddGlyphs(line, source.Held(), start, lineEnd, runs);
            out.Lines.push_back(std::move(line));
            source.Drop(resume);
            dropped += static_cast<int32_t>(resume);
            start = 0;
        } while (source.At(start));
    } while (!out.Truncated && source.NextParagraph());
    const int a = static_cast<int>(alignment);
    // The anchor's value is read as a three by three grid, row first: 5 gives column 2 and row 1,
    // so right-aligned and vertically centred.
    const int column = a % 3, row = a / 3;
    const float total = out.LineHeight * static_cast<float>(out.Lines.size());
    // Uses the lines actually kept: two lines of 24 in a height of 100 start at 26 when centred
    // and at 52 at the bottom.
    const float top = row == 0 ? 0.0f : row == 1 ? (height - total) * 0.5f : height - total;
    for (size_t l = 0; l < out.Lines.size(); ++l) {
        LaidOutLine& line = out.Lines[l];
        line.X = column == 0 ? 0.0f : column == 1 ? (width - line.Width) * 0.5f : width - line.Width;
        line.Top = top + out.LineHeight * static_cast<float>(l);
    }
    return out;
}

}  // namespace Platform::Render
