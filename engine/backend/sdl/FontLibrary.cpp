/*
 * Asks fontconfig once, at construction, for the files of the four faces, then opens fonts on
 * demand and keeps them by path and size. The library owns the fonts it returns and closes them in
 * its destructor, so callers must not close them or use them afterwards. SDL_ttf therefore has to
 * be running from the first Get until this object is gone.
 */
#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// fontconfig's state is process-wide: the last library to go releases it.
int g_fontconfigUsers = 0;

// In the order of FontFace, whose values index the files found for these patterns.
const char* const kPatterns[4] = {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold",
                                  "sans-serif:lang=ko", "sans-serif:lang=ko:weight=bold"};
}  // namespace

std::string FontLibrary::Match(const std::string& patternText) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern) return file;
    // fontconfig expects both substitutions before matching; they add the configured aliases and
    // fill in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

FontLibrary::FontLibrary() {
    // Counted even if the start fails, which keeps the destructor's count in step.
    if (g_fontconfigUsers++ == 0 && !FcInit())
        Log::Error("fontconfig could not start; texts will not be drawn");
    for (int i = 0; i < 4; ++i) {
        _files[i] = Match(kPatterns[i]);
        if (_files[i].empty()) Log::Error(std::string("no font found for '") + kPatterns[i] + "'");
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
    if (--g_fontconfigUsers == 0) FcFini();
}

const std::string& FontLibrary::FileOf(FontFace face) const {
    return _files[static_cast<int>(face)];
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    return GetFile(FileOf(face), pixelSize);
}

TTF_Font* FontLibrary::GetFile(const std::string& path, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(path, pixelSize);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    // Reported once per path, whatever the size asked for.
    if (!font && !_reported[path]) {
        _reported[path] = true;
        Log::Error("cannot open font '" + path +
                   "': " + (path.empty() ? "no such face" : TTF_GetError()));
    }
    // A failure is stored as null too, so a missing font is not opened again on every request.
    _open[key] = font;
    return font;
}

}  // namespace engine::sdl
