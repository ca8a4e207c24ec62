/*
 * Turns a command line into one call on LevelCommands. Run declares four subcommands whose options
 * write into its own local variables, and parsing then fills those variables. The search limits
 * and the player model go to LevelCommands first, and after that the subcommand that was parsed
 * decides which method runs. The helpers check the text of arguments before it is converted, and
 * name a mistyped subcommand before CLI11 sees it. Usage errors end in one line on the error
 * stream and kExitUsage.
 */
#include "tools/levels/LevelTool.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/levels/LevelCommands.h"

namespace roadmend::levels {

namespace {

// CLI11 lets NaN through a range check and reads "-1" into an unsigned number by wrapping it.
const CLI::Validator kFinite(
    [](std::string& text) {
        std::istringstream in(text);
        double v = 0;
        in >> v;
        return std::isfinite(v) ? std::string() : "must be a finite number, not " + text;
    },
    "FINITE");

// Looks at the characters only: "12" passes, while "-1", "+1" and "0x1F" are refused. Whether the
// number fits the seed's type is not tested here.
const CLI::Validator kNoSign(
    [](std::string& text) {
        return text.find_first_not_of("0123456789") == std::string::npos
                   ? std::string()
                   : "must be a whole number from 0 up, not " + text;
    },
    "UINT");

// Turns checked names into ideas, keeping their order and any repeats. An empty list gives an
// empty list.
std::vector<Idea> ParseIdeas(const std::vector<std::string>& names) {
    std::vector<Idea> ideas;
    // Dereferences the optional without a test, which holds only because kIdea has already checked
    // each name during parsing. A list from another source needs its own check first.
    for (const std::string& n : names) ideas.push_back(*StageCurve::IdeaNamed(n));
    return ideas;
}

const CLI::Validator kIdea(
    [](std::string& text) {
        // The names in this message are written by hand, so a new idea has to be added here as
        // well as in the name table behind IdeaNamed.
        return StageCurve::IdeaNamed(text)
                   ? std::string()
                   : "unknown idea " + text +
                         " (lock, fork, dead-end, crossroads, queue, crossing, trap)";
    },
    "IDEA");

// The first word that is not an option names a subcommand; CLI11 would report any other word as
// a missing subcommand. Empty when there is no such word or it names one.
std::string UnknownSubcommand(CLI::App& app, int argc, const char* const* argv) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Skipping just the dashed words is enough while the options that stand before a
        // subcommand take no value. The value of such an option would be judged here as a
        // subcommand name.
        if (word.empty() || word[0] == '-') continue;
        // The empty filter asks CLI11 for each declared subcommand. The call without an argument
        // lists only the parsed ones, and nothing is parsed yet when this runs.
        for (const CLI::App* sub : app.get_subcommands({}))
            if (sub->check_name(word)) return {};
        // The first plain word settles the matter: "solv data.json" returns "solv", and the file
        // name is never looked at.
        return word;
    }
    return {};
}

// Joins the declared names for the error message, with a comma before each name but the first, so
// a subcommand added in Run shows up without a change here.
std::string SubcommandNames(CLI::App& app) {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

}  // namespace

