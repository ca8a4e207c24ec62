#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {

FontLibrary::FontLibrary() {
    for (int i = 0; i < 4; ++i) _files[i] = _finder.Find(static_cast<FontFace>(i));
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _open)
        if (font) TTF_CloseFont(font);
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
    if (!font && !_reported[path]) {
        _reported[path] = true;
        Log::Error("cannot open font '" + path +
                   "': " + (path.empty() ? "no such face" : TTF_GetError()));
    }
    _open[key] = font;
    return font;
}

}  // namespace engine::sdl
