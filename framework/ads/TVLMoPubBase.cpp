/*
 * Runs one ad show at a time and asks for a new ad after each close. ShowAd with a placement id
 * checks that a show is possible, runs the hook and starts the ad through the overload without
 * arguments; OnAfterClosedEvent later delivers the answer, called by a delayed close or by the
 * time limit. The current placement id marks a show as running, and a show number ties each
 * delayed close to its own show.
 */
#include "framework/ads/TVLMoPubBase.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace TVLGSP::Ads {

void TVLMoPubBase::SetTVLMoPubAdInfo(TVLMoPubAdInfo info) {
    _tvlMoPubAdInfo = std::move(info);
    // New ad info starts with a full allowance of requests.
    _adRequestFailedCount = 0;
}

std::optional<std::string> TVLMoPubBase::GetRepresentedAdUnitId() const {
    if (!_tvlMoPubAdInfo) return std::nullopt;
    return _tvlMoPubAdInfo->GetRepresentedAdUnitId();
}

const std::vector<std::string>* TVLMoPubBase::GetAdUnitIds() const {
    return _tvlMoPubAdInfo ? &_tvlMoPubAdInfo->AdUnitIds() : nullptr;
}

std::string TVLMoPubBase::AdUnitId() const {
    return GetRepresentedAdUnitId().value_or("");
}

void TVLMoPubBase::ShowAd(int inPlacementId, Callback inCallback) {
    // Refers to inCallback itself, so it serves only the early exits, before the callback is moved
    // into _callback.
    auto answer = [&](EResult r) {
        if (inCallback) inCallback(r);
    };
    if (inPlacementId == 0) {
        Log("[ShowAd] placement id is wrong(" + std::to_string(inPlacementId) + ").");
        answer(EResult::WRONG_PLACEMENT_ID);
        return;
    }
    if (_currentPlacementId >= 1) {
        Log("[ShowAd] ad is running.");
        answer(EResult::ALREADY_RUNNING);
        return;
    }
    if (!IsAdLoaded()) {
        Log("[ShowAd] need request ad.");
        answer(EResult::NO_FILLED);
        // Clearing the count gives requests a fresh allowance after earlier failures had used it
        // up.
        _adRequestFailedCount = 0;
        RequestAd();
        return;
    }
    // Set before the condition is asked, so that for a placement of 1 or more a nested ShowAd from
    // that hook is answered ALREADY_RUNNING. A refusal clears it again.
    _currentPlacementId = inPlacementId;
    if (!SatisfyCondition(inPlacementId)) {
        _currentPlacementId = 0;
        Log("ad is not usable.");
        answer(EResult::CUSTOME_CONDITION_FALSE);
        return;
    }
    _adRewarded = false;
    _callback = std::move(inCallback);
    ++_showId;
    RunBeforeShown(inPlacementId);
    if (ShowAd()) {
        // The answer comes from OnAfterClosedEvent, or from this bound if the close is lost.
        DelayCall(
            [this, show = _showId] {
                // The number was captured when the show began: if it was 4 and ShowId() now gives
                // 5, this timer belongs to an earlier show and does nothing.
                if (ShowId() != show || show == 0) return;
                LogError("[ShowAd] no close within " +
                         std::to_string(static_cast<int>(SHOW_ANSWER_LIMIT_SECS)) +
                         " seconds; answering SHOWN_FAILED");
                // Without a close the answer is a failure, even if a reward had been noted.
                _adRewarded = false;
                OnAfterClosedEvent(show);
            },
            SHOW_ANSWER_LIMIT_SECS);
        return;
    }
    // The ad did not start, so no close will follow: the after hook still runs to match the before
    // hook, and the answer is given at once.
    RunAfterShown(inPlacementId);
    _adRewarded = false;
    // The show counts as running until its answer has returned.
    if (Callback kept = _callback) kept(EResult::SHOWN_FAILED);
    _callback = nullptr;
    _currentPlacementId = 0;
}

