/*
 * Scans the text once with a stack of open objects and arrays, and stores the line of each value
 * under its joined path. LineOf then looks a path up, shortening it until something matches.
 */
#include "game/rules/JsonLines.h"

#include <cctype>

namespace roadmend {

namespace {

// JSON does not allow this control character unescaped in a string, so raw keys of valid text
// cannot contain it.
constexpr char kSeparator = '\x1f';

struct Frame {
    bool array = false;
    int index = 0;
    std::string key;
};

bool EndsScalar(char c) {
    return c == ',' || c == '}' || c == ']' || c == ':' || c == '"' ||
           std::isspace(static_cast<unsigned char>(c));
}

}  // namespace

// The separator goes before each part, so {"a", "3"} and {"a3"} give different keys and the root's
// key is empty.
std::string JsonLines::Key(const std::vector<std::string>& path, size_t length) {
    std::string key;
    for (size_t i = 0; i < length && i < path.size(); ++i) key += kSeparator + path[i];
    return key;
}

JsonLines::JsonLines(std::string_view text) {
    std::vector<Frame> stack;
    std::vector<std::string> path;
    bool expectKey = false;
    int line = 1;
    auto valueStarts = [&] {
        path.clear();
        for (const Frame& f : stack) path.push_back(f.array ? std::to_string(f.index) : f.key);
        // emplace keeps the first entry, so a duplicate key reports the line of its first value.
        _lines.emplace(Key(path, path.size()), line);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == ':') {
            continue;
        } else if (c == '"') {
            const size_t start = i + 1;
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. An unclosed string stops at the line's end, and that newline is counted
            // below.
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i)
                if (text[i] == '\\') ++i;
            if (expectKey && !stack.empty()) {
                stack.back().key = std::string(text.substr(start, i - start));
                expectKey = false;
            } else {
                valueStarts();
            }
            if (i < text.size() && text[i] == '\n') ++line;
        } else if (c == '{' || c == '[') {
            valueStarts();
            stack.push_back({c == '[', 0, {}});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
            expectKey = false;
        } else if (c == ',') {
            if (stack.empty()) continue;
            if (stack.back().array)
                ++stack.back().index;
            else
                expectKey = true;
        } else {
            valueStarts();
            while (i + 1 < text.size() && !EndsScalar(text[i + 1])) ++i;
        }
    }
}

int JsonLines::LineOf(const std::vector<std::string>& path) const {
    // The post-decrement makes the first pass use the whole path and the last one length 0,
    // without unsigned wrap-around.
    for (size_t length = path.size() + 1; length-- > 0;) {
        auto it = _lines.find(Key(path, length));
        if (it != _lines.end()) return it->second;
    }
    // Reached only when the text held no value, since the first value found is stored under the
    // empty key.
    return 1;
}

}  // namespace roadmend
