/*
 * Forks and execs a program with both output streams joined in one pipe, then answers questions
 * about it from that pipe and from /proc. The pid and the pipe's read end are the shared state:
 * the constructor sets them, polling drains the pipe, and stopping reaps the process and closes
 * the end. Memory and processor time must be read before the stop, since they are looked up by
 * pid.
 */
#include "bench/startup/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bench/startup/XWatcher.h"

namespace startup {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    if (argv.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    _started = Now();
    _pid = fork();
    if (_pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent drops its write end, or its reads could never reach end of file.
    close(fds[1]);
    _out = fds[0];
    // Non-blocking, so PollOutput returns once the pipe is empty instead of stalling the measuring
    // loop.
    fcntl(_out, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    Stop();
}

double ChildProcess::PollOutput(const std::string& marker) {
    if (_out < 0) return _markerSeen;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(_out, buf, sizeof buf);
        if (n <= 0) break;
        _pending.append(buf, static_cast<size_t>(n));
    }
    // Only whole lines are searched; an unfinished one waits in _pending, so a marker split over
    // two reads is still found.
    for (size_t nl; (nl = _pending.find('\n')) != std::string::npos; _pending.erase(0, nl + 1))
        if (_markerSeen < 0 && !marker.empty() &&
            _pending.substr(0, nl).find(marker) != std::string::npos)
            _markerSeen = Now();
    return _markerSeen;
}

double ChildProcess::residentMiB() const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    return -1;
}

double ChildProcess::cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    // Fields after the command name (which may hold spaces) start behind its closing parenthesis.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Starts at field 3; eleven skips lead to utime, field 14. With 100 ticks a second, 150 + 50
    // ticks give 2 s.
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    double utime = 0, stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ChildProcess::Stop() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    // Allows about 2 s (100 waits of 20 ms) for a normal exit before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            break;
        }
        usleep(20000);
    }
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    if (_out >= 0) close(_out);
    _out = -1;
}

}  // namespace startup
