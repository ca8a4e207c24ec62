/*
 * Turns UTF-8 lines into runs of one face each, measures them and draws them into a single
 * surface. Shape is the common path: it picks the faces for a style, starts a new run where
 * FontFor changes face, and sets the runs side by side; Width and RenderLines rely on the
 * positions it stores. LineSkip and Ascent take the larger value of the two faces, so line spacing
 * does not depend on which characters a line holds.
 */
#include "engine/backend/sdl/TextShaper.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine::sdl {

// A bad lead byte, a wrong continuation or a sequence cut off by the end costs one byte and yields
// one U+FFFD, then decoding resumes at the next byte. The bytes E2 82 alone therefore give two.
std::vector<char32_t> TextShaper::Decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        bool ok = extra >= 0 && i + extra < s.size();
        // The mask leaves the lead byte's payload: for E2 82 AC, extra is 2 and 0xE2 & 0x0F is 2;
        // the next bytes bring it to 0x82 and then 0x20AC.
        char32_t cp = extra > 0 ? c & (0x3F >> extra) : c;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Writes a code point back as UTF-8: 0x20AC is below 0x10000 and becomes E2 82 AC.
void TextShaper::Append(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A font file that yields no face gives way to the UI face, and a missing UI face to the Hangul
// one, so `primary` is null only when no face was found. Bold does not affect the choice of a font
// file.
TextShaper::Faces TextShaper::FacesFor(const TextStyle& style) {
    Faces f;
    if (!style.fontFile.empty()) f.primary = _fonts.GetFile(style.fontFile, style.pixelSize);
    if (!f.primary)
        f.primary = _fonts.Get(style.bold ? FontFace::Bold : FontFace::Regular, style.pixelSize);
    f.fallback = _fonts.Get(style.bold ? FontFace::HangulBold : FontFace::Hangul, style.pixelSize);
    if (!f.primary) f.primary = f.fallback;
    return f;
}

// A character that neither face has still goes to the primary face, so it keeps a place in the
// runs.
TTF_Font* TextShaper::FontFor(char32_t cp, TTF_Font* current, const Faces& faces) const {
    // Spaces stay in the current run, so runs split only where the face has to change.
    if (current && cp == ' ') return current;
    if (faces.primary && TTF_GlyphIsProvided32(faces.primary, cp)) return faces.primary;
    if (faces.fallback && TTF_GlyphIsProvided32(faces.fallback, cp)) return faces.fallback;
    return faces.primary;
}

std::vector<TextRun> TextShaper::Shape(std::string_view utf8, const TextStyle& style) {
    std::vector<TextRun> runs;
    Faces faces = FacesFor(style);
    if (!faces.primary) return runs;
    // Plain ASCII (most labels) is one run in the primary face.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        if (!utf8.empty()) runs.push_back({faces.primary, std::string(utf8), 0, 0});
    } else {
        TTF_Font* current = nullptr;
        for (char32_t cp : Decode(utf8)) {
            TTF_Font* f = FontFor(cp, current, faces);
            // `current` starts null and FontFor returns a face here, since Shape has already left
            // if there was no primary; the first character thus opens a run and `runs.back()` is
            // valid.
            if (f != current) {
                runs.push_back({f, {}, 0, 0});
                current = f;
            }
            Append(runs.back().utf8, cp);
        }
    }
    int x = 0;
    for (auto& run : runs) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h);
        run.x = x;
        run.width = w;
        x += w;
    }
    return runs;
}

int TextShaper::Width(std::string_view utf8, const TextStyle& style) {
    int w = 0;
    for (const auto& run : Shape(utf8, style)) w = std::max(w, run.x + run.width);
    return w;
}

int TextShaper::LineSkip(const TextStyle& style) {
    Faces f = FacesFor(style);
    int skip = f.primary ? TTF_FontLineSkip(f.primary) : style.pixelSize;
    if (f.fallback) skip = std::max(skip, TTF_FontLineSkip(f.fallback));
    return skip;
}

int TextShaper::Ascent(const TextStyle& style) {
    Faces f = FacesFor(style);
    int ascent = f.primary ? TTF_FontAscent(f.primary) : style.pixelSize;
    if (f.fallback) ascent = std::max(ascent, TTF_FontAscent(f.fallback));
    return ascent;
}

SDL_Surface* TextShaper::RenderLines(const std::vector<std::string>& lines, const TextStyle& style,
                                     std::vector<SDL_Rect>& lineRects) {
    lineRects.clear();
    std::vector<std::vector<TextRun>> shaped;
    int width = 0;
    for (const auto& line : lines) {
        shaped.push_back(Shape(line, style));
        int w = shaped.back().empty() ? 0 : shaped.back().back().x + shaped.back().back().width;
        width = std::max(width, w);
    }
    const int skip = LineSkip(style), ascent = Ascent(style);
    const int height = skip * static_cast<int>(lines.size());
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white: blended glyph edges keep their colour and only their alpha fades.
    SDL_FillRect(out, nullptr, 0x00FFFFFF);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < shaped.size(); ++i) {
        const int top = static_cast<int>(i) * skip;
        int w = 0;
        // In a style whose ascent is 18, a run whose face has an ascent of 15 is drawn 3 pixels
        // below the line's top, which puts both baselines at 18.
        for (const auto& run : shaped[i]) {
            w = run.x + run.width;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
            if (!glyphs) continue;
            // Faces of different ascent share one baseline.
            SDL_Rect dst{run.x, top + ascent - TTF_FontAscent(run.font), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, out, &dst);
            SDL_FreeSurface(glyphs);
        }
        // Empty lines get a rectangle of width 0, so `lineRects[i]` belongs to `lines[i]`; when
        // null is returned, the list is empty.
        lineRects.push_back({0, top, w, skip});
    }
    return out;
}

}  // namespace engine::sdl
