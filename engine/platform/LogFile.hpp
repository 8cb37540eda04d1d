#pragma once

#include "engine/platform/Files.hpp"

namespace engine {

// Appends the log's lines to this file from now on (empty path: none). A file that cannot be
// opened is said in the log and the log goes on without one.
void OpenLogFile(const Path& file);

} // namespace engine
