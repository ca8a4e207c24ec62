/*
 * Replays recorded file operations into a state per file, and draws from it what a disk might hold
 * after a cut. Apply collects changes as pending until a sync moves them into the durable content.
 * ImageAt advances this state to the cut and then works on copies, so several images can be drawn
 * for the same cut. The state only moves forward, so cuts have to be asked for in rising order.
 */
#include "tools/soak/PowerCutImages.h"

#include <algorithm>

namespace soak {

namespace {

// COUNT is no fate but the limit for the random draw, so it must stay last.
enum class Fate { Dropped, Whole, Torn, COUNT };
enum class SectorFate { Written, Kept, Garbage };

// Grows the content when needed and fills the gap with zeros: 2 bytes put at offset 10 of a 3-byte
// file give 12 bytes, with zeros at 3 to 9.
void Put(std::string& content, size_t offset, const char* bytes, size_t count) {
    if (content.size() < offset + count) content.resize(offset + count, '\0');
    std::copy(bytes, bytes + count, content.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

PowerCutImages::PowerCutImages(const std::vector<FileOp>& ops,
                               const std::vector<std::string>& files)
    : _ops(ops), _files(files) {}

// A truncation can also lengthen the file, with zeros. Other kinds of operation leave the content
// alone.
void PowerCutImages::ApplyWrite(std::string& content, const FileOp& op) {
    if (op.kind == FileOp::Kind::Truncate)
        content.resize(static_cast<size_t>(op.offset), '\0');
    else if (op.kind == FileOp::Kind::Write)
        Put(content, static_cast<size_t>(op.offset), op.bytes.data(), op.bytes.size());
}

void PowerCutImages::ApplyTorn(std::string& content, const FileOp& op, std::mt19937& random) {
    // Only writes tear by sector; a truncation takes effect whole.
    if (op.kind != FileOp::Kind::Write) return ApplyWrite(content, op);
    std::uniform_int_distribution<int> pick(0, 3), byte(0, 255);
    const size_t start = static_cast<size_t>(op.offset), end = start + op.bytes.size();
    // Sectors on the disk, not of the write: a write that starts mid-sector tears there too.
    for (size_t at = start; at < end;) {
        // Cuts at the next sector boundary: 1000 bytes written at 700 are split into 700 to 1024,
        // 1024 to 1536 and 1536 to 1700.
        const size_t next = std::min(end, (at / SECTOR + 1) * SECTOR);
        // Of the four equally likely draws, two write the sector, one keeps the old bytes and one
        // leaves garbage.
        const int r = pick(random);
        const auto fate = r < 2    ? SectorFate::Written
                          : r == 2 ? SectorFate::Kept
                                   : SectorFate::Garbage;
        if (fate == SectorFate::Written) {
            Put(content, at, op.bytes.data() + (at - start), next - at);
        } else if (fate == SectorFate::Garbage) {
            std::string noise(next - at, '\0');
            for (char& c : noise) c = static_cast<char>(byte(random));
            Put(content, at, noise.data(), noise.size());
        }
        at = next;
    }
}

void PowerCutImages::Apply(const FileOp& op) {
    // Handled before the file index is looked at, because a folder sync concerns every file that
    // exists.
    if (op.kind == FileOp::Kind::FolderSync) {
        for (FileState& s : _state)
            if (s.exists) s.named = true;
        return;
    }
    if (op.file < 0) return;
    if (_state.size() <= static_cast<size_t>(op.file)) _state.resize(op.file + 1);
    FileState& s = _state[op.file];
    switch (op.kind) {
        case FileOp::Kind::Create:
            s = FileState{};
            s.exists = true;
            break;
        case FileOp::Kind::Write:
        case FileOp::Kind::Truncate:
            // A file that was there before the recording began: its name already lasts.
            if (!s.exists) s.exists = s.named = true;
            // Stores a pointer into the recording, so the list of operations must not grow or move
            // while this object is in use.
            s.pending.push_back(&op);
            break;
        case FileOp::Kind::Sync:
            // Applies the changes in recorded order, since later ones may overwrite earlier ones.
            // The file's name is not made lasting by this; that takes a folder sync.
            for (const FileOp* change : s.pending) ApplyWrite(s.durable, *change);
            s.pending.clear();
            break;
        case FileOp::Kind::Remove:
            // Unsynced removals are rare (the store keeps its log); both count as lasting.
            s = FileState{};
            break;
        case FileOp::Kind::FolderSync:
            break;
    }
}

std::map<std::string, std::string> PowerCutImages::ImageAt(size_t cut, std::mt19937& random) {
    // Continues from where the last call stopped, so each operation is applied once. An earlier
    // cut than last time applies nothing and gives the later state.
    for (cut = std::min(cut, _ops.size()); _next < cut; ++_next) Apply(_ops[_next]);
    std::map<std::string, std::string> image;
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> fate(0, static_cast<int>(Fate::COUNT) - 1);
    for (size_t i = 0; i < _state.size() && i < _files.size(); ++i) {
        const FileState& s = _state[i];
        // A file whose name is not yet lasting is missing from about half of the images.
        if (!s.exists || (!s.named && coin(random))) continue;
        std::string content = s.durable;
        // Each change draws its own fate, so a later one can survive when an earlier one is lost.
        // A dropped change matches neither test below.
        for (const FileOp* change : s.pending) {
            const auto f = static_cast<Fate>(fate(random));
            if (f == Fate::Whole) ApplyWrite(content, *change);
            if (f == Fate::Torn) ApplyTorn(content, *change, random);
        }
        image[_files[i]] = std::move(content);
    }
    return image;
}

}  // namespace soak
