/*
 * Sends each log line to stderr, to an optional file and to the registered listeners. All the
 * public calls end in Write or change the one shared LogState under its mutex. Write prints while
 * holding the lock, then calls a copy of the listener list after releasing it. A flag per thread
 * keeps a listener's own log lines from being dispatched again.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::recursive_mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    FILE* file = nullptr;
    bool echo = true;
    bool quiet = false;
};
// Per thread, so dispatching on one thread does not silence listeners for lines logged by another.
thread_local bool t_dispatching = false;
LogState& State() {
    // Built on first use, so logging works even during static initialisation.
    static LogState s;
    return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Info(const std::string& m) {
    Write(LogType::Log, m);
}
void Log::Warning(const std::string& m) {
    Write(LogType::Warning, m);
}
void Log::Error(const std::string& m) {
    Write(LogType::Error, m);
}
void Log::Exception(const std::string& m, const std::string& st) {
    Write(LogType::Exception, m, st);
}

void Log::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    auto& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        const char* tag = LogTypeName(type);
        // Quiet holds back only plain Log lines; warnings and worse are still echoed.
        if (s.echo && !(s.quiet && type == LogType::Log))
            std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
        if (s.file) {
            std::fprintf(s.file, "[%s] %s\n", tag, message.c_str());
            if (!stackTrace.empty()) std::fprintf(s.file, "%s\n", stackTrace.c_str());
            // Flushed line by line, so the last lines reach the file even if the process aborts.
            std::fflush(s.file);
        }
        // A listener that logs must not recurse into the listeners again.
        if (t_dispatching) return;
        // Copied so that the listeners run without the lock and may add or remove listeners. Such
        // a change takes effect from the next message.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    t_dispatching = true;
    for (auto& l : listeners) l(message, stackTrace, type);
    t_dispatching = false;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after removal.
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the file cannot be opened the pointer is null, and Write simply skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEcho(bool toStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace engine
