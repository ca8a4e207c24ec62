#pragma once
// The facade over the host's native services. Every operation writes its plug-in lines, checks the
// platform given at initialisation (raising TvlNativeNotSupportException on the wrong one, before
// anything is sent), sends one request through the channel and calls back with a success flag
// first. A refused request calls back at once with false and the operation's default value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/native/EPermissionGrantType.h"
#include "framework/native/IAppleAccountData.h"
#include "framework/native/IDeviceData.h"
#include "framework/native/ITavrelNativeExtension.h"
#include "framework/native/ITvlNativeCall.h"
#include "framework/native/TvlNativeAppleAccountData.h"
#include "framework/native/TvlNativeCallData_Base.h"
#include "framework/native/TvlNativeDeviceData.h"
#include "framework/native/TvlNativeResult_Base.h"
#include "framework/settings/TvlEnums.h"

class TavrelNativeExtension : public TvlNativeExtention::ITavrelNativeExtension {
  public:
    using SuccessCallback = std::function<void(bool success)>;
    using FlagCallback = std::function<void(bool success, bool value)>;
    using TextCallback = std::function<void(bool success, const std::string& value)>;
    using SizeCallback = std::function<void(bool success, int32_t value)>;
    using GrantCallback = std::function<void(bool success, EPermissionGrantType grant)>;
    using NamesCallback =
        std::function<void(bool success, const std::optional<std::vector<std::string>>& names)>;
    using GrantsCallback = std::function<void(
        bool success, const std::optional<std::vector<EPermissionGrantType>>& grants)>;

    static constexpr const char* PLUGIN_NAME = "TvlNativeExtension";
    static constexpr const char* LOG_COLOR = "#569CD6";

    // The current run's bridge (registers its log colour on every call); gone with its runtime.
    static TavrelNativeExtension& Instance();
    // Raised with the network type when the host reports a change to any bridge of the run.
    static engine::Event<const std::string&>& OnChangedNetworkStatus();

    // Programs use Instance(); tests make their own.
    TavrelNativeExtension() = default;
    TavrelNativeExtension(const TavrelNativeExtension&) = delete;
    TavrelNativeExtension& operator=(const TavrelNativeExtension&) = delete;

    std::function<void()> OnInAppUpdateDownloaded;

    const TvlNativeExtention::IDeviceData* DeviceData() const { return _deviceData.get(); }
    const TvlNativeExtention::IAppleAccountData* AppleAccountData() const {
        return _appleAccountData.get();
    }
    bool IsPlatformIOS() const { return _platform == TvlEnums::EPlatformType::iOS; }
    bool IsPlatformAndroid() const { return _platform == TvlEnums::EPlatformType::Android; }
    const TvlNativeResult_Base& LastError() const;

    void Initialize(SuccessCallback onResponseCallback, const std::string& mainActivityClassName,
                    TvlEnums::EPlatformType platform);
    std::string GetNetworkStatus() override;

    void AddLocalNotification(SuccessCallback onResponseCallback, int32_t inId, int32_t inTimeSec,
                              const std::string& inTitle, const std::string& inMessage,
                              int32_t inCounter, int32_t inType, const std::string& inBgImageName,
                              const std::string& inTitleColor, const std::string& inMsgColor,
                              int32_t titleSize, int32_t msgSize);
    void CancelLocalNotification(SuccessCallback onResponseCallback, int32_t inId, int32_t inType);
    void CancelLocalNotificationAll(SuccessCallback onResponseCallback);
    void SetTextToSystemClipboard(SuccessCallback onResponseCallback, const std::string& inText);
    void RegistAPNSNotification(SuccessCallback onResponseCallback);
    // An empty okay label is sent as "확인"; an empty cancel label means no cancel button.
    void ShowAlert(FlagCallback onResponseCallback, const std::string& inTitle,
                   const std::string& inMessage, const std::string& inOkayLabel = {},
                   const std::string& inCancelLabel = {});
    void GetPushId(TextCallback onResponseCallback);
    void GetSchemeData(TextCallback onResponseCallback);
    void ClearSchemeData(SuccessCallback onResponseCallback);
    void GetNetworkStatus(TextCallback onResponseCallback);
    void GetSignature(TextCallback onResponseCallback);
    void IsInstalled(FlagCallback onResponseCallback, const std::string& packageName);
    void GetPermissionGrantType(GrantCallback onResponseCallback,
                                const std::string& permissionName);
    void GetAllUngrantedPermissions(NamesCallback onResponseCallback);
    void RequestPermission(GrantsCallback onResponseCallback,
                           const std::vector<std::string>& permissionNames);
    void ClearInstallReferrer(SuccessCallback onResponseCallback);
    void GetKeychainValue(TextCallback onResponseCallback);
    void SetKeychainValue(SuccessCallback onResponseCallback, const std::string& value);
    // An empty bundle id stands for this application's identifier.
    void GetSharedValue(TextCallback onResponseCallback, const std::string& key,
                        const std::string& bundleId = {});
    void SetSharedValue(SuccessCallback onResponseCallback, const std::string& key,
                        const std::string& value);
    void StartDeviceLoading(SuccessCallback onResponseCallback);
    void StopDeviceLoading(SuccessCallback onResponseCallback);
    void InitAppleAccount(SuccessCallback onResponseCallback);
    void LoginAppleAccount(SuccessCallback onResponseCallback, const std::string& profileScope);
    void LogoutAppleAccount(SuccessCallback onResponseCallback);
    void GetLanguage(TextCallback onResponseCallback);
    void GetFreeSpaceMb(SizeCallback onResponseCallback);
    void RiseCrash();
    void SetReservedWord(SuccessCallback onResponseCallback, const std::string& replaceKey,
                         const std::string& replaceValue);

  private:
    static void Line(const std::string& funcName, const std::string& msg);
    void Require(TvlEnums::EPlatformType platform, const std::string& message) const;

    // A plain request; `record` (when given) is written as the "Call | " line.
    void SendPlain(const std::string& funcName, const TVL_Common::ITvlNativeCall& call,
                   const TVL_Common::TvlNativeCallData_Base* record, bool inMultipleSendingEnable,
                   SuccessCallback onResponseCallback);
    // A typed request whose answer gives one value: `nullValue` when refused, else `value(result)`.
    template <typename T, typename V, typename Callback>
    void AskValue(const std::string& funcName, const TVL_Common::ITvlNativeCall& call,
                  const TVL_Common::TvlNativeCallData_Base* record, V nullValue,
                  std::function<V(const T&)> value,
                  std::function<std::string(bool, const V&)> endLine, Callback onResponseCallback,
                  const char* nullLine = "End. result is null. FALSE");

    std::string _GetNetworkStatus() const;
    void _OnChangedNetworkStatus(const std::string& jsonToken);
    void _OnInAppUpdateDownLoaded(const std::string& jsonToken);

    TvlEnums::EPlatformType _platform = TvlEnums::EPlatformType::Unknown;
    std::shared_ptr<TvlNativeDeviceData> _deviceData;
    std::shared_ptr<TvlNativeAppleAccountData> _appleAccountData;
};
