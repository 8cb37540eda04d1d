#pragma once

#include "engine/platform/Files.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

// Events waiting for the collector, kept in an SQLite file so a quit or a crash loses none.
// An event leaves only through Remove, once the collector has answered for it. Full, the
// queue lets its oldest events go.
class AnalyticsQueue {
public:
    static constexpr const char* FileName = "GameAnalyticsQueue.db";

    struct Entry {
        std::int64_t id = 0;
        std::int64_t localTimestamp = 0; // seconds since 1970 on this device's clock
        std::string event;               // JSON object text
    };

    AnalyticsQueue(const engine::Path& file, std::size_t capacity);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    void Push(std::int64_t localTimestamp, const std::string& event);
    // The oldest entries, oldest first.
    std::vector<Entry> Oldest(std::size_t count) const;
    void Remove(const std::vector<Entry>& entries);
    std::size_t Count() const;

    // A counter that survives restarts (the session number); grows by one and is returned.
    int NextSessionNumber();

private:
    bool Run(const char* sql) const;

    sqlite3* _db = nullptr;
    std::size_t _capacity;
};
