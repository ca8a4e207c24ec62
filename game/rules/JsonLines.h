#pragma once
// Where each value of a JSON text starts, by its path of object keys and array indices, so that a
// check can name the line of the record it complains about. The JSON reader keeps no positions;
// this scans the text once. A text that is not valid JSON still gives lines for what it could read.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace roadmend {

class JsonLines {
  public:
    explicit JsonLines(std::string_view text);

    // The line (from 1) of the value at `path` (array indices written in decimal), or of the
    // deepest value on the way there that exists; 1 for the empty path.
    int LineOf(const std::vector<std::string>& path) const;

  private:
    static std::string Key(const std::vector<std::string>& path, size_t length);
    std::map<std::string, int> _lines;
};

}  // namespace roadmend
