/*
 * Declares the SQLite form of Storage, which request threads can share because its calls take
 * turns on one lock. The connection is opened in the constructor and closed in the destructor, so
 * the object must outlive the server that uses it.
 */
#pragma once

#include "tools/backend/Storage.hpp"

#include <filesystem>
#include <mutex>
#include <string>

// A forward declaration is enough for the pointer below and keeps sqlite3.h out of the files that
// include this one.
struct sqlite3;

namespace backend {

// Storage in one SQLite file, one connection behind a lock.
class SqliteStorage : public Storage {
public:
    // Throws std::runtime_error when the file cannot be opened or set up.
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;
    // Two copies would close the same connection twice.
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::string Register(const std::string& email, const std::string& device, const std::string& model) override;
    std::string KeyForUser(long long user) override;
    std::optional<long long> UserOfKey(const std::string& key) override;
    std::vector<DesignRow> DesignRows() override;
    void SetDesignRow(const std::string& category, const DesignRow& row) override;
    std::optional<std::string> UserBundle(long long user) override;
    void SetUserBundle(long long user, const std::string& bundle) override;
    std::string TransferCode(long long user, const std::string& freshCode) override;
    std::optional<long long> UserOfTransferCode(const std::string& code) override;
    void AddAnalytics(long long user, const std::string& kind, const std::string& record) override;
    int AnalyticsCount(const std::string& kind) override;
    std::vector<Advert> Adverts(const std::string& category) override;
    void AddAdvert(const Advert& advert) override;
    bool CountAdvert(const std::string& name, int view, int click, int install) override;

private:
    // Defined in the source file, so its SQLite types do not show here.
    class Statement;

    sqlite3* _db = nullptr;
    // Guards the connection and also keeps calls that run several statements, such as Register(),
    // in one piece.
    std::mutex _lock;
};

// 48 hex digits from the system's random source.
std::string RandomKey();

} // namespace backend
