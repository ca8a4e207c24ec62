/*
 * Answers questions about the running program and its device from the environment, system files
 * and system calls. The identity and the platform override are shared by the whole process:
 * SetIdentity has to run before the default folders are asked for, or they are built from the
 * default folder name. Most device queries have a fallback, so callers get a usable value where a
 * source is absent.
 */
#include "engine/core/Application.h"

#include <sys/sysinfo.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Backend.h"

namespace engine {

namespace {
// Empty means no override, and platform() then answers LinuxPlayer.
std::optional<RuntimePlatform> g_platformOverride;
AppIdentity g_identity;

// Gives an empty string when the file cannot be opened, which the callers take as "not known".
std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}
}  // namespace

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "LinuxPlayer";
}

void Application::SetIdentity(AppIdentity identity) {
    g_identity = std::move(identity);
}

// The reference is to the shared identity itself, so a later SetIdentity changes what its holder
// sees.
const AppIdentity& Application::identity() {
    return g_identity;
}

namespace {
// $variable/<folder> when the variable holds an absolute path, else $HOME/<fallback>/<folder>.
std::string XdgFolder(const char* variable, const char* fallback, const char* lastResort) {
    const std::string& folder = g_identity.dataFolderName;
    // The test for a leading slash turns away an empty value as well as a relative one.
    if (const char* x = std::getenv(variable); x && x[0] == '/') return std::string(x) + "/" + folder;
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/" + fallback + "/" + folder;
    // With no usable variable the folder lies under the working directory. The suffix keeps data
    // and state apart: "./app-data" and "./app-state" for the default identity.
    return "./" + folder + lastResort;
}
}  // namespace

std::string Application::DefaultDataDir() {
    return XdgFolder("XDG_DATA_HOME", ".local/share", "-data");
}

std::string Application::DefaultStateDir() {
    return XdgFolder("XDG_STATE_HOME", ".local/state", "-state");
}

RuntimePlatform Application::platform() {
    return g_platformOverride.value_or(RuntimePlatform::LinuxPlayer);
}
void Application::OverridePlatform(RuntimePlatform p) {
    g_platformOverride = p;
}
void Application::ClearPlatformOverride() {
    g_platformOverride.reset();
}

std::string Application::version() {
#ifdef ROADMEND_VERSION
    return ROADMEND_VERSION;
#else
    return "0.0.0";
#endif
}

std::string Application::executablePath() {
    std::error_code ec;
    // The error_code overload reports a failed read without throwing, and the caller then gets an
    // empty path.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string DeviceInfo::deviceModel() {
    std::string vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    // Joins the two names with a space only when both are there, so a single one carries no stray
    // blank.
    std::string model =
        vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
    return model.empty() ? "Linux PC" : model;
}

std::string DeviceInfo::deviceName() {
    char host[256] = {};
    // The buffer starts zeroed and its last byte is never offered, so the name ends in a null even
    // if it was cut short.
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "localhost";
    return host;
}

std::string DeviceInfo::operatingSystem() {
    std::string pretty;
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". Surrounding quotes are then dropped, so "Some
            // Linux" in quotes becomes plain Some Linux.
            pretty = line.substr(12);
            if (pretty.size() >= 2 && pretty.front() == '"')
                pretty = pretty.substr(1, pretty.size() - 2);
        }
    utsname u{};
    uname(&u);
    std::string kernel = std::string(u.sysname) + " " + u.release;
    return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

int DeviceInfo::systemMemorySizeMb() {
#ifdef __EMSCRIPTEN__
    // A page's memory is what its heap may grow to.
    return static_cast<int>(emscripten_get_heap_max() / (1024 * 1024));
#endif
    struct sysinfo si {};
    if (sysinfo(&si) != 0) return 0;
    // totalram counts units of mem_unit bytes; widening before the multiplication keeps the
    // product from overflowing where long has 32 bits.
    return static_cast<int>((static_cast<unsigned long long>(si.totalram) * si.mem_unit) /
                            (1024 * 1024));
}

std::string DeviceInfo::graphicsDeviceName() {
    // HasCurrent comes first because Current() is only asked for when a runtime exists.
    if (Runtime::HasCurrent() && Runtime::Current().backend())
        return Runtime::Current().backend()->graphicsDeviceName();
    return "Null Device";
}

std::string DeviceInfo::systemLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // "C" and "POSIX" name no language, so the next variable is tried: LC_ALL=C with
        // LANG=ko_KR.UTF-8 gives "ko_KR".
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s = v;
            // Cuts off the encoding or modifier, whichever comes first: "de_DE@euro" becomes
            // "de_DE".
            auto dot = s.find_first_of(".@");
            return dot == std::string::npos ? s : s.substr(0, dot);
        }
    }
    return "en_US";
}

std::string DeviceInfo::systemLanguage() {
    static const std::map<std::string, std::string> names = {
        {"ko", "Korean"},     {"en", "English"}, {"ja", "Japanese"}, {"zh", "Chinese"},
        {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}};
    // Only the language part counts, so "pt_BR" and "pt_PT" both give "Portuguese".
    std::string code = systemLocale().substr(0, 2);
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    std::string id = ReadFirstLine("/etc/machine-id");
    // Where the machine id cannot be read the host name stands in, and the identifier then changes
    // when the host is renamed.
    return id.empty() ? deviceName() : id;
}

}  // namespace engine
