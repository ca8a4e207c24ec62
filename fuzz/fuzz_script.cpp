// Feeds arbitrary bytes to the script reader.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ScriptRunner script;
    std::string error;
    if (!script.Parse(text, error) && error.empty()) __builtin_trap();  // a refusal says why
    return 0;
}
