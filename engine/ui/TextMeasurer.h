#pragma once
// How wide a line of text is and how far apart lines are, for wrapping, best fit and preferred
// sizes. The drawing backend installs one that measures with its real fonts; without one the
// plain measurer answers, so layouts in the bare runner are repeatable.

#include <string_view>

namespace engine {

class Font;

enum class FontStyle { Normal, Bold };

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width of `utf8` (one line, no line breaks) at `size` units.
    virtual float LineWidth(std::string_view utf8, const Font* font, FontStyle style,
                            int size) const = 0;
    // Distance between the tops of two lines at line spacing 1.
    virtual float LineHeight(const Font* font, FontStyle style, int size) const = 0;

    // The installed measurer, or the plain one.
    static const TextMeasurer& Current();
    // Installs `measurer` (kept by the caller, who removes it with null before it goes away).
    static void Install(const TextMeasurer* measurer);
};

}  // namespace engine
