#pragma once
// The UI's fonts (found by FontFinder) and the game's own font files: each file is opened once, as
// one face whose pixel size is switched to the size asked for (a face per size would keep its
// tables and glyph caches many times over).

#include <map>
#include <string>

#include "engine/backend/sdl/FontFinder.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file found for a face; empty when none was found.
    const std::string& FileOf(FontFace face) const;
    // A face set to a pixel size; null (and one logged error) when it cannot be opened. The face
    // stays at that size until the same file is asked for at another one: use it before then.
    TTF_Font* Get(FontFace face, int pixelSize);
    // A font file of the game's own (resources), by path and size, on the same terms.
    TTF_Font* GetFile(const std::string& path, int pixelSize);

    // How many faces are open (one per file).
    size_t openFaces() const { return _open.size(); }

  private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::string _files[4];
    std::map<std::string, Face> _open;
};

}  // namespace engine::sdl
