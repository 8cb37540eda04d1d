#pragma once

#include "engine/platform/Files.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The settings that are not authored content (addresses, tokens, ids): one JSON object of
// keys to strings, numbers or booleans, with ZOLAN_<KEY> environment variables on top.
// Values of secret keys are handed to the log's mask as soon as they are known.
class Settings {
public:
    // Reads the environment at once; file values come from LoadFile.
    explicit Settings(std::vector<std::string> secretKeys = {});

    static Path DefaultFile(const Path& contentFolder) { return contentFolder / "settings.json"; }

    // Replaces the file values. On failure returns a message for the player's terminal and
    // keeps the earlier values; the environment is read again either way.
    std::optional<std::string> LoadFile(const Path& file);
    // LoadFile of text already read (the environment is not read again); file only names
    // it in messages.
    std::optional<std::string> LoadText(const std::string& text, const Path& file);
    // Takes a fresh copy of the ZOLAN_* environment variables.
    void ReadEnvironment();
    void Set(std::string_view key, std::string value);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A value that does not read as the asked type gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    // The settings the running game reads; empty (environment only) until the app sets one.
    static const Settings& Current();
    static void SetCurrent(const Settings* settings);

    static std::string EnvironmentName(std::string_view key);

private:
    const std::string* Find(std::string_view key) const;
    void MaskSecrets() const;

    std::vector<std::string> _secretKeys;
    // Every value as text: numbers as written, booleans as "true"/"false".
    std::map<std::string, std::string, std::less<>> _values;
    // Keyed by the upper-cased key, the way the variables are named.
    std::map<std::string, std::string, std::less<>> _environment;
};

} // namespace engine
