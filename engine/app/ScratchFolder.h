#pragma once
// A fresh empty folder under the system's temporary folder, removed with everything in it when
// this goes: the data folder of a run that must not touch the player's own (a replay, autoplay).

#include <string>

namespace engine {

class ScratchFolder {
  public:
    // `prefix` starts the folder's name ("roadmend-replay"); empty path when none could be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

}  // namespace engine
