/*
 * Decides by name which entries of the data folder belong to the game, and deletes or narrows
 * those alone. IsGameFile is the one test that both folder walks rely on, so a new kind of file
 * the game writes has to be added there to be covered by either. EmptyGameFiles reports what it
 * removed and what it kept; MakePrivate changes modes and reports nothing.
 */
#include "app/FreshStart.hpp"

#include "game/analytics/AnalyticsQueue.hpp"
#include "game/analytics/DesktopAnalyticsService.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/persistence/DesignDatabase.hpp"

#include "engine/platform/Files.hpp"

#include <array>
#include <string_view>

namespace FreshStart {
namespace {

// SQLite keeps these beside a database while it is open or after a crash.
constexpr std::array<std::string_view, 4> kCompanions{"", "-wal", "-shm", "-journal"};

// substr stops at the end of a shorter text, so no length check is needed here.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
// The length is compared first: with a text shorter than the suffix the subtraction would wrap
// round and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A database of the game, or one of its companion files.
bool IsDatabase(std::string_view name, auto&& matches)
{
    // The empty companion stands for the database itself. "Preferences.s3db-wal" ends with "-wal",
    // so matches is asked about "Preferences.s3db".
    for (const std::string_view companion : kCompanions)
        if (EndsWith(name, companion) && matches(name.substr(0, name.size() - companion.size()))) return true;
    return false;
}

} // namespace

bool IsGameFile(const std::string& name)
{
    std::string_view n = name;
    // A file the game was writing beside its name when it was stopped.
    if (EndsWith(n, ".partial")) n.remove_suffix(std::string_view(".partial").size());
    if (n == kLogFile || n == "device-id" || n == "notifications.json" || n == DesktopAnalyticsService::FileName) return true;
    const std::string_view key = ZelvoTool::Server::GameCenterManager::kKeyFile;
    if (n == key || (StartsWith(n, key) && n.substr(key.size()) == ".part")) return true;
    return IsDatabase(n, [](std::string_view base) {
        // A database still being written can have companions too: "Preferences.s3db.partial-wal"
        // loses "-wal" first and ".partial" here.
        if (EndsWith(base, ".partial")) base.remove_suffix(std::string_view(".partial").size());
        return base == kPreferencesFile || base == ZelvoTool::Data::DesignDatabase::FileName ||
               base == AnalyticsQueue::FileName ||
               // the level database of this or an earlier version
               (StartsWith(base, "MainDatabase_") && EndsWith(base, ".s3db")) ||
               // a damaged store the game kept aside
               StartsWith(base, std::string(kPreferencesFile) + ".damaged-");
    });
}

void MakePrivate(const std::filesystem::path& folder)
{
    std::error_code error;
    bool onlyGames = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // is_directory and is_regular_file follow links, so links are ruled out by name: otherwise
        // the mode of something outside the folder could change.
        if (name == kBannerFolder && entry.is_directory(error) && !entry.is_symlink(error)) {
            engine::Files::MakePrivate(entry.path());
            for (const auto& banner : std::filesystem::directory_iterator(entry.path(), error))
                engine::Files::MakePrivate(banner.path());
        } else if (IsGameFile(name) && entry.is_regular_file(error) && !entry.is_symlink(error)) {
            engine::Files::MakePrivate(entry.path());
        } else {
            onlyGames = false;
        }
    }
    // If the folder cannot be opened the loop runs zero times and onlyGames stays true, so error
    // has to be tested as well.
    if (!error && onlyGames) engine::Files::MakePrivate(folder);
}

std::optional<std::string> EmptyGameFiles(const std::filesystem::path& folder, Result& result)
{
    std::error_code error;
    // Looks at the entry itself, so a link that leads nowhere counts as existing and is then
    // refused as not a folder.
    const auto status = std::filesystem::symlink_status(folder, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_directory(std::filesystem::status(folder, error)))
        return "--fresh: " + folder.string() + " is not a folder; nothing was removed";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // A link with a game name is removed as a link; remove does not follow it to its target.
        const bool regular = entry.is_regular_file(error) || entry.is_symlink(error);
        if (!regular || !IsGameFile(entry.path().filename().string())) {
            result.kept.push_back(entry.path());
            continue;
        }
        // remove gives false without an error when the file is already gone, which is not a
        // failure.
        if (!std::filesystem::remove(entry.path(), error) && error)
            return "--fresh: cannot remove " + entry.path().string() + ": " + error.message();
        result.removed.push_back(entry.path());
    }
    if (error) return "--fresh: cannot read " + folder.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace FreshStart
