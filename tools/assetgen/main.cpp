// roadmend-assetgen: draws every sprite and synthesises every sound of the game into a resources
// folder.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/assetgen/Generator.h"

// Binds the command line to the generator's options, runs the generator once and turns its result
// into the exit code. CLI11_PARSE returns from main itself on bad arguments or --help, so nothing
// below it runs then. The stage list and thread count are bound straight to the options, while the
// three paths are parsed into strings and copied over only after parsing has filled them. A failed
// run prints its error to stderr and returns 1.
int main(int argc, char** argv) {
    CLI::App app{
        "Roadmend asset generator: draws the game's sprites, synthesises its sounds and tunes, "
        "writes its prefabs and animation controllers, and copies the hand-written assets."};
    assetgen::GeneratorOptions options;
    std::string out, assets, sheet;
    app.add_option("--out", out, "resources folder to write")->required();
    app.add_option("--assets", assets,
                   "folder of hand-written assets to copy into the resources folder");
    app.add_option("--sheet", sheet, "also write a contact sheet of every sprite to this PNG file");
    app.add_option("--stages", options.stages,
                   "with --sheet, also draw these stages of the assets' static.json")
        ->check(CLI::PositiveNumber);
    app.add_option("--threads", options.threads, "worker threads (0: one per core)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);
    options.out = out;
    options.assets = assets;
    options.sheet = sheet;
    std::string error;
    if (!assetgen::Generator(options).Run(error)) {
        std::fprintf(stderr, "roadmend-assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
