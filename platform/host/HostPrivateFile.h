#pragma once
// Files of the host that only the user may read: folders 0700, files 0600, replaced whole (a
// crash leaves the old file or the new one, never half of one).

#include <optional>
#include <string>

namespace host {

class HostPrivateFile {
  public:
    HostPrivateFile() = delete;
    // Creates the folder (and its parents) when missing and narrows it to the user.
    static bool EnsureFolder(const std::string& folder);
    // Absent when the file does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static bool Write(const std::string& path, const std::string& text);
};

}  // namespace host
