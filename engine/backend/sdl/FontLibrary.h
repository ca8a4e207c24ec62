#pragma once
// Finds the UI's fonts through fontconfig (DejaVu Sans, its Bold, and a face with Hangul for
// Korean) and keeps each opened face per pixel size.

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

enum class FontFace { Regular, Bold, Hangul, HangulBold };

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file fontconfig chose for a face; empty when none was found.
    const std::string& FileOf(FontFace face) const;
    // An opened face at a pixel size; null (and one logged error) when it cannot be opened.
    TTF_Font* Get(FontFace face, int pixelSize);
    // A font file of the game's own (resources), by path and size.
    TTF_Font* GetFile(const std::string& path, int pixelSize);

    // Asks fontconfig for the file that best matches a pattern such as "sans-serif:lang=ko".
    static std::string Match(const std::string& pattern);

  private:
    std::string _files[4];
    std::map<std::tuple<std::string, int>, TTF_Font*> _open;
    std::map<std::string, bool> _reported;
};

}  // namespace engine::sdl
