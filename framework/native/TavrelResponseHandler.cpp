#include "framework/native/TavrelResponseHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/native/TavrelPluginAndroid.h"
#include "framework/native/TavrelPluginForEditor.h"
#include "framework/native/TvlPluginLogger.h"

namespace {
const char* const kPlugin = "TvlNativeExtension";
const char* const kClass = "ResponseHandler";

// Lets both send paths log the action before they have checked the call for null.
std::string ActionOrNull(const TVL_Common::ITvlNativeCall* call) {
    return call ? call->GetAction() : "null";
}
}  // namespace

TavrelResponseHandler::TavrelResponseHandler() {
    OnMessage(MESSAGE_NAME, [this](const std::string& text) { OnResponseCallback(text); });
}

TavrelResponseHandler::~TavrelResponseHandler() = default;

// The handler last found in this run.
struct TavrelResponseHandler::Known {
    engine::Ref<TavrelResponseHandler> handler;
};

TavrelResponseHandler* TavrelResponseHandler::Instance() {
    auto& known = engine::RuntimeState<Known>().handler;
    if (known && !known->destroyPending()) return known.get();
    TavrelResponseHandler* found = nullptr;
    engine::Runtime::Current().world().VisitAll([&](engine::SceneObject& o) {
        if (!found && !o.destroyPending())
            if (auto* h = o.GetComponent<TavrelResponseHandler>(); h && !h->destroyPending())
                found = h;
    });
    if (!found) {
        auto* object = engine::SceneObject::Create(OBJECT_NAME);
        found = object->AddComponent<TavrelResponseHandler>();
        engine::Scenes::KeepAlive(object);
    }
    known = found;
    return found;
}

// The first success is final: after Editor has been set up, a later call with Android returns true
// and keeps the editor plugin. A refused platform leaves _plugin empty, so another attempt is
// possible.
bool TavrelResponseHandler::InitPlugin(TvlEnums::EPlatformType platform) {
    if (_plugin) return true;
    if (platform == TvlEnums::EPlatformType::Editor) {
        _plugin = std::make_unique<TavrelPluginForEditor>();
        return true;
    }
    if (platform == TvlEnums::EPlatformType::Android) {
        _plugin = std::make_unique<TavrelPluginAndroid>();
        return true;
    }
    engine::Log::Error("[TavrelResponseHandler.InitPlugin] Invalid platform.");
    return false;
}

std::string TavrelResponseHandler::GetNetworkStatus() {
    return _plugin ? _plugin->GetNetworkStatus() : std::string("NOT_CONNECTED");
}

// doneCallback runs before this returns, with true meaning handed to the plugin, not answered by
// the host. Passing true for inMultipleSendingEnable lets the call through while a typed request
// is still waiting.
void TavrelResponseHandler::SendRequest(const TVL_Common::ITvlNativeCall* call,
                                        std::function<void(bool)> doneCallback,
                                        bool inMultipleSendingEnable) {
    const std::string action = ActionOrNull(call);
    TvlPluginLogger::Verbose(kPlugin, kClass, "SendRequest", "Begin. action: " + action);
    auto done = [&](bool result) {
        if (doneCallback) doneCallback(result);
    };
    if (!_plugin) {
        engine::Log::Error(
            "[TavrelResponseHandler.SendRequest] TavrelResponseHandler is not initialized.");
        return done(false);
    }
    // Nothing to send without a call; refused like a typed request without an action.
    if (!call) {
        engine::Log::Error(
            "[TavrelResponseHandler.SendRequest] Action name 이 설정되지 않았습니다.");
        return done(false);
    }
    if (!inMultipleSendingEnable && _responseHandle) {
        engine::Log::Error(
            "[TavrelResponseHandler.SendRequest] Already request action. Please try after "
            "responsed.");
        return done(false);
    }
    std::string text;
    // Serialised before the plugin is involved, so an unwritable record is refused here and the
    // plugin receives the very text that passed.
    if (!Serialise(*call, text)) {
        // A plain call has no result object of its own; this one exists to carry the failure into
        // _lastError.
        TvlNativeResult_Base failed;
        Unwritable(failed, action);
        return done(false);
    }
    _plugin->request(TVL_Common::TvlNativePreparedCall(action, std::move(text)));
    TvlPluginLogger::Verbose(kPlugin, kClass, "SendRequest",
                             "End. action: " + action + ", result: TRUE");
    // With the editor plugin, a listener for this action has already run by this point.
    done(true);
}

