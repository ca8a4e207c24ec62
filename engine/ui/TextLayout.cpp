/*
 * Breaks text into lines against a width and places them in a rectangle. Break cuts the text at
 * newlines and hands the paragraphs to a Breaker, which fills lines greedily and appends them to
 * one list. Make, Fits and BreakLines all go through Break, so drawing and best fit agree on where
 * lines end.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr float kSlack = 0.01f;  // measuring noise: a line exactly as wide as the rect fits

// Holds references, so it must not outlive the settings, measurer and list it was given. Once set,
// brokeWord stays set for the paragraphs that follow.
struct Breaker {
    const TextSettings& settings;
    float width;
    const TextMeasurer& measurer;
    std::vector<std::string>& out;
    bool brokeWord = false;

    float Width(const std::string& s) const {
        return measurer.LineWidth(s, settings.font, settings.style, settings.size);
    }
    bool Fits(const std::string& s) const { return Width(s) <= width + kSlack; }

    // Puts a word that is wider than a line on as many lines as it needs; returns the last piece.
    std::string SplitLongWord(const std::string& word) {
        std::string piece;
        for (size_t i = 0; i < word.size();) {
            size_t n = utf8::CharLength(word, i);
            std::string next = piece + word.substr(i, n);
            // A piece takes at least one character even if that alone is too wide; otherwise an
            // empty line would be pushed.
            if (!piece.empty() && !Fits(next)) {
                out.push_back(piece);
                brokeWord = true;
                piece = word.substr(i, n);
            } else {
                piece = std::move(next);
            }
            i += n;
        }
        // The last piece is returned rather than pushed, so the words after it can continue on the
        // same line.
        return piece;
    }

    void Paragraph(const std::string& text) {
        if (!settings.wrap) {
            out.push_back(text);
            return;
        }
        std::string line;
        // Kept apart from line being empty: after a leading space the line is started but still
        // "", and the next word must get its space back.
        bool lineStarted = false;
        size_t start = 0;
        // The <= lets empty text, or text ending in a space, yield a last empty word, so an empty
        // paragraph still produces a line.
        while (start <= text.size()) {
            size_t space = text.find(' ', start);
            std::string word =
                text.substr(start, space == std::string::npos ? std::string::npos : space - start);
            // With room for four equally wide characters, "ab cd" first gives "ab"; "ab cd" is too
            // wide, so "ab" is pushed and "cd" starts the next line.
            std::string candidate = lineStarted ? line + " " + word : word;
            if (Fits(candidate)) {
                line = std::move(candidate);
            } else {
                if (lineStarted) out.push_back(line);
                line = Fits(word) ? word : SplitLongWord(word);
            }
            lineStarted = true;
            if (space == std::string::npos) break;
            start = space + 1;
        }
        out.push_back(line);
    }
};

std::vector<std::string> Break(const std::string& text, const TextSettings& settings, float width,
                               const TextMeasurer& measurer, bool& brokeWord) {
    std::vector<std::string> lines;
    Breaker b{settings, width, measurer, lines};
    size_t start = 0;
    // Text ending in a newline gets a last empty line: "a\n" gives "a" and "".
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        b.Paragraph(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    brokeWord = b.brokeWord;
    return lines;
}

}  // namespace

std::vector<std::string> TextLayout::BreakLines(const std::string& text,
                                                const TextSettings& settings, float width,
                                                const TextMeasurer& measurer) {
    bool broke = false;
    return Break(text, settings, width, measurer, broke);
}

bool TextLayout::Fits(const std::string& text, const TextSettings& settings, Rect area,
                      const TextMeasurer& measurer) {
    bool broke = false;
    std::vector<std::string> lines = Break(text, settings, area.width, measurer, broke);
    if (broke) return false;
    const float lineHeight =
        measurer.LineHeight(settings.font, settings.style, settings.size) * settings.lineSpacing;
    if (lineHeight * static_cast<float>(lines.size()) > area.height + kSlack) return false;
    // Still needed after the checks above: unwrapped lines were never measured, and a single
    // character wider than the area does not set brokeWord.
    for (auto& l : lines)
        if (measurer.LineWidth(l, settings.font, settings.style, settings.size) >
            area.width + kSlack)
            return false;
    return true;
}

TextLayout TextLayout::Make(const std::string& text, const TextSettings& settings, Rect area,
                            const TextMeasurer& measurer) {
    TextLayout layout;
    layout.fontSize = settings.size;
    layout.lineHeight =
        measurer.LineHeight(settings.font, settings.style, settings.size) * settings.lineSpacing;
    // Break would return one empty line here; empty text is to have no lines and height 0.
    if (text.empty()) return layout;
    bool broke = false;
    std::vector<std::string> lines = Break(text, settings, area.width, measurer, broke);
    layout.height = layout.lineHeight * static_cast<float>(lines.size());
    size_t shown = lines.size();
    // Only whole lines count: height 50 with line height 20 shows 2. The test for a positive line
    // height avoids dividing by zero.
    if (settings.truncate && layout.lineHeight > 0)
        shown = std::min(
            shown, static_cast<size_t>(std::floor((area.height + kSlack) / layout.lineHeight)));
    const float blockHeight = layout.lineHeight * static_cast<float>(shown);
    const float hf = HorizontalFraction(settings.alignment),
                vf = VerticalFraction(settings.alignment);
    // Height 100, a block of 40 and fraction 0.5 put the top at 70 for an area starting at y 0;
    // the next lines go down from there.
    const float top = area.y + area.height - (area.height - blockHeight) * vf;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Measured before the truncation test, so dropped lines still count towards the width, as
        // they do towards the height.
        float w = measurer.LineWidth(lines[i], settings.font, settings.style, settings.size);
        layout.width = std::max(layout.width, w);
        if (i >= shown) continue;
        Vec2 origin{area.x + (area.width - w) * hf,
                    top - layout.lineHeight * static_cast<float>(i)};
        layout.lines.push_back({std::move(lines[i]), origin, w});
    }
    return layout;
}

}  // namespace engine
