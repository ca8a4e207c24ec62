// roadmend-levels: checks, solves, measures and generates stages of the static data document.

#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"Roadmend level tools: check, solve, stats and generate stages"};
    app.require_subcommand(1);

    std::string file;
    std::vector<int> stages;
    bool fixedCar = false;
    std::string episode = "1-1";
    double difficulty = 1;
    uint64_t seed = 1;

    auto* check = app.add_subcommand("check", "Check every record of a static data document");
    check->add_option("FILE", file, "static data document (assets/static.json)")
        ->required()
        ->check(CLI::ExistingFile);

    auto* solve = app.add_subcommand("solve", "Solve stages: taps, route with timing, slack");
    solve->add_option("FILE", file, "static data document")->required()->check(CLI::ExistingFile);
    solve->add_option("STAGE", stages, "stage numbers (default: all)")->check(CLI::PositiveNumber);
    solve->add_flag("--fixed-car", fixedCar, "drive a car whose art does not turn (\"rotate\" 0)");

    auto* stats =
        app.add_subcommand("stats", "Per-stage numbers and a summary of the difficulty curve");
    stats->add_option("FILE", file, "static data document")->required()->check(CLI::ExistingFile);

    auto* generate = app.add_subcommand("generate", "Print a new solvable stage record");
    generate->add_option("--episode", episode, "episode id (1-1 ... 6)")->required();
    generate->add_option("--difficulty", difficulty, "1 (first stages) to 10 (last)")
        ->required()
        ->check(CLI::Range(1.0, 10.0));
    generate->add_option("--seed", seed, "random seed")->required();

    CLI11_PARSE(app, argc, argv);

    roadmend::levels::LevelCommands commands(std::cout, std::cerr);
    if (*check) return commands.Check(file);
    if (*solve) return commands.Solve(file, stages, fixedCar);
    if (*stats) return commands.Stats(file);
    return commands.Generate(episode, difficulty, seed);
}
