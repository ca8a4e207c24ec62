#pragma once
// One quiet bare runtime for a fuzz target's whole run, over an empty resources folder.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"

namespace fuzz {

inline engine::testing::BareRunner& Runner() {
    static engine::testing::BareRunner* runner = [] {
        engine::Log::SetEcho(false);
        engine::RuntimeOptions o;
        o.logToFile = false;
        o.resourcesDir = engine::testing::BareRunner::MakeTempDir();
        auto* r = new engine::testing::BareRunner(o);
        r->EmptyScene("Fuzz");
        return r;
    }();
    return *runner;
}

}  // namespace fuzz
