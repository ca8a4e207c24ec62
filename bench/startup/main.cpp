// Start-up and idle cost of a desktop program as a user sees it, measured from outside: spawn ->
// window mapped (and how often) -> first drawing in it -> an optional marker line in its output;
// resident memory and processor time from /proc after a few seconds, then the processor share
// while it sits still. Each program runs several times, interleaved with the others of the same
// run so they share the machine's state; medians are printed.
//
//   bench_startup [--runs N] [--marker TEXT] [--compare "CMD ARGS"]... -- PROGRAM ARGS...

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/startup/ChildProcess.h"
#include "bench/startup/PlainWindow.h"
#include "bench/startup/XWatcher.h"

namespace {

using namespace startup;

// Minus one marks a time or reading that was not obtained, and Median leaves such values out. The
// map count and smallest area start at 0 instead, so a run whose program could not be started
// still counts as zero maps.
struct Sample {
    int maps = 0;
    double firstMapped = -1, mapped = -1, drawn = -1, marker = -1;  // ms after spawn
    double rss = -1, cpu = -1, idle = -1;                           // MiB, s, % of a core
    int smallest = 0;
};

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<Sample> samples;
};

struct Settings {
    int runs = 10;
    double settle = 3, idle = 3;
    std::string marker;
};

// Keeps -1 as "not seen" instead of turning it into a large negative time; an event at 12.35 s
// after a spawn at 12.10 s is 250 ms.
double Ms(double at, double from) {
    return at < 0 ? -1 : (at - from) * 1000;
}

// Runs the program once: watches until the settle time, reads memory and processor time, then
// watches the idle stretch and works out its share. The watcher is reset before the spawn, since a
// later reset would discard maps made in between.
Sample Measure(XWatcher& x, const Program& p, const Settings& s) {
    Sample out;
    x.Reset();
    ChildProcess child(p.argv);
    if (!child.ok()) return out;
    const double t0 = child.started();
    // The short 2 ms waits let X events and output lines be picked up in turn, so neither is
    // stamped much too late. PollOutput keeps returning the first time it found the marker, so
    // overwriting the value on each pass loses nothing.
    while (startup::Now() - t0 < s.settle) {
        x.Pump(0.002);
        out.marker = Ms(child.PollOutput(s.marker), t0);
    }
    out.rss = child.residentMiB();
    out.cpu = child.cpuSeconds();
    const double idleFrom = startup::Now();
    x.Pump(s.idle);
    // Takes in what was printed while idling but drops the time: a marker that first appears in
    // this stretch stays unrecorded.
    child.PollOutput(s.marker);
    const double cpuAfter = child.cpuSeconds();
    // A program that has exited reads as -1 and gets no idle share. Threads are summed, so 0.06 s
    // used over 3 s is 2 %, and several busy threads can pass 100 %.
    if (cpuAfter >= 0 && out.cpu >= 0)
        out.idle = (cpuAfter - out.cpu) / (startup::Now() - idleFrom) * 100;
    // Read after the idle stretch, so late windows count too; a late map moves the last-map time
    // and restarts the wait for the first drawing.
    const WindowEvents& w = x.seen();
    out.maps = w.maps;
    out.firstMapped = Ms(w.firstMap, t0);
    out.mapped = Ms(w.lastMap, t0);
    out.drawn = Ms(w.firstDamage, t0);
    out.smallest = w.smallestMapped;
    child.Stop();
    return out;
}

