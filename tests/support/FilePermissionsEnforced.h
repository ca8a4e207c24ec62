#pragma once
// While one of these lives, the calling thread is held to file permissions as an ordinary user is,
// also when the tests run as root: the capabilities that override them are taken out of this
// thread's effective set (and only this thread's) and put back at the end. Tests of unreadable or
// unwritable folders use it so they mean the same under root and under a user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class FilePermissionsEnforced {
  public:
    FilePermissionsEnforced() {
        _header.version = _LINUX_CAPABILITY_VERSION_3;
        _header.pid = 0;
        if (syscall(SYS_capget, &_header, _saved) != 0) return;
        __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        _ok = syscall(SYS_capset, &_header, lowered) == 0;
    }
    ~FilePermissionsEnforced() {
        if (_ok) syscall(SYS_capset, &_header, _saved);
    }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

    // False when this thread's capabilities could not be changed (the test should say so).
    bool ok() const { return _ok; }

  private:
    __user_cap_header_struct _header{};
    __user_cap_data_struct _saved[2]{};
    bool _ok = false;
};

}  // namespace testsupport
