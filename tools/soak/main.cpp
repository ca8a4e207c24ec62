// roadmend-soak: kills a process that writes to the settings store, again and again, and checks
// after each kill that the store is whole and holds every write it acknowledged.

#include <unistd.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/testing/BareRunner.h"
#include "tools/soak/StoreSoak.h"

// Turns the command line into options, runs the whole test in one call and reports it through the
// exit code: 0 when every check held, 1 at the first failure. Without --dir a new temporary folder
// is made, and its path is printed first so the store can be found later. The lambda prints totals
// while Run is still working; the final numbers come from the soak object itself.
int main(int argc, char** argv) {
    CLI::App app{"Settings store crash test: SIGKILL a writing process at random moments"};
    soak::StoreSoak::Options options;
    app.add_option("--kills", options.kills, "how many times the writer is killed")
        ->check(CLI::Range(1, 10000000))
        ->capture_default_str();
    app.add_option("--max-delay-us", options.maxDelayUs,
                   "a kill comes up to this long after the writer's first write")
        ->check(CLI::Range(0, 10000000))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "random seed of the kill moments")
        ->capture_default_str();
    app.add_option("--dir", options.folder,
                   "folder for the store (default: a fresh temporary one)");
    // This macro returns from main on --help or a bad value, so no folder is made and no child
    // starts until the options are accepted.
    CLI11_PARSE(app, argc, argv);
    if (options.folder.empty()) options.folder = engine::testing::BareRunner::MakeTempDir();

    std::cout << "soak: " << options.kills << " kills of a writer of " << options.folder
              << "/settings.db" << std::endl;
    soak::StoreSoak soak(options);
    std::string error;
    const bool ok = soak.Run(error, [&](const soak::StoreSoak::Totals& t) {
        std::cout << "soak: " << t.kills << "/" << options.kills << " kills, " << t.acknowledged
                  << " writes acknowledged, all present" << std::endl;
    });
    if (!ok) {
        std::cerr << "soak: FAILED at " << error << " (the store is kept in " << options.folder
                  << ")" << std::endl;
        return 1;
    }
    std::cout << "soak: passed " << soak.totals().kills << " kills, " << soak.totals().acknowledged
              << " writes acknowledged and found" << std::endl;
    return 0;
}
