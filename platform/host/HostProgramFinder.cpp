/*
 * Walks the listed directories in order and stops at the first regular file this process may
 * execute; the one-argument overload feeds it the environment's PATH.
 */
#include "platform/host/HostProgramFinder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace host {

bool HostProgramFinder::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 names, do not count as control
    // characters.
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7f) return false;
    return true;
}

bool HostProgramFinder::IsOnPath(const std::string& name, const std::string& pathList) {
    if (!IsPlainName(name)) return false;
    std::istringstream dirs(pathList);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry would mean the working directory: not a place programs are installed.
        if (dir.empty() || dir.front() != '/') continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        // Directories usually carry the execute bit too, so access alone would accept one. The
        // error_code overload makes a missing entry false instead of an exception.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool HostProgramFinder::IsOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    return IsOnPath(name, path ? path : "");
}

}  // namespace host
