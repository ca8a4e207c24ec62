/*
 * Carries out JSON requests on a desktop computer and sends JSON answers back to an engine object.
 * SendMessageToNative parses a request, and Dispatch finds its action in a table and runs the
 * handler, whose field readers throw BadField on a wrong type. Answers go through Deliver, which
 * posts them to the runtime. Poll runs from a frame hook, logs due notifications and sends network
 * changes unasked. Posted answers and alert callbacks first check _alive, since the plugin may be
 * destroyed before they run.
 */
#include "platform/host/DesktopHostPlugin.h"

#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefab/JsonDocument.h"
#include "platform/host/HostDeviceFacts.h"
#include "platform/host/HostEnvelope.h"
#include "platform/host/HostNetworkStatus.h"
#include "platform/host/HostProgramFinder.h"
#include "platform/host/HostSignature.h"

namespace host {

namespace {
const char* const kTag = "[DesktopHost] ";

// Thrown by the field readers and by handlers that refuse a value; Dispatch catches it and turns
// it into a log line and, for answered actions, a failure answer.
struct BadField {
    std::string message;
};

// An explicit null counts as missing. The pointer refers into `fields`, so it is valid only as
// long as the request is.
const nlohmann::json* Field(const nlohmann::json& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() || it->is_null() ? nullptr : &*it;
}

// Missing fields read as their defaults; a field of another type makes the request unreadable.
std::string Text(const nlohmann::json& fields, const char* key) {
    const auto* v = Field(fields, key);
    if (!v) return {};
    if (!v->is_string()) throw BadField{std::string("\"") + key + "\" should be a string"};
    return v->get<std::string>();
}

int32_t Number(const nlohmann::json& fields, const char* key) {
    const auto* v = Field(fields, key);
    if (!v) return 0;
    // The range is checked before converting, so 3000000000 is refused instead of wrapping to a
    // negative number. A value written as 5.0 is refused too, since JSON parsing makes it a float.
    if (!v->is_number_integer() || *v < INT32_MIN || *v > INT32_MAX)
        throw BadField{std::string("\"") + key + "\" should be a 32-bit integer"};
    return v->get<int32_t>();
}

std::vector<std::string> Names(const nlohmann::json& fields, const char* key) {
    std::vector<std::string> names;
    const auto* v = Field(fields, key);
    if (!v) return names;
    if (!v->is_array())
        throw BadField{std::string("\"") + key + "\" should be an array of strings"};
    // One item of another type rejects the whole list; no shortened list is returned.
    for (const auto& item : *v) {
        if (!item.is_string())
            throw BadField{std::string("\"") + key + "\" should be an array of strings"};
        names.push_back(item.get<std::string>());
    }
    return names;
}

std::string FolderFor(const DesktopHostOptions& options) {
    return options.folder.empty() ? engine::Application::persistentDataPath() + "/native_host"
                                  : options.folder;
}
}  // namespace

// Each entry pairs a handler with a flag telling whether the caller expects an answer. Dispatch
// reads the flag only for a bad field: an unanswered action then just logs it. On the normal path
// the handler itself decides whether to reply, so flag and handler have to agree.
const std::map<std::string, DesktopHostPlugin::Entry>& DesktopHostPlugin::Actions() {
    using P = DesktopHostPlugin;
    static const std::map<std::string, Entry> actions = {
        {"INITIALIZE", {&P::Initialize, true}},
        {"GET_NETWORK_STATUS", {&P::GetNetworkStatus, true}},
        {"SHOW_ALERT", {&P::ShowAlert, true}},
        {"GET_LANGUAGE", {&P::GetLanguage, true}},
        {"GET_FREE_SPACE_MB", {&P::GetFreeSpaceMb, true}},
        {"IS_INSTALLED", {&P::IsInstalled, true}},
        {"GET_PERMISSION_GRANT_TYPE", {&P::GetPermissionGrantType, true}},
        {"GET_ALL_UNGRANTED_PERMISSIONS", {&P::GetAllUngrantedPermissions, true}},
        {"REQUEST_PERMISSIONS", {&P::RequestPermissions, true}},
        {"GET_SCHEME_DATA", {&P::GetSchemeData, true}},
        {"GET_STIMER", {&P::GetSignature, true}},
        {"GET_KEYCHAIN_VALUE", {&P::GetKeychainValue, true}},
        {"GET_SHARED_VALUE", {&P::GetSharedValue, true}},
        // Services this computer does not have: answered, with an error.
        {"GET_PUSH_ID", {&P::NotAvailable, true}},
        {"INIT_APPLE_ACCOUNT", {&P::NotAvailable, true}},
        {"LOGIN_APPLE_ACCOUNT", {&P::NotAvailable, true}},
        {"UUID_WITH_KEYCHAIN", {&P::NotAvailable, true}},
        {"ENABLE_SECURE_DISPLAY", {&P::NotAvailable, true}},
        {"OPEN_APP_DETAIL", {&P::NotAvailable, true}},
        {"IN_APP_UPDATE_INSTALL_IMMEDIATE", {&P::NotAvailable, true}},
        {"IN_APP_UPDATE_INSTALL_FLEXIBLE", {&P::NotAvailable, true}},
        {"GET_AND_CLEAR_DEEPLINK", {&P::NotAvailable, true}},
        {"GET_ATT_STATUS", {&P::NotAvailable, true}},
        {"REQUEST_ATT", {&P::NotAvailable, true}},
        {"GET_IDFA", {&P::NotAvailable, true}},
        // Carried out without an answer.
        {"SET_TEXT_TO_SYSTEM_CLIPBOARD", {&P::SetTextToClipboard, false}},
        {"LOCAL_NOTIFICATION_ADD", {&P::AddLocalNotification, false}},
        {"LOCAL_NOTIFICATION_CANCEL", {&P::CancelLocalNotification, false}},
        {"LOCAL_NOTIFICATION_ALL_CANCEL", {&P::CancelLocalNotificationAll, false}},
        {"CLEAR_SCHEME_DATA", {&P::ClearSchemeData, false}},
        {"SET_KEYCHAIN_VALUE", {&P::SetKeychainValue, false}},
        {"SET_SHARED_VALUE", {&P::SetSharedValue, false}},
        {"SET_RESERVED_WORD", {&P::SetReservedWord, false}},
        {"RISE_CRASH", {&P::RiseCrash, false}},
        {"APNS_NOTIFICATION_REGIST", {&P::NoteOnly, false}},
        {"START_DEVICE_LOADING", {&P::NoteOnly, false}},
        {"STOP_DEVICE_LOADING", {&P::NoteOnly, false}},
        {"CLEAR_INSTALL_REFERRER", {&P::NoteOnly, false}},
        {"LOGOUT_APPLE_ACCOUNT", {&P::NoteOnly, false}},
    };
    return actions;
}

// Members are initialised in the order the class declares them, not the order written here.
// _folder reads _options, and _secure and _notifications read _folder, so the declarations must
// keep that order. Starting from the current network status means the first poll reports only a
// real change.
DesktopHostPlugin::DesktopHostPlugin(DesktopHostOptions options)
    : _options(std::move(options)),
      _runtime(&engine::Runtime::Current()),
      _folder(FolderFor(_options)),
      _secure(_folder),
      _notifications(_folder),
      _schemeData(_options.schemeData),
      _lastNetworkStatus(HostNetworkStatus::Current()),
      _lastPollFrame(_runtime->frameCount()) {
    // The hook holds a plain `this`, which is why the destructor has to remove it.
    _hookId = _runtime->AddHook(engine::FramePhase::Posts, [this] { Poll(); });
}

DesktopHostPlugin::~DesktopHostPlugin() {
    *_alive = false;
    // The runtime may have ended or been replaced before the plugin goes. Comparing addresses
    // first avoids calling through a pointer to a runtime that no longer exists.
    if (engine::Runtime::HasCurrent() && &engine::Runtime::Current() == _runtime)
        _runtime->RemoveHook(_hookId);
}

int64_t DesktopHostPlugin::Now() const {
    // A clock given in the options replaces the system clock for all notification times, both when
    // they are added and when they fall due.
    if (_options.clock) return _options.clock();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void DesktopHostPlugin::SendMessageToNative(const std::string& requestJson) {
    nlohmann::json request;
    if (!engine::JsonDocument("request").Parse(requestJson, request)) {
        // The text itself may carry keychain or shared values, so only its size is logged.
        engine::Log::Error(kTag + std::string("cannot read the request (") +
                           std::to_string(requestJson.size()) + " bytes): not a JSON object");
        // No action name could be read, so the answer goes out under "UNKNOWN".
        Fail("UNKNOWN", ERROR_UNREADABLE_REQUEST, "The request is not a JSON object.");
        return;
    }
    auto action = request.find("action");
    if (action == request.end() || !action->is_string()) {
        engine::Log::Error(kTag + std::string("request without an action name (") +
                           std::to_string(requestJson.size()) + " bytes)");
        Fail("UNKNOWN", ERROR_UNREADABLE_REQUEST, "The request has no \"action\" string.");
        return;
    }
    Dispatch(action->get<std::string>(), request);
}

void DesktopHostPlugin::Dispatch(const std::string& action, const nlohmann::json& fields) {
    auto it = Actions().find(action);
    if (it == Actions().end()) {
        engine::Log::Error(kTag + std::string("unknown action ") + action);
        Fail(action, ERROR_NOT_SUPPORTED, "Unknown action: " + action);
        return;
    }
    // The handlers read their fields before they change or send anything, so a BadField leaves no
    // request half carried out. A new handler should keep that order. Other exceptions are not
    // caught here.
    try {
        (this->*(it->second.handler))(Request{action, fields});
    } catch (const BadField& bad) {
        engine::Log::Error(kTag + action + ": " + bad.message);
        if (it->second.answered) Fail(action, ERROR_BAD_FIELD, bad.message);
    }
}

void DesktopHostPlugin::Send(const std::string& envelope) const {
    // An answer may hold keychain or shared values, so only its size is logged when nobody takes
    // it.
    if (!engine::SendMessage(RESPONSE_OBJECT, RESPONSE_METHOD, envelope))
        engine::Log::Warning(kTag + std::string("no ") + RESPONSE_OBJECT + " took an answer of " +
                             std::to_string(envelope.size()) + " bytes");
}

void DesktopHostPlugin::Deliver(std::string envelope) {
    // Only weak pointers to _alive are handed out, so lock() fails once the plugin and its member
    // are gone, and the lambda then leaves `this` alone.
    std::weak_ptr<bool> alive = _alive;
    _runtime->Post([this, alive, envelope = std::move(envelope)] {
        if (alive.lock()) Send(envelope);
    });
}

void DesktopHostPlugin::Reply(const Request& request, const nlohmann::json& data) {
    Deliver(HostEnvelope::Success(request.action, data));
}

void DesktopHostPlugin::Fail(const std::string& action, int32_t code, const std::string& message) {
    Deliver(HostEnvelope::Failure(action, code, message));
}

// Runs with every Posts phase but does its work only every pollFrames frames: with 30 and a last
// poll at frame 100, calls return early until frame 130. The lower bound of 1 also keeps a
// negative setting from becoming a huge unsigned number.
void DesktopHostPlugin::Poll() {
    if (_runtime->frameCount() <
        _lastPollFrame + static_cast<uint64_t>(std::max(1, _options.pollFrames)))
        return;
    _lastPollFrame = _runtime->frameCount();
    // Reserved words are filled in when a notification falls due, not when it is added, so a word
    // set in between still takes effect.
    for (const auto& n : _notifications.TakeDue(Now()))
        engine::Log::Info(kTag + std::string("local notification: ") +
                          ReplaceReservedWords(n.title) + ": " + ReplaceReservedWords(n.message));
    std::string status = HostNetworkStatus::Current();
    if (status == _lastNetworkStatus) return;
    // Remembered before sending, so each change is announced once, even if no object takes the
    // message.
    _lastNetworkStatus = status;
    Send(HostEnvelope::Success("ON_CHANGED_NETWORK_STATUS", {{"network_type", status}}));
}

// The words are applied one after another, so a later key can also match text that an earlier
// value brought in.
std::string DesktopHostPlugin::ReplaceReservedWords(std::string text) const {
    for (const auto& [key, value] : _reservedWords) {
        // An empty key would be found at every position, and the loop below would never end.
        if (key.empty()) continue;
        // The search goes on behind the inserted value, so a value containing its own key is not
        // expanded again: with "A" set to "AA", the text "A" becomes "AA" and the loop stops.
        for (size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

void DesktopHostPlugin::Initialize(const Request& r) {
    Reply(r, HostDeviceFacts::InitializeData(_folder));
}

void DesktopHostPlugin::GetNetworkStatus(const Request& r) {
    Reply(r, {{"network_type", HostNetworkStatus::Current()}});
}

void DesktopHostPlugin::ShowAlert(const Request& r) {
    std::string okay = Text(r.fields, "okay");
    std::string cancel = Text(r.fields, "cancel");
    // There is at least one button: a missing or empty "okay" falls back to "OK", and a cancel
    // button is added second only if it has a text.
    std::vector<std::string> buttons{okay.empty() ? "OK" : okay};
    if (!cancel.empty()) buttons.push_back(cancel);
    // The alert is answered after this handler has returned, so the lambda copies the action name
    // instead of keeping the request, and checks that the plugin still exists.
    std::weak_ptr<bool> alive = _alive;
    _runtime->ShowAlert(Text(r.fields, "title"), Text(r.fields, "message"), buttons,
                        [this, alive, action = r.action](int pressed) {
                            if (alive.lock())
                                Deliver(HostEnvelope::Success(action, {{"button", pressed}}));
                        });
}

void DesktopHostPlugin::SetTextToClipboard(const Request& r) {
    engine::Clipboard::Set(Text(r.fields, "text"));
}

void DesktopHostPlugin::GetLanguage(const Request& r) {
    Reply(r,
          {{"language", HostDeviceFacts::LanguageFromLocale(engine::DeviceInfo::systemLocale())}});
}

void DesktopHostPlugin::GetFreeSpaceMb(const Request& r) {
    Reply(r, {{"size", HostDeviceFacts::FreeSpaceMb(engine::Application::persistentDataPath())}});
}

void DesktopHostPlugin::IsInstalled(const Request& r) {
    std::string name = Text(r.fields, "package_name");
    // Anything but a plain name is refused before the search path is looked at, and the caller
    // gets a bad-field answer through Dispatch.
    if (!HostProgramFinder::IsPlainName(name))
        throw BadField{"\"package_name\" should be a plain program name"};
    Reply(r, {{"installed", HostProgramFinder::IsOnPath(name)}});
}

void DesktopHostPlugin::GetPermissionGrantType(const Request& r) {
    Text(r.fields, "permission_name");  // checked, though every permission is granted here
    Reply(r, {{"status", 0}});
}

void DesktopHostPlugin::GetAllUngrantedPermissions(const Request& r) {
    Reply(r, {{"permissions", nlohmann::json::array()}});
}

void DesktopHostPlugin::RequestPermissions(const Request& r) {
    // Only the number of names matters: a request for two permissions is answered with two entries
    // of status 0, whatever they are called.
    nlohmann::json result = nlohmann::json::array();
    for (size_t i = 0, n = Names(r.fields, "permissions").size(); i < n; ++i)
        result.push_back({{"status", 0}});
    Reply(r, {{"result", result}});
}

void DesktopHostPlugin::AddLocalNotification(const Request& r) {
    HostNotification n;
    n.alarm_id = Number(r.fields, "alarm_id");
    n.type = Number(r.fields, "type");
    // "time" is a delay in seconds, turned into an absolute time: 60 asked at 1000 is due at 1060.
    // The sum is 64-bit, so even the largest delay does not overflow. A missing "time" reads as 0
    // and makes the notification due at once.
    n.due = Now() + Number(r.fields, "time");
    n.title = Text(r.fields, "title");
    n.message = Text(r.fields, "message");
    n.counter = Number(r.fields, "counter");
    n.bg_image_name = Text(r.fields, "bg_image_name");
    n.title_color = Text(r.fields, "title_color");
    n.msg_color = Text(r.fields, "msg_color");
    n.title_size = Number(r.fields, "title_size");
    n.msg_size = Number(r.fields, "msg_size");
    // Added only after all fields have been read, so a request with one bad field stores nothing.
    _notifications.Add(n);
}

void DesktopHostPlugin::CancelLocalNotification(const Request& r) {
    // A notification is addressed by id and type together. A field left out reads as 0, so a
    // request without "type" addresses type 0.
    _notifications.Cancel(Number(r.fields, "alarm_id"), Number(r.fields, "type"));
}

void DesktopHostPlugin::CancelLocalNotificationAll(const Request&) {
    _notifications.CancelAll();
}

void DesktopHostPlugin::GetSchemeData(const Request& r) {
    // Reading does not use up the link; it is reported again until CLEAR_SCHEME_DATA empties it.
    Reply(r, {{"scheme_data", _schemeData}});
}

void DesktopHostPlugin::ClearSchemeData(const Request&) {
    // Clears the plugin's working copy; the link in _options stays as it was given.
    _schemeData.clear();
}

void DesktopHostPlugin::GetSignature(const Request& r) {
    // The running program's own file is hashed anew for each request. An empty result means it
    // could not be read, and the caller then gets a failure instead of an empty signature.
    auto signature = HostSignature::Sha256Hex(engine::Application::executablePath());
    if (!signature) {
        Fail(r.action, ERROR_FAILED, "The executable cannot be read.");
        return;
    }
    Reply(r, {{"stimer", *signature}});
}

void DesktopHostPlugin::GetKeychainValue(const Request& r) {
    // There is a single keychain value without a key, unlike the shared values, which are looked
    // up by name.
    Reply(r, {{"value", _secure.GetKeychainValue()}});
}

void DesktopHostPlugin::SetKeychainValue(const Request& r) {
    _secure.SetKeychainValue(Text(r.fields, "value"));
}

void DesktopHostPlugin::GetSharedValue(const Request& r) {
    Reply(r, {{"value", _secure.GetSharedValue(Text(r.fields, "key"))}});
}

void DesktopHostPlugin::SetSharedValue(const Request& r) {
    _secure.SetSharedValue(Text(r.fields, "key"), Text(r.fields, "value"));
}

void DesktopHostPlugin::SetReservedWord(const Request& r) {
    // Setting a key again replaces its value, also for notifications already waiting. An empty key
    // is stored but skipped by ReplaceReservedWords.
    _reservedWords[Text(r.fields, "word_key")] = Text(r.fields, "word_value");
}

void DesktopHostPlugin::RiseCrash(const Request&) {
    // With the switch off the request leaves only a log line, so the process can go on after it.
    if (!_options.crashOnRequest) {
        engine::Log::Error(kTag + std::string("RISE_CRASH asked; crashing is switched off"));
        return;
    }
    // On the next frame, so that the request's own log lines are written first.
    _runtime->Post([] {
        engine::Log::Error(kTag +
                           std::string("RISE_CRASH: ending the program as a native crash would"));
        // abort() ends the process with SIGABRT, without unwinding the stack or running static
        // destructors, so nothing after this point is saved or closed in order.
        std::abort();
    });
}

// One handler serves many table entries, because the answer takes its action name from the
// request. The caller gets a definite error instead of waiting for an answer.
void DesktopHostPlugin::NotAvailable(const Request& r) {
    Fail(r.action, ERROR_NOT_SUPPORTED, r.action + " is not available on this computer.");
}

void DesktopHostPlugin::NoteOnly(const Request& r) {
    // The request's fields are not read, so even malformed ones pass unnoticed, and no answer is
    // sent, in line with the table's flag for these actions.
    engine::Log::Info(kTag + r.action + ": nothing to do on this computer");
}

}  // namespace host
