#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A file's name. Only a name: whatever touches the file system goes through Files.
using Path = std::filesystem::path;

// The data folder's real files (preferences, queues, caches, logs, copies out of the
// package): the one place the game reaches the file system, so a phone build knows what
// it must offer. Content is never read here; it comes through Assets. None of these throw.
namespace Files {

bool Exists(const Path& file);
bool IsFile(const Path& file);
// Makes the folder and the folders above it; true when it is there afterwards.
bool MakeFolders(const Path& folder);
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
