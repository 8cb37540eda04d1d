#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The one diagnostic log: stderr plus a file in the data folder.
// Registered secrets are masked before a line reaches either.
class Log {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines are appended to this stream from now on (null: none). The platform layer opens
    // the file (OpenLogFile), so the log itself needs no file system.
    static void SetFile(std::unique_ptr<std::ostream> file);
    static void SetStderr(bool enabled);
    static void SetMinimumLevel(LogLevel level);
    // The text as far as a log line should carry it: longer ones keep their start and say
    // how long they were.
    static std::string Shortened(std::string_view text, std::size_t limit = 2000);
    // A value that must never be written (tokens, keys); replaced by "***".
    static void AddSecret(std::string secret);
    // text as a line of the log would show it, every secret replaced.
    static std::string Mask(std::string_view text);
    static void ClearSecrets();

    // Collects every line written while it lives; tests assert on it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return _lines; }
        bool Contains(std::string_view text) const;
        std::size_t Count(std::string_view text) const;

    private:
        friend class Log;
        std::vector<Line> _lines;
        Capture* _previous;
    };
};

} // namespace engine
