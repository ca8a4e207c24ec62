/*
 * Hands out fonts by face or by path, with one open font per file in _open. Get turns a face into
 * its path and GetFile does the rest: it opens the file on first use and later only switches the
 * size.
 */
#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {

FontLibrary::FontLibrary() {
    // The finder's fontconfig state goes with it once the files are known.
    const FontFinder finder;
    for (int i = 0; i < 4; ++i) _files[i] = finder.Find(static_cast<FontFace>(i));
}

FontLibrary::~FontLibrary() {
    for (auto& [path, face] : _open)
        if (face.font) TTF_CloseFont(face.font);
}

const std::string& FontLibrary::FileOf(FontFace face) const {
    return _files[static_cast<int>(face)];
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    return GetFile(FileOf(face), pixelSize);
}

TTF_Font* FontLibrary::GetFile(const std::string& path, int pixelSize) {
    // Sizes outside 1 to 1000 are pulled in, so 0 asks for 1.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    // A failed open keeps its null entry, so later calls return null without trying or logging
    // again.
    auto [it, fresh] = _open.try_emplace(path);
    Face& face = it->second;
    if (fresh) {
        // A file that cannot be opened stays null, reported once.
        face.font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
        face.pixelSize = pixelSize;
        if (!face.font)
            Log::Error("cannot open font '" + path +
                       "': " + (path.empty() ? "no such face" : TTF_GetError()));
        return face.font;
    }
    if (face.font && face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Error("cannot set font '" + path + "' to " + std::to_string(pixelSize) +
                       " px: " + TTF_GetError());
            // The recorded size stays the old one, so the next call for the new size tries again.
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    return face.font;
}

}  // namespace engine::sdl
