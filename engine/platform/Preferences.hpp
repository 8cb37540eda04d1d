#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The platform's key-value preferences store: ints, floats and texts under text keys,
// kept in one SQLite file. Every write is durable when the call returns.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens (creating when missing) the store file; closes any store already open.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    static const std::filesystem::path& File();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes made while a batch lives land together or not at all: a crash leaves
    // either all of them or none. Batches nest; the outermost one commits.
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