// CLI11 keeps references to the variables bound below, so they must be declared before their
// options and stay alive until app.parse returns. Until then they hold defaults only.
int LevelTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   Progress progress) {
    CLI::App app{"Roadmend level tools: check, solve, stats and generate stages"};
    // Asks for exactly one subcommand. The end of this method counts on it: when check, solve and
    // stats were not parsed, generate was.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("roadmend-levels ") + ROADMEND_VERSION);

    // check, solve and stats all write into this one variable, which works because only one of
    // them can be parsed in a run.
    std::string file, plot;
    std::vector<int> stages;
    bool fixedCar = false;
    // Options bound straight to a field of this struct leave its default in place when they are
    // not given. Optional targets go through separate variables and are copied over after parsing.
    GeneratorOptions g;
    std::vector<std::string> require, forbid;
    float speed = 0;
    double slack = 0;
    int taps = 0;

    auto* check = app.add_subcommand(
        "check", "Check every record of a static data document, and that every stage is fair");
    check->add_option("FILE", file, "static data document (assets/static.json)")
        ->required()
        ->check(CLI::ExistingFile);

    auto* solve = app.add_subcommand("solve", "Solve stages: taps, route with timing, slack");
    solve->add_option("FILE", file, "static data document")->required()->check(CLI::ExistingFile);
    solve->add_option("STAGE", stages, "stage numbers (default: all)")->check(CLI::PositiveNumber);
    solve->add_flag("--fixed-car", fixedCar, "drive a car whose art does not turn (\"rotate\" 0)");

    auto* stats = app.add_subcommand(
        "stats", "Per-stage numbers and per-episode medians of the difficulty curve");
    stats->add_option("FILE", file, "static data document")->required()->check(CLI::ExistingFile);
    stats->add_option("--plot", plot, "also draw the curve into this PNG file");

    // Starting from the solver's own defaults means SetSearch below changes nothing when the
    // options are absent. That is also the case for generate, which does not offer them.
    int maxRoutes = SolverOptions{}.maxRoutes, maxSteps = SolverOptions{}.maxExpansions;
    for (CLI::App* command : {check, solve, stats}) {
        command
            ->add_option("--max-routes", maxRoutes,
                         "routes the solver tries before it calls a stage unknown")
            ->check(CLI::Range(1, 100000));
        command
            ->add_option("--max-steps", maxSteps,
                         "search steps the route planner may take before it calls a stage unknown")
            ->check(CLI::Range(1, 100000000));
    }

    // One model serves the three commands that take these options. The lambda binds its fields by
    // reference, and a field whose option is absent keeps the default of HumanModel.
    HumanModel human;
    // The normal player's model (HumanPlayer), for the commands that measure by it.
    auto addHumanOptions = [&human](CLI::App* command) {
        command->add_option("--read", human.readSeconds,
                          "normal player: seconds to read the board before the first tap")
            ->check(kFinite & CLI::Range(0.0, 60.0));
        command->add_option("--tap-time", human.tapSeconds,
                          "normal player: seconds from one tap to the next on the same tile")
            ->check(kFinite & CLI::Range(0.05, 10.0));
        command->add_option("--move", human.moveSeconds,
                          "normal player: more seconds per cell to reach another tile")
            ->check(kFinite & CLI::Range(0.0, 5.0));
        command->add_option("--react", human.reactSeconds,
                          "normal player: seconds to react to a piece that changes behind the car "
                          "or a decoy just seen")
            ->check(kFinite & CLI::Range(0.0, 10.0));
        command->add_option("--noise", human.noise,
                          "normal player: spread of every delay, as a fraction of it")
            ->check(kFinite & CLI::Range(0.0, 2.0));
        command->add_option("--overshoot", human.overshoot,
                          "normal player: chance a tap goes one turn too far")
            ->check(kFinite & CLI::Range(0.0, 1.0));
        command->add_option("--lookahead", human.lookahead,
                          "normal player: tiles ahead of the car a decoy is seen on a first try")
            ->check(CLI::Range(0, 40));
        command->add_option("--trap-chance", human.trapChance,
                          "normal player: chance a first try takes a trapped cheaper-looking road")
            ->check(kFinite & CLI::Range(0.0, 1.0));
        command->add_option("--runs", human.runs, "normal player: runs drawn per try")
            ->check(CLI::Range(1, 100000));
    };
    addHumanOptions(check);
    addHumanOptions(stats);

    auto* generate = app.add_subcommand("generate", "Print a new solvable stage record");
    generate->add_option("--episode", g.episodeID, "episode id (1-1 ... 6)")->required();
    generate->add_option("--difficulty", g.difficulty, "1 (first stages) to 10 (last)")
        ->required()
        ->check(kFinite & CLI::Range(1.0, 10.0));
    // The sign check works on the raw text, before conversion, since a wrapped number could no
    // longer be told from a real one.
    generate->add_option("--seed", g.seed, "random seed (a whole number from 0 up)")
        ->required()
        ->check(kNoSign);
    // The option pointer is kept so that the code after parsing can ask whether the option was
    // given at all. The value can't tell: for --first-try and --decoys, 0 is a valid request as
    // well as the variable's starting value.
    auto* tapsOpt = generate->add_option("--taps", taps, "target taps of one solution")
                        ->check(CLI::Range(1, 40));
    auto* slackOpt =
        generate->add_option("--slack", slack, "target slack of the last tap, seconds (0.8 up)")
            ->check(kFinite & CLI::Range(0.8, 60.0));
    auto* speedOpt = generate->add_option("--speed", speed, "car speed, cells per second")
                         ->check(kFinite & CLI::Range(0.05, 10.0));
    double firstTry = 0, expectedAttempts = 0;
    auto* firstTryOpt =
        generate
            ->add_option("--first-try", firstTry,
                         "target chance a normal player clears it on the first try (0 to 1)")
            ->check(kFinite & CLI::Range(0.0, 1.0));
    auto* expectedOpt =
        generate
            ->add_option("--expected-attempts", expectedAttempts,
                         "target tries a normal player needs to clear it (1 to 20)")
            ->check(kFinite & CLI::Range(1.0, 20.0));
    double decoys = 0;
    auto* decoysOpt =
        generate
            ->add_option("--decoys", decoys,
                         "a sparse board: the share of cells off the road that carry a piece (0 "
                         "to 1; the rest are scenery)")
            ->check(kFinite & CLI::Range(0.0, 1.0));
    addHumanOptions(generate);
    generate->add_option("--attempts", g.attempts, "layouts to try")->check(CLI::Range(1, 100000));
    // With the delimiter, "--with lock,fork" arrives as two names, and kIdea checks each by
    // itself.
    generate->add_option("--with", require, "ideas every stage made uses")
        ->delimiter(',')
        ->check(kIdea);
    generate->add_option("--without", forbid, "ideas no stage made uses")
        ->delimiter(',')
        ->check(kIdea);

    // Has to run before app.parse, which would report the wrong problem. It also means that an
    // unknown word wins over a later --help: "solv --help" ends as a usage error.
    if (const std::string word = UnknownSubcommand(app, argc, argv); !word.empty()) {
        err << "roadmend-levels: unknown subcommand \"" << word << "\" (the subcommands are "
            << SubcommandNames(app) << ")\n";
        return kExitUsage;
    }
    try {
        // CLI11 throws for --help and --version too, so the handler below sees both real errors
        // and these successful exits, and tells them apart by the exit code.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version print their text; a usage error is one line.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err);
        err << "roadmend-levels: " << e.what() << " (roadmend-levels --help lists the options)\n";
        // CLI11 has a different code for each kind of error; callers of this tool get the same one
        // for all of them.
        return kExitUsage;
    }

    LevelCommands commands(out, err, progress);
    // Limits and model are set before any subcommand runs, because each of the calls below returns
    // straight away.
    commands.SetSearch(maxRoutes, maxSteps);
    commands.SetHumanModel(human);
    // A CLI11 subcommand converts to true when it was parsed.
    if (*check) return commands.Check(file);
    if (*solve) return commands.Solve(file, stages, fixedCar);
    if (*stats) return commands.Stats(file, plot);
    // Only generate gets this far. Its options carry the player model along with the targets.
    g.human = human;
    // Copies a target only if its option was given. "--first-try 0" therefore sets a target of 0,
    // while leaving the option out keeps what GeneratorOptions starts with.
    if (*tapsOpt) g.targetTaps = taps;
    if (*slackOpt) g.targetSlack = slack;
    if (*speedOpt) g.speed = speed;
    if (*firstTryOpt) g.targetFirstTry = firstTry;
    if (*expectedOpt) g.targetAttempts = expectedAttempts;
    if (*decoysOpt) g.decoyRate = decoys;
    g.require = ParseIdeas(require);
    g.forbid = ParseIdeas(forbid);
    return commands.Generate(g);
}

}  // namespace roadmend::levels
