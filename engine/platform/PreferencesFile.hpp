#pragma once

#include "engine/platform/Files.hpp"

#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file under the preferences store. It never throws: a file that is not a
// database, fails its check or is empty, is renamed aside (never deleted) and a new one started;
// a table of an older shape is mended; a value that does not fit its kind is left out
// with a log line, so its default is read.
class PreferencesFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A value to write, or nothing to delete the key.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

    enum class Opened { Fine, StartedAfresh, NotOpen };

    PreferencesFile() = default;
    ~PreferencesFile() { Close(); }
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    // Opens (creating when missing) and reads every value into values. A quiet open (a
    // retry after a failure already told) does not log the same fault again.
    Opened Open(const Path& file, Values& values, bool quiet = false);
    // Checkpoints the write-ahead log into the file and closes.
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    // Where a damaged file was moved, after Open said StartedAfresh.
    const Path& KeptAside() const { return _keptAside; }

    // All or nothing: every change lands, or none does and the reason is in LastError().
    bool Write(const Changes& changes, bool wipeFirst);
    const std::string& LastError() const { return _lastError; }

private:
    enum class Check { Fine, Damaged, Unusable };

    bool Create(const Path& file);
    Check Empty(const Path& file);
    Check OpenAndRead(const Path& file, Values& values);
    bool OpenReadOnly(const Path& file);
    Check MendTable();
    Check ReadAll(Values& values);
    Check Failure(int code, const char* what);
    bool KeepAside(const Path& file);
    sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql);
    bool Run(sqlite3_stmt*& slot, const char* sql);
    bool Apply(const std::string& key, const std::optional<Value>& value);
    void FinalizeAll();

    sqlite3* _db = nullptr;
    Path _keptAside;
    std::string _lastError;
    // How a row's kind is read: the column, or the value's own type in an older table.
    std::string _kindExpression = "kind";
    bool _quiet = false;
    // Prepared once, reset after each use: preparing costs as much as the write.
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _remove = nullptr;
    sqlite3_stmt* _removeAll = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
};

} // namespace engine
