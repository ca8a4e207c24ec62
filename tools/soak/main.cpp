// roadmend-soak: kills a process that writes to the settings store, again and again, and checks
// after each kill that the store is whole and holds every write it acknowledged; with --power-cut
// it rebuilds what a power loss would leave at many moments of a recorded run and checks those.

#include <unistd.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/testing/BareRunner.h"
#include "tools/soak/PowerCutSoak.h"
#include "tools/soak/StoreSoak.h"

namespace {

// Returns the exit status, 0 or 1. The progress line may say "all present" because Run reports a
// kill only after its store has passed.
int Kills(const soak::StoreSoak::Options& options) {
    std::cout << "soak: " << options.kills << " kills of a writer of " << options.folder
              << "/settings.db" << std::endl;
    soak::StoreSoak soak(options);
    std::string error;
    const bool ok = soak.Run(error, [&](const soak::StoreSoak::Totals& t) {
        std::cout << "soak: " << t.kills << "/" << options.kills << " kills, " << t.acknowledged
                  << " writes acknowledged, all present" << std::endl;
    });
    // `error` already starts with the kill's number, so the line reads "FAILED at kill 17: ...".
    if (!ok) {
        std::cerr << "soak: FAILED at " << error << " (the store is kept in " << options.folder
                  << ")" << std::endl;
        return 1;
    }
    std::cout << "soak: passed " << soak.totals().kills << " kills, " << soak.totals().acknowledged
              << " writes acknowledged and found" << std::endl;
    return 0;
}

// Unlike the kill test, Run goes on after a bad store, so the totals printed on failure cover the
// later cuts as well.
int PowerCuts(const soak::PowerCutSoak::Options& options) {
    std::cout << "soak: " << options.writes << " recorded writes, " << options.cuts
              << " power cuts rebuilt in " << options.folder << std::endl;
    soak::PowerCutSoak soak(options);
    std::string error;
    // Damaged and losing never count the same cut, so their sum is the number of bad cuts so far.
    auto line = [&](const soak::PowerCutSoak::Totals& t) {
        std::cout << "soak: " << t.cuts << "/" << options.cuts << " cuts, " << t.damaged
                  << " damaged, " << t.losing << " losing writes (at most " << t.lostMost
                  << " in one cut)" << std::endl;
    };
    const bool ok = soak.Run(error, line);
    const auto& t = soak.totals();
    if (!ok) {
        std::cerr << "soak: FAILED: " << error << "; " << t.damaged << " of " << t.cuts
                  << " cuts damaged, " << t.losing << " lost acknowledged writes (the first "
                  << "failing image is kept in " << options.folder << "/first-failure)"
                  << std::endl;
        return 1;
    }
    // Reached only with `error` still empty, which means both bad totals are 0.
    std::cout << "soak: passed " << t.cuts << " power cuts over " << t.ops
              << " recorded operations: every store whole, all " << t.acknowledged
              << " acknowledged writes held where they had returned" << std::endl;
    return 0;
}

}  // namespace

// Fills the options of both modes and lets the flag choose one at the end. Options of the mode not
// chosen are refused while parsing, so they are not silently ignored.
int main(int argc, char** argv) {
    CLI::App app{
        "Settings store crash test: SIGKILL a writing process at random moments, or "
        "(--power-cut) rebuild what a power loss would leave"};
    soak::StoreSoak::Options kills;
    soak::PowerCutSoak::Options cuts;
    std::string folder;
    uint32_t seed = 1;
    bool powerCut = false;
    // The pointer is kept because the options below are tied to this flag by excludes and needs,
    // so it has to be added before them.
    auto* cutFlag = app.add_flag("--power-cut", powerCut,
                                 "record a writer's run and rebuild power losses instead of "
                                 "killing processes");
    // The default shown in the help is read from the struct's field, so changing it there changes
    // both.
    auto* killOption = app.add_option("--kills", kills.kills, "how many times the writer is killed")
                           ->check(CLI::Range(1, 10000000))
                           ->capture_default_str();
    // 0 is allowed and means a kill as soon as the first acknowledgement arrives. A negative value
    // would give the delay a reversed range.
    app.add_option("--max-delay-us", kills.maxDelayUs,
                   "a kill comes up to this long after the writer's first write")
        ->check(CLI::Range(0, 10000000))
        ->capture_default_str()
        ->excludes(cutFlag);
    // "--kills 50 --power-cut" ends with a usage error.
    killOption->excludes(cutFlag);
    // "--cuts 10" without --power-cut is refused as well.
    app.add_option("--cuts", cuts.cuts, "power cuts to rebuild (with --power-cut)")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str()
        ->needs(cutFlag);
    // The recording keeps the bytes of every file write in memory, so memory use grows with this
    // number.
    app.add_option("--writes", cuts.writes, "numbered writes recorded (with --power-cut)")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str()
        ->needs(cutFlag);
    app.add_option("--seed", seed, "random seed of the kill or cut moments")->capture_default_str();
    app.add_option("--dir", folder, "folder for the stores (default: a fresh temporary one)");
    // Returns from main on a bad option or --help, so the temporary folder below is made only for
    // a real run.
    CLI11_PARSE(app, argc, argv);
    if (folder.empty()) folder = engine::testing::BareRunner::MakeTempDir();
    // Both modes get the same folder and seed. The power-cut test clears its "recorded" and "cut"
    // folders under it before using them, so other files should not be kept there.
    kills.folder = cuts.folder = folder;
    kills.seed = cuts.seed = seed;
    // The result becomes the process's exit status, so a script can tell a failed soak from a
    // passed one.
    return powerCut ? PowerCuts(cuts) : Kills(kills);
}
