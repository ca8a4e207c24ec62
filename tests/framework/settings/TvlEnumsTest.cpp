#include "framework/settings/TvlEnums.h"

#include <gtest/gtest.h>

namespace {

using namespace TvlEnums;

// Member names are written into logs and reports, so they are checked letter by letter.
TEST(TvlEnums, NamesAreTheMembersExactLettersAndParseBack) {
    const std::pair<EDeploy, const char*> deploys[] = {{EDeploy::DEV, "DEV"},
                                                       {EDeploy::DEV_STABLE, "DEV_STABLE"},
                                                       {EDeploy::STAGE, "STAGE"},
                                                       {EDeploy::SERVICE, "SERVICE"}};
    for (auto [value, name] : deploys) {
        EXPECT_EQ(ToString(value), name);
        EXPECT_EQ(ParseDeploy(name), value);
    }
    const std::pair<EMarket, const char*> markets[] = {
        {EMarket::NONE, "NONE"},         {EMarket::google, "google"}, {EMarket::apple, "apple"},
        {EMarket::onestore, "onestore"}, {EMarket::galaxy, "galaxy"}, {EMarket::mycard, "mycard"}};
    for (auto [value, name] : markets) {
        EXPECT_EQ(ToString(value), name);
        EXPECT_EQ(ParseMarket(name), value);
    }
    EXPECT_EQ(ToString(EOSKey::a), "a");
    EXPECT_EQ(ToString(EOSKey::i), "i");
    EXPECT_EQ(ToString(EOSKey::e), "e");
    const std::pair<EPlatformType, const char*> platforms[] = {
        {EPlatformType::Unknown, "Unknown"},
        {EPlatformType::Editor, "Editor"},
        {EPlatformType::iOS, "iOS"},
        {EPlatformType::Android, "Android"},
        {EPlatformType::Standalone, "Standalone"}};
    for (auto [value, name] : platforms) {
        EXPECT_EQ(ToString(value), name);
        EXPECT_EQ(ParsePlatformType(name), value);
    }
    EXPECT_EQ(static_cast<int>(EPlatformType::Unknown), -1);
    EXPECT_EQ(ParseDeploy("dev"), std::nullopt) << "case counts";
    EXPECT_EQ(ParseMarket("Google"), std::nullopt);
    EXPECT_EQ(ToString(static_cast<EDeploy>(7)), "7");
}

}  // namespace