bool TavrelResponseHandler::Serialise(const TVL_Common::ITvlNativeCall& call, std::string& text) {
    if (call.TryGetParamString(text)) return true;
    // The record itself is not quoted: it may carry keychain or shared values.
    engine::Log::Error("[TavrelResponseHandler.SendRequest] the request record of " +
                       call.GetAction() + " cannot be written (a text is not UTF-8); not sent");
    return false;
}

void TavrelResponseHandler::Unwritable(TvlNativeResult_Base& result, const std::string& action) {
    result.SetFailure(action, TvlNativeResult_Base::UNWRITABLE_REQUEST,
                      "the request record cannot be written (a text is not UTF-8)");
    _lastError.Set(result);
}

// Stricter than SendRequest: an empty action name is refused too, and a waiting request cannot be
// bypassed. Returning true reserves nothing, as _responseHandle is not set here.
bool TavrelResponseHandler::AcceptTyped(const TVL_Common::ITvlNativeCall* call,
                                        const std::string& funcName) {
    TvlPluginLogger::Verbose(kPlugin, kClass, funcName, "Begin. action: " + ActionOrNull(call));
    if (!_plugin) {
        engine::Log::Error(
            "[TavrelResponseHandler.SendRequest] TavrelResponseHandler is not initialized.");
        return false;
    }
    if (!call || call->GetAction().empty()) {
        engine::Log::Error(
            "[TavrelResponseHandler.SendRequest] Action name 이 설정되지 않았습니다.");
        return false;
    }
    if (_responseHandle) {
        engine::Log::Error(
            "[TavrelResponseHanler.SendRequest] Already request action. Please try after "
            "responsed.");
        return false;
    }
    return true;
}

void TavrelResponseHandler::FinishTyped(const std::string& funcName,
                                        const TvlNativeResult_Base& result) {
    TvlPluginLogger::Verbose(kPlugin, kClass, funcName, "End. " + result.ToString());
    // Done for successes as well as failures, so _lastError follows the latest finished request.
    _lastError.Set(result);
}

void TavrelResponseHandler::ReportParsed(const TvlNativeResult_Base& result) {
    if (!result.HasError()) return;
    engine::Log::Error("[TavrelResponseHandler.ResponseHandle.Parse] Has Error. code: " +
                       std::to_string(result.ErrorCode()) + ",  msg: " + result.ErrorMsg());
}

// One listener per action: adding a second replaces the first. The key is the action's text, which
// must equal the action name in the incoming message.
void TavrelResponseHandler::AddListener(ETvlNativeAction action,
                                        ResponseDelegate onResponseCallback) {
    _listenerSet[ToString(action)] = std::move(onResponseCallback);
}

void TavrelResponseHandler::RemoveListener(ETvlNativeAction action) {
    _listenerSet.erase(ToString(action));
}

void TavrelResponseHandler::RemoveAllListeners() {
    _listenerSet.clear();
}

void TavrelResponseHandler::OnResponseCallback(const std::string& jsonToken) {
    // _answering covers messages that arrive while the handle is being parsed or invoked. If the
    // caller's callback sends a plain request through the editor plugin, the reply comes back here
    // before that callback returns; it goes to a listener instead of invoking the same handle
    // again. Typed requests made from the callback are still refused, because the handle is not
    // yet released.
    if (!_responseHandle || _answering) {
        RouteToListener(jsonToken);
        return;
    }
    // The channel is free again once the caller's callback has returned, or has thrown.
    struct Done {
        TavrelResponseHandler& self;
        ~Done() {
            if (self._responseHandle) self._responseHandle->Clear();
            self._responseHandle.reset();
            self._answering = false;
        }
    } done{*this};
    _answering = true;
    _responseHandle->Parse(jsonToken);
    _responseHandle->Invoke();
}

void TavrelResponseHandler::RouteToListener(const std::string& jsonToken) {
    TvlNativeResult_Base message;
    std::string problem;
    // Parsed only to learn the action; the listener receives the original JSON and reads its own
    // data from it. A message nobody listens for is dropped without a log line.
    if (!message.Read(jsonToken, &problem)) {
        engine::Log::Error("[TavrelResponseHandler.OnResponseCallback] Unreadable message: " +
                           problem);
        return;
    }
    auto it = _listenerSet.find(message.Action());
    if (it == _listenerSet.end() || !it->second) return;
    ResponseDelegate listener = it->second;  // the listener may remove itself
    listener(jsonToken);
}
