#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The files the game itself keeps in its data folder, and the --fresh start that removes
// them. Nothing else in the folder is touched: a data folder pointed at the wrong place
// loses nothing that is not the game's.
namespace FreshStart {

inline constexpr const char* kPreferencesFile = "Preferences.s3db";
inline constexpr const char* kLogFile = "zolan.log";
inline constexpr const char* kBannerFolder = "banners"; // the house adverts' cached pictures

// True for a name the game writes in its data folder (with SQLite's companion files).
bool IsGameFile(const std::string& name);

struct Result {
    std::vector<std::filesystem::path> removed;
    std::vector<std::filesystem::path> kept; // not the game's, left as they were
};

// Narrows the game's files in folder to the user alone (0600, the banner folder 0700), and
// the folder itself to 0700 when it holds nothing but the game's: a data folder pointed at
// a folder of the player's (a home folder) keeps its own mode.
void MakePrivate(const std::filesystem::path& folder);

// Removes the game's files from folder; a folder that does not exist yet is fine.
// The message to print before exiting with 2 when folder is not a folder or a file
// cannot be removed.
std::optional<std::string> EmptyGameFiles(const std::filesystem::path& folder, Result& result);

} // namespace FreshStart
