#pragma once
// What JsonPlaces knows a value by: the storage of an object or array (it stays put when the tree
// grows or moves), the value itself for the rest (it stays put once its container is complete).
// Needs the whole nlohmann header: include it from sources only.

#include <nlohmann/json.hpp>

namespace core {

template <class Json>
const void* JsonIdentity(const Json& value) {
    if (value.is_object()) return value.template get_ptr<const typename Json::object_t*>();
    if (value.is_array()) return value.template get_ptr<const typename Json::array_t*>();
    return &value;
}

}  // namespace core
