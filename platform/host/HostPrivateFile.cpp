/*
 * Reads and writes whole files kept for the current user. Write fills a temporary file beside the
 * target and renames it over the target, so a reader finds the old text or the new, not a
 * half-written one. It does not create folders; callers run EnsureFolder first.
 */
#include "platform/host/HostPrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace host {

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take fewer bytes than offered: if 4 of 10 go through, the next round offers
        // the remaining 6.
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool HostPrivateFile::EnsureFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is no error, and its mode is set to owner-only as well.
    if (ec || ::chmod(folder.c_str(), S_IRWXU) != 0) {
        engine::Log::Error("[DesktopHost] cannot prepare the folder " + folder);
        return false;
    }
    return true;
}

std::optional<std::string> HostPrivateFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HostPrivateFile::Write(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());  // a stale one (or a link planted there) is never written through
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
    // fchmod sets the exact mode whatever the umask; fsync comes before the rename so the new name
    // does not precede its data.
    bool ok =
        fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // The descriptor is closed even after an earlier failure, and a failed close prevents the
    // rename.
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        engine::Log::Error("[DesktopHost] cannot write " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

}  // namespace host
