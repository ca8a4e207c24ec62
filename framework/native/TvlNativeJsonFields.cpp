/*
 * Reads one key at a time from a parsed JSON object into a typed variable. Lookups go through
 * Find, which folds a missing key and a JSON null into a null pointer; a value of another type
 * goes to Fail, which throws. The out parameter is written last, so it keeps its old value on
 * either path.
 */
#include "framework/native/TvlNativeJsonFields.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {
// The pointer refers into `object`, so it must not outlive it.
const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void Fail(const char* key, const char* expected, const nlohmann::json& found) {
    throw TvlNativeJsonFields::WrongType(std::string("\"") + key + "\" should be " + expected +
                                         " but is " + found.type_name());
}
}  // namespace

void TvlNativeJsonFields::Read(const nlohmann::json& object, const char* key, std::string& out) {
    const auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Fail(key, "a string", *v);
    out = v->get<std::string>();
}

void TvlNativeJsonFields::Read(const nlohmann::json& object, const char* key, int32_t& out) {
    const auto* v = Find(object, key);
    if (!v) return;
    // Floats are refused here even when whole, so 3.0 fails and 3 passes.
    if (!v->is_number_integer()) Fail(key, "an integer", *v);
    // Unsigned values above the signed range read as unsigned; both are checked against 32 bits.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        // 2147483647 passes; 3000000000 fails here rather than turning negative in the cast.
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(key, "a 32-bit integer", *v);
        out = static_cast<int32_t>(u);
        return;
    }
    auto i = v->get<int64_t>();
    // The parser stores negative numbers as signed, so -2147483648 passes here and -2147483649
    // fails.
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
        Fail(key, "a 32-bit integer", *v);
    out = static_cast<int32_t>(i);
}

void TvlNativeJsonFields::Read(const nlohmann::json& object, const char* key, bool& out) {
    const auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(key, "a boolean", *v);
    out = v->get<bool>();
}

void TvlNativeJsonFields::Read(const nlohmann::json& object, const char* key,
                               std::optional<std::vector<std::string>>& out) {
    const auto* list = Array(object, key);
    if (!list) return;
    // Collected aside so that a bad item leaves `out` untouched. An empty array still sets `out`,
    // to an empty list, unlike a missing key.
    std::vector<std::string> names;
    for (const auto& item : *list) {
        if (!item.is_string()) Fail(key, "an array of strings", *list);
        names.push_back(item.get<std::string>());
    }
    out = std::move(names);
}

const nlohmann::json* TvlNativeJsonFields::Object(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (v && !v->is_object()) Fail(key, "an object", *v);
    return v;
}

const nlohmann::json* TvlNativeJsonFields::Array(const nlohmann::json& object, const char* key) {
    const auto* v = Find(object, key);
    if (v && !v->is_array()) Fail(key, "an array", *v);
    return v;
}
