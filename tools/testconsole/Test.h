#pragma once
// The native API test scene's behaviour: when the scene starts it sets up the bridge's platform
// and the plug-in logger, then fills the test console with the Android tab (one button per native
// operation), the push-messaging tab and the crash-reporter tab. Every native button writes its
// title, calls the operation with fixed test arguments and writes the answer (or the channel's
// last error) to the console's log.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/settings/TvlEnums.h"

class TavrelNativeExtension;
namespace platform {
class PushMessaging;
}

namespace Tavrel {

class Test : public engine::Component {
  public:
    static constexpr const char* MAIN_ACTIVITY = "com.fenwold.roadmend.MainActivity";
    static constexpr const char* PUSH_TAB = "PUSH";
    static constexpr const char* CRASH_TAB = "CRASH";
    static constexpr const char* PUSH_TOPIC = "dog";
    static constexpr const char* TEST_EXCEPTION_MESSAGE = "test exception please ignore";

    void Start() override;
    void OnDestroy() override;

    void InitTvlNative();
    // The Android tab, built at start.
    void InitWithAndroid();
    // The iOS tab; built only when asked for.
    void InitWithIOS();
    void InitPushMessaging();
    void InitCrashReporter();

    void Action_Initialize();
    void Action_AddLocalNotification();
    void Action_CancelLocalNotification();
    void Action_CancelLocalNotificationAll();
    void Action_SetTextToSystemClipboard();
    void Action_RegistAPNSNotification();
    void Action_ShowAlert();
    void Action_GetPushId();
    void Action_GetSchemeData();
    void Action_ClearSchemeData();
    void Action_GetNetworkStatus();
    void Action_GetSignature();
    void Action_IsInstalled();
    void Action_GetPermissionGrantType();
    void Action_GetAllUngrantedPermissions();
    void Action_RequestPermissions();
    void Action_ClearInstallReferer();
    void Action_GetKeychainValue();
    void Action_SetKeychainValue();
    void Action_GetSharedValue();
    void Action_SetSharedValue();
    void Action_StartDeviceLoading();
    void Action_StopDeviceLoading();
    void Action_InitAppleAccount();
    void Action_LoginAppleAccount();
    void Action_LogoutAppleAccount();
    void Action_GetLanguage();
    void Action_GetFreeSpaceMb();
    void Action_SetReservedWord();

    void InitTvlCommon();
    // Subscribes this scene to the push token and messages (once), then starts push messaging.
    void RegisterPushHandlers();
    void SubscribePushTopic();
    void UnsubscribePushTopic();
    void CheckCrashReporterDependencies();
    // Raises an exception with TEST_EXCEPTION_MESSAGE from the button handler.
    void ThrowTestException();
    void RiseCrash();
    void ReportEmptyException();

    TvlEnums::EPlatformType platform() const { return _platform; }
    TvlEnums::EMarket market() const { return _market; }
    TvlEnums::EOSKey osKey() const { return _osKey; }

  private:
    using Method = void (Test::*)();
    struct Button {
        const char* label;
        Method action;
    };
    template <size_t N>
    void AddTab(const std::string& id, const Button (&buttons)[N]);
    void RemovePushHandlers();

    TvlEnums::EPlatformType _platform = TvlEnums::EPlatformType::Unknown;
    TvlEnums::EMarket _market = TvlEnums::EMarket::NONE;
    TvlEnums::EOSKey _osKey = TvlEnums::EOSKey::e;
    TavrelNativeExtension* _sne = nullptr;
    engine::Ref<platform::PushMessaging> _push;
    int _tokenHandler = 0;
    int _messageHandler = 0;
};

}  // namespace Tavrel
