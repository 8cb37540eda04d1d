#include "engine/settings/Settings.hpp"

#include "engine/platform/Assets.hpp"

namespace engine {

// Apart from the parser, so the parser builds without SDL: the shipped settings file is
// content, read from the package like the rest.
std::optional<std::string> Settings::LoadFile(const Path& file)
{
    ReadEnvironment();
    const auto text = Assets::Read(file);
    if (!text) return "the settings file " + file.string() + " does not exist or cannot be read";
    return LoadText(*text, file);
}

} // namespace engine
