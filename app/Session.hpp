#pragma once

#include "app/CommandLine.hpp"

#include <string>
#include <vector>

namespace engine {
class Settings;
}

// Setting names whose values never reach the log.
std::vector<std::string> SessionSecretSettings();

// One run of the game: window or headless, the services every scene needs,
// an optional script, then the quit handlers.
class Session {
public:
    Session(const CommandLine& options, const engine::Settings& settings);
    // The process exit code.
    int Run();

private:
    const CommandLine& _options;
    const engine::Settings& _settings;
};
