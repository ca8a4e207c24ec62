/*
 * Writes the notification's fields into the JSON object and into the log text. The base class has
 * already put "action" in the object, and ordered_json keeps insertion order, so the order of the
 * assignments is the order of the keys sent.
 */
#include "framework/native/TvlNativeCallData_AddLocalNotification.h"

#include <nlohmann/json.hpp>

namespace TVL_Common {

void TvlNativeCallData_AddLocalNotification::WriteFields(nlohmann::ordered_json& out) const {
    out["alarm_id"] = alarm_id;
    out["time"] = time;
    out["title"] = title;
    out["message"] = message;
    out["counter"] = counter;
    out["type"] = type;
    out["bg_image_name"] = bg_image_name;
    out["title_color"] = title_color;
    out["msg_color"] = msg_color;
    out["title_size"] = title_size;
    out["msg_size"] = msg_size;
}

// Zero and empty fields are listed too: an untouched record still shows "time: 0" and a bare
// "title: " label.
std::string TvlNativeCallData_AddLocalNotification::ToString() const {
    return TextForm({{"action: ", action},
                     {"alarm_id: ", std::to_string(alarm_id)},
                     {"time: ", std::to_string(time)},
                     {"title: ", title},
                     {"message: ", message},
                     {"counter: ", std::to_string(counter)},
                     {"type: ", std::to_string(type)},
                     {"bg_image_name: ", bg_image_name},
                     {"title_color: ", title_color},
                     {"msg_color: ", msg_color},
                     {"title_size: ", std::to_string(title_size)},
                     {"msg_size: ", std::to_string(msg_size)}});
}

}  // namespace TVL_Common
