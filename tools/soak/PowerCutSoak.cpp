/*
 * Records one run of numbered store writes through RecordingVfs, then picks random moments in the
 * recorded operations and checks the disk image rebuilt for each. The acks join the two halves:
 * they pair each write number with the count of operations recorded when it returned, so a moment
 * tells which writes must have survived. Lives, moments and images draw from one generator in
 * turn, so adding or moving a draw changes what a seed gives. A bad store does not end the checks,
 * while an image that cannot be written does.
 */
#include "tools/soak/PowerCutSoak.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tools/soak/PowerCutImages.h"
#include "tools/soak/RecordingVfs.h"
#include "tools/soak/StoreSoak.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreName = "settings.db";
constexpr int kProgressEvery = 250;

// The moment each numbered write returned: the count of recorded operations by then.
struct Ack {
    size_t op;
    int64_t n;
};

// Empties the folder first, so that a log or journal of the cut before cannot be taken for part of
// this image. Each file lands under the last part of its recorded path.
bool WriteImage(const std::map<std::string, std::string>& image, const fs::path& folder,
                std::string& error) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) return error = "cannot make " + folder.string() + ": " + ec.message(), false;
    for (auto& [path, bytes] : image) {
        std::ofstream out(folder / fs::path(path).filename(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing here makes a full disk show as a failure; the stream's destructor would swallow
        // it. A file that could not be opened fails here too.
        if (!out.flush()) return error = "cannot write the image of " + path, false;
    }
    return true;
}

}  // namespace

PowerCutSoak::PowerCutSoak(Options options) : _options(std::move(options)) {}

bool PowerCutSoak::Run(std::string& error, const std::function<void(const Totals&)>& progress) {
    const fs::path folder(_options.folder), recorded = folder / "recorded", cut = folder / "cut";
    std::error_code ec;
    fs::remove_all(recorded, ec);
    fs::create_directories(recorded, ec);
    if (ec) return error = "cannot make " + recorded.string() + ": " + ec.message(), false;
    engine::Log::SetEcho(false);
    RecordingVfs vfs;
    if (!vfs.registered()) return error = "cannot register the recording file layer", false;

    std::mt19937 random(_options.seed);
    std::vector<Ack> acks;
    // The upper end is raised to at least 1, since the distribution needs a range that is not
    // reversed.
    std::uniform_int_distribution<int> life(1, std::max(1, _options.maxLife));
    // Each turn is one life of the store: it closes at the end of the turn, before the next one
    // opens it, while n carries on. If the first life made 400 writes, the second must find n at
    // 400.
    for (int64_t n = 0; n < _options.writes;) {
        engine::SettingsStore::Options open;
        open.holdForRun = true;  // as the program keeps it
        open.vfs = RecordingVfs::NAME;
        engine::SettingsStore store((recorded / kStoreName).string(), open);
        if (store.locked() || !store.movedAside().empty() || store.GetInt("n") != n)
            return error =
                       "the recorded store did not open cleanly after write " + std::to_string(n),
                   false;
        for (int i = life(random); i > 0 && n < _options.writes; --i) {
            StoreSoak::WriteNumber(store, ++n);
            // Counted after the write returned, so its operations all lie below this index. {12,
            // 3} means that the first 12 operations hold everything write 3 did.
            acks.push_back({vfs.ops().size(), n});
        }
    }
    _totals.ops = static_cast<int64_t>(vfs.ops().size());
    _totals.acknowledged = _options.writes;

    std::vector<size_t> moments(static_cast<size_t>(std::max(0, _options.cuts)));
    // Both ends can be drawn: 0 is before any operation, size() is after the last one.
    std::uniform_int_distribution<size_t> at(0, vfs.ops().size());
    for (size_t& m : moments) m = at(random);
    // With the moments rising, the first failure reported is also the earliest bad moment drawn.
    std::sort(moments.begin(), moments.end());
    PowerCutImages images(vfs.ops(), vfs.files());
    for (size_t i = 0; i < moments.size(); ++i) {
        const auto image = images.ImageAt(moments[i], random);
        if (!WriteImage(image, cut, error)) return false;
        // Writes that returned at or before the moment; the one under way may be there or not.
        auto done = std::upper_bound(acks.begin(), acks.end(), moments[i],
                                     [](size_t m, const Ack& a) { return m < a.op; });
        const int64_t acknowledged = done == acks.begin() ? 0 : std::prev(done)->n;
        std::string why;
        int64_t lost = 0;
        bool ok;
        if (!fs::exists(cut / kStoreName, ec)) {
            // The store's name never reached the disk: only right for a store never written.
            lost = acknowledged;
            ok = acknowledged == 0;
            why = "the store's file is gone";
        } else {
            ok = StoreSoak::HoldsWrites((cut / kStoreName).string(), acknowledged, acknowledged + 1,
                                        why, &lost);
        }
        ++_totals.cuts;
        if (!ok) {
            // A bad cut counts in one total only. `lost` is measured by "n" alone, so a failed
            // integrity check, or a key that is short while "n" is not, counts as damaged.
            lost > 0 ? ++_totals.losing : ++_totals.damaged;
            _totals.lostMost = std::max(_totals.lostMost, lost);
            if (error.empty()) {
                error = "cut " + std::to_string(i + 1) + " (before recorded operation " +
                        std::to_string(moments[i]) + " of " + std::to_string(_totals.ops) +
                        ", after write " + std::to_string(acknowledged) + " returned): " + why;
                // The message is built before this call, which may overwrite `why`.
                WriteImage(image, folder / "first-failure", why);
            }
        }
        // The last cut reports even off the step: 600 cuts report at 250, 500 and 600.
        if (progress && (_totals.cuts % kProgressEvery == 0 || i + 1 == moments.size()))
            progress(_totals);
    }
    // The caller must pass `error` in empty, since text already in it would count as a failure.
    return error.empty();
}

}  // namespace soak
