#pragma once
// What a power loss would leave on the disk at a moment of a recording: each file as it was at
// its last sync, then each later change to it dropped, made whole or torn (a write's 512-byte
// sectors each written, left as they were or filled with garbage), in the order they were made.
// A file created since the last folder sync may be gone altogether. Moments are visited in
// order, so a long recording is walked once.

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/soak/RecordingVfs.h"

namespace soak {

class PowerCutImages {
  public:
    static constexpr size_t SECTOR = 512;

    // `ops` and `files` as a RecordingVfs recorded them; both must outlive this.
    PowerCutImages(const std::vector<FileOp>& ops, const std::vector<std::string>& files);

    // The files left by a cut just before op number `cut` (no earlier than the last cut asked
    // for; ops().size() cuts after the last one), by full path; a file that would be gone is
    // absent.
    std::map<std::string, std::string> ImageAt(size_t cut, std::mt19937& random);

  private:
    struct FileState {
        std::string durable;                 // the content the disk holds for sure
        bool exists = false;                 // whether it holds the file at all
        bool named = false;                  // whether its name would survive
        std::vector<const FileOp*> pending;  // changes since its last sync
    };
    void Apply(const FileOp& op);
    static void ApplyWrite(std::string& content, const FileOp& op);
    static void ApplyTorn(std::string& content, const FileOp& op, std::mt19937& random);

    const std::vector<FileOp>& _ops;
    const std::vector<std::string>& _files;
    std::vector<FileState> _state;
    size_t _next = 0;
};

}  // namespace soak
