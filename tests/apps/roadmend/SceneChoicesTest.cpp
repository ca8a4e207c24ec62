// The scenes' own command-line options reach each run through its scene registration, and a run
// registered without them starts from the defaults.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "apps/roadmend/SceneRegistry.h"
#include "engine/testing/BareRunner.h"
#include "game/shell/DebugControls.h"
#include "platform/host/DesktopHostPluginClass.h"

namespace roadmend {
namespace {

// CLI11 takes the first argument as the program name, so one is put in front. argv points into the
// strings of args, which must not change after the loop.
SceneChoices Parse(std::vector<std::string> args) {
    CLI::App cli;
    SceneChoices choices;
    RegisterOptions(cli, choices);
    args.insert(args.begin(), "roadmend");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    cli.parse(static_cast<int>(argv.size()), argv.data());
    return choices;
}

TEST(SceneChoicesTest, OptionsReachTheRunAsItsScenesAreRegistered) {
    const SceneChoices given = Parse({"--debug-controls", "--scheme", "roadmend://stage/7"});
    {
        engine::testing::BareRunner run;
        RegisterScenes(run.runtime(), given);
        EXPECT_TRUE(DebugControls::shown());
        EXPECT_EQ(host::DesktopHostPluginClass::Defaults().schemeData, "roadmend://stage/7");
    }
    // The first runner is gone by now, but what it set is read through static calls. Registering
    // with the choices of an empty command line has to put both back, or this run would start with
    // the controls shown and the stage 7 scheme data.
    engine::testing::BareRunner next;
    RegisterScenes(next.runtime(), Parse({}));
    EXPECT_FALSE(DebugControls::shown());
    EXPECT_EQ(host::DesktopHostPluginClass::Defaults().schemeData, "");
}

}  // namespace
}  // namespace roadmend
