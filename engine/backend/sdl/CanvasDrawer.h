#pragma once
// Draws a UI canvas from the UI's draw list: images simple, sliced or filled, texts, drop shadows
// behind their graphic, and the caret of a focused input after its text, each cut by its masks.

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/backend/sdl/Painter.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
class Canvas;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace engine::sdl {

class TextCache;
class TextShaper;
class TextureCache;

class CanvasDrawer {
  public:
    CanvasDrawer(TextureCache& textures, TextCache& texts, TextShaper& shaper)
        : _textures(textures), _texts(texts), _shaper(shaper) {}

    void Draw(const Canvas& canvas, Painter& painter);
    // Whether a focused text input was drawn since the last call (the window asks for typed text
    // only then, so a phone's keyboard is not up all the time).
    bool TakeFocusedInputSeen() { return std::exchange(_focusedInputSeen, false); }

  private:
    void DrawItem(const UiDrawItem& item, Painter& painter);
    // Around the control the keyboard or controller is on, when its focus shows.
    void DrawFocusRing(Painter& painter);
    // `shift` moves the graphic on the screen (a shadow); `color` replaces its draw colour.
    void DrawGraphic(const UiDrawItem& item, Color color, Vec2 shift, Painter& painter);
    void DrawImage(const Image& image, const Rect& rect, const Matrix2D& toScreen, Color color,
                   Painter& painter);
    void DrawText(const Text& text, const Matrix2D& toScreen, Color color, Painter& painter);
    void DrawCaret(const InputField& input, Painter& painter);
    // The focused input whose shown text this is, or null.
    static const InputField* FocusedInputOf(const Text& text);

    std::vector<UiDrawItem> _items;
    bool _focusedInputSeen = false;

    TextureCache& _textures;
    TextCache& _texts;
    TextShaper& _shaper;
};

}  // namespace engine::sdl
