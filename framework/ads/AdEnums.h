#pragma once
// The ad framework's shared enumerations: ad types, show results and the ad events that are logged.
// Member names appear in log lines, so their spelling is part of those lines.

#include <cstdint>
#include <string>

namespace TVLGSP::Ads {

enum class EMoPubAdType : int32_t { UNKNOWN = 0, REWARDED_VIDEO = 1, INTERSTITIAL_AD = 2 };

// What a show callback receives; only SHOWN_SUCCESS earns a reward.
enum class EResult : int32_t {
    UNKNOWN = 0,
    SHOWN_SUCCESS = 1,
    SHOWN_FAILED = -1,
    ALREADY_RUNNING = -2,
    NO_FILLED = -3,
    CUSTOME_CONDITION_FALSE = -4,
    NO_INITIALIZED_SDK = -5,
    WRONG_AD_TYPE = -6,
    WRONG_PLACEMENT_ID = -7,
};

// One ad event for the log server.
enum class ELogState : int32_t {
    UNKNOWN = 0,
    REWARDED_VIDEO_EXPOSED = 1,
    REWARDED_VIDEO_PLAYED = 2,
    REWARDED_VIDEO_CLOSED = 3,
    REWARDED_VIDEO_REWARDED = 4,
    REWARDED_VIDEO_FAILED = 5,
    REWARDED_VIDEO_FAILED_TO_PLAY = 6,
    REWARDED_VIDEO_FILL_REQUEST = 7,
    INTERSTITIAL_AD_EXPOSED = 8,
    INTERSTITIAL_AD_PLAYED = 9,
    INTERSTITIAL_AD_SHOWN = 10,
    INTERSTITIAL_AD_DISMISSED = 11,
    INTERSTITIAL_AD_FAILED = 12,
    INTERSTITIAL_AD_FILL_REQUEST = 13,
};

// Member names; a value outside the enumeration gives its decimal text.
std::string ToString(EMoPubAdType value);
std::string ToString(EResult value);
std::string ToString(ELogState value);

// The log record's "type" of a state: 1 rewarded, 2 interstitial, 0 for anything else.
int AdTypeOf(ELogState state);
// The log record's "evt" of a state: "p", "s", "c", "r", "f", "l", or "" outside 1..13.
const char* EventCodeOf(ELogState state);

}  // namespace TVLGSP::Ads
