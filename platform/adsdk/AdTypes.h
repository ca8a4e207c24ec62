#pragma once
// Value types of the local advertising network: its configuration, impression records, tunables.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace adsdk {

enum class LogLevel { None, Info, Debug };

struct MediatedNetwork {
    std::string name;
    std::map<std::string, std::string> networkConfiguration;
};

struct SdkConfiguration {
    std::string adUnitId;
    LogLevel logLevel = LogLevel::None;
    bool allowLegitimateInterest = false;
    std::vector<MediatedNetwork> mediatedNetworks;
};

// What the network reports about one shown ad (fields may be absent, as on a real network).
struct ImpressionRecord {
    std::optional<std::string> networkName;
    std::optional<std::string> adGroupName;
    std::optional<double> publisherRevenue;
    std::optional<std::string> precision;
    std::optional<std::string> adUnitName;
    std::optional<std::string> adUnitFormat;
    std::optional<std::string> country;
};

// How the simulated player treats a shown ad. Manual waits for the close button.
enum class PlayerChoice { Manual, WatchToEnd, CloseEarly, FailToPlay };

const char* PlayerChoiceName(PlayerChoice choice);
bool ParsePlayerChoice(const std::string& text, PlayerChoice& out);

struct AdNetworkSettings {
    double fillRate = 1.0;        // chance that a load request fills
    double initDelay = 0.2;       // seconds until the initialised event
    double loadDelay = 0.5;       // seconds until a load request fills or fails
    double expirySeconds = 3600;  // a loaded ad expires after this long
    double rewardedSeconds = 5;   // countdown of a rewarded video; the reward comes at its end
    double interstitialCloseAfter = 2;  // an interstitial can be closed after this long
    double closeEarlyAt = 1;            // CloseEarly closes after this long
    double autoCloseDelay = 0.5;        // WatchToEnd presses close this long after it appears
    PlayerChoice choice = PlayerChoice::Manual;
    uint32_t seed = 1;  // of the fill draws

    // Defaults, then the ROADMEND_AD_* environment variables (FILL, LOAD_DELAY, INIT_DELAY,
    // REWARDED_SECONDS, CHOICE=manual|watch|close|fail).
    static AdNetworkSettings FromEnvironment(PlayerChoice defaultChoice);
};

struct ShowResult {
    bool ok = true;
    std::string error;
};

}  // namespace adsdk
