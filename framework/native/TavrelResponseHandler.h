#pragma once
// The request channel to the host's native plugin. At most one typed request (one whose answer is
// parsed and handed to a caller) is outstanding at a time; the next message from the host, of any
// action, is taken as its answer. Messages while none is outstanding go to the listener registered
// for their action. Lives on the kept-alive scene object "TavrelResponseHandler", which receives
// the host's messages as "OnResponseCallback".

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/native/ETvlNativeAction.h"
#include "framework/native/ITvlNativeCall.h"
#include "framework/native/TavrelPluginBase.h"
#include "framework/native/TvlNativePreparedCall.h"
#include "framework/native/TvlNativeResult_Base.h"
#include "framework/settings/TvlEnums.h"

class TavrelResponseHandler : public engine::Component {
  public:
    static constexpr const char* OBJECT_NAME = "TavrelResponseHandler";
    static constexpr const char* MESSAGE_NAME = "OnResponseCallback";

    using ResponseDelegate = std::function<void(const std::string&)>;

    class IResponseHandle {
      public:
        virtual ~IResponseHandle() = default;
        virtual void Parse(const std::string& jsonToken) = 0;
        virtual void Invoke() = 0;
        virtual void Clear() = 0;
    };

    template <typename T>
    class ResponseHandle : public IResponseHandle {
      public:
        std::shared_ptr<T> Result;
        std::function<void(std::shared_ptr<T>)> OnResponseCallback;

        void Parse(const std::string& jsonToken) override {
            Result = TvlNativeResult_Base::ReadAs<T>(jsonToken);
            TavrelResponseHandler::ReportParsed(*Result);
        }
        void Invoke() override {
            if (OnResponseCallback) OnResponseCallback(Result);
        }
        void Clear() override {
            OnResponseCallback = nullptr;
            Result.reset();
        }
    };

    TavrelResponseHandler();
    ~TavrelResponseHandler() override;

    // The one handler: found in the loaded scenes or made on a new kept-alive object.
    static TavrelResponseHandler* Instance();

    bool InitPlugin(TvlEnums::EPlatformType platform);
    std::string GetNetworkStatus();

    // Plain form: the answer, if any, is not parsed for the caller. `doneCallback` learns whether
    // the request was handed to the host.
    void SendRequest(const TVL_Common::ITvlNativeCall* call, std::function<void(bool)> doneCallback,
                     bool inMultipleSendingEnable);

    // Typed form: `onResponseCallback` gets the answer, or null when the request was refused.
    template <typename T>
    void SendRequest(const TVL_Common::ITvlNativeCall* call,
                     std::function<void(std::shared_ptr<T>)> onResponseCallback) {
        const std::string funcName = std::string("SendRequest<") + T::TypeName + ">";
        if (!AcceptTyped(call, funcName)) {
            if (onResponseCallback) onResponseCallback(nullptr);
            return;
        }
        // Written before the channel commits to it: a record that cannot be written fails this
        // call alone and leaves the channel free.
        std::string text;
        if (!Serialise(*call, text)) {
            auto failed = std::make_shared<T>();
            Unwritable(*failed, call->GetAction());
            if (onResponseCallback) onResponseCallback(failed);
            return;
        }
        if (onResponseCallback) {
            auto handle = std::make_unique<ResponseHandle<T>>();
            handle->OnResponseCallback =
                [this, funcName, cb = std::move(onResponseCallback)](std::shared_ptr<T> t) {
                    FinishTyped(funcName, *t);
                    cb(t);
                };
            _responseHandle = std::move(handle);
        }
        _plugin->request(TVL_Common::TvlNativePreparedCall(call->GetAction(), std::move(text)));
    }

    bool IsReady() const { return _plugin && !_responseHandle; }
    bool HasPlugin() const { return _plugin != nullptr; }

    void AddListener(ETvlNativeAction action, ResponseDelegate onResponseCallback);
    void RemoveListener(ETvlNativeAction action);
    void RemoveAllListeners();

    // Every message from the host enters here.
    void OnResponseCallback(const std::string& jsonToken);

    const TvlNativeResult_Base& LastError() const { return _lastError; }

  private:
    static void ReportParsed(const TvlNativeResult_Base& result);
    // The call's JSON into `text`; false with an error line when it cannot be written.
    static bool Serialise(const TVL_Common::ITvlNativeCall& call, std::string& text);
    // Makes `result` the failed answer of an unwritable request and keeps it as LastError.
    void Unwritable(TvlNativeResult_Base& result, const std::string& action);
    bool AcceptTyped(const TVL_Common::ITvlNativeCall* call, const std::string& funcName);
    void FinishTyped(const std::string& funcName, const TvlNativeResult_Base& result);
    void RouteToListener(const std::string& jsonToken);

    struct Known;
    std::map<std::string, ResponseDelegate> _listenerSet;
    std::unique_ptr<TavrelPluginBase> _plugin;
    std::unique_ptr<IResponseHandle> _responseHandle;
    // True while the outstanding request's answer is being handed out; messages arriving then
    // (an editor answer to a plain request sent from the callback) go to the listeners.
    bool _answering = false;
    TvlNativeResult_Base _lastError;
};
