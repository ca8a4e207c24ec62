/*
 * Turns calls from the game into JSON requests to the host plugin and brings the answers back
 * through callbacks. A typical method checks the platform, fills a record, wraps it in a call
 * object and passes it to SendPlain (success flag only) or AskValue (flag and value), which use
 * the shared response channel. Methods whose answer is kept or needs its own rules talk to the
 * channel directly. Initialize comes first: it sets the platform the checks compare with,
 * registers the listeners for pushed events and fetches the device data. InitAppleAccount has to
 * be answered before LoginAppleAccount can send anything.
 */
#include "framework/native/TavrelNativeExtension.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/native/TavrelResponseHandler.h"
#include "framework/native/TvlNativeCall.h"
#include "framework/native/TvlNativeCallData_AddLocalNotification.h"
#include "framework/native/TvlNativeCallData_CancelLocalNotification.h"
#include "framework/native/TvlNativeCallData_GetPermissionGrantType.h"
#include "framework/native/TvlNativeCallData_GetSharedValue.h"
#include "framework/native/TvlNativeCallData_Init.h"
#include "framework/native/TvlNativeCallData_IsInstalled.h"
#include "framework/native/TvlNativeCallData_LoginAppleAccount.h"
#include "framework/native/TvlNativeCallData_RequestPermissions.h"
#include "framework/native/TvlNativeCallData_SetKeychainValue.h"
#include "framework/native/TvlNativeCallData_SetReservedWord.h"
#include "framework/native/TvlNativeCallData_SetSharedValue.h"
#include "framework/native/TvlNativeCallData_SetTextToClipboard.h"
#include "framework/native/TvlNativeCallData_ShowAlert.h"
#include "framework/native/TvlNativeCallSimple.h"
#include "framework/native/TvlNativeNotSupportException.h"
#include "framework/native/TvlNativeResult_AllUngrantedPermissions.h"
#include "framework/native/TvlNativeResult_FreeStorageSize.h"
#include "framework/native/TvlNativeResult_InAppUpdateDownloaded.h"
#include "framework/native/TvlNativeResult_Installed.h"
#include "framework/native/TvlNativeResult_KeychainValue.h"
#include "framework/native/TvlNativeResult_Language.h"
#include "framework/native/TvlNativeResult_LoginAppleAccount.h"
#include "framework/native/TvlNativeResult_Network.h"
#include "framework/native/TvlNativeResult_PermissionGrantType.h"
#include "framework/native/TvlNativeResult_PushId.h"
#include "framework/native/TvlNativeResult_RequestPermissions.h"
#include "framework/native/TvlNativeResult_STimer.h"
#include "framework/native/TvlNativeResult_SchemeData.h"
#include "framework/native/TvlNativeResult_ShowAlert.h"
#include "framework/native/TvlNativeSecret.h"
#include "framework/native/TvlPluginLogger.h"
#include "platform/host/HostNetworkStatus.h"

using TvlEnums::EPlatformType;
using TvlNativeExtention::EAppleAccountStatus;
using namespace TVL_Common;

namespace {
// Log lines carry this name, which differs from the C++ class name; search the log for this
// spelling.
const char* const kClass = "TvlNativeExtension";
// Stands in when ShowAlert is given an empty okay label.
const char* const kDefaultOkayLabel = "확인";
// Compared with the major version only: 12 is refused by LoginAppleAccount, 13 passes.
constexpr int kFirstIosWithAppleSignIn = 13;

std::string TF(bool value) {
    return value ? "True" : "False";
}

// Builds log text: the label "permissions: " with A and B gives "permissions: [A, B]", and an
// empty list gives "permissions: []". toText has to return a std::string, because its result is
// appended to a plain character literal.
template <typename Names, typename ToText>
std::string JoinedList(const char* label, const Names& names, ToText toText) {
    std::string text = std::string(label) + "[";
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + toText(names[i]);
    return text + "]";
}

// The iOS major version when running on an iPhone; absent elsewhere or when it cannot be read.
std::optional<int> IosMajorVersion() {
    // Asks the engine for the real platform instead of reading _platform, so the result does not
    // depend on what Initialize was told.
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer)
        return std::nullopt;
    const std::string os = engine::DeviceInfo::operatingSystem();
    // Skips the system's name and reads the first number. For "iPhone OS 13.4" the first digit is
    // at index 10, and atoi reads 13 and stops at the dot.
    auto digit = os.find_first_of("0123456789");
    if (digit == std::string::npos) return std::nullopt;
    return std::atoi(os.c_str() + digit);
}

// Looked up at each use, so this class holds no pointer to the channel that could outlast it.
TavrelResponseHandler& Channel() {
    return *TavrelResponseHandler::Instance();
}
}  // namespace

