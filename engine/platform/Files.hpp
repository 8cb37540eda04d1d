#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file's name. Only a name: whatever touches the file system goes through Files.
using Path = std::filesystem::path;

// The data folder's real files (preferences, queues, caches, logs, copies out of the
// package): the one place the game reaches the file system, so a phone build knows what
// it must offer. Content is never read here; it comes through Assets. None of these throw.
namespace Files {

bool Exists(const Path& file);
bool IsFile(const Path& file);
// Makes the folder and the folders above it, each new one for the user alone (0700); true
// when it is there afterwards.
bool MakeFolders(const Path& folder);

// Every data file is read through here. The whole file, or nothing: a file that is not
// there gives nothing quietly; a name that is not a plain file (a folder, a device), a file
// larger than most and a file that cannot be read are skipped with a logged warning.
inline constexpr std::uintmax_t kMostDataBytes = 64u << 20;
std::optional<std::string> ReadData(const Path& file, std::uintmax_t most = kMostDataBytes);
// Writes the bytes beside file and moves them over it, so a crash leaves the old file or
// the new one, never half of one. Written for the user alone (0600).
bool WriteData(const Path& file, std::string_view bytes, std::string* why = nullptr);
// Adds the bytes at the end of file, making it (0600) when missing.
bool AppendData(const Path& file, std::string_view bytes, std::string* why = nullptr);
// Narrows what is already there to the user alone: a file (with a database's -wal and -shm
// companions) to 0600, a folder to 0700. For files made by others (SQLite) or by an older
// version of the game.
bool MakePrivate(const Path& file);
// Moves from to to, replacing a file there; why, when given, says why it could not.
bool Rename(const Path& from, const Path& to, std::string* why = nullptr);
// True when nothing is left at file (a file that was never there counts).
bool Remove(const Path& file);
std::optional<std::uintmax_t> Size(const Path& file);
// Moves a damaged database, with its -wal and -shm companions, beside itself under a dated
// name ("<name>.damaged-YYYYMMDD-HHMMSS"), so whatever can be recovered by hand still can.
// The new name, or nothing with why.
std::optional<Path> KeepAside(const Path& file, std::string* why = nullptr);

} // namespace Files
} // namespace engine
