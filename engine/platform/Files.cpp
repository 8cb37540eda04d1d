/*
 * Wraps std::filesystem and POSIX descriptors so that each failure comes back as a value: false,
 * an empty optional, or text through why. Reading checks the kind of file first and then counts
 * bytes as they arrive, while writing and appending share one loop that carries on through partial
 * writes. Replacing a file and setting a damaged one aside both end in Rename, so a finished file
 * changes its name in one step. No state is kept between calls.
 */
#include "engine/platform/Files.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {

bool Exists(const Path& file)
{
    // With an error_code a failed lookup gives false instead of throwing, so a file that cannot be
    // looked up counts as absent.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

bool IsFile(const Path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

namespace {

// These are 0600 and 0700. Passed to permissions without options they replace the whole mode, so
// group and other bits are dropped.
constexpr auto kPrivateFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
constexpr auto kPrivateFolder = std::filesystem::perms::owner_all;

std::string Reason(int error)
{
    return std::strerror(error);
}

// Writes all of bytes to the open descriptor, through short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes)
{
    // If write takes 4 of 10 bytes, the next turn offers the other 6. Empty input never enters the
    // loop and succeeds, which lets AppendData create a file without adding to it.
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        // Zero counts as failure too; going round again without progress might never end.
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

bool MakeFolders(const Path& folder)
{
    if (folder.empty()) return true;
    std::error_code error;
    std::vector<Path> missing;
    // Climbs until something exists. For a/b/c with only a present, missing holds a/b/c and then
    // a/b, so the loop below runs backwards to make parents first.
    for (Path at = folder; !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so without this the climb would not end.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (std::filesystem::create_directory(*it, error)) std::filesystem::permissions(*it, kPrivateFolder, error);
    // Asks about the folder itself, not the steps above: one made meanwhile by another process
    // counts, and a plain file under that name does not.
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::string> ReadData(const Path& file, std::uintmax_t most)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    // Checked before open, because opening a named pipe for reading would wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        Log::Warning("data file " + file.string() + " is not a file; skipped");
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("data file " + file.string() + " cannot be read (" + Reason(errno) + "); skipped");
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        // Counted while reading, so a file that grows meanwhile is still held to the limit. With
        // most at 20000, a first read of 16384 fits and a further 3617 makes 20001, which is
        // refused; exactly 20000 passes.
        if (bytes.size() + static_cast<std::size_t>(got) > most) {
            ::close(fd);
            Log::Warning("data file " + file.string() + " is larger than " + std::to_string(most) + " bytes; skipped");
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // Saved before close, which may change errno.
    const int readError = errno;
    ::close(fd);
    if (failed) {
        Log::Warning("data file " + file.string() + " cannot be read (" + Reason(readError) + "); skipped");
        return std::nullopt;
    }
    return bytes;
}

bool WriteData(const Path& file, std::string_view bytes, std::string* why)
{
    if (file.has_parent_path()) MakeFolders(file.parent_path());
    // The partial file sits in the same folder, so the rename stays within one file system and can
    // replace the old file in one step.
    const auto partial = Path(file).concat(".partial");
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (why) *why = Reason(errno);
        return false;
    }
    // A leftover partial file of another mode keeps it through O_TRUNC.
    ::fchmod(fd, 0600);
    const bool wrote = WriteAll(fd, bytes);
    const int writeError = errno;
    // close comes first in the test so the descriptor is released even after a failed write. It
    // can also report a write error of its own, and then errno holds the reason.
    if (::close(fd) != 0 || !wrote) {
        if (why) *why = Reason(wrote ? errno : writeError);
        Remove(partial);
        return false;
    }
    if (Rename(partial, file, why)) return true;
    Remove(partial);
    return false;
}

bool AppendData(const Path& file, std::string_view bytes, std::string* why)
{
    if (file.has_parent_path()) MakeFolders(file.parent_path());
    // The mode applies only when the file is made here; an existing one keeps its own. A failure
    // part-way leaves the bytes already appended.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (why) *why = Reason(errno);
        return false;
    }
    const bool wrote = WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 || !wrote) {
        if (why) *why = Reason(wrote ? errno : writeError);
        return false;
    }
    return true;
}

bool MakePrivate(const Path& file)
{
    std::error_code error;
    // Does not follow links: a symbolic link is neither folder nor regular file here, so it gives
    // false and its target keeps its mode.
    const auto status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_directory(status)) {
        std::filesystem::permissions(file, kPrivateFolder, error);
        return !error;
    }
    if (!std::filesystem::is_regular_file(status)) return false;
    bool done = true;
    for (const char* companion : {"", "-wal", "-shm"}) {
        const auto name = Path(file).concat(companion);
        if (*companion && !IsFile(name)) continue;
        std::filesystem::permissions(name, kPrivateFile, error);
        // One failure makes the result false, but the remaining names are still narrowed.
        done = done && !error;
    }
    return done;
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
    // Tested before size is used, since on failure file_size returns the largest value of its
    // type.
    if (error) return std::nullopt;
    return size;
}

std::optional<Path> KeepAside(const Path& file, std::string* why)
{
    const auto withSuffix = [](Path name, const std::string& suffix) { return name += suffix; };
    const DateTime now = WallClock::Now();
    // The suffix takes 24 characters and a terminator, within the 32.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    Path aside = withSuffix(file, stamp);
    // Two files set aside in the same second must not overwrite each other: if the stamped name is
    // taken, "-2" is added, then "-3".
    for (int n = 2; Exists(aside); ++n) aside = withSuffix(file, stamp + ("-" + std::to_string(n)));
    if (!Rename(file, aside, why)) return std::nullopt;
    // SQLite looks for companions by the database's name, so they must follow it, and a new
    // database must not meet the old -wal. They move only after the main file has; a failure here
    // does not change the result.
    for (const char* companion : {"-wal", "-shm"})
        if (Exists(withSuffix(file, companion))) Rename(withSuffix(file, companion), withSuffix(aside, companion));
    return aside;
}

} // namespace engine::Files
