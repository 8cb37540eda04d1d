#include "engine/anim/AnimatorControllerLibrary.hpp"

#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <vector>

namespace engine {

int AnimatorControllerLibrary::LoadFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        Log::Error("Animation controllers: cannot read folder " + folder.string());
        return 0;
    }
    // Sorted so a name authored twice resolves the same way on every machine.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files)
        if (auto controller = LoadAnimatorController(file)) {
            Add(std::move(controller));
            ++loaded;
        }
    return loaded;
}

void AnimatorControllerLibrary::Add(std::shared_ptr<const AnimatorControllerData> controller)
{
    if (!controller) return;
    if (_controllers.count(controller->name))
        Log::Warning("Animation controllers: '" + controller->name + "' defined twice, the last one kept");
    _controllers[controller->name] = std::move(controller);
}

std::shared_ptr<const AnimatorControllerData> AnimatorControllerLibrary::Find(std::string_view name) const
{
    const auto it = _controllers.find(name);
    if (it != _controllers.end()) return it->second;
    Log::Warning("Animation controllers: no controller named '" + std::string(name) + "'");
    return nullptr;
}

} // namespace engine
