/*
 * Resolves a value to its text position in two binary searches: identity to byte offset, then
 * offset to line and column, over tables that JsonReader fills.
 */
#include "core/json/JsonPlaces.h"

#include <algorithm>
#include <functional>

#include "core/json/JsonIdentity.h"

namespace core {

std::string JsonPlace::Text() const {
    if (!known()) return "";
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

JsonPlace JsonPlaces::AtOffset(size_t offset) const {
    if (_lineStarts.empty()) return {1, offset + 1};
    auto next = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
    const size_t start = *(next - 1);
    return {static_cast<size_t>(next - _lineStarts.begin()), offset - start + 1};
}

template <class Json>
JsonPlace JsonPlaces::Of(const Json& value) const {
    return OfIdentity(JsonIdentity(value));
}

JsonPlace JsonPlaces::OfIdentity(const void* identity) const {
    auto it = std::lower_bound(_values.begin(), _values.end(), Entry{identity, 0},
                               [](const Entry& a, const Entry& b) {
                                   // Must match the sort order in JsonReader::Parse; std::less
                                   // also orders unrelated pointers, which a bare < does not
                                   // guarantee.
                                   return std::less<const void*>()(a.first, b.first);
                               });
    if (it == _values.end() || it->first != identity) return {};
    return AtOffset(it->second);
}

void JsonPlaces::Clear() {
    _lineStarts.clear();
    _values.clear();
}

template JsonPlace JsonPlaces::Of(const nlohmann::json&) const;
template JsonPlace JsonPlaces::Of(const nlohmann::ordered_json&) const;

}  // namespace core
