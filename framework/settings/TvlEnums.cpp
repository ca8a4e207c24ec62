/*
 * Turns enum members into their names and names back into members, with one constexpr table per
 * enum serving both directions. The public overloads pick a table, and two templates, NameOf and
 * Parse, scan it from the front. The two ways are not symmetric: an unlisted value still gives
 * text, its number, but that number does not parse back.
 */
#include "framework/settings/TvlEnums.h"

#include <array>
#include <string>
#include <utility>

namespace TvlEnums {
namespace {

// N must equal the number of rows. Too many rows fail to compile; too few leave entries with a
// null name, which Parse would then compare with the text.
template <typename E, size_t N>
using NameTable = std::array<std::pair<E, const char*>, N>;

constexpr NameTable<EDeploy, 4> kDeploy{{{EDeploy::DEV, "DEV"},
                                         {EDeploy::DEV_STABLE, "DEV_STABLE"},
                                         {EDeploy::STAGE, "STAGE"},
                                         {EDeploy::SERVICE, "SERVICE"}}};
constexpr NameTable<EMarket, 6> kMarket{{{EMarket::NONE, "NONE"},
                                         {EMarket::google, "google"},
                                         {EMarket::apple, "apple"},
                                         {EMarket::onestore, "onestore"},
                                         {EMarket::galaxy, "galaxy"},
                                         {EMarket::mycard, "mycard"}}};
constexpr NameTable<EOSKey, 3> kOSKey{{{EOSKey::a, "a"}, {EOSKey::i, "i"}, {EOSKey::e, "e"}}};
constexpr NameTable<EPlatformType, 5> kPlatform{{{EPlatformType::Unknown, "Unknown"},
                                                 {EPlatformType::Editor, "Editor"},
                                                 {EPlatformType::iOS, "iOS"},
                                                 {EPlatformType::Android, "Android"},
                                                 {EPlatformType::Standalone, "Standalone"}}};

template <typename E, size_t N>
std::string NameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return name;
    // EDeploy value 7 has no row and gives "7"; EPlatformType -1 is listed, so it gives "Unknown"
    // and not "-1".
    return std::to_string(static_cast<int32_t>(value));
}

template <typename E, size_t N>
std::optional<E> Parse(const NameTable<E, N>& table, std::string_view text) {
    // The match is exact and case-sensitive: "google" gives EMarket::google, while "Google" and
    // "1" give nullopt.
    for (const auto& [member, name] : table)
        if (text == name) return member;
    return std::nullopt;
}

}  // namespace

std::string ToString(EDeploy value) {
    return NameOf(kDeploy, value);
}
std::string ToString(EMarket value) {
    return NameOf(kMarket, value);
}
std::string ToString(EOSKey value) {
    return NameOf(kOSKey, value);
}
std::string ToString(EPlatformType value) {
    return NameOf(kPlatform, value);
}

std::optional<EDeploy> ParseDeploy(std::string_view name) {
    return Parse(kDeploy, name);
}
std::optional<EMarket> ParseMarket(std::string_view name) {
    return Parse(kMarket, name);
}
std::optional<EOSKey> ParseOSKey(std::string_view name) {
    return Parse(kOSKey, name);
}
std::optional<EPlatformType> ParsePlatformType(std::string_view name) {
    return Parse(kPlatform, name);
}

}  // namespace TvlEnums
