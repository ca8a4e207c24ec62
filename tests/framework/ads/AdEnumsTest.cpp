/*
 * Pins the numeric values and names of the ad enums, and the ad type and event code derived from
 * each log state. Both tests walk a table, so changing a value or name in the enums means changing
 * its row here.
 */
#include "framework/ads/AdEnums.h"

#include <gtest/gtest.h>

namespace {

using namespace TVLGSP::Ads;

TEST(AdEnums, EveryLogStateHasItsTypeAndEventCode) {
    struct Case {
        int state;
        int type;
        const char* evt;
        const char* name;
    };
    // The rows at -1 and 14 lie just outside the named states: they get type 0, an empty code and
    // their own number as text. State 0 has a name but likewise no type or code.
    const Case cases[] = {
        {-1, 0, "", "-1"},
        {0, 0, "", "UNKNOWN"},
        {1, 1, "p", "REWARDED_VIDEO_EXPOSED"},
        {2, 1, "s", "REWARDED_VIDEO_PLAYED"},
        {3, 1, "c", "REWARDED_VIDEO_CLOSED"},
        {4, 1, "r", "REWARDED_VIDEO_REWARDED"},
        {5, 1, "f", "REWARDED_VIDEO_FAILED"},
        {6, 1, "f", "REWARDED_VIDEO_FAILED_TO_PLAY"},
        {7, 1, "l", "REWARDED_VIDEO_FILL_REQUEST"},
        {8, 2, "p", "INTERSTITIAL_AD_EXPOSED"},
        {9, 2, "s", "INTERSTITIAL_AD_PLAYED"},
        {10, 2, "c", "INTERSTITIAL_AD_SHOWN"},
        {11, 2, "r", "INTERSTITIAL_AD_DISMISSED"},
        {12, 2, "f", "INTERSTITIAL_AD_FAILED"},
        {13, 2, "l", "INTERSTITIAL_AD_FILL_REQUEST"},
        {14, 0, "", "14"},
    };
    for (const auto& c : cases) {
        auto state = static_cast<ELogState>(c.state);
        // The state number is added to the message because a failure inside the loop would not
        // otherwise show its row.
        EXPECT_EQ(AdTypeOf(state), c.type) << c.state;
        EXPECT_STREQ(EventCodeOf(state), c.evt) << c.state;
        EXPECT_EQ(ToString(state), c.name);
    }
}

TEST(AdEnums, ResultsAndTypesKeepTheirValuesAndNames) {
    const std::tuple<EResult, int, const char*> results[] = {
        {EResult::UNKNOWN, 0, "UNKNOWN"},
        {EResult::SHOWN_SUCCESS, 1, "SHOWN_SUCCESS"},
        {EResult::SHOWN_FAILED, -1, "SHOWN_FAILED"},
        {EResult::ALREADY_RUNNING, -2, "ALREADY_RUNNING"},
        {EResult::NO_FILLED, -3, "NO_FILLED"},
        {EResult::CUSTOME_CONDITION_FALSE, -4, "CUSTOME_CONDITION_FALSE"},
        {EResult::NO_INITIALIZED_SDK, -5, "NO_INITIALIZED_SDK"},
        {EResult::WRONG_AD_TYPE, -6, "WRONG_AD_TYPE"},
        {EResult::WRONG_PLACEMENT_ID, -7, "WRONG_PLACEMENT_ID"},
    };
    for (const auto& [value, number, name] : results) {
        EXPECT_EQ(static_cast<int>(value), number);
        EXPECT_EQ(ToString(value), name);
    }
    EXPECT_EQ(ToString(EMoPubAdType::REWARDED_VIDEO), "REWARDED_VIDEO");
    EXPECT_EQ(ToString(EMoPubAdType::INTERSTITIAL_AD), "INTERSTITIAL_AD");
    // Matches the type 2 that the interstitial log states map to above.
    EXPECT_EQ(static_cast<int>(EMoPubAdType::INTERSTITIAL_AD), 2);
}

}  // namespace
