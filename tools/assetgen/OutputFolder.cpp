/*
 * Puts bytes under a root folder and counts which files changed. WriteText and CopyTree both end
 * in Write, which compares the target through SameContent, then replaces it by way of a temporary
 * file. The mutex covers the two counters, not the disk work, so calls that run at once need
 * different targets: the temporary name depends on the target alone.
 */
#include "tools/assetgen/OutputFolder.h"

#include <fstream>
#include <iterator>

namespace assetgen {

namespace fs = std::filesystem;

namespace {
bool ReadAll(const fs::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
}  // namespace

OutputFolder::OutputFolder(fs::path root) : _root(std::move(root)) {}

// The size check comes first, so a file of another length is rejected unread. A missing file also
// gives false, which sends Write on to create it.
bool OutputFolder::SameContent(const fs::path& file, const std::vector<uint8_t>& bytes) const {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size()) return false;
    std::vector<uint8_t> old;
    return ReadAll(file, old) && old == bytes;
}

bool OutputFolder::Write(const std::string& rel, const std::vector<uint8_t>& bytes,
                         std::string& error) {
    fs::path file = _root / rel;
    if (SameContent(file, bytes)) {
        std::lock_guard lock(_mutex);
        ++_unchanged;
        return true;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Write beside the target and rename, so a reader never sees half a file.
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    // The block above has ended, so the stream is closed before the file takes its final name.
    fs::rename(tmp, file, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    std::lock_guard lock(_mutex);
    ++_written;
    return true;
}

bool OutputFolder::Remove(const std::string& rel, std::string& error) {
    std::error_code ec;
    // A file that is not there sets no error, so removing it counts as success.
    fs::remove(_root / rel, ec);
    if (ec) error = (_root / rel).string() + ": cannot be removed: " + ec.message();
    return !ec;
}

bool OutputFolder::WriteText(const std::string& rel, const std::string& text, std::string& error) {
    return Write(rel, std::vector<uint8_t>(text.begin(), text.end()), error);
}

bool OutputFolder::CopyTree(const fs::path& source, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        error = "assets folder not found: " + source.string();
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Folders are passed over; Write creates those that files need, so empty ones are not
        // copied.
        if (!it->is_regular_file()) continue;
        std::vector<uint8_t> bytes;
        if (!ReadAll(it->path(), bytes)) {
            error = "cannot read " + it->path().string();
            return false;
        }
        if (!Write(fs::relative(it->path(), source).generic_string(), bytes, error)) return false;
    }
    // A failed start or step ends the loop through ec; this check tells a broken walk from a
    // finished one.
    if (ec) {
        error = "cannot list " + source.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace assetgen
