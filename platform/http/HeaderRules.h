#pragma once
// How request headers are compared and checked, the same for every transport.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace platform::headers {

// Header names compare without regard to case.
inline bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A line break in a name or value would start a header of the sender's choosing.
inline bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

inline bool Has(const std::vector<std::pair<std::string, std::string>>& list,
                const std::string& name) {
    for (const auto& entry : list)
        if (SameName(entry.first, name)) return true;
    return false;
}

}  // namespace platform::headers
