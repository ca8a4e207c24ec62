/*
 * Resolves each UI face to a font file by handing fontconfig a pattern. Finders share fontconfig's
 * state through a count: the first one starts it and the last one releases it, so a search needs a
 * living finder.
 */
#include "engine/backend/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// fontconfig's state is process-wide: the last finder to go releases it.
int g_fontconfigUsers = 0;

// By FontFace.
const char* const kPatterns[4] = {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold",
                                  "sans-serif:lang=ko", "sans-serif:lang=ko:weight=bold"};

// The file fontconfig chooses for a pattern such as "sans-serif:lang=ko"; empty when none.
std::string Match(const std::string& patternText) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern) return file;
    // Both substitutions must come before the match: they apply the configured rules and fill in
    // what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to `match`, so it is copied before that is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
}  // namespace

FontFinder::FontFinder() {
    if (g_fontconfigUsers++ == 0 && !FcInit())
        Log::Error("fontconfig could not start; texts will not be drawn");
}

FontFinder::~FontFinder() {
    if (--g_fontconfigUsers == 0) FcFini();
}

std::string FontFinder::Find(FontFace face) const {
    // The table follows the order of FontFace; change both together.
    const char* pattern = kPatterns[static_cast<int>(face)];
    std::string file = Match(pattern);
    if (file.empty()) Log::Error(std::string("no font found for '") + pattern + "'");
    return file;
}

}  // namespace engine::sdl
