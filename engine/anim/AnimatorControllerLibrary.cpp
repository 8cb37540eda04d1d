/*
 * Keeps parsed animation controllers in a map by name and hands them out shared and read-only.
 * LoadFolder takes each .json file through LoadFile, and Add stores the result under the
 * controller's own name. A controller replaced later lives on for whoever already holds it.
 */
#include "engine/anim/AnimatorControllerLibrary.hpp"

#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"

namespace engine {

int AnimatorControllerLibrary::LoadFolder(const Path& folder)
{
    // Listed sorted, so a name authored twice resolves the same way on every machine.
    int loaded = 0;
    for (const auto& file : Assets::List(folder)) {
        if (file.extension() != ".json") continue;
        if (auto controller = LoadFile(file)) {
            Add(std::move(controller));
            // Counts parsed files, not map entries: two files with the same controller name add 2
            // here but leave one entry.
            ++loaded;
        }
    }
    return loaded;
}

std::shared_ptr<AnimatorControllerData> AnimatorControllerLibrary::LoadFile(const Path& file)
{
    const auto text = Assets::Read(file);
    if (!text) {
        Log::Error("Animation controller " + file.string() + ": cannot be read");
        return nullptr;
    }
    return ParseAnimatorController(*text, file.string());
}

void AnimatorControllerLibrary::Add(std::shared_ptr<const AnimatorControllerData> controller)
{
    if (!controller) return;
    if (_controllers.count(controller->name))
        Log::Warning("Animation controllers: '" + controller->name + "' defined twice, the last one kept");
    // std::move is only a cast; the pointer is emptied inside the assignment, after its name has
    // served as the key.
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
