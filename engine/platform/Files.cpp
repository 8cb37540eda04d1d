#include "engine/platform/Files.hpp"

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

} // namespace engine::Files
