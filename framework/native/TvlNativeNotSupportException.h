#pragma once
// Raised by a native operation called on a platform that it does not serve.

#include <stdexcept>
#include <string>

class TvlNativeNotSupportException : public std::runtime_error {
  public:
    TvlNativeNotSupportException()
        : std::runtime_error("The native operation is not supported on this platform.") {}
    explicit TvlNativeNotSupportException(const std::string& message)
        : std::runtime_error(message) {}
};
