#pragma once

#include <SDL_rwops.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's content as a package holds it: a file is opened by its name and read whole,
// and nothing is listed. Files come through SDL (on a phone a relative name is read from
// the APK's assets), or from one packed file that stands in for a folder.
class Assets {
public:
    using Entry = std::pair<std::string, std::string>; // name under the root, bytes

    // From now on files under root are served from pack alone (the bytes stay the
    // caller's and must outlive the mount). The reason when the pack is not one.
    static std::optional<std::string> Mount(const std::filesystem::path& root, std::string_view pack);
    static void Unmount();

    // A stream over the file (closing it frees it), or nullptr.
    static SDL_RWops* Open(const std::filesystem::path& file);
    static std::optional<std::string> Read(const std::filesystem::path& file);
    static bool Has(const std::filesystem::path& file);
    // Writes the file to the file system beside to and renames it there, so an
    // interrupted copy never passes for a finished one.
    static bool CopyOut(const std::filesystem::path& file, const std::filesystem::path& to);

    // The packed form Mount reads.
    static std::string Pack(const std::vector<Entry>& entries);
};

} // namespace engine
