#include "engine/ui/Text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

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
    const int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    const Rect area = AreaOf(*this);
    const TextMeasurer& m = TextMeasurer::Current();
    for (int size = hi; size > lo; --size)
        if (TextLayout::Fits(text, settings(size), area, m)) return size;
    return lo;
}

TextLayout Text::Layout() const {
    return TextLayout::Make(text, settings(shownFontSize()), AreaOf(*this), TextMeasurer::Current());
}

float Text::preferredWidth() const {
    TextSettings s = settings(fontSize);
    s.wrap = false;
    return TextLayout::Make(text, s, AreaOf(*this), TextMeasurer::Current()).width;
}

float Text::preferredHeight() const {
    TextSettings s = settings(fontSize);
    s.truncate = false;
    return TextLayout::Make(text, s, AreaOf(*this), TextMeasurer::Current()).height;
}

void Text::AddToDump(nlohmann::json& dump, const std::string& path) const { dump["texts"][path] = text; }

}  // namespace engine
