#pragma once
// The host writes "empty" where it has no text; readers see an empty string instead.

#include <string>

class TvlNativeResultStringUtil {
  public:
    TvlNativeResultStringUtil() = delete;
    static std::string ParseDataString(const std::string& s) {
        return s == "empty" ? std::string() : s;
    }
};
