/*
 * Sends each log line to stderr, to a size-limited file and to registered listeners. The level
 * functions all go through Write, which does the output under one mutex and then calls the
 * listeners with the mutex released. The settings, the open file and the listener table live in a
 * single shared state that the setters change under the same mutex. Cut and Quote stand apart and
 * only shorten text for use in a message.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::recursive_mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    FILE* file = nullptr;
    std::string path;
    bool echo = true;
    bool quiet = false;
};
// One flag per thread, so a listener running on one thread does not keep another thread's messages
// from the listeners.
thread_local bool t_dispatching = false;
// Built on first use, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState s;
    return s;
}

// Opens `path` for appending; a file already at the limit is moved aside first.
FILE* OpenBounded(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        // Seeks first because the position right after opening for append need not be the end, and
        // ftell has to give the file's size here.
        if (std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) < Log::kMaxFileBytes) return f;
        std::fclose(f);
        std::rename(path.c_str(), (path + ".1").c_str());
    }
    // May return null, in which case Write skips the file output.
    return std::fopen(path.c_str(), "a");
}

std::string LocalTimestamp() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Appends milliseconds right after the seconds, padded to three digits: 7000000 ns becomes
    // ".007".
    std::snprintf(text + n, sizeof text - n, ".%03ld", now.tv_nsec / 1000000);
    return text;
}
}  // namespace

namespace {
// The longest start of `value` within kQuoteBytes that ends on a character boundary.
std::string_view Head(std::string_view value) {
    if (value.size() <= Log::kQuoteBytes) return value;
    // value[cut] is the first byte left out. If a three-byte character fills bytes 199 to 201,
    // byte 200 is a continuation byte, so cut steps back to 199 and the whole character is
    // dropped.
    size_t cut = Log::kQuoteBytes;
    // Continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return value.substr(0, cut);
}

std::string Rest(std::string_view value) {
    if (value.size() <= Log::kQuoteBytes) return "";
    return " (" + std::to_string(value.size()) + " bytes)";
}
}  // namespace

// 250 ASCII bytes come out as the first 200 followed by "... (250 bytes)"; a value of 200 bytes or
// fewer is returned whole.
std::string Log::Cut(std::string_view value) {
    const std::string_view head = Head(value);
    return std::string(head) + (head.size() < value.size() ? "..." + Rest(value) : "");
}

std::string Log::Quote(std::string_view value) {
    const std::string_view head = Head(value);
    return "\"" + std::string(head) + (head.size() < value.size() ? "...\"" + Rest(value) : "\"");
}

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
    // Reached only by a value outside the enum.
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
        // Quiet holds back only plain Log lines, and only from stderr.
        if (s.echo && !(s.quiet && type == LogType::Log))
            std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s [%s] %s\n", LocalTimestamp().c_str(), tag, message.c_str());
            if (!stackTrace.empty()) std::fprintf(s.file, "%s\n", stackTrace.c_str());
            // Flushed after each message so that it has left the process's buffer if the program
            // dies next.
            std::fflush(s.file);
            // Checked after writing, so the message that crosses the limit stays whole in the old
            // file.
            if (std::ftell(s.file) >= kMaxFileBytes) {
                std::fclose(s.file);
                s.file = OpenBounded(s.path);
            }
        }
        // A listener that logs must not recurse into the listeners again.
        if (t_dispatching) return;
        // Copied so that listeners run without the lock and may add or remove listeners
        // themselves. One removed after this point still receives the current message.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    t_dispatching = true;
    for (auto& l : listeners) l(message, stackTrace, type);
    t_dispatching = false;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again after removal, so an old id cannot remove a
    // newer listener.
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
    // Kept because Write needs the path to reopen the file when it reaches the limit.
    s.path = path;
    s.file = path.empty() ? nullptr : OpenBounded(path);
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
