#pragma once
// The text of one ad event record for the log server: a JSON object whose every value is a string,
// members in a fixed order, written as {"key":"value", "key":"value"} (", " between members).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace TVLGSP {

class AdLogRecord {
  public:
    // "vars" only when `vars` is given (re-written in its member order, every leaf value as a
    // string); "user_id" only when `userId` is 1 or more.
    static std::string Build(int64_t gameCode, const std::string& os, int64_t type,
                             const std::string& evt, int64_t tier, int64_t place,
                             const nlohmann::ordered_json* vars, int64_t userId);

    // Appends `text` as a quoted JSON string.
    static void AppendQuoted(std::string& out, const std::string& text);
};

}  // namespace TVLGSP
