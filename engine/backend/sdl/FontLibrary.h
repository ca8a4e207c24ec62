#pragma once
// The UI's fonts (found by FontFinder) and the game's own font files, each opened face kept per
// pixel size.

#include <map>
#include <string>
#include <tuple>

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
    // An opened face at a pixel size; null (and one logged error) when it cannot be opened.
    TTF_Font* Get(FontFace face, int pixelSize);
    // A font file of the game's own (resources), by path and size.
    TTF_Font* GetFile(const std::string& path, int pixelSize);

  private:
    FontFinder _finder;
    std::string _files[4];
    std::map<std::tuple<std::string, int>, TTF_Font*> _open;
    std::map<std::string, bool> _reported;
};

}  // namespace engine::sdl