// The extension is part of the current runtime's state, so its platform, device data and account
// record are not carried into another runtime. The log colour is registered again at each call,
// before the object is handed out.
TavrelNativeExtension& TavrelNativeExtension::Instance() {
    TvlPluginLogger::RegisterColor(PLUGIN_NAME, LOG_COLOR);
    return engine::RuntimeState<TavrelNativeExtension>();
}

// Kept as a runtime state entry of its own, outside the extension object. The local struct gives
// the event a distinct type to be looked up by.
engine::Event<const std::string&>& TavrelNativeExtension::OnChangedNetworkStatus() {
    struct NetworkStatusEvent {
        engine::Event<const std::string&> event;
    };
    return engine::RuntimeState<NetworkStatusEvent>().event;
}

const TvlNativeResult_Base& TavrelNativeExtension::LastError() const {
    return Channel().LastError();
}

void TavrelNativeExtension::Line(const std::string& funcName, const std::string& msg) {
    TvlPluginLogger::Verbose(PLUGIN_NAME, kClass, funcName, msg);
}

// A wrong platform is reported by an exception, not through the callback: the caller's callback is
// not invoked and nothing is sent. The comparison is with the platform given to Initialize, not
// the one the engine detects.
void TavrelNativeExtension::Require(EPlatformType platform, const std::string& message) const {
    if (_platform != platform) throw TvlNativeNotSupportException(message);
}

// Sends an action whose answer is just success or failure. `record` serves only the log line,
// since `call` already carries the data; pass null for an action without parameters. An empty
// callback is allowed, and the end line is still written.
void TavrelNativeExtension::SendPlain(const std::string& funcName, const ITvlNativeCall& call,
                                      const TvlNativeCallData_Base* record,
                                      bool inMultipleSendingEnable,
                                      SuccessCallback onResponseCallback) {
    if (record) Line(funcName, "Call | " + record->ToString());
    // `call` is a local of the calling method, so this pointer is good only until that method
    // returns; the answer handler must not use it.
    Channel().SendRequest(
        &call,
        [funcName, cb = std::move(onResponseCallback)](bool result) {
            // The name is captured by value because the answer may come after the caller's string
            // is gone.
            Line(funcName, "End. result: " + TF(result));
            if (cb) cb(result);
        },
        inMultipleSendingEnable);
}

// Sends an action that answers with a record of type T and reduces that record to one value V.
// With no answer the callback gets (false, nullValue). With an answer it gets the extracted value,
// even if the error code is not 0, so callers must look at the flag before trusting the value.
// `endLine` shapes the log text separately, which lets a method mask or shorten what is logged
// without changing what the callback receives.
template <typename T, typename V, typename Callback>
void TavrelNativeExtension::AskValue(const std::string& funcName, const ITvlNativeCall& call,
                                     const TvlNativeCallData_Base* record, V nullValue,
                                     std::function<V(const T&)> value,
                                     std::function<std::string(bool, const V&)> endLine,
                                     Callback onResponseCallback, const char* nullLine) {
    if (record) Line(funcName, "Call | " + record->ToString());
    // Copies the functions, the name and nullValue into the handler, since the parameters end with
    // this call while the answer may still be out.
    Channel().SendRequest<T>(&call, [=](std::shared_ptr<T> result) {
        if (!result) {
            Line(funcName, nullLine);
            if (onResponseCallback) onResponseCallback(false, nullValue);
            return;
        }
        const bool success = result->ErrorCode() == 0;
        // Runs for failed answers too, and before the log line and the callback. An extractor with
        // side effects must therefore test the error code itself, as the one in GetFreeSpaceMb
        // does.
        V v = value(*result);
        Line(funcName, endLine(success, v));
        if (onResponseCallback) onResponseCallback(success, v);
    });
}

// ---- start-up and network ----

