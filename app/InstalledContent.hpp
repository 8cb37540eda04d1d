#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The installed content folder must hold what the game cannot start or play without;
// a folder that lacks any of it is refused before the game starts, rather than leaving
// the player on the loading screen or before an empty wheel.
namespace InstalledContent {

// The message to print before exiting with 2, naming every missing piece.
std::optional<std::string> Missing(const std::filesystem::path& content);

} // namespace InstalledContent
