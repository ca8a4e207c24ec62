#pragma once
// The engine's way to read a JSON document for a loader, on the shared parser (JsonReader). Keeps
// the first fault as one line naming the file and the place: "FILE: line L, column C: ..." for
// syntax, and "FILE: line L, column C: children[2].name: ..." for content (the line and column
// of the value at fault, when the fault names one of the parsed tree's values). No error of the
// JSON library leaves it, and a fault never quotes the document's text (it may hold a secret).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/JsonPlaces.h"
#include "engine/prefab/ComponentRegistry.h"

namespace engine {

class JsonDocument {
  public:
    // Deeper object trees are refused so that a hostile file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    explicit JsonDocument(std::string file);

    // False on any fault JsonReader refuses (syntax, invalid UTF-8, data after the document, a
    // repeated key, a number beyond a double, nesting deeper than JsonReader::kMaxNesting), or
    // when the top level is not an object. Keeps where each value of `out` begins.
    bool Parse(const std::string& text, nlohmann::json& out);
    // Runs `read` over a parsed tree. Readers check kinds before they convert; should one miss a
    // case, the library's error becomes this document's fault at `place` instead of escaping.
    bool Guard(const std::string& place, const std::function<bool()>& read);
    // Records the fault (the first one only) and returns false.
    bool Fail(const std::string& place, const std::string& message);
    // The same, with the line and column where `at` (a value of the parsed tree) begins.
    bool Fail(const nlohmann::json& at, const std::string& place, const std::string& message);
    // Fails on any key of `object` not in `keys`.
    bool OnlyKeys(const nlohmann::json& object, const std::string& place,
                  std::initializer_list<const char*> keys);
    // Fails when `key` is present (or, if `required`, absent) and not of `kind`.
    bool Check(const nlohmann::json& object, const std::string& place, const char* key,
               FieldKind kind, bool required = false);

    const std::string& error() const { return _error; }
    const std::string& file() const { return _file; }
    // Where the values of the last parsed tree begin; shared with what keeps parts of the tree.
    const std::shared_ptr<const core::JsonPlaces>& places() const { return _places; }
    // "line L, column C: " for a value of the parsed tree, "" for any other.
    static std::string PlacePrefix(const core::JsonPlaces* places, const nlohmann::json& at);

    static std::string Key(const std::string& place, const std::string& key);
    static std::string Index(const std::string& place, size_t i);

  private:
    std::string _file;
    std::string _error;
    std::shared_ptr<const core::JsonPlaces> _places;
};

}  // namespace engine
