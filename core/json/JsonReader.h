#pragma once
// The one JSON parser of this program, for the engine and the rules alike. It reads a whole text
// as one value into a nlohmann tree and records where every value begins (JsonPlaces), with
// memory and time linear in the size of the text. Hostile texts are refused with the place of
// the fault and never quoted (they may hold a secret): nesting deeper than kMaxNesting (before
// any tree is built, so no depth can exhaust the stack), data after the value, a key twice in one
// object, invalid UTF-8, a number beyond a double. No error of the JSON library leaves it.

#include <string>
#include <string_view>

#include "core/json/JsonPlaces.h"

namespace core {

class JsonReader {
  public:
    static constexpr int kMaxNesting = 256;
    // Texts are addressed by 32-bit offsets.
    static constexpr size_t kMaxTextSize = UINT32_MAX;

    // Parses `text` into `out` (nlohmann::json or nlohmann::ordered_json) and `places`. False
    // with `error` set to "line L, column C: reason", and `out` null, when the text is not one
    // well-formed JSON value.
    template <class Json>
    static bool Parse(std::string_view text, Json& out, JsonPlaces& places, std::string& error);
};

}  // namespace core
