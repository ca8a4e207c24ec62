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
    std::string dataFolderName = "app";   // under $XDG_DATA_HOME (or ~/.local/share)
    std::string logFileName = "app.log";  // inside the data folder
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
    // $XDG_DATA_HOME/<data folder>, else ~/.local/share/<data folder>.
    static std::string DefaultDataDir();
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
