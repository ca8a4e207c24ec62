#include "core/json/JsonReader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/json/JsonIdentity.h"

namespace core {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr int kNumberOverflow = 406;

bool EndsToken(char c) {
    switch (c) {
        case ',': case ':': case '[': case ']': case '{': case '}': case '"':
        case ' ': case '\t': case '\n': case '\r':
            return true;
        default:
            return false;
    }
}

// One pass ahead of the parser: the offset of every token the parser reports as an event (each
// value and each key, in order), where each line starts, and the offset of the first bracket past
// the nesting limit (kNone when there is none). On a well-formed text the events line up one to
// one with the parser's; on a broken one the parser stops before they could stray.
size_t Scan(std::string_view text, std::vector<uint32_t>& events, std::vector<uint32_t>& lines) {
    lines.push_back(0);
    int depth = 0;
    size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            lines.push_back(static_cast<uint32_t>(i + 1));
        } else if (c == ' ' || c == '\t' || c == '\r' || c == ':' || c == ',') {
            continue;
        } else if (c == '"') {
            events.push_back(static_cast<uint32_t>(i));
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '\n')
                    lines.push_back(static_cast<uint32_t>(i + 1));
            }
        } else if (c == '[' || c == '{') {
            if (++depth > JsonReader::kMaxNesting) return i;
            events.push_back(static_cast<uint32_t>(i));
        } else if (c == ']' || c == '}') {
            --depth;
        } else {
            events.push_back(static_cast<uint32_t>(i));
            while (i + 1 < text.size() && !EndsToken(text[i + 1])) ++i;
        }
    }
    return kNone;
}

// The library's reason without its position and without the text it quotes.
std::string Reason(int id, const std::string& what) {
    if (id == kNumberOverflow) return "number out of range";
    const size_t dash = what.find(" - ");
    std::string reason = dash == std::string::npos ? "syntax error" : what.substr(dash + 3);
    if (const size_t quote = reason.find("; last read"); quote != std::string::npos)
        reason.resize(quote);
    return reason;
}

template <class Json>
constexpr bool kOrdered = std::is_same_v<Json, nlohmann::ordered_json>;

// The members of one ordered object while it is read, and their keys by index, so that a repeated
// key is found in constant time without a second copy of every key. The members move into the
// object once it is complete: an ordered object is a vector of pairs with constant keys, which
// copies (not moves) its values whenever it grows.
template <class Json>
class PendingMembers {
    using String = typename Json::string_t;
    using List = std::vector<std::pair<String, Json>>;
    struct Hash {
        using is_transparent = void;
        const List* list;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
        size_t operator()(size_t index) const { return (*this)((*list)[index].first); }
    };
    struct Equal {
        using is_transparent = void;
        const List* list;
        std::string_view Key(std::string_view key) const { return key; }
        std::string_view Key(size_t index) const { return (*list)[index].first; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Key(a) == Key(b);
        }
    };

  public:
    PendingMembers() : _keys(0, Hash{&_list}, Equal{&_list}) {}
    PendingMembers(const PendingMembers&) = delete;
    PendingMembers& operator=(const PendingMembers&) = delete;

    bool Has(std::string_view key) const { return _keys.find(key) != _keys.end(); }
    Json* Add(String&& key, Json&& value) {
        _list.emplace_back(std::move(key), std::move(value));
        _keys.insert(_list.size() - 1);
        return &_list.back().second;
    }
    // Moves the members into `object` (reserved first, so nothing moves again).
    void MoveInto(typename Json::object_t& object) {
        _keys.clear();
        object.reserve(_list.size());
        for (auto& [key, value] : _list) object.emplace_back(std::move(key), std::move(value));
        _list.clear();
    }

  private:
    List _list;
    std::unordered_set<size_t, Hash, Equal> _keys;
};

// Builds the tree from the parser's events and records each value's offset. A value in an array
// or an ordered object may still move while its container grows, so its place is recorded when
// the container closes; in a std::map object it stays where it is made.
template <class Json>
class TreeBuilder {
    using Entry = std::pair<const void*, uint32_t>;
    using String = typename Json::string_t;
    struct Open {
        Json* value;
        size_t deferredFrom;  // this container's first entry in _deferred
        std::unique_ptr<PendingMembers<Json>> members;  // ordered objects only
    };

  public:
    TreeBuilder(Json& root, const std::vector<uint32_t>& events, std::vector<Entry>& places)
        : _root(root), _events(events), _places(places) {}

