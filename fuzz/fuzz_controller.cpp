// Feeds arbitrary bytes to the animation controller reader and plays every state it accepts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& runner = fuzz::Runner();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = engine::AnimatorController::Parse(text, "fuzz.controller.json", error);
    if (!controller) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // An accepted controller must name a default state that Find can resolve; the reader has to
    // refuse any other.
    if (!controller->Find(controller->defaultState)) __builtin_trap();
    auto* obj = engine::SceneObject::Create("Obj");
    engine::SceneObject::Create("Child", obj);
    auto* anim = obj->AddComponent<engine::Animator>();
    anim->SetController(controller);
    for (auto& s : controller->states) {
        anim->Play(s.name);
        // The steps add up on the same state: none, about one frame at 60 per second, then two
        // long jumps, 3.516 in all.
        for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) anim->Advance(dt);
        if (anim->normalizedTime() < 0) __builtin_trap();
    }
    // The runner is shared by all inputs of the run, so the object goes before the next one.
    engine::Destroy(obj);
    runner.Step();
    return 0;
}
