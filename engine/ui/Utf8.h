#pragma once
// Walking UTF-8 text by characters (code points): texts and inputs count, break and edit by
// character, never inside one.

#include <algorithm>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Bytes of the character starting at byte `at` (1 for a stray continuation byte).
inline size_t CharLength(std::string_view s, size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    const size_t n = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
    return std::min(n, s.size() - at);
}

inline int Count(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
    return n;
}

// Byte offset of character `index` (the end when past it).
inline size_t ByteOffset(std::string_view s, int index) {
    size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k) i += CharLength(s, i);
    return i;
}

}  // namespace engine::utf8
