#pragma once
// "Is this package installed?" on the desktop: is there a program of that name on the PATH.
// Only PATH's own directories are searched, and only plain names are accepted.

#include <string>

namespace host {

class HostProgramFinder {
  public:
    HostProgramFinder() = delete;
    // A plain file name: not empty, no "/", not "." or "..", no control characters.
    static bool IsPlainName(const std::string& name);
    // True when some directory of `pathList` (":"-separated) holds an executable file `name`.
    static bool IsOnPath(const std::string& name, const std::string& pathList);
    static bool IsOnPath(const std::string& name);
};

}  // namespace host
