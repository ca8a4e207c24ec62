/*
 * Runs a one-use parser over the text and hands back its result or its error, and counts a tree's
 * nodes recursively.
 */
#include "engine/prefab/Prefab.h"

#include "engine/prefab/PrefabParser.h"

namespace engine {

namespace {
size_t Count(const PrefabNode& n) {
    size_t c = 1;
    for (auto& ch : n.children) c += Count(ch);
    return c;
}
}  // namespace

std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, const std::string& file,
                                      std::string& error) {
    PrefabParser parser(file);
    auto prefab = parser.Parse(text);
    // Success clears `error`, so no earlier message survives.
    error = prefab ? std::string() : parser.error();
    return prefab;
}

size_t Prefab::objectCount() const {
    return Count(root);
}

}  // namespace engine
