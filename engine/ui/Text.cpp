/*
 * Turns a label's public fields into TextSettings and passes them, with the rectangle and the
 * current measurer, to the layout code. Layout first settles the size through shownFontSize, while
 * the preferred sizes ignore best fit and work from fontSize. Results sit in mutable caches, a
 * separate one for each kind of layout, so the const getters can be called repeatedly without
 * breaking lines again while their inputs stay the same.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

TextSettings Text::settings(int size) const {
    TextSettings s;
    s.font = font.get();
    s.style = fontStyle;
    s.size = size;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    return s;
}

namespace {
Rect AreaOf(const Text& t) {
    RectTransform* r = t.rectTransform();
    return r ? r->rect() : Rect{};
}
}  // namespace

int Text::shownFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    const int lo = std::min(resizeTextMinSize, resizeTextMaxSize),
              hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    const Rect area = AreaOf(*this);
    const TextMeasurer& m = TextMeasurer::Current();
    // Size 0 stands in the key because the size is the answer sought, not an input to it.
    const TextSettings key = settings(0);
    BestFit& memo = _bestFit;
    if (memo.valid && memo.measurer == &m && memo.min == lo && memo.max == hi &&
        memo.area == area && memo.settings == key && memo.text == text)
        return memo.size;
    // The lower limit is the fallback and is not tested, so text too big even for it still gets
    // it. With limits 10 and 40, sizes 40 down to 11 are tried and the first that fits wins.
    int size = lo;
    for (int candidate = hi; candidate > lo; --candidate)
        if (TextLayout::Fits(text, settings(candidate), area, m)) {
            size = candidate;
            break;
        }
    memo = {true, text, key, area, lo, hi, &m, size};
    return size;
}

TextLayout Text::Layout() const {
    return _shown.Get(text, settings(shownFontSize()), AreaOf(*this), TextMeasurer::Current());
}

float Text::preferredWidth() const {
    TextSettings s = settings(fontSize);
    s.wrap = false;
    s.truncate = false;
    s.alignment = TextAnchor::UpperLeft;
    // Unwrapped, the width of the area plays no part.
    return _unwrapped.Get(text, s, {}, TextMeasurer::Current()).width;
}

float Text::preferredHeight() const {
    TextSettings s = settings(fontSize);
    s.truncate = false;
    s.alignment = TextAnchor::UpperLeft;
    const Rect area = AreaOf(*this);
    // Height 0 keeps a change of the rectangle's height from discarding the cached layout.
    return _wrapped.Get(text, s, {0, 0, area.width, 0}, TextMeasurer::Current()).height;
}

std::shared_ptr<Font> Text::BuiltinFont(const std::string& name) {
    // Only a name: the text measurer maps it to the default face, so one copy serves every run.
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    auto& font = fonts[name];
    if (!font) {
        font = std::make_shared<Font>();
        font->filePath = name;
    }
    return font;
}

void Text::AddToDump(nlohmann::json& dump, const std::string& path) const {
    dump["texts"][path] = text;
}

}  // namespace engine
