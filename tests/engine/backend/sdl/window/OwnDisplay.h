/*
 * Runs a private X server as a child process for tests that need a screen. Start spawns Xvfb,
 * blocks until the display number arrives through the pipe, then sets DISPLAY for the whole
 * process. StartWindowManager has to come after Start, because its child finds the server through
 * that inherited variable. Both children go through Spawn, which records the pids that Stop later
 * ends and reaps.
 */
#pragma once
// An X server of the test's own (Xvfb, which picks a free display number and writes it to the
// pipe we hand it), optionally with a window manager on it; DISPLAY points at it while it runs and
// is put back afterwards.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class OwnDisplay {
  public:
    ~OwnDisplay() { Stop(); }

    static bool Installed(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        // The <= lets the last entry, which has no colon after it, be tried too: for "/a:/b" start
        // goes 0, 3, then 6, past the size of 5.
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
                return true;
            start = end + 1;
        }
        return false;
    }
    static bool XvfbInstalled() { return Installed("Xvfb"); }

    // Empty on success, else what went wrong. `screen` is Xvfb's "WIDTHxHEIGHTxDEPTH".
    std::string Start(const std::string& screen = "1280x1280x24", int dpi = 0) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd,          "-screen",
                                         "0",    screen,       "-nolisten", "tcp"};
        if (dpi > 0) args.insert(args.end(), {"-dpi", std::to_string(dpi)});
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const bool spawned = Spawn(args, actions, _server);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end before reading: while it stayed open, an Xvfb that
        // died early would never give end of file and the read loop would hang.
        close(fds[1]);
        if (!spawned) {
            close(fds[0]);
            return "cannot start Xvfb";
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // End of file came before any digit. _server still holds the pid, so Stop reaps the child.
        if (number.empty()) return "Xvfb did not report a display";
        const char* before = std::getenv("DISPLAY");
        _hadDisplay = before != nullptr;
        if (before) _oldDisplay = before;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return {};
    }

    // Starts `program` as the display's window manager and gives it a moment to take the screen.
    bool StartWindowManager(const std::string& program) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const bool spawned = Spawn({program}, actions, _manager);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return spawned;
    }

    void Stop() {
        // The manager goes first, as it is a client of the server.
        for (pid_t* pid : {&_manager, &_server}) {
            // Skips a child that was never started; kill with zero or a negative pid would signal
            // whole process groups.
            if (*pid <= 0) continue;
            kill(*pid, SIGTERM);
            int status = 0;
            waitpid(*pid, &status, 0);
            *pid = -1;
        }
        if (_hadDisplay)
            setenv("DISPLAY", _oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        _hadDisplay = false;
    }

  private:
    static bool Spawn(std::vector<std::string> args, posix_spawn_file_actions_t& actions,
                      pid_t& pid) {
        std::vector<char*> argv;
        // The pointers lead into the by-value copy of args, which outlives the spawn call.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) return true;
        // After a failed spawn the pid's content is unspecified, so it is reset for Stop to skip.
        pid = -1;
        return false;
    }

    pid_t _server = -1, _manager = -1;
    bool _hadDisplay = false;
    std::string _oldDisplay;
};

}  // namespace testsupport
