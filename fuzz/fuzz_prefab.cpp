// Feeds arbitrary bytes to the prefab reader and instantiates whatever it accepts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/prefab/Prefab.h"
#include "fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& runner = fuzz::Runner();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto prefab = engine::Prefab::Parse(text, "fuzz.prefab.json", error);
    if (!prefab) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (prefab->objectCount() > 2000) return 0;
    engine::SceneObject* root = engine::Instantiate(prefab);
    if (!root) __builtin_trap();
    engine::Destroy(root);
    runner.Step();
    return 0;
}
