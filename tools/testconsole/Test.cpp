/*
 * Fills the test console with tabs of buttons that try out the native channel, push messaging and
 * the crash reporter. Start describes the tabs from static tables of labels and member functions,
 * then has the console show them; a press runs the matching member on this component. The native
 * tests share one pattern: write a title, call the channel, and let a callback log the result and
 * what came with it. InitTvlNative must run before a native test, since it sets the channel
 * pointer and platform they use. Push handlers are the one registration that outlives a press, and
 * OnDestroy takes them off again.
 */
#include "tools/testconsole/Test.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TvlPluginLogger.h"
#include "platform/crash/CrashReporter.h"
#include "platform/push/PushMessaging.h"
#include "tools/testconsole/ApiTestEditor.h"

namespace Tavrel {

using TvlEnums::EPlatformType;
using TvlNativeExtention::EAppleAccountStatus;

namespace {

// Goes through the console's static Log, so the callbacks below can write without holding a Test.
void Log(const std::string& text) {
    ApiTestEditor::Log(text);
}

std::string Bool(bool value) {
    return value ? "True" : "False";
}

// The lines every native test writes before it calls the operation.
void Title(const std::string& title, const char* step = "  + STEP SUCCESS") {
    // These lines are fixed text written ahead of the call; the outcome comes later, from the
    // callback.
    Log(title);
    Log(" ");
    Log(step);
}

// Asks the channel for its last error at the moment of the call, so it belongs right after a
// failed result, before another operation is started.
void PrintErrorLog() {
    const TvlNativeResult_Base& error = TavrelNativeExtension::Instance().LastError();
    Log("    ERROR CODE: " + std::to_string(error.ErrorCode()));
    Log("    ERROR MSG: " + error.ErrorMsg());
}

// The result line, then the channel's last error on failure; true on success.
bool Result(bool success) {
    // Returning the flag lets a callback log and decide in one step, as in `if (Result(success))
    // Log(...)`, so values are printed only on success.
    Log("    - result: " + Bool(success));
    if (!success) PrintErrorLog();
    return success;
}

// A callback that only reports the result.
TavrelNativeExtension::SuccessCallback ResultOnly() {
    // Captures nothing, so the callback does not depend on the Test that started the operation.
    return [](bool success) { Result(success); };
}

// A callback that also writes `prefix` + the text value on success.
TavrelNativeExtension::TextCallback TextResult(std::string prefix) {
    // The prefix is moved into the closure because the parameter is gone by the time the callback
    // runs.
    return [prefix = std::move(prefix)](bool success, const std::string& value) {
        if (Result(success)) Log(prefix + value);
    };
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void Test::Start() {
    // The tabs are described in this order, native first, and UpdateUI comes last because it
    // builds the strip from finished tabs only; a tab added after it would need another UpdateUI.
    InitTvlNative();
    InitPushMessaging();
    InitCrashReporter();
    ApiTestEditor::UpdateUI();
}

void Test::OnDestroy() {
    RemovePushHandlers();
}

// Sets the fields that the native tests read later. The market decides the counter in
// Action_AddLocalNotification, and the platform goes both to the plugin logger and to Initialize.
void Test::InitTvlNative() {
    _osKey = TvlEnums::EOSKey::a;
    _platform = EPlatformType::Android;
    _market = TvlEnums::EMarket::google;
    _sne = &TavrelNativeExtension::Instance();
    TvlPluginLogger::SetLogLevel(TvlPluginLogger::ELogLevel::Verbose);
    TvlPluginLogger::SetPlatformType(_platform);
    InitWithAndroid();
}

// Turns a table of buttons into one finished tab, with the table's length deduced as N. Labels
// serve as action keys and TabData refuses a repeated key, so labels within one table must differ.
template <size_t N>
void Test::AddTab(const std::string& id, const Button (&buttons)[N]) {
    ApiTestEditor& console = ApiTestEditor::Begin(id);
    // The button callbacks are kept by the console, so they hold a Ref to this component instead
    // of a bare `this`.
    engine::Ref<Test> self(this);
    for (const Button& b : buttons)
        console.SetDataAction(b.label, [self, action = b.action] {
            // The Ref is tested on each press; when it is empty the button does nothing.
            if (Test* test = self.get()) (test->*action)();
        });
    console.End();
}

// Besides the tests shared with the iOS table, this one has those for the signature, permissions
// and the install referrer.
void Test::InitWithAndroid() {
    static const Button kButtons[] = {
        {"Initialize", &Test::Action_Initialize},
        {"Add Local Notification", &Test::Action_AddLocalNotification},
        {"Cancel Local Notification", &Test::Action_CancelLocalNotification},
        {"Cancel Local Notification All", &Test::Action_CancelLocalNotificationAll},
        {"Set Text To System Clipboard", &Test::Action_SetTextToSystemClipboard},
        {"Show Alert", &Test::Action_ShowAlert},
        {"Get PushId", &Test::Action_GetPushId},
        {"Get Scheme Data", &Test::Action_GetSchemeData},
        {"Clear Scheme Data", &Test::Action_ClearSchemeData},
        {"Get Networ Status", &Test::Action_GetNetworkStatus},
        {"Get Signature", &Test::Action_GetSignature},
        {"Is Installed", &Test::Action_IsInstalled},
        {"Get Permission Grant Type", &Test::Action_GetPermissionGrantType},
        {"Get All Ungranted Permissions", &Test::Action_GetAllUngrantedPermissions},
        {"Request Permissions", &Test::Action_RequestPermissions},
        {"Clear Install Referrer", &Test::Action_ClearInstallReferer},
        {"Get Language", &Test::Action_GetLanguage},
        {"Get FreeSpace Mb", &Test::Action_GetFreeSpaceMb},
    };
    AddTab("ANDROID", kButtons);
}

// Adds what the Android table leaves out: the reserved word, APNS registration, keychain and
// shared values, device loading and the Apple account.
void Test::InitWithIOS() {
    static const Button kButtons[] = {
        {"Initialize", &Test::Action_Initialize},
        {"Set ReservedWord", &Test::Action_SetReservedWord},
        {"Add Local Notification", &Test::Action_AddLocalNotification},
        {"Cancel Local Notification", &Test::Action_CancelLocalNotification},
        {"Cancel Local Notification All", &Test::Action_CancelLocalNotificationAll},
        {"Set Text To System Clipboard", &Test::Action_SetTextToSystemClipboard},
        {"Regist APNS Notification", &Test::Action_RegistAPNSNotification},
        {"Show Alert", &Test::Action_ShowAlert},
        {"Get Push Id", &Test::Action_GetPushId},
        {"Get Scheme Data", &Test::Action_GetSchemeData},
        {"Clear Scheme Data", &Test::Action_ClearSchemeData},
        {"Get Network Status", &Test::Action_GetNetworkStatus},
        {"Is Installed", &Test::Action_IsInstalled},
        {"Get Keychain Value", &Test::Action_GetKeychainValue},
        {"Set Keychain Value", &Test::Action_SetKeychainValue},
        {"Get Shared Value", &Test::Action_GetSharedValue},
        {"Set Shared Value", &Test::Action_SetSharedValue},
        {"Start Device Loading", &Test::Action_StartDeviceLoading},
        {"Stop Device Loading", &Test::Action_StopDeviceLoading},
        {"Init Apple Account", &Test::Action_InitAppleAccount},
        {"Login Apple Account", &Test::Action_LoginAppleAccount},
        {"Logout Apple Account", &Test::Action_LogoutAppleAccount},
        {"Get Language", &Test::Action_GetLanguage},
        {"Get Free Space Mb", &Test::Action_GetFreeSpaceMb},
    };
    AddTab("iOS", kButtons);
}

// Tokens and messages are logged only once "Register Push Handlers" has been pressed; the two
// topic buttons do not register the handlers themselves.
void Test::InitPushMessaging() {
    static const Button kButtons[] = {
        {"InitTvlCommon", &Test::InitTvlCommon},
        {"Register Push Handlers", &Test::RegisterPushHandlers},
        {"Subscribe", &Test::SubscribePushTopic},
        {"Unsubscribe", &Test::UnsubscribePushTopic},
    };
    AddTab(PUSH_TAB, kButtons);
}

// Two buttons fail on purpose in different ways: "Exception test1" throws a C++ exception that the
// console catches, while "Exception test2" hands over to the native channel.
void Test::InitCrashReporter() {
    static const Button kButtons[] = {
        {"Check Dependencies", &Test::CheckCrashReporterDependencies},
        {"Exception test1", &Test::ThrowTestException},
        {"Exception test2", &Test::RiseCrash},
        {"Report Exception", &Test::ReportEmptyException},
    };
    AddTab(CRASH_TAB, kButtons);
}

// ---- native operations ------------------------------------------------------------------------

void Test::Action_Initialize() {
    Title("INITIALIZE", "  + STEP FAIL");
    // A local copy of the pointer lets the callback capture the channel alone and not `this`.
    TavrelNativeExtension* sne = _sne;
    _sne->Initialize(
        [sne](bool success) {
            Log("    - result: " + Bool(success));
            const TvlNativeExtention::IDeviceData* d = sne->DeviceData();
            // The details depend on whether device data is present, not on the success flag;
            // without data the log ends at the result line.
            if (!d) return;
            Log("    - DeviceName: " + d->DeviceName());
            Log("    - carrier: " + d->Carrier());
            Log("    - SimState: " + d->SimState());
            Log("    - LocalCountry: " + d->LocalCountry());
            Log("    - NetworkCountry: " + d->NetworkCountry());
            Log("    - Country: " + d->Country());
            Log("    - OsVersion: " + d->OsVersion());
            Log("    - AppParams: " + d->AppParams());
            Log("    - Timezone: " + d->Timezone());
            Log("    - Timeoffset: " + d->Timeoffset());
            Log("    - InstallReferrer: " + d->InstallReferrer());
            Log("    - VersionName: " + d->VersionName());
            Log("    - FreeSpaceMb: " + std::to_string(d->FreeSpaceMb()));
            Log("    - ApiLevel: " + std::to_string(d->ApiLevel()));
        },
        MAIN_ACTIVITY, _platform);
}

void Test::Action_AddLocalNotification() {
    Title("AddLocalNotification");
    // Gives 1 with the google market that InitTvlNative sets, and 2 for apple.
    const int counter = _market == TvlEnums::EMarket::apple ? 2 : 1;
    _sne->AddLocalNotification(ResultOnly(), 2, 100, "TEST NOTI", "TEST NOTI MESSAGE", counter, 4,
                               "", "", "", 15, 15);
}

void Test::Action_CancelLocalNotification() {
    Title("CancelLocalNotification");
    // The 2 and 4 repeat values that Action_AddLocalNotification passes; keep the two tests in
    // step when changing either.
    _sne->CancelLocalNotification(ResultOnly(), 2, 4);
}

void Test::Action_CancelLocalNotificationAll() {
    Title("CancelLocalNotificationAll");
    _sne->CancelLocalNotificationAll(ResultOnly());
}

void Test::Action_SetTextToSystemClipboard() {
    Title("SetTextToSystemClipboard");
    _sne->SetTextToSystemClipboard(ResultOnly(), "COPY TEXT");
}

void Test::Action_RegistAPNSNotification() {
    Title("RegistAPNSNotification");
    _sne->RegistAPNSNotification(ResultOnly());
}

void Test::Action_ShowAlert() {
    Title("ShowAlert");
    // `success` tells whether the operation worked and `isOk` carries the answer, so a run may log
    // result True and isOk False.
    _sne->ShowAlert(
        [](bool success, bool isOk) {
            if (Result(success)) Log("    - isOk: " + Bool(isOk));
        },
        "TITLE", "MESSAGE", "OK", "CANCEL");
}

void Test::Action_GetPushId() {
    Title("GetPushId");
    _sne->GetPushId(TextResult("    - pushId: "));
}

void Test::Action_GetSchemeData() {
    Title("GetSchemeData");
    _sne->GetSchemeData(TextResult("    - scheme: "));
}

void Test::Action_ClearSchemeData() {
    Title("ClearSchemeData");
    _sne->ClearSchemeData(ResultOnly());
}

void Test::Action_GetNetworkStatus() {
    Title("GetNetworkStatus");
    _sne->GetNetworkStatus(TextResult("    - status: "));
}

void Test::Action_GetSignature() {
    Title("GetSignature");
    _sne->GetSignature(TextResult("    - signature: "));
}

void Test::Action_IsInstalled() {
    Title("IsInstalled");
    _sne->IsInstalled(
        [](bool success, bool installed) {
            if (Result(success)) Log("    - installed: " + Bool(installed));
        },
        "packagename");
}

void Test::Action_GetPermissionGrantType() {
    Title("GetPermissionGrantType");
    _sne->GetPermissionGrantType(
        [](bool success, EPermissionGrantType grant) {
            if (Result(success)) Log("    - grant: " + ToString(grant));
        },
        "CAMERA");
}

void Test::Action_GetAllUngrantedPermissions() {
    Title("GetAllUngrantedPermissions");
    _sne->GetAllUngrantedPermissions(
        [](bool success, const std::optional<std::vector<std::string>>& names) {
            // The list is optional, so success alone is not enough to read it. A list that is
            // present but empty logs nothing after the result line.
            if (!Result(success) || !names) return;
            for (const std::string& name : *names) Log("    - permission: " + name);
        });
}

void Test::Action_RequestPermissions() {
    Title("RequestPermission");
    // The grant lines carry no permission name, which is clear enough while "CAMERA" is the only
    // one requested; with more names the lines would need labels.
    _sne->RequestPermission(
        [](bool success, const std::optional<std::vector<EPermissionGrantType>>& grants) {
            if (!Result(success) || !grants) return;
            for (EPermissionGrantType grant : *grants) Log("    - grant: " + ToString(grant));
        },
        {"CAMERA"});
}

void Test::Action_ClearInstallReferer() {
    Title("ClearInstallReferrer");
    _sne->ClearInstallReferrer(ResultOnly());
}

void Test::Action_GetKeychainValue() {
    Title("GetKeychainValue");
    _sne->GetKeychainValue(TextResult("    - value: "));
}

void Test::Action_SetKeychainValue() {
    Title("SetKeychainValue");
    _sne->SetKeychainValue(ResultOnly(), "VALUE_DUMMY");
}

void Test::Action_GetSharedValue() {
    Title("GetSharedValue");
    // Reads the same key that Action_SetSharedValue writes, so pressing set and then get tests the
    // round trip; change the key in both.
    _sne->GetSharedValue(TextResult("    - value: "), "KEY_DUMMY", "");
}

void Test::Action_SetSharedValue() {
    Title("SetSharedValue");
    _sne->SetSharedValue(ResultOnly(), "KEY_DUMMY", "VALUE_DUMMY");
}

void Test::Action_StartDeviceLoading() {
    Title("StartDeviceLoading");
    _sne->StartDeviceLoading(ResultOnly());
}

void Test::Action_StopDeviceLoading() {
    Title("StopDeviceLoading");
    _sne->StopDeviceLoading(ResultOnly());
}

void Test::Action_InitAppleAccount() {
    Title("InitAppleAccount");
    _sne->InitAppleAccount(ResultOnly());
}

void Test::Action_LoginAppleAccount() {
    Title("LoginAppleAccount");
    // As in Action_Initialize, the callback captures the channel pointer and not the component.
    TavrelNativeExtension* sne = _sne;
    _sne->LoginAppleAccount(
        [sne](bool success) {
            if (!Result(success)) return;
            const TvlNativeExtention::IAppleAccountData* a = sne->AppleAccountData();
            // Account data is read only after a successful login and may still be null, in which
            // case the result line stands alone.
            if (!a) return;
            Log("    - Status: " + TvlNativeExtention::ToString(a->Status()));
            Log("    - StatusDetailMessage: " + a->StatusDetailMessage());
            Log("    - Id: " + a->Id());
            Log("    - Email: " + a->Email());
            Log("    - UserFullName: " + a->UserFullName());
        },
        "ASAuthorizationScopeFullName");
}

void Test::Action_LogoutAppleAccount() {
    Title("LogoutAppleAccount");
    _sne->LogoutAppleAccount(ResultOnly());
}

void Test::Action_GetLanguage() {
    Title("GetLanguage");
    _sne->GetLanguage(TextResult("    - language: "));
}

void Test::Action_GetFreeSpaceMb() {
    Title("GetFreeSpaceMb");
    _sne->GetFreeSpaceMb([](bool success, int32_t mb) {
        if (Result(success)) Log("    - free space mb: " + std::to_string(mb));
    });
}

void Test::Action_SetReservedWord() {
    Title("Action_SaveReservedWord");
    _sne->SetReservedWord(
        [](bool success) {
            if (Result(success)) Log("    - SetReservedWord");
        },
        "name", "joy");
}

// ---- push messaging ---------------------------------------------------------------------------

void Test::InitTvlCommon() {
    // The begin and end lines bracket the call to Initialize, not its completion: the success line
    // appears whenever the callback runs. This test fetches the channel itself and names Android
    // directly, so it does not rely on _sne or _platform.
    Log("TestPlugins::InitTvlCommon()->begin");
    TavrelNativeExtension::Instance().Initialize(
        [](bool success) { Log("Main::InitTvlCommon()->success:" + Bool(success)); }, MAIN_ACTIVITY,
        EPlatformType::Android);
    Log("TestPlugins::InitTvlCommon()->end");
}

namespace {
// One line to the console and to the engine's log.
void Both(const std::string& line) {
    Log(line);
    engine::Log::Info(line);
}
}  // namespace

void Test::RegisterPushHandlers() {
    platform::PushMessaging& push = platform::PushMessaging::Instance();
    // Handlers are added once per messaging instance. A second press finds _push already pointing
    // at it and skips this block; otherwise each token and message would be logged twice.
    if (_push.get() != &push) {
        // Must come before _push is overwritten, because the stored handler tokens belong to the
        // earlier instance.
        RemovePushHandlers();
        _push = &push;
        _tokenHandler = push.OnTokenReceived.Add(
            [](const std::string& token) { Both("Received Registration Token: " + token); });
        _messageHandler = push.OnMessageReceived.Add([](const platform::PushMessage& message) {
            Both("Received a new message from: " + message.from);
        });
    }
    // Runs on every press, and after the handlers are in place, so that a token or message
    // delivered during initialisation is not missed.
    push.Initialize();
    Log("Push handlers registered; messages are read from " + push.inboxPath());
}

void Test::RemovePushHandlers() {
    // An empty _push means there is nothing to take off, so OnDestroy may call this even if
    // registration was never pressed.
    if (platform::PushMessaging* push = _push.get()) {
        push->OnTokenReceived.Remove(_tokenHandler);
        push->OnMessageReceived.Remove(_messageHandler);
    }
    // Forgetting the instance keeps a second call from removing the same tokens again and lets the
    // next registration add fresh handlers.
    _push = nullptr;
}

void Test::SubscribePushTopic() {
    const bool ok = platform::PushMessaging::Instance().Subscribe(PUSH_TOPIC);
    // The std::string wrapper makes + join text, since the conditional alone yields a plain
    // character pointer.
    Log(std::string(ok ? "Subscribed to topic: " : "Could not subscribe to topic: ") + PUSH_TOPIC);
}

void Test::UnsubscribePushTopic() {
    const bool ok = platform::PushMessaging::Instance().Unsubscribe(PUSH_TOPIC);
    Log(std::string(ok ? "Unsubscribed from topic: " : "Could not unsubscribe from topic: ") +
        PUSH_TOPIC);
}

// ---- crash reporter ---------------------------------------------------------------------------

void Test::CheckCrashReporterDependencies() {
    using Status = platform::CrashReporter::DependencyStatus;
    platform::CrashReporter::Instance().CheckAndFixDependencies([](Status status) {
        // The log level is raised only once the dependencies are reported as available; every
        // other status goes down the failure path below.
        if (status == Status::Available) {
            Log("Available");
            platform::CrashReporter::Instance().SetLogLevel(
                platform::CrashReporter::LogLevel::Debug);
            return;
        }
        // The failure goes to the engine's error log as well as the console, so it is also on
        // record outside the test screen.
        const std::string line =
            std::string("Could not resolve all crash reporter dependencies: ") +
            platform::CrashReporter::ToString(status);
        Log(line);
        engine::Log::Error(line);
    });
}

void Test::ThrowTestException() {
    // Leaves through the button's callback; the console catches it, logs it as an exception and
    // goes on.
    throw std::runtime_error(TEST_EXCEPTION_MESSAGE);
}

void Test::RiseCrash() {
    // Unlike ThrowTestException, nothing is thrown in this method; the channel is asked to raise
    // the crash.
    TavrelNativeExtension::Instance().RiseCrash();
}

void Test::ReportEmptyException() {
    // The returned path doubles as the outcome: an empty one means that nothing was recorded,
    // otherwise it is logged so the tester can find the record.
    const std::string path =
        platform::CrashReporter::Instance().ReportException("std::exception", "");
    Log(path.empty() ? "The exception could not be recorded" : "Exception recorded: " + path);
}

}  // namespace Tavrel
