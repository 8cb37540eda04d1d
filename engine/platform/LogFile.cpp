#include "engine/platform/LogFile.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <memory>

namespace engine {

void OpenLogFile(const Path& file)
{
    Log::SetFile(nullptr);
    if (file.empty()) return;
    // Made for the user alone before the stream opens it; an older one is narrowed.
    Files::AppendData(file, "");
    Files::MakePrivate(file);
    auto stream = std::make_unique<std::ofstream>(file, std::ios::app);
    if (!*stream) {
        Log::Warning("log file cannot be opened: " + file.string());
        return;
    }
    Log::SetFile(std::move(stream));
}

} // namespace engine
