#pragma once
// The framework's shared enumerations. Their member names are written as text into logs and
// reports, so the spelling and case of every member is part of those formats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TvlEnums {

enum class EDeploy : int32_t { DEV = 0, DEV_STABLE = 1, STAGE = 2, SERVICE = 3 };

enum class EMarket : int32_t {
    NONE = 0,
    google = 1,
    apple = 2,
    onestore = 3,
    galaxy = 4,
    mycard = 5
};

enum class EOSKey : int32_t { a = 0, i = 1, e = 2 };

enum class EPlatformType : int32_t {
    Unknown = -1,
    Editor = 0,
    iOS = 1,
    Android = 2,
    Standalone = 3
};

// Member names; a value outside the enumeration gives its decimal text.
std::string ToString(EDeploy value);
std::string ToString(EMarket value);
std::string ToString(EOSKey value);
std::string ToString(EPlatformType value);

// The member with exactly this name, if there is one.
std::optional<EDeploy> ParseDeploy(std::string_view name);
std::optional<EMarket> ParseMarket(std::string_view name);
std::optional<EOSKey> ParseOSKey(std::string_view name);
std::optional<EPlatformType> ParsePlatformType(std::string_view name);

}  // namespace TvlEnums
