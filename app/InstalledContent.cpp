/*
 * Judges whether a content folder holds enough to start from. Missing gathers the absent pieces
 * before it answers, so one message names them all, and it turns to the asset index check only
 * when none is absent.
 */
#include "app/InstalledContent.hpp"

#include "game/puzzle/DataHandler.hpp"

#include "engine/platform/Assets.hpp"

#include <vector>

namespace InstalledContent {

std::optional<std::string> Missing(const std::filesystem::path& content)
{
    std::error_code error;
    std::vector<std::string> missing;
    const std::string levels = DataHandler::NameDataBase();
    // An empty level database counts as missing too. Its size is asked only once the file is known
    // to exist.
    if (!std::filesystem::is_regular_file(content / levels, error) || std::filesystem::file_size(content / levels, error) == 0)
        missing.push_back(levels + " (the level database)");
    for (const char* file : {"scenes/loading.json", "scenes/main.json", "scenes/judgement.json"})
        if (!std::filesystem::is_regular_file(content / file, error)) missing.push_back(file);
    if (!std::filesystem::is_directory(content / "animations", error)) missing.push_back("animations/");
    if (missing.empty()) return engine::Assets::CheckIndex(content);
    std::string text = "the content folder " + content.string() + " lacks ";
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    return text;
}

} // namespace InstalledContent
