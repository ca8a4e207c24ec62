#include "framework/ads/TVLMoPubImpressionData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TVLGSP::Ads {

TVLMoPubImpressionData::TVLMoPubImpressionData(const adsdk::ImpressionRecord& r)
    : net(r.networkName.value_or("")),
      adg(r.adGroupName.value_or("")),
      rev(r.publisherRevenue.value_or(0)),
      prec(r.precision.value_or("")),
      adt_nm(r.adUnitName.value_or("")),
      adt_fmt(r.adUnitFormat.value_or("")),
      cntr(r.country.value_or("")) {}

namespace {
// The shortest digits that read back as `value` (as a float when `single`), written as a general
// format writes them: plain decimals, or d.dddE+XX when the exponent is below -4 or reaches
// max(digits, plainLimit).
std::string General(double value, bool single) {
    char buf[64];
    if (!std::isfinite(value)) {
        std::snprintf(buf, sizeof buf, "%G", value);
        return buf;
    }
    const int maxDigits = single ? 9 : 17;
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
        if (single ? std::strtof(buf, nullptr) == static_cast<float>(value)
                   : std::strtod(buf, nullptr) == value)
            break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    const int plainLimit = single ? 7 : 15;
    if (exponent < -4 || exponent >= std::max(digits, plainLimit)) {
        *e = 'E';
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - exponent), value);
    return buf;
}
}  // namespace

std::string FormatGeneral(double value) {
    return General(value, false);
}

std::string FormatGeneralSingle(float value) {
    return General(value, true);
}

std::string TVLMoPubImpressionData::ToString() const {
    return "net: " + net + ", adg: " + adg + ", rev: " + FormatGeneral(rev) + ", prec: " + prec +
           ", adt_nm: " + adt_nm + ", adt_fmt: " + adt_fmt + ", cntr: " + cntr;
}

namespace {
// Plain values pass unchanged; a quote, backslash or control character from the network is escaped
// so that the record stays one valid JSON object.
std::string Escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

std::string TVLMoPubImpressionData::ToJsonString() const {
    return "{ \"net\": \"" + Escaped(net) + "\", \"adg\": \"" + Escaped(adg) +
           "\", \"rev\": " + FormatGeneral(rev) + ", \"prec\": \"" + Escaped(prec) +
           "\", \"adt_nm\": \"" + Escaped(adt_nm) + "\", \"adt_fmt\": \"" + Escaped(adt_fmt) +
           "\", \"cntr\": \"" + Escaped(cntr) + "\" }";
}

}  // namespace TVLGSP::Ads
