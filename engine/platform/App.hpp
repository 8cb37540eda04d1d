#pragma once

#include "engine/platform/Files.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Application and device facts. Configured once by main() (or a test fixture).
class App {
public:
    struct Folders {
        Path data;    // per-user persistent data
        Path content; // installed, read-only content ("the package")
    };

    static void Configure(const Folders& folders);
    static const Path& PersistentDataPath();
    static const Path& StreamingAssetsPath();
    // The platform's per-user data folder, made when missing (SDL's pref path: on the
    // desktop $XDG_DATA_HOME/zolan, else ~/.local/share/zolan; on a phone the app's own
    // storage). Empty with the reason in error when the platform knows none.
    static Path DefaultDataFolder(std::string& error);

    static std::string Version() { return ZOLAN_VERSION; }
    static std::string Identifier() { return "ir.zelvo.zolan"; }
    static std::string Platform();

    // Generated on first ask and kept in the data folder.
    static std::string DeviceUniqueIdentifier();
    // The identifier a device-id file holds: its first line, 32 lowercase hex digits.
    static std::optional<std::string> ReadDeviceId(std::string_view text);
    static std::string DeviceName();
    static std::string DeviceModel();

    static bool IsNetworkReachable() { return _networkReachable; }
    static void SetNetworkReachable(bool reachable) { _networkReachable = reachable; }
    // Opens an http/https address in the system browser; anything else is refused.
    static bool OpenUrl(std::string_view url);
    static void SetOpenUrlEnabled(bool enabled) { _openUrlEnabled = enabled; }
    static const std::string& LastOpenedUrl() { return _lastOpenedUrl; }

    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int value) { _sleepTimeout = value; }

private:
    static inline bool _networkReachable = true;
    static inline bool _openUrlEnabled = true;
    static inline std::string _lastOpenedUrl;
    static inline int _targetFrameRate = 60;
    static inline int _sleepTimeout = -1;
};

} // namespace engine
