#pragma once
// Texts of about one megabyte in the shapes that cost a JSON parser most: many small values, many
// containers, long flat objects, deep nesting. Shared by the reader's memory test and benchmark.

#include <string>
#include <vector>

namespace core {

struct JsonShape {
    const char* name;
    std::string text;
};

inline std::string Repeated(const std::string& open, const std::string& item, size_t bytes,
                            const std::string& close) {
    std::string s = open;
    for (size_t i = 0; s.size() < bytes; ++i) s += (i ? "," : "") + item;
    return s + close;
}

inline std::vector<JsonShape> MegabyteShapes() {
    constexpr size_t kBytes = 1 << 20;
    std::string keys = "{";
    for (size_t i = 0; keys.size() < kBytes; ++i)
        keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    std::string deep = std::string(256, '[') + std::string(256, ']');
    return {
        {"numbers", Repeated("[", "0", kBytes, "]")},
        {"arrays", Repeated("[", "[]", kBytes, "]")},
        {"objects", Repeated("[", "{}", kBytes, "]")},
        {"strings", Repeated("[", "\"\"", kBytes, "]")},
        {"keys", keys + "}"},
        {"deep", Repeated("[", deep.substr(1, deep.size() - 2), kBytes, "]")},
        {"lines", Repeated("[", "\n1", kBytes, "]")},
    };
}

}  // namespace core
