#pragma once
// Parses a JSON document and, when it is broken, says where: "line L, column C". The parser's own
// message is not passed on, because it quotes the text around the fault (which may be a secret).

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Tavrel {

class JsonReader {
  public:
    // True and `out` set when `text` is one JSON document; otherwise false and `place` set.
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& place);
};

}  // namespace Tavrel
