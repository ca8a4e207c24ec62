/*
 * Reads the list of extensions from a JSON configuration, finds each one's directory by name and
 * version, and compares its manifest text with the sets the caller passes in. Run does the file
 * work and stops at the first configuration error or missing directory; MissingEntries does the
 * comparison on text alone, line by line, remembering which section it is in. Missing entries are
 * findings, not failures: they go to the reports while `ok` stays true, so a caller has to look at
 * both. The merged manifest is only read.
 */
#include "framework/settings/AndroidManifestCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefab/JsonDocument.h"
#include "framework/settings/TvlBuildSettings.h"

namespace Tavrel {
namespace fs = std::filesystem;

namespace {

// None is the state before the first section heading; lines met there are ignored.
enum class Section { None, UsesPermission, Permission, UsesFeature, Application };

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string WithoutChars(std::string text, const std::string& chars) {
    std::erase_if(text, [&](char c) { return chars.find(c) != std::string::npos; });
    return text;
}

// The tests run in this order so that a uses-permission line is never taken for a permission line.
std::optional<Section> SectionMarker(const std::string& line) {
    // A heading is recognised anywhere in the line, and "uses-permission :" also contains
    // "permission :", so the longer text has to be tested first.
    if (Contains(line, "uses-permission :")) return Section::UsesPermission;
    if (Contains(line, "permission :")) return Section::Permission;
    if (Contains(line, "uses-feature :")) return Section::UsesFeature;
    if (Contains(line, "application :")) return Section::Application;
    return std::nullopt;
}

// An application line is missing when it names a component (android:name followed by another
// android: attribute) that the merged manifest lacks.
bool ApplicationLineMissing(const std::string& line, const std::set<std::string>& app) {
    // For a line with android:name="com.a.Main" android:exported="true", `rest` starts at the
    // equals sign and is cut before android:exported; without blanks, quotes and equals signs it
    // is com.a.Main, which is looked up in the set. With several android:name attributes the last
    // one counts.
    const std::string key = "android:name";
    size_t at = line.rfind(key);
    if (at == std::string::npos) return false;
    std::string rest = line.substr(at + key.size());
    size_t next = rest.find("android:");
    if (next == std::string::npos) return false;
    return !app.count(WithoutChars(rest.substr(0, next), " \"="));
}

// "com.a.PERM : signature" gives "com.a.PERM". A line without a colon is taken whole, because
// substr accepts npos as its length.
std::string NameBeforeColon(const std::string& line) {
    return WithoutChars(line.substr(0, line.find(':')), " ");
}

// `applicationText` gathers the lines of the application section, present or not, and
// `application` tells whether one of them is missing. The other three strings hold missing lines
// only.
struct Missing {
    bool application = false;
    std::string applicationText;
    std::string usesPermission, permission, usesFeature;
};

}  // namespace

// The configuration path is relative and is resolved in Run, so the working directory at the time
// of that call decides which file is read.
AndroidManifestCheck::AndroidManifestCheck()
    : AndroidManifestCheck((fs::path("build.config.d") / "config.json").string(),
                           TvlBuildSettings::BUILD_EXTENSIONS_DIR) {}

AndroidManifestCheck::AndroidManifestCheck(std::string configPath, std::string extensionsDir)
    : _configPath(std::move(configPath)), _extensionsDir(std::move(extensionsDir)) {}

std::string AndroidManifestCheck::MissingEntries(const std::string& manifestText,
                                                 const MergedManifest& merged) {
    Missing missing;
    Section section = Section::None;
    std::istringstream in(manifestText);
    std::string line;
    while (std::getline(in, line)) {
        // Run opens the file in binary mode, so Windows line ends keep their carriage return. Left
        // in place, it would make the whole-line comparison of uses-permission entries fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A heading switches the section and is not an entry itself. The section lasts until the
        // next heading, also across blank lines, and may occur more than once.
        if (auto marker = SectionMarker(line)) {
            section = *marker;
            continue;
        }
        // Skips blank lines and lines of a single character, so they are neither looked up nor
        // copied to the report.
        if (line.size() < 2) continue;
        switch (section) {
            case Section::Application:
                // Collected before the test, so one missing component reports the application
                // section as a whole.
                missing.applicationText += line + "\n";
                if (ApplicationLineMissing(line, merged.app)) missing.application = true;
                break;
            case Section::UsesPermission:
                // Compared as the complete line, blanks included, whereas permissions and features
                // are looked up by the name before the colon.
                if (!merged.usesPermission.count(line)) missing.usesPermission += line + "\n";
                break;
            case Section::Permission:
                if (!merged.permissions.count(NameBeforeColon(line)))
                    missing.permission += line + "\n";
                break;
            case Section::UsesFeature:
                if (!merged.userFeature.count(NameBeforeColon(line)))
                    missing.usesFeature += line + "\n";
                break;
            case Section::None:
                break;
        }
    }
    // The report has a fixed order of sections, whatever their order in the extension's text. An
    // empty result tells Run that there is nothing to log.
    std::string report;
    if (missing.application) report += "application : \n" + missing.applicationText + "\n";
    if (!missing.usesPermission.empty())
        report += "uses-permission : \n" + missing.usesPermission + "\n";
    if (!missing.permission.empty()) report += "permission : \n" + missing.permission + "\n";
    if (!missing.usesFeature.empty()) report += "uses-feature : \n" + missing.usesFeature + "\n";
    return report;
}

ManifestCheckResult AndroidManifestCheck::Run(const MergedManifest& merged) const {
    ManifestCheckResult result;
    // Records and logs the error, then returns a copy of the result so that callers can write
    // `return fail(...)`. Reports gathered from earlier extensions stay in it.
    auto fail = [&](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        engine::Log::Error("[TvlBuildSettings.CheckLibsAndroidManifest] " + result.error);
        return result;
    };

    const std::string configPath = fs::absolute(_configPath).string();
    std::ifstream in(configPath, std::ios::binary);
    // Both tests are needed: on some platforms a directory can be opened as a stream, and a
    // regular file may still be unreadable.
    if (!fs::is_regular_file(configPath) || !in)
        return fail("Config file is not existed : " + configPath);
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json config;
    engine::JsonDocument reader(configPath);
    if (!reader.Parse(buffer.str(), config)) return fail(reader.error());
    // contains answers false for a value that is not an object, so a document whose root is an
    // array also ends here.
    if (!config.contains("Android")) return fail("Config has not contains the platform : Android");
    const nlohmann::json& android = config["Android"];
    // A platform without extensions is a valid configuration: the result is ok and has no reports.
    if (!android.is_object() || !android.contains("extensions")) return result;
    const nlohmann::json& extensions = android["extensions"];
    if (!extensions.is_array())
        return fail(configPath + ": \"Android.extensions\" must be an array");

    for (const auto& entry : extensions) {
        // An entry that is not a string is written as JSON, so that the error below can show it.
        const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
        size_t colon = text.find(':');
        if (!entry.is_string() || colon == std::string::npos)
            return fail(configPath + ": extension entry " + text + " is not name:version");
        const std::string name = text.substr(0, colon);
        // "ads:1.4" gives version "1.4" and the directory ads/v1.4/android. With "ads:1.4:x" the
        // second colon ends the version: 7 - 3 - 1 = 3 characters. Without a second colon the
        // computed length is huge and substr stops at the end of the text.
        const std::string version = text.substr(colon + 1, text.find(':', colon + 1) - colon - 1);
        const fs::path dir = fs::path(_extensionsDir) / name / ("v" + version) / "android";
        if (!fs::is_directory(dir))
            return fail("android extension dir " + dir.string() + " is not exists!!");
        std::ifstream manifest(dir / "AndroidManifest.txt", std::ios::binary);
        // An extension may come without a manifest text and is then skipped, whereas a missing
        // directory stops the check.
        if (!manifest) continue;
        std::stringstream manifestText;
        manifestText << manifest.rdbuf();
        std::string report = MissingEntries(manifestText.str(), merged);
        if (report.empty()) continue;
        result.reports.push_back(text + "\n-----------------------\n" + report);
        engine::Log::Error(result.reports.back());
    }
    return result;
}

}  // namespace Tavrel
