#include "framework/ads/TVLMoPubImpressionData.h"

#include <cstdio>
#include <cstdlib>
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

std::string FormatGeneral(double value) {
    // Shortest text that reads back as the same double, as a general format does.
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*G", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    std::string s = buf;
    // "%G" writes exponents as E-05 / E+20; a general format writes E-05 and E+20 the same way.
    return s;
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
    return "{ \"net\": \"" + Escaped(net) + "\", \"adg\": \"" + Escaped(adg) + "\", \"rev\": " +
           FormatGeneral(rev) + ", \"prec\": \"" + Escaped(prec) + "\", \"adt_nm\": \"" + Escaped(adt_nm) +
           "\", \"adt_fmt\": \"" + Escaped(adt_fmt) + "\", \"cntr\": \"" + Escaped(cntr) + "\" }";
}

}  // namespace TVLGSP::Ads
