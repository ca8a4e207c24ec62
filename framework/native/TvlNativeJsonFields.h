#pragma once
// Typed reads of the host's JSON: a missing or null key keeps the default, a key of another type
// makes the whole message unreadable (WrongType).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class TvlNativeJsonFields {
  public:
    class WrongType : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    TvlNativeJsonFields() = delete;

    static void Read(const nlohmann::json& object, const char* key, std::string& out);
    static void Read(const nlohmann::json& object, const char* key, int32_t& out);
    static void Read(const nlohmann::json& object, const char* key, bool& out);
    static void Read(const nlohmann::json& object, const char* key,
                     std::optional<std::vector<std::string>>& out);
    // The object under `key`, or null when it is missing or null.
    static const nlohmann::json* Object(const nlohmann::json& object, const char* key);
    // The array under `key`, or null when it is missing or null.
    static const nlohmann::json* Array(const nlohmann::json& object, const char* key);
};
