#pragma once
// The description of one ad kind: its type, ad unit ids and the hooks asked around every show.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/AdEnums.h"

namespace TVLGSP::Ads {

class TVLMoPubAdInfo {
  public:
    using Condition = std::function<bool(int placementId)>;
    using Hook = std::function<void(int placementId)>;

    // Absent (nullopt) and empty ids are dropped.
    TVLMoPubAdInfo(EMoPubAdType type, const std::vector<std::optional<std::string>>& adUnitIds,
                   Condition satisfyCondition = {}, Hook runBeforeShown = {},
                   Hook runAfterShown = {});
    TVLMoPubAdInfo(EMoPubAdType type, const std::vector<std::string>& adUnitIds,
                   Condition satisfyCondition = {}, Hook runBeforeShown = {},
                   Hook runAfterShown = {});

    EMoPubAdType MopubAdType() const { return _type; }
    const std::vector<std::string>& AdUnitIds() const { return _adUnitIds; }
    const Condition& SatisfyCondition() const { return _satisfyCondition; }
    const Hook& RunBeforeShown() const { return _runBeforeShown; }
    const Hook& RunAfterShown() const { return _runAfterShown; }
    // The first ad unit id, or "" when there is none; the only id ever requested or shown.
    std::string GetRepresentedAdUnitId() const;

  private:
    EMoPubAdType _type;
    std::vector<std::string> _adUnitIds;
    Condition _satisfyCondition;
    Hook _runBeforeShown;
    Hook _runAfterShown;
};

}  // namespace TVLGSP::Ads
