#pragma once
// Facts and requests about the running program: data folders, reachability, platform, quitting,
// opening web addresses.

#include <string>

#include "engine/core/Runtime.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, LinuxEditor };

// Who the running program is. The program sets it from its own options before its runtime starts;
// the engine only carries it (data folder, log file, bundle identifier, product name).
struct AppIdentity {
    std::string identifier = "app";
    std::string productName = "App";
    // The player's folder under $XDG_DATA_HOME (or ~/.local/share), and the log's under
    // $XDG_STATE_HOME (or ~/.local/state).
    std::string dataFolderName = "app";
    std::string logFileName = "app.log";
    // Where an installed program's resources are, from the folder the program is in (relative) or
    // absolute; empty: only "Resources" beside the program (a build folder).
    std::string installedResources;
};

const char* RuntimePlatformName(RuntimePlatform p);

struct Application {
    static std::string persistentDataPath() { return Runtime::Current().dataDir(); }
    static std::string resourcesPath() { return Runtime::Current().resourcesDir(); }
    static Reachability internetReachability() { return Runtime::Current().reachability(); }
    static void Quit() { Runtime::Current().RequestQuit(); }
    static void OpenURL(const std::string& url) { Runtime::Current().OpenURL(url); }
    static RuntimePlatform platform();
    // The desktop build may present itself as another platform (tests of platform branches).
    static void OverridePlatform(RuntimePlatform p);
    static void ClearPlatformOverride();
    static bool isEditor() { return platform() == RuntimePlatform::LinuxEditor; }
    static std::string version();
    static void SetIdentity(AppIdentity identity);
    static const AppIdentity& identity();
    static std::string identifier() { return identity().identifier; }
    static std::string productName() { return identity().productName; }
    // $XDG_DATA_HOME/<data folder>, else ~/.local/share/<data folder>. A relative XDG_* value is
    // ignored, as the XDG base directory rules say.
    static std::string DefaultDataDir();
    // $XDG_STATE_HOME/<data folder>, else ~/.local/state/<data folder>: logs and other state that
    // is no progress of the player's.
    static std::string DefaultStateDir();
    // The executable's own path (for signatures and for finding resources).
    static std::string executablePath();
};

struct DeviceInfo {
    static std::string deviceModel();
    static std::string deviceName();
    static std::string operatingSystem();
    static int systemMemorySizeMb();
    static std::string graphicsDeviceName();
    // From LANG / LC_ALL, e.g. "Korean", "English"; systemLocale gives "ko_KR".
    static std::string systemLanguage();
    static std::string systemLocale();
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine
