#pragma once
// Runs a built program as its own process and collects its exit code and standard error (standard
// output is dropped): for what only a whole process shows, such as its exit code on a failed start.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProgramResult {
    int exitCode = -1;  // -1: it did not exit by itself (signal) or could not start
    std::string err;
    // The most memory it held resident, as last read while it ran (its high-water mark): the
    // kernel's own figure for a spawned child (ru_maxrss) starts from the spawner's, which shares
    // its memory until the program is loaded.
    long peakResidentKiB = -1;
};

class ProgramRun {
  public:
    explicit ProgramRun(std::string program) : _program(std::move(program)) {}

    // NAME=VALUE for the child only.
    ProgramRun& Env(const std::string& name, const std::string& value) {
        _env.push_back(name + "=" + value);
        return *this;
    }
    // Removes NAME from the environment the child inherits.
    ProgramRun& Unset(const std::string& name) {
        _unset.push_back(name + "=");
        return *this;
    }
    ProgramRun& In(std::string folder) {
        _folder = std::move(folder);
        return *this;
    }

    ProgramResult Run(const std::vector<std::string>& args) const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!Overridden(entry)) env.push_back(entry);
        }
        env.insert(env.end(), _env.begin(), _env.end());
        // posix_spawn has no portable chdir: a shell changes folder, then becomes the program.
        std::vector<std::string> argvText;
        if (!_folder.empty()) argvText = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", _folder};
        argvText.push_back(_program);
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (auto& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        ProgramResult result;
        int fds[2];
        if (pipe(fds) != 0) return result;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argvText[0].c_str(), &actions, nullptr, argv.data(),
                                   envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc == 0) Collect(pid, fds[0], result);
        close(fds[0]);
        if (rc != 0) return result;
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        return result;
    }

  private:
    // Reads the child's standard error until it closes, sampling its high-water mark meanwhile.
    static void Collect(pid_t pid, int err, ProgramResult& result) {
        constexpr int kSampleMs = 10;
        pollfd readable{err, POLLIN, 0};
        char buffer[4096];
        for (;;) {
            result.peakResidentKiB = std::max(result.peakResidentKiB, HighWaterKiB(pid));
            const int ready = poll(&readable, 1, kSampleMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return;
            if (ready == 0) continue;
            const ssize_t n = read(err, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            result.err.append(buffer, static_cast<size_t>(n));
        }
    }
    // VmHWM of a running process in KiB; -1 once it has let its memory go.
    static long HighWaterKiB(pid_t pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
        return -1;
    }

    bool Overridden(const std::string& entry) const {
        for (const auto* list : {&_env, &_unset})
            for (const std::string& e : *list)
                if (entry.compare(0, e.find('=') + 1, e, 0, e.find('=') + 1) == 0) return true;
        return false;
    }

    std::string _program, _folder;
    std::vector<std::string> _env, _unset;
};

}  // namespace testsupport
