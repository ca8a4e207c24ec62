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

// A double in the general decimal form: the shortest digits that read back as the same value,
// plain ("0.0125", "150") unless the exponent is below -4 or reaches 15 ("1E-05", "1E+15").
std::string FormatGeneral(double value);
// A float the same way, with a float's digits ("0.1"); plain up to an exponent of 6.
std::string FormatGeneralSingle(float value);

}  // namespace TVLGSP::Ads
