#pragma once
// The desktop counterpart of the phone's native plugin: it carries out each native action on this
// computer and answers typed requests on a later frame with the envelope, sent as the named message
// "OnResponseCallback" to the scene object "TavrelResponseHandler". Requests the framework sends
// without awaiting an answer (clipboard, notifications, stored values, ...) are carried out
// silently, so that their answers can never be taken for the answer of a waiting typed request.
// It also watches reachability and announces changes as ON_CHANGED_NETWORK_STATUS.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/host/DesktopHostOptions.h"
#include "platform/host/HostNotificationScheduler.h"
#include "platform/host/HostPluginInstance.h"
#include "platform/host/HostSecureStore.h"

namespace engine {
class Runtime;
}

namespace host {

class DesktopHostPlugin : public HostPluginInstance {
  public:
    // Error codes of failed answers.
    static constexpr int32_t ERROR_UNREADABLE_REQUEST = 1;
    static constexpr int32_t ERROR_NOT_SUPPORTED = 2;
    static constexpr int32_t ERROR_BAD_FIELD = 3;
    static constexpr int32_t ERROR_FAILED = 4;

    static constexpr const char* RESPONSE_OBJECT = "TavrelResponseHandler";
    static constexpr const char* RESPONSE_METHOD = "OnResponseCallback";

    // Runs inside the current engine runtime (it needs its frames, data folder and services).
    explicit DesktopHostPlugin(DesktopHostOptions options);
    ~DesktopHostPlugin() override;
    DesktopHostPlugin(const DesktopHostPlugin&) = delete;
    DesktopHostPlugin& operator=(const DesktopHostPlugin&) = delete;

    void SendMessageToNative(const std::string& requestJson) override;

    const std::string& folder() const { return _folder; }
    const std::map<std::string, std::string>& reservedWords() const { return _reservedWords; }
    size_t pendingNotificationCount() const { return _notifications.pendingCount(); }

  private:
    struct Request {
        const std::string& action;
        const nlohmann::json& fields;
    };
    using Handler = void (DesktopHostPlugin::*)(const Request&);
    struct Entry {
        Handler handler;
        bool answered;  // typed requests get an answer; the others are carried out silently
    };
    static const std::map<std::string, Entry>& Actions();

    void Dispatch(const std::string& action, const nlohmann::json& fields);
    // Answers on the next frame (never from inside SendMessageToNative).
    void Deliver(std::string envelope);
    void Send(const std::string& envelope) const;
    void Reply(const Request& request, const nlohmann::json& data);
    void Fail(const std::string& action, int32_t code, const std::string& message);
    void Poll();
    int64_t Now() const;
    std::string ReplaceReservedWords(std::string text) const;

    void Initialize(const Request& r);
    void GetNetworkStatus(const Request& r);
    void ShowAlert(const Request& r);
    void SetTextToClipboard(const Request& r);
    void GetLanguage(const Request& r);
    void GetFreeSpaceMb(const Request& r);
    void IsInstalled(const Request& r);
    void GetPermissionGrantType(const Request& r);
    void GetAllUngrantedPermissions(const Request& r);
    void RequestPermissions(const Request& r);
    void AddLocalNotification(const Request& r);
    void CancelLocalNotification(const Request& r);
    void CancelLocalNotificationAll(const Request& r);
    void GetSchemeData(const Request& r);
    void ClearSchemeData(const Request& r);
    void GetSignature(const Request& r);
    void GetKeychainValue(const Request& r);
    void SetKeychainValue(const Request& r);
    void GetSharedValue(const Request& r);
    void SetSharedValue(const Request& r);
    void SetReservedWord(const Request& r);
    void RiseCrash(const Request& r);
    void NotAvailable(const Request& r);
    void NoteOnly(const Request& r);

    DesktopHostOptions _options;
    engine::Runtime* _runtime;
    std::string _folder;
    HostSecureStore _secure;
    HostNotificationScheduler _notifications;
    std::map<std::string, std::string> _reservedWords;
    std::string _schemeData;
    std::string _lastNetworkStatus;
    uint64_t _lastPollFrame = 0;
    int _hookId = 0;
    // Posted answers and alert callbacks check this before touching the plugin.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace host
