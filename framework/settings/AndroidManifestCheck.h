#pragma once
// Build tooling: for each Android extension listed in build.config.d/config.json, compares the
// manifest entries that the extension's AndroidManifest.txt asks for with what the merged manifest
// already has, and writes what is missing to the engine's log as an error.

#include <set>
#include <string>
#include <vector>

namespace Tavrel {

// What the merged manifest already has.
struct MergedManifest {
    std::set<std::string> usesPermission;  // whole uses-permission lines
    std::set<std::string> permissions;     // permission names
    std::set<std::string> userFeature;     // uses-feature names
    std::set<std::string> app;             // android:name values of application components
};

struct ManifestCheckResult {
    bool ok = true;
    std::string error;                 // why the check stopped, when !ok
    std::vector<std::string> reports;  // one per extension with missing entries, as logged
};

class AndroidManifestCheck {
  public:
    // The configuration file and the extensions' root; the defaults are the build's own:
    // "build.config.d/config.json" under the working directory and
    // TvlBuildSettings::BUILD_EXTENSIONS_DIR.
    AndroidManifestCheck();
    AndroidManifestCheck(std::string configPath, std::string extensionsDir);

    ManifestCheckResult Run(const MergedManifest& merged) const;

    // The report for one extension's manifest text; empty when nothing is missing.
    static std::string MissingEntries(const std::string& manifestText,
                                      const MergedManifest& merged);

  private:
    std::string _configPath, _extensionsDir;
};

}  // namespace Tavrel
