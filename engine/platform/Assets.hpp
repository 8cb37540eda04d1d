#pragma once

#include "engine/platform/Files.hpp"

#include <SDL_rwops.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's content as a package holds it: a file is opened by its name and read whole,
// and no folder is walked. Files come through SDL (on a phone a relative name is read from
// the APK's assets), or from one packed file that stands in for a folder. What a folder
// holds comes from the index the build writes at the top of the content folder, or from
// the mounted pack's own table.
class Assets {
public:
    using Entry = std::pair<std::string, std::string>; // name under the root, bytes

    // From now on files under root are served from pack alone (the bytes stay the
    // caller's and must outlive the mount). The reason when the pack is not one.
    static std::optional<std::string> Mount(const Path& root, std::string_view pack);
    static void Unmount();

    // A stream over the file (closing it frees it), or nullptr.
    static SDL_RWops* Open(const Path& file);
    static std::optional<std::string> Read(const Path& file);
    static bool Has(const Path& file);
    // Writes the file to the data folder beside to and renames it there, so an
    // interrupted copy never passes for a finished one (Files::WriteData).
    static bool CopyOut(const Path& file, const Path& to);

    // The files directly in folder, sorted, by their full names. Logs an error and gives
    // nothing when no index is found in folder or above it, or the index is damaged.
    static std::vector<Path> List(const Path& folder);
    // What is wrong with the index at the top of root, or with the files it names, if
    // anything: every file must be there with the size and checksum the index gives it, so
    // installed content that was cut, overwritten or replaced is named before the game starts.
    static std::optional<std::string> CheckIndex(const Path& root);
    // The index of these files ('/'-separated names relative to the content folder, and
    // their bytes), with each one's size and CRC-32.
    static std::string Index(const std::vector<Entry>& files);
    static constexpr std::string_view IndexName{"content-index.txt"};

    // The packed form Mount reads.
    static std::string Pack(const std::vector<Entry>& entries);
};

} // namespace engine
