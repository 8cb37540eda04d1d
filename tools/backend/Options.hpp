#pragma once

#include "tools/backend/BackendServer.hpp"

#include <string>
#include <vector>

namespace backend {

struct Settings {
    std::string host = "127.0.0.1";
    int port = -1;
    std::string db;
    int dbPool = 8;
    std::string designFile, advertsFile;
    ServerOptions server;
};

// What the command line asks for: settings to run with, or an exit with a text for stdout
// (--help, --version: 0) or stderr (a bad value: 2).
struct CommandLine {
    Settings settings;
    bool exit = false;
    int exitCode = 0;
    std::string text;
};

// The arguments after the program's name; ZOLAN_GAME_TOKEN, ZOLAN_REGISTRATION_CODE and
// ZOLAN_OPERATOR_TOKEN are read from `environment` first, options win over them.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::vector<std::string>& environment);

extern const char* const kUsage;

} // namespace backend
