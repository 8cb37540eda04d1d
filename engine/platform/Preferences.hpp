#pragma once

#include "engine/platform/Files.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The platform's key-value preferences store: ints, floats and texts under text keys,
// kept in one SQLite file. A write that returned survives a crash of the game.
//
// Nothing here throws and no store error ends the game: values live in memory, and a
// write the file refuses (a full disk, a read-only file) waits there and is tried again
// at the next write, at most once a second, and at Close. A damaged file is kept aside
// under a dated name and a new one started. The player hears of both through notices.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // What the player should be told, once each time it happens.
    enum class Notice {
        CannotSave,    // a write failed; the game goes on from memory
        StartedAfresh, // the file was damaged, kept aside, and a new one started
    };

    // Opens (creating when missing) the store file; closes any store already open.
    static void Open(const Path& file);
    // Writes what is waiting, folds the log into the file and closes.
    static void Close();
    static bool IsOpen();
    static const Path& File();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Tries every waiting write now. True when nothing is left waiting.
    static bool Flush();
    static bool HasUnsavedChanges();
    // The oldest notice not yet taken.
    static std::optional<Notice> TakeNotice();

    // Writes made while a batch lives reach the file together or not at all: a crash
    // leaves either all of them or none. Batches nest; the outermost one writes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Every key and value, in key order.
    static std::vector<std::pair<std::string, Value>> All();
    // All() as one JSON object on one line.
    static std::string DumpJson();
};

} // namespace engine
