#pragma once
// The application's signature on the desktop: the SHA-256 of its executable, in lower-case hex.

#include <optional>
#include <string>

namespace host {

class HostSignature {
  public:
    HostSignature() = delete;
    // Absent when the file cannot be read or hashed.
    static std::optional<std::string> Sha256Hex(const std::string& path);
};

}  // namespace host
