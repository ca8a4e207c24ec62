/*
 * Gathers facts about this computer from the locale, the environment, the clock, the file system
 * and the engine, and packs them into one JSON object. A fact that cannot be found becomes an
 * empty text, a zero or a fallback instead of an error. The uuid is the one fact written to disk,
 * in the caller's folder, so that later calls can return the same one.
 */
#include "platform/host/HostDeviceFacts.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "platform/host/HostPrivateFile.h"

namespace host {

namespace {
// Empty text is refused first because all_of is true for an empty range. The unsigned char
// parameter keeps bytes above 127 from reaching isalpha as negative values.
bool IsLetters(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ZoneFromLocaltimeLink() {
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    auto at = target.find("zoneinfo/");
    // The 9 is the length of "zoneinfo/", so a link to "/usr/share/zoneinfo/Asia/Seoul" gives
    // "Asia/Seoul". When the path is not a link, ec is set and the result is empty.
    return ec || at == std::string::npos ? std::string() : target.substr(at + 9);
}

std::string NewUuid() {
    std::random_device rd;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(rd));
    // The masks keep the random low bits and fix the high ones: 0xff becomes 0x4f here and 0xbf in
    // byte 8.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

bool LooksLikeUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // Dashes stand after 8, 12, 16 and 20 hex digits. Only this shape is checked, not the
        // version or variant bits.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}
}  // namespace

std::string HostDeviceFacts::CountryFromLocale(const std::string& locale) {
    // Cuts off the encoding and modifier: "ko_KR.UTF-8" becomes "ko_KR". With neither present,
    // find_first_of gives npos and substr keeps the whole text.
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    auto sep = base.find_first_of("_-");
    if (sep == std::string::npos) return {};
    std::string country = base.substr(sep + 1);
    // Only a two-letter rest counts as a country, so "es_419" gives an empty text.
    return IsLetters(country) && country.size() == 2 ? Upper(country) : std::string();
}

std::string HostDeviceFacts::LanguageFromLocale(const std::string& locale) {
    std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    return IsLetters(language) ? Lower(language) : std::string();
}

// Tries the TZ variable, then /etc/timezone, then the localtime link, and takes the first that
// yields a name; the abbreviation comes last.
std::string HostDeviceFacts::TimezoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        // TZ may start with a colon and hold a path: ":/usr/share/zoneinfo/Asia/Seoul" ends as
        // "Asia/Seoul". A lone ":" leaves nothing, and the search goes on.
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        auto at = name.find("zoneinfo/");
        if (at != std::string::npos) name = name.substr(at + 9);
        if (!name.empty()) return name;
    }
    if (auto file = HostPrivateFile::Read("/etc/timezone")) {
        std::string name = file->substr(0, file->find('\n'));
        if (!name.empty()) return name;
    }
    if (auto name = ZoneFromLocaltimeLink(); !name.empty()) return name;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_zone ? local.tm_zone : "UTC";
}

std::string HostDeviceFacts::TimeOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC. 19800 gives 330 minutes and "+05:30"; -12600 gives -210
    // and "-03:30". The sign is printed apart, so both numbers use the absolute value.
    long minutes = local.tm_gmtoff / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%c%02ld:%02ld", minutes < 0 ? '-' : '+',
                  std::labs(minutes) / 60, std::labs(minutes) % 60);
    return text;
}

int32_t HostDeviceFacts::FreeSpaceMb(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return 0;
    // The cast widens the block count before the multiplication: 262144 blocks of 4096 bytes make
    // 1024 MB. The result is then capped so that it fits an int32_t.
    unsigned long long mb =
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize / (1024ULL * 1024ULL);
    return static_cast<int32_t>(
        std::min<unsigned long long>(mb, std::numeric_limits<int32_t>::max()));
}

std::string HostDeviceFacts::PersistentUuid(const std::string& folder) {
    const std::string path = folder + "/device_uuid";
    if (auto kept = HostPrivateFile::Read(path)) {
        std::string id = kept->substr(0, kept->find('\n'));
        if (LooksLikeUuid(id)) return id;
    }
    std::string id = NewUuid();
    // If the folder or the file cannot be written, the new id is still returned, but the next call
    // will make a different one.
    if (HostPrivateFile::EnsureFolder(folder)) HostPrivateFile::Write(path, id + "\n");
    return id;
}

nlohmann::json HostDeviceFacts::InitializeData(const std::string& folder) {
    const std::string locale = engine::DeviceInfo::systemLocale();
    const std::string country = CountryFromLocale(locale);
    return {
        {"device_name", engine::DeviceInfo::deviceModel()},
        {"carrier", ""},
        {"sim_state", ""},
        {"local_country", country},
        {"network_country", ""},
        {"country", country},
        {"os_version", engine::DeviceInfo::operatingSystem()},
        {"app_params", ""},
        {"timezone", TimezoneName()},
        {"install_referrer", ""},
        {"timeoffset", TimeOffset()},
        {"version_name", engine::Application::version()},
        {"uuid", PersistentUuid(folder)},
        {"free_space_mb", FreeSpaceMb(engine::Application::persistentDataPath())},
        {"api_level", 0},
        {"update_available", false},
        {"update_flexible", false},
        {"update_immediate", false},
    };
}

}  // namespace host
