#pragma once
// Where the UI's faces live: on the desktop fontconfig picks installed fonts (DejaVu Sans, its
// Bold, and a face with Hangul for Korean); in the browser the game's package carries the same
// faces, cut to the characters the game uses.

#include <string>

namespace engine::sdl {

enum class FontFace { Regular, Bold, Hangul, HangulBold };

class FontFinder {
  public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // The file of a face; empty (and one logged error) when there is none.
    std::string Find(FontFace face) const;
};

}  // namespace engine::sdl
