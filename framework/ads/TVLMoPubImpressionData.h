#pragma once
// Revenue data of the last tracked impression, copied from the advertising network's record.

#include <string>

#include "platform/adsdk/AdTypes.h"

namespace TVLGSP::Ads {

class TVLMoPubImpressionData {
public:
    TVLMoPubImpressionData() = default;
    explicit TVLMoPubImpressionData(const adsdk::ImpressionRecord& record);

    std::string net, adg;
    double rev = 0;
    std::string prec, adt_nm, adt_fmt, cntr;

    std::string ToString() const;
    // The seven fields as a JSON object text, `rev` as a bare number in general decimal form.
    std::string ToJsonString() const;
};

// A double in the general decimal form ("0.0125", "1E-05", "3").
std::string FormatGeneral(double value);

}  // namespace TVLGSP::Ads
