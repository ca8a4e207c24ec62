/*
 * Holds an ad kind's type, hooks and unit ids. The ids are filtered once, at construction, so
 * later readers see only non-empty ones in the order given.
 */
#include "framework/ads/TVLMoPubAdInfo.h"

namespace TVLGSP::Ads {

TVLMoPubAdInfo::TVLMoPubAdInfo(EMoPubAdType type,
                               const std::vector<std::optional<std::string>>& ids,
                               Condition satisfyCondition, Hook runBeforeShown, Hook runAfterShown)
    : _type(type),
      _satisfyCondition(std::move(satisfyCondition)),
      _runBeforeShown(std::move(runBeforeShown)),
      _runAfterShown(std::move(runAfterShown)) {
    for (const auto& id : ids)
        if (id && !id->empty()) _adUnitIds.push_back(*id);
}

// Wraps the strings as optionals and delegates, so both constructors drop empty ids by the same
// rule.
TVLMoPubAdInfo::TVLMoPubAdInfo(EMoPubAdType type, const std::vector<std::string>& ids,
                               Condition satisfyCondition, Hook runBeforeShown, Hook runAfterShown)
    : TVLMoPubAdInfo(type, std::vector<std::optional<std::string>>(ids.begin(), ids.end()),
                     std::move(satisfyCondition), std::move(runBeforeShown),
                     std::move(runAfterShown)) {}

// Calling front() on an empty vector is undefined, hence the check first.
std::string TVLMoPubAdInfo::GetRepresentedAdUnitId() const {
    return _adUnitIds.empty() ? "" : _adUnitIds.front();
}

}  // namespace TVLGSP::Ads
