// What the game holds once its main menu is up, as a whole headless process: its peak resident
// memory stays inside the bound set for it, and a run that sends nothing never loads the HTTPS
// library (libcurl and the TLS, Kerberos and LDAP libraries behind it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/BareRunner.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kBin = std::string(ROADMEND_BINARY_DIR) + "/bin/";
// The bound set for the game's memory; a headless menu held 35 MB at its peak when it was set.
constexpr long kPeakBoundKiB = 40 * 1024;

TEST(MemoryTest, TheHeadlessMainMenuStaysInsideItsBoundAndLoadsNoHttpsLibrary) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory and quarantine are counted as resident";
#endif
    const std::string dir = engine::testing::BareRunner::MakeTempDir();
    // The loader names every library it maps on standard error.
    const testsupport::ProgramResult r =
        testsupport::ProgramRun(kBin + "roadmend")
            .Env("LD_DEBUG", "files")
            .Env("SDL_AUDIODRIVER", "dummy")
            .Run({"--headless", "--share-events", "no", "--frames", "180", "--data-dir",
                  dir + "/data"});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    ASSERT_NE(r.err.find("Main menu first drawn"), std::string::npos) << "the menu never came up";
    ASSERT_NE(r.err.find("libSDL2_ttf"), std::string::npos) << "the loader named no library";
    EXPECT_EQ(r.err.find("libcurl"), std::string::npos) << "the HTTPS library came with the start";
    ASSERT_GT(r.peakResidentKiB, 0);
    EXPECT_LT(r.peakResidentKiB, kPeakBoundKiB)
        << "peak resident " << r.peakResidentKiB / 1024 << " MiB";
}

}  // namespace
