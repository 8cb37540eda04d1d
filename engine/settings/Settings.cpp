/*
 * Keeps settings as text in two maps, one for the environment and one for values from a file or
 * Set, and turns them into numbers or booleans each time they are read. Lookups go through Find,
 * where the environment wins. Whatever changes a map ends by passing the secret keys' values to
 * the log's mask. A new file is checked in full before it replaces the old values.
 */
#include "engine/settings/Settings.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

// POSIX leaves the declaration of this array to the program.
extern char** environ;

namespace engine {
namespace {

// Not owned: the object must stay alive until another one, or null, is set.
const Settings* g_current = nullptr;
constexpr std::string_view kEnvironmentPrefix = "ZOLAN_";

// The whole text must be one number in range. "12px", " 12", "+12" and an empty text all give
// nothing.
std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Not from_chars: some standard libraries (libc++ 14) have it for integers only. A stream in
// the classic locale reads "0.25" whatever the process locale says a decimal point is.
std::optional<double> ParseDouble(const std::string& text)
{
    // A stream would skip leading space and accept a plus sign. Both are refused here, as ParseInt
    // refuses them.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // The peek refuses text left after the number, as in "0.5x".
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Lower(std::string text)
{
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Where the byte-th byte (1-based, as the parser counts) sits, counting characters.
std::string LineAndColumn(const std::string& text, std::size_t byte)
{
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        // UTF-8 continuation bytes have 10 as their top bits and are not counted, so a two-byte
        // letter moves the column by one.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

Settings::Settings(std::vector<std::string> secretKeys) : _secretKeys(std::move(secretKeys))
{
    // Runs after _secretKeys is filled, because masking goes by that list.
    ReadEnvironment();
}

std::optional<std::string> Settings::LoadText(const std::string& text, const Path& file)
{
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser's own messages quote the text they read, and that may be a secret.
        return "the settings file " + file.string() + " is not valid JSON at " + LineAndColumn(text, error.byte);
    } catch (const Json::exception&) {
        // A number too large for any type: the parser says so with no place, and its message
        // would quote the number.
        return "the settings file " + file.string() + " holds a number out of range";
    }
    if (!root.is_object()) return "the settings file " + file.string() + " must hold one JSON object";

    // Collected aside, so a bad entry halfway through leaves the earlier values untouched.
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : root.items()) {
        // A null counts as if the key were not there, and reads give the fallback.
        if (value.is_null()) continue;
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number())
            values[key] = DumpJson(value);
        else
            return "the settings file " + file.string() + ": \"" + key + "\" must be text, a number or a boolean";
    }
    // Replaces the whole map, including values put there by Set.
    _values = std::move(values);
    MaskSecrets();
    Log::Info("settings: " + std::to_string(_values.size()) + " keys from " + file.string());
    return std::nullopt;
}

void Settings::ReadEnvironment()
{
    _environment.clear();
    // The array ends with a null pointer.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable = *entry;
        const auto equals = variable.find('=');
        if (equals == std::string_view::npos || !variable.starts_with(kEnvironmentPrefix)) continue;
        // Split at the first equals sign, so a value may hold more of them: ZOLAN_A=b=c gives
        // "b=c".
        _environment[std::string(variable.substr(0, equals))] = std::string(variable.substr(equals + 1));
    }
    MaskSecrets();
}

// An environment variable for the same key still wins when the value is read.
void Settings::Set(std::string_view key, std::string value)
{
    _values[std::string(key)] = std::move(value);
    MaskSecrets();
}

bool Settings::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

// A key set to an empty text counts as found and gives that text, not the fallback.
std::string Settings::GetString(std::string_view key, std::string_view fallback) const
{
    const auto* value = Find(key);
    return value ? *value : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) const
{
    const auto* value = Find(key);
    return value ? ParseInt(*value).value_or(fallback) : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const
{
    const auto* value = Find(key);
    return value ? ParseDouble(*value).value_or(fallback) : fallback;
}

// Takes true, false, 1 and 0 in any letter case. Other words, such as "yes", give the fallback.
bool Settings::GetBool(std::string_view key, bool fallback) const
{
    const auto* value = Find(key);
    if (!value) return fallback;
    const std::string text = Lower(*value);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

const Settings& Settings::Current()
{
    if (g_current) return *g_current;
    // Built on the first call made with nothing set. It reads the environment then and keeps that
    // copy.
    static const Settings empty;
    return empty;
}

void Settings::SetCurrent(const Settings* settings)
{
    g_current = settings;
}

// The key "font.size" becomes ZOLAN_FONT_SIZE. "font-size" and "font_size" give the same name, so
// one variable overrides all three.
std::string Settings::EnvironmentName(std::string_view key)
{
    std::string name(kEnvironmentPrefix);
    for (unsigned char c : key) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

// The pointer leads into one of the maps, so it must not be kept across a change of settings.
const std::string* Settings::Find(std::string_view key) const
{
    if (const auto found = _environment.find(EnvironmentName(key)); found != _environment.end()) return &found->second;
    if (const auto found = _values.find(key); found != _values.end()) return &found->second;
    return nullptr;
}

// Both the file's value and the environment's: an overridden secret is still a secret.
void Settings::MaskSecrets() const
{
    for (const auto& key : _secretKeys) {
        if (const auto found = _environment.find(EnvironmentName(key)); found != _environment.end())
            Log::AddSecret(found->second);
        if (const auto found = _values.find(key); found != _values.end()) Log::AddSecret(found->second);
    }
}

} // namespace engine
