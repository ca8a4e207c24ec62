#include "platform/host/HostNotificationScheduler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/host/HostPrivateFile.h"

namespace host {

namespace {
nlohmann::json ToJson(const HostNotification& n) {
    return {{"alarm_id", n.alarm_id},
            {"type", n.type},
            {"due", n.due},
            {"title", n.title},
            {"message", n.message},
            {"counter", n.counter},
            {"bg_image_name", n.bg_image_name},
            {"title_color", n.title_color},
            {"msg_color", n.msg_color},
            {"title_size", n.title_size},
            {"msg_size", n.msg_size}};
}

HostNotification FromJson(const nlohmann::json& j) {
    HostNotification n;
    n.alarm_id = j.at("alarm_id").get<int32_t>();
    n.type = j.at("type").get<int32_t>();
    n.due = j.at("due").get<int64_t>();
    n.title = j.value("title", "");
    n.message = j.value("message", "");
    n.counter = j.value("counter", 0);
    n.bg_image_name = j.value("bg_image_name", "");
    n.title_color = j.value("title_color", "");
    n.msg_color = j.value("msg_color", "");
    n.title_size = j.value("title_size", 0);
    n.msg_size = j.value("msg_size", 0);
    return n;
}
}  // namespace

HostNotificationScheduler::HostNotificationScheduler(std::string folder)
    : _folder(std::move(folder)), _path(_folder + "/notifications.json") {
    Load();
}

void HostNotificationScheduler::Load() {
    auto text = HostPrivateFile::Read(_path);
    if (!text) return;
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& item : doc.at("pending")) _pending.push_back(FromJson(item));
    } catch (const nlohmann::json::exception& e) {
        _pending.clear();
        engine::Log::Error("[DesktopHost] " + _path + " cannot be read (" + e.what() +
                           "); its notifications are dropped");
    }
}

void HostNotificationScheduler::Save() const {
    nlohmann::json doc = {{"pending", nlohmann::json::array()}};
    for (const auto& n : _pending) doc["pending"].push_back(ToJson(n));
    if (HostPrivateFile::EnsureFolder(_folder))
        HostPrivateFile::Write(_path,
                               doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HostNotificationScheduler::Add(const HostNotification& notification) {
    std::erase_if(_pending, [&](const HostNotification& n) {
        return n.alarm_id == notification.alarm_id && n.type == notification.type;
    });
    _pending.push_back(notification);
    Save();
}

bool HostNotificationScheduler::Cancel(int32_t alarmId, int32_t type) {
    auto removed = std::erase_if(_pending, [&](const HostNotification& n) {
        return n.alarm_id == alarmId && n.type == type;
    });
    if (removed) Save();
    return removed > 0;
}

void HostNotificationScheduler::CancelAll() {
    _pending.clear();
    Save();
}

std::vector<HostNotification> HostNotificationScheduler::TakeDue(int64_t now) {
    std::vector<HostNotification> due;
    for (const auto& n : _pending)
        if (n.due <= now) due.push_back(n);
    if (due.empty()) return due;
    std::erase_if(_pending, [&](const HostNotification& n) { return n.due <= now; });
    std::stable_sort(
        due.begin(), due.end(),
        [](const HostNotification& a, const HostNotification& b) { return a.due < b.due; });
    Save();
    return due;
}

}  // namespace host
