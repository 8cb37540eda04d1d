/*
 * Keeps the puzzle levels in a SQLite database, each row holding a level's JSON as Base64, and
 * hands them out decoded. The first call that needs the store opens it: normally a working copy in
 * the persistent folder, taken from the shipped content when missing or damaged, with the shipped
 * file in memory and then an empty store as fallbacks. The connection and the decoded sections are
 * shared by the whole file without a lock, so calls must not overlap. Writing a level drops its
 * section from the decoded ones, and closing resets everything for the next opening.
 */
#include "game/puzzle/DataHandler.hpp"

#include "engine/core/Base64.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/platform/DatabaseCheck.hpp"
#include "engine/platform/Preferences.hpp"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <system_error>

namespace {

// The table has no unique key, so SetLevel itself has to look for a row before it chooses between
// update and insert.
constexpr const char* sqlQueryCreate =
    "CREATE TABLE IF NOT EXISTS 'Levels' (   'NumberSection' int NOT NULL ,   'NumberLevel' int NOT NULL ,   'Value' TEXT);";
// A section's rows are found without reading the others; files made before it get it on first open.
constexpr const char* sqlQueryCreateIndex =
    "CREATE INDEX IF NOT EXISTS 'LevelsBySection' ON Levels (NumberSection, NumberLevel);";
constexpr const char* sqlQueryCountLevels = "SELECT COUNT(*) FROM Levels where NumberSection=?1";
// Here ?1 is the level and ?2 the section, the reverse of the public methods' arguments. The
// update puts the value first and moves both along by one, so check the numbers when binding.
constexpr const char* sqlQuerySelectLevel = "SELECT  Value FROM Levels where NumberLevel=?1 And NumberSection=?2";
constexpr const char* sqlQuerySelectLevels = "SELECT  Value FROM Levels where NumberSection=?1";
constexpr const char* sqlQuerySelectLevelsNoWhere = "SELECT  Value FROM Levels ";
constexpr const char* sqlQueryUpdate = "UPDATE Levels Set Value=?1 where NumberLevel=?2 And NumberSection=?3";
constexpr const char* sqlQueryInsert = "Insert Into Levels (NumberLevel,NumberSection,Value) Values  (?1,?2,?3)";
constexpr const char* sqlQueryDelete = "Delete From Levels  where NumberLevel=?1 And NumberSection=?2";

sqlite3* dbconn = nullptr;
// Also set when opening failed, so a failure is not tried again on each call; CloseDataBase clears
// it.
bool isInit = false;
// Empty means the working copy in the persistent folder. Otherwise the database in this folder is
// used directly, with no copy and no comparison with the shipped one.
engine::Path inPlaceFolder;
// Each section decoded once and kept until the store changes or closes.
std::map<int, std::vector<GameLevel>> decodedSections;

// One prepared statement, finalised when it goes out of scope.
class Command {
public:
    // A statement that cannot be prepared is logged and stays null. Bind and Step then do nothing,
    // so the caller sees an empty result.
    explicit Command(const char* sql)
    {
        if (sqlite3_prepare_v2(dbconn, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("Level store: ") + sqlite3_errmsg(dbconn));
            _statement = nullptr;
        }
    }
    // Finalising null does nothing. A live statement would make sqlite3_close refuse, so no
    // Command may still exist when the store is closed.
    ~Command() { sqlite3_finalize(_statement); }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    Command& Bind(int index, int value)
    {
        if (_statement) sqlite3_bind_int(_statement, index, value);
        return *this;
    }
    Command& Bind(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string need not outlive
        // the call.
        if (_statement) sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True while a row is ready.
    bool Step()
    {
        if (!_statement) return false;
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW) return true;
        // An error ends the rows just as their natural end does; only the log tells the two apart.
        if (rc != SQLITE_DONE) engine::Log::Error(std::string("Level store: ") + sqlite3_errmsg(dbconn));
        return false;
    }
    void Run()
    {
        while (Step()) {}
    }
    int Int(int column) const { return _statement ? sqlite3_column_int(_statement, column) : 0; }
    std::optional<std::string> Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        if (!text) return std::nullopt;
        // The length is read after the text, because fetching the text may convert the value and
        // change its size. A NULL column has already returned nothing.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)));
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

// The rows of a level database that can serve (one that passes its check, with the Levels
// table and its columns), or nothing with the reason in why.
std::optional<std::int64_t> LevelRows(sqlite3* db, std::string& why)
{
    // The query names all three columns, so preparing it fails if the table or a column is
    // missing: one statement checks the shape and counts the rows. Whenever no count is returned,
    // why holds a reason.
    std::optional<std::int64_t> rows;
    if (const auto fault = engine::QuickCheckFault(db)) why = *fault;
    sqlite3_stmt* count = nullptr;
    if (why.empty() &&
        sqlite3_prepare_v2(
            db, "SELECT count(*) FROM Levels WHERE NumberSection IS NOT NULL AND NumberLevel IS NOT NULL AND Value IS NOT NULL",
            -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int64(count, 0);
    else if (why.empty())
        why = std::string("has no Levels table of its shape: ") + sqlite3_errmsg(db);
    sqlite3_finalize(count);
    return rows;
}

// The shipped level file as a database in memory: it is read through the assets, since in
// a phone's package it is no file SQLite could open. Nothing when it cannot be read.
sqlite3* OpenShipped(const engine::Path& shipped)
{
    SDL_RWops* stream = engine::Assets::Open(shipped);
    if (!stream) return nullptr;
    const Sint64 size = SDL_RWsize(stream);
    // Allocated by SQLite's own allocator, because the database will later resize or free this
    // block itself. An empty file, or one whose size is unknown, leaves it null and counts as
    // unreadable.
    auto* bytes = size > 0 ? static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size))) : nullptr;
    const bool read = bytes && SDL_RWread(stream, bytes, 1, static_cast<std::size_t>(size)) == static_cast<std::size_t>(size);
    SDL_RWclose(stream);
    sqlite3* db = nullptr;
    if (!read || sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // Both calls accept null, so this one path serves a short read, an empty file and a failed
        // open, which may still leave a handle to close.
        sqlite3_free(bytes);
        sqlite3_close(db);
        return nullptr;
    }
    // Handed over here: SQLite frees the bytes when it closes, or at once if it refuses them.
    if (sqlite3_deserialize(db, "main", bytes, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Why the working copy cannot be used, or nothing: it must be whole and hold what the
// content folder ships. The game never writes levels, so any difference is damage.
std::optional<std::string> WorkingCopyFault(const engine::Path& file, const engine::Path& shipped)
{
    std::string why;
    sqlite3* working = nullptr;
    std::optional<std::int64_t> rows;
    // Read-write, so an index build cut short by a kill is rolled back rather than taken for damage.
    if (sqlite3_open_v2(file.c_str(), &working, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        rows = LevelRows(working, why);
    else
        why = std::string("cannot be opened: ") + sqlite3_errmsg(working);
    // Closed before returning, because Init may copy a new file over this one.
    sqlite3_close(working);
    if (!rows) return why;
    std::optional<std::int64_t> shippedRows;
    if (sqlite3* db = OpenShipped(shipped)) {
        std::string shippedWhy;
        shippedRows = LevelRows(db, shippedWhy);
        sqlite3_close(db);
    }
    // Only the numbers of rows are compared. If the shipped file cannot be read there is nothing
    // to compare with, and a copy that passed its own check stays in use.
    if (shippedRows && *rows != *shippedRows)
        return "holds " + std::to_string(*rows) + " levels, the content folder " + std::to_string(*shippedRows);
    return std::nullopt;
}

// Undoes the two layers in turn, Base64 and then JSON. A row that fails at either is logged and
// skipped, so one bad row does not cost the whole section. A NULL value is reported as not Base64.
std::optional<GameLevel> DecodeRow(const std::optional<std::string>& value, std::string_view where)
{
    const auto json = value ? DataHandler::Base64Decode(*value) : std::nullopt;
    auto level = json ? GameLevel::FromJson(*json) : std::nullopt;
    if (!level)
        engine::Log::Warning(std::string("Level row skipped (") + std::string(where) +
                             "): " + (json ? "not a level" : "not Base64"));
    return level;
}

// Chooses the file, repairs or replaces it if needed, opens it and makes sure the table and index
// exist. A folder used in place skips the choice and goes straight to opening.
void Init()
{
    const std::string name = DataHandler::NameDataBase();
    engine::Path file;
    if (!inPlaceFolder.empty()) {
        file = inPlaceFolder / name;
    } else {
        file = engine::App::PersistentDataPath() / name;
        const auto shipped = engine::App::StreamingAssetsPath() / name;
        bool copy = !engine::Files::Exists(file);
        // The copy is examined only when there is shipped content to replace it with.
        if (!copy && engine::Assets::Has(shipped)) {
            if (const auto fault = WorkingCopyFault(file, shipped)) {
                engine::Log::Error("Level database " + file.string() + " " + *fault + "; copied again from the content folder");
                copy = true;
            }
        }
        if (copy) {
            if (engine::Assets::CopyOut(shipped, file)) {
                // Recorded only once the copy has succeeded.
                engine::Preferences::SetString("LastSetDataBase", engine::App::Version());
            } else if ((dbconn = OpenShipped(shipped))) {
                // No room for the copy (a full disk): the levels are read from the content
                // folder's copy in memory, and the next start copies again.
                engine::Log::Error("Level database could not be copied to " + file.string() +
                                   "; reading the content folder's copy");
            } else {
                // Leave nothing behind so the next start copies again; play on an empty store.
                engine::Log::Error("Level database missing from the content folder: " + shipped.string());
                file = ":memory:";
            }
        }
    }
    // Skipped when the shipped file is already open in memory. The create flag lets a folder used
    // in place start with a new, empty database.
    if (!dbconn && sqlite3_open_v2(file.c_str(), &dbconn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        engine::Log::Error("Level store cannot open " + file.string() + ": " + sqlite3_errmsg(dbconn));
    } else if (inPlaceFolder.empty()) {
        engine::Files::MakePrivate(file);
    }
    // Must be set before MakeDataBase, which calls EnsureInit; otherwise the two would call each
    // other without end.
    isInit = true;
    DataHandler::MakeDataBase();
}

void EnsureInit()
{
    if (!isInit) Init();
}

} // namespace

// The version is part of the name, so an updated game finds no working copy under its new name and
// copies the levels it ships with. Dots become underscores, leaving the extension's dot as the
// only one.
std::string DataHandler::NameDataBase()
{
    std::string version = engine::App::Version();
    std::replace(version.begin(), version.end(), '.', '_');
    return "MainDatabase_" + version + ".s3db";
}

engine::Path DataHandler::DataBasePath()
{
    if (dbconn) {
        // A database in memory has no file name, so the path then falls back to where the file
        // would normally be.
        if (const char* name = sqlite3_db_filename(dbconn, "main"); name && *name) return name;
    }
    return (inPlaceFolder.empty() ? engine::App::PersistentDataPath() : inPlaceFolder) / NameDataBase();
}

void DataHandler::UseFolderInPlace(const engine::Path& folder)
{
    // Closed first, so that the next access opens the store in the new folder. Passing an empty
    // path goes back to the working copy.
    CloseDataBase();
    inPlaceFolder = folder;
}

// Decodes a section on first use and keeps it, even when it is empty. The returned reference holds
// until that section is written to or deleted from, or the store closes; loading other sections
// does not disturb it, since map entries stay in place.
const std::vector<GameLevel>& DataHandler::GetLevels(int _indexSection)
{
    EnsureInit();
    if (const auto kept = decodedSections.find(_indexSection); kept != decodedSections.end()) return kept->second;
    std::vector<GameLevel>& levels = decodedSections[_indexSection];
    Command dbcmd(sqlQuerySelectLevels);
    dbcmd.Bind(1, _indexSection);
    while (dbcmd.Step()) {
        if (auto level = DecodeRow(dbcmd.Text(0), "section " + std::to_string(_indexSection)))
            levels.push_back(std::move(*level));
    }
    return levels;
}

// A section already decoded answers with the size of its list; otherwise the rows are counted in
// SQL, without decoding them.
int DataHandler::CountLevels(int _indexSection)
{
    EnsureInit();
    if (const auto kept = decodedSections.find(_indexSection); kept != decodedSections.end())
        return static_cast<int>(kept->second.size());
    Command dbcmd(sqlQueryCountLevels);
    dbcmd.Bind(1, _indexSection);
    return dbcmd.Step() ? dbcmd.Int(0) : 0;
}

// Reads its row from the database even if the section is decoded. A missing row and one that does
// not decode both give nothing, but only the second is logged.
std::optional<GameLevel> DataHandler::GetLevel(int _indexSection, int _indexLevel)
{
    EnsureInit();
    Command dbcmd(sqlQuerySelectLevel);
    dbcmd.Bind(1, _indexLevel).Bind(2, _indexSection);
    if (!dbcmd.Step()) return std::nullopt;
    return DecodeRow(dbcmd.Text(0), "section " + std::to_string(_indexSection) + " level " + std::to_string(_indexLevel));
}

// Takes the section from the decoded level, not from the table's column, so it reads and decodes
// every row. The sections come in the order they are first met, each once.
std::vector<int> DataHandler::GetSections()
{
    EnsureInit();
    std::vector<int> sections;
    Command dbcmd(sqlQuerySelectLevelsNoWhere);
    while (dbcmd.Step()) {
        const auto level = DecodeRow(dbcmd.Text(0), "all sections");
        if (level && std::find(sections.begin(), sections.end(), level->sectionIndex) == sections.end()) {
            sections.push_back(level->sectionIndex);
        }
    }
    return sections;
}

void DataHandler::SetLevel(int _indexSection, int _indexLevel, std::string_view _value)
{
    EnsureInit();
    // Dropped before the write, so the next GetLevels reads the section afresh. References handed
    // out for it end here.
    decodedSections.erase(_indexSection);
    bool exists = false;
    {
        // The inner scope finalises the select before the write begins.
        Command dbcmd(sqlQuerySelectLevel);
        dbcmd.Bind(1, _indexLevel).Bind(2, _indexSection);
        exists = dbcmd.Step();
    }
    const std::string value = Base64Encode(_value);
    if (exists) {
        Command dbcmdUpdate_Insert(sqlQueryUpdate);
        dbcmdUpdate_Insert.Bind(1, value).Bind(2, _indexLevel).Bind(3, _indexSection).Run();
    } else {
        Command dbcmdUpdate_Insert(sqlQueryInsert);
        dbcmdUpdate_Insert.Bind(1, _indexLevel).Bind(2, _indexSection).Bind(3, value).Run();
    }
}

void DataHandler::DeleteData(int _indexSection, int _indexLevel)
{
    EnsureInit();
    decodedSections.erase(_indexSection);
    Command dbcmd(sqlQueryDelete);
    dbcmd.Bind(1, _indexLevel).Bind(2, _indexSection).Run();
    engine::Log::Info("Delete");
}

void DataHandler::CloseDataBase()
{
    // Closing null does nothing, so this may be called before the store was ever opened. Clearing
    // the sections below ends all references GetLevels has given out.
    sqlite3_close(dbconn);
    dbconn = nullptr;
    isInit = false;
    decodedSections.clear();
}

// Forgets the connection and the decoded sections and opens the store again at once. The stored
// rows remain, unless Init finds the working copy damaged and replaces it.
void DataHandler::DeleteAll()
{
    CloseDataBase();
    Init();
}

// Both statements do nothing when their object exists, so this can run at each opening. The table
// comes first because the index is built on it.
void DataHandler::MakeDataBase()
{
    EnsureInit();
    Command(sqlQueryCreate).Run();
    Command(sqlQueryCreateIndex).Run();
}

std::string DataHandler::Base64Encode(std::string_view plainText)
{
    return engine::Base64::Encode(plainText);
}

std::optional<std::string> DataHandler::Base64Decode(std::string_view base64EncodedData)
{
    return engine::Base64::Decode(base64EncodedData);
}