void TVLMoPubBase::DelayClose(float seconds) {
    DelayCall([this, show = ShowId()] { OnAfterClosedEvent(show); }, seconds);
}

void TVLMoPubBase::OnAfterClosedEvent(uint64_t show) {
    if (show == 0 || show != ShowId()) {
        Log("[OnAfterClosedEvent] a close of an earlier show is ignored.");
        return;
    }
    // The hook and the callback both run before the placement id is cleared, so a ShowAd made from
    // the callback still finds this show running.
    RunAfterShown(_currentPlacementId);
    // Calls a copy, so the function being run survives if the callback leads to _callback being
    // changed.
    if (Callback kept = _callback)
        kept(_adRewarded ? EResult::SHOWN_SUCCESS : EResult::SHOWN_FAILED);
    _currentPlacementId = 0;
    _callback = nullptr;
    RequestAd();
}

void TVLMoPubBase::RequestAd(bool inForce, float inDelaySecs) {
    if (inForce) {
        // A forced request resets the count; the others add to it and stop once it passes the
        // maximum. With a maximum of 3, the fourth in a row would be dropped.
        _adRequestFailedCount = 0;
    } else if (++_adRequestFailedCount > MAX_AD_REQUEST_FAILED_COUNT) {
        return;
    }
    DelayCall([this] { RequestAd(); }, inDelaySecs);
}

void TVLMoPubBase::Dispose() {
    // Delayed calls already scheduled are not cancelled here and still run.
    SendAdLogToServerAction.Clear();
    Unsubscribe();
}

void TVLMoPubBase::Unsubscribe() {
    // Each stored function undoes one subscription; clearing the list keeps a second call from
    // undoing them twice.
    for (auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
}

void TVLMoPubBase::Log(const std::string& message) const {
    if (!s_isDebugMode) return;
    engine::Log::Info(std::string("[TVLGSP.Ads.") + ClassName() + "] " + message);
}

void TVLMoPubBase::LogError(const std::string& message) const {
    if (!s_isDebugMode) return;
    engine::Log::Error(std::string("[TVLGSP.Ads.") + ClassName() + "] " + message);
}

void TVLMoPubBase::RunBeforeShown(int placementId) {
    if (_tvlMoPubAdInfo && _tvlMoPubAdInfo->RunBeforeShown())
        _tvlMoPubAdInfo->RunBeforeShown()(placementId);
}

void TVLMoPubBase::RunAfterShown(int placementId) {
    if (_tvlMoPubAdInfo && _tvlMoPubAdInfo->RunAfterShown())
        _tvlMoPubAdInfo->RunAfterShown()(placementId);
}

// No info or no condition counts as satisfied. An exception counts as a refusal, which lets ShowAd
// clear the placement id instead of leaving the show marked as running.
bool TVLMoPubBase::SatisfyCondition(int placementId) {
    if (!_tvlMoPubAdInfo || !_tvlMoPubAdInfo->SatisfyCondition()) return true;
    try {
        return _tvlMoPubAdInfo->SatisfyCondition()(placementId);
    } catch (const std::exception& e) {
        LogError(std::string("[SatisfyCondition] ") + e.what());
    } catch (...) {
        LogError("[SatisfyCondition] unknown exception");
    }
    return false;
}

void TVLMoPubBase::SendAdLogToServer(ELogState state) {
    if (!SendAdLogToServerAction.empty()) SendAdLogToServerAction.Invoke(state);
}

// The object must be owned by a shared_ptr, because shared_from_this throws std::bad_weak_ptr
// otherwise.
void TVLMoPubBase::DelayCall(std::function<void()> action, float seconds) {
    // The kind stays alive until its pending call has run, even when it was disposed meanwhile.
    engine::Runtime::Current().After(
        seconds, [self = shared_from_this(), action = std::move(action)] { action(); });
}

}  // namespace TVLGSP::Ads
