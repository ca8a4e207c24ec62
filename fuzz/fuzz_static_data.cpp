// Feeds arbitrary bytes to the static data document as the game reads it and as the level tool
// checks it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzRuntime.h"
#include "game/rules/StaticDocument.h"
#include "game/services/Statics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Runner();
    const std::string text(reinterpret_cast<const char*>(data), size);
    roadmend::StaticDocument document;
    std::string error;
    if (!document.LoadText(text, error) && error.empty()) __builtin_trap();  // says why
    for (const auto& problem : document.problems())
        if (problem.Text().empty()) __builtin_trap();
    if (roadmend::Statics::Init(text)) {
        roadmend::Statics::Val({"levels", "1", "tiles"});
        roadmend::Statics::IsOne(roadmend::Statics::Val({"levels", "1", "shuffle"}));
        if (const roadmend::StaticDocument* checked = roadmend::Statics::Document())
            for (const auto& problem : checked->StageProblems(1))
                if (problem.Text().empty()) __builtin_trap();
    }
    roadmend::Statics::Reset();
    return 0;
}
