#pragma once
// Local notifications waiting to be shown, kept in the host's folder so that one set before the
// program quits is still shown (late) at the next start.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostNotification.h"

namespace host {

class HostNotificationScheduler {
  public:
    explicit HostNotificationScheduler(std::string folder);

    // Replaces a waiting one with the same id and type.
    void Add(const HostNotification& notification);
    // False when none was waiting.
    bool Cancel(int32_t alarmId, int32_t type);
    void CancelAll();
    // Removes and returns those due at `now`, earliest first.
    std::vector<HostNotification> TakeDue(int64_t now);
    size_t pendingCount() const { return _pending.size(); }

  private:
    void Load();
    void Save() const;

    std::string _folder, _path;
    std::vector<HostNotification> _pending;
};

}  // namespace host
