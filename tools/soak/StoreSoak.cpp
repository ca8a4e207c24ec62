/*
 * Forks a writer, kills it after a random delay and checks the store it leaves, again and again on
 * the same store. KillOne runs one life and reads the acknowledged numbers from a pipe; Run keeps
 * the highest across lives and passes it to HoldsWrites. WriteNumber and HoldsWrites are two sides
 * of one rule, also used by the power-cut test, so a change to one needs the matching change in
 * the other. HoldsWrites closes its connections before the next fork, because an SQLite connection
 * must not be carried into a child.
 */
#include "tools/soak/StoreSoak.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace soak {

namespace {
// Reads whole 8-byte acknowledgements until the pipe is empty and closed (the child is dead).
int64_t DrainAcks(int fd, int64_t last) {
    int64_t value = 0;
    size_t have = 0;
    char buffer[8];
    for (;;) {
        ssize_t n = read(fd, buffer + have, sizeof buffer - have);
        // Zero means that every write end is closed, so the parent must have closed its own. A
        // number cut short by the end is dropped.
        if (n <= 0) return last;
        // A read may bring part of a number: 3 bytes and then 5 complete one.
        have += static_cast<size_t>(n);
        if (have == sizeof buffer) {
            std::memcpy(&value, buffer, sizeof value);
            last = value;
            have = 0;
        }
    }
}

// Opened for writing so that SQLite can recover from a log or journal the dead writer left before
// it checks. Without the create flag, a missing file fails instead of passing as an empty
// database.
bool IntegrityOk(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into `why` before the finalize
            // below. A sound database answers with the single row "ok".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            why = text ? text : "no answer";
            ok = why == "ok";
        } else {
            why = sqlite3_errmsg(db);
        }
        sqlite3_finalize(q);
    } else {
        why = "cannot open";
    }
    // Needed after a failed open too, which usually still leaves a handle; closing null does
    // nothing.
    sqlite3_close(db);
    return ok;
}
}  // namespace

StoreSoak::StoreSoak(Options options)
    : _options(std::move(options)),
      _path(_options.folder + "/settings.db"),
      _random(_options.seed) {}

// Ends only by _exit or the kill. _exit skips the exit handlers and the output buffers inherited
// from the parent.
void StoreSoak::Child(const std::string& path, int ackFd) {
    engine::SettingsStore::Options hold;
    hold.holdForRun = true;  // as the program keeps it
    engine::SettingsStore store(path, hold);
    if (store.locked() || !store.movedAside().empty()) _exit(3);
    // Goes on from what the store holds, not from what was acknowledged: if 121 was finished but
    // only 120 acknowledged, the next life starts at 122.
    for (int64_t n = store.GetInt("n") + 1;; ++n) {
        WriteNumber(store, n);
        // Only now is the write complete: it may be acknowledged.
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

int64_t StoreSoak::KillOne(std::string& error) {
    int ack[2];
    if (pipe(ack) != 0) return error = "cannot make a pipe", -1;
    const pid_t child = fork();
    if (child < 0) return error = "cannot fork", -1;
    if (child == 0) {
        close(ack[0]);
        Child(_path, ack[1]);
    }
    // While the parent held this end open, DrainAcks would never see the end of the pipe and would
    // hang.
    close(ack[1]);
    // The kill lands at a random moment after the first acknowledged write.
    pollfd first{ack[0], POLLIN, 0};
    // Also returns when the child exits early and the pipe closes. A child that stays silent is
    // killed anyway once the 5 seconds and the delay are over.
    poll(&first, 1, 5000);
    std::uniform_int_distribution<int> delay(0, _options.maxDelayUs);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(_random)));
    // A child that has already exited keeps its process number until waitpid, so the signal cannot
    // reach another process.
    kill(child, SIGKILL);
    // Numbers written before the kill stay in the pipe, so reading after it loses none.
    const int64_t last = DrainAcks(ack[0], 0);
    close(ack[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status))
        return error = "the writer stopped by itself (exit " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                       "): it could not open the store cleanly",
               -1;
    return last;
}

void StoreSoak::WriteNumber(engine::SettingsStore& store, int64_t n) {
    const int value = static_cast<int>(n);
    // The key goes first, so a kill between the two calls can leave k5 at 69 while n is still 68.
    // HoldsWrites allows this through `written`.
    store.SetInt("k" + std::to_string(n % KEYS), value);
    store.SetInt("n", value);
}

// The integrity check comes before the store is opened, since opening may move a bad file aside.
// `lost` stays 0 when a fault is found before "n" is read.
bool StoreSoak::HoldsWrites(const std::string& path, int64_t acknowledged, int64_t written,
                            std::string& error, int64_t* lost) {
    std::string why;
    if (lost) *lost = 0;
    if (!IntegrityOk(path, why)) return error = "integrity check: " + why, false;
    engine::SettingsStore store(path);
    if (!store.movedAside().empty()) return error = "the store was moved aside", false;
    const int64_t n = store.GetInt("n");
    if (lost) *lost = std::max<int64_t>(0, acknowledged - n);
    // With 100 acknowledged, k5 must hold at least 69, as (100 - 5) % 64 is 31 and 100 - 31 is 69.
    // With 10 acknowledged, k50 gives -14: no write has reached it yet. The added KEYS keeps the
    // remainder from going negative.
    for (int k = 0; k < KEYS; ++k) {
        // The last acknowledged write that went to this key.
        const int64_t last = acknowledged - ((acknowledged - k) % KEYS + KEYS) % KEYS;
        const int held = store.GetInt("k" + std::to_string(k), 0);
        if (last > 0 && held < last)
            return error = "key k" + std::to_string(k) + " holds " + std::to_string(held) +
                           " but write " + std::to_string(last) + " was acknowledged",
                   false;
        // With 100 acknowledged and 101 allowed, k37 may hold 37 or 101. Zero stands for a key not
        // yet written.
        if (held != 0 && (held % KEYS != k || held > written))
            return error = "key k" + std::to_string(k) + " holds " + std::to_string(held) +
                           ", which no write gave it",
                   false;
    }
    // Judged after the keys, so a lost write is reported by its key where one is short.
    if (n < acknowledged)
        return error = "n holds " + std::to_string(n) + " but write " +
                       std::to_string(acknowledged) + " was acknowledged",
               false;
    if (n > written)
        return error = "n holds " + std::to_string(n) + ", which no write gave it", false;
    return true;
}

bool StoreSoak::Run(std::string& error, const std::function<void(const Totals&)>& progress) {
    std::error_code ec;
    std::filesystem::create_directories(_options.folder, ec);
    engine::Log::SetEcho(false);
    for (int i = 0; i < _options.kills; ++i) {
        const int64_t last = KillOne(error);
        // Writes are numbered across lives: the highest acknowledged one counts them all.
        if (last > _totals.acknowledged) _totals.acknowledged = last;
        // A killed writer may have finished one write more than it could acknowledge.
        if (last < 0 ||
            !HoldsWrites(_path, _totals.acknowledged, _totals.acknowledged + 1, error)) {
            error = "kill " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        ++_totals.kills;
        if (progress && (_totals.kills % 500 == 0 || _totals.kills == _options.kills))
            progress(_totals);
    }
    return true;
}

}  // namespace soak
