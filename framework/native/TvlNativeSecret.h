#pragma once
// Keychain and shared values are secrets: log lines say whether there was one, never what it is.

#include <string>

class TvlNativeSecret {
  public:
    TvlNativeSecret() = delete;
    static std::string Masked(const std::string& secret) {
        return secret.empty() ? std::string() : "****";
    }
};
