#pragma once
// A program started for one measured run: its output is read line by line (so a marker line can be
// timed), and its memory and processor time come from /proc while it lives.

#include <sys/types.h>

#include <string>
#include <vector>

namespace startup {

class ChildProcess {
  public:
    // Starts `argv` (argv[0] searched on PATH); `started` is the spawn time.
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();  // stops the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool ok() const { return _pid > 0; }
    double started() const { return _started; }
    // Reads what the program printed so far; returns the time the first line holding `marker`
    // arrived (-1: not yet, or no marker).
    double PollOutput(const std::string& marker);
    // Resident memory in MiB and user + system processor seconds of all its threads; -1 when gone.
    double residentMiB() const;
    double cpuSeconds() const;
    // Ends the program (SIGTERM, then SIGKILL) and reaps it.
    void Stop();

  private:
    pid_t _pid = -1;
    int _out = -1;
    double _started = 0, _markerSeen = -1;
    std::string _pending;
};

}  // namespace startup
