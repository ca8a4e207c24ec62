// Feeds arbitrary bytes to the build-settings reader and, through a file, to the user
// configuration reader.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "framework/settings/TvlBuildSettings.h"
#include "framework/settings/UserConfiguration.h"
#include "fuzz/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& runner = fuzz::Runner();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Tavrel::TvlBuildSettings settings;
    std::string error;
    if (!Tavrel::TvlBuildSettings::Parse(text, "fuzz.json", settings, error) && error.empty())
        __builtin_trap();  // a refusal always says why
    static const std::string path = runner.dataDir() + "/settings.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    auto config = Tavrel::UserConfiguration::Load(path);
    config.Get(Tavrel::UserConfiguration::kSlackToken);
    return 0;
}
