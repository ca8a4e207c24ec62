/*
 * Translates player choices to and from their names and builds the ad network's settings from
 * environment variables. FromEnvironment starts from the defaults and the caller's choice, then
 * lets each readable variable replace one field, so an unusable value leaves its field unchanged.
 */
#include "platform/adsdk/AdTypes.h"

#include <cstdlib>

namespace adsdk {

const char* PlayerChoiceName(PlayerChoice c) {
    switch (c) {
        case PlayerChoice::Manual:
            return "manual";
        case PlayerChoice::WatchToEnd:
            return "watch";
        case PlayerChoice::CloseEarly:
            return "close";
        case PlayerChoice::FailToPlay:
            return "fail";
    }
    return "manual";
}

bool ParsePlayerChoice(const std::string& t, PlayerChoice& out) {
    // Comparing with PlayerChoiceName keeps one spelling for both directions. The match is
    // case-sensitive, and `out` is untouched when nothing matches.
    for (PlayerChoice c : {PlayerChoice::Manual, PlayerChoice::WatchToEnd, PlayerChoice::CloseEarly,
                           PlayerChoice::FailToPlay})
        if (t == PlayerChoiceName(c)) {
            out = c;
            return true;
        }
    return false;
}

namespace {
void ReadNumber(const char* name, double& into, double lo, double hi) {
    const char* v = std::getenv(name);
    if (!v || !*v) return;
    char* end = nullptr;
    double d = std::strtod(v, &end);
    // The whole text must be a number in range: for the fill rate "0.5" is taken, while "0.5x" and
    // "2" are ignored.
    if (end && *end == 0 && d >= lo && d <= hi) into = d;
}
}  // namespace

AdNetworkSettings AdNetworkSettings::FromEnvironment(PlayerChoice defaultChoice) {
    AdNetworkSettings s;
    s.choice = defaultChoice;
    ReadNumber("ROADMEND_AD_FILL", s.fillRate, 0, 1);
    ReadNumber("ROADMEND_AD_LOAD_DELAY", s.loadDelay, 0, 600);
    ReadNumber("ROADMEND_AD_INIT_DELAY", s.initDelay, 0, 600);
    ReadNumber("ROADMEND_AD_REWARDED_SECONDS", s.rewardedSeconds, 0, 600);
    if (const char* c = std::getenv("ROADMEND_AD_CHOICE")) ParsePlayerChoice(c, s.choice);
    return s;
}

}  // namespace adsdk
