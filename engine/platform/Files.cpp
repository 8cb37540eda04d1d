#include "engine/platform/Files.hpp"

#include "engine/core/WallClock.hpp"

#include <cstdio>

namespace engine::Files {

bool Exists(const Path& file)
{
    std::error_code error;
    return std::filesystem::exists(file, error);
}

bool IsFile(const Path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

bool MakeFolders(const Path& folder)
{
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

bool Rename(const Path& from, const Path& to, std::string* why)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error && why) *why = error.message();
    return !error;
}

bool Remove(const Path& file)
{
    std::error_code error;
    std::filesystem::remove(file, error);
    return !error;
}

std::optional<std::uintmax_t> Size(const Path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    return size;
}

std::optional<Path> KeepAside(const Path& file, std::string* why)
{
    const auto withSuffix = [](Path name, const std::string& suffix) { return name += suffix; };
    const DateTime now = WallClock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    Path aside = withSuffix(file, stamp);
    for (int n = 2; Exists(aside); ++n) aside = withSuffix(file, stamp + ("-" + std::to_string(n)));
    if (!Rename(file, aside, why)) return std::nullopt;
    for (const char* companion : {"-wal", "-shm"})
        if (Exists(withSuffix(file, companion))) Rename(withSuffix(file, companion), withSuffix(aside, companion));
    return aside;
}

} // namespace engine::Files
