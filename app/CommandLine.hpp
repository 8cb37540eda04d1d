#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the player (or a test) asked for on the command line.
struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> settingsFile;
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::pair<int, int>> size;
    std::optional<unsigned long long> seed;
    std::optional<std::string> now;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> autoplay;
    std::optional<long> monkey; // seconds of game time
    bool dumpPrefs = false;
    bool fresh = false;
    bool checkContent = false;
    bool help = false;
    bool version = false;

    // Nothing on success; otherwise the message to print before exiting with 2.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string Usage();
};