void TavrelNativeExtension::Initialize(SuccessCallback onResponseCallback,
                                       const std::string& mainActivityClassName,
                                       EPlatformType platform) {
    Line("Initialize", "Begin. mainActivityClassName: " + mainActivityClassName +
                           ", platform: " + TvlEnums::ToString(platform));
    // Set before the plugin is started, so the platform checks follow the new value even if
    // InitPlugin fails.
    _platform = platform;
    TavrelResponseHandler& channel = Channel();
    // On failure the method stops here: the listeners stay as they were, no request goes out and
    // _deviceData keeps its earlier value.
    if (!channel.InitPlugin(platform)) {
        if (onResponseCallback) onResponseCallback(false);
        return;
    }
    // Clears what an earlier Initialize registered, so a repeated call does not leave old handlers
    // beside the new ones.
    channel.RemoveAllListeners();
    // Both listeners are in place before the INITIALIZE request is sent, so an event pushed while
    // the answer is still out has a handler.
    channel.AddListener(ETvlNativeAction::ON_CHANGED_NETWORK_STATUS,
                        [this](const std::string& json) { _OnChangedNetworkStatus(json); });
    channel.AddListener(ETvlNativeAction::IN_APP_UPDATE_DOWNLOAD,
                        [this](const std::string& json) { _OnInAppUpdateDownLoaded(json); });
    TvlNativeCallData_Init record(ToString(ETvlNativeAction::INITIALIZE));
    // Filled in before the record is wrapped in a call; the other methods with parameters keep the
    // same order.
    record.main_activity_name = mainActivityClassName;
    TvlNativeCall<TvlNativeCallData_Init> call(record);
    channel.SendRequest<TvlNativeDeviceData>(
        &call,
        [this, cb = std::move(onResponseCallback)](std::shared_ptr<TvlNativeDeviceData> result) {
            // Replaced by whatever came back: a missing answer clears the device data, and an
            // answer with an error code is still stored. This happens before the callback, which
            // can therefore already read the new data.
            _deviceData = result;
            Line("Initialize", "End. result: " + (result ? result->ToString() : std::string()));
            if (cb) cb(result && result->ErrorCode() == 0);
        });
}

// Works from the engine's reachability alone and sends nothing to the host.
std::string TavrelNativeExtension::_GetNetworkStatus() const {
    return host::HostNetworkStatus::FromReachability(engine::Application::internetReachability());
}

std::string TavrelNativeExtension::GetNetworkStatus() {
    Line("GetNetworkStatus", "Begin");
    // Returns the channel's status directly, without a callback and without a platform check,
    // unlike the overload below.
    std::string status = Channel().GetNetworkStatus();
    Line("GetNetworkStatus", "End. status: " + status);
    return status;
}

void TavrelNativeExtension::GetNetworkStatus(TextCallback onResponseCallback) {
    Line("GetNetworkStatus", "Begin");
    // Editor and iOS are answered from the engine, and the callback runs before this method
    // returns. On Android the host is asked and the callback waits for its answer. A caller must
    // cope with both orders.
    if (_platform == EPlatformType::Editor || _platform == EPlatformType::iOS) {
        std::string status = _GetNetworkStatus();
        Line("GetNetworkStatus", "End. status: " + status);
        if (onResponseCallback) onResponseCallback(true, status);
        return;
    }
    // Reached by a platform that is none of the three handled here; it gets an exception and no
    // callback.
    if (_platform != EPlatformType::Android)
        throw TvlNativeNotSupportException("Invalid platform.");
    TvlNativeCallSimple call(ETvlNativeAction::GET_NETWORK_STATUS);
    AskValue<TvlNativeResult_Network, std::string>(
        "GetNetworkStatus", call, nullptr, std::string(),
        [](const auto& r) { return r.NetworkType(); },
        [](bool s, const std::string& v) { return "End. result: " + TF(s) + ", status: " + v; },
        std::move(onResponseCallback));
}

// Handles a status pushed by the host. Text that cannot be read is logged and dropped, so
// subscribers hear nothing about it; otherwise they get the network type as text.
void TavrelNativeExtension::_OnChangedNetworkStatus(const std::string& jsonToken) {
    TvlNativeResult_Network result;
    if (!result.Read(jsonToken)) {
        engine::Log::Error("[TavrelNativeExtension.OnChangeNetworkStatus] Result is null.");
        return;
    }
    if (auto& changed = OnChangedNetworkStatus(); !changed.empty())
        changed.Invoke(result.NetworkType());
}

void TavrelNativeExtension::_OnInAppUpdateDownLoaded(const std::string& jsonToken) {
    Line("_OnInAppUpdateDownLoaded", "Begin. jsonToken: " + jsonToken);
    TvlNativeResult_InAppUpdateDownloaded result;
    std::string problem;
    if (!result.Read(jsonToken, &problem)) {
        engine::Log::Error("[TavrelNativeExtension._OnInAppUpdateDownLoaded] Result is null. " +
                           problem);
        return;
    }
    // The device data may be missing, because this listener is registered before the INITIALIZE
    // answer arrives; the mark is then skipped.
    if (result.IsDownloaded() && _deviceData) _deviceData->InAppUpdateDownloaded();
    // Called for each message that could be read, whatever IsDownloaded says and whether or not
    // device data exists.
    if (OnInAppUpdateDownloaded) OnInAppUpdateDownloaded();
}

// ---- local notifications and clipboard ----

