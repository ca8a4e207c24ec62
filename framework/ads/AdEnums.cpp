/*
 * Turns ad enumeration values into text for log lines, and log states also into the type number
 * and event letter of a log record. The log states share one table, so a state's name, type and
 * letter come from the same row, while the other two enumerations use switches. A value outside
 * its enumeration is not an error: it gives its decimal text, type 0 or an empty event.
 */
#include "framework/ads/AdEnums.h"

#include <array>

namespace TVLGSP::Ads {
namespace {

// The texts point at string literals, so EventCodeOf can return one without copying or ownership.
struct LogStateRow {
    const char* name;
    int type;
    const char* event;
};

// Indexed by the state's value.
constexpr std::array<LogStateRow, 14> kLogStates{{
    {"UNKNOWN", 0, ""},
    {"REWARDED_VIDEO_EXPOSED", 1, "p"},
    {"REWARDED_VIDEO_PLAYED", 1, "s"},
    {"REWARDED_VIDEO_CLOSED", 1, "c"},
    {"REWARDED_VIDEO_REWARDED", 1, "r"},
    {"REWARDED_VIDEO_FAILED", 1, "f"},
    {"REWARDED_VIDEO_FAILED_TO_PLAY", 1, "f"},
    {"REWARDED_VIDEO_FILL_REQUEST", 1, "l"},
    {"INTERSTITIAL_AD_EXPOSED", 2, "p"},
    {"INTERSTITIAL_AD_PLAYED", 2, "s"},
    {"INTERSTITIAL_AD_SHOWN", 2, "c"},
    {"INTERSTITIAL_AD_DISMISSED", 2, "r"},
    {"INTERSTITIAL_AD_FAILED", 2, "f"},
    {"INTERSTITIAL_AD_FILL_REQUEST", 2, "l"},
}};

// Gives null for values outside 0..13. The table rows must keep the order of ELogState: value 9
// picks the tenth row, INTERSTITIAL_AD_PLAYED with type 2 and "s".
const LogStateRow* RowOf(ELogState state) {
    auto index = static_cast<int32_t>(state);
    if (index < 0 || index >= static_cast<int32_t>(kLogStates.size())) return nullptr;
    return &kLogStates[static_cast<size_t>(index)];
}

}  // namespace

std::string ToString(EMoPubAdType value) {
    switch (value) {
        case EMoPubAdType::UNKNOWN:
            return "UNKNOWN";
        case EMoPubAdType::REWARDED_VIDEO:
            return "REWARDED_VIDEO";
        case EMoPubAdType::INTERSTITIAL_AD:
            return "INTERSTITIAL_AD";
    }
    // Reached only by a number cast to the type without a matching member, so 9 gives "9".
    return std::to_string(static_cast<int32_t>(value));
}

std::string ToString(EResult value) {
    switch (value) {
        case EResult::UNKNOWN:
            return "UNKNOWN";
        case EResult::SHOWN_SUCCESS:
            return "SHOWN_SUCCESS";
        case EResult::SHOWN_FAILED:
            return "SHOWN_FAILED";
        case EResult::ALREADY_RUNNING:
            return "ALREADY_RUNNING";
        case EResult::NO_FILLED:
            return "NO_FILLED";
        case EResult::CUSTOME_CONDITION_FALSE:
            return "CUSTOME_CONDITION_FALSE";
        case EResult::NO_INITIALIZED_SDK:
            return "NO_INITIALIZED_SDK";
        case EResult::WRONG_AD_TYPE:
            return "WRONG_AD_TYPE";
        case EResult::WRONG_PLACEMENT_ID:
            return "WRONG_PLACEMENT_ID";
    }
    return std::to_string(static_cast<int32_t>(value));
}

std::string ToString(ELogState value) {
    const LogStateRow* row = RowOf(value);
    return row ? row->name : std::to_string(static_cast<int32_t>(value));
}

int AdTypeOf(ELogState state) {
    const LogStateRow* row = RowOf(state);
    return row ? row->type : 0;
}

const char* EventCodeOf(ELogState state) {
    const LogStateRow* row = RowOf(state);
    return row ? row->event : "";
}

}  // namespace TVLGSP::Ads
