#pragma once
// Wraps a top-level JSON array as {"json_array": [...]}, for readers that accept only objects.

#include <string>
#include <vector>

namespace Tavrel::PackageManager {

template <typename T>
struct JsonArrayTemp {
    std::vector<T> json_array;

    static std::string FixJson(const std::string& json) { return "{\"json_array\":" + json + "}"; }
};

}  // namespace Tavrel::PackageManager
