// What a run is told about the connection: forced either way for the whole run, from before the
// start scene is registered and loaded.
#include "engine/app/AppRunner.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/testing/BareRunner.h"

namespace engine {
namespace {

TEST(AppRunner, AForcedConnectionHoldsFromTheStartOfTheRun) {
    for (Reachability forced : {Reachability::NotReachable, Reachability::ViaLocalAreaNetwork}) {
        SCOPED_TRACE(static_cast<int>(forced));
        const std::string dir = testing::BareRunner::MakeTempDir();
        AppOptions options;
        options.headless = true;
        options.dataDir = dir;
        options.frames = 3;
        options.reachability = forced;
        Reachability seen = forced == Reachability::NotReachable ? Reachability::ViaLocalAreaNetwork
                                                                 : Reachability::NotReachable;
        AppRunner(
            options, [&seen](Runtime& rt) { seen = rt.reachability(); }, nullptr)
            .Run();
        EXPECT_EQ(seen, forced);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace engine