void TavrelNativeExtension::AddLocalNotification(SuccessCallback onResponseCallback, int32_t inId,
                                                 int32_t inTimeSec, const std::string& inTitle,
                                                 const std::string& inMessage, int32_t inCounter,
                                                 int32_t inType, const std::string& inBgImageName,
                                                 const std::string& inTitleColor,
                                                 const std::string& inMsgColor, int32_t titleSize,
                                                 int32_t msgSize) {
    Line("AddLocalNotification", "Begin");
    TvlNativeCallData_AddLocalNotification record(
        ToString(ETvlNativeAction::LOCAL_NOTIFICATION_ADD));
    record.alarm_id = inId;
    record.time = inTimeSec;
    record.title = inTitle;
    record.message = inMessage;
    record.counter = inCounter;
    record.type = inType;
    record.bg_image_name = inBgImageName;
    record.title_color = inTitleColor;
    record.msg_color = inMsgColor;
    record.title_size = titleSize;
    record.msg_size = msgSize;
    TvlNativeCall<TvlNativeCallData_AddLocalNotification> call(record);
    // Without a callback nobody waits for the outcome, so it may go out beside a waiting request.
    const bool multiple = !onResponseCallback;
    // `multiple` is worked out beforehand because the callback is moved in this call. Testing it
    // among the arguments would depend on the order in which they are evaluated.
    SendPlain("AddLocalNotification", call, &record, multiple, std::move(onResponseCallback));
}

void TavrelNativeExtension::CancelLocalNotification(SuccessCallback onResponseCallback,
                                                    int32_t inId, int32_t inType) {
    Line("CancelLocalNotification", "Begin");
    TvlNativeCallData_CancelLocalNotification record(
        ToString(ETvlNativeAction::LOCAL_NOTIFICATION_CANCEL));
    record.alarm_id = inId;
    record.type = inType;
    TvlNativeCall<TvlNativeCallData_CancelLocalNotification> call(record);
    // Allowed beside a waiting request even with a callback, unlike AddLocalNotification, which
    // allows it only without one.
    SendPlain("CancelLocalNotification", call, &record, true, std::move(onResponseCallback));
}

void TavrelNativeExtension::CancelLocalNotificationAll(SuccessCallback onResponseCallback) {
    Line("CancelLocalNotificationAll", "Begin");
    TvlNativeCallSimple call(ETvlNativeAction::LOCAL_NOTIFICATION_ALL_CANCEL);
    // No record is passed because the action has no parameters, so the log shows only the begin
    // and end lines.
    SendPlain("CancelLocalNotificationAll", call, nullptr, true, std::move(onResponseCallback));
}

void TavrelNativeExtension::SetTextToSystemClipboard(SuccessCallback onResponseCallback,
                                                     const std::string& inText) {
    Line("SetTextToSystemClipboard", "Begin");
    TvlNativeCallData_SetTextToClipboard record(
        ToString(ETvlNativeAction::SET_TEXT_TO_SYSTEM_CLIPBOARD));
    record.text = inText;
    TvlNativeCall<TvlNativeCallData_SetTextToClipboard> call(record);
    // Not allowed beside a waiting request, with or without a callback.
    SendPlain("SetTextToSystemClipboard", call, &record, false, std::move(onResponseCallback));
}

void TavrelNativeExtension::RegistAPNSNotification(SuccessCallback onResponseCallback) {
    Line("RegistAPNSNotification", "Begin");
    // The check comes before the call is built, so on another platform the only trace is the begin
    // line.
    Require(EPlatformType::iOS, "iOS Support Only. function: \"RegistAPNSNotification\"");
    TvlNativeCallSimple call(ETvlNativeAction::APNS_NOTIFICATION_REGIST);
    SendPlain("RegistAPNSNotification", call, nullptr, false, std::move(onResponseCallback));
}

// ---- alerts, push, scheme, signature, packages ----

void TavrelNativeExtension::ShowAlert(FlagCallback onResponseCallback, const std::string& inTitle,
                                      const std::string& inMessage, const std::string& inOkayLabel,
                                      const std::string& inCancelLabel) {
    Line("ShowAlert", "Begin");
    Require(EPlatformType::Android, "Android Support Only. function: \"ShowAlert\"");
    TvlNativeCallData_ShowAlert record(ToString(ETvlNativeAction::SHOW_ALERT));
    record.title = inTitle;
    record.message = inMessage;
    // Only the okay label has a default; an empty cancel label goes to the host as it is.
    record.okay = inOkayLabel.empty() ? kDefaultOkayLabel : inOkayLabel;
    record.cancel = inCancelLabel;
    TvlNativeCall<TvlNativeCallData_ShowAlert> call(record);
    Line("ShowAlert", "Call | " + record.ToString());
    // Does not use AskValue, because a failed answer must not yield a button: here a missing
    // answer and an error code both end in (false, false).
    Channel().SendRequest<TvlNativeResult_ShowAlert>(
        &call,
        [cb = std::move(onResponseCallback)](std::shared_ptr<TvlNativeResult_ShowAlert> result) {
            if (!result || result->ErrorCode() != 0) {
                Line("ShowAlert", "End. result: FALSE");
                if (cb) cb(false, false);
                return;
            }
            // Prints the raw index, not a truth value: "isOk: 0" goes with the callback (true,
            // true).
            Line("ShowAlert", "End. result: TRUE, isOk: " + std::to_string(result->ButtonIndex()));
            // The first flag says that the alert was answered, the second that button 0 was
            // chosen. Index 1 gives (true, false).
            if (cb) cb(true, result->ButtonIndex() == 0);
        });
}

