#pragma once
// The resources folder being written. A file is rewritten only when its bytes change, so a rebuild
// leaves untouched files (and their times) alone.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

class OutputFolder {
  public:
    explicit OutputFolder(std::filesystem::path root);

    // Writes `bytes` to root/relativePath, creating folders. Returns false (with `error`) on
    // failure.
    bool Write(const std::string& relativePath, const std::vector<uint8_t>& bytes,
               std::string& error);
    bool WriteText(const std::string& relativePath, const std::string& text, std::string& error);
    // Removes root/relativePath when it is there (a file an earlier run wrote in another format,
    // which would otherwise shadow the new one).
    bool Remove(const std::string& relativePath, std::string& error);
    // Copies every file under `source` into the root, keeping relative paths; skips files whose
    // size and bytes already match.
    bool CopyTree(const std::filesystem::path& source, std::string& error);

    const std::filesystem::path& root() const { return _root; }
    size_t written() const { return _written; }
    size_t unchanged() const { return _unchanged; }

  private:
    bool SameContent(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) const;

    std::filesystem::path _root;
    std::mutex _mutex;
    size_t _written = 0, _unchanged = 0;
};

}  // namespace assetgen
