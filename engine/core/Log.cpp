/*
 * Formats diagnostic lines and sends them to stderr, an optional stream and an optional in-memory
 * capture. All settings sit in one function-local static, so the first call from anywhere creates
 * them. Write masks the registered secrets before any output sees the text, which means a secret
 * has to be added before the first line that might carry it.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::unique_ptr<std::ostream> file;
    bool toStderr = true;
    LogLevel minimum = LogLevel::Info;
    std::vector<std::string> secrets;
    Log::Capture* capture = nullptr;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

std::string Masked(std::string_view text)
{
    std::string out(text);
    for (const auto& secret : State().secrets) {
        if (secret.empty()) continue;
        // The search resumes behind the three inserted asterisks, so a secret that itself consists
        // of asterisks cannot match its own mask forever.
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
            out.replace(at, secret.size(), "***");
    }
    return out;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text)
{
    auto& state = State();
    const std::string line = Masked(text);
    // Captures are fed before the level check, so they also receive lines below the minimum that
    // the outputs skip.
    if (state.capture) state.capture->_lines.push_back({level, line});
    if (level < state.minimum) return;
    if (state.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (state.file) {
        *state.file << '[' << LevelName(level) << "] " << line << '\n';
        state.file->flush();
    }
}

void Log::SetFile(std::unique_ptr<std::ostream> file)
{
    State().file = std::move(file);
}

std::string Log::Shortened(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return std::string(text);
    // Cut before a letter, never inside one.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Log::SetStderr(bool enabled)
{
    State().toStderr = enabled;
}
void Log::SetMinimumLevel(LogLevel level)
{
    State().minimum = level;
}
void Log::AddSecret(std::string secret)
{
    if (!secret.empty()) State().secrets.push_back(std::move(secret));
}
std::string Log::Mask(std::string_view text)
{
    return Masked(text);
}

void Log::ClearSecrets()
{
    State().secrets.clear();
}

// Captures nest like a stack: the newest one alone receives lines, and its destructor hands them
// back to the previous one. They must therefore end in reverse order of creation.
Log::Capture::Capture() : _previous(State().capture)
{
    State().capture = this;
}
Log::Capture::~Capture()
{
    State().capture = _previous;
}

bool Log::Capture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

std::size_t Log::Capture::Count(std::string_view text) const
{
    std::size_t n = 0;
    for (const auto& line : _lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