void TavrelNativeExtension::GetPushId(TextCallback onResponseCallback) {
    Line("GetPushId", "Begin");
    Require(EPlatformType::iOS, "iOS Support Only. function: \"GetPushId\"");
    TvlNativeCallSimple call(ETvlNativeAction::GET_PUSH_ID);
    // Passes its own log line for a missing answer as the last argument; the other AskValue calls
    // use the parameter's default.
    AskValue<TvlNativeResult_PushId, std::string>(
        "GetPushId", call, nullptr, std::string(), [](const auto& r) { return r.PushId(); },
        [](bool s, const std::string& v) { return "End. result: " + TF(s) + ", pushId: " + v; },
        std::move(onResponseCallback), "End. response is null. FALSE");
}

void TavrelNativeExtension::GetSchemeData(TextCallback onResponseCallback) {
    Line("GetSchemeData", "Begin");
    // There is no platform check here or in ClearSchemeData, so both requests go to the channel on
    // whichever platform was set.
    TvlNativeCallSimple call(ETvlNativeAction::GET_SCHEME_DATA);
    AskValue<TvlNativeResult_SchemeData, std::string>(
        "GetSchemeData", call, nullptr, std::string(), [](const auto& r) { return r.SchemeData(); },
        [](bool s, const std::string& v) { return "End. reuslt: " + TF(s) + ", schemeData: " + v; },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::ClearSchemeData(SuccessCallback onResponseCallback) {
    Line("ClearSchemeData", "Begin");
    TvlNativeCallSimple call(ETvlNativeAction::CLEAR_SCHEME_DATA);
    SendPlain("ClearSchemeData", call, nullptr, false, std::move(onResponseCallback));
}

void TavrelNativeExtension::GetSignature(TextCallback onResponseCallback) {
    Line("GetSignature", "Begin");
    Require(EPlatformType::Android, "Android Support Only. function: \"GetSignature\"");
    // The action sent and the field read are both STimer. The word signature appears only in the
    // method name, the log lines and the exception text.
    TvlNativeCallSimple call(ETvlNativeAction::GET_STIMER);
    AskValue<TvlNativeResult_STimer, std::string>(
        "GetSignature", call, nullptr, std::string(), [](const auto& r) { return r.STimer(); },
        [](bool s, const std::string& v) { return "End. result: " + TF(s) + ", STimer: " + v; },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::IsInstalled(FlagCallback onResponseCallback,
                                        const std::string& packageName) {
    Line("IsInstalled", "Begin");
    TvlNativeCallData_IsInstalled record(ToString(ETvlNativeAction::IS_INSTALLED));
    record.package_name = packageName;
    TvlNativeCall<TvlNativeCallData_IsInstalled> call(record);
    // The first flag tells whether the question was answered, the second whether the package is
    // installed. No answer gives (false, false), so a false second flag means "not installed" only
    // when the first is true.
    AskValue<TvlNativeResult_Installed, bool>(
        "IsInstalled", call, &record, false, [](const auto& r) { return r.IsInstalled(); },
        [](bool s, const bool& v) { return "End. result: " + TF(s) + ", installed: " + TF(v); },
        std::move(onResponseCallback));
}

// ---- permissions ----

void TavrelNativeExtension::GetPermissionGrantType(GrantCallback onResponseCallback,
                                                   const std::string& permissionName) {
    Line("GetPermissionGrantType", "Begin");
    Require(EPlatformType::Android, "Android Support Only. function: \"GetPermissionGrantType\"");
    TvlNativeCallData_GetPermissionGrantType record(
        ToString(ETvlNativeAction::GET_PERMISSION_GRANT_TYPE));
    record.permission_name = permissionName;
    TvlNativeCall<TvlNativeCallData_GetPermissionGrantType> call(record);
    // With no answer the value is DENIED, so a caller that ignores the flag errs towards not
    // having the permission.
    AskValue<TvlNativeResult_PermissionGrantType, EPermissionGrantType>(
        "GetPermissionGrantType", call, &record, EPermissionGrantType::DENIED,
        [](const auto& r) { return r.GrantType(); },
        [](bool s, const EPermissionGrantType& v) {
            return "End. result: " + TF(s) + ", grant: " + ToString(v);
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::GetAllUngrantedPermissions(NamesCallback onResponseCallback) {
    using Names = std::optional<std::vector<std::string>>;
    Line("GetAllUngrantedPermissions", "Begin");
    Require(EPlatformType::Android,
            "Android Support Only. function: \"GetAllUngrantedPermissions\"");
    TvlNativeCallSimple call(ETvlNativeAction::GET_ALL_UNGRANTED_PERMISSIONS);
    // With no answer the callback gets a present but empty list, not an absent one. The value read
    // from an answer is still an optional, so callers should test it before use.
    AskValue<TvlNativeResult_AllUngrantedPermissions, Names>(
        "GetAllUngrantedPermissions", call, nullptr, Names(std::vector<std::string>{}),
        [](const auto& r) { return r.Permissions(); },
        [](bool s, const Names& v) {
            // Only a successful answer with a list is shown; otherwise "permissions: []" is
            // logged. This guards the dereference and affects the log alone, since the callback
            // still gets the value as it was read.
            auto shown = s && v ? *v : std::vector<std::string>{};
            return "End. result: " + TF(s) + ", " +
                   JoinedList("permissions: ", shown, [](const std::string& n) { return n; });
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::RequestPermission(GrantsCallback onResponseCallback,
                                              const std::vector<std::string>& permissionNames) {
    using Grants = std::optional<std::vector<EPermissionGrantType>>;
    Line("RequestPermission", "Begin");
    // The exception text names the plural form, like the action, while the log lines use the
    // method's singular name.
    Require(EPlatformType::Android, "Android Support Only. function: \"RequestPermissions\"");
    TvlNativeCallData_RequestPermissions record(ToString(ETvlNativeAction::REQUEST_PERMISSIONS));
    record.permissions = permissionNames;
    TvlNativeCall<TvlNativeCallData_RequestPermissions> call(record);
    // Follows GetAllUngrantedPermissions: no answer gives (false, empty list), and an answer with
    // an error code still passes on what was read.
    AskValue<TvlNativeResult_RequestPermissions, Grants>(
        "RequestPermission", call, &record, Grants(std::vector<EPermissionGrantType>{}),
        [](const auto& r) { return r.GrantTypes(); },
        [](bool s, const Grants& v) {
            auto shown = s && v ? *v : std::vector<EPermissionGrantType>{};
            return "End. result: " + TF(s) + ", " +
                   JoinedList("grantTypes: ", shown,
                              [](EPermissionGrantType g) { return ToString(g); });
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::ClearInstallReferrer(SuccessCallback onResponseCallback) {
    Line("ClearInstallReferrer", "Begin");
    Require(EPlatformType::Android, "Android Support Only. function: \"ClearInstallReferrer\"");
    // Only the host is told; _deviceData is not updated here.
    TvlNativeCallSimple call(ETvlNativeAction::CLEAR_INSTALL_REFERRER);
    SendPlain("ClearInstallReferrer", call, nullptr, false, std::move(onResponseCallback));
}

// ---- keychain and shared values ----

void TavrelNativeExtension::GetKeychainValue(TextCallback onResponseCallback) {
    Line("GetKeychainValue", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"GetKeychainValue\"");
    TvlNativeCallSimple call(ETvlNativeAction::GET_KEYCHAIN_VALUE);
    AskValue<TvlNativeResult_KeychainValue, std::string>(
        "GetKeychainValue", call, nullptr, std::string(), [](const auto& r) { return r.Value(); },
        [](bool s, const std::string& v) {
            // Masked for the log only; the callback receives the full value.
            return "End. result: " + TF(s) + ", value: " + TvlNativeSecret::Masked(v);
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::SetKeychainValue(SuccessCallback onResponseCallback,
                                             const std::string& value) {
    Line("SetKeychainValue", "Begin");
    // Throws directly instead of using Require, so this exception carries no function name.
    if (_platform != EPlatformType::iOS) throw TvlNativeNotSupportException();
    TvlNativeCallData_SetKeychainValue record(ToString(ETvlNativeAction::SET_KEYCHAIN_VALUE));
    record.value = value;
    TvlNativeCall<TvlNativeCallData_SetKeychainValue> call(record);
    // SendPlain logs the record's ToString, so the form in which the value reaches the log is
    // decided by the record type.
    SendPlain("SetKeychainValue", call, &record, false, std::move(onResponseCallback));
}

void TavrelNativeExtension::GetSharedValue(TextCallback onResponseCallback, const std::string& key,
                                           const std::string& bundleId) {
    Line("GetSharedValue", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"GetSharedValue\"");
    TvlNativeCallData_GetSharedValue record(ToString(ETvlNativeAction::GET_SHARED_VALUE));
    // Stored names have the form identifier_key: bundle id "a.b" with key "k" asks for "a.b_k". An
    // empty bundle id means this application, which is where SetSharedValue writes; another id
    // reads a name under that application's prefix.
    record.key = (bundleId.empty() ? engine::Application::identifier() : bundleId) + "_" + key;
    TvlNativeCall<TvlNativeCallData_GetSharedValue> call(record);
    // The answer has the same shape as a keychain answer, so that result type is reused, with the
    // same masking in the log.
    AskValue<TvlNativeResult_KeychainValue, std::string>(
        "GetSharedValue", call, &record, std::string(), [](const auto& r) { return r.Value(); },
        [](bool s, const std::string& v) {
            return "End. result: " + TF(s) + ", value: " + TvlNativeSecret::Masked(v);
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::SetSharedValue(SuccessCallback onResponseCallback,
                                           const std::string& key, const std::string& value) {
    Line("SetSharedValue", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"SetSharedValue\"");
    TvlNativeCallData_SetSharedValue record(ToString(ETvlNativeAction::SET_SHARED_VALUE));
    // The prefix and the underscore must match those in GetSharedValue, or stored values can no
    // longer be found. There is no bundle id parameter, so writing is limited to this
    // application's own prefix.
    record.key = engine::Application::identifier() + "_" + key;
    record.value = value;
    TvlNativeCall<TvlNativeCallData_SetSharedValue> call(record);
    SendPlain("SetSharedValue", call, &record, false, std::move(onResponseCallback));
}

// ---- device loading indicator ----

void TavrelNativeExtension::StartDeviceLoading(SuccessCallback onResponseCallback) {
    Line("StartDeviceLoading", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"StartDeviceLoading\"");
    // Nothing here remembers that the indicator is on or counts the starts; matching each start
    // with StopDeviceLoading is left to the caller.
    TvlNativeCallSimple call(ETvlNativeAction::START_DEVICE_LOADING);
    SendPlain("StartDeviceLoading", call, nullptr, false, std::move(onResponseCallback));
}

void TavrelNativeExtension::StopDeviceLoading(SuccessCallback onResponseCallback) {
    Line("StopDeviceLoading", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"StopDeviceLoading\"");
    TvlNativeCallSimple call(ETvlNativeAction::STOP_DEVICE_LOADING);
    SendPlain("StopDeviceLoading", call, nullptr, false, std::move(onResponseCallback));
}

// ---- Apple account ----

void TavrelNativeExtension::InitAppleAccount(SuccessCallback onResponseCallback) {
    Line("InitAppleAccount", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"InitAppleAccount\"");
    TvlNativeCallSimple call(ETvlNativeAction::INIT_APPLE_ACCOUNT);
    Channel().SendRequest<TvlNativeAppleAccountData>(
        &call, [this, cb = std::move(onResponseCallback)](
                   std::shared_ptr<TvlNativeAppleAccountData> result) {
            // A missing answer leaves an account record from an earlier call in place.
            if (!result) {
                Line("InitAppleAccount", "End. result is null. FALSE");
                if (cb) cb(false);
                return;
            }
            // Stored even when the answer carries an error code, so LoginAppleAccount then counts
            // the account system as initialised. It is set before the callback runs, which allows
            // a login to be started from inside that callback.
            _appleAccountData = result;
            const bool success = result->ErrorCode() == 0;
            Line("InitAppleAccount", "End. result: " + TF(success));
            if (cb) cb(success);
        });
}

void TavrelNativeExtension::LoginAppleAccount(SuccessCallback onResponseCallback,
                                              const std::string& profileScope) {
    Line("LoginAppleAccount", "Begin");
    // Comes before the platform check, so an iPhone with an older system gets the version message.
    // Off the iPhone, or when the version cannot be read, there is no number to compare and
    // Require decides alone.
    if (auto major = IosMajorVersion(); major && *major < kFirstIosWithAppleSignIn)
        throw TvlNativeNotSupportException(
            "iOS OS 13 이상만 지원합니다. 현재 os : " + std::to_string(*major) +
            ", function: \"LoginAppleAccount\"");
    Require(EPlatformType::iOS, "iOS Support only. function: \"LoginAppleAccount\"");
    // A missing initialisation is reported through the callback as false, while an unsupported
    // platform or version throws.
    if (!_appleAccountData) {
        engine::Log::Error(
            "[TavrelNativeExtension.LoginAppleAccount] Not initialize AppleAccountSystem. Please "
            "call "
            "InitAppleAccount first.");
        if (onResponseCallback) onResponseCallback(false);
        return;
    }
    // Already signed in by the stored record: the callback gets true before this method returns,
    // and the host is not asked.
    if (_appleAccountData->Status() == EAppleAccountStatus::LoggedIn) {
        Line("LoginAppleAccount", "End. result: TRUE");
        if (onResponseCallback) onResponseCallback(true);
        return;
    }
    TvlNativeCallData_LoginAppleAccount record(ToString(ETvlNativeAction::LOGIN_APPLE_ACCOUNT));
    record.profile_scope = profileScope;
    TvlNativeCall<TvlNativeCallData_LoginAppleAccount> call(record);
    Line("LoginAppleAccount", "Call | " + record.ToString());
    // Sent directly, because the answer has to be merged into the stored account record before
    // success can be judged.
    Channel().SendRequest<TvlNativeResult_LoginAppleAccount>(
        &call, [this, cb = std::move(onResponseCallback)](
                   std::shared_ptr<TvlNativeResult_LoginAppleAccount> result) {
            if (!result) {
                Line("LoginAppleAccount", "End. result is null. FALSE");
                if (cb) cb(false);
                return;
            }
            // The record may have been replaced while the request was out; it is still there.
            if (_appleAccountData) _appleAccountData->Set(result.get());
            // Success is read from the account record after the merge, not from the answer's error
            // code. Without a record the status is Unknown, which reports false.
            EAppleAccountStatus status =
                _appleAccountData ? _appleAccountData->Status() : EAppleAccountStatus::Unknown;
            Line("LoginAppleAccount", "End. status: " + TvlNativeExtention::ToString(status));
            if (cb) cb(status == EAppleAccountStatus::LoggedIn);
        });
}

void TavrelNativeExtension::LogoutAppleAccount(SuccessCallback onResponseCallback) {
    Line("LogoutAppleAccount", "Begin");
    Require(EPlatformType::iOS, "iOS Support only. function: \"LogoutAppleAccount\"");
    TvlNativeCallSimple call(ETvlNativeAction::LOGOUT_APPLE_ACCOUNT);
    SendPlain("LogoutAppleAccount", call, nullptr, false, std::move(onResponseCallback));
}

// ---- language, storage, crash, reserved words ----

void TavrelNativeExtension::GetLanguage(TextCallback onResponseCallback) {
    Line("GetLanguage", "Begin");
    TvlNativeCallSimple call(ETvlNativeAction::GET_LANGUAGE);
    AskValue<TvlNativeResult_Language, std::string>(
        "GetLanguage", call, nullptr, std::string(), [](const auto& r) { return r.Language(); },
        [](bool s, const std::string& v) { return "End. result: " + TF(s) + ", language: " + v; },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::GetFreeSpaceMb(SizeCallback onResponseCallback) {
    Line("GetFreeSpaceMb", "Begin");
    TvlNativeCallSimple call(ETvlNativeAction::GET_FREE_SPACE_MB);
    // With no answer the size is 0, the same number a full disk would give, so the flag must be
    // checked first.
    AskValue<TvlNativeResult_FreeStorageSize, int32_t>(
        "GetFreeSpaceMb", call, nullptr, 0,
        [this](const auto& r) {
            // Refreshes the stored device data as a side effect. The error code is tested here
            // because AskValue runs the extractor for failed answers too, and such a size must not
            // replace the last good one. The callback runs afterwards and sees the refreshed data.
            if (r.ErrorCode() == 0 && _deviceData) _deviceData->SetFreeSpaceMb(r.Size());
            return r.Size();
        },
        [](bool s, const int32_t& v) {
            return "End. result: " + TF(s) + ", size: " + std::to_string(v);
        },
        std::move(onResponseCallback));
}

void TavrelNativeExtension::RiseCrash() {
    // Checked before the begin line, so a call on the wrong platform leaves no line in the log.
    Require(EPlatformType::iOS, "iOS Support only. function: \"RiseCrash\"");
    Line("RiseCrash", "Begin");
    TvlNativeCallSimple call(ETvlNativeAction::RISE_CRASH);
    // No callback is taken from the caller, so an answer, if one comes, is only logged.
    SendPlain("RiseCrash", call, nullptr, false, nullptr);
}

void TavrelNativeExtension::SetReservedWord(SuccessCallback onResponseCallback,
                                            const std::string& replaceKey,
                                            const std::string& replaceValue) {
    // The log lines use the name SetReplaceWord, not the method's name.
    Line("SetReplaceWord", "Begin");
    TvlNativeCallData_SetReservedWord record(ToString(ETvlNativeAction::SET_RESERVED_WORD));
    record.word_key = replaceKey;
    record.word_value = replaceValue;
    TvlNativeCall<TvlNativeCallData_SetReservedWord> call(record);
    // Bypasses SendPlain: the callback goes to the channel unwrapped, so neither the record nor
    // the result is logged here.
    Channel().SendRequest(&call, std::move(onResponseCallback), false);
    // Marks that the request was handed to the channel, not that the host has answered.
    Line("SetReplaceWord", "End");
}