    bool null() { return Value(Json(nullptr)) != nullptr; }
    bool boolean(bool b) { return Value(Json(b)) != nullptr; }
    bool number_integer(typename Json::number_integer_t v) { return Value(Json(v)) != nullptr; }
    bool number_unsigned(typename Json::number_unsigned_t v) { return Value(Json(v)) != nullptr; }
    bool number_float(typename Json::number_float_t v, const String&) {
        return Value(Json(v)) != nullptr;
    }
    bool string(String& s) { return Value(Json(std::move(s))) != nullptr; }
    bool binary(typename Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Container(Json::value_t::object); }
    bool start_array(std::size_t) { return Container(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(String& key) {
        const uint32_t at = NextEvent();
        Open& top = _open.back();
        bool repeated;
        if constexpr (kOrdered<Json>) {
            repeated = top.members->Has(key);
        } else {
            const auto* object = top.value->template get_ptr<const typename Json::object_t*>();
            repeated = object->find(key) != object->end();
        }
        if (repeated) return Fault(at, "a key appears twice in one object");
        _key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) {
        return Fault(at > 0 ? at - 1 : 0, Reason(e.id, e.what()));
    }

    std::optional<std::pair<size_t, std::string>> fault;

  private:
    uint32_t NextEvent() { return _next < _events.size() ? _events[_next++] : 0; }

    bool Fault(size_t at, std::string reason) {
        if (!fault) fault.emplace(at, std::move(reason));
        return false;
    }

    Json* Value(Json&& value) {
        const uint32_t at = NextEvent();
        if (_open.empty()) {
            _root = std::move(value);
            _places.push_back({JsonIdentity(_root), at});
            return &_root;
        }
        Open& top = _open.back();
        if (top.value->is_array()) {
            auto* array = top.value->template get_ptr<typename Json::array_t*>();
            array->push_back(std::move(value));
            _deferred.push_back(at);
            return &array->back();
        }
        auto* object = top.value->template get_ptr<typename Json::object_t*>();
        if constexpr (kOrdered<Json>) {
            _deferred.push_back(at);
            return top.members->Add(std::move(_key), std::move(value));
        } else {
            Json* slot = &object->emplace(std::move(_key), std::move(value)).first->second;
            _places.push_back({JsonIdentity(*slot), at});
            return slot;
        }
    }

    bool Container(typename Json::value_t kind) {
        Json* value = Value(Json(kind));
        Open open{value, _deferred.size(), nullptr};
        if constexpr (kOrdered<Json>)
            if (kind == Json::value_t::object)
                open.members = std::make_unique<PendingMembers<Json>>();
        _open.push_back(std::move(open));
        return true;
    }

    bool Close() {
        Open& top = _open.back();
        size_t i = top.deferredFrom;
        if (top.value->is_array()) {
            for (const Json& child : *top.value->template get_ptr<typename Json::array_t*>())
                _places.push_back({JsonIdentity(child), _deferred[i++]});
        } else if constexpr (kOrdered<Json>) {
            auto* object = top.value->template get_ptr<typename Json::object_t*>();
            top.members->MoveInto(*object);
            for (const auto& member : *object)
                _places.push_back({JsonIdentity(member.second), _deferred[i++]});
        }
        _deferred.resize(top.deferredFrom);
        _open.pop_back();
        return true;
    }

    Json& _root;
    const std::vector<uint32_t>& _events;
    std::vector<Entry>& _places;
    size_t _next = 0;
    std::vector<Open> _open;
    std::vector<uint32_t> _deferred;  // offsets of the values of open arrays and ordered objects
    String _key;
};

}  // namespace

template <class Json>
bool JsonReader::Parse(std::string_view text, Json& out, JsonPlaces& places, std::string& error) {
    out = nullptr;
    places.Clear();
    auto refuse = [&](size_t at, const std::string& reason) {
        out = nullptr;
        error = places.AtOffset(at).Text() + ": " + reason;
        places._values.clear();
        return false;
    };
    if (text.size() > kMaxTextSize) return refuse(0, "the text is too large");
    try {
        std::vector<uint32_t> events;
        if (size_t deep = Scan(text, events, places._lineStarts); deep != kNone)
            return refuse(deep, "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        places._values.reserve(events.size());
        TreeBuilder<Json> builder(out, events, places._values);
        const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder,
                                            Json::input_format_t::json, true);
        if (builder.fault) return refuse(builder.fault->first, builder.fault->second);
        if (!parsed) return refuse(0, "syntax error");
    } catch (const std::bad_alloc&) {
        return refuse(0, "too large to read");
    } catch (const std::exception&) {
        return refuse(0, "unreadable");
    }
    std::sort(places._values.begin(), places._values.end(),
              [](const JsonPlaces::Entry& a, const JsonPlaces::Entry& b) {
                  return std::less<const void*>()(a.first, b.first);
              });
    return true;
}

template bool JsonReader::Parse(std::string_view, nlohmann::json&, JsonPlaces&, std::string&);
template bool JsonReader::Parse(std::string_view, nlohmann::ordered_json&, JsonPlaces&,
                                std::string&);

}  // namespace core
