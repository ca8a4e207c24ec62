/*
 * Turns a UI font into a shaper style and measures through the shared TextShaper, remembering
 * widths by style and text but asking for line heights anew each time.
 */
#include "engine/backend/sdl/SdlTextMeasurer.h"

#include "engine/resources/Font.h"

namespace engine::sdl {

namespace {
constexpr size_t kMaxRemembered = 8192;

bool IsDefaultFaceName(const std::string& path) {
    // Prefabs name the engine's built-in face the way the game's documents do.
    for (const char* name : {"Arial", "LegacyRuntime"})
        if (path.find(name) != std::string::npos) return true;
    return false;
}
}  // namespace

TextStyle SdlTextMeasurer::StyleFor(const Font* font, FontStyle style, int pixelSize) {
    TextStyle s;
    s.pixelSize = pixelSize < 1 ? 1 : pixelSize;
    s.bold = style == FontStyle::Bold;
    if (font && !font->filePath.empty() && !IsDefaultFaceName(font->filePath))
        s.fontFile = font->filePath;
    return s;
}

float SdlTextMeasurer::LineWidth(std::string_view utf8, const Font* font, FontStyle style,
                                 int size) const {
    const TextStyle s = StyleFor(font, style, size);
    // The separator marks where the file name ends and the text begins: regular 16-pixel "Hi"
    // without a file is "16n", the separator, then "Hi".
    std::string key = std::to_string(s.pixelSize) + (s.bold ? "b" : "n") + s.fontFile + '\x1f';
    key.append(utf8);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    // Everything goes at once when full, so no order of use has to be kept; texts still shown are
    // simply measured again.
    if (_widths.size() >= kMaxRemembered) _widths.clear();
    const float w = static_cast<float>(_shaper.Width(utf8, s));
    _widths.emplace(std::move(key), w);
    return w;
}

float SdlTextMeasurer::LineHeight(const Font* font, FontStyle style, int size) const {
    return static_cast<float>(_shaper.LineSkip(StyleFor(font, style, size)));
}

}  // namespace engine::sdl
