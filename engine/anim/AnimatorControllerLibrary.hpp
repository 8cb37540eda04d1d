#pragma once

#include "engine/anim/AnimatorControllerData.hpp"
#include "engine/platform/Files.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The authored controllers, each loaded once and shared by every animator that uses it.
class AnimatorControllerLibrary {
public:
    // Reads every *.json file of the folder (content/animations) the content index names;
    // returns how many loaded.
    int LoadFolder(const Path& folder);
    // One controller file read through the assets; nullptr, with a log line, when it cannot be.
    static std::shared_ptr<AnimatorControllerData> LoadFile(const Path& file);
    void Add(std::shared_ptr<const AnimatorControllerData> controller);

    // nullptr, with a log line, when no controller has that name.
    std::shared_ptr<const AnimatorControllerData> Find(std::string_view name) const;
    // Find through a library that may be absent (logic-only tests): none without one.
    static std::shared_ptr<const AnimatorControllerData> Find(const AnimatorControllerLibrary* library, std::string_view name)
    {
        return library ? library->Find(name) : nullptr;
    }

private:
    std::map<std::string, std::shared_ptr<const AnimatorControllerData>, std::less<>> _controllers;
};

} // namespace engine
