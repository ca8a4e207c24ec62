/*
 * Keeps the waiting notifications in memory and mirrors them in notifications.json. The file is
 * read once, at construction; after that the list in memory leads, and a change to it writes the
 * whole file again. Nothing here watches the clock: a notification falls due only when a caller
 * passes the time to TakeDue.
 */
#include "platform/host/HostNotificationScheduler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/JsonValues.h"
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

// Missing optional fields read as their defaults; a field of the wrong kind or out of range
// makes the record unreadable.
bool Whole(const nlohmann::json& j, const char* key, bool required, int32_t& out) {
    auto it = j.find(key);
    // An absent key leaves out untouched, so the struct's default stands.
    if (it == j.end()) return !required;
    int value = 0;
    if (!engine::JsonValues::ToInt(*it, value)) return false;
    out = value;
    return true;
}

bool Text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool FromJson(const nlohmann::json& j, HostNotification& n) {
    if (!j.is_object()) return false;
    auto due = j.find("due");
    // The id, type and due time are required. The chain stops at the first bad field and may leave
    // n half filled, so n must not be used after false.
    return Whole(j, "alarm_id", true, n.alarm_id) && Whole(j, "type", true, n.type) &&
           due != j.end() && engine::JsonValues::ToInt64(*due, n.due) &&
           Text(j, "title", n.title) && Text(j, "message", n.message) &&
           Whole(j, "counter", false, n.counter) && Text(j, "bg_image_name", n.bg_image_name) &&
           Text(j, "title_color", n.title_color) && Text(j, "msg_color", n.msg_color) &&
           Whole(j, "title_size", false, n.title_size) && Whole(j, "msg_size", false, n.msg_size);
}
}  // namespace

// _path is built from _folder, so _folder must stay declared before it: members are initialised in
// declaration order.
HostNotificationScheduler::HostNotificationScheduler(std::string folder)
    : _folder(std::move(folder)), _path(_folder + "/notifications.json") {
    Load();
}

void HostNotificationScheduler::Load() {
    auto text = HostPrivateFile::Read(_path);
    // No file simply means nothing is waiting, as on a first start.
    if (!text) return;
    engine::JsonDocument reader(_path);
    nlohmann::json doc;
    bool ok = reader.Parse(*text, doc);
    if (ok) {
        auto pending = doc.find("pending");
        if (pending == doc.end() || !pending->is_array()) {
            ok = reader.Fail("pending", "expected an array");
        } else {
            for (size_t i = 0; ok && i < pending->size(); ++i) {
                HostNotification n;
                ok = FromJson((*pending)[i], n) ||
                     reader.Fail(engine::JsonDocument::Index("pending", i),
                                 "not a notification record");
                // This also pushes a record that was just refused; once ok is false the loop ends
                // and the clear below removes it.
                _pending.push_back(n);
            }
        }
    }
    if (!ok) {
        // One bad record drops the good ones too. The file itself stays as it is until the next
        // Save.
        _pending.clear();
        engine::Log::Error("[DesktopHost] " + reader.error() + "; its notifications are dropped");
    }
}

void HostNotificationScheduler::Save() const {
    nlohmann::json doc = {{"pending", nlohmann::json::array()}};
    for (const auto& n : _pending) doc["pending"].push_back(ToJson(n));
    // A failed write is not reported to the caller, and the list then lives only in memory. Broken
    // UTF-8 is replaced, since dump would otherwise throw.
    if (HostPrivateFile::EnsureFolder(_folder))
        HostPrivateFile::Write(_path,
                               doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HostNotificationScheduler::Add(const HostNotification& notification) {
    // Id and type together form the key: adding (7, 1) replaces a waiting (7, 1) but leaves (7,
    // 2).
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
    // Returning here spares a file write on each call that finds nothing due.
    if (due.empty()) return due;
    // This test must match the one used for copying above, or notifications would be lost or
    // returned twice.
    std::erase_if(_pending, [&](const HostNotification& n) { return n.due <= now; });
    // The stable sort keeps the order of adding for equal times: dues of 30, 10, 30 come out as
    // 10, then both 30s as they were added.
    std::stable_sort(
        due.begin(), due.end(),
        [](const HostNotification& a, const HostNotification& b) { return a.due < b.due; });
    // Saved before the caller shows them, so that the next start does not load them again.
    Save();
    return due;
}

}  // namespace host
