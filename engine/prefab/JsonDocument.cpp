/*
 * Parses text into a JSON tree and keeps the first fault met on the way as one stored message.
 * Parse fills the tree and the table of positions; OnlyKeys and Check then test objects of that
 * tree, and Guard wraps code that converts their values. These three report through Fail, which
 * returns false, so a caller can return its result directly.
 */
#include "engine/prefab/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "core/json/JsonReader.h"
#include "engine/prefab/JsonValues.h"

namespace engine {

namespace {
// A short view of a value for messages (containers by their kind: dumping them could go deep).
std::string Describe(const nlohmann::json& j) {
    if (j.is_structured()) return j.type_name();
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// The article carries its own trailing space, so that Any, which has none, leaves no double space
// in the message.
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

JsonDocument::JsonDocument(std::string file)
    : _file(std::move(file)), _places(std::make_shared<core::JsonPlaces>()) {}

bool JsonDocument::Parse(const std::string& text, nlohmann::json& out) {
    // A fresh table for each parse leaves the previous one intact for whoever still shares it.
    auto places = std::make_shared<core::JsonPlaces>();
    std::string error;
    const bool parsed = core::JsonReader::Parse(text, out, *places, error);
    _places = places;
    if (!parsed) {
        if (_error.empty()) _error = _file + ": " + error;
        return false;
    }
    if (!out.is_object()) {
        out = nullptr;
        return Fail(places->AtOffset(0).Text(), "the document must be a JSON object");
    }
    return true;
}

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
    if (_error.empty())
        _error = _file + ": " + (place.empty() ? std::string("top level") : place) + ": " + message;
    return false;
}

bool JsonDocument::Fail(const nlohmann::json& at, const std::string& place,
                        const std::string& message) {
    // An earlier fault stands, so the position lookup and the text would be wasted.
    if (!_error.empty()) return false;
    // "top level" has to be filled in here: behind a position prefix, the other overload would no
    // longer see an empty place.
    return Fail(PlacePrefix(_places.get(), at) + (place.empty() ? "top level" : place), message);
}

std::string JsonDocument::PlacePrefix(const core::JsonPlaces* places,
                                      const nlohmann::json& at) {
    const core::JsonPlace where = places ? places->Of(at) : core::JsonPlace{};
    return where.known() ? where.Text() + ": " : "";
}

bool JsonDocument::OnlyKeys(const nlohmann::json& object, const std::string& place,
                            std::initializer_list<const char*> keys) {
    // The library's default object type iterates in key order, so with several unknown keys the
    // first by name is reported, not the first in the file.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) {
            std::string list;
            for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            return Fail(it.value(), Key(place, it.key()), "unknown key (known: " + list + ")");
        }
    }
    return true;
}

bool JsonDocument::Check(const nlohmann::json& object, const std::string& place, const char* key,
                         FieldKind kind, bool required) {
    auto it = object.find(key);
    // An absent optional key passes, so true does not mean the key exists. A missing required key
    // has no value to point at, so the fault takes the position of the enclosing object.
    if (it == object.end()) return required ? Fail(object, Key(place, key), "missing") : true;
    if (!JsonValues::IsKind(*it, kind))
        return Fail(*it, Key(place, key), std::string("expected ") + Article(kind) +
                                         FieldKindName(kind) + ", found " + Describe(*it));
    return true;
}

std::string JsonDocument::Key(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

// Combines with Key to build nested places: Index("children", 2) gives "children[2]", and Key of
// that with "name" gives "children[2].name".
std::string JsonDocument::Index(const std::string& place, size_t i) {
    return place + "[" + std::to_string(i) + "]";
}

}  // namespace engine
