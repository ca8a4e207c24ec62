#pragma once
// One local notification the host keeps until it is due.

#include <cstdint>
#include <string>

namespace host {

struct HostNotification {
    int32_t alarm_id = 0;
    int32_t type = 0;
    int64_t due = 0;  // wall-clock seconds since the Unix epoch
    std::string title;
    std::string message;
    int32_t counter = 0;
    std::string bg_image_name;
    std::string title_color;
    std::string msg_color;
    int32_t title_size = 0;
    int32_t msg_size = 0;
};

}  // namespace host
