#pragma once
// Where the values of one parsed JSON text begin, so that a reader can name the line and column
// of the value it complains about. One offset per value and one per line (never a path), found by
// the value's identity in the tree the text was parsed into: ask with that tree's own values, not
// copies of them. The tree may be moved as a whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace core {

struct JsonPlace {
    size_t line = 0;    // from 1; 0 when the place is unknown
    size_t column = 0;  // from 1, counted in bytes

    bool known() const { return line > 0; }
    // "line L, column C", or "" when unknown.
    std::string Text() const;
};

class JsonPlaces {
  public:
    // The line and column of a byte offset into the text (past the end: its last position).
    JsonPlace AtOffset(size_t offset) const;
    // Where `value` begins; unknown for a value that is not part of the parsed tree. Defined for
    // nlohmann::json and nlohmann::ordered_json.
    template <class Json>
    JsonPlace Of(const Json& value) const;
    // The number of values whose place is known.
    size_t size() const { return _values.size(); }
    void Clear();

  private:
    friend class JsonReader;
    using Entry = std::pair<const void*, uint32_t>;  // a value's identity and its offset

    JsonPlace OfIdentity(const void* identity) const;

    std::vector<uint32_t> _lineStarts;  // the offset of each line's first byte
    std::vector<Entry> _values;         // sorted by identity once the parse is done
};

}  // namespace core