// Ranks just the runs that have a value, which can be fewer than the runs made. An even count
// averages the middle two: 10, 20, 30 and 40 give 25. With no value it returns -1, which Cell
// prints as a dash.
template <typename Field>
double Median(const std::vector<Sample>& all, Field f) {
    std::vector<double> v;
    for (const Sample& s : all)
        if (f(s) >= 0) v.push_back(f(s));
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string Cell(double v, const char* format) {
    if (v < 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

void Report(const std::vector<Program>& programs, const Settings& s) {
    std::printf("\n%-28s %5s %10s %10s %10s %10s %10s %9s %9s\n", "program", "maps", "1st map ms",
                "mapped ms", "drawn ms", "marker ms", "RSS MiB", "CPU s", "idle %");
    for (const Program& p : programs) {
        auto& v = p.samples;
        const double maps = Median(v, [](const Sample& x) { return double(x.maps); });
        std::printf("%-28s %5s %10s %10s %10s %10s %10s %9s %9s\n", p.name.substr(0, 28).c_str(),
                    Cell(maps, "%.0f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.firstMapped; }), "%.0f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.mapped; }), "%.0f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.drawn; }), "%.0f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.marker; }), "%.0f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.rss; }), "%.1f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.cpu; }), "%.2f").c_str(),
                    Cell(Median(v, [](const Sample& x) { return x.idle; }), "%.1f").c_str());
    }
    std::printf(
        "\nmedians of %d runs; RSS and CPU at %.0f s after spawn, idle = share of one core in the "
        "%.0f s after that%s\n",
        s.runs, s.settle, s.idle,
        s.marker.empty() ? ""
                         : ("; marker = first output line holding '" + s.marker + "'").c_str());
}

// What a command line is called in the report: its program's file name, past an `env` and its
// settings (`env HOME=/tmp/x /usr/games/peer --flag` is "peer --flag").
std::string NameOf(const std::vector<std::string>& words) {
    size_t i = 0;
    if (i < words.size() && words[i] == "env") ++i;
    while (i < words.size() && words[i].find('=') != std::string::npos) ++i;
    if (i == words.size()) return words.empty() ? std::string() : words[0];
    // With no slash, rfind gives npos and adding 1 wraps it to 0, which keeps the whole word.
    std::string name = words[i].substr(words[i].rfind('/') + 1);
    for (++i; i < words.size(); ++i) name += " " + words[i];
    return name;
}

// Splits on white space alone; quotes have no meaning here, so one argument cannot hold a space.
std::vector<std::string> Words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    std::vector<std::string> program, compare;
    bool plain = false;
    CLI::App cli{"Measures a desktop program's start-up, memory and idle processor use under X."};
    cli.add_option("--runs", s.runs, "runs of each program")->check(CLI::Range(1, 100));
    cli.add_option("--seconds", s.settle, "when memory and processor time are read")
        ->check(CLI::Range(0.5, 60.0));
    cli.add_option("--idle-seconds", s.idle, "how long the idle share is measured after that")
        ->check(CLI::Range(0.5, 60.0));
    cli.add_option("--marker", s.marker, "time the first output line that holds this text");
    // Each --compare takes exactly one string; without the two limits below it could swallow the
    // words that follow it.
    cli.add_option("--compare", compare,
                   "another program measured in the same run (a command line; repeatable)")
        ->type_size(1)
        ->allow_extra_args(false);
    cli.add_flag("--plain-window", plain, "be the bare X window the others are compared with");
    cli.add_option("program", program, "the program and its arguments (after --)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Comes before the check for a program, because the bench starts itself with this flag and
    // nothing else.
    if (plain) return startup::RunPlainWindow();
    if (program.empty()) {
        std::fprintf(stderr, "no program given: bench_startup [OPTIONS] -- PROGRAM ARGS...\n");
        return 2;
    }
    XWatcher x;
    if (!x.ok()) {
        std::fprintf(stderr, "%s\n", x.error());
        return 1;
    }
    std::vector<Program> programs{{program[0].substr(program[0].rfind('/') + 1), program, {}}};
    for (const std::string& c : compare)
        if (auto words = Words(c); !words.empty()) programs.push_back({NameOf(words), words, {}});
    // The floor is this same executable started again with the flag; its first word is then set to
    // the name this process was started under.
    programs.push_back({"bare X window (floor)", {"/proc/self/exe", "--plain-window"}, {}});
    programs.back().argv[0] = std::string(argv[0]);
    for (int run = 0; run < s.runs; ++run)
        for (Program& p : programs) {
            p.samples.push_back(Measure(x, p, s));
            const Sample& m = p.samples.back();
            // Progress goes to stderr, leaving the table alone on stdout.
            std::fprintf(stderr,
                         "run %d %-24s maps %d (smallest %d px) mapped %.0f drawn %.0f ms "
                         "rss %.1f MiB\n",
                         run + 1, p.name.substr(0, 24).c_str(), m.maps, m.smallest, m.mapped,
                         m.drawn, m.rss);
        }
    Report(programs, s);
    return 0;
}
