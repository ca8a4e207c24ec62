#pragma once
// Runs a built program as its own process and collects its exit code and standard error (standard
// output is dropped): for what only a whole process shows, such as its exit code on a failed start.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProgramResult {
    int exitCode = -1;  // -1: it did not exit by itself (signal) or could not start
    std::string err;
    long peakResidentKiB = -1;  // the most memory it held resident at any one time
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
        if (rc == 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.err.append(buffer, n);
        }
        close(fds[0]);
        if (rc != 0) return result;
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) result.peakResidentKiB = usage.ru_maxrss;
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        return result;
    }

  private:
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
