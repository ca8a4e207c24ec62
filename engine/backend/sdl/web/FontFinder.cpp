#include "engine/backend/sdl/FontFinder.h"

#include <sys/stat.h>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// By FontFace: the package's copies of the faces fontconfig picks on the desktop.
const char* const kFiles[4] = {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf",
                               "/fonts/NanumGothic.ttf", "/fonts/NanumGothicBold.ttf"};
}  // namespace

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;

std::string FontFinder::Find(FontFace face) const {
    const char* file = kFiles[static_cast<int>(face)];
    struct stat info {};
    if (stat(file, &info) == 0) return file;
    Log::Error(std::string("the page's package has no font ") + file);
    return {};
}

}  // namespace engine::sdl
