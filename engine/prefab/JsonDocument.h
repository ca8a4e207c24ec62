#pragma once
// The one way this program reads a JSON document. Checks it for a loader and keeps the first fault
// as one line naming the file and the place: "FILE: line L, column C: ..." for syntax and numbers
// out of range, "FILE: children[2].name: ..." for content. No error of the JSON library leaves it,
// and a fault never quotes the document's text (it may hold a secret).

#include <functional>
#include <initializer_list>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefab/ComponentRegistry.h"

namespace engine {

class JsonDocument {
  public:
    // Deeper object trees are refused so that a hostile file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;
    // Arrays and objects nested deeper than this are refused by Parse, before any tree is built.
    static constexpr int kMaxNesting = 256;

    explicit JsonDocument(std::string file) : _file(std::move(file)) {}

    // False on a syntax error, a number outside the range of a double, nesting deeper than
    // kMaxNesting, or when the top level is not an object.
    bool Parse(const std::string& text, nlohmann::json& out);
    // Runs `read` over a parsed tree. Readers check kinds before they convert; should one miss a
    // case, the library's error becomes this document's fault at `place` instead of escaping.
    bool Guard(const std::string& place, const std::function<bool()>& read);
    // Records the fault (the first one only) and returns false.
    bool Fail(const std::string& place, const std::string& message);
    // Fails on any key of `object` not in `keys`.
    bool OnlyKeys(const nlohmann::json& object, const std::string& place,
                  std::initializer_list<const char*> keys);
    // Fails when `key` is present (or, if `required`, absent) and not of `kind`.
    bool Check(const nlohmann::json& object, const std::string& place, const char* key,
               FieldKind kind, bool required = false);

    const std::string& error() const { return _error; }
    const std::string& file() const { return _file; }

    static std::string Key(const std::string& place, const std::string& key);
    static std::string Index(const std::string& place, size_t i);
    // "line L, column C" of the 0-based byte offset in `text`.
    static std::string LineColumn(const std::string& text, size_t offset);

  private:
    std::string _file;
    std::string _error;
};

}  // namespace engine
