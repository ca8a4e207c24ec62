/*
 * Creates the folder in the constructor and deletes it in the destructor, where errors are
 * ignored.
 */
#include "engine/app/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so the pattern now holds the real path.
    if (mkdtemp(pattern.data())) _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (_path.empty()) return;
    std::error_code ec;
    fs::remove_all(_path, ec);
}

}  // namespace engine
