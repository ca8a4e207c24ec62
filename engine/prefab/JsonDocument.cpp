/*
 * Parses JSON text into a tree and checks its keys and values, turning each fault into a message
 * with the file name and the place. Parse measures the nesting first, then builds the tree, then
 * requires an object at the top. The checks report through Fail, which keeps the first message and
 * returns false, so callers can pass its result straight on. Places are built up with Key and
 * Index as a reader goes down the tree.
 */
#include "engine/prefab/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonValues.h"

namespace engine {

namespace {
// nlohmann's text after "... column C: " (its own position counts differently from ours), without
// the text it quotes from the document.
std::string ParseDetail(const std::string& what) {
    // Tested first because this message has no column part and quotes the number from the
    // document.
    if (what.find("number overflow") != std::string::npos) return "number out of range";
    auto col = what.find("column ");
    auto colon = what.find(": ", col == std::string::npos ? 0 : col);
    std::string detail;
    if (colon == std::string::npos) {
        auto bracket = what.find("] ");
        detail = bracket == std::string::npos ? what : what.substr(bracket + 2);
    } else {
        detail = what.substr(colon + 2);
    }
    // For "... column 5: syntax error while parsing value - invalid literal; last read: 'x'" this
    // leaves "syntax error while parsing value - invalid literal".
    if (auto quote = detail.find("; last read"); quote != std::string::npos) detail.resize(quote);
    return detail;
}

// The offset of the bracket that opens level kMaxNesting + 1, or npos when the text stays within.
size_t TooDeepAt(const std::string& text) {
    // Brackets inside strings do not count. A backslash skips the character after it, so an
    // escaped quote does not end the string early.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonDocument::kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// A short view of a value for messages (containers by their kind: dumping them could go deep).
std::string Describe(const nlohmann::json& j) {
    if (j.is_structured()) return j.type_name();
    std::string s = j.dump();
    // A string of 60 characters dumps to 62 with its quotes and is shown as the first 40 followed
    // by "...".
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

const char* Article(FieldKind kind) {
    switch (kind) {
        case FieldKind::Integer:
        case FieldKind::Array:
        case FieldKind::Object:
            return "an ";
        case FieldKind::Any:
            return "";
        default:
            return "a ";
    }
}
}  // namespace

// Builds the tree like nlohmann's own parser but keeps the position of any fault (a number out of
// range is reported without one otherwise) instead of throwing.
class PositionSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    // The false turns off throwing in the base class, so faults arrive at parse_error below.
    explicit PositionSax(nlohmann::json& tree) : json_sax_dom_parser(tree, false) {}
    // The parser is a template over the handler's type, so this method is called in place of the
    // base one without being virtual. Returning false stops the parse.
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) {
        failed = true;
        position = at;
        message = e.what();
        return false;
    }
    bool failed = false;
    std::size_t position = 0;
    std::string message;
};

bool JsonDocument::Parse(const std::string& text, nlohmann::json& out) {
    out = nullptr;
    // Done before parsing, so text that is nested too deeply is turned away before a tree is built
    // from it.
    if (size_t at = TooDeepAt(text); at != std::string::npos)
        return Fail(LineColumn(text, at),
                    "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    PositionSax sax(out);
    bool parsed = Guard("", [&] {
        nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, false);
        return true;
    });
    if (!parsed) return false;
    if (sax.failed) {
        out = nullptr;
        // The parser reports how many characters it has read, so the faulty one sits one before
        // that. In {"a":x} it stops after 6 characters, which gives offset 5 and column 6. Zero is
        // kept as it is to avoid wrapping round.
        return Fail(LineColumn(text, sax.position > 0 ? sax.position - 1 : 0),
                    ParseDetail(sax.message));
    }
    if (!out.is_object()) {
        out = nullptr;
        return Fail("line 1, column 1", "the document must be a JSON object");
    }
    return true;
}

// Passes on the result of read and turns JSON and memory exceptions into a failure at the given
// place. Other exceptions go through to the caller.
bool JsonDocument::Guard(const std::string& place, const std::function<bool()>& read) {
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        // The id names the kind of fault; the library's text may quote the document.
        return Fail(place, "unreadable value (JSON error " + std::to_string(e.id) + ")");
    } catch (const std::bad_alloc&) {
        return Fail(place, "too large to read");
    }
}

bool JsonDocument::Fail(const std::string& place, const std::string& message) {
    // Later failures are usually a result of the first, so they do not overwrite it.
    if (_error.empty())
        _error = _file + ": " + (place.empty() ? std::string("top level") : place) + ": " + message;
    return false;
}

bool JsonDocument::OnlyKeys(const nlohmann::json& object, const std::string& place,
                            std::initializer_list<const char*> keys) {
    // Expects an object, since key() throws on iterators of other values. It stops at the first
    // unknown key; an empty object passes.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) {
            std::string list;
            for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            return Fail(Key(place, it.key()), "unknown key (known: " + list + ")");
        }
    }
    return true;
}

bool JsonDocument::Check(const nlohmann::json& object, const std::string& place, const char* key,
                         FieldKind kind, bool required) {
    // For a value that is not an object, find returns end(), so a required key is then reported as
    // missing. An optional key may be absent, but if present it must still have the right kind.
    auto it = object.find(key);
    if (it == object.end()) return required ? Fail(Key(place, key), "missing") : true;
    if (!JsonValues::IsKind(*it, kind))
        return Fail(Key(place, key), std::string("expected ") + Article(kind) +
                                         FieldKindName(kind) + ", found " + Describe(*it));
    return true;
}

// Key("", "name") gives "name", and Key("children[2]", "type") gives "children[2].type".
std::string JsonDocument::Key(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

std::string JsonDocument::Index(const std::string& place, size_t i) {
    return place + "[" + std::to_string(i) + "]";
}

std::string JsonDocument::LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace engine
