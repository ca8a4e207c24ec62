/*
 * Parses JSON text and turns the byte offset of a syntax error into a line and column, both
 * counted from 1. Nothing is kept between calls.
 */
#include "framework/settings/JsonReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Tavrel {

bool JsonReader::Parse(const std::string& text, nlohmann::json& out, std::string& place) {
    try {
        // On a parse error the exception comes before the assignment, so `out` keeps its old
        // value.
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` is one past the character that stopped the parser.
        size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1 + static_cast<size_t>(
                              std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        size_t column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
        place = "line " + std::to_string(line) + ", column " + std::to_string(column);
        return false;
    }
}

}  // namespace Tavrel
