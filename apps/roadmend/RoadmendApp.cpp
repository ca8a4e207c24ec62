/*
 * Turns the command line into one run of the program and returns its exit code. RunRoadmend sets
 * the application's identity, then declares options that write into AppOptions, SceneChoices or
 * local variables, and parses them. An autoplay request branches off to Autoplay, which makes its
 * own runtime. Otherwise an AppRunner gets the options, a callback that sets up static data,
 * outside services and scenes once a runtime exists, and MakeBackend. TapCell adds a board tap to
 * the script commands, and kStageNumber vets the stages given to autoplay.
 */
#include "apps/roadmend/RoadmendApp.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>

#include "apps/roadmend/Autoplay.h"
#include "apps/roadmend/SceneRegistry.h"
#include "engine/app/AppRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/ads/AdsLogController.h"
#include "framework/ads/TvlAppsFlyerConfiguration.h"
#include "framework/reports/DeveloperReports.h"
#include "framework/settings/EventSharing.h"
#include "game/scenes/MaptoolScene.h"
#include "game/rules/Constants.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

// True when all of `text` is a decimal integer that fits an int.
bool WholeNumber(const std::string& text, int& value) {
    // from_chars stops at the first character it cannot use, so ptr must also reach the end: "12"
    // passes, while "12x" stops after two characters and fails. It skips no spaces and takes no
    // plus sign, so " 5" and "+5" fail too.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// `tapcell ROW COL`: the centre of board row ROW (0 top .. 6 bottom) and column COL (0 .. 4).
bool TapCell(const std::vector<std::string>& args, std::vector<engine::ScriptStep>& out,
             std::string& error) {
    // The comma operator stores the message and then returns false; on such a path nothing is
    // added to `out`.
    if (args.size() != 2) return error = "usage: tapcell ROW COL", false;
    int row = 0, col = 0;
    if (!WholeNumber(args[0], row) || !WholeNumber(args[1], col))
        return error = "tapcell needs two whole numbers", false;
    // The range is checked before CellOf turns the pair into a cell. With 7 rows and 5 columns, "6
    // 4" is the last cell accepted and "7 0" is refused.
    if (row < 0 || row >= Constants::NUM_ROWS || col < 0 || col >= Constants::NUM_COLS)
        return error = "tapcell: row must be 0-" + std::to_string(Constants::NUM_ROWS - 1) +
                       " and column 0-" + std::to_string(Constants::NUM_COLS - 1),
               false;
    engine::ScriptStep s{};
    s.kind = engine::ScriptStep::Kind::Tap;
    s.point = Constants::CellCenter(Constants::CellOf(row, col));
    out.push_back(s);
    return true;
}

// A stage number is a whole number from 1 (CLI11's own range check prints the largest double).
const CLI::Validator kStageNumber(
    [](std::string& text) -> std::string {
        size_t used = 0;
        long value = 0;
        try {
            value = std::stol(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // CLI11 takes an empty string as valid and other text as the error message. "12" uses both
        // characters and passes; "12x" uses two of three, and "0" is below 1, so both are refused.
        // When stol throws, value is still 0, so even an empty text, whose size equals `used`, is
        // refused.
        if (used == text.size() && value >= 1) return {};
        return "a stage is a whole number from 1 up, not \"" + text + "\"";
    },
    "STAGE");

// A replay sends nothing to the ad log server nor the attribution SDK (the recorded run did);
// every other run does. Both switches belong to the run, which starts with them on.
void SendToOutsideServices(bool send) {
    TVLGSP::AdsLogController::SetSendToServer(send);
    TVLGSP::TvlAppsFlyerConfiguration::SetSendEvents(send);
}
}  // namespace

int RunRoadmend(int argc, char** argv, const std::string& installedResources) {
    // The engine names nothing of the game: the folder, log file and identifiers are ours.
    engine::Application::SetIdentity({.identifier = "com.roadmend.game",
                                      .productName = "Roadmend",
                                      .dataFolderName = "roadmend",
                                      .logFileName = "roadmend.log",
                                      .installedResources = installedResources});
    engine::AppOptions o;
    CLI::App cli{"Roadmend: turn the road tiles and get the car home."};
    cli.set_version_flag("--version", "roadmend " + engine::Application::version());
    cli.add_flag("--headless", o.headless, "draw offscreen, no window, fixed time step");
    // The pointer is kept so that --maptool and --scene can exclude each other: both choose the
    // start scene.
    auto* sceneOption =
        cli.add_option("--scene", o.scene, "start in this scene instead of the first one");
    bool maptool = false;
    cli.add_flag("--maptool", maptool,
                 "open the map tool, the level editor (the scene MaptoolScene, in a wide window)")
        ->excludes(sceneOption);
    // Kept outside AppOptions because the game reads it, not the engine; it goes either to
    // Autoplay or to the callback that sets up the run.
    std::string staticFile;
    cli.add_option("--static", staticFile,
                   "read the static data (levels, episodes, cars) from this JSON file instead of "
                   "the shipped one; its problems are logged by file and line")
        ->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir,
                   "folder for the settings and this run's log (default: settings in "
                   "~/.local/share/roadmend, the log in ~/.local/state/roadmend)");
    cli.add_option("--resources", o.resourcesDir,
                   "resources folder (default: the installed one, or Resources next to the "
                   "program in a build folder)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", o.script, "play the steps of a script, then exit")
        ->check(CLI::ExistingFile);
    cli.add_option("--seed", o.seed, "seed of the random source (repeatable runs)");
    // This flag and --online write the same field, so they exclude each other; with neither, the
    // default of AppOptions stands. The callbacks run during parse and hold `o` by reference.
    auto* offline = cli.add_flag_callback(
        "--offline", [&o] { o.reachability = engine::Reachability::NotReachable; },
        "behave as if there were no internet connection");
    cli.add_flag_callback(
           "--online", [&o] { o.reachability = engine::Reachability::ViaLocalAreaNetwork; },
           "behave as if there were an internet connection (over a local network), whatever the "
           "machine's own connection; ads come from the local ad network")
        ->excludes(offline);
    // Stays empty when the option is not given, and then no setting is written below.
    std::string shareEvents;
    cli.add_option("--share-events", shareEvents,
                   "answer for this run, and store, whether anonymous play and ad events are "
                   "shared (the question the first online start asks; Settings changes it)")
        ->check(CLI::IsMember({"yes", "no"}));
    cli.add_option("--screenshot-at-exit", o.screenshotAtExit, "save the last frame to this PNG");
    bool reportErrors = false;
    cli.add_flag("--report-errors", reportErrors,
                 "post each new error of this run to the chat channel that the user configuration "
                 "names (slackChannel, or slackChannels with slackToken for screen captures)");
    auto* record = cli.add_option("--record", o.record,
                                  "write the run (its start, every input and each frame's state "
                                  "hash) to this file, to replay it or attach it to a bug report");
    // CLI11 looks up an option excluded by name at once and throws when it is not declared yet.
    // The options named here must therefore be added above this point, and such a throw would come
    // before the try block around parse.
    cli.add_option("--replay", o.replay,
                   "play a recorded run back, to the frame, and check that every frame matches")
        ->check(CLI::ExistingFile)
        ->excludes(record)
        ->excludes("--script")
        ->excludes("--scene")
        ->excludes("--seed")
        ->excludes("--offline")
        ->excludes("--online")
        ->excludes("--share-events");
    AutoplayOptions autoplay;
    // expected(0, -1) takes any number of stages, including none. The pointer is needed after
    // parsing to tell "not given" from "given without stages", since both are to leave the list
    // empty.
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay.stages,
                       "let a bot play these stages (default: every shipped stage) from the "
                       "solver's plan through the game's own input, without drawing; one line "
                       "per stage, exit 0 when every stage is cleared as planned")
            ->expected(0, -1)
            ->check(kStageNumber)
            ->excludes("--script")
            ->excludes("--replay")
            ->excludes(record)
            ->excludes("--scene");
    o.runEnvironment = {"ROADMEND_AD_FILL",       "ROADMEND_AD_LOAD_DELAY",
                        "ROADMEND_AD_INIT_DELAY", "ROADMEND_AD_REWARDED_SECONDS",
                        "ROADMEND_AD_CHOICE",     "ROADMEND_ALERT_ANSWER"};
    // The options are bound to the fields of this object, so it must stay alive until parse has
    // filled them.
    SceneChoices sceneChoices;
    RegisterOptions(cli, sceneChoices);
    try {
        // The bound variables get their values here, so decisions that depend on them come after
        // this call.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version print their text; a usage error is one line.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
        std::cerr << "roadmend: " << e.what() << " (roadmend --help lists the options)\n";
        return engine::AppRunner::kExitUsage;
    }
    // Set before the runner is made, because MakeBackend picks the window's size, title and
    // placement file by the scene name.
    if (maptool) o.scene = kMaptoolSceneName;
    // The answer is stored as a number, 1 for "yes" and 0 for "no"; IsMember has already refused
    // other words.
    if (!shareEvents.empty())
        o.settingsToWrite.emplace_back(Tavrel::EventSharing::KEY, shareEvents == "yes" ? 1 : 0);
    if (autoplayOption->count() > 0) {
        // Given without stages the option holds one empty value: every stage is meant.
        if (autoplayOption->results() == std::vector<std::string>{""}) autoplay.stages.clear();
        // Autoplay fills its own RuntimeOptions, so the resources folder and the static file are
        // handed over one by one. Returning here means that no AppRunner and no backend are made.
        autoplay.resourcesDir = o.resourcesDir;
        autoplay.staticFile = staticFile;
        return Autoplay(autoplay).Run(std::cout, std::cerr);
    }
    // The static data, the scenes' choices and the outside services' switches belong to the run,
    // so they are given to it once it exists.
    const bool replay = !o.replay.empty();
    // The choices are captured by value, so the callback does not depend on these locals when the
    // runner calls it. `replay` is worked out beforehand to spare it the whole of AppOptions.
    auto registerScenes = [reportErrors, staticFile, sceneChoices,
                           replay](engine::Runtime& runtime) {
        if (!staticFile.empty()) Statics::UseFile(staticFile);
        SendToOutsideServices(!replay);
        RegisterScenes(runtime, sceneChoices);
        if (reportErrors) TvlLogCollector::DeveloperReports::SwitchOn();
    };
    engine::AppRunner runner(o, registerScenes, MakeBackend);
    // Added before Run, so that the command is known by the time a script is played.
    runner.script().AddCommand("tapcell", TapCell);
    return runner.Run();
}

}  // namespace roadmend
