#pragma once
// The static data document "static" (levels, episodes, cars), parsed and checked once per run (the
// document lives with the runtime). The game reads the checked records (Document), so each fact
// has the checker's one rule and every fault its file and line; Val still reads the raw tree by
// key paths, handing out pointers into the run's tree (null means absent).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/rules/StaticDocument.h"

namespace roadmend {

class Statics {
  public:
    using Node = nlohmann::ordered_json;

    Statics() = delete;

    // Parses `staticText` and keeps it as the document, replacing any earlier one. A text that is
    // not a JSON object is reported once and leaves no document. False when it was rejected.
    // Problems name the document as `fileName`.
    static bool Init(const std::string& staticText,
                     const std::string& fileName = StaticDocument::FILE_NAME);
    // Reads the document from this file instead of the resource "static" from now on (a designer's
    // own levels); empty goes back to the resource.
    static void UseFile(const std::string& path);
    // The file given to UseFile; empty while the document is the game's own resource.
    static const std::string& SourceFile();
    // Parses the document from where it comes from (the file given to UseFile, or the resource).
    // False, after one error line, when it cannot be read or is no JSON object.
    static bool Load();
    // The node reached from the root through each key in turn (object keys only), or null as soon
    // as one is missing. Parses the resource "static" first when nothing has been parsed yet.
    static const Node* Val(std::initializer_list<std::string_view> keys);
    static const Node* Val(const std::vector<std::string>& keys);
    // The checked document: the typed records of the levels, episodes and cars, read once when
    // the document was parsed. Null when there is no document. Parses it first like Val.
    static const StaticDocument* Document();

    // A JSON flag counts as set only when it is the number 1.
    static bool IsOne(const Node* node);

    // Forgets the document and its file so the next Val parses again (tests and tools; a new
    // runtime starts without them).
    static void Reset();

    static constexpr std::string_view _staticDataPath = "static";

  private:
    static const Node* Root();
    static void LoadDocument();
};

}  // namespace roadmend
