/*
 * Keeps the process-wide folders in one function-local static and answers device questions through
 * SDL and the host name. The folder getters return empty paths until Configure has run. The device
 * identifier depends on the data folder: it is read from a file there, or generated and written
 * when that file holds no valid one.
 */
#include "engine/platform/App.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>

#include <random>
#include <unistd.h>

namespace engine {
namespace {

App::Folders& TheFolders()
{
    static App::Folders folders;
    return folders;
}

// One byte gives two digits, high half first: 0xAB becomes ab. Sixteen bytes therefore make the 32
// digits ReadDeviceId insists on.
std::string RandomHex(int bytes)
{
    std::random_device device;
    std::string out;
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xFFu;
        out += digits[v >> 4];
        out += digits[v & 0xF];
    }
    return out;
}

} // namespace

void App::Configure(const Folders& folders)
{
    TheFolders() = folders;
    Files::MakeFolders(folders.data);
}

const Path& App::PersistentDataPath()
{
    return TheFolders().data;
}
const Path& App::StreamingAssetsPath()
{
    return TheFolders().content;
}

Path App::DefaultDataFolder(std::string& error)
{
    // No organisation: the folder is named for the game alone.
    char* pref = SDL_GetPrefPath("", "zolan");
    if (!pref) {
        error = SDL_GetError();
        return {};
    }
    // SDL ends its path with a separator, so taking the parent drops just that and keeps the
    // folder.
    Path out = Path(pref).parent_path();
    SDL_free(pref);
    return out;
}

std::string App::Platform()
{
    const char* name = SDL_GetPlatform();
    return name ? name : "Unknown";
}

std::string App::DeviceUniqueIdentifier()
{
    // Kept for the run as well, so a file that cannot be written still gives one id.
    static std::string id;
    static Path from;
    const auto file = PersistentDataPath() / "device-id";
    // The cached id counts for one file: once Configure names another data folder, the path
    // differs and the file there is read.
    if (!id.empty() && from == file) return id;
    from = file;
    const auto text = Files::ReadData(file, 1024);
    if (const auto kept = text ? ReadDeviceId(*text) : std::nullopt) return id = *kept;
    id = RandomHex(16);
    if (std::string why; !Files::WriteData(file, id + "\n", &why))
        Log::Warning("device-id cannot be kept in " + file.string() + ": " + why);
    return id;
}

std::optional<std::string> App::ReadDeviceId(std::string_view text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() != 32 || line.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
    return std::string(line);
}

std::string App::DeviceName()
{
    // gethostname may leave a cut name unterminated, so the last byte stays zero.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "desktop";
}

std::string App::DeviceModel()
{
    return Platform() + " PC";
}

bool App::OpenUrl(std::string_view url)
{
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    // Recorded even with opening disabled, when the call reports success without reaching the
    // browser.
    _lastOpenedUrl = std::string(url);
    if (!_openUrlEnabled) return true;
    return SDL_OpenURL(_lastOpenedUrl.c_str()) == 0;
}

} // namespace engine
